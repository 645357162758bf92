/*
 * Builds the texts of file errors: a message takes in the file's name as UTF-8, and input that has
 * no Windows-1252 form is described with its line number.
 */
#include "messages.h"

#include <cstdio>

#include "listfile/cp1252.h"
#include "listfile/fileerror.h"

namespace orvella {

std::string WithName(std::string_view message, std::string_view fileName) {
  std::string text(message);
  // Only the first %s is replaced, so a %s inside the file's name stays as it is; a message
  // without one comes back unchanged.
  if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, fileName);
  return text;
}

std::string Utf8Name(const std::filesystem::path& fileName) {
  const auto text = fileName.u8string();
  return {text.begin(), text.end()};
}

FileError FileErrorAbout(std::string_view message, const std::filesystem::path& fileName) {
  return FileError(WithName(message, Utf8Name(fileName)));
}

std::string NotCp1252(std::string_view fileName, std::size_t lineNumber, std::string_view rest) {
  const Utf8Char u = FirstUtf8(rest);
  char what[64];
  if (u.length == 0) {
    // Without the inner cast a signed char 0xE4 would print as 0xFFFFFFE4.
    std::snprintf(what, sizeof what, "byte 0x%02X is not UTF-8", static_cast<unsigned>(static_cast<unsigned char>(rest[0])));
  } else {
    std::snprintf(what, sizeof what, "\"%.*s\" (U+%04X) is not in Windows-1252", static_cast<int>(u.length), rest.data(),
                  static_cast<unsigned>(u.c));
  }
  return std::string(fileName) + ", line " + std::to_string(lineNumber) + ": " + what;
}

}  // namespace orvella
