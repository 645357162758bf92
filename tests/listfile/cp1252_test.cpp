/*
 * Checks the conversion between Windows-1252 and UTF-8 from both ends. A table of byte sequences
 * drives the decoder of a single UTF-8 character. String conversion is then tested for where it
 * stops and for a full round trip, and last come the mappings between one byte and one character.
 * The expected values for 0x80-0x9F are written out by hand, so an error shared by both
 * directions, which a round trip cannot show, still fails.
 */
#include "listfile/cp1252.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace orvella {
namespace {

struct Utf8Case {
  const char* name;
  std::string bytes;
  char32_t c;
  // Counted in bytes of the input. The empty string also gives 0, since it holds no character.
  std::size_t length;  // 0: malformed
};

// The edges of well-formed UTF-8, each side.
const Utf8Case kUtf8Cases[] = {
    {"Ascii", "A", U'A', 1},
    {"TwoBytesLowest", "\xC2\x80", 0x80, 2},
    {"TwoBytesHighest", "\xDF\xBF", 0x7FF, 2},
    {"OverlongTwoBytes", "\xC1\xBF", 0, 0},
    {"ThreeBytesLowest", "\xE0\xA0\x80", 0x800, 3},
    {"OverlongThreeBytes", "\xE0\x9F\xBF", 0, 0},
    {"BelowSurrogates", "\xED\x9F\xBF", 0xD7FF, 3},
    {"Surrogate", "\xED\xA0\x80", 0, 0},
    {"AboveSurrogates", "\xEE\x80\x80", 0xE000, 3},
    {"FourBytesLowest", "\xF0\x90\x80\x80", 0x10000, 4},
    {"OverlongFourBytes", "\xF0\x8F\xBF\xBF", 0, 0},
    {"HighestCodePoint", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
    {"PastHighestCodePoint", "\xF4\x90\x80\x80", 0, 0},
    {"NoLeadByteF5", "\xF5\x80\x80\x80", 0, 0},
    {"StrayContinuation", "\x80", 0, 0},
    {"CutShort", "\xE2\x82", 0, 0},
    {"ContinuationMissing", "\xC3" "A", 0, 0},
    {"ThirdByteNoContinuation", "\xE2\x82" "A", 0, 0},
    {"OnlyTheFirstCharacter", "\xC3\xA4" "B", 0xE4, 2},
    {"Empty", "", 0, 0},
};

class Utf8CaseTest : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8CaseTest, FirstCharacter) {
  const Utf8Char u = FirstUtf8(GetParam().bytes);
  EXPECT_EQ(u.length, GetParam().length);
  // For malformed input just the length is compared; the 0 given as character in those rows is a
  // filler and is not checked.
  if (u.length > 0) {
    EXPECT_EQ(static_cast<std::uint32_t>(u.c), static_cast<std::uint32_t>(GetParam().c));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf8CaseTest, testing::ValuesIn(kUtf8Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8ToCp1252, StopsAtTheFirstCharacterWithoutAByte) {
  std::string bytes = "kept ";
  // npos means the whole text was converted. The result is appended, so "kept " stays in front.
  EXPECT_EQ(Utf8ToCp1252("Bär€", bytes), std::string::npos);
  EXPECT_EQ(bytes, "kept B\xE4r\x80");
  bytes.clear();
  EXPECT_EQ(Utf8ToCp1252("Aé→B", bytes), 3u);  // the arrow, after A and the two bytes of é
  EXPECT_EQ(bytes, "A\xE9");
  bytes.clear();
  // 0xE9 opens a three-byte sequence and nothing follows it, so conversion stops at offset 1, the
  // position of that byte.
  EXPECT_EQ(Utf8ToCp1252("A\xE9", bytes), 1u);  // no UTF-8
}

// Each byte's character, as UTF-8, converts back to the byte.
TEST(Utf8ToCp1252, EveryByteRoundTrips) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    std::string back;
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(byte), back), std::string::npos) << b;
    EXPECT_EQ(back, byte) << b;
  }
}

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
    // These 32 bytes are the ones whose character can differ from their number; the chart above
    // covers them.
    if (b >= 0x80 && b < 0xA0) continue;
    EXPECT_EQ(CharOfByte(static_cast<unsigned char>(b)), static_cast<char32_t>(b)) << b;
  }
  EXPECT_EQ(Cp1252ToUtf8("A\xE4\xFF"), "Aäÿ");
}

TEST(Cp1252Test, EveryByteComesBack) {
  for (int b = 0; b < 256; ++b) EXPECT_EQ(ByteOfChar(CharOfByte(static_cast<unsigned char>(b))), b) << b;
  EXPECT_EQ(ByteOfChar(U'€'), 0x80);
  // U+0100 lies one past the last Latin-1 character and U+20AD one past the euro sign. Cutting the
  // value to its low byte would wrongly give 0x00 and 0xAD.
  EXPECT_EQ(ByteOfChar(U'\u0100'), -1);  // Ā: not in the code page
  EXPECT_EQ(ByteOfChar(U'\u20AD'), -1);
}

}  // namespace
}  // namespace orvella
