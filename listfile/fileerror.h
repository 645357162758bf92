#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvella {

// A file that cannot be opened, created, fully written, or read as a list of
// Windows-1252 words. The message is UTF-8 text naming the file (and the line).
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file's name as the messages show it: UTF-8.
std::string Utf8Name(const std::filesystem::path& fileName);

// The error of `message` (a text of listfile/messages.h) about `fileName`.
FileError FileErrorAbout(std::string_view message, const std::filesystem::path& fileName);

}  // namespace orvella
