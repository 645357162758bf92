#include "signature.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <vector>

#include "tree/questions.h"
#include "wordset.h"

namespace orvella {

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

Signature::Signature(std::string_view word) {
  ForEachAnswer(kContainsOnly, word, [&](Kind, unsigned char letter) { Add(letter); });
}

namespace {

// Whether the spellings of a set, standing together by word, are one word's.
bool OneWord(std::span<const std::uint32_t> words) { return !words.empty() && words.front() == words.back(); }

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
  Universe(std::span<const Signature> sigs, std::span<const std::uint32_t> words, Work* work)
      : sigs_(sigs), words_(words), blocks_((sigs.size() + 63) / 64), work_(work) {
    // A word of many spellings leaves that many in play after all its no answers.
    for (std::size_t i = 0, run = 0; i < words.size(); ++i) {
      run = (i > 0 && words[i] == words[i - 1]) ? run + 1 : 1;
      slack_ = std::max(slack_, run);
    }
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
    if (m <= 1 || OneWord(aliveSet)) return true;
    if (allowance <= 0) return false;
    // Every no answer removes at least one word, so distinct words never
    // need more than n - 1 of them.
    if (static_cast<std::uint64_t>(allowance) + 1 >= m) return true;

    if (!Spend(letters_.size() * blocks_)) return false;
    std::vector<std::size_t> holding;
    const int splitting = Splitting(aliveSet, m, holding);
    if (Words(aliveSet, m) > Capacity(splitting, allowance) || !Covered(holding, m, allowance)) return false;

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
        if (lacking == 0 || lacking == m || lacking > noCapacity * slack_ || lacking == failed[l]) continue;
        if ((allowance > 1 || slack_ > 1) && !SolvableNoSet(noSet, lacking, allowance - 1)) {
          if (work_ && work_->Exhausted()) return false;
          failed[l] = lacking;
          continue;
        }
        for (std::size_t b = 0; b < blocks_; ++b) alive[b] &= ~no[b];
        m -= lacking;
        if (m <= 1 || OneWord(aliveSet)) return true;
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
  // (each count no less than the truth), may be held by all but one of m
  // words (all but one word's spellings).
  bool Covered(std::vector<std::size_t> holding, std::size_t m, int allowance) const {
    const auto top = holding.begin() + std::min<std::ptrdiff_t>(allowance, std::ssize(holding));
    std::partial_sort(holding.begin(), top, holding.end(), std::greater<>());
    std::size_t held = 0;
    for (auto h = holding.begin(); h != top; ++h) held += std::min(*h, m);
    return held + slack_ >= m;
  }

  // Whether every item of a set is a spelling of one word: its spellings
  // stand together, so the first and the last item tell.
  bool OneWord(const WordSet& set) const { return !words_.empty() && words_[set.First()] == words_[set.Last()]; }

  // How many words the m items of a set are spellings of.
  std::size_t Words(const WordSet& set, std::size_t m) const {
    if (words_.empty()) return m;
    std::size_t n = 0;
    std::uint32_t last = 0;
    set.ForEach([&](std::size_t i) {
      n += n == 0 || words_[i] != last;
      last = words_[i];
    });
    return n;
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
    std::vector<std::uint32_t> words;
    part.reserve(count);
    no.ForEach([&](std::size_t id) {
      part.push_back(sigs_[id]);
      if (!words_.empty()) words.push_back(words_[id]);
    });
    return SolvableDistinct(part, allowance, work_, words);
  }

  std::span<const Signature> sigs_;
  std::span<const std::uint32_t> words_;  // empty: each signature a word of its own
  std::size_t slack_ = 1;                 // the most spellings of one word
  std::size_t blocks_;
  std::vector<unsigned char> letters_;
  std::vector<std::uint64_t> holders_;  // letters_.size() rows of blocks_ words
  Work* work_;
};

}  // namespace

bool BeyondCapacity(std::size_t words, int splitting, int allowance) {
  return words > 1 && allowance >= 0 && words > Capacity(splitting, allowance);
}

bool SolvableDistinct(std::span<const Signature> set, int allowance, Work* work,
                      std::span<const std::uint32_t> words) {
  if (set.size() <= 1 || OneWord(words)) return true;
  if (allowance <= 0) return false;
  const Universe universe(set, words, work);
  return universe.Solvable(universe.All(), allowance);
}

bool Solvable(std::span<const Signature> set, int allowance, Work* work, std::span<const std::uint32_t> words) {
  if (set.size() <= 1 || OneWord(words)) return true;
  if (allowance <= 0) return false;
  const Universe universe(set, words, work);
  const WordSet all = universe.All();
  // Long lists mostly fail on the capacity alone: check it before sorting.
  std::vector<std::size_t> holding;
  if (universe.Words(all, set.size()) > Capacity(universe.Splitting(all, set.size(), holding), allowance))
    return false;

  if (!universe.Spend(set.size())) return false;
  // Spellings of different words that answer every question alike can never
  // be told apart.
  std::vector<std::pair<Signature, std::uint32_t>> sorted;
  sorted.reserve(set.size());
  for (std::size_t i = 0; i < set.size(); ++i)
    sorted.emplace_back(set[i], words.empty() ? static_cast<std::uint32_t>(i) : words[i]);
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 1; i < sorted.size(); ++i)
    if (sorted[i].first == sorted[i - 1].first && sorted[i].second != sorted[i - 1].second) return false;
  return universe.Solvable(all, allowance);
}

}  // namespace orvella
