#pragma once

#include <atomic>
#include <cstdint>

#include "tree/items.h"
#include "tree/search.h"
#include "tree/places.h"

namespace orvella {

struct Optimized {
  PlaceTree tree;
  bool proven = false;  // no tree of the list is better for the goal
};

// The best tree for FewestMisses or FewestQuestions of items known to have a
// tree with `misses` no answers, `first` being their First tree. Only each
// word's own spelling counts. Within `work` steps it proves the optimum;
// past them it keeps the best tree found, never worse than `first`. A list of
// more than a few hundred items only has its subtrees improved (and a list
// with variants not even that), and is never proven. Throws Cancelled once
// `stop` is set.
Optimized Optimize(const Items& items, int misses, Goal goal, std::uint64_t work, const PlaceTree& first,
                   const std::atomic<bool>* stop = nullptr);

}  // namespace orvella
