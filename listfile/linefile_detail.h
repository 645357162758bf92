#pragma once

#include <filesystem>
#include <functional>
#include <streambuf>

#include "listfile/linefile.h"

namespace orvella::detail {

// Returns the buffer that Write sends its bytes through, given the new file's
// own. Lets a test make writing fall short part-way, as a full disk does.
using WriteFilter = std::function<std::streambuf&(std::streambuf& file)>;

void Write(const std::filesystem::path& fileName, const LineList& source, Encoding encoding,
           const WriteFilter& filter);

}  // namespace orvella::detail
