// The Windows-1252 table: bytes to UTF-8 and back give the same bytes, and
// every code point the table lacks really has no byte.
#include <cstdint>
#include <string>

#include "fuzz/fuzz.h"
#include "listfile/cp1252.h"

namespace {

// The code points of well-formed UTF-8, as plainly as it is defined.
std::u32string Decode(std::string_view text) {
  std::u32string chars;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    FUZZ_CHECK(lead < 0x80 || lead >= 0xC2);
    FUZZ_CHECK(i + length <= text.size());
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      FUZZ_CHECK((next & 0xC0) == 0x80);
      c = (c << 6) | (next & 0x3F);
    }
    FUZZ_CHECK(c >= (length == 1 ? 0 : length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000));
    chars += c;
    i += length;
  }
  return chars;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = orvella::fuzz::Text(data, size);
  const std::u32string chars = Decode(orvella::Cp1252ToUtf8(bytes));
  FUZZ_CHECK(chars.size() == bytes.size());
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    FUZZ_CHECK(chars[i] == orvella::CharOfByte(byte));
    FUZZ_CHECK(orvella::ByteOfChar(chars[i]) == byte);
  }

  // The input read as code points, three bytes each.
  for (std::size_t i = 0; i + 3 <= size; i += 3) {
    const char32_t c = (char32_t{data[i]} << 16 | char32_t{data[i + 1]} << 8 | data[i + 2]) % 0x110000;
    const int byte = orvella::ByteOfChar(c);
    if (byte >= 0) {
      FUZZ_CHECK(byte <= 0xFF && orvella::CharOfByte(static_cast<unsigned char>(byte)) == c);
    } else {
      FUZZ_CHECK(byte == -1);
      for (int b = 0; b <= 0xFF; ++b) FUZZ_CHECK(orvella::CharOfByte(static_cast<unsigned char>(b)) != c);
    }
  }
  return 0;
}
