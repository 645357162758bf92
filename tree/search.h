#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "listfile/linelist.h"
#include "tree/spellings.h"
#include "tree/tree.h"

namespace orvella {

// What Build shows when the words have no letter tree.
inline constexpr std::string_view kNoSolution = "No Solution found!";
// What it shows when the search gave up before it could settle whether they
// have one.
inline constexpr std::string_view kUnsettled = "Too hard to settle within the work allowed.";

// Which of a list's trees to choose.
enum class Goal {
  First,            // at every question the first letter of the set's ranking that leads to a tree
  FewestMisses,     // the least total of no answers over all words; then the fewest questions
  FewestQuestions,  // the fewest questions in total; then the fewest no answers
  EarlyHits,        // the fewest no answers at the first question, then the second, ...; then the fewest questions
};

// Which wrong answer the tree allows for: it still ends at the spectator's
// word after one.
enum class Slip {
  None,        // every answer true
  Overlooked,  // once, a no where the word has what was asked; no question asked twice on a path
  Any,         // any one answer wrong, either way; a question may be asked again
};

// How much work the goals other than First may do before they settle for the
// best tree found: enough to prove the best tree of a hundred dictionary-like
// words with a few misses in milliseconds; a harder list stops after about a
// tenth of a second on an ordinary desktop. Counted in steps of the search,
// not in time, so the answer never depends on the machine's speed.
inline constexpr std::uint64_t kGoalWork = 10'000'000;

// How much work finding whether a list has a tree, and then writing its First
// tree, may each do: lists of a hundred thousand words with up to five misses
// take a tenth of it or less. Only lists of long words made of most of the
// 256 bytes, asked with four or five misses, can need more; after about a
// second on an ordinary desktop they are given up, without a tree and not
// proven to have none.
inline constexpr std::uint64_t kCheckWork = 300'000'000;

struct SolveOptions {
  int misses = 2;  // no answers allowed on any path
  Goal goal = Goal::First;
  std::uint64_t work = kGoalWork;
  std::uint64_t check = kCheckWork;
  // Set by another thread to end the search: Solve then throws Cancelled (tree/work.h).
  const std::atomic<bool>* stop = nullptr;
  Asking asking{};  // which questions may be asked
  Slip slip = Slip::None;
  // One sequence of questions for every spectator (tree/fixed.h); not with a slip.
  bool fixed = false;
};

struct Solution {
  std::optional<LetterTree> tree;  // none when the words have no tree
  // Proved: the best tree for the goal (always so for First), or, without a
  // tree, that there is none. Only a list that ran out of kCheckWork has
  // neither a tree nor the proof.
  bool optimal = true;
};

// The tree of a list for a goal. Among letters of equal cost the one ranked
// first in the set's own ranking wins, so the answer never depends on chance.
Solution Solve(const LineList& words, const SolveOptions& options = {});

// The same for words with other spellings: every spelling is taken to a leaf
// of its word, within the misses allowed. The goals and the statistics count
// each word's own spelling only, by its weight when the list has weights.
Solution SolveSpellings(const Spellings& list, const SolveOptions& options = {});

// SolveSpellings() for each of `goals` in turn (options.goal aside), the same
// solutions as one call for each: whether a tree exists, and the First tree
// every goal starts from, are found once.
std::vector<Solution> SolveGoals(const Spellings& list, const SolveOptions& options, std::span<const Goal> goals);

// The line shown for a solution without a tree: kNoSolution when there is
// proven to be none, else kUnsettled.
std::string_view NoTreeLine(const Solution& solution);

// The lines Build shows for a solution: the tree's, or the single line
// NoTreeLine().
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
