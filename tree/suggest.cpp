#include "suggest.h"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>
#include <optional>
#include <unordered_map>

#include "signature.h"
#include "tree/items.h"
#include "tree/search.h"
#include "tree/work.h"
#include "wordset.h"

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
  Search(const std::vector<Signature>& sigs, std::size_t width, Work& budget)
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
    return budget_.Spend(work) && Solvable(scratch_, allowance, &budget_);
  }

  const std::vector<Signature>& sigs_;
  const std::size_t width_;
  Work& budget_;
  std::array<WordSet, 256> holders_;    // the words holding each letter
  std::vector<unsigned char> letters_;  // the letters some word holds
  std::vector<std::uint64_t> size_;     // 1 + the letters of each word
  std::unordered_map<int, std::unordered_map<WordSet, WordSet, WordSet::Hash>> memo_;  // by allowance
  std::vector<Signature> scratch_;
};

// Each word in list order, kept while the kept words still have a tree;
// once the work is exhausted, no further word.
WordSet KeepInOrder(const std::vector<Signature>& sigs, int allowance, Work& work) {
  WordSet kept(sigs.size());
  std::vector<Signature> keptSigs;
  for (std::size_t id = 0; id < sigs.size(); ++id) {
    keptSigs.push_back(sigs[id]);
    if (Solvable(keptSigs, allowance, &work))
      kept.Add(id);
    else
      keptSigs.pop_back();
    if (work.Exhausted()) break;
  }
  return kept;
}

}  // namespace

std::vector<std::vector<std::size_t>> SameLetterGroups(const LineList& words) {
  std::vector<Signature> sigs(words.begin(), words.end());
  auto groups = LetterClasses(sigs);
  std::erase_if(groups, [](const auto& g) { return g.size() < 2; });
  return groups;
}

namespace {

// The suggestion for words given by the questions they answer yes to.
Suggestion SuggestSignatures(const std::vector<Signature>& sigs, int allowance, std::uint64_t work,
                             const std::atomic<bool>* stop) {
  Suggestion s;
  s.allowance = allowance;
  Work check(kCheckWork, stop);
  if (Solvable(sigs, allowance, &check)) return s;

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
  // Without same-letter words the first words are the whole list, already
  // checked: a second check on what is left of the work could only run out.
  s.tooMany = first.size() == sigs.size() || !Solvable(firstSigs, allowance, &check);
  s.unsettled = check.Exhausted();
  if (s.tooMany) {
    const WordSet all = kept;
    Work inOrder(kKeepInOrderWork, stop);
    kept = KeepInOrder(firstSigs, allowance, inOrder);
    // A quick narrow search first, so that a list too hard for the full one
    // still gets more than the pass in list order.
    Work budget(work, stop);
    constexpr std::size_t kNarrow = 3, kEveryLetter = 255;
    for (std::size_t width : {kNarrow, kEveryLetter}) {
      WordSet best = Search(firstSigs, width, budget).Best(all, allowance);
      if (budget.Exhausted()) break;
      if (Better(best, kept)) kept = std::move(best);
    }
    // The full search, once it ends, beats any pass in list order.
    s.fewest = !budget.Exhausted() && !s.unsettled;
  }

  std::vector<bool> keep(sigs.size());
  kept.ForEach([&](std::size_t id) { keep[first[id]] = true; });
  for (std::size_t i = 0; i < sigs.size(); ++i)
    if (!keep[i]) s.drop.push_back(i);
  return s;
}

// The suggestion for words with other spellings: a word clashes with the
// words before it when a spelling of each answers every question alike; the
// words are then kept in list order while all their spellings can be routed.
Suggestion SuggestSpellings(const Items& items, std::size_t words, int allowance, const std::atomic<bool>* stop) {
  Suggestion s;
  s.allowance = allowance;
  Work check(kCheckWork, stop);
  if (Solvable(items.sigs, allowance, &check, items.word)) return s;
  s.fewest = false;

  std::vector<bool> later(words);  // a later word of a group
  for (const auto& group : LetterClasses(items.sigs)) {
    std::vector<std::size_t> owners;
    bool others = false;
    for (auto i : group) {
      if (std::find(owners.begin(), owners.end(), items.WordOf(i)) == owners.end()) owners.push_back(items.WordOf(i));
      others |= !items.Own(i);
    }
    if (owners.size() < 2) continue;
    std::sort(owners.begin(), owners.end());
    for (std::size_t k = 1; k < owners.size(); ++k) later[owners[k]] = true;
    if (!others) {
      s.sameLetters.push_back(owners);
      continue;
    }
    auto& clash = s.clashes.emplace_back();
    for (auto i : group) clash.push_back({*items.text[i], items.WordOf(i)});
  }
  std::sort(s.clashes.begin(), s.clashes.end(), [](const auto& a, const auto& b) { return a.front().word < b.front().word; });

  std::vector<Signature> sigs;
  std::vector<std::uint32_t> owners;
  for (std::size_t i = 0; i < items.Size(); ++i)
    if (!later[items.WordOf(i)]) {
      sigs.push_back(items.sigs[i]);
      owners.push_back(items.WordOf(i));
    }
  s.tooMany = !Solvable(sigs, allowance, &check, owners);
  s.unsettled = check.Exhausted();

  // Each word in list order, kept while the kept words' spellings can all be routed.
  Work inOrder(kKeepInOrderWork, stop);
  std::vector<bool> kept(words);
  sigs.clear();
  owners.clear();
  for (std::size_t i = 0; i < items.Size();) {
    const std::uint32_t w = items.WordOf(i);
    const std::size_t mark = sigs.size();
    for (; i < items.Size() && items.WordOf(i) == w; ++i) {
      sigs.push_back(items.sigs[i]);
      owners.push_back(w);
    }
    kept[w] = !inOrder.Exhausted() && Solvable(sigs, allowance, &inOrder, owners);
    if (!kept[w]) {
      sigs.resize(mark);
      owners.resize(mark);
    }
  }
  for (std::size_t w = 0; w < words; ++w)
    if (!kept[w]) s.drop.push_back(w);
  return s;
}

}  // namespace

Suggestion Suggest(const LineList& words, int allowance, std::uint64_t work, const std::atomic<bool>* stop) {
  return SuggestSignatures({words.begin(), words.end()}, allowance, work, stop);
}

Suggestion Suggest(const Spellings& list, const Asking& asking, int allowance, std::uint64_t work,
                   const std::atomic<bool>* stop) {
  if (list.others.empty() && asking.Plain()) return Suggest(list.words, allowance, work, stop);
  const Items items = MakeItems(list.words, list.others, asking);
  Suggestion s = items.Variants() ? SuggestSpellings(items, list.words.size(), allowance, stop)
                                  : SuggestSignatures(items.sigs, allowance, work, stop);
  if (!items.questions.Complete() && !s.drop.empty()) {
    // The questions without a place may tell apart what the others cannot:
    // the drop still leaves a tree, but why there is none is not known.
    s.sameLetters.clear();
    s.clashes.clear();
    s.tooMany = s.unsettled = true;
    s.fewest = false;
  }
  if (!s.drop.empty() && !asking.avoid.empty()) {
    Asking every = asking;
    every.avoid.clear();
    const Items free = MakeItems(list.words, list.others, every);
    Work check(kCheckWork, stop);
    if (Solvable(free.sigs, allowance, &check, free.word)) s.avoided = AvoidedLetters(asking);
  }
  return s;
}

namespace {

// Whether the words marked in `keep` have a First tree for the options: yes,
// no, or unsettled within `options.check` (none).
std::optional<bool> HasTreeOf(const Spellings& list, const std::vector<bool>& keep, SolveOptions options) {
  Spellings kept;
  std::vector<std::uint32_t> index(list.words.size());
  for (std::size_t w = 0; w < list.words.size(); ++w) {
    if (!keep[w]) continue;
    index[w] = static_cast<std::uint32_t>(kept.words.size());
    kept.words.push_back(list.words[w]);
    if (!list.weights.empty()) kept.weights.push_back(list.weights[w]);
  }
  for (const auto& o : list.others)
    if (keep[o.word]) kept.others.push_back({o.text, index[o.word]});
  options.goal = Goal::First;
  const Solution s = SolveSpellings(kept, options);
  if (s.tree) return true;
  if (s.optimal) return false;
  return std::nullopt;
}

}  // namespace

Suggestion Suggest(const Spellings& list, const SolveOptions& options, std::uint64_t work) {
  Suggestion s = Suggest(list, options.asking, options.misses, work, options.stop);
  if (options.slip == Slip::None) return s;
  std::vector<bool> plain(list.words.size(), true);
  for (const std::size_t i : s.drop) plain[i] = false;
  const auto whole = HasTreeOf(list, plain, options);
  if (whole == true) return s;
  if (!whole) s.unsettled = true;
  s.slipped = true;
  s.fewest = false;
  // Each word the plain suggestion keeps, in list order, kept while the kept
  // words have a tree after a slip; the checks share the work of one pass.
  const auto count = static_cast<std::uint64_t>(list.words.size() - s.drop.size());
  SolveOptions each = options;
  each.check = std::max<std::uint64_t>(kKeepInOrderWork / std::max<std::uint64_t>(count, 1), 1);
  std::vector<bool> keep(list.words.size());
  for (std::size_t w = 0; w < list.words.size(); ++w) {
    if (!plain[w]) continue;
    keep[w] = true;
    const auto has = HasTreeOf(list, keep, each);
    if (has != true) keep[w] = false;
    if (!has) break;  // out of work: no further word
  }
  s.drop.clear();
  for (std::size_t w = 0; w < list.words.size(); ++w)
    if (!keep[w]) s.drop.push_back(w);
  return s;
}

}  // namespace orvella
