#include "tree/search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "tests/support/exhaustive.h"
#include "tests/support/reference_search.h"
#include "tests/support/wordgen.h"
#include "tree/signature.h"
#include "tree/work.h"

namespace orvella {
namespace {

const std::string kNo(kNoSolution);

struct TreeCase {
  const char* name;
  LineList words;
  LineList lines;
};

// Build's result for each list, from both the real search and the literal one.
const TreeCase kTreeCases[] = {
    {"CatCowDog", {"CAT", "COW", "DOG"}, {"C", "   - DOG", "", "A", "   - COW", "", "- CAT"}},
    {"OneToSix",
     {"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX"},
     {"E", "   o", "      - SIX", "", "   f", "      - TWO", "", "   - FOUR", "", "F", "   h", "      - ONE", "",
      "   - THREE", "", "- FIVE"}},
    {"SingleWord", {"magic"}, {"- magic"}},
    {"TwoWords", {"A", "B"}, {"A", "   - B", "", "- A"}},
    {"ThreeWords", {"A", "B", "C"}, {"A", "   b", "      - C", "", "   - B", "", "- A"}},
    {"FourLettersTooMany", {"A", "B", "C", "D"}, {kNo}},
    {"SameLettersOtherCase", {"ABC", "abc"}, {kNo}},
    {"NoWords", {}, {}},
    {"EmptyWordIsALeaf", {"A", ""}, {"A", "   - ", "", "- A"}},
    {"TwoEmptyWords", {"", ""}, {kNo}},
    {"ThreeEmptyWords", {"", "", ""}, {kNo}},
    {"Anagrams", {"NO", "ON"}, {kNo}},
    {"SameLetterSet", {"AB", "AAB"}, {kNo}},
    {"RepeatedWord", {"CAT", "CAT"}, {kNo}},
    // E is in both; the exchange sort ranks E C A, so C is asked, not A.
    {"ExchangeSortPicksC", {"ACE", "E"}, {"C", "   - E", "", "- ACE"}},
    {"LetterOnlyInLonger", {"A", "AB"}, {"B", "   - A", "", "- AB"}},
    {"Fruit",
     {"apple", "banana", "cherry", "date", "elderberry", "fig", "grape"},
     {"E", "   a", "      - fig", "", "   - banana", "", "R", "   p", "      - date", "", "   - apple", "", "Y",
      "   - grape", "", "B", "   - cherry", "", "- elderberry"}},
    {"BlankHeading", {"A B C", "D E F", "GHI"}, {" ", "   - GHI", "", "A", "   - D E F", "", "- A B C"}},
    {"DigitHeading", {"R2D2", "C3PO"}, {"2", "   - C3PO", "", "- R2D2"}},
    // A blank heading at indent 3 is four blanks.
    {"BlankHeadingDeeper", {"QQQ", "A", "B C"}, {"Q", "    ", "      - A", "", "   - B C", "", "- QQQ"}},
    // Bytes above 127 are headings as they are, never folded (0xE4 is an umlaut).
    {"HighByteHeadingNotFolded", {"\xE4x", "y", "\xE4"}, {"\xE4", "   - y", "", "X", "   - \xE4", "", "- \xE4x"}},
    {"HighByteLowerLevel", {"QQQ", "\xC4\xC4", "b"}, {"Q", "   \xC4", "      - b", "", "   - \xC4\xC4", "", "- QQQ"}},
};

class TreeCaseTest : public testing::TestWithParam<TreeCase> {};

TEST_P(TreeCaseTest, BuildResultLines) { EXPECT_EQ(BuildResultLines(GetParam().words), GetParam().lines); }

TEST_P(TreeCaseTest, LiteralSearchAgrees) {
  EXPECT_EQ(reference::BuildResultLines(GetParam().words), GetParam().lines);
}

TEST_P(TreeCaseTest, WordOrderDoesNotMatter) {
  LineList words = GetParam().words;
  std::sort(words.begin(), words.end());
  do {
    ASSERT_EQ(BuildResultLines(words), GetParam().lines);
  } while (std::next_permutation(words.begin(), words.end()));
}

INSTANTIATE_TEST_SUITE_P(Cases, TreeCaseTest, testing::ValuesIn(kTreeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BuildTreeTest, IndentAndCaseFlagApplyToTheWholeTree) {
  const auto tree = BuildTree({"A", "B"}, 2, "   ", true);
  ASSERT_TRUE(tree.has_value());
  EXPECT_EQ(*tree, (LineList{"   a", "      - B", "", "   - A"}));
}

TEST(BuildTreeTest, AllowanceLimitsTheNoAnswers) {
  EXPECT_FALSE(BuildTree({"A", "B"}, 0).has_value());
  EXPECT_EQ(BuildTree({"A"}, 0), LineList{"- A"});
  EXPECT_EQ(BuildTree({}, 0), LineList{});
  EXPECT_FALSE(BuildTree({"A", "B", "C"}, 1).has_value());
  EXPECT_TRUE(BuildTree({"A", "B", "C", "D"}, 3).has_value());
  EXPECT_FALSE(HasTree({"A", "B", "C", "D"}));
  EXPECT_TRUE(HasTree({"A", "B", "C", "D"}, 3));
}

// Different words over the first 4 to 10 of the letters A to J, near the
// edge of having a tree; every tenth seed more than 64 words.
LineList NearTheEdge(std::uint64_t seed) {
  wordgen::Rng rng(seed);
  const bool longer = seed % 10 == 0;
  const std::size_t letters = longer ? 8 + rng.Below(3) : 4 + rng.Below(7);
  const std::size_t n = longer ? 65 + rng.Below(30) : 4 + rng.Below(std::min<std::size_t>(24, (1U << letters) / 2));
  const std::uint64_t density = 2 + rng.Below(3);  // a word holds a letter with odds 1 : density - 1
  std::set<std::string> words;  // different words: equal ones have no tree at all
  while (words.size() < n) {
    std::string w;
    for (std::size_t l = 0; l < letters; ++l)
      if (rng.Below(density) == 0) w += static_cast<char>('A' + l);
    words.insert(w);
  }
  return {words.begin(), words.end()};
}

// The allowances above two, where the check's bounds prune most.
TEST(HasTreeTest, SameAsTryingEveryLetter) {
  int trees[6] = {}, none[6] = {};
  for (std::uint64_t seed = 1; seed <= 1000; ++seed) {
    const LineList list = NearTheEdge(seed);
    exhaustive::Exhaustive exhaustive(list);
    for (int allowance = 1; allowance <= 5; ++allowance) {
      const bool expected = exhaustive.Solvable(exhaustive::All(list.size()), allowance);
      ASSERT_EQ(HasTree(list, allowance), expected) << "seed " << seed << ", allowance " << allowance;
      (expected ? trees : none)[allowance] += 1;
    }
  }
  // Both answers are well represented.
  // Both answers are common at every allowance past two.
  for (int allowance = 2; allowance <= 5; ++allowance) {
    EXPECT_GT(trees[allowance], 100) << allowance;
    EXPECT_GT(none[allowance], 100) << allowance;
  }
}

// The check's prunings keep its work down, counted in its steps (the same on
// every machine): a set whose most held letters cannot leave one word on
// the all-no path fails at once, and a letter whose no-set had no tree is not
// tried again while that set stays the same. The budgets are today's steps
// with some room; either pruning gone takes a quarter to twice as many.
TEST(HasTreeTest, PruningKeepsTheWorkDown) {
  Work all(2'100'000);  // 1.82 million today
  for (std::uint64_t seed = 1; seed <= 1000; ++seed) {
    const LineList list = NearTheEdge(seed);
    const std::vector<Signature> sigs(list.begin(), list.end());
    Solvable(sigs, 5, &all);
  }
  EXPECT_FALSE(all.Exhausted());
  // A list whose no-sets fail again and again: 9,391 steps today.
  const LineList list = NearTheEdge(600);
  const std::vector<Signature> sigs(list.begin(), list.end());
  Work one(12'000);
  EXPECT_FALSE(Solvable(sigs, 5, &one));
  EXPECT_FALSE(one.Exhausted());
}

TEST(ReferenceSearchTest, FourWordsTakeThirtyThreeCalls) {
  reference::Budget budget;
  reference::BuildResultLines({"A", "B", "C", "D"}, &budget);
  EXPECT_EQ(budget.calls, 33u);
}

}  // namespace
}  // namespace orvella
