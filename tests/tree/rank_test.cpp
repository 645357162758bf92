#include "tree/rank.h"

#include <gtest/gtest.h>

namespace orvella {
namespace {

struct RankCase {
  const char* name;
  LineList words;
  std::string ranking;
};

class RankLettersTest : public testing::TestWithParam<RankCase> {};

TEST_P(RankLettersTest, Ranking) { EXPECT_EQ(RankLetters(GetParam().words), GetParam().ranking); }

INSTANTIATE_TEST_SUITE_P(
    Cases, RankLettersTest,
    testing::Values(
        RankCase{"CatCowDog", {"CAT", "COW", "DOG"}, "CODGATW"},
        // The exchange sort moves A behind C, its equal: a stable sort would give D A C B.
        RankCase{"ExchangeSortTies", {"AA", "B", "CC", "DDD"}, "DCAB"},
        RankCase{"HelloWorld", {"Hello World"}, "LOEH DRW"},
        RankCase{"Empty", {}, ""},
        RankCase{"EmptyWords", {"", ""}, ""},
        RankCase{"RepeatsCountEachTime", {"EERIE", "RIDE"}, "EIRD"},
        RankCase{"CaseFoldsTogether", {"apple", "APPLE"}, "PELA"},
        RankCase{"BlanksAndDigits", {"NEW YORK", "PARIS", "ROME"}, "ROEIKMNAP SWY"},
        // 0xE4 and 0xC4 are the two forms of an umlaut in Windows-1252: not folded.
        RankCase{"HighBytesNotFolded", {"\xE4\xE4", "\xC4"}, "\xE4\xC4"},
        RankCase{"HighBytesRankLikeLetters", {"\xFF", "\x01", "\xFF"}, "\xFF\x01"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RankCountsTest, RemovingAWordUndoesAddingIt) {
  LetterCounts counts{};
  CountLetters("Hello World", counts);
  CountLetters("cat", counts);
  CountLetters("cat", counts, -1);
  EXPECT_EQ(RankCounts(counts), RankLetters({"Hello World"}));
}

}  // namespace
}  // namespace orvella
