#pragma once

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

}  // namespace orvella
