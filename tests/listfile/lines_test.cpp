#include "listfile/lines.h"

#include <gtest/gtest.h>

#include <string>

#include "line_cases.h"

namespace orvella {
namespace {

using namespace std::string_literals;

LineList SplitInPieces(std::string_view text, std::size_t cut) {
  LineList lines;
  LineSplitter splitter(lines);
  if (splitter.Add(text.substr(0, cut))) splitter.Add(text.substr(cut));
  splitter.Finish();
  return lines;
}

class SplitTest : public testing::TestWithParam<LineCase> {};

// A file arrives in blocks; wherever a block ends (inside CR LF, just before a
// NUL) the lines must come out the same.
TEST_P(SplitTest, SameLinesWhereverThePiecesEnd) {
  const auto& c = GetParam();
  for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut) {
    EXPECT_EQ(SplitInPieces(c.bytes, cut), c.lines) << "cut after " << cut << " bytes";
  }
}

TEST_P(SplitTest, SameLinesByteByByte) {
  const auto& c = GetParam();
  LineList lines;
  LineSplitter splitter(lines);
  for (const char b : c.bytes) {
    if (!splitter.Add(std::string_view(&b, 1))) break;
  }
  splitter.Finish();
  EXPECT_EQ(lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitTest, testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SplitterTest, StopsAskingForMoreAtNul) {
  LineList lines;
  LineSplitter splitter(lines);
  EXPECT_TRUE(splitter.Add("A\r"));
  EXPECT_FALSE(splitter.Add("\nB\0C"s));
  EXPECT_FALSE(splitter.Add("D\r\n"));
  splitter.Finish();
  EXPECT_EQ(lines, (LineList{"A", "B"}));
}

// A file of 20 MiB whose first 64 KiB are line ends and the rest one line:
// the list's room up front stays within four times the file's size.
TEST(SplitterTest, RoomForTheLinesStaysWithinTheInputsSize) {
  constexpr std::size_t kFile = std::size_t{20} << 20, kPiece = std::size_t{1} << 16;
  LineList lines;
  LineSplitter splitter(lines);
  splitter.Expect(kFile);
  splitter.Add(std::string(kPiece, '\n'));
  EXPECT_LE(lines.capacity() * sizeof(std::string), 4 * kFile);
  EXPECT_EQ(lines.size(), kPiece);
}

TEST(SplitterTest, AppendsToWhatTheListHolds) {
  LineList lines{"old"};
  LineSplitter splitter(lines);
  splitter.Add("new");
  splitter.Finish();
  EXPECT_EQ(lines, (LineList{"old", "new"}));
}

}  // namespace
}  // namespace orvella
