#pragma once

// The plain exhaustive answers on small lists that the tests and fuzzers hold
// the search's exact claims against: every letter tried at every set of
// words, both sides solved the same way, nothing clever. Folding is written
// out here (only a-z), so that a fault in the product's own folding shows.

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "listfile/linelist.h"
#include "tree/rank.h"
#include "tree/search.h"
#include "tree/tree.h"

namespace orvella::exhaustive {

inline unsigned char Upper(unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c; }

// Whether the word answers yes to the (upper-case) letter.
inline bool Holds(const std::string& word, unsigned char letter) {
  return std::any_of(word.begin(), word.end(),
                     [&](char c) { return c != '\0' && Upper(static_cast<unsigned char>(c)) == letter; });
}

// A goal's two totals over a tree's words, the one it minimizes first.
using Totals = std::pair<std::uint64_t, std::uint64_t>;

inline Totals TotalsOf(const LetterTree& tree, Goal goal) {
  const TreeStats s = StatsOf(tree);
  return goal == Goal::FewestMisses ? Totals{s.totalMisses, s.totalQuestions} : Totals{s.totalQuestions, s.totalMisses};
}

// Sets of words are their indices in ascending order.
using Set = std::vector<std::uint32_t>;

inline Set All(std::size_t words) {
  Set all(words);
  for (std::uint32_t i = 0; i < all.size(); ++i) all[i] = i;
  return all;
}

class Exhaustive {
 public:
  explicit Exhaustive(const LineList& words, Goal goal = Goal::FewestMisses) : words_(words), goal_(goal) {
    for (const auto& w : words) {
      std::bitset<256> letters;
      for (char c : w)
        if (c != '\0') letters.set(Upper(static_cast<unsigned char>(c)));
      letters_.push_back(letters);
    }
  }

  // Whether the words of `set` have a tree with `allowance` no answers.
  bool Solvable(const Set& set, int allowance) {
    if (set.size() <= 1) return true;
    if (allowance == 0) return false;
    const auto key = std::make_pair(set, allowance);
    if (const auto known = solvable_.find(key); known != solvable_.end()) return known->second;
    const std::bitset<256> held = Held(set);
    bool solvable = false;
    for (int letter = 1; letter < 256 && !solvable; ++letter) {
      if (!held[static_cast<std::size_t>(letter)]) continue;
      const auto [yes, no] = Split(set, static_cast<unsigned char>(letter));
      solvable = !yes.empty() && !no.empty() && Solvable(no, allowance - 1) && Solvable(yes, allowance);
    }
    return solvable_[key] = solvable;
  }

  // A tree of `set`, in `tree`, with the best totals for the goal; of equal
  // totals the letter ranked first in the set's own ranking stays. None when
  // the set has no tree.
  struct Best {
    Totals totals;
    std::int32_t node;  // -1 for no words
  };
  std::optional<Best> Solve(const Set& set, int allowance) {
    if (set.empty()) return Best{{0, 0}, -1};
    if (set.size() == 1) return Best{{0, 0}, tree.AddLeaf(set.front())};
    if (allowance == 0) return std::nullopt;
    const auto key = std::make_pair(set, allowance);
    if (const auto known = solved_.find(key); known != solved_.end()) return known->second;
    std::optional<Best> best;
    for (const unsigned char letter : Candidates(set)) {
      const auto [yes, no] = Split(set, letter);
      if (yes.empty() || no.empty()) continue;
      const auto y = Solve(yes, allowance);
      const auto n = Solve(no, allowance - 1);
      if (!y || !n) continue;
      const Totals step = goal_ == Goal::FewestMisses ? Totals{no.size(), set.size()} : Totals{set.size(), no.size()};
      const Totals totals{step.first + y->totals.first + n->totals.first,
                          step.second + y->totals.second + n->totals.second};
      if (!best || totals < best->totals)
        best = Best{totals, tree.AddQuestion({Kind::Contains, letter}, y->node, n->node)};
    }
    solved_.emplace(key, best);
    return best;
  }

  // The best tree of all the words; none when they have no tree.
  std::optional<LetterTree> BestTree(int allowance) {
    const auto best = Solve(All(words_.size()), allowance);
    if (!best) return std::nullopt;
    tree.root = best->node;
    return tree;
  }

  LetterTree tree;

 private:
  std::pair<Set, Set> Split(const Set& set, unsigned char letter) const {
    Set yes, no;
    for (const auto i : set) (letters_[i][letter] ? yes : no).push_back(i);
    return {std::move(yes), std::move(no)};
  }

  // The letters some word of the set holds.
  std::bitset<256> Held(const Set& set) const {
    std::bitset<256> held;
    for (const auto i : set) held |= letters_[i];
    return held;
  }

  // Every letter the set holds, those of the set's ranking first in its order.
  std::vector<unsigned char> Candidates(const Set& set) const {
    LineList subset;
    for (const auto i : set) subset.push_back(words_[i]);
    std::vector<unsigned char> letters;
    for (const char c : RankLetters(subset)) letters.push_back(static_cast<unsigned char>(c));
    const std::bitset<256> held = Held(set);
    for (int l = 1; l < 256; ++l)
      if (held[static_cast<std::size_t>(l)] && std::find(letters.begin(), letters.end(), l) == letters.end())
        letters.push_back(static_cast<unsigned char>(l));
    return letters;
  }

  const LineList& words_;
  Goal goal_;
  std::vector<std::bitset<256>> letters_;
  std::map<std::pair<Set, int>, bool> solvable_;
  std::map<std::pair<Set, int>, std::optional<Best>> solved_;
};

}  // namespace orvella::exhaustive
