#pragma once

#include <span>
#include <vector>

#include "listfile/linelist.h"
#include "tree/signature.h"
#include "tree/tree.h"
#include "tree/work.h"

namespace orvella {

// Thrown when the work runs out while the First tree is written.
struct OutOfCheckWork {};

// Whether a set of distinct signatures has a tree with `allowance` no
// answers: SolvableDistinct, or a stand-in in tests.
using TreeCheck = bool(std::span<const Signature> set, int allowance, Work* work);

// The First tree of words known to have one with `allowance` no answers. At
// every question it asks the first letter of the set's ranking whose no-set
// passes `check` with one no fewer. Throws OutOfCheckWork when `work` runs
// out, and std::logic_error should no letter pass where the set has a tree.
LetterTree FirstTree(const LineList& words, const std::vector<Signature>& sigs, int allowance, Work& work,
                     TreeCheck* check = SolvableDistinct);

}  // namespace orvella
