#pragma once

#include <atomic>
#include <cstdint>

#include "tree/items.h"
#include "tree/search.h"
#include "tree/tree.h"

namespace orvella {

struct Optimized {
  LetterTree tree;
  bool proven = false;  // no tree of the list is better for the goal
};

// The best tree for FewestMisses or FewestQuestions of items known to have a
// tree with `misses` no answers, `first` being their First tree (as
// FirstTree() gives it: places for questions, items for leaves). Only each
// word's own spelling counts. Within `work` steps it proves the optimum;
// past them it keeps the best tree found, never worse than `first`. A list of
// more than a few hundred items only has its subtrees improved (and a list
// with variants not even that), and is never proven. Throws Cancelled once
// `stop` is set.
Optimized Optimize(const Items& items, int misses, Goal goal, std::uint64_t work, const LetterTree& first,
                   const std::atomic<bool>* stop = nullptr);

}  // namespace orvella
