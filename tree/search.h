#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "listfile/linelist.h"
#include "tree/tree.h"

namespace orvella {

// What Build shows when the words have no letter tree.
inline constexpr std::string_view kNoSolution = "No Solution found!";

// Which of a list's trees to choose.
enum class Goal {
  First,            // at every question the first letter of the set's ranking that leads to a tree
  FewestMisses,     // the least total of no answers over all words; then the fewest questions
  FewestQuestions,  // the fewest questions in total; then the fewest no answers
};

// How much work the goals other than First may do before they settle for the
// best tree found: enough to prove the best tree of a hundred dictionary-like
// words with a few misses in milliseconds; a harder list stops after about a
// tenth of a second on an ordinary desktop. Counted in steps of the search,
// not in time, so the answer never depends on the machine's speed.
inline constexpr std::uint64_t kGoalWork = 10'000'000;

struct SolveOptions {
  int misses = 2;  // no answers allowed on any path
  Goal goal = Goal::First;
  std::uint64_t work = kGoalWork;
  // Set by another thread to end the search: Solve then throws Cancelled (tree/work.h).
  const std::atomic<bool>* stop = nullptr;
};

struct Solution {
  std::optional<LetterTree> tree;  // none when the words have no tree
  bool optimal = true;             // proved best for the goal (always so for First)
};

// The tree of a list for a goal. Among letters of equal cost the one ranked
// first in the set's own ranking wins, so the answer never depends on chance.
Solution Solve(const LineList& words, const SolveOptions& options = {});

// The lines Build shows for a solution: the tree's, or the single line
// kNoSolution.
LineList ResultLines(const LineList& words, const Solution& solution);

// The First tree with `allowance` no answers as lines, or nothing when there
// is none.
std::optional<LineList> BuildTree(const LineList& words, int allowance, const std::string& indent = {},
                                  bool lowerCase = false);

// What Build puts in the result list with the default settings: the tree with
// two no answers, or the single line kNoSolution.
LineList BuildResultLines(const LineList& words);

// Whether the words have a letter tree with `allowance` no answers.
bool HasTree(const LineList& words, int allowance = 2);

}  // namespace orvella
