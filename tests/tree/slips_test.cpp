// Slips, weights and early hits against a plain exhaustive search over every
// tree: every honest run within the misses, every single slip at its word,
// and the proven optimum of each goal equal to the exhaustive one.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include "tests/support/slips.h"
#include "tests/support/wordgen.h"
#include "tests/support/words.h"
#include "tree/random.h"
#include "tree/search.h"
#include "tree/spellings.h"
#include "tree/suggest.h"
#include "tree/texts.h"
#include "tree/tradeoffs.h"
#include "tree/weights.h"

namespace orvella {
namespace {

using slips::CheckTree;
using slips::Exhaustive;

struct Setting {
  const char* name;
  Slip slip;
  bool variants;
  bool weights;
  Asking asking;
};

void PrintTo(const Setting& s, std::ostream* os) { *os << s.name; }

class Slips : public testing::TestWithParam<Setting> {};

// For every goal and 0 to 3 misses: a tree exactly when the exhaustive search
// finds one, every run at its word, and the optimum when proven.
TEST_P(Slips, TreesAreValidAndGoalsOptimal) {
  const Setting& setting = GetParam();
  SplitMix64 rng(0x511b + static_cast<std::uint64_t>(setting.slip) * 7 + setting.variants * 3 + setting.weights +
                 setting.asking.kinds * 31);
  int lists = 0, trees = 0, proven = 0;
  while (lists < 25) {
    auto list = routing::RandomList(rng, setting.variants);
    if (!list) continue;
    ++lists;
    if (setting.weights)
      for (std::size_t w = 0; w < list->words.size(); ++w) list->weights.push_back(kWeightUnit * (1 + rng.Below(9)));
    for (int misses = 0; misses <= 3; ++misses)
      for (Goal goal : {Goal::First, Goal::FewestMisses, Goal::FewestQuestions, Goal::EarlyHits}) {
        const SolveOptions options{.misses = misses, .goal = goal, .asking = setting.asking, .slip = setting.slip};
        const slips::Setup setup{*list, list->weights, setting.asking, setting.slip, goal, misses};
        const Solution s = SolveSpellings(*list, options);
        const auto best = Exhaustive(setup).Best();
        ASSERT_EQ(s.tree.has_value(), best.has_value()) << lists << " misses " << misses;
        if (!s.tree) continue;
        ++trees;
        const auto checked = CheckTree(setup, *s.tree);
        EXPECT_EQ(checked.faults, std::vector<std::string>{}) << lists << " misses " << misses;
        if (goal != Goal::First && s.optimal) {
          EXPECT_EQ(checked.cost, *best) << lists << " misses " << misses << " goal " << static_cast<int>(goal);
          ++proven;
        }
        EXPECT_TRUE(s.optimal || goal != Goal::First);
      }
  }
  EXPECT_GT(trees, 20);
  EXPECT_GT(proven, trees / 2);
}

const Asking kKinds{.kinds = KindBit(Kind::Contains) | KindBit(Kind::First) | KindBit(Kind::Last), .avoid = {}};

INSTANTIATE_TEST_SUITE_P(
    Settings, Slips,
    testing::Values(Setting{"plain_weights", Slip::None, false, true, {}},
                    Setting{"plain_early", Slip::None, false, false, {}},
                    Setting{"variants_kinds_weights", Slip::None, true, true, kKinds},
                    Setting{"overlooked", Slip::Overlooked, false, false, {}},
                    Setting{"overlooked_weights", Slip::Overlooked, false, true, {}},
                    Setting{"overlooked_variants_kinds", Slip::Overlooked, true, true, kKinds},
                    Setting{"overlooked_avoid", Slip::Overlooked, false, false, {.kinds = kContainsOnly, .avoid = "B"}},
                    Setting{"any", Slip::Any, false, false, {}},
                    Setting{"any_weights", Slip::Any, false, true, {}},
                    Setting{"any_variants_kinds", Slip::Any, true, true, kKinds}),
    [](const testing::TestParamInfo<Setting>& info) { return std::string(info.param.name); });


// The figures the manual gives: the zodiac with two misses has 16 no answers
// in all at best, 17 when one letter may be overlooked or any answer slip;
// every one proven, and each tree right by the exhaustive check.
TEST(Slips, ZodiacAndMonthsFigures) {
  struct Case {
    const LineList* words;
    Slip slip;
    std::uint64_t misses;  // in all, fewest misses with two per path
  };
  for (const Case& c : {Case{&kZodiac, Slip::None, 16}, Case{&kZodiac, Slip::Overlooked, 17},
                        Case{&kZodiac, Slip::Any, 17}, Case{&kMonths, Slip::Overlooked, 0},
                        Case{&kMonths, Slip::Any, 0}}) {
    const SolveOptions options{.misses = 2, .goal = Goal::FewestMisses, .slip = c.slip};
    const Solution s = SolveSpellings(PlainSpellings(*c.words), options);
    ASSERT_TRUE(s.tree.has_value()) << static_cast<int>(c.slip);
    EXPECT_TRUE(s.optimal) << static_cast<int>(c.slip);
    const slips::Setup setup{PlainSpellings(*c.words), {}, {}, c.slip, Goal::FewestMisses, 2};
    EXPECT_EQ(CheckTree(setup, *s.tree).faults, std::vector<std::string>{});
    if (c.misses > 0) {
      EXPECT_EQ(StatsOf(*s.tree).totalMisses, c.misses) << static_cast<int>(c.slip);
    }
    EXPECT_EQ(s.tree->slips.empty(), c.slip == Slip::None);
  }
}

// The zodiac and the months settle within the work for every slip, goal and
// allowance: a tree proven best, or proven to be none. A search that bounds a
// set's questions by one each, not by the fewest that tell its words apart,
// leaves fewest-questions with four or five misses unsettled; with any slip,
// one that does not count the question each word is asked after it last
// parts from another leaves both lists asked also first and last letters
// unsettled with four or five.
TEST(Slips, ZodiacAndMonthsSettle) {
  for (const LineList* words : {&kZodiac, &kMonths})
    for (const Asking& asking : {Asking{}, kKinds})
      for (const Slip slip : {Slip::Overlooked, Slip::Any})
        for (const Goal goal : {Goal::FewestMisses, Goal::FewestQuestions, Goal::EarlyHits})
          for (int misses = 0; misses <= 5; ++misses) {
            const Solution s = Solve(*words, {.misses = misses, .goal = goal, .asking = asking, .slip = slip});
            EXPECT_TRUE(s.optimal) << (*words)[0] << " kinds " << asking.kinds << " slip " << static_cast<int>(slip)
                                   << " goal " << static_cast<int>(goal) << " misses " << misses;
          }
}

// The words of `list` whose bits are set in `mask`, with their spellings.
Spellings Subset(const Spellings& list, unsigned mask) {
  Spellings kept;
  std::vector<std::uint32_t> index(list.words.size());
  for (std::size_t w = 0; w < list.words.size(); ++w)
    if (mask >> w & 1U) {
      index[w] = static_cast<std::uint32_t>(kept.words.size());
      kept.words.push_back(list.words[w]);
    }
  for (const auto& o : list.others)
    if (mask >> o.word & 1U) kept.others.push_back({o.text, index[o.word]});
  return kept;
}

// With a slip the suggestion leaves words that have a tree after a slip, no
// more of them than the largest such subset, and exactly as many when it
// says the drop is the fewest; every subset is tried.
TEST(Slips, SuggestionLeavesATreeAfterASlip) {
  SplitMix64 rng(0x5066);
  int lists = 0, fewest = 0, slipped = 0;
  while (lists < 30) {
    const auto list = routing::RandomList(rng, lists % 3 == 0);
    if (!list) continue;
    ++lists;
    for (const Slip slip : {Slip::Overlooked, Slip::Any})
      for (int misses = 0; misses <= 2; ++misses) {
        const Suggestion s = Suggest(*list, SolveOptions{.misses = misses, .slip = slip});
        const auto has = [&](unsigned mask) {
          return Exhaustive({Subset(*list, mask), {}, {}, slip, Goal::FewestMisses, misses}).Best().has_value();
        };
        const unsigned all = (1U << list->words.size()) - 1;
        unsigned kept = all;
        for (const std::size_t i : s.drop) kept &= ~(1U << i);
        std::size_t most = 0;
        for (unsigned mask = 0; mask <= all; ++mask)
          if (static_cast<std::size_t>(std::popcount(mask)) > most && has(mask)) most = std::popcount(mask);
        SCOPED_TRACE(testing::Message() << lists << " slip " << static_cast<int>(slip) << " misses " << misses);
        EXPECT_TRUE(has(kept));
        EXPECT_LE(static_cast<std::size_t>(std::popcount(kept)), most);
        if (s.fewest) {
          EXPECT_EQ(static_cast<std::size_t>(std::popcount(kept)), most);
          ++fewest;
        }
        slipped += s.slipped;
        EXPECT_EQ(s.drop.empty(), kept == all && has(all));
      }
  }
  EXPECT_GT(fewest, 20);
  EXPECT_GT(slipped, 5);
}

// A search that runs out of work, or whose runs would be far too many, gives
// no tree and says it is unsettled, never that there is none.
// A list of no words, or of one, has its plain tree in every mode.
TEST(Slips, NoWordsOrOneWord) {
  for (const LineList& words : {LineList{}, LineList{"Aries"}})
    for (Slip slip : {Slip::None, Slip::Overlooked, Slip::Any})
      for (Goal goal : {Goal::First, Goal::FewestMisses, Goal::EarlyHits}) {
        SCOPED_TRACE(testing::Message() << words.size() << " words, slip " << static_cast<int>(slip) << ", goal "
                                        << static_cast<int>(goal));
        const Solution s = SolveSpellings(PlainSpellings(words), {.goal = goal, .slip = slip});
        ASSERT_TRUE(s.tree);
        EXPECT_EQ(s.tree->Empty(), words.empty());
        EXPECT_TRUE(s.optimal);
      }
}

TEST(Slips, UnsettledWithinTheWork) {
  for (const Slip slip : {Slip::Overlooked, Slip::Any}) {
    const Solution starved = Solve(kZodiac, {.misses = 2, .check = 2000, .slip = slip});
    EXPECT_FALSE(starved.tree.has_value());
    EXPECT_FALSE(starved.optimal);
  }
  // 450 words of 250 random bytes have a plain tree with three misses; with
  // each overlooked letter they are some 72,000 runs, too many to search.
  const LineList words = wordgen::RandomByteWords(450, 250, 250, 5);
  ASSERT_TRUE(Solve(words, {.misses = 3}).tree.has_value());
  const Solution s = Solve(words, {.misses = 3, .slip = Slip::Overlooked});
  EXPECT_FALSE(s.tree.has_value());
  EXPECT_FALSE(s.optimal);
}

// The trade-offs of every slip, where an allowance without a plain tree is
// taken to have no slip-proof one either, equal each slip's own rows.
TEST(Slips, TradeoffsOfEverySlip) {
  SplitMix64 rng(23);
  std::vector<Spellings> lists{PlainSpellings(kZodiac), PlainSpellings({"CAT", "COW", "DOG", "TOAD"})};
  while (lists.size() < 8)
    if (auto list = routing::RandomList(rng, lists.size() % 2 == 1)) lists.push_back(std::move(*list));
  for (const Spellings& list : lists) {
    const std::vector<Tradeoff> all = SlipTradeoffs(list, {});
    ASSERT_EQ(all.size(), kSlips.size() * (kMostMisses + 1));
    for (std::size_t s = 0; s < kSlips.size(); ++s) {
      const std::vector<Tradeoff> block(all.begin() + static_cast<std::ptrdiff_t>(s * (kMostMisses + 1)),
                                        all.begin() + static_cast<std::ptrdiff_t>((s + 1) * (kMostMisses + 1)));
      for (const Tradeoff& row : block) EXPECT_EQ(row.slip, kSlips[s].value);
      EXPECT_EQ(TradeoffLines(block), TradeoffLines(Tradeoffs(list, {.slip = kSlips[s].value}))) << list.words[0];
    }
  }
}

// A leaf only a slip reaches shows the word and the question that slipped.
TEST(Slips, LinesNameTheSlip) {
  const Solution s = SolveSpellings(PlainSpellings(kZodiac), {.misses = 2, .slip = Slip::Overlooked});
  ASSERT_TRUE(s.tree.has_value());
  const LineList lines = TreeLines(kZodiac, *s.tree);
  std::size_t slipped = 0;
  for (const auto& [leaf, questions] : s.tree->slips) {
    const std::string text = kZodiac[(*s.tree)[leaf].word] + " (slip: " +
                             QuestionLabel(questions.front().kind, questions.front().letter);
    slipped += std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.ends_with("- " + text + ")"); });
  }
  EXPECT_GT(slipped, 0U);
  EXPECT_EQ(slipped, s.tree->slips.size());
}

TEST(Weights, TakenOffTheLines) {
  LineList lines{"Ace of Spades *25", "Libra|Lybra *9", "Blue*0.5", "Plain", "Seven  *  1.125 "};
  EXPECT_EQ(TakeWeights(lines), (std::vector<std::uint64_t>{25000, 9000, 500, 1000, 1125}));
  EXPECT_EQ(lines, (LineList{"Ace of Spades", "Libra|Lybra", "Blue", "Plain", "Seven"}));
  for (const char* bad : {"A *0", "A *-2", "A *x", "A *", "A *1.2345", "A *1000001", "A *2.", "A *1e3", "A*B"}) {
    LineList one{"Fine", bad};
    try {
      TakeWeights(one);
      ADD_FAILURE() << bad;
    } catch (const WeightError& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with("line 2:")) << e.what();
    }
    EXPECT_EQ(one[1], bad);  // the list stays as it was
  }
}

}  // namespace
}  // namespace orvella
