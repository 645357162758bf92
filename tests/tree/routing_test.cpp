// Questions of several kinds, avoided letters and spelling variants, against
// a plain exhaustive search over every question that may be asked.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/routing.h"
#include "tests/support/wordgen.h"
#include "tests/support/words.h"
#include "tree/random.h"
#include "tree/search.h"
#include "tree/spellings.h"
#include "tree/suggest.h"
#include "tree/texts.h"
#include "tree/variants.h"
#include "tree/work.h"

namespace orvella {
namespace {

using routing::CheckTree;
using routing::Cost;
using routing::Exhaustive;
using routing::RandomList;

// One row of the parameterised test: `variants` decides whether the random lists carry variant
// spellings, `asking` which questions both searches may use.
struct Setting {
  const char* name;
  bool variants;
  Asking asking;
};

// GoogleTest finds this overload by its name and prints the row's name instead of its raw bytes.
void PrintTo(const Setting& s, std::ostream* os) { *os << s.name; }

class Routing : public testing::TestWithParam<Setting> {};

// For every goal and 0 to 3 misses: a tree exactly when the exhaustive search
// finds one, every spelling at its word, and the optimum when proven.
TEST_P(Routing, TreesAreValidAndGoalsOptimal) {
  const Setting& setting = GetParam();
  // A fixed seed repeats the same lists on each run. The avoided letters do not enter it, so rows
  // that differ in those alone draw the same lists.
  SplitMix64 rng(0x5eed + static_cast<std::uint64_t>(setting.asking.kinds) * 31 + setting.variants);
  int lists = 0, trees = 0, proven = 0;
  while (lists < 60) {
    const auto list = RandomList(rng, setting.variants);
    // A draw may give no list; it does not count towards the 60, so the loop goes on until 60 real
    // lists were tried.
    if (!list) continue;
    ++lists;
    for (int misses = 0; misses <= 3; ++misses)
      for (Goal goal : {Goal::First, Goal::FewestMisses, Goal::FewestQuestions}) {
        const SolveOptions options{.misses = misses, .goal = goal, .asking = setting.asking};
        const Solution s = SolveSpellings(*list, options);
        // Best() is empty when no tree exists within these misses, which makes it the yardstick
        // for solvability and for cost alike.
        const auto best = Exhaustive(*list, setting.asking, goal).Best(misses);
        ASSERT_EQ(s.tree.has_value(), best.has_value()) << lists << " misses " << misses;
        if (!s.tree) continue;
        ++trees;
        const auto checked = CheckTree(*list, *s.tree, options);
        EXPECT_EQ(checked.faults, std::vector<std::string>{}) << lists << " misses " << misses;
        // Goal::First takes the first tree found, so its cost is not held against the optimum. For
        // the other goals the cost has to match only where the search claims proof.
        if (goal != Goal::First && s.optimal) {
          EXPECT_EQ(checked.cost, *best) << lists << " misses " << misses;
          ++proven;
        }
        EXPECT_TRUE(s.optimal || goal != Goal::First);
      }
  }
  EXPECT_GT(trees, 100);  // the lists must not all be hopeless
  // Without this the cost comparison could be skipped for every list and the test would still
  // pass.
  EXPECT_GT(proven, 50);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, Routing,
    testing::Values(Setting{"Variants", true, {}}, Setting{"AllKinds", false, {kAllKinds, ""}},
                    Setting{"VariantsAllKinds", true, {kAllKinds, ""}},
                    Setting{"FirstAndDoubleAvoidingB", true, {KindBit(Kind::First) | KindBit(Kind::Double), "b"}},
                    Setting{"ContainsAvoidingAC", true, {kContainsOnly, "ac"}},
                    Setting{"LastAndSecond", false, {KindBit(Kind::Last) | KindBit(Kind::Second), ""}}),
    [](const auto& info) { return std::string(info.param.name); });


// Without a variant, and with plain asking, the tree is the plain one to the
// byte; variants that nothing needs change nothing either.
TEST(RoutingTest, WithoutVariantsTheLinesStayAsTheyAre) {
  for (Goal goal : {Goal::First, Goal::FewestMisses, Goal::FewestQuestions}) {
    const Solution plain = Solve(kZodiac, {.goal = goal});
    // kZodiac has no variants here, so the route through ParseSpellings must print exactly what
    // Solve prints.
    const Solution spelt = SolveSpellings(ParseSpellings(kZodiac), {.goal = goal});
    EXPECT_EQ(ResultLines(kZodiac, spelt), ResultLines(kZodiac, plain));
  }
}

TEST(RoutingTest, ALeafThatOnlyAVariantReachesNamesIt) {
  // AC lacks B, the first question, and ends at a leaf of its own.
  const Spellings list = ParseSpellings({"AB|AC", "ABC"});
  // AC says no to B and stops there. AB and ABC say yes, and C then parts them: AB says no, ABC
  // yes. So AB owns two leaves, and only the one reached as AC shows the variant.
  const Solution s = SolveSpellings(list, {.misses = 1});
  ASSERT_TRUE(s.tree);
  EXPECT_EQ(ResultLines(list.words, s), (LineList{"B", "   - AB (AC)", "", "C", "   - AB", "", "- ABC"}));
  // The averages run over the two words, not the three leaves: questions (2 + 2) / 2 = 2.0, misses
  // (1 + 0) / 2 = 0.5.
  EXPECT_EQ(StatsLine(StatsOf(*s.tree)), "2 words \xB7 up to 2 questions, 2.0 on average \xB7 up to 1 miss, 0.5 on average");
}

TEST(RoutingTest, QuestionsOfOtherKindsInTheLines) {
  // NO and ON have the same letters; their first letters tell them apart.
  const Solution s = Solve({"NO", "ON"}, {.asking = {kAllKinds, ""}});
  ASSERT_TRUE(s.tree);
  EXPECT_EQ(ResultLines({"NO", "ON"}, s), (LineList{"first N", "   - ON", "", "- NO"}));
  // With the default asking the two stay inseparable, so the tree above is owed to the added
  // kinds.
  EXPECT_FALSE(Solve({"NO", "ON"}).tree);
}

TEST(RoutingTest, AvoidedLettersAreNeverAskedInEitherCase) {
  const LineList words = {"cab", "cad", "bad"};
  const Solution s = Solve(words, {.asking = {kContainsOnly, "c"}});
  ASSERT_TRUE(s.tree);
  for (const auto& n : s.tree->nodes) EXPECT_TRUE(n.IsLeaf() || n.question.letter != 'C');
  // Without C, D and B only A is left, and all three words hold it, so no question splits them.
  EXPECT_FALSE(Solve(words, {.asking = {kContainsOnly, "cdb"}}).tree);
  // Ä and ä are one letter to avoid.
  EXPECT_TRUE(Asking({kContainsOnly, "\xE4"}).Avoids(0xC4));
  // The letters come back in upper case and in byte order, not as typed: b, ä, z gives B, Z, Ä.
  // Unlike a question's letter, an avoided one folds beyond ASCII.
  EXPECT_EQ(AvoidedLetters({kContainsOnly, "b\xE4z"}), "BZ\xC4");
}

TEST(RoutingTest, MoreQuestionsThanPlacesProveNothing) {
  const LineList words = wordgen::MoreQuestionsThanPlaces();
  const Asking every{kAllKinds, ""};
  // Asking fewer kinds there is a tree; every kind can only do better.
  ASSERT_TRUE(Solve(words, {.misses = 5, .asking = {KindBit(Kind::Contains) | KindBit(Kind::Double), ""}}).tree);
  const SolveOptions options{.misses = 5, .asking = every};
  const Solution s = Solve(words, options);
  // Either outcome passes. A tree must be valid; no tree must be reported as unsettled, never as
  // proof that none exists, since the assertion above has just found one with fewer kinds.
  if (s.tree) {
    EXPECT_TRUE(CheckTree(PlainSpellings(words), *s.tree, options).faults.empty());
  } else {
    EXPECT_FALSE(s.optimal);
    EXPECT_EQ(ResultLines(words, s), LineList{std::string(kUnsettled)});
  }
  // The suggestion gives no reason it cannot prove.
  const Suggestion why = Suggest(PlainSpellings(words), every, 5);
  // An empty `drop` leaves nothing to check. Otherwise the result must be flagged as unsettled,
  // with neither a claim to be the fewest words nor any clash named as the cause.
  if (!why.drop.empty()) {
    EXPECT_TRUE(why.unsettled && why.tooMany);
    EXPECT_FALSE(why.fewest);
    EXPECT_TRUE(why.sameLetters.empty() && why.clashes.empty());
  }
}

TEST(RoutingTest, TheMonthsNeedFewerMissesWithEveryKind) {
  const LineList months = {"January", "February", "March",     "April",   "May",      "June",
                           "July",    "August",   "September", "October", "November", "December"};
  const Solution contains = Solve(months, {.goal = Goal::FewestMisses});
  const Solution every = Solve(months, {.goal = Goal::FewestMisses, .asking = {kAllKinds, ""}});
  // The totals below are fixed numbers only because both searches proved their optimum; an
  // unproven tree could cost more.
  ASSERT_TRUE(contains.tree && every.tree);
  EXPECT_TRUE(contains.optimal && every.optimal);
  // Over twelve months that is 1.5 misses on average, against 1.33 with every kind.
  EXPECT_EQ(StatsOf(*contains.tree).totalMisses, 18u);
  EXPECT_EQ(StatsOf(*every.tree).totalMisses, 16u);
}

TEST(SpellingsTest, BadListsNameTheLine) {
  const std::pair<LineList, const char*> cases[] = {
      {{"Libra|", "Leo"}, "Line 1 has an empty spelling"},
      {{"Leo", "|Libra"}, "Line 2 has an empty spelling"},
      {{"Leo", "Li||bra"}, "Line 2 has an empty spelling"},
      {{"Libra|Lyra", "Lyra"}, "Line 2: the spelling \u201CLyra\u201D is also a spelling of \u201CLibra\u201D (line 1)"},
      {{"Lyra", "Libra|LYRA"}, "Line 2: the spelling \u201CLYRA\u201D is also a spelling of \u201CLyra\u201D (line 1)"},
  };
  for (const auto& [lines, message] : cases) {
    try {
      ParseSpellings(lines);
      ADD_FAILURE() << "accepted " << lines[1];
    } catch (const SpellingError& e) {
      // Only the start of the message is compared, so it may go on after the expected text.
      EXPECT_EQ(std::string(e.what()).substr(0, std::string(message).size()), message);
    }
  }
  // A word twice, or a spelling twice in its own line, is no clash of spellings.
  EXPECT_EQ(ParseSpellings({"Leo", "Leo", "Libra|Lybra|Lybra"}).others.size(), 2u);
  // An empty line is a word of its own, not an empty spelling, and keeps its place so that word
  // indexes still match the lines.
  EXPECT_EQ(ParseSpellings({"A|B", "", "C"}).words, (LineList{"A", "", "C"}));
}

TEST(SuggestTest, SaysWhichSpellingsClashAndWhenAvoidedLettersAreTheReason) {
  const Spellings list = ParseSpellings({"Libra|Lybra", "Lyrab", "Leo"});
  const Suggestion s = Suggest(list, {}, 2);
  // Index 1 is Lyrab. Dropping it is enough, because the clash is between it and a variant of word
  // 0.
  EXPECT_EQ(s.drop, (std::vector<std::size_t>{1}));
  EXPECT_EQ(Reasons(list.words, s), (std::vector<std::string>{"Lybra (Libra) and Lyrab use the same letters"}));

  const Spellings plain = PlainSpellings({"BAT", "PAT", "CAT"});
  // Without B and P, BAT and PAT are both left with A and T, while CAT still has its C. Both the
  // clash and the avoided letters are therefore named.
  const Suggestion avoided = Suggest(plain, {kContainsOnly, "bp"}, 2);
  EXPECT_EQ(Reasons(plain.words, avoided),
            (std::vector<std::string>{"BAT and PAT cannot be told apart by the questions asked",
                                      "avoiding B and P leaves no tree"}));
}

}  // namespace
}  // namespace orvella

namespace orvella {
namespace {

// Whether two spellings answer every question `asking` may ask alike.
bool Alike(const std::string& a, const std::string& b, const Asking& asking) {
  for (int k = 0; k < kKinds; ++k)
    for (int l = 1; l <= 255; ++l) {
      const Question q{static_cast<Kind>(k), static_cast<unsigned char>(l)};
      // A question that may not be asked cannot tell two spellings apart, so a difference there
      // does not count.
      if ((asking.kinds & KindBit(q.kind)) && !asking.Avoids(q.letter) && Answers(a, q) != Answers(b, q)) return false;
    }
  return true;
}

TEST(LikelyMisspellingsTest, NoneThatAnotherWordsSpellingAlsoReaches) {
  // Tic as Tik answers as Kit does, and Kit as Cit as Tic does.
  EXPECT_EQ(LikelyMisspellings(PlainSpellings({"Tic", "Kit"}), {}),
            (std::vector<std::vector<std::string>>{{"Tyc"}, {"Kyt"}}));
  const Asking askings[] = {{}, {kAllKinds, ""}, {KindBit(Kind::First) | KindBit(Kind::Double), "s"}};
  for (std::uint64_t seed = 1; seed <= 30; ++seed)
    for (const auto& asking : askings) {
      const Spellings list = PlainSpellings(wordgen::DictionaryWords(25, seed));
      const auto likely = LikelyMisspellings(list, asking);
      // Every spelling with its word: the list's, then the candidates.
      std::vector<std::pair<std::string, std::size_t>> all;
      // The words themselves go in first, so a candidate that answers just like its own word fails
      // too.
      for (std::size_t w = 0; w < list.words.size(); ++w) all.emplace_back(list.words[w], w);
      for (std::size_t w = 0; w < likely.size(); ++w)
        for (const auto& s : likely[w]) {
          for (const auto& [other, word] : all)
            EXPECT_FALSE(Alike(s, other, asking)) << s << " of " << list.words[w] << " as " << other << ", seed " << seed;
          // Added only after its own check, or it would be compared with itself. Each pair of
          // candidates is still compared once, by the later of the two.
          all.emplace_back(s, w);
        }
    }
}

TEST(LikelyMisspellingsTest, WhatIsKeptLeavesTheTree) {
  int trimmed = 0;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    const Spellings list = PlainSpellings(wordgen::DictionaryWords(12, seed));
    const SolveOptions options{.misses = 2};
    // A list without a tree of its own has nothing to keep.
    if (!Solve(list.words, options).tree) continue;
    auto likely = LikelyMisspellings(list, {});
    std::size_t before = 0, after = 0;
    for (const auto& l : likely) before += l.size();
    // KeepTree removes candidates from `likely` in place, hence the count taken before it.
    KeepTree(list, options, likely);
    Spellings more = list;
    for (std::uint32_t w = 0; w < likely.size(); ++w)
      for (const auto& s : likely[w]) {
        // Each kept candidate joins as a variant of word `w`, so the solver has to lead it to that
        // word.
        more.others.push_back({s, w});
        ++after;
      }
    EXPECT_TRUE(SolveSpellings(more, options).tree) << "seed " << seed;
    // Adds one for each list that lost candidates, however many it lost.
    trimmed += after < before;
  }
  EXPECT_GT(trimmed, 0) << "no list lost a tree to its candidates: the case shows nothing";
}

TEST(LikelyMisspellingsTest, StopFlagCancels) {
  // Set before the call, so even a list of two words must end in Cancelled rather than in a
  // result.
  const std::atomic<bool> stop{true};
  EXPECT_THROW(LikelyMisspellings(PlainSpellings({"Libra", "Leo"}), {}, &stop), Cancelled);
}

}  // namespace
}  // namespace orvella
