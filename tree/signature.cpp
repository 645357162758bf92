#include "signature.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <vector>

#include "fold.h"
#include "wordset.h"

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

// Counting bits is most of the work here. Where the platform can pick a
// function by processor at load time, a copy that uses the processor's own
// bit count stands beside the portable one.
#if defined(__GNUC__) && defined(__x86_64__) && defined(__linux__)
#define ORVELLA_HOT [[gnu::target_clones("popcnt", "default")]]
#else
#define ORVELLA_HOT
#endif

// The words of a list, and for every letter that occurs the bits of the words
// holding it, so that splitting a subset is a few word-wide operations.
class Universe {
 public:
  Universe(std::span<const Signature> sigs, Work* work)
      : sigs_(sigs), blocks_((sigs.size() + 63) / 64), work_(work) {
    Signature present;
    for (const auto& s : sigs) present |= s;
    std::array<std::size_t, 256> slot{};
    present.ForEach([&](unsigned char l) {
      slot[l] = letters_.size();
      letters_.push_back(l);
    });
    holders_.resize(letters_.size() * blocks_);
    for (std::size_t i = 0; i < sigs.size(); ++i)
      sigs[i].ForEach(
          [&](unsigned char l) { holders_[slot[l] * blocks_ + i / 64] |= std::uint64_t{1} << (i % 64); });
    Spend(sigs.size() + holders_.size());
  }

  // False once the work is exhausted.
  bool Spend(std::uint64_t steps) const { return !work_ || work_->Spend(steps); }

  WordSet All() const { return WordSet::All(sigs_.size()); }

  // A set that has a tree keeps one when words are removed, so if any
  // letter's no-set has a tree with one no fewer, asking that letter first
  // cannot spoil a set that has a tree. Hence: ask such letters, in any
  // order, until one word is left (a tree exists) or no letter qualifies.
  ORVELLA_HOT bool Solvable(WordSet aliveSet, int allowance) const {
    std::size_t m = aliveSet.Count();
    if (m <= 1) return true;
    if (allowance <= 0) return false;
    // Every no answer removes at least one word, so distinct words never
    // need more than n - 1 of them.
    if (static_cast<std::uint64_t>(allowance) + 1 >= m) return true;

    if (!Spend(letters_.size() * blocks_)) return false;
    std::vector<std::size_t> holding;
    const int splitting = Splitting(aliveSet, m, holding);
    if (m > Capacity(splitting, allowance) || !Covered(holding, m, allowance)) return false;

    const std::uint64_t noCapacity = Capacity(splitting, allowance - 1);
    std::uint64_t* alive = aliveSet.Data();
    WordSet noSet(sigs_.size());
    std::uint64_t* no = noSet.Data();
    // The words of each letter's no-set when it last had no tree: the no-set
    // only shrinks, so while its count stays the same it is the same set.
    std::vector<std::size_t> failed(letters_.size(), 0);
    for (bool progress = true; progress;) {
      progress = false;
      if (!Spend(letters_.size() * blocks_)) return false;
      for (std::size_t l = 0; l < letters_.size(); ++l) {
        std::size_t lacking = 0;
        for (std::size_t b = 0; b < blocks_; ++b) {
          no[b] = alive[b] & ~Holders(l)[b];
          lacking += static_cast<std::size_t>(std::popcount(no[b]));
        }
        holding[l] = lacking > 0 ? m - lacking : 0;
        if (lacking == 0 || lacking == m || lacking > noCapacity || lacking == failed[l]) continue;
        if (allowance > 1 && !SolvableNoSet(noSet, lacking, allowance - 1)) {
          if (work_ && work_->Exhausted()) return false;
          failed[l] = lacking;
          continue;
        }
        for (std::size_t b = 0; b < blocks_; ++b) alive[b] &= ~no[b];
        m -= lacking;
        if (m <= 1) return true;
        progress = true;
      }
      // Answering no to every question on a path leaves at most one word, so
      // `allowance` letters must between them be held by all but one of the
      // words. Counts taken before a removal in this round are only larger.
      if (progress && !Covered(holding, m, allowance)) return false;
    }
    return false;
  }

  // Whether some `allowance` letters, held by the words as `holding` says
  // (each count no less than the truth), may be held by all but one of m words.
  static bool Covered(std::vector<std::size_t> holding, std::size_t m, int allowance) {
    const auto top = holding.begin() + std::min<std::ptrdiff_t>(allowance, std::ssize(holding));
    std::partial_sort(holding.begin(), top, holding.end(), std::greater<>());
    std::size_t held = 0;
    for (auto h = holding.begin(); h != top; ++h) held += std::min(*h, m);
    return held + 1 >= m;
  }

  // How many letters some but not all of the m words of `alive` hold; and
  // how many of them hold each letter, a letter held by all counting as none.
  ORVELLA_HOT int Splitting(const WordSet& aliveSet, std::size_t m, std::vector<std::size_t>& holding) const {
    const std::uint64_t* alive = aliveSet.Data();
    holding.resize(letters_.size());
    int splitting = 0;
    for (std::size_t l = 0; l < letters_.size(); ++l) {
      std::size_t held = 0;
      for (std::size_t b = 0; b < blocks_; ++b) held += std::popcount(alive[b] & Holders(l)[b]);
      holding[l] = held < m ? held : 0;
      splitting += (held > 0 && held < m);
    }
    return splitting;
  }

 private:
  const std::uint64_t* Holders(std::size_t letterSlot) const { return &holders_[letterSlot * blocks_]; }

  // A no-set is usually far smaller than the list: solve it on its own words.
  bool SolvableNoSet(const WordSet& no, std::size_t count, int allowance) const {
    if (count * 8 > sigs_.size()) return Solvable(no, allowance);
    std::vector<Signature> part;
    part.reserve(count);
    no.ForEach([&](std::size_t id) { part.push_back(sigs_[id]); });
    return SolvableDistinct(part, allowance, work_);
  }

  std::span<const Signature> sigs_;
  std::size_t blocks_;
  std::vector<unsigned char> letters_;
  std::vector<std::uint64_t> holders_;  // letters_.size() rows of blocks_ words
  Work* work_;
};

}  // namespace

bool BeyondCapacity(std::size_t words, int splitting, int allowance) {
  return words > 1 && allowance >= 0 && words > Capacity(splitting, allowance);
}

bool SolvableDistinct(std::span<const Signature> set, int allowance, Work* work) {
  if (set.size() <= 1) return true;
  if (allowance <= 0) return false;
  const Universe universe(set, work);
  return universe.Solvable(universe.All(), allowance);
}

bool Solvable(std::span<const Signature> set, int allowance, Work* work) {
  if (set.size() <= 1) return true;
  if (allowance <= 0) return false;
  const Universe universe(set, work);
  const WordSet all = universe.All();
  // Long lists mostly fail on the capacity alone: check it before sorting.
  std::vector<std::size_t> holding;
  if (set.size() > Capacity(universe.Splitting(all, set.size(), holding), allowance)) return false;

  if (!universe.Spend(set.size())) return false;
  std::vector<Signature> sorted(set.begin(), set.end());
  std::sort(sorted.begin(), sorted.end());
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return false;
  return universe.Solvable(all, allowance);
}

}  // namespace orvella
