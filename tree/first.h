#pragma once

#include <span>
#include <vector>

#include "tree/items.h"
#include "tree/signature.h"
#include "tree/places.h"
#include "tree/work.h"

namespace orvella {

// Thrown when the work runs out while the First tree is written.
struct OutOfCheckWork {};

// Whether a set of distinct signatures (of spellings of `words`, when
// given) has a tree with `allowance` no answers: SolvableDistinct, or a
// stand-in in tests.
using TreeCheck = bool(std::span<const Signature> set, int allowance, Work* work,
                       std::span<const std::uint32_t> words);

// The First tree of items known to have one with `allowance` no answers. At
// every question it asks the first place of the set's ranking whose no-set
// passes `check` with one no fewer. Throws OutOfCheckWork when `work`
// runs out, and std::logic_error should no question pass where the set has a
// tree.
PlaceTree FirstTree(const Items& items, int allowance, Work& work, TreeCheck* check = SolvableDistinct);

}  // namespace orvella
