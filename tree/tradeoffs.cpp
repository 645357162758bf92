#include "tree/tradeoffs.h"

namespace orvella {
namespace {

// The rows of options.slip; `plain`, if given, the rows without a slip: a
// tree that allows for a slip, or asks a fixed sequence, is a plain tree too,
// so an allowance that has no plain tree, or cannot settle whether, is the
// same for them.
std::vector<Tradeoff> Rows(const Spellings& list, SolveOptions options, const std::vector<Tradeoff>* plain) {
  std::vector<Tradeoff> rows;
  for (int misses = 0; misses <= kMostMisses; ++misses) {
    Tradeoff& row = rows.emplace_back();
    row.misses = options.misses = misses;
    row.slip = options.slip;
    row.fixed = options.fixed;
    if (plain && (*plain)[static_cast<std::size_t>(misses)].exists != true) {
      row.exists = (*plain)[static_cast<std::size_t>(misses)].exists;
      continue;
    }
    const std::vector<Solution> solutions = SolveGoals(list, options, kColumnGoals);
    // The goals share the check: all have a tree or none has.
    if (!solutions.front().tree) {
      if (solutions.front().optimal) row.exists = false;  // else unsettled
      continue;
    }
    row.exists = true;
    for (const Solution& s : solutions) {
      Tradeoff::Outcome& outcome = row.goals.emplace_back();
      outcome.stats = StatsOf(*s.tree);
      outcome.optimal = s.optimal;
      if (!list.weights.empty()) outcome.expected = ExpectedOf(*s.tree, list.weights);
    }
  }
  return rows;
}

}  // namespace

std::vector<Tradeoff> Tradeoffs(const Spellings& list, SolveOptions options) { return Rows(list, options, nullptr); }

std::vector<Tradeoff> SlipTradeoffs(const Spellings& list, SolveOptions options) {
  const bool fixed = options.fixed;
  options.slip = Slip::None;
  options.fixed = false;
  std::vector<Tradeoff> rows = Rows(list, options, nullptr);
  const std::vector<Tradeoff> plain = rows;
  if (fixed) {
    options.fixed = true;
    for (auto& row : Rows(list, options, &plain)) rows.push_back(std::move(row));
    return rows;
  }
  // Each search of a slip's rows checks the plain tree again: with a quarter
  // of the work, so that a list too hard to settle costs the table less.
  options.check /= 4;
  for (const auto& slip : kSlips) {
    if (slip.value == Slip::None) continue;
    options.slip = slip.value;
    for (auto& row : Rows(list, options, &plain)) rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace orvella
