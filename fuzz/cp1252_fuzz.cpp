// The Windows-1252 table and UTF-8: every byte stands for the character the
// system's own converter gives it; bytes to UTF-8 and back give the same
// bytes; a code point the table lacks really has no byte; the first character
// of any text and the conversion of UTF-8 into bytes agree with a plain
// decoder.
#include <iconv.h>

#include <array>
#include <cstdint>
#include <string>

#include "fuzz/fuzz.h"
#include "listfile/cp1252.h"

namespace {

using orvella::fuzz::PlainUtf8;

// The bytes of well-formed UTF-8 whose characters all have one.
std::string PlainBytes(std::string_view text) {
  const std::u32string chars = PlainUtf8(text).value();
  std::string bytes;
  for (const char32_t c : chars) bytes += static_cast<char>(orvella::ByteOfChar(c));
  return bytes;
}

// The character of each byte by the C library's converter, which knows no
// character for the five bytes Windows-1252 leaves unassigned (-1).
std::array<char32_t, 256> SystemTable() {
  std::array<char32_t, 256> table{};
  const iconv_t convert = iconv_open("UTF-32LE", "CP1252");
  FUZZ_CHECK(convert != reinterpret_cast<iconv_t>(-1));
  for (int b = 0; b < 256; ++b) {
    char in = static_cast<char>(b);
    unsigned char out[4] = {};
    char* from = &in;
    char* to = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1, outLeft = sizeof out;
    table[b] = iconv(convert, &from, &inLeft, &to, &outLeft) == static_cast<std::size_t>(-1)
                   ? static_cast<char32_t>(-1)
                   : char32_t{out[0]} | char32_t{out[1]} << 8 | char32_t{out[2]} << 16 | char32_t{out[3]} << 24;
  }
  iconv_close(convert);
  return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::array<char32_t, 256> kSystem = SystemTable();
  const std::string_view bytes = orvella::fuzz::Text(data, size);
  for (const std::uint8_t b : bytes) {
    const bool unassigned = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
    FUZZ_CHECK(orvella::CharOfByte(b) == (unassigned ? char32_t{b} : kSystem[b]));
    FUZZ_CHECK(unassigned == (kSystem[b] == static_cast<char32_t>(-1)));
  }
  const auto chars = PlainUtf8(orvella::Cp1252ToUtf8(bytes));
  FUZZ_CHECK(chars && chars->size() == bytes.size());
  for (std::size_t i = 0; i < chars->size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    FUZZ_CHECK((*chars)[i] == orvella::CharOfByte(byte));
    FUZZ_CHECK(orvella::ByteOfChar((*chars)[i]) == byte);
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

  // The input read as UTF-8.
  const orvella::Utf8Char first = orvella::FirstUtf8(bytes);
  if (first.length > 0) {
    FUZZ_CHECK(PlainUtf8(bytes.substr(0, first.length)) == std::u32string(1, first.c));
  } else {
    for (std::size_t length = 1; length <= 4 && length <= size; ++length) {
      const auto prefix = PlainUtf8(bytes.substr(0, length));
      FUZZ_CHECK(!prefix || prefix->size() != 1);
    }
  }
  std::string converted = "kept";
  const std::size_t stop = orvella::Utf8ToCp1252(bytes, converted);
  const std::string_view done = bytes.substr(0, stop);
  FUZZ_CHECK(converted == "kept" + PlainBytes(done));
  if (stop != std::string_view::npos) {
    const orvella::Utf8Char at = orvella::FirstUtf8(bytes.substr(stop));
    FUZZ_CHECK(at.length == 0 || orvella::ByteOfChar(at.c) < 0);
  }
  return 0;
}
