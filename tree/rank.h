#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "listfile/linelist.h"

namespace orvella {

// How often each byte value occurs in a set of upper-case-folded words.
// Index 0 is never counted.
using LetterCounts = std::array<std::uint32_t, 256>;

// Adds (or, with sign -1, removes) the folded letters of one word.
void CountLetters(const std::string& word, LetterCounts& counts, int sign = 1);

// The distinct letters of the counts, most frequent first. Ties keep the order
// of an in-place exchange sort over the letters in ascending byte order, which
// is not stable: the order the letter tree asks its questions in depends on it.
std::string RankCounts(const LetterCounts& counts);

// The distinct upper-case-folded letters of the words, most frequent first.
std::string RankLetters(const LineList& words);

}  // namespace orvella
