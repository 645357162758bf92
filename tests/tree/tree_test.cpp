// The tree as a structure: its lines, its statistics, and the First tree for
// every allowance against the literal search.
#include <gtest/gtest.h>

#include <charconv>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/expect_valid.h"
#include "tests/support/reference_search.h"
#include "tests/support/wordgen.h"
#include "tree/first.h"
#include "tree/search.h"
#include "tree/signature.h"
#include "tree/texts.h"
#include "tree/tree.h"

namespace orvella {
namespace {

const LineList kCatCowDog = {"CAT", "COW", "DOG"};
const LineList kOneToSix = {"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX"};

struct StatsCase {
  const char* name;
  LineList words;
  TreeStats stats;
  std::string line;
};

// Counted by hand from the trees' lines.
const StatsCase kStatsCases[] = {
    {"CatCowDog", kCatCowDog, {3, 2, 5.0 / 3, 1, 2.0 / 3, 5, 2},
     "3 words \xB7 up to 2 questions, 1.7 on average \xB7 up to 1 miss, 0.7 on average"},
    // E; o: SIX (2, 2); f: TWO (3, 2), FOUR (3, 1); F; h: ONE (3, 2), THREE (3, 1); FIVE (2, 0).
    {"OneToSix", kOneToSix, {6, 3, 16.0 / 6, 2, 8.0 / 6, 16, 8},
     "6 words \xB7 up to 3 questions, 2.7 on average \xB7 up to 2 misses, 1.3 on average"},
    {"OneWord", {"LEO"}, {1, 0, 0, 0, 0, 0, 0}, "1 word"},
};

class StatsTest : public testing::TestWithParam<StatsCase> {};

TEST_P(StatsTest, CountsEveryWordsQuestionsAndMisses) {
  const auto& c = GetParam();
  const Solution solution = Solve(c.words);
  ASSERT_TRUE(solution.tree);
  const TreeStats s = StatsOf(*solution.tree);
  EXPECT_EQ(s.words, c.stats.words);
  EXPECT_EQ(s.maxQuestions, c.stats.maxQuestions);
  EXPECT_DOUBLE_EQ(s.meanQuestions, c.stats.meanQuestions);
  EXPECT_EQ(s.maxMisses, c.stats.maxMisses);
  EXPECT_DOUBLE_EQ(s.meanMisses, c.stats.meanMisses);
  EXPECT_EQ(s.totalQuestions, c.stats.totalQuestions);
  EXPECT_EQ(s.totalMisses, c.stats.totalMisses);
  EXPECT_EQ(StatsLine(s), c.line);
  EXPECT_EQ(StatsLine(s, false), c.line + " \xB7 not proven best");
}

INSTANTIATE_TEST_SUITE_P(Cases, StatsTest, testing::ValuesIn(kStatsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The means to one decimal as std::to_chars writes them, halves to even on
// the exact binary value: every mean of up to 64 words, the halves binary
// holds exactly, and those it only comes near.
TEST(StatsLineTest, MeansRoundAsToChars) {
  const auto toChars = [](double x) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, x, std::chars_format::fixed, 1).ptr);
  };
  std::vector<double> means = {0.05, 0.15, 0.25, 0.35, 0.45, 0.55, 0.75, 0.95, 1.25, 2.45, 9.95, 99.95, 0.04999, 1e-300};
  for (int n = 1; n <= 64; ++n)
    for (int total = 0; total <= 12 * n; ++total) means.push_back(static_cast<double>(total) / n);
  for (const double mean : means) {
    const TreeStats s{2, 3, mean, 1, mean, 0, 0};
    EXPECT_EQ(StatsLine(s), "2 words \xB7 up to 3 questions, " + toChars(mean) + " on average \xB7 up to 1 miss, " +
                                toChars(mean) + " on average")
        << mean;
  }
}

TEST(SolveTest, NoTreeAndNoWords) {
  EXPECT_FALSE(Solve({"NO", "ON"}).tree);
  EXPECT_EQ(ResultLines({"NO", "ON"}, Solve({"NO", "ON"})), LineList{"No Solution found!"});
  const Solution none = Solve({});
  ASSERT_TRUE(none.tree);
  EXPECT_TRUE(none.tree->Empty());
  EXPECT_TRUE(ResultLines({}, none).empty());
  EXPECT_EQ(StatsOf(*none.tree).words, 0u);
}

// The literal search, with its allowance, for lists of every size up to ten
// and the allowances the command line takes.
TEST(SolveTest, FirstTreeForEveryAllowanceIsTheLiteralSearchs) {
  for (std::uint64_t seed = 1; seed <= 150; ++seed) {
    wordgen::Rng rng(seed);
    const LineList words = wordgen::DictionaryWords(rng.Below(11), seed);
    for (int allowance = 0; allowance <= 5; ++allowance) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", allowance " + std::to_string(allowance));
      LineList expected;
      const bool found = reference::BuildTree(words, allowance, "", false, expected);
      const Solution solution = Solve(words, {.misses = allowance});
      ASSERT_EQ(solution.tree.has_value(), found);
      if (!found) continue;
      EXPECT_EQ(TreeLines(words, *solution.tree), expected);
      EXPECT_TRUE(solution.optimal);
      ExpectValid(words, *solution.tree, allowance);
    }
  }
}

// Whether 500 random words of 100 to 150 bytes have a tree with four misses
// takes far more than the check's work to settle.
TEST(SolveTest, ACheckThatRunsOutGivesNoTreeAndNoProof) {
  const LineList words = wordgen::RandomByteWords(500, 100, 150, 2);
  for (Goal goal : {Goal::First, Goal::FewestMisses, Goal::FewestQuestions}) {
    const Solution four = Solve(words, {.misses = 4, .goal = goal});
    EXPECT_FALSE(four.tree);
    EXPECT_FALSE(four.optimal);
  }
  // With five misses they have a tree, found within the work.
  const Solution five = Solve(words, {.misses = 5});
  ASSERT_TRUE(five.tree);
  EXPECT_TRUE(five.optimal);
  ExpectValid(words, *five.tree, 5);
}

// Writing the tree asks the check again at every question, so it needs more
// work than the check alone.
TEST(SolveTest, WritingThatRunsOutGivesNoTreeAndNoProof) {
  const LineList words = wordgen::LackingAtMost(26, 2);
  const std::vector<Signature> sigs(words.begin(), words.end());
  std::uint64_t steps = 1;  // the least power of two the check needs
  for (Work work(steps); !Solvable(sigs, 2, &work); work = Work(steps)) steps *= 2;
  const Solution short_ = Solve(words, {.check = steps});
  EXPECT_FALSE(short_.tree);
  EXPECT_FALSE(short_.optimal);
  EXPECT_EQ(ResultLines(words, short_), LineList{std::string(kUnsettled)});
  const Solution enough = Solve(words, {.check = 64 * steps});
  ASSERT_TRUE(enough.tree);
  EXPECT_TRUE(enough.optimal);
}

// The writer trusts the check: one that never finds a letter where the set
// has a tree breaks that trust, which is told as an error, and one that runs
// out of work ends the writing.
TEST(FirstTreeTest, ACheckThatFailsIsAnErrorAndOneThatRunsOutEndsIt) {
  const Items items = MakeItems(kCatCowDog, {}, {});
  Work plenty;
  try {
    FirstTree(items, 2, plenty,
              [](std::span<const Signature>, int, Work*, std::span<const std::uint32_t>) { return false; });
    ADD_FAILURE() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "the letter tree search found no letter for a set that has a tree");
  }
  Work little(10);
  EXPECT_THROW(FirstTree(items, 2, little,
                         [](std::span<const Signature>, int, Work* work, std::span<const std::uint32_t>) {
                           return work->Spend(11);
                         }),
               OutOfCheckWork);
  // The real check writes the tree Solve gives.
  EXPECT_EQ(TreeLines(kCatCowDog, Resolve(FirstTree(items, 2, plenty), items)), BuildResultLines(kCatCowDog));
}

TEST(TreeLinesTest, IndentAndCaseAsAsked) {
  const Solution solution = Solve(kCatCowDog);
  EXPECT_EQ(TreeLines(kCatCowDog, *solution.tree, "   ", true),
            (LineList{"   c", "      - DOG", "", "   a", "      - COW", "", "   - CAT"}));
}

}  // namespace
}  // namespace orvella
