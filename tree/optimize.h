#pragma once

#include <atomic>
#include <cstdint>

#include "listfile/linelist.h"
#include "tree/search.h"
#include "tree/tree.h"

namespace orvella {

struct Optimized {
  LetterTree tree;
  bool proven = false;  // no tree of the list is better for the goal
};

// The best tree for FewestMisses or FewestQuestions of a list known to have a
// tree with `misses` no answers and no two words with the same letters,
// `first` being its First tree. Within `work` steps it proves the optimum;
// past them it keeps the best tree found, never worse than `first`. A list of
// more than a few hundred words only has its subtrees improved, and is never
// proven. Throws Cancelled once `stop` is set.
Optimized Optimize(const LineList& words, int misses, Goal goal, std::uint64_t work, const LetterTree& first,
                   const std::atomic<bool>* stop = nullptr);

}  // namespace orvella
