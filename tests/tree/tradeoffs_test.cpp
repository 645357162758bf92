// The goals solved together (SolveGoals, which the trade-offs use) against
// one search per goal: the same trees, node for node, and the same proofs,
// in every mode and with the work cut short, whatever the goals' order.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/routing.h"
#include "tests/support/wordgen.h"
#include "tests/support/words.h"
#include "tree/random.h"
#include "tree/search.h"
#include "tree/spellings.h"
#include "tree/tradeoffs.h"
#include "tree/weights.h"

namespace orvella {
namespace {

// Everything a solution holds, as text, so that two compare in one line
// and a failure shows where they part.
std::string Dump(const Solution& s) {
  std::ostringstream out;
  out << (s.optimal ? "proven" : "unproven");
  if (!s.tree) return out.str() + " none";
  const LetterTree& t = *s.tree;
  out << " root " << t.root << "\n";
  for (const auto& n : t.nodes)
    out << n.yes << ' ' << n.no << ' ' << n.word << ' ' << static_cast<int>(n.question.kind) << ':'
        << static_cast<int>(n.question.letter) << "\n";
  for (const auto& [leaf, spellings] : t.spellings) {
    out << "spellings " << leaf;
    for (const auto& sp : spellings) out << ' ' << sp;
    out << "\n";
  }
  for (const auto& [leaf, slipped] : t.slips) {
    out << "slips " << leaf;
    for (const Question& q : slipped) out << ' ' << static_cast<int>(q.kind) << ':' << static_cast<int>(q.letter);
    out << "\n";
  }
  out << "slipped " << t.slipQuestions << '/' << t.slipMisses << " sequence";
  for (const Question& q : t.sequence) out << ' ' << static_cast<int>(q.kind) << ':' << static_cast<int>(q.letter);
  return out.str();
}

struct Mode {
  const char* name;
  SolveOptions options;
  bool variants = false;
  bool weights = false;
};

void PrintTo(const Mode& m, std::ostream* os) { *os << m.name; }

// Goals in the table's order and reversed: a goal searched after another
// must not find what the other left behind.
const std::vector<Goal> kOrders[] = {{kColumnGoals.begin(), kColumnGoals.end()},
                                     {kColumnGoals.rbegin(), kColumnGoals.rend()}};

class SolveGoalsTest : public testing::TestWithParam<Mode> {};

TEST_P(SolveGoalsTest, EveryGoalAsItsOwnSearch) {
  const Mode& mode = GetParam();
  SplitMix64 rng(0x7ade + mode.options.misses);
  std::vector<Spellings> lists{PlainSpellings(kZodiac), PlainSpellings(kMonths)};
  while (lists.size() < 12)
    if (auto list = routing::RandomList(rng, mode.variants)) lists.push_back(std::move(*list));
  // Twenty words with any slip take seconds: the zodiac and the months stand for them.
  if (mode.options.slip != Slip::Any) lists.push_back(PlainSpellings(wordgen::DictionaryWords(20, 24)));
  lists.push_back(PlainSpellings({}));
  for (Spellings& list : lists) {
    if (mode.weights)
      for (std::size_t w = list.weights.size(); w < list.words.size(); ++w)
        list.weights.push_back(kWeightUnit * (1 + rng.Below(9)));
    for (int misses = 0; misses <= kMostMisses; ++misses) {
      SolveOptions options = mode.options;
      options.misses = misses;
      for (const auto& goals : kOrders) {
        const std::vector<Solution> together = SolveGoals(list, options, goals);
        ASSERT_EQ(together.size(), goals.size());
        for (std::size_t g = 0; g < goals.size(); ++g) {
          options.goal = goals[g];
          EXPECT_EQ(Dump(together[g]), Dump(SolveSpellings(list, options)))
              << Show(list.words) << "misses " << misses << ", goal " << static_cast<int>(goals[g]);
        }
      }
    }
  }
}

// The figures expected by weight in each cell: each word's own spelling
// walked plainly through the cell's tree, its questions and no answers
// averaged by the weights. A proven weighted goal expects no more of its
// measure than the First tree does.
TEST(Tradeoffs, CellsExpectWhatTheirTreesGiveByWeight) {
  Spellings list = PlainSpellings(kZodiac);
  for (std::size_t w = 0; w < list.words.size(); ++w) list.weights.push_back(kWeightUnit * (1 + w % 5) + 250 * w);
  const std::vector<Tradeoff> rows = Tradeoffs(list, {});
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kMostMisses) + 1);
  int cells = 0;
  for (const Tradeoff& row : rows) {
    for (std::size_t g = 0; g < row.goals.size(); ++g, ++cells) {
      const Tradeoff::Outcome& cell = row.goals[g];
      ASSERT_TRUE(cell.expected) << "misses " << row.misses;
      const Solution s = SolveSpellings(list, {.misses = row.misses, .goal = kColumnGoals[g]});
      ASSERT_TRUE(s.tree);
      double total = 0, questions = 0, misses = 0;
      for (std::size_t w = 0; w < list.words.size(); ++w) {
        int q = 0, m = 0;
        for (std::int32_t node = s.tree->root; !(*s.tree)[node].IsLeaf(); ++q) {
          const bool yes = routing::Yes(list.words[w], (*s.tree)[node].question);
          m += !yes;
          node = yes ? (*s.tree)[node].yes : (*s.tree)[node].no;
        }
        const auto weight = static_cast<double>(list.weights[w]);
        total += weight;
        questions += weight * q;
        misses += weight * m;
      }
      EXPECT_NEAR(cell.expected->questions, questions / total, 1e-9) << "misses " << row.misses << ", goal " << g;
      EXPECT_NEAR(cell.expected->misses, misses / total, 1e-9) << "misses " << row.misses << ", goal " << g;
    }
    if (row.goals.empty()) continue;
    const auto goal = [&](Goal g) -> const Tradeoff::Outcome& { return row.goals[static_cast<std::size_t>(g)]; };
    ASSERT_TRUE(goal(Goal::FewestMisses).optimal && goal(Goal::FewestQuestions).optimal);
    const Expected& first = *goal(Goal::First).expected;
    EXPECT_LE(goal(Goal::FewestMisses).expected->misses, first.misses + 1e-9);
    EXPECT_LE(goal(Goal::FewestQuestions).expected->questions, first.questions + 1e-9);
  }
  EXPECT_GT(cells, 0);
  for (const Tradeoff& row : Tradeoffs(PlainSpellings(kZodiac), {}))
    for (const auto& cell : row.goals) EXPECT_FALSE(cell.expected);
}

constexpr std::uint64_t kLittle = 3000;  // work that leaves most searches unproven

INSTANTIATE_TEST_SUITE_P(
    Modes, SolveGoalsTest,
    testing::Values(Mode{"plain", {}}, Mode{"variants", {}, true}, Mode{"weights", {}, false, true},
                    Mode{"variants_kinds_weights", {.asking = {.kinds = kAllKinds, .avoid = {}}}, true, true},
                    Mode{"avoid", {.asking = {.kinds = kContainsOnly, .avoid = "E"}}},
                    Mode{"overlooked", {.slip = Slip::Overlooked}},
                    Mode{"any_weights", {.slip = Slip::Any}, false, true},
                    Mode{"fixed", {.fixed = true}},
                    Mode{"fixed_variants_weights", {.fixed = true}, true, true},
                    Mode{"little_work", {.work = kLittle}},
                    Mode{"little_work_weights", {.work = kLittle}, false, true},
                    Mode{"little_work_fixed", {.work = kLittle, .fixed = true}},
                    Mode{"little_work_overlooked", {.work = kLittle, .slip = Slip::Overlooked}},
                    Mode{"little_check", {.check = kLittle}},
                    Mode{"little_check_any", {.check = kLittle, .slip = Slip::Any}}),
    [](const testing::TestParamInfo<Mode>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvella
