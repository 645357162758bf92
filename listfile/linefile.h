#pragma once

#include <filesystem>
#include <stdexcept>

#include "tree/linelist.h"

namespace orvella {

// A file that cannot be opened, created or fully written. The message names
// the file and is UTF-8 text.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a line-list file: CR, LF and CR LF each end a line, the text ends at
// the first NUL. Opens the file first; only then is `target` emptied and filled.
void Read(const std::filesystem::path& fileName, LineList& target);

// Writes every entry followed by CR LF, replacing any file of that name.
void Write(const std::filesystem::path& fileName, const LineList& source);

}  // namespace orvella
