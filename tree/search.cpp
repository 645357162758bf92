#include "search.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "signature.h"
#include "tree/first.h"
#include "tree/fixed.h"
#include "tree/items.h"
#include "tree/optimize.h"
#include "tree/places.h"
#include "tree/slips.h"
#include "tree/work.h"

namespace orvella {
namespace {

std::vector<Signature> SignaturesOf(const LineList& words) {
  std::vector<Signature> sigs;
  sigs.reserve(words.size());
  for (const auto& w : words) sigs.emplace_back(w);
  return sigs;
}

// How many questions some but not all of the signatures answer yes to.
template <class Range, class SignatureOf>
int Splitting(const Range& range, SignatureOf&& signatureOf) {
  Signature some, all;
  bool first = true;
  for (const auto& x : range) {
    const Signature s = signatureOf(x);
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

// What a tree of places costs a goal, by the weights (by word, only each
// word's own spelling counted): misses then questions, questions then
// misses, or for early hits the misses at each depth and then the
// questions. Costs of one list compare as vectors.
std::vector<std::uint64_t> WeightedCost(const PlaceTree& tree, const Items& items, std::span<const std::uint64_t> weights,
                                        Goal goal) {
  std::vector<std::uint64_t> cost(goal == Goal::EarlyHits ? 257 : 2);
  for (std::size_t i = 0; i < items.Size(); ++i) {
    if (!items.Own(i)) continue;
    const std::uint64_t w = weights[items.WordOf(i)];
    std::size_t depth = 0;
    for (std::int32_t node = tree.root; !tree[node].IsLeaf(); ++depth) {
      const bool yes = items.sigs[i].Has(tree[node].place);
      if (!yes) cost[goal == Goal::EarlyHits ? depth : goal == Goal::FewestMisses ? 0 : 1] += w;
      node = yes ? tree[node].yes : tree[node].no;
    }
    cost[goal == Goal::FewestMisses ? 1 : goal == Goal::EarlyHits ? 256 : 0] += w * depth;
  }
  return cost;
}

// The tree the goal gives without the weights: the weighted search starts
// from it where it costs less by the weights than the First tree, so that
// weights never make a tree worse than leaving them out would.
PlaceTree UnweightedStart(const Items& items, std::span<const std::uint64_t> weights, const SolveOptions& options,
                          PlaceTree first) {
  if (items.Size() <= 2) return first;
  PlaceTree plain = options.goal == Goal::EarlyHits
                        ? OptimizeRuns(items, {}, options, first).tree.value_or(first)
                        : Optimize(items, options.misses, options.goal, options.work, first, options.stop).tree;
  return WeightedCost(plain, items, weights, options.goal) < WeightedCost(first, items, weights, options.goal)
             ? std::move(plain)
             : std::move(first);
}

// With a slip allowed, weights or early hits: the search over runs.
Solution SolveWithRuns(const Items& items, std::span<const std::uint64_t> weights, const SolveOptions& options) {
  Solution solution;
  // A list of no words has the tree of no words, whatever the settings.
  if (items.Size() == 0) {
    solution.tree.emplace();
    return solution;
  }
  RunsResult found;
  // A tree that allows for a slip is a tree of the honest answers too.
  Work check(options.check, options.stop);
  if (!Solvable(items.sigs, options.misses, &check, items.word)) {
    solution.optimal = !check.Exhausted();
    return solution;
  }
  if (options.slip == Slip::None) {
    Work write(options.check, options.stop);
    try {
      found.tree = FirstTree(items, options.misses, write);
    } catch (const OutOfCheckWork&) {
      solution.optimal = false;
      return solution;
    }
    if (options.goal != Goal::First)
      found = OptimizeRuns(items, weights, options,
                           weights.empty() ? *found.tree : UnweightedStart(items, weights, options, *found.tree));
  } else {
    // The slip search has what the plain check left of the work.
    SolveOptions rest = options;
    rest.check = check.Left();
    found = SolveRuns(items, weights, rest);
  }
  solution.optimal = found.optimal;
  if (!found.tree) return solution;
  LetterTree tree = Resolve(*found.tree, items);
  MarkSlips(tree, *found.tree, items, options.slip);
  solution.tree = std::move(tree);
  return solution;
}

Solution SearchItems(const Items& items, std::size_t words, const SolveOptions& options,
                       std::span<const std::uint64_t> weights) {
  Solution solution;
  // Plain words were counted before their items were made (Solve).
  const bool counted = !items.Variants() && items.questions.Plain();
  if (!counted && BeyondCapacity(words, Splitting(items.sigs, [](const Signature& s) { return s; }), options.misses))
    return solution;
  if (options.fixed) {
    if (options.slip != Slip::None) throw std::invalid_argument("A fixed sequence of questions cannot allow for a slip.");
    FixedResult found = SolveFixed(items, weights, options);
    solution.optimal = found.optimal;
    if (!found.tree) return solution;
    solution.tree = Resolve(*found.tree, items);
    solution.tree->sequence = SequenceOf(*solution.tree);
    return solution;
  }
  if (options.slip != Slip::None || !weights.empty() || options.goal == Goal::EarlyHits)
    return SolveWithRuns(items, weights, options);
  Work check(options.check, options.stop);
  if (!Solvable(items.sigs, options.misses, &check, items.word)) {
    solution.optimal = !check.Exhausted();
    return solution;
  }
  // Writing asks the check again at every question: a work of its own.
  Work write(options.check, options.stop);
  PlaceTree tree;
  try {
    tree = FirstTree(items, options.misses, write);
  } catch (const OutOfCheckWork&) {
    solution.optimal = false;
    return solution;
  }
  if (options.goal != Goal::First && items.Size() > 2) {
    Optimized best = Optimize(items, options.misses, options.goal, options.work, tree, options.stop);
    tree = std::move(best.tree);
    solution.optimal = best.proven;
  }
  solution.tree = Resolve(tree, items);
  return solution;
}

Solution SolveItems(const Items& items, std::size_t words, const SolveOptions& options,
                    std::span<const std::uint64_t> weights = {}) {
  Solution solution = SearchItems(items, words, options, weights);
  // Without some of its questions, a search proves nothing.
  if (!items.questions.Complete()) solution.optimal = false;
  return solution;
}

}  // namespace

Solution Solve(const LineList& words, const SolveOptions& options) {
  // Long lists mostly fail on the count of their splitting letters alone,
  // found before any signature is kept.
  if (options.asking.Plain() &&
      BeyondCapacity(words.size(), Splitting(words, [](const std::string& w) { return Signature(w); }),
                     options.misses))
    return {};
  return SolveItems(MakeItems(words, {}, options.asking), words.size(), options);
}

Solution SolveSpellings(const Spellings& list, const SolveOptions& options) {
  if (list.others.empty() && list.weights.empty()) return Solve(list.words, options);
  return SolveItems(MakeItems(list.words, list.others, options.asking), list.words.size(), options, list.weights);
}

std::string_view NoTreeLine(const Solution& solution) { return solution.optimal ? kNoSolution : kUnsettled; }

LineList ResultLines(const LineList& words, const Solution& solution) {
  if (!solution.tree) return {std::string(NoTreeLine(solution))};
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
