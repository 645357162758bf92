#include "tree/quiz.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

#include "tree/fold.h"
#include "tree/search.h"

namespace orvella {
namespace {

TEST(Quiz, MatchesFoldsOnlyAscii) {
  struct Case {
    unsigned char typed, letter;
    bool right;
  };
  const Case cases[] = {
      {'c', 'C', true}, {'C', 'C', true},       {'d', 'C', false},       {' ', ' ', true},
      {'2', '2', true}, {0xE4, 0xC4, false},    {0xC4, 0xC4, true},      {'a', 0xC4, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Matches(c.typed, {{Kind::Contains, c.letter}, true}), c.right) << c.typed << " for " << c.letter;
}

const LineList kWords{"ARIES", "TAURUS", "GEMINI", "CANCER", "LEO", "VIRGO", "LIBRA", "SCORPIO"};

// Types the word's letters, the one at `wrong` (if any) replaced by a '#'.
void Answer(Quiz& quiz, std::size_t wrong = SIZE_MAX) {
  for (std::size_t i = 0; !quiz.Done(); ++i) {
    const unsigned char letter = quiz.Path()[i].question.letter;
    EXPECT_EQ(quiz.Type(i == wrong ? '#' : FoldLower(letter)), i != wrong);
  }
}

TEST(Quiz, MarksEachStepAndMovesTheBox) {
  const auto tree = *Solve(kWords).tree;
  Quiz quiz(tree, kWords.size(), {}, 1);
  const std::size_t w = quiz.Word();
  ASSERT_GE(quiz.Path().size(), 2u);
  EXPECT_EQ(quiz.Boxes()[w], 1);

  Answer(quiz);
  EXPECT_FALSE(quiz.Missed());
  EXPECT_EQ(quiz.Marks(), std::vector<bool>(quiz.Path().size(), true));
  EXPECT_EQ(quiz.Boxes()[w], 2);
  EXPECT_FALSE(quiz.Type(quiz.Path()[0].question.letter));  // done: ignored
  EXPECT_EQ(quiz.Marks().size(), quiz.Path().size());

  std::vector<int> boxes(kWords.size(), kBoxes);
  Quiz top(tree, kWords.size(), boxes, 1);
  Answer(top);
  EXPECT_EQ(top.Boxes()[top.Word()], kBoxes);  // the last box holds
  top.Next();
  const std::size_t missed = top.Word();
  Answer(top, 1);
  EXPECT_TRUE(top.Missed());
  EXPECT_EQ(top.Marks()[0], true);
  EXPECT_EQ(top.Marks()[1], false);
  EXPECT_EQ(top.Boxes()[missed], 1);  // a miss goes back to box 1 from any box

  top.Reset();
  EXPECT_EQ(top.Boxes(), std::vector<int>(kWords.size(), 1));
  EXPECT_TRUE(top.Marks().empty());
}

TEST(Quiz, NoWordsHasNothingToAsk) {
  Quiz quiz(*Solve({}).tree, 0, {}, 1);
  EXPECT_TRUE(quiz.Empty());
  quiz.Next();
  quiz.Reset();
  quiz.Next();
  EXPECT_TRUE(quiz.Empty());
  EXPECT_TRUE(quiz.Boxes().empty());
  EXPECT_TRUE(quiz.Marks().empty());
}

TEST(Quiz, BoxesOutOfRangeOrOfAnotherListStartOver) {
  const auto tree = *Solve(kWords).tree;
  EXPECT_EQ(Quiz(tree, kWords.size(), {1, 2}, 1).Boxes(), std::vector<int>(kWords.size(), 1));
  const std::vector<int> odd{0, 9, 3, 1, 1, 1, 1, 1};
  EXPECT_EQ(Quiz(tree, kWords.size(), odd, 1).Boxes(), (std::vector<int>{1, 5, 3, 1, 1, 1, 1, 1}));
}

// How often each box comes, against the weights 16, 8, 4, 2, 1 of the
// schedule: one word in each box, many draws from one seed.
TEST(PickWord, LowerBoxesComeMoreOften) {
  const std::vector<int> boxes{1, 2, 3, 4, 5};
  SplitMix64 random(20261216);
  std::array<int, 5> count{};
  constexpr int kDraws = 31'000;
  for (int i = 0; i < kDraws; ++i) ++count[PickWord(boxes, std::nullopt, random)];
  for (std::size_t b = 0; b < 5; ++b) {
    const double expected = kDraws * double(1 << (4 - b)) / 31;
    EXPECT_NEAR(count[b], expected, expected * 0.1) << "box " << b + 1;
  }
}

TEST(PickWord, NeverTheLastTwiceUnlessAlone) {
  SplitMix64 random(5);
  const std::vector<int> boxes{1, 1, 3};
  std::map<std::size_t, int> seen;
  std::size_t last = 0;
  for (int i = 0; i < 3000; ++i) {
    const std::size_t w = PickWord(boxes, last, random);
    EXPECT_NE(w, last);
    ++seen[w];
    last = w;
  }
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(PickWord({4}, 0, random), 0u);
}

// Within a box every word comes alike.
TEST(PickWord, WordsOfABoxAlike) {
  SplitMix64 random(11);
  const std::vector<int> boxes{2, 2, 2, 2};
  std::array<int, 4> count{};
  for (int i = 0; i < 8000; ++i) ++count[PickWord(boxes, std::nullopt, random)];
  for (int c : count) EXPECT_NEAR(c, 2000, 200);
}

// A performer who always misses one word and knows the rest: the quiz asks
// the missed word far more often than any other, never one word twice in a
// row, and the same seed gives the same order.
TEST(Quiz, LeitnerOrderFavoursTheMissedWord) {
  const auto tree = *Solve(kWords).tree;
  const auto run = [&](std::uint64_t seed) {
    Quiz quiz(tree, kWords.size(), {}, seed);
    std::vector<std::size_t> order;
    for (int i = 0; i < 400; ++i) {
      order.push_back(quiz.Word());
      Answer(quiz, quiz.Word() == 4 ? 0 : SIZE_MAX);  // LEO missed every time
      quiz.Next();
    }
    return order;
  };
  const auto order = run(42);
  EXPECT_EQ(order, run(42));
  EXPECT_NE(order, run(43));
  std::map<std::size_t, int> count;
  for (std::size_t i = 0; i < order.size(); ++i) {
    ++count[order[i]];
    if (i > 0) {
      EXPECT_NE(order[i], order[i - 1]);
    }
  }
  for (std::size_t w = 0; w < kWords.size(); ++w) {
    if (w == 4) continue;
    EXPECT_GT(count[4], 3 * count[w]) << kWords[w];
  }
}

TEST(Quiz, NoWordsAndOneWord) {
  EXPECT_TRUE(Quiz(LetterTree{}, 0, {}, 1).Empty());
  const LineList one{"magic"};
  const auto tree = *Solve(one).tree;
  Quiz quiz(tree, 1, {}, 1);
  EXPECT_FALSE(quiz.Empty());
  EXPECT_TRUE(quiz.Done());  // no question to ask
  quiz.Next();
  EXPECT_EQ(quiz.Word(), 0u);
}

// A tree of more than one kind is drilled kind and letter: "first N" is not
// "N", nor "last N".
TEST(Quiz, KindAndLetterBothCount) {
  const LineList words{"NO", "ON", "AB"};
  const auto tree = *Solve(words, {.asking = {kContainsOnly | KindBit(Kind::First), {}}}).tree;
  Quiz quiz(tree, words.size(), {}, 3);
  EXPECT_EQ(quiz.Asked(), kContainsOnly | KindBit(Kind::First));
  EXPECT_EQ(Quiz(*Solve(kWords).tree, kWords.size(), {}, 1).Asked(), kContainsOnly);
  for (int round = 0; round < 6; ++round, quiz.Next()) {
    std::vector<bool> expected;
    for (std::size_t i = 0; !quiz.Done(); ++i) {
      const Step step = quiz.Path()[i];
      // Wrong kinds first, each a miss that moves on; then a word answered right.
      const bool right = round % 2 == 0 || step.question.kind == Kind::Contains;
      const Kind kind = right ? step.question.kind : Kind::Last;
      EXPECT_EQ(quiz.Type(Question{kind, FoldLower(step.question.letter)}), right);
      expected.push_back(right);
    }
    EXPECT_EQ(quiz.Marks(), expected);
  }
}

}  // namespace
}  // namespace orvella
