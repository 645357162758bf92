/*
 * Turns spellings into signatures by giving each question that some spelling answers yes to a
 * place from 1 to 255. The constructor first collects those questions, then hands out places;
 * after that Of() and Rank() only read the tables. Both tables must agree: place_ leads from kind
 * and letter to a place, questions_ leads back. The rest names kinds and words questions for
 * display.
 */
#include "tree/questions.h"

#include <algorithm>
#include <vector>


namespace orvella {

namespace {

// Indexed by the value of Kind, so the order must be that of the enum.
constexpr std::array<std::string_view, kKinds> kNames = {"contains", "first", "last", "second", "double"};

}  // namespace

std::string_view KindName(Kind kind) { return kNames[static_cast<std::size_t>(kind)]; }

std::optional<Kind> KindNamed(std::string_view name) {
  for (int k = 0; k < kKinds; ++k)
    if (kNames[static_cast<std::size_t>(k)] == name) return static_cast<Kind>(k);
  return std::nullopt;
}

bool Answers(std::string_view spelling, Question q) {
  bool yes = false;
  // The letters passed in are already folded, so q.letter must be folded too or it may never
  // match. The result accumulates because a later letter must not undo an earlier yes.
  ForEachAnswer(KindBit(q.kind), spelling, [&](Kind, unsigned char l) { yes = yes || l == q.letter; });
  return yes;
}

bool Asking::Avoids(unsigned char letter) const {
  return std::any_of(avoid.begin(), avoid.end(), [&](char c) {
    const auto a = static_cast<unsigned char>(c);
    return a == letter || OtherCase(a) == letter;
  });
}

std::string AvoidedLetters(const Asking& asking) {
  std::string letters;
  for (int b = 1; b <= 255; ++b) {
    const auto l = static_cast<unsigned char>(b);
    if (Capital(l) == l && asking.Avoids(l)) letters += static_cast<char>(l);  // capitals only
  }
  return letters;
}

void QuestionSet::Note(Kinds kinds, std::string_view spelling, Present& present) {
  ForEachAnswer(kinds, spelling, [&](Kind k, unsigned char l) { present[static_cast<std::size_t>(k)][l] = true; });
}

QuestionSet::QuestionSet(const Asking& asking, std::span<const std::string* const> spellings)
    : QuestionSet(Noting(asking, [&](const auto& note) {
        for (const std::string* s : spellings) note(*s);
      })) {}

QuestionSet::QuestionSet(const Asking& asking, const Present& present) : plain_(false) {
  for (int b = 0; b < 256; ++b) questions_[static_cast<std::size_t>(b)] = {Kind::Contains, static_cast<unsigned char>(b)};
  std::array<bool, 256> avoided{};
  for (int b = 1; b < 256; ++b) avoided[static_cast<std::size_t>(b)] = asking.Avoids(static_cast<unsigned char>(b));

  std::array<bool, 256> used{};
  // Place 0 is never given out, because a 0 in place_ means the question has none.
  used[0] = true;
  for (int b = 1; b < 256; ++b)
    if (present[0][static_cast<std::size_t>(b)] && !avoided[static_cast<std::size_t>(b)]) {
      place_[0][static_cast<std::size_t>(b)] = static_cast<unsigned char>(b);
      used[static_cast<std::size_t>(b)] = true;
    }
  // Letters hold their own byte values by now, so the other kinds fill the gaps from 1 up. With
  // all kinds asked of "AB" alone, contains A and B sit at 65 and 66, first A gets 1, last B gets
  // 2 and second B gets 3. Since places are never released, the search for a gap need not start
  // again.
  std::size_t free = 1;
  for (int k = 1; k < kKinds; ++k)
    for (int b = 1; b < 256; ++b) {
      if (!present[static_cast<std::size_t>(k)][static_cast<std::size_t>(b)] || avoided[static_cast<std::size_t>(b)])
        continue;
      while (free < 256 && used[free]) ++free;
      // Questions placed so far stay usable; the remaining ones keep place 0, which Of() and
      // Rank() skip.
      if (free == 256) {
        complete_ = false;
        return;
      }
      used[free] = true;
      place_[static_cast<std::size_t>(k)][static_cast<std::size_t>(b)] = static_cast<unsigned char>(free);
      questions_[free] = {static_cast<Kind>(k), static_cast<unsigned char>(b)};
    }
}

Signature QuestionSet::Of(std::string_view spelling) const {
  Signature s;
  if (plain_) return Signature(spelling);
  ForEachAnswer(kAllKinds, spelling, [&](Kind k, unsigned char l) {
    if (const unsigned char p = place_[static_cast<std::size_t>(k)][l]) s.Add(p);
  });
  return s;
}

std::string QuestionSet::Rank(LetterCounts counts, const std::array<std::uint32_t, 256>& holders) const {
  if (plain_) return RankCounts(counts);
  // Zeroing the count of a letter without a place keeps it out of the ranking, even if the
  // spellings contain it.
  for (int b = 1; b < 256; ++b)
    if (place_[0][static_cast<std::size_t>(b)] == 0) counts[static_cast<std::size_t>(b)] = 0;
  std::string ranking = RankCounts(counts);
  std::vector<std::pair<std::uint32_t, unsigned char>> more;
  for (int k = 1; k < kKinds; ++k) {
    more.clear();
    for (int b = 1; b < 256; ++b)
      if (const unsigned char p = place_[static_cast<std::size_t>(k)][static_cast<std::size_t>(b)]; p && holders[p] > 0)
        more.emplace_back(holders[p], p);
    // Entries were added by ascending letter, and a stable sort keeps that order among ties: A, B
    // and C held by 3, 5 and 3 spellings come out as B, A, C.
    std::stable_sort(more.begin(), more.end(), [](auto x, auto y) { return x.first > y.first; });
    for (auto [count, p] : more) ranking += static_cast<char>(p);
  }
  return ranking;
}

std::string QuestionSentence(Question q) {
  const std::string l(1, static_cast<char>(q.letter));
  switch (q.kind) {
    case Kind::First: return "Does your word start with " + l + "?";
    case Kind::Last: return "Does your word end with " + l + "?";
    case Kind::Second: return "Does your word have " + l + " as its second letter?";
    case Kind::Double: return "Does your word have a double " + l + "?";
    case Kind::Contains: break;
  }
  return "Does your word contain " + l + "?";
}

std::string QuestionLabel(Kind kind, unsigned char letter) {
  std::string label;
  // Contains gets no prefix, so its label is the bare letter.
  if (kind != Kind::Contains) (label = KindName(kind)) += ' ';
  return label += static_cast<char>(letter);
}

}  // namespace orvella
