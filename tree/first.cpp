#include "tree/first.h"

#include <array>
#include <cstdint>
#include <stdexcept>

#include "rank.h"

namespace orvella {
namespace {

// Builds the First tree of a set already known to have one. At every
// question it asks the first letter of the set's ranking whose no-set has a
// tree with one no fewer; the yes-set is a subset of a set with a tree, so it
// has one as well. Yes-branches are followed in a loop, so the recursion is
// only as deep as the allowance.
class Writer {
 public:
  Writer(const LineList& words, const std::vector<Signature>& sigs, LetterTree& tree, Work& work, TreeCheck* check)
      : words_(words), sigs_(sigs), tree_(tree), work_(work), check_(check) {}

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
        if (check_(noSigs, allowance - 1, &work_)) {
          letter = l;
          break;
        }
        if (work_.Exhausted()) throw OutOfCheckWork{};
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
  TreeCheck* check_;
};

}  // namespace

LetterTree FirstTree(const LineList& words, const std::vector<Signature>& sigs, int allowance, Work& work,
                     TreeCheck* check) {
  std::vector<std::uint32_t> all(words.size());
  for (std::uint32_t i = 0; i < all.size(); ++i) all[i] = i;
  LetterTree tree;
  tree.nodes.reserve(2 * words.size());
  tree.root = Writer(words, sigs, tree, work, check).Write(std::move(all), allowance);
  return tree;
}

}  // namespace orvella
