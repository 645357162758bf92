#include "signature.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "fold.h"

namespace orvella {

Signature::Signature(const std::string& word) {
  for (char c : word)
    if (c != '\0') Add(FoldUpper(static_cast<unsigned char>(c)));
}

namespace {

// How many words can at most have a tree when k letters split them: a word is
// identified by the set of letters it answered no to, at most `allowance` of k.
std::uint64_t Capacity(int k, int allowance) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max() / 512;
  std::uint64_t sum = 0;
  std::uint64_t binom = 1;  // C(k, i)
  for (int i = 0; i <= allowance && i <= k; ++i) {
    sum += binom;
    if (sum >= kMax || binom >= kMax / 256) return kMax;
    binom = binom * static_cast<std::uint64_t>(k - i) / static_cast<std::uint64_t>(i + 1);
  }
  return sum;
}

// Solvable() for a set whose signatures are pairwise distinct.
//
// A set that has a tree keeps one when words are removed, so if any letter's
// no-set has a tree with one no fewer, asking that letter first cannot spoil a
// set that has a tree. Hence: ask such letters, in any order, until one word
// is left (a tree exists) or no letter qualifies (none does).
bool SolvableDistinct(std::vector<Signature> set, int allowance) {
  if (set.size() <= 1) return true;
  if (allowance <= 0) return false;
  // Every no answer removes at least one word, so distinct words never need
  // more than n - 1 of them.
  if (static_cast<std::uint64_t>(allowance) + 1 >= set.size()) return true;

  std::array<std::uint32_t, 256> holders{};  // words of the set holding each letter
  for (const auto& s : set) s.ForEach([&](unsigned char l) { ++holders[l]; });
  int splitting = 0;
  for (auto h : holders) splitting += (h > 0 && h < set.size());
  if (set.size() > Capacity(splitting, allowance)) return false;

  const std::uint64_t noCapacity = Capacity(splitting, allowance - 1);
  std::vector<Signature> no;
  for (bool progress = true; progress;) {
    progress = false;
    for (int l = 1; l <= 255; ++l) {
      const auto letter = static_cast<unsigned char>(l);
      const std::size_t lacking = set.size() - holders[letter];
      if (holders[letter] == 0 || lacking == 0 || lacking > noCapacity) continue;
      if (allowance > 1) {
        no.clear();
        for (const auto& s : set)
          if (!s.Has(letter)) no.push_back(s);
        if (!SolvableDistinct(no, allowance - 1)) continue;
      } else if (lacking != 1) {
        continue;
      }
      std::erase_if(set, [&](const Signature& s) {
        if (s.Has(letter)) return false;
        s.ForEach([&](unsigned char x) { --holders[x]; });
        return true;
      });
      if (set.size() <= 1) return true;
      progress = true;
    }
  }
  return false;
}

}  // namespace

bool Solvable(std::span<const Signature> set, int allowance) {
  std::vector<Signature> sorted(set.begin(), set.end());
  std::sort(sorted.begin(), sorted.end());
  if (sorted.size() > 1 && std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return false;
  return SolvableDistinct(std::move(sorted), allowance);
}

}  // namespace orvella
