#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "tree/items.h"
#include "tree/places.h"
#include "tree/search.h"
#include "tree/tree.h"

namespace orvella {

// The search over spectators' runs through a tree rather than over words:
// what Solve uses when a slip is allowed, when words have weights, and for
// early hits. A run is an item answering honestly, or one that has slipped
// (overlooked a question it answers yes to, and overlooks it from then on;
// or, with any slip, lied once). Honest runs keep the allowance and count in
// the goal, by their word's weight; slipped ones need only reach their word.

// Whether `items` have a tree for the options' slip and misses, and which:
// the First tree, or the best for the goal within `options.work` steps
// (`optimal` says whether proven). Questions are places, leaves items (as
// FirstTree() writes them). The check spends at most `options.check` steps;
// past them there is no tree and `optimal` is false.
struct RunsResult {
  std::optional<PlaceTree> tree;
  bool optimal = true;
};
RunsResult SolveRuns(const Items& items, std::span<const std::uint64_t> weights, const SolveOptions& options);

// The best tree for a goal of items without slips, given their First tree
// (places and items), by weight and for early hits.
RunsResult OptimizeRuns(const Items& items, std::span<const std::uint64_t> weights, const SolveOptions& options,
                        const PlaceTree& first);

// Marks on `tree` the leaves that only a slip reaches, with the questions
// that slipped, and the longest slipped paths; `places` is the same tree as
// the search wrote it (places for questions, items for leaves).
void MarkSlips(LetterTree& tree, const PlaceTree& places, const Items& items, Slip slip);

// The most on a path with a slip, for the statistics: "with a slip up to 7
// questions and 3 misses".
std::string SlipText(const LetterTree& tree);

// Why a list has no tree that still finds the word after the options' slip:
// the smallest larger allowance that has one, or that none has; `settled`
// says whether the search that found none was proven. "No tree finds the word
// after a slip with 1 miss; 2 misses have one."
std::string NoSlipTree(const Spellings& list, SolveOptions options, bool settled);

}  // namespace orvella
