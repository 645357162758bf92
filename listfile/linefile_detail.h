#pragma once

#include <filesystem>

#include "listfile/atomicfile_detail.h"
#include "listfile/linefile.h"

namespace orvella::detail {

// Write with the atomic writer's hooks (listfile/atomicfile_detail.h).
void Write(const std::filesystem::path& fileName, const LineList& source, Encoding encoding,
           const WriteFilter& filter, const SyncHook& sync = nullptr);

}  // namespace orvella::detail
