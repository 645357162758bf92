#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "listfile/linelist.h"
#include "tree/tree.h"

namespace orvella {

// Weights are kept in thousandths, so that the weighted sums of the goals
// are exact integers: "*2.5" is 2500. At most three decimals.
inline constexpr std::uint64_t kWeightUnit = 1000;
// The largest weight a line may give: with it the sums over the largest lists
// stay far inside 64 bits.
inline constexpr std::uint64_t kMostWeight = 1'000'000;

// A weight that cannot be read: the message (UTF-8) names the line.
class WeightError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Takes the weight off the end of every line that has one ("Ace of Spades
// *25", "Libra|Lybra *9", "Blue *12.5": the word, then blanks, `*` and a
// positive number) and returns each line's weight in thousandths; a line
// without `*` weighs one. Throws WeightError for a `*` not followed by a
// positive number of at most kMostWeight with at most three decimals.
std::vector<std::uint64_t> TakeWeights(LineList& lines);

// The questions and misses a spectator drawn by the weights (by word) meets
// on average on the way to the word.
struct Expected {
  double questions = 0;
  double misses = 0;
};
Expected ExpectedOf(const LetterTree& tree, std::span<const std::uint64_t> weights);

// "by weight 3.9 questions and 1.2 misses on average", for the statistics.
std::string ExpectedText(const Expected& e);

}  // namespace orvella
