#include "listfile/cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace orvella {
namespace {

// Bytes 0x80-0x9F as UTF-8, written out from the code page's chart; the five
// unassigned bytes stand for the control characters of their number.
const char* const kHighBytes[32] = {
    "€", "\xC2\x81", "‚", "ƒ", "„", "…", "†", "‡",  // 80-87
    "ˆ", "‰", "Š", "‹", "Œ", "\xC2\x8D", "Ž", "\xC2\x8F",  // 88-8F
    "\xC2\x90", "‘", "’", "“", "”", "•", "–", "—",  // 90-97
    "˜", "™", "š", "›", "œ", "\xC2\x9D", "ž", "Ÿ",  // 98-9F
};

TEST(Cp1252Test, HighBytesMatchTheChart) {
  for (int b = 0x80; b < 0xA0; ++b) {
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(Cp1252ToUtf8(byte), kHighBytes[b - 0x80]) << std::hex << b;
  }
}

TEST(Cp1252Test, OtherBytesAreLatin1) {
  for (int b = 0; b < 256; ++b) {
    if (b >= 0x80 && b < 0xA0) continue;
    EXPECT_EQ(CharOfByte(static_cast<unsigned char>(b)), static_cast<char32_t>(b)) << b;
  }
  EXPECT_EQ(Cp1252ToUtf8("A\xE4\xFF"), "Aäÿ");
}

TEST(Cp1252Test, EveryByteComesBack) {
  for (int b = 0; b < 256; ++b) EXPECT_EQ(ByteOfChar(CharOfByte(static_cast<unsigned char>(b))), b) << b;
  EXPECT_EQ(ByteOfChar(U'€'), 0x80);
  EXPECT_EQ(ByteOfChar(U'\u0100'), -1);  // Ā: not in the code page
  EXPECT_EQ(ByteOfChar(U'\u20AD'), -1);
}

}  // namespace
}  // namespace orvella
