#pragma once

#include <QString>

#include <stdexcept>
#include <string>
#include <string_view>

namespace orvella {

// A text holds a character that Windows-1252 has no byte for; the message
// names the character.
class CodePageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Words are bytes in Windows-1252, the window shows Qt strings. Every byte
// value 0-255 has a character of its own (the five bytes that Windows-1252
// leaves unassigned stand for the control characters of the same number), so
// bytes -> text -> bytes gives back the bytes.
QString FromCodePage(std::string_view bytes);

// Throws CodePageError for a character that has no byte.
std::string ToCodePage(const QString& text);

}  // namespace orvella
