#include "suggest.h"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>
#include <unordered_map>

#include "signature.h"

namespace orvella {
namespace {

// Words with the same signature, each class in list order, classes ordered by
// their first word. The first word of a class is the only one worth keeping.
std::vector<std::vector<std::size_t>> LetterClasses(const std::vector<Signature>& sigs) {
  std::vector<std::size_t> order(sigs.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) { return sigs[a] < sigs[b]; });
  std::vector<std::vector<std::size_t>> classes;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (i == 0 || sigs[order[i]] != sigs[order[i - 1]]) classes.emplace_back();
    classes.back().push_back(order[i]);
  }
  std::sort(classes.begin(), classes.end());
  return classes;
}

// A set of candidate words, one bit per position in the candidate list;
// positions ascend with list order.
class WordSet {
 public:
  explicit WordSet(std::size_t size = 0) : bits_((size + 63) / 64) {}

  void Add(std::size_t id) { bits_[id / 64] |= std::uint64_t{1} << (id % 64); }
  bool Has(std::size_t id) const { return (bits_[id / 64] >> (id % 64)) & 1U; }
  std::size_t Count() const {
    std::size_t n = 0;
    for (auto b : bits_) n += static_cast<std::size_t>(std::popcount(b));
    return n;
  }
  std::size_t Blocks() const { return bits_.size(); }
  // Calls f(id) for every member, in ascending order.
  template <class F>
  void ForEach(F&& f) const {
    for (std::size_t w = 0; w < bits_.size(); ++w)
      for (std::uint64_t b = bits_[w]; b != 0; b &= b - 1) f(w * 64 + static_cast<std::size_t>(std::countr_zero(b)));
  }
  std::size_t First() const {
    std::size_t w = 0;
    while (bits_[w] == 0) ++w;
    return w * 64 + static_cast<std::size_t>(std::countr_zero(bits_[w]));
  }
  std::size_t Last() const {
    std::size_t w = bits_.size() - 1;
    while (bits_[w] == 0) --w;
    return w * 64 + 63 - static_cast<std::size_t>(std::countl_zero(bits_[w]));
  }

  // The members that are (or, with `in` false, are not) in `other`.
  WordSet Within(const WordSet& other, bool in) const {
    WordSet r = *this;
    for (std::size_t w = 0; w < r.bits_.size(); ++w) r.bits_[w] &= in ? other.bits_[w] : ~other.bits_[w];
    return r;
  }
  std::size_t CountOutside(const WordSet& other) const {
    std::size_t n = 0;
    for (std::size_t w = 0; w < bits_.size(); ++w) n += static_cast<std::size_t>(std::popcount(bits_[w] & ~other.bits_[w]));
    return n;
  }
  WordSet& operator|=(const WordSet& other) {
    for (std::size_t w = 0; w < bits_.size(); ++w) bits_[w] |= other.bits_[w];
    return *this;
  }

  // More words win; between equally many, the one that keeps the earliest
  // word where they differ.
  friend bool Better(const WordSet& a, const WordSet& b) {
    const std::size_t na = a.Count(), nb = b.Count();
    if (na != nb) return na > nb;
    for (std::size_t w = 0; w < a.bits_.size(); ++w)
      if (const auto diff = a.bits_[w] ^ b.bits_[w]) return (a.bits_[w] & diff & (~diff + 1)) != 0;
    return false;
  }

  friend bool operator==(const WordSet&, const WordSet&) = default;

  struct Hash {
    std::size_t operator()(const WordSet& s) const {
      std::uint64_t h = 0xcbf29ce484222325ULL;
      for (auto b : s.bits_) h = (h ^ b) * 0x100000001b3ULL;
      return static_cast<std::size_t>(h ^ (h >> 29));
    }
  };

 private:
  std::vector<std::uint64_t> bits_;
};

// Work allowed to the searches, shared by them, so that a result never
// depends on the machine's speed.
class Budget {
 public:
  explicit Budget(std::uint64_t work) : left_(work) {}
  bool Spend(std::uint64_t work) {
    if (work > left_) exhausted_ = true;
    left_ -= exhausted_ ? left_ : work;
    return !exhausted_;
  }
  bool Exhausted() const { return exhausted_; }

 private:
  std::uint64_t left_;
  bool exhausted_ = false;
};

// The largest subset with a tree. In a tree, the yes answers lead from the top
// to a last word; every letter asked on that way peels off, as its no-branch,
// the words still in play that lack it, and that branch needs a tree with one
// no fewer. So the best subset of a set either keeps one word, or asks a
// letter that some but not all of its words hold and keeps the best of those
// lacking it (one no fewer) together with the best of those holding it. The
// sets met are those holding some letters and lacking a few; each is solved
// once. Trying every letter makes the result exact; trying only the few held
// by most words (`width`) is far quicker and usually as good.
class Search {
 public:
  Search(const std::vector<Signature>& sigs, std::size_t width, Budget& budget)
      : sigs_(sigs), width_(width), budget_(budget), size_(sigs.size(), 1) {
    for (std::size_t id = 0; id < sigs.size(); ++id)
      sigs[id].ForEach([&](unsigned char letter) {
        ++size_[id];
        auto& holders = holders_[letter];
        if (holders.Blocks() == 0) holders = WordSet(sigs.size());
        holders.Add(id);
      });
    for (int l = 1; l <= 255; ++l)
      if (holders_[l].Blocks() != 0) letters_.push_back(static_cast<unsigned char>(l));
  }

  // The largest subset of `set` with a tree of `allowance` no answers; among
  // those the one keeping the earliest words. Meaningless once the budget is
  // exhausted.
  WordSet Best(const WordSet& set, int allowance) {
    const std::size_t n = set.Count();
    if (n <= 1) return set;
    WordSet best(sigs_.size());
    best.Add(set.First());
    if (allowance <= 0) return best;
    auto& memo = memo_[allowance];
    if (!budget_.Spend(set.Blocks())) return best;
    if (auto it = memo.find(set); it != memo.end()) return it->second;
    if (!budget_.Spend(letters_.size() * set.Blocks())) return best;

    const bool whole = HasTree(set, allowance);
    if (budget_.Exhausted()) return best;
    if (whole) {
      best = set;
    } else {
      // Letters that some but not all words hold, held by most first.
      std::vector<std::pair<std::size_t, unsigned char>> splits;
      for (auto letter : letters_)
        if (const auto lacking = set.CountOutside(holders_[letter]); lacking > 0 && lacking < n)
          splits.emplace_back(lacking, letter);
      std::stable_sort(splits.begin(), splits.end(), [](auto a, auto b) { return a.first < b.first; });

      std::vector<WordSet> asked;  // letters that split alike lead to the same answer
      for (auto [count, letter] : splits) {
        if (asked.size() == width_) break;
        WordSet lacking = set.Within(holders_[letter], false);
        if (std::find(asked.begin(), asked.end(), lacking) != asked.end()) continue;
        WordSet kept = Best(lacking, allowance - 1);
        kept |= Best(set.Within(holders_[letter], true), allowance);
        if (budget_.Exhausted()) return best;
        if (Better(kept, best)) best = std::move(kept);
        if (best.Count() + 1 == n && !best.Has(set.Last())) break;  // all but the latest word: unbeatable
        asked.push_back(std::move(lacking));
      }
    }
    memo.emplace(set, best);
    return best;
  }

 private:
  // Solvable(), paid for by the letters it looks at.
  bool HasTree(const WordSet& set, int allowance) {
    scratch_.clear();
    std::uint64_t work = 0;
    set.ForEach([&](std::size_t id) {
      scratch_.push_back(sigs_[id]);
      work += size_[id];
    });
    return budget_.Spend(work) && Solvable(scratch_, allowance);
  }

  const std::vector<Signature>& sigs_;
  const std::size_t width_;
  Budget& budget_;
  std::array<WordSet, 256> holders_;    // the words holding each letter
  std::vector<unsigned char> letters_;  // the letters some word holds
  std::vector<std::uint64_t> size_;     // 1 + the letters of each word
  std::unordered_map<int, std::unordered_map<WordSet, WordSet, WordSet::Hash>> memo_;  // by allowance
  std::vector<Signature> scratch_;
};

// Each word in list order, kept while the kept words still have a tree.
WordSet KeepInOrder(const std::vector<Signature>& sigs, int allowance) {
  WordSet kept(sigs.size());
  std::vector<Signature> keptSigs;
  for (std::size_t id = 0; id < sigs.size(); ++id) {
    keptSigs.push_back(sigs[id]);
    if (Solvable(keptSigs, allowance))
      kept.Add(id);
    else
      keptSigs.pop_back();
  }
  return kept;
}

std::string JoinWords(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

std::string Plural(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string SameLettersLine(const LineList& words, const std::vector<std::size_t>& group) {
  std::vector<std::string> spellings;
  for (auto i : group)
    if (std::find(spellings.begin(), spellings.end(), words[i]) == spellings.end()) spellings.push_back(words[i]);
  if (spellings.size() == 1) {
    if (spellings.front().empty()) return std::to_string(group.size()) + " empty words cannot be told apart";
    return spellings.front() + " is in the list " + std::to_string(group.size()) + " times";
  }
  // Keep the line short: case variants of a long word can be many.
  constexpr std::size_t kShown = 4;
  if (spellings.size() > kShown + 1) {
    const std::size_t more = spellings.size() - kShown;
    spellings.resize(kShown);
    spellings.push_back(std::to_string(more) + " more");
  }
  return JoinWords(spellings) + " use the same letters";
}

std::string TooManyLine(int allowance) {
  const char* count = allowance == 1 ? "one *no* answer" : allowance == 2 ? "two *no* answers" : nullptr;
  return "too many words for " + (count ? std::string(count) : std::to_string(allowance) + " *no* answers");
}

}  // namespace

std::vector<std::vector<std::size_t>> SameLetterGroups(const LineList& words) {
  std::vector<Signature> sigs(words.begin(), words.end());
  auto groups = LetterClasses(sigs);
  std::erase_if(groups, [](const auto& g) { return g.size() < 2; });
  return groups;
}

Suggestion Suggest(const LineList& words, int allowance, std::uint64_t work) {
  Suggestion s;
  s.allowance = allowance;
  const std::vector<Signature> sigs(words.begin(), words.end());
  if (Solvable(sigs, allowance)) return s;

  // Only the first word of each class can stay; the search works on those.
  const auto classes = LetterClasses(sigs);
  std::vector<std::size_t> first;
  std::vector<Signature> firstSigs;
  for (const auto& c : classes) {
    first.push_back(c.front());
    firstSigs.push_back(sigs[c.front()]);
    if (c.size() > 1) s.sameLetters.push_back(c);
  }

  WordSet kept(first.size());
  for (std::size_t id = 0; id < first.size(); ++id) kept.Add(id);
  s.tooMany = !Solvable(firstSigs, allowance);
  if (s.tooMany) {
    const WordSet all = kept;
    kept = KeepInOrder(firstSigs, allowance);
    // A quick narrow search first, so that a list too hard for the full one
    // still gets more than the pass in list order.
    Budget budget(work);
    constexpr std::size_t kNarrow = 3, kEveryLetter = 255;
    for (std::size_t width : {kNarrow, kEveryLetter}) {
      WordSet best = Search(firstSigs, width, budget).Best(all, allowance);
      if (budget.Exhausted()) break;
      if (Better(best, kept)) kept = std::move(best);
    }
    s.fewest = !budget.Exhausted();
  }

  std::vector<bool> keep(words.size());
  kept.ForEach([&](std::size_t id) { keep[first[id]] = true; });
  for (std::size_t i = 0; i < words.size(); ++i)
    if (!keep[i]) s.drop.push_back(i);
  return s;
}

std::vector<std::string> Reasons(const LineList& words, const Suggestion& s) {
  std::vector<std::string> lines;
  for (const auto& group : s.sameLetters) lines.push_back(SameLettersLine(words, group));
  if (s.tooMany) lines.push_back(TooManyLine(s.allowance));
  return lines;
}

std::string Summary(const LineList& words, const Suggestion& s) {
  if (s.drop.empty()) return {};
  auto reasons = Reasons(words, s);
  constexpr std::size_t kShown = 2;
  if (reasons.size() > kShown + 1) {
    const std::size_t more = reasons.size() - kShown;
    reasons.resize(kShown);
    reasons.push_back("and " + std::to_string(more) + " more");
  }
  std::string text = "No tree: ";
  for (const auto& r : reasons) text += r + "; ";
  return text + "dropping " + Plural(s.drop.size(), "word", "words") + " gives a tree.";
}

}  // namespace orvella
