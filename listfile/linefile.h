#pragma once

#include <filesystem>
#include <istream>
#include <stdexcept>
#include <string_view>

#include "listfile/linelist.h"

namespace orvella {

// A file that cannot be opened, created or fully written. The message is one
// of listfile/messages.h, UTF-8 text naming the file.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a line-list file: CR, LF and CR LF each end a line, the text ends at
// the first NUL. Only a regular file opens; a folder, device or pipe gives the
// cannot-open error. `target` is replaced only once the whole file is read,
// so it keeps its entries whenever reading fails.
void Read(const std::filesystem::path& fileName, LineList& target);

// Reads line-list text from a stream that is open already (standard input);
// `name` is what the error names when reading fails.
void Read(std::istream& in, std::string_view name, LineList& target);

// Writes every entry followed by CR LF, replacing any file of that name (the
// file a symbolic link leads to, not the link). The new text goes to a new
// file beside it first, which takes the old one's place only when every byte
// is on disk: a failed save leaves the old file as it was.
void Write(const std::filesystem::path& fileName, const LineList& source);

}  // namespace orvella
