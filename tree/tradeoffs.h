#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "tree/names.h"
#include "tree/search.h"
#include "tree/spellings.h"
#include "tree/weights.h"

namespace orvella {

// What the tree of each goal looks like with one allowance of misses.
struct Tradeoff {
  int misses = 0;
  // Whether a tree exists; none when the check ran out of its work.
  std::optional<bool> exists;
  struct Outcome {
    TreeStats stats;
    bool optimal = true;
    // What a spectator drawn by the weights meets; only for a list with weights.
    std::optional<Expected> expected;
  };
  std::vector<Outcome> goals;  // in kGoals' order; empty without a tree
  Slip slip = Slip::None;      // which slip the trees allow for
  bool fixed = false;          // the trees ask one fixed sequence (tree/fixed.h)
};

// The goals of a row's columns: every goal, in kGoals' order.
inline constexpr auto kColumnGoals = [] {
  std::array<Goal, kGoals.size()> goals{};
  for (std::size_t g = 0; g < goals.size(); ++g) goals[g] = kGoals[g].value;
  return goals;
}();

// One row for every allowance from 0 to kMostMisses, with `options`' other
// settings.
std::vector<Tradeoff> Tradeoffs(const Spellings& list, SolveOptions options);

// The rows of Tradeoffs() for every slip in turn, in kSlips' order;
// with `options.fixed`, the rows without a slip and then those of the fixed
// sequences instead.
std::vector<Tradeoff> SlipTradeoffs(const Spellings& list, SolveOptions options);

}  // namespace orvella
