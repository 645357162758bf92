#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tree/fold.h"
#include "tree/rank.h"
#include "tree/signature.h"

namespace orvella {

// What a question asks of a spelling about its letter.
enum class Kind : unsigned char {
  Contains,  // the letter anywhere
  First,     // the first letter
  Last,      // the last letter
  Second,    // the second letter
  Double,    // the same letter twice in a row
};
inline constexpr int kKinds = 5;

// A set of kinds, one bit per kind.
using Kinds = unsigned;
constexpr Kinds KindBit(Kind kind) { return Kinds{1} << static_cast<int>(kind); }
inline constexpr Kinds kContainsOnly = KindBit(Kind::Contains);
inline constexpr Kinds kAllKinds = (Kinds{1} << kKinds) - 1;

// The names of the kinds on the command line and in JSON: "contains",
// "first", "last", "second", "double".
std::string_view KindName(Kind kind);
std::optional<Kind> KindNamed(std::string_view name);

// A question: its kind and its letter, folded to upper case as the ranking
// folds letters.
struct Question {
  Kind kind = Kind::Contains;
  unsigned char letter = 0;

  friend bool operator==(const Question&, const Question&) = default;
};

// Which questions a tree may ask.
struct Asking {
  Kinds kinds = kContainsOnly;
  // Letters never asked, of any kind and in either case (both forms of a
  // Windows-1252 letter).
  std::string avoid;

  // Only "contains", every letter allowed: the questions of the plain letter
  // tree.
  bool Plain() const { return kinds == kContainsOnly && avoid.empty(); }
  bool Avoids(unsigned char letter) const;

  friend bool operator==(const Asking&, const Asking&) = default;
};

// What a spelling answers to the questions: calls f(kind, letter) for every
// question of `kinds` it answers yes to, the letter folded by the case rule;
// a question comes once for every place that answers it (a letter contained
// three times, three times). Byte 0 is no letter.
template <class F>
void ForEachAnswer(Kinds kinds, std::string_view spelling, F&& f) {
  const auto at = [&](std::size_t i) { return FoldUpper(static_cast<unsigned char>(spelling[i])); };
  const auto yes = [&](Kind kind, unsigned char letter) {
    if (letter != 0) f(kind, letter);
  };
  const std::size_t n = spelling.size();
  if (kinds & KindBit(Kind::Contains))
    for (std::size_t i = 0; i < n; ++i) yes(Kind::Contains, at(i));
  if (n == 0) return;
  if (kinds & KindBit(Kind::First)) yes(Kind::First, at(0));
  if (kinds & KindBit(Kind::Last)) yes(Kind::Last, at(n - 1));
  if ((kinds & KindBit(Kind::Second)) && n >= 2) yes(Kind::Second, at(1));
  if (kinds & KindBit(Kind::Double))
    for (std::size_t i = 0; i + 1 < n; ++i)
      if (at(i) == at(i + 1)) yes(Kind::Double, at(i));
}

// Whether a spelling answers yes to a question.
bool Answers(std::string_view spelling, Question q);

// The avoided letters, each once as a capital, ascending.
std::string AvoidedLetters(const Asking& asking);

// The questions a list's spellings may be asked, each given a place in a
// Signature so that the search treats every question as it treats a letter.
// A "contains" question keeps its letter's own place, so with plain asking a
// spelling's signature is its set of letters; the questions of other kinds
// take places no letter of the list uses. A list with more distinct
// questions than 255 keeps the ones of the other kinds that come first (by
// kind, then by letter) as long as places are free, and is not Complete().
class QuestionSet {
 public:
  QuestionSet() = default;  // plain asking
  QuestionSet(const Asking& asking, std::span<const std::string* const> spellings);
  // The same for the spellings that each(note) gives, one note(spelling)
  // each, so that they need not all be kept at once.
  template <class Each>
  static QuestionSet Noting(const Asking& asking, Each&& each) {
    if (asking.Plain()) return {};
    Present present{};
    each([&](std::string_view s) { Note(asking.kinds, s, present); });
    return QuestionSet(asking, present);
  }

  bool Plain() const { return plain_; }
  // Whether every question the spellings answer yes to has a place. A search
  // over an incomplete set lacks questions: a tree it finds is a tree, but
  // finding none proves nothing.
  bool Complete() const { return complete_; }
  // The questions a spelling answers yes to.
  Signature Of(std::string_view spelling) const;
  // The question at a place.
  Question At(unsigned char place) const { return plain_ ? Question{Kind::Contains, place} : questions_[place]; }

  // The places in the order the First tree tries them for a set: the letters
  // by the set's ranking (`counts` of its spellings, avoided letters left
  // out), then the questions of the other kinds, kind by kind, each kind's
  // most held first (`holders` by place), then by letter.
  std::string Rank(LetterCounts counts, const std::array<std::uint32_t, 256>& holders) const;

 private:
  // Which questions some spelling answers yes to, by kind and letter.
  using Present = std::array<std::array<bool, 256>, kKinds>;
  static void Note(Kinds kinds, std::string_view spelling, Present& present);
  QuestionSet(const Asking& asking, const Present& present);

  bool plain_ = true;
  bool complete_ = true;
  std::array<Question, 256> questions_{};  // by place
  std::array<std::array<unsigned char, 256>, kKinds> place_{};  // by kind and letter; 0: none
};

// The question a step asks aloud, in Windows-1252: "Does your word contain
// C?", "Does your word start with C?", "… end with C?", "… have C as its
// second letter?", "… have a double C?".
std::string QuestionSentence(Question q);

// A question as a heading shows it, the letter as given: "C", "first C",
// "last C", "second C", "double C".
std::string QuestionLabel(Kind kind, unsigned char letter);

}  // namespace orvella
