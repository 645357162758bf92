#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "listfile/linelist.h"

namespace orvella {

// What separates a word's spellings in a line of a list with variants.
inline constexpr char kSpellingMark = '|';

// A word list whose words may have other spellings: the line
// "Sagittarius|Sagitarius|Sagittarious" is the word Sagittarius, spelt so or
// in two other ways. The tree takes every spelling to a leaf of its word.
struct Spellings {
  struct Other {
    std::string text;
    std::uint32_t word;  // the word's index in `words`
  };
  LineList words;             // each line's first spelling: the word as its leaves show it
  std::vector<Other> others;  // every other spelling, in list order
  // Each word's weight in thousandths (tree/weights.h); empty: all alike.
  std::vector<std::uint64_t> weights;
};

// A list of variants that cannot be routed: the message (UTF-8) names the line.
class SpellingError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// The words of a list read with variants. A line without the mark is one
// word, as it is, even an empty one. Throws SpellingError for an empty
// spelling in a line with the mark, and for a spelling that is, but for the
// case of A to Z, another word's spelling where one of the two is a variant.
Spellings ParseSpellings(const LineList& lines);

// The words as they are, each with no other spelling.
Spellings PlainSpellings(LineList words);

}  // namespace orvella
