// The goals against a plain exhaustive optimiser, and the trees they return.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/exhaustive.h"
#include "tests/support/expect_valid.h"
#include "tests/support/wordgen.h"
#include "tests/support/words.h"
#include "tree/search.h"

namespace orvella {
namespace {

using exhaustive::TotalsOf;

// Small lists where ties are common: few letters, short words. Above eight
// words the small subtrees are improved before the whole list is searched.
LineList SmallList(wordgen::Rng& rng) {
  const std::string pools[] = {"ABCDE", "ABCDEFGH", "EEAATNSRIO", "ABab Cc\xE4\xC4"};
  const std::string& pool = pools[rng.Below(4)];
  const std::size_t n = 3 + rng.Below(12);
  LineList words;
  while (words.size() < n) {
    std::string w;
    for (std::size_t len = 1 + rng.Below(5); len > 0; --len) w += pool[rng.Below(pool.size())];
    words.push_back(w);
  }
  return words;
}

TEST(OptimizeTest, SameTreeAsTheExhaustiveOptimiser) {
  wordgen::Rng rng(20261216);
  int compared = 0;
  for (int round = 0; round < 1500; ++round) {
    const LineList words = round % 3 == 0 ? wordgen::DictionaryWords(3 + rng.Below(12), rng.Next()) : SmallList(rng);
    for (int allowance = 0; allowance <= 3; ++allowance)
      for (Goal goal : {Goal::FewestMisses, Goal::FewestQuestions}) {
        const auto expected = exhaustive::Exhaustive(words, goal).BestTree(allowance);
        const Solution got = Solve(words, {.misses = allowance, .goal = goal});
        ASSERT_EQ(expected.has_value(), HasTree(words, allowance)) << Show(words);
        ASSERT_EQ(got.tree.has_value(), expected.has_value()) << Show(words);
        if (!got.tree) continue;
        ++compared;
        SCOPED_TRACE(Show(words) + "misses " + std::to_string(allowance) +
                     (goal == Goal::FewestMisses ? " fewest-misses" : " fewest-questions"));
        EXPECT_TRUE(got.optimal);
        EXPECT_EQ(TotalsOf(*got.tree, goal), TotalsOf(*expected, goal));
        EXPECT_EQ(TreeLines(words, *got.tree), TreeLines(words, *expected));
      }
  }
  EXPECT_GT(compared, 2000);
}

// Four words worked out by hand: E is the only letter one word lacks, so the
// fewest misses peel one word at a time (BD, then ADE or BCE: C ranks before
// A); every split in halves gives the fewest questions, B ranking first.
TEST(OptimizeTest, WorkedExample) {
  const LineList words = {"ACE", "ADE", "BCE", "BD"};
  struct Case {
    Goal goal;
    LineList lines;
    std::uint64_t questions;
    int maxQuestions;
    std::uint64_t misses;
    int maxMisses;
  };
  const Case cases[] = {
      {Goal::FewestMisses, {"E", "   - BD", "", "C", "   - ADE", "", "A", "   - BCE", "", "- ACE"}, 9, 3, 3, 1},
      {Goal::FewestQuestions, {"B", "   d", "      - ACE", "", "   - ADE", "", "C", "   - BD", "", "- BCE"}, 8, 2, 4, 2},
  };
  for (const auto& c : cases) {
    const Solution s = Solve(words, {.misses = 2, .goal = c.goal});
    ASSERT_TRUE(s.tree.has_value());
    EXPECT_TRUE(s.optimal);
    EXPECT_EQ(TreeLines(words, *s.tree), c.lines);
    const TreeStats stats = StatsOf(*s.tree);
    EXPECT_EQ(stats.words, 4u);
    EXPECT_EQ(stats.totalQuestions, c.questions);
    EXPECT_EQ(stats.maxQuestions, c.maxQuestions);
    EXPECT_DOUBLE_EQ(stats.meanQuestions, static_cast<double>(c.questions) / 4);
    EXPECT_EQ(stats.totalMisses, c.misses);
    EXPECT_EQ(stats.maxMisses, c.maxMisses);
    EXPECT_DOUBLE_EQ(stats.meanMisses, static_cast<double>(c.misses) / 4);
  }
  // With one miss the halves are out of reach: ACE would meet two.
  const Solution one = Solve(words, {.misses = 1, .goal = Goal::FewestQuestions});
  ASSERT_TRUE(one.tree.has_value());
  EXPECT_EQ(TreeLines(words, *one.tree), cases[0].lines);
}

// Longer lists: every tree valid and never worse than the First tree, whether
// the work suffices to prove it or runs out.
TEST(OptimizeTest, ValidAndNeverWorseThanFirst) {
  for (std::uint64_t seed : {1, 2})
    for (std::size_t n : {40, 100}) {
      const LineList words = wordgen::SolvableWords(n, seed);
      for (int allowance : {2, 3}) {
        const auto first = Solve(words, {.misses = allowance});
        ASSERT_TRUE(first.tree.has_value());
        for (Goal goal : {Goal::FewestMisses, Goal::FewestQuestions})
          for (std::uint64_t work : {std::uint64_t{2000}, std::uint64_t{50000}, kGoalWork}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " n " + std::to_string(n) + " misses " +
                         std::to_string(allowance) + " work " + std::to_string(work));
            const Solution s = Solve(words, {.misses = allowance, .goal = goal, .work = work});
            ASSERT_TRUE(s.tree.has_value());
            ExpectValid(words, *s.tree, allowance);
            EXPECT_LE(TotalsOf(*s.tree, goal), TotalsOf(*first.tree, goal));
            // Too little work to start; enough to prove a hundred words.
            if (work == 2000) {
              EXPECT_FALSE(s.optimal);
            }
            if (work == kGoalWork) {
              EXPECT_TRUE(s.optimal);
            }
          }
      }
    }
}

// 700 of the words over 40 letters that lack two, drawn at random: too many
// for one search, so only the subtrees of the First tree are improved.
LineList LackingTwo(std::size_t n, std::uint64_t seed) {
  LineList all = wordgen::LackingTwo(40);
  wordgen::Rng rng(seed);
  for (std::size_t i = 0; i < n; ++i) std::swap(all[i], all[i + rng.Below(all.size() - i)]);
  all.resize(n);
  return all;
}

TEST(OptimizeTest, LongListsKeepValidTrees) {
  const LineList words = LackingTwo(700, 5);
  for (int allowance : {2, 3}) {
    const auto first = Solve(words, {.misses = allowance});
    ASSERT_TRUE(first.tree.has_value());
    for (Goal goal : {Goal::FewestMisses, Goal::FewestQuestions}) {
      const Solution s = Solve(words, {.misses = allowance, .goal = goal});
      ASSERT_TRUE(s.tree.has_value());
      ExpectValid(words, *s.tree, allowance);
      EXPECT_LE(TotalsOf(*s.tree, goal), TotalsOf(*first.tree, goal));
      EXPECT_FALSE(s.optimal);
    }
  }
}

}  // namespace
}  // namespace orvella
