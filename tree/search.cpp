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

// A solution for each of `goals`, all alike.
std::vector<Solution> Each(std::span<const Goal> goals, const Solution& solution) {
  return std::vector<Solution>(goals.size(), solution);
}

// With a slip allowed: the plain check, the First tree of the slip's runs,
// and each goal's search from it.
std::vector<Solution> SolveSlip(const Items& items, std::span<const std::uint64_t> weights,
                                const SolveOptions& options, std::span<const Goal> goals) {
  // A tree that allows for a slip is a tree of the honest answers too.
  Work check(options.check, options.stop);
  if (!Solvable(items.sigs, options.misses, &check, items.word)) return Each(goals, {std::nullopt, !check.Exhausted()});
  // The slip search has what the plain check left of the work.
  SolveOptions rest = options;
  rest.check = check.Left();
  const RunsResult first = FirstRuns(items, weights, rest);
  if (!first.tree) return Each(goals, {std::nullopt, first.optimal});
  std::vector<Solution> solutions;
  for (const Goal goal : goals) {
    rest.goal = goal;
    const RunsResult found = goal == Goal::First ? first : OptimizeRuns(items, weights, rest, *first.tree);
    LetterTree tree = Resolve(*found.tree, items);
    MarkSlips(tree, *found.tree, items, options.slip);
    solutions.push_back({std::move(tree), found.optimal});
  }
  return solutions;
}

// Without a slip: the check and the First tree, and each goal's search from
// it; over runs with weights or for early hits.
std::vector<Solution> SolvePlain(const Items& items, std::span<const std::uint64_t> weights,
                                 const SolveOptions& options, std::span<const Goal> goals) {
  Work check(options.check, options.stop);
  if (!Solvable(items.sigs, options.misses, &check, items.word)) return Each(goals, {std::nullopt, !check.Exhausted()});
  // Writing asks the check again at every question: a work of its own.
  Work write(options.check, options.stop);
  PlaceTree first;
  try {
    first = FirstTree(items, options.misses, write);
  } catch (const OutOfCheckWork&) {
    return Each(goals, {std::nullopt, false});
  }
  std::vector<Solution> solutions;
  SolveOptions one = options;
  for (const Goal goal : goals) {
    one.goal = goal;
    Solution& solution = solutions.emplace_back();
    if (goal != Goal::First && (!weights.empty() || goal == Goal::EarlyHits)) {
      const RunsResult found =
          OptimizeRuns(items, weights, one, weights.empty() ? first : UnweightedStart(items, weights, one, first));
      solution.tree = Resolve(*found.tree, items);
      solution.optimal = found.optimal;
    } else if (goal != Goal::First && items.Size() > 2) {
      const Optimized best = Optimize(items, options.misses, goal, options.work, first, options.stop);
      solution.tree = Resolve(best.tree, items);
      solution.optimal = best.proven;
    } else {
      solution.tree = Resolve(first, items);
    }
  }
  return solutions;
}

std::vector<Solution> SearchItems(const Items& items, std::size_t words, const SolveOptions& options,
                                  std::span<const Goal> goals, std::span<const std::uint64_t> weights) {
  // Plain words were counted before their items were made (SolveWords).
  const bool counted = !items.Variants() && items.questions.Plain();
  if (!counted && BeyondCapacity(words, Splitting(items.sigs, [](const Signature& s) { return s; }), options.misses))
    return Each(goals, {});
  if (options.fixed) {
    if (options.slip != Slip::None) throw std::invalid_argument("A fixed sequence of questions cannot allow for a slip.");
    std::vector<Solution> solutions;
    for (const FixedResult& found : SolveFixed(items, weights, options, goals)) {
      Solution& solution = solutions.emplace_back(Solution{{}, found.optimal});
      if (!found.tree) continue;
      solution.tree = Resolve(*found.tree, items);
      solution.tree->sequence = SequenceOf(*solution.tree);
    }
    return solutions;
  }
  // A list of no words has the tree of no words, whatever the settings.
  if (items.Size() == 0) return Each(goals, {LetterTree{}, true});
  if (options.slip != Slip::None) return SolveSlip(items, weights, options, goals);
  return SolvePlain(items, weights, options, goals);
}

std::vector<Solution> SolveItems(const Items& items, std::size_t words, const SolveOptions& options,
                                 std::span<const Goal> goals, std::span<const std::uint64_t> weights) {
  std::vector<Solution> solutions = SearchItems(items, words, options, goals, weights);
  // Without some of its questions, a search proves nothing.
  if (!items.questions.Complete())
    for (Solution& solution : solutions) solution.optimal = false;
  return solutions;
}

// The solution for each goal of the words and their other spellings.
std::vector<Solution> SolveWords(const LineList& words, std::span<const Spellings::Other> others,
                                 std::span<const std::uint64_t> weights, const SolveOptions& options,
                                 std::span<const Goal> goals) {
  // Long lists mostly fail on the count of their splitting letters alone,
  // found before any signature is kept.
  if (others.empty() && weights.empty() && options.asking.Plain() &&
      BeyondCapacity(words.size(), Splitting(words, [](const std::string& w) { return Signature(w); }),
                     options.misses))
    return Each(goals, {});
  return SolveItems(MakeItems(words, others, options.asking), words.size(), options, goals, weights);
}

}  // namespace

Solution Solve(const LineList& words, const SolveOptions& options) {
  return SolveWords(words, {}, {}, options, {&options.goal, 1}).front();
}

std::vector<Solution> SolveGoals(const Spellings& list, const SolveOptions& options, std::span<const Goal> goals) {
  return SolveWords(list.words, list.others, list.weights, options, goals);
}

Solution SolveSpellings(const Spellings& list, const SolveOptions& options) {
  return SolveGoals(list, options, {&options.goal, 1}).front();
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
