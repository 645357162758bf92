/*
 * Solves small word lists and drives a Walk over the resulting letter trees, checking it against
 * the letters of the words and against the paths that Paths reads from the same tree. The
 * parameterised tests take list and options from kWalkCases and need a tree before they can walk.
 * One goes down both answers of each question and backs out again; the other replays each word's
 * path on a fresh walk. The plain tests cover going back, restarting, a tree of no words, and the
 * wording of questions and paths. A walk ends at an index into the list that was solved, not at
 * the word's text.
 */
#include "tree/walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/support/exhaustive.h"
#include "tests/support/wordgen.h"
#include "tests/support/words.h"
#include "tree/search.h"
#include "tree/suggest.h"

namespace orvella {
namespace {

using exhaustive::Holds;

// The words left when the suggestion's drops are taken out.
LineList WithTree(const LineList& words, int misses) { return Without(words, Suggest(words, misses).drop); }

struct WalkCase {
  // Becomes the end of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  LineList words;
  SolveOptions options;
};

// The dictionary list is thinned by the suggestion for three misses and then solved with three, so
// the two numbers must change together or the list may have no tree.
const WalkCase kWalkCases[] = {
    {"Zodiac",
     {"ARIES", "TAURUS", "GEMINI", "CANCER", "LEO", "VIRGO", "LIBRA", "SCORPIO", "SAGITTARIUS", "CAPRICORN",
      "AQUARIUS", "PISCES"},
     {}},
    {"ZodiacFewestMisses",
     {"ARIES", "TAURUS", "GEMINI", "CANCER", "LEO", "VIRGO", "LIBRA", "SCORPIO", "SAGITTARIUS", "CAPRICORN",
      "AQUARIUS", "PISCES"},
     {3, Goal::FewestMisses}},
    {"LowerCaseAndHighBytes", {"\xE4x", "y", "\xE4"}, {}},
    {"SingleWord", {"magic"}, {}},
    {"Dictionary40", WithTree(wordgen::DictionaryWords(40, 7), 3), {3, Goal::FewestQuestions}},
};

class WalkEveryPath : public testing::TestWithParam<WalkCase> {};

// Answers every question both ways, taking each answer back again, and
// collects the words at the ends; every answer must be true of the word
// reached.
TEST_P(WalkEveryPath, ReachesEveryWordOnce) {
  const auto& words = GetParam().words;
  const Solution solution = Solve(words, GetParam().options);
  ASSERT_TRUE(solution.tree);
  Walk walk(*solution.tree);
  // A multiset, so that a word reached twice is not hidden.
  std::multiset<std::uint32_t> reached;
  // The lambda is passed to itself because it cannot name itself. All levels share one walk, so
  // each must leave it where it found it, with one Back for each Answer.
  const auto explore = [&](auto& self) -> void {
    if (walk.AtWord()) {
      const std::uint32_t w = walk.Word();
      reached.insert(w);
      int misses = 0;
      for (const Step& s : walk.Path()) {
        EXPECT_EQ(Holds(words[w], s.question.letter), s.yes) << words[w] << " at " << PathText(walk.Path());
        // Each no on the way to a word is a miss.
        misses += !s.yes;
      }
      EXPECT_LE(misses, GetParam().options.misses);
      EXPECT_EQ(Paths(*solution.tree, words.size())[w].size(), walk.Path().size());
      return;
    }
    // A copy taken before answering, to compare with once the answer is taken back.
    const Question question = walk.Asks();
    const std::size_t depth = walk.Path().size();
    for (const bool yes : {true, false}) {
      walk.Answer(yes);
      self(self);
      ASSERT_TRUE(walk.Back());
      EXPECT_EQ(walk.Path().size(), depth);
      EXPECT_EQ(walk.Asks(), question);
    }
  };
  explore(explore);
  std::multiset<std::uint32_t> all;
  for (std::uint32_t w = 0; w < words.size(); ++w) all.insert(w);
  EXPECT_EQ(reached, all);
}

// Each word's path, followed from the first question, ends at the word.
TEST_P(WalkEveryPath, PathsLeadToTheirWords) {
  const auto& words = GetParam().words;
  const Solution solution = Solve(words, GetParam().options);
  ASSERT_TRUE(solution.tree);
  const auto paths = Paths(*solution.tree, words.size());
  for (std::uint32_t w = 0; w < words.size(); ++w) {
    Walk walk(*solution.tree);
    for (const Step& s : paths[w]) {
      // Fails if the path goes on after a word is reached; the check after the loop fails if it
      // stops too early.
      ASSERT_FALSE(walk.AtWord());
      EXPECT_EQ(walk.Asks(), s.question);
      walk.Answer(s.yes);
    }
    ASSERT_TRUE(walk.AtWord());
    EXPECT_EQ(walk.Word(), w);
  }
}

INSTANTIATE_TEST_SUITE_P(Lists, WalkEveryPath, testing::ValuesIn(kWalkCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Walk, BackAndRestart) {
  const LineList words{"CAT", "COW", "DOG"};  // C: no DOG; A: no COW, yes CAT
  // Taken by value, since the result of Solve is gone after this statement.
  const auto tree = *Solve(words).tree;
  Walk walk(tree);
  EXPECT_FALSE(walk.Back());  // nothing to take back
  EXPECT_EQ(walk.Asks().letter, 'C');
  walk.Answer(true);
  EXPECT_EQ(walk.Asks().letter, 'A');
  walk.Answer(false);
  ASSERT_TRUE(walk.AtWord());
  EXPECT_EQ(words[walk.Word()], "COW");
  walk.Answer(true);  // no question left: ignored
  EXPECT_EQ(words[walk.Word()], "COW");
  EXPECT_EQ(PathText(walk.Path()), "C yes \xB7 A no");
  // Takes back "A no". Had the ignored answer been recorded, this would undo only that and the
  // walk would still be at COW.
  EXPECT_TRUE(walk.Back());
  walk.Answer(true);
  EXPECT_EQ(words[walk.Word()], "CAT");
  walk.Restart();
  EXPECT_TRUE(walk.Path().empty());
  EXPECT_EQ(walk.Asks().letter, 'C');
  walk.Answer(false);
  EXPECT_EQ(words[walk.Word()], "DOG");
}

TEST(Walk, TreeOfNoWords) {
  const LetterTree none;
  Walk walk(none);
  EXPECT_TRUE(walk.Empty());
  EXPECT_FALSE(walk.AtWord());
  walk.Answer(true);
  // The answer above had no question to go with, so it left no step to take back.
  EXPECT_FALSE(walk.Back());
  EXPECT_TRUE(Paths(none, 0).empty());
}

TEST(Walk, Texts) {
  const std::pair<Question, const char*> sentences[] = {
      {{Kind::Contains, 'C'}, "Does your word contain C?"},
      {{Kind::Contains, 0xC4}, "Does your word contain \xC4?"},
      {{Kind::First, 'S'}, "Does your word start with S?"},
      {{Kind::Last, 'S'}, "Does your word end with S?"},
      {{Kind::Second, 'S'}, "Does your word have S as its second letter?"},
      {{Kind::Double, 'S'}, "Does your word have a double S?"},
  };
  for (const auto& [q, sentence] : sentences) EXPECT_EQ(QuestionSentence(q), sentence);
  EXPECT_EQ(PathText({}), "");
  EXPECT_EQ(PathText({{{Kind::Contains, 'E'}, false}}), "E no");
  EXPECT_EQ(PathText({{{Kind::Contains, 'E'}, false}, {{Kind::First, 'S'}, true}}), "E no \xB7 first S yes");
}

}  // namespace
}  // namespace orvella
