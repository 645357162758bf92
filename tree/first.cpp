#include "tree/first.h"

#include <array>
#include <cstdint>
#include <stdexcept>

#include "rank.h"

namespace orvella {
namespace {

// Builds the First tree of a set already known to have one. At every
// question it asks the first place of the set's ranking whose no-set has a
// tree with one no fewer; the yes-set is a subset of a set with a tree, so it
// has one as well. Yes-branches are followed in a loop, so the recursion is
// only as deep as the allowance.
class Writer {
 public:
  Writer(const Items& items, PlaceTree& tree, Work& work, TreeCheck* check)
      : items_(items), sigs_(items.sigs), tree_(tree), work_(work), check_(check) {}

  std::int32_t Write(std::vector<std::uint32_t> set, int allowance) {
    LetterCounts counts{};
    std::array<std::uint32_t, 256> holders{};
    for (auto i : set) {
      CountLetters(*items_.text[i], counts);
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
    std::vector<std::uint32_t> noWords;
    while (!OneWord(set)) {
      unsigned char place = 0;
      for (char c : items_.questions.Rank(counts, holders)) {
        const auto p = static_cast<unsigned char>(c);
        if (holders[p] == set.size()) continue;  // everyone says yes: no split
        noSigs.clear();
        noWords.clear();
        for (auto i : set)
          if (!sigs_[i].Has(p)) {
            noSigs.push_back(sigs_[i]);
            if (items_.Variants()) noWords.push_back(items_.word[i]);
          }
        work_.Spend(set.size());
        if (check_(noSigs, allowance - 1, &work_, noWords)) {
          place = p;
          break;
        }
        if (work_.Exhausted()) throw OutOfCheckWork{};
      }
      // The check said the set has a tree, so some place must qualify.
      if (place == 0) throw std::logic_error("the letter tree search found no letter for a set that has a tree");

      std::vector<std::uint32_t> no, yes;
      for (auto i : set) (sigs_[i].Has(place) ? yes : no).push_back(i);
      for (auto i : no) {
        CountLetters(*items_.text[i], counts, -1);
        sigs_[i].ForEach([&](unsigned char l) { --holders[l]; });
      }

      const std::int32_t noNode = Write(std::move(no), allowance - 1);
      const std::int32_t question = tree_.AddQuestion(place, -1, noNode);
      attach(question);
      last = question;
      set = std::move(yes);
    }
    if (!set.empty()) attach(tree_.AddLeaf(set.front()));
    return top;
  }

 private:
  // Whether a set is down to the spellings of one word (or none).
  bool OneWord(const std::vector<std::uint32_t>& set) const {
    return set.size() <= 1 || (items_.Variants() && items_.word[set.front()] == items_.word[set.back()]);
  }

  const Items& items_;
  const std::vector<Signature>& sigs_;
  PlaceTree& tree_;
  Work& work_;
  TreeCheck* check_;
};

}  // namespace

PlaceTree FirstTree(const Items& items, int allowance, Work& work, TreeCheck* check) {
  std::vector<std::uint32_t> all(items.Size());
  for (std::uint32_t i = 0; i < all.size(); ++i) all[i] = i;
  PlaceTree tree;
  tree.nodes.reserve(2 * items.Size());
  tree.root = Writer(items, tree, work, check).Write(std::move(all), allowance);
  return tree;
}

}  // namespace orvella
