#pragma once

#include "listfile/linelist.h"
#include "tree/random.h"
#include "tree/spellings.h"
#include "tree/weights.h"

namespace orvella::bench {

// The words with weights 1 to 9, the same on every run.
inline Spellings Weighted(const LineList& words) {
  Spellings list = PlainSpellings(words);
  SplitMix64 rng(24);
  for (std::size_t i = 0; i < words.size(); ++i) list.weights.push_back(kWeightUnit * (1 + rng.Below(9)));
  return list;
}

}  // namespace orvella::bench
