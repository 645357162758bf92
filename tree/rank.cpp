/*
 * Tallies letters into a table indexed by byte, then sorts the bytes that occur by their counts.
 */
#include "rank.h"

#include <utility>

#include "tree/questions.h"

namespace orvella {

void CountLetters(const std::string& word, LetterCounts& counts, int sign) {
  // A sign of -1 becomes 2^32 - 1, and adding that wraps to one less. Remove only words counted
  // before, or a zero count turns huge.
  ForEachAnswer(kContainsOnly, word, [&](Kind, unsigned char letter) { counts[letter] += static_cast<std::uint32_t>(sign); });
}

std::string RankCounts(const LetterCounts& counts) {
  struct Entry {
    std::uint32_t count;
    unsigned char letter;
  };
  std::array<Entry, 255> table;
  std::size_t n = 0;
  for (int b = 1; b <= 255; ++b)
    if (counts[b] > 0) table[n++] = {counts[b], static_cast<unsigned char>(b)};

  // Exchange sort, descending; equal counts are never exchanged.
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      if (table[i].count < table[j].count) std::swap(table[i], table[j]);

  // With A and B counted once and C twice, C swaps with A, giving CBA.
  std::string ranking(n, '\0');
  for (std::size_t i = 0; i < n; ++i) ranking[i] = static_cast<char>(table[i].letter);
  return ranking;
}

std::string RankLetters(const LineList& words) {
  LetterCounts counts{};
  for (const auto& w : words) CountLetters(w, counts);
  return RankCounts(counts);
}

}  // namespace orvella
