#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvella {

// Words are Windows-1252 bytes. Every byte value 0-255 stands for a character
// of its own: the five bytes that Windows-1252 leaves unassigned (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) stand for the control characters of the same number, so
// bytes -> characters -> bytes gives back the bytes.

// The Unicode code point of a byte.
char32_t CharOfByte(unsigned char byte);

// The byte of a code point, or -1 when Windows-1252 has none.
int ByteOfChar(char32_t c);

// The bytes as UTF-8 text.
std::string Cp1252ToUtf8(std::string_view bytes);

// The character that starts UTF-8 text and its length in bytes. The length is
// 0 when the text does not start with a well-formed character: a stray
// continuation byte, a sequence cut short, an overlong form, a surrogate, a
// value past U+10FFFF, or no text at all.
struct Utf8Char {
  char32_t c = 0;
  std::size_t length = 0;
};
Utf8Char FirstUtf8(std::string_view text);

// Appends UTF-8 text to `bytes` as Windows-1252 bytes. Stops at the first
// malformed bytes or character the code page lacks and returns its offset in
// `text` (FirstUtf8 there tells which); npos when all of it converted.
std::size_t Utf8ToCp1252(std::string_view text, std::string& bytes);

}  // namespace orvella
