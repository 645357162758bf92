#include "search.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "signature.h"
#include "tree/first.h"
#include "tree/optimize.h"
#include "tree/work.h"

namespace orvella {
namespace {

std::vector<Signature> SignaturesOf(const LineList& words) {
  std::vector<Signature> sigs;
  sigs.reserve(words.size());
  for (const auto& w : words) sigs.emplace_back(w);
  return sigs;
}

// How many letters some but not all of the words hold, found without keeping
// the words' signatures.
int SplittingLetters(const LineList& words) {
  Signature some, all;
  bool first = true;
  for (const auto& w : words) {
    const Signature s(w);
    some |= s;
    if (first)
      all = s;
    else
      all &= s;
    first = false;
  }
  int splitting = 0;
  some.ForEach([&](unsigned char l) { splitting += !all.Has(l); });
  return splitting;
}

}  // namespace

Solution Solve(const LineList& words, const SolveOptions& options) {
  Solution solution;
  // Long lists mostly fail on the count of their splitting letters alone.
  if (BeyondCapacity(words.size(), SplittingLetters(words), options.misses)) return solution;
  const auto sigs = SignaturesOf(words);
  Work check(options.check, options.stop);
  if (!Solvable(sigs, options.misses, &check)) {
    solution.optimal = !check.Exhausted();
    return solution;
  }
  // Writing asks the check again at every question: a work of its own.
  Work write(options.check, options.stop);
  LetterTree first;
  try {
    first = FirstTree(words, sigs, options.misses, write);
  } catch (const OutOfCheckWork&) {
    solution.optimal = false;
    return solution;
  }
  if (options.goal == Goal::First || words.size() <= 2) {
    solution.tree = std::move(first);
    return solution;
  }
  Optimized best = Optimize(words, options.misses, options.goal, options.work, first, options.stop);
  solution.tree = std::move(best.tree);
  solution.optimal = best.proven;
  return solution;
}

LineList ResultLines(const LineList& words, const Solution& solution) {
  if (!solution.tree) return {std::string(kNoSolution)};
  return TreeLines(words, *solution.tree);
}

std::optional<LineList> BuildTree(const LineList& words, int allowance, const std::string& indent,
                                  bool lowerCase) {
  const auto solution = Solve(words, {.misses = allowance});
  if (!solution.tree) return std::nullopt;
  return TreeLines(words, *solution.tree, indent, lowerCase);
}

LineList BuildResultLines(const LineList& words) { return ResultLines(words, Solve(words)); }

bool HasTree(const LineList& words, int allowance) { return Solvable(SignaturesOf(words), allowance); }

}  // namespace orvella
