#include "search.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "rank.h"
#include "signature.h"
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

// Builds the First tree of a set already known to have one. At every
// question it asks the first letter of the set's ranking whose no-set has a
// tree with one no fewer; the yes-set is a subset of a set with a tree, so it
// has one as well. Yes-branches are followed in a loop, so the recursion is
// only as deep as the allowance.
class Writer {
 public:
  Writer(const LineList& words, const std::vector<Signature>& sigs, LetterTree& tree, Work& work)
      : words_(words), sigs_(sigs), tree_(tree), work_(work) {}

  std::int32_t Write(std::vector<std::uint32_t> set, int allowance) {
    LetterCounts counts{};
    std::array<std::uint32_t, 256> holders{};
    for (auto i : set) {
      CountLetters(words_[i], counts);
      sigs_[i].ForEach([&](unsigned char l) { ++holders[l]; });
    }

    std::int32_t top = -1;
    std::int32_t last = -1;  // the question whose yes-branch is still open
    const auto attach = [&](std::int32_t node) {
      if (last < 0)
        top = node;
      else
        tree_.nodes[static_cast<std::size_t>(last)].yes = node;
    };
    std::vector<Signature> noSigs;
    while (set.size() > 1) {
      unsigned char letter = 0;
      for (char c : RankCounts(counts)) {
        const auto l = static_cast<unsigned char>(c);
        if (holders[l] == set.size()) continue;  // everyone says yes: no split
        noSigs.clear();
        for (auto i : set)
          if (!sigs_[i].Has(l)) noSigs.push_back(sigs_[i]);
        work_.Spend(set.size());
        if (SolvableDistinct(noSigs, allowance - 1, &work_)) {
          letter = l;
          break;
        }
      }
      // The check said the set has a tree, so some letter must qualify.
      if (letter == 0) throw std::logic_error("the letter tree search found no letter for a set that has a tree");

      std::vector<std::uint32_t> no, yes;
      for (auto i : set) (sigs_[i].Has(letter) ? yes : no).push_back(i);
      for (auto i : no) {
        CountLetters(words_[i], counts, -1);
        sigs_[i].ForEach([&](unsigned char l) { --holders[l]; });
      }

      const std::int32_t noNode = Write(std::move(no), allowance - 1);
      const std::int32_t question = tree_.AddQuestion(letter, -1, noNode);
      attach(question);
      last = question;
      set = std::move(yes);
    }
    if (set.size() == 1) attach(tree_.AddLeaf(set.front()));
    return top;
  }

 private:
  const LineList& words_;
  const std::vector<Signature>& sigs_;
  LetterTree& tree_;
  Work& work_;
};

LetterTree FirstTree(const LineList& words, const std::vector<Signature>& sigs, int allowance, Work& work) {
  std::vector<std::uint32_t> all(words.size());
  for (std::uint32_t i = 0; i < all.size(); ++i) all[i] = i;
  LetterTree tree;
  tree.nodes.reserve(2 * words.size());
  tree.root = Writer(words, sigs, tree, work).Write(std::move(all), allowance);
  return tree;
}

}  // namespace

Solution Solve(const LineList& words, const SolveOptions& options) {
  Solution solution;
  const auto sigs = SignaturesOf(words);
  Work work(Work::kUnlimited, options.stop);  // the First tree is exact: only a stop ends it early
  if (!Solvable(sigs, options.misses, &work)) return solution;
  LetterTree first = FirstTree(words, sigs, options.misses, work);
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
