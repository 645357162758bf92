// Fixed sequences against a plain exhaustive search over every sequence: the
// tree asks one question per depth, takes every spelling to its word within
// the misses, is as short as any sequence, and when proven costs what the
// best of that length costs.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/fixed.h"
#include "tests/support/routing.h"
#include "tests/support/words.h"
#include "tree/fixed.h"
#include "tree/random.h"
#include "tree/search.h"
#include "tree/spellings.h"
#include "tree/texts.h"
#include "tree/tradeoffs.h"
#include "tree/weights.h"

namespace orvella {
namespace {

using fixed::OneQuestionPerDepth;
using slips::CheckTree;


// Three to eight short words of a few letters, some with other spellings.
std::optional<Spellings> RandomList(SplitMix64& rng, bool variants) {
  return routing::RandomList(rng, variants, {.letters = "ABCDEFab", .longest = 5, .fewest = 3, .more = 6, .changeOnly = true});
}

struct Setting {
  const char* name;
  bool variants;
  bool weights;
  Asking asking;
  int lists = 30;  // the exhaustive search of many kinds over variants is slow
};

void PrintTo(const Setting& s, std::ostream* os) { *os << s.name; }

class Fixed : public testing::TestWithParam<Setting> {};

TEST_P(Fixed, ShortestAndBestAsTheExhaustiveSearch) {
  const Setting& setting = GetParam();
  SplitMix64 rng(0xf1c5 + setting.variants * 3 + setting.weights + setting.asking.kinds * 31 +
                 setting.asking.avoid.size() * 7);
  int lists = 0, trees = 0, none = 0;
  while (lists < setting.lists) {
    auto list = RandomList(rng, setting.variants);
    if (!list) continue;
    ++lists;
    if (setting.weights)
      for (std::size_t w = 0; w < list->words.size(); ++w) list->weights.push_back(kWeightUnit * (1 + rng.Below(9)));
    for (int misses = 0; misses <= 4; ++misses)
      for (Goal goal : {Goal::First, Goal::FewestMisses, Goal::FewestQuestions, Goal::EarlyHits}) {
        SCOPED_TRACE(testing::Message() << "list " << lists << " (" << list->words[0] << " ...), misses " << misses
                                        << ", goal " << static_cast<int>(goal));
        const SolveOptions options{.misses = misses, .goal = goal, .asking = setting.asking, .fixed = true};
        const slips::Setup setup{*list, list->weights, setting.asking, Slip::None, goal, misses};
        const Solution s = SolveSpellings(*list, options);
        const auto best = fixed::Exhaustive(setup).Best();
        EXPECT_TRUE(s.optimal);
        ASSERT_EQ(s.tree.has_value(), best.has_value());
        if (!s.tree) {
          ++none;
          continue;
        }
        ++trees;
        const auto checked = CheckTree(setup, *s.tree);
        EXPECT_EQ(checked.faults, std::vector<std::string>{});
        EXPECT_TRUE(OneQuestionPerDepth(*s.tree));
        EXPECT_EQ(SequenceOf(*s.tree).size(), best->length);
        int deepest = 0;  // other spellings may go deeper than any word's own
        ForEachLeafOf(*s.tree, [&](std::int32_t, int questions, int) { deepest = std::max(deepest, questions); });
        EXPECT_EQ(static_cast<std::size_t>(deepest), best->length);
        if (goal != Goal::First) {
          EXPECT_EQ(checked.cost, best->cost);
        }
      }
  }
  EXPECT_GT(trees, 3 * setting.lists);
  EXPECT_GT(none, setting.lists / 3);
}

const Asking kKinds{.kinds = KindBit(Kind::Contains) | KindBit(Kind::First) | KindBit(Kind::Last), .avoid = {}};

INSTANTIATE_TEST_SUITE_P(
    Settings, Fixed,
    testing::Values(Setting{"plain", false, false, {}}, Setting{"weights", false, true, {}},
                    Setting{"variants_weights", true, true, {}}, Setting{"kinds", false, false, kKinds},
                    Setting{"variants_kinds_weights", true, true, kKinds, 10},
                    Setting{"avoid", false, true, {.kinds = kContainsOnly, .avoid = "B"}}),
    [](const testing::TestParamInfo<Setting>& info) { return std::string(info.param.name); });

// The figures the manual gives: the zodiac's fixed sequence with five misses
// asks five questions, 23 no answers in all at best; with two it asks seven.
TEST(Fixed, ZodiacAndMonthsFigures) {
  struct Case {
    const LineList* words;
    int misses;
    Goal goal;
    int questions;
    std::uint64_t misses_in_all;  // 0: not claimed
  };
  for (const Case& c : {Case{&kZodiac, 5, Goal::FewestMisses, 5, 23}, Case{&kZodiac, 2, Goal::FewestMisses, 7, 0},
                        Case{&kZodiac, 2, Goal::First, 7, 0}, Case{&kZodiac, 5, Goal::EarlyHits, 5, 0},
                        Case{&kMonths, 3, Goal::FewestQuestions, 5, 0}, Case{&kMonths, 5, Goal::FewestMisses, 5, 24}}) {
    SCOPED_TRACE(testing::Message() << c.words->front() << " misses " << c.misses << " goal " << static_cast<int>(c.goal));
    const Solution s = Solve(*c.words, {.misses = c.misses, .goal = c.goal, .fixed = true});
    ASSERT_TRUE(s.tree.has_value());
    EXPECT_TRUE(s.optimal);
    EXPECT_TRUE(OneQuestionPerDepth(*s.tree));
    const slips::Setup setup{PlainSpellings(*c.words), {}, {}, Slip::None, c.goal, c.misses};
    EXPECT_EQ(CheckTree(setup, *s.tree).faults, std::vector<std::string>{});
    const TreeStats stats = StatsOf(*s.tree);
    if (c.questions > 0) {
      EXPECT_EQ(stats.maxQuestions, c.questions);
    }
    if (c.misses_in_all > 0) {
      EXPECT_EQ(stats.totalMisses, c.misses_in_all);
    }
  }
}

TEST(Fixed, SequenceAsText) {
  const Solution s = Solve(kZodiac, {.misses = 5, .goal = Goal::FewestMisses, .fixed = true});
  ASSERT_TRUE(s.tree.has_value());
  const std::vector<Question> sequence = SequenceOf(*s.tree);
  ASSERT_EQ(sequence.size(), 5U);
  std::string expected;
  for (const Question& q : sequence) expected += std::string(expected.empty() ? "" : " ") + static_cast<char>(q.letter);
  EXPECT_EQ(SequenceText(sequence), expected);
  EXPECT_EQ(SequenceText({{Kind::First, 'C'}, {Kind::Contains, 'L'}}), "first C L");
  EXPECT_EQ(SequenceText({}), "");
  EXPECT_TRUE(SequenceOf(LetterTree{}).empty());
}

// No words, one word, or one word's spellings alone: the tree without a question.
TEST(Fixed, NoQuestionNeeded) {
  for (const LineList& lines : {LineList{}, LineList{"Aries"}, LineList{"Libra|Lybra"}}) {
    const Solution s = SolveSpellings(ParseSpellings(lines), {.goal = Goal::FewestMisses, .fixed = true});
    ASSERT_TRUE(s.tree.has_value());
    EXPECT_TRUE(s.optimal);
    EXPECT_EQ(s.tree->Empty(), lines.empty());
    EXPECT_TRUE(SequenceOf(*s.tree).empty());
  }
}

TEST(Fixed, RefusesASlip) {
  EXPECT_THROW(Solve(kZodiac, {.slip = Slip::Overlooked, .fixed = true}), std::invalid_argument);
}

// Out of work: the length unsettled gives no tree and no proof; the goal
// unsettled keeps the first sequence of the shortest length, not proven.
TEST(Fixed, UnsettledWithinTheWork) {
  const Solution starved = Solve(kZodiac, {.misses = 2, .check = 50, .fixed = true});
  EXPECT_FALSE(starved.tree.has_value());
  EXPECT_FALSE(starved.optimal);
  const Solution first = Solve(kZodiac, {.misses = 2, .fixed = true});
  const Solution hurried = Solve(kZodiac, {.misses = 2, .goal = Goal::FewestMisses, .work = 50, .fixed = true});
  ASSERT_TRUE(hurried.tree.has_value());
  EXPECT_FALSE(hurried.optimal);
  EXPECT_EQ(TreeLines(kZodiac, *hurried.tree), TreeLines(kZodiac, *first.tree));
  std::atomic<bool> stop{true};
  EXPECT_THROW(Solve(kZodiac, {.stop = &stop, .fixed = true}), Cancelled);
}

// Without a sequence the sentence names the smallest allowance that has one.
TEST(Fixed, NoSequenceNamesTheSmallestAllowance) {
  const auto text = [](const LineList& words, int misses) {
    const SolveOptions options{.misses = misses, .fixed = true};
    const Solution s = Solve(words, options);
    EXPECT_FALSE(s.tree.has_value());
    return NoFixedText(PlainSpellings(words), options, s);
  };
  EXPECT_EQ(text(kZodiac, 1), "No fixed sequence of questions finds the word with 1 miss; 2 misses have one.");
  EXPECT_EQ(text({"AB", "BA"}, 2), "No fixed sequence of questions tells these words apart.");
  // Each word but the last lacks one letter of the first: A, then B, ... peel
  // them off one at a time, a no each, until the last.
  const LineList peel{"BCDEFG", "ACDEFG", "ABDEFG", "ABCEFG", "ABCDFG", "ABCDEG", "ABCDEF"};
  EXPECT_EQ(text(peel, 0), "No fixed sequence of questions finds the word with 0 misses; 1 miss has one.");
  for (int misses : {1, 2}) EXPECT_TRUE(Solve(peel, {.misses = misses, .fixed = true}).tree.has_value());
  EXPECT_EQ(NoFixedText(PlainSpellings(kZodiac), {}, Solution{.tree = {}, .optimal = false}),
            "Too hard to settle within the work allowed.");
}

// The trade-offs with fixed sequences: the plain rows, then each allowance's
// fixed row as the fixed search gives it, with no sequence where there is no
// tree at all.
TEST(Fixed, TradeoffsOfFixedSequences) {
  SplitMix64 rng(24);
  std::vector<Spellings> lists{PlainSpellings(kZodiac)};
  while (lists.size() < 6)
    if (auto list = RandomList(rng, lists.size() % 2 == 1)) lists.push_back(std::move(*list));
  for (const Spellings& list : lists) {
    const std::vector<Tradeoff> rows = SlipTradeoffs(list, {.fixed = true});
    const std::vector<Tradeoff> plain = Tradeoffs(list, {}), fixed = Tradeoffs(list, {.fixed = true});
    ASSERT_EQ(rows.size(), 2 * plain.size());
    for (std::size_t r = 0; r < plain.size(); ++r) {
      const Tradeoff& row = rows[plain.size() + r];
      EXPECT_FALSE(rows[r].fixed);
      EXPECT_TRUE(row.fixed);
      EXPECT_EQ(rows[r].exists, plain[r].exists);
      EXPECT_EQ(row.exists, plain[r].exists == true ? fixed[r].exists : plain[r].exists);
      EXPECT_EQ(TradeoffLines({row}), TradeoffLines({plain[r].exists == true ? fixed[r] : row}));
    }
    const LineList lines = TradeoffLines(rows);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Fixed sequence:"), 1) << list.words[0];
  }
}

}  // namespace
}  // namespace orvella
