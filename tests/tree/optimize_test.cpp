// The goals against a plain exhaustive optimiser, and the trees they return.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/wordgen.h"
#include "tree/fold.h"
#include "tree/rank.h"
#include "tree/search.h"

namespace orvella {
namespace {

// A tree's cost for a goal: the goal's total first, the other second.
using Cost = std::pair<std::uint64_t, std::uint64_t>;

Cost CostOf(const LetterTree& tree, Goal goal) {
  const TreeStats s = StatsOf(tree);
  return goal == Goal::FewestMisses ? Cost{s.totalMisses, s.totalQuestions} : Cost{s.totalQuestions, s.totalMisses};
}

bool Holds(const std::string& word, unsigned char letter) {
  for (char c : word)
    if (c != '\0' && FoldUpper(static_cast<unsigned char>(c)) == letter) return true;
  return false;
}

// The yardstick: every letter that splits a set is tried, with both of its
// sides solved the same way, nothing remembered. Of equal costs the letter
// ranked first in the set's ranking stays.
class Exhaustive {
 public:
  Exhaustive(const LineList& words, Goal goal) : words_(words), goal_(goal) {}

  struct Best {
    Cost cost;
    std::int32_t node;
  };

  std::optional<Best> Solve(const std::vector<std::uint32_t>& set, int allowance) {
    if (set.size() == 1) return Best{{0, 0}, tree.AddLeaf(set.front())};
    if (allowance == 0) return std::nullopt;
    // A set's best tree depends on nothing else: each is solved once.
    const auto key = std::make_pair(set, allowance);
    if (const auto it = solved_.find(key); it != solved_.end()) return it->second;
    LineList subset;
    for (auto i : set) subset.push_back(words_[i]);
    std::optional<Best> best;
    for (char c : RankLetters(subset)) {
      const auto letter = static_cast<unsigned char>(c);
      std::vector<std::uint32_t> yes, no;
      for (auto i : set) (Holds(words_[i], letter) ? yes : no).push_back(i);
      if (yes.empty() || no.empty()) continue;
      const auto y = Solve(yes, allowance);
      const auto n = Solve(no, allowance - 1);
      if (!y || !n) continue;
      const Cost step = goal_ == Goal::FewestMisses ? Cost{no.size(), set.size()} : Cost{set.size(), no.size()};
      const Cost cost{step.first + y->cost.first + n->cost.first, step.second + y->cost.second + n->cost.second};
      if (!best || cost < best->cost) best = Best{cost, tree.AddQuestion(letter, y->node, n->node)};
    }
    solved_.emplace(key, best);
    return best;
  }

  LetterTree tree;

 private:
  const LineList& words_;
  Goal goal_;
  std::map<std::pair<std::vector<std::uint32_t>, int>, std::optional<Best>> solved_;
};

std::optional<LetterTree> ExhaustiveTree(const LineList& words, int allowance, Goal goal) {
  std::vector<std::uint32_t> all(words.size());
  for (std::uint32_t i = 0; i < all.size(); ++i) all[i] = i;
  Exhaustive search(words, goal);
  const auto best = search.Solve(all, allowance);
  if (!best) return std::nullopt;
  search.tree.root = best->node;
  return search.tree;
}

// Every question splits its set, no path meets more than `allowance` no
// answers, and every word is a leaf exactly once.
void ExpectValid(const LineList& words, const LetterTree& tree, int allowance) {
  std::vector<int> seen(words.size());
  ForEachLeaf(tree, [&](std::uint32_t word, int, int misses) {
    ASSERT_LT(word, words.size());
    ++seen[word];
    EXPECT_LE(misses, allowance) << words[word];
  });
  for (std::size_t i = 0; i < words.size(); ++i) EXPECT_EQ(seen[i], 1) << words[i];
  // Each question: its yes side holds the letter, its no side lacks it, both
  // have words.
  struct Walk {
    std::int32_t node;
    std::vector<std::uint32_t> words;
  };
  std::vector<std::uint32_t> all(words.size());
  for (std::uint32_t i = 0; i < all.size(); ++i) all[i] = i;
  std::vector<Walk> stack{{tree.root, all}};
  while (!stack.empty()) {
    Walk w = std::move(stack.back());
    stack.pop_back();
    const auto& n = tree[w.node];
    if (n.IsLeaf()) {
      EXPECT_EQ(w.words, std::vector<std::uint32_t>{n.word});
      continue;
    }
    std::vector<std::uint32_t> yes, no;
    for (auto i : w.words) (Holds(words[i], n.letter) ? yes : no).push_back(i);
    EXPECT_FALSE(yes.empty());
    EXPECT_FALSE(no.empty());
    stack.push_back({n.yes, std::move(yes)});
    stack.push_back({n.no, std::move(no)});
  }
}

std::string Show(const LineList& words) {
  std::string s;
  for (const auto& w : words) s += w + " ";
  return s;
}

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
        const auto expected = ExhaustiveTree(words, allowance, goal);
        const Solution got = Solve(words, {.misses = allowance, .goal = goal});
        ASSERT_EQ(expected.has_value(), HasTree(words, allowance)) << Show(words);
        ASSERT_EQ(got.tree.has_value(), expected.has_value()) << Show(words);
        if (!got.tree) continue;
        ++compared;
        SCOPED_TRACE(Show(words) + "misses " + std::to_string(allowance) +
                     (goal == Goal::FewestMisses ? " fewest-misses" : " fewest-questions"));
        EXPECT_TRUE(got.optimal);
        EXPECT_EQ(CostOf(*got.tree, goal), CostOf(*expected, goal));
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
            EXPECT_LE(CostOf(*s.tree, goal), CostOf(*first.tree, goal));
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

// Words over `k` letters (bytes from 0xA0 up) that lack exactly two of them,
// `n` of them drawn at random: too many for one search, so only the subtrees
// of the First tree are improved.
LineList LackingTwo(int k, std::size_t n, std::uint64_t seed) {
  LineList all;
  for (int i = 0; i < k; ++i)
    for (int j = i + 1; j < k; ++j) {
      std::string w;
      for (int l = 0; l < k; ++l)
        if (l != i && l != j) w += static_cast<char>(0xA0 + l);
      all.push_back(w);
    }
  wordgen::Rng rng(seed);
  for (std::size_t i = 0; i < n; ++i) std::swap(all[i], all[i + rng.Below(all.size() - i)]);
  all.resize(n);
  return all;
}

TEST(OptimizeTest, LongListsKeepValidTrees) {
  const LineList words = LackingTwo(40, 700, 5);
  for (int allowance : {2, 3}) {
    const auto first = Solve(words, {.misses = allowance});
    ASSERT_TRUE(first.tree.has_value());
    for (Goal goal : {Goal::FewestMisses, Goal::FewestQuestions}) {
      const Solution s = Solve(words, {.misses = allowance, .goal = goal});
      ASSERT_TRUE(s.tree.has_value());
      ExpectValid(words, *s.tree, allowance);
      EXPECT_LE(CostOf(*s.tree, goal), CostOf(*first.tree, goal));
      EXPECT_FALSE(s.optimal);
    }
  }
}

}  // namespace
}  // namespace orvella
