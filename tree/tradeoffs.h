#pragma once

#include <optional>
#include <vector>

#include "tree/search.h"
#include "tree/spellings.h"

namespace orvella {

inline constexpr int kMostMisses = 5;

// What the tree of each goal looks like with one allowance of misses.
struct Tradeoff {
  int misses = 0;
  // Whether a tree exists; none when the check ran out of its work.
  std::optional<bool> exists;
  struct Outcome {
    TreeStats stats;
    bool optimal = true;
  };
  std::vector<Outcome> goals;  // by kEveryGoal; empty without a tree
};

inline constexpr Goal kEveryGoal[] = {Goal::First, Goal::FewestMisses, Goal::FewestQuestions};

// One row for every allowance from 0 to kMostMisses, with `options`' other
// settings.
std::vector<Tradeoff> Tradeoffs(const Spellings& list, SolveOptions options);

}  // namespace orvella
