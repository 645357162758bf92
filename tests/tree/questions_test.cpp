/*
 * Pins down what a spelling answers to a question, first with a table of chosen cases, then by
 * comparing the other ways the program gets the same answer. In the second test Answers() is the
 * yardstick: signatures, letter counts and typed-letter matching are each held against it, byte by
 * byte. A change to folding in just one of them shows up here.
 */
#include "tree/questions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tree/quiz.h"
#include "tree/rank.h"

namespace orvella {
namespace {

TEST(Questions, WhatASpellingAnswers) {
  struct Case {
    std::string spelling;
    Question q;
    bool yes;
  };
  // ASCII case is folded but 0xE4 and 0xC4 stay apart; Double needs neighbours, so "Aba" says no,
  // and a spelling too short for the question says no as well.
  const Case cases[] = {
      {"Tic", {Kind::Contains, 'C'}, true},    {"Tic", {Kind::Contains, 'K'}, false},
      {"Tic", {Kind::First, 'T'}, true},       {"Tic", {Kind::First, 'I'}, false},
      {"tic", {Kind::First, 'T'}, true},       {"Libra", {Kind::Last, 'A'}, true},
      {"Libra", {Kind::Last, 'R'}, false},     {"ab", {Kind::Second, 'B'}, true},
      {"a", {Kind::Second, 'A'}, false},       {"", {Kind::First, 'A'}, false},
      {"Apple", {Kind::Double, 'P'}, true},    {"aA", {Kind::Double, 'A'}, true},
      {"Aba", {Kind::Double, 'A'}, false},     {"\xE4", {Kind::Contains, 0xC4}, false},
      {"\xC4x", {Kind::First, 0xC4}, true},    {"x\xE4\xE4", {Kind::Double, 0xE4}, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Answers(c.spelling, c.q), c.yes) << c.spelling << " to " << QuestionSentence(c.q);
}

// The question set, the signatures, the ranking's counts and the quiz each
// give the answers Answers() gives, for every kind and every byte.
TEST(Questions, EveryUseAnswersAlike) {
  std::vector<std::string> spellings{"", "a", "Tic", "kIT", "Mississippi", "aAbB", "\xC4\xE4\xE4x", "z\x9A\x8A", "\x01\xFF\xFF"};
  std::string every;
  // Starts at 1 because letter 0 marks a place without a question.
  for (int b = 1; b <= 255; ++b) every += static_cast<char>(b);
  spellings.push_back(every);
  std::vector<const std::string*> all;
  for (const auto& s : spellings) all.push_back(&s);
  const QuestionSet questions(Asking{.kinds = kAllKinds, .avoid = {}}, all);
  const QuestionSet plain;
  for (const auto& s : spellings) {
    const Signature asked = questions.Of(s);
    LetterCounts counts{};
    CountLetters(s, counts);
    for (int p = 1; p <= 255; ++p) {
      const Question q = questions.At(static_cast<unsigned char>(p));
      // Places are numbered by the set, not by letter, so the question has to be looked up; unused
      // places are passed over.
      if (q.letter == 0) continue;
      EXPECT_EQ(asked.Has(static_cast<unsigned char>(p)), Answers(s, q)) << s << " to " << QuestionSentence(q);
    }
    for (int l = 1; l <= 255; ++l) {
      const auto letter = static_cast<unsigned char>(l);
      const bool yes = Answers(s, {Kind::Contains, letter});
      EXPECT_EQ(Signature(s).Has(letter), yes) << s << " contains " << l;
      EXPECT_EQ(plain.Of(s).Has(letter), yes) << s << " contains " << l;
      EXPECT_EQ(counts[letter] > 0, yes) << s << " contains " << l;
      // Matches() judges one typed byte, so only a one-byte spelling compares with it.
      if (s.size() == 1) {
        EXPECT_EQ(Matches(static_cast<unsigned char>(s[0]), {{Kind::Contains, letter}, true}), yes);
      }
    }
  }
}

}  // namespace
}  // namespace orvella
