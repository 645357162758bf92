#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <streambuf>

namespace orvella::detail {

// Returns the buffer that the writer sends its bytes through, given the new
// file's own. Lets a test make writing fall short part-way, as a full disk does.
using WriteFilter = std::function<std::streambuf&(std::streambuf& file)>;

// Waits until the new file's bytes are on disk; false when they are not. Lets
// a test see that this happens before the new file replaces the old one.
using SyncHook = std::function<bool(std::FILE* file)>;

// WriteFileAtomically with hooks; null ones take the plain file and the
// system's sync.
void WriteFileAtomically(const std::filesystem::path& fileName, const std::function<void(std::ostream&)>& write,
                         const WriteFilter& filter, const SyncHook& sync = nullptr);

// The name a new file of `target` briefly has while it replaces the old one
// (where files can be written before they have a name).
std::filesystem::path CompanionName(const std::filesystem::path& target);

}  // namespace orvella::detail
