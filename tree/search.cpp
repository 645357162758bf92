#include "search.h"

#include <cassert>
#include <cstdint>
#include <vector>

#include "fold.h"
#include "rank.h"
#include "signature.h"

namespace orvella {
namespace {

std::vector<Signature> SignaturesOf(const LineList& words) {
  std::vector<Signature> sigs;
  sigs.reserve(words.size());
  for (const auto& w : words) sigs.emplace_back(w);
  return sigs;
}

// Writes the tree of a set already known to have one. At every heading it asks
// the first letter of the set's ranking whose no-set has a tree with one no
// fewer; the yes-set is a subset of a set with a tree, so it has one as well.
// Yes-branches are followed in a loop, so the recursion is only as deep as the
// allowance; every line is appended once.
class Writer {
 public:
  Writer(const LineList& words, const std::vector<Signature>& sigs, LineList& out)
      : words_(words), sigs_(sigs), out_(out) {}

  void Write(std::vector<std::uint32_t> set, int allowance, const std::string& indent, bool lowerCase) {
    LetterCounts counts{};
    std::array<std::uint32_t, 256> holders{};
    for (auto i : set) {
      CountLetters(words_[i], counts);
      sigs_[i].ForEach([&](unsigned char l) { ++holders[l]; });
    }

    std::vector<Signature> noSigs;
    while (set.size() > 1) {
      unsigned char letter = 0;
      for (char c : RankCounts(counts)) {
        const auto l = static_cast<unsigned char>(c);
        if (holders[l] == set.size()) continue;  // everyone says yes: no split
        noSigs.clear();
        for (auto i : set)
          if (!sigs_[i].Has(l)) noSigs.push_back(sigs_[i]);
        if (SolvableDistinct(noSigs, allowance - 1)) {
          letter = l;
          break;
        }
      }
      assert(letter != 0 && "Write() needs a set that has a tree");

      std::vector<std::uint32_t> no, yes;
      for (auto i : set) (sigs_[i].Has(letter) ? yes : no).push_back(i);
      for (auto i : no) {
        CountLetters(words_[i], counts, -1);
        sigs_[i].ForEach([&](unsigned char l) { --holders[l]; });
      }

      out_.push_back(indent + static_cast<char>(lowerCase ? FoldLower(letter) : letter));
      Write(std::move(no), allowance - 1, indent + "   ", !lowerCase);
      out_.emplace_back();
      set = std::move(yes);
    }
    if (set.size() == 1) out_.push_back(indent + "- " + words_[set.front()]);
  }

 private:
  const LineList& words_;
  const std::vector<Signature>& sigs_;
  LineList& out_;
};

}  // namespace

std::optional<LineList> BuildTree(const LineList& words, int allowance, const std::string& indent,
                                  bool lowerCase) {
  const auto sigs = SignaturesOf(words);
  if (!Solvable(sigs, allowance)) return std::nullopt;

  std::vector<std::uint32_t> all(words.size());
  for (std::uint32_t i = 0; i < all.size(); ++i) all[i] = i;
  LineList tree;
  Writer(words, sigs, tree).Write(std::move(all), allowance, indent, lowerCase);
  return tree;
}

LineList BuildResultLines(const LineList& words) {
  if (auto tree = BuildTree(words, 2)) return std::move(*tree);
  return {std::string(kNoSolution)};
}

bool HasTree(const LineList& words, int allowance) { return Solvable(SignaturesOf(words), allowance); }

}  // namespace orvella
