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

// A tree of `items`, or none: questions are places, leaves items (as
// FirstTree() writes them); `optimal` says whether proven.
struct RunsResult {
  std::optional<PlaceTree> tree;
  bool optimal = true;
};

// Whether `items` have a tree for the options' slip and misses, and their
// First tree if so; the goal plays no part. The check spends at most
// `options.check` steps; past them there is no tree and `optimal` is false.
RunsResult FirstRuns(const Items& items, std::span<const std::uint64_t> weights, const SolveOptions& options);

// The best tree for the options' goal and slip, given their First tree, by
// weight: proven within `options.work` steps, else `first`, not proven.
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
