#include "tree/optimize.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <vector>

#include "tree/rank.h"
#include "tree/signature.h"
#include "tree/wordset.h"
#include "tree/work.h"

namespace orvella {
namespace {

// What a tree costs: the goal's total first, the other total second. Pairs
// compare in that order and add up over the two sides of a question, so the
// best tree of a set asks the best question over the best trees of its sides.
struct Cost {
  std::int64_t first = 0;
  std::int64_t second = 0;

  friend auto operator<=>(const Cost&, const Cost&) = default;
  friend Cost operator+(Cost a, Cost b) { return {a.first + b.first, a.second + b.second}; }
  friend Cost operator-(Cost a, Cost b) { return {a.first - b.first, a.second - b.second}; }
};

constexpr Cost kNever{std::int64_t{1} << 60, 0};  // the cost of a set without a tree
constexpr Cost kTie{0, 1};                        // the least difference between two costs

// What asking a question of n words, `lacking` of them without the letter,
// adds: every word one question, every word that lacks it one no answer.
Cost StepCost(Goal goal, std::size_t n, std::size_t lacking) {
  const auto q = static_cast<std::int64_t>(n), m = static_cast<std::int64_t>(lacking);
  return goal == Goal::FewestMisses ? Cost{m, q} : Cost{q, m};
}

// The largest set searched exactly; larger lists only improve their smaller
// subtrees. It bounds the depth of the recursion and the size of the bound
// table.
constexpr std::size_t kLargest = 512;

// Memory the remembered sets may take; past it the search goes on without
// remembering more.
constexpr std::size_t kMemoBytes = std::size_t{32} << 20;

// Besides its size, what limits the trees of a set.
struct Reach {
  std::size_t splitting;  // ways letters split the set
  std::size_t held;       // at least the most splitting letters one word holds

  // A question's sides: its letter splits neither, and every word of the yes
  // side holds it.
  Reach Yes() const { return {splitting - 1, held - 1}; }
  Reach No() const { return {splitting - 1, held}; }
};

// Lower bounds on the cost of a set from its size and reach.
class Bounds {
 public:
  Bounds(Goal goal, int misses, std::size_t largest) : goal_(goal), depth_(static_cast<std::size_t>(misses) + 1) {
    // depth_[a][n]: the least total depth of n leaves below questions that
    // split, with at most a no answers on a path. A question over n leaves
    // adds n; its no side has one no fewer.
    constexpr std::int64_t kNone = kNever.first;
    for (std::size_t a = 0; a < depth_.size(); ++a) {
      auto& d = depth_[a];
      d.assign(largest + 1, kNone);
      d[0] = d[1] = 0;
      if (a == 0) continue;
      const auto& fewer = depth_[a - 1];
      for (std::size_t n = 2; n <= largest; ++n)
        for (std::size_t yes = 1; yes < n; ++yes)
          if (fewer[n - yes] < kNone)
            d[n] = std::min(d[n], static_cast<std::int64_t>(n) + d[yes] + fewer[n - yes]);
    }
  }

  // The least cost of n words with `allowance` no answers. Every path asks
  // each way of splitting the words at most once, so at most C(splitting, i)
  // words meet i no answers; only one meets none. The questions answered yes
  // on the way to that word are letters it holds, and each of their no sides
  // holds words the same way: at most held^i words meet i no answers.
  Cost Of(std::size_t n, int allowance, Reach reach) const {
    if (n <= 1) return {};
    if (allowance <= 0) return kNever;
    std::int64_t misses = 0;
    std::size_t left = n - 1;
    std::uint64_t ways = 1, paths = 1;  // C(splitting, i), held^i; past kDeep, enough
    constexpr std::size_t kDeep = 6;
    for (std::size_t i = 1; i <= static_cast<std::size_t>(allowance) && left > 0; ++i) {
      if (i > reach.splitting) return kNever;
      if (i < kDeep) {
        ways = ways * (reach.splitting - i + 1) / i;
        paths *= reach.held;
      } else {
        ways = paths = left;
      }
      const std::size_t here = static_cast<std::size_t>(std::min<std::uint64_t>({left, ways, paths}));
      misses += static_cast<std::int64_t>(i * here);
      left -= here;
    }
    if (left > 0) return kNever;
    const auto& d = depth_[static_cast<std::size_t>(allowance)];
    const std::int64_t questions = n < d.size() ? d[n] : static_cast<std::int64_t>(n);
    return goal_ == Goal::FewestMisses ? Cost{misses, questions} : Cost{questions, misses};
  }

 private:
  Goal goal_;
  std::vector<std::vector<std::int64_t>> depth_;
};

// Work counts rough word-wide operations; remembering a set or making one
// takes about as long as this many.
constexpr std::uint64_t kVisit = 16;
constexpr std::uint64_t kSplit = 8;

// Thrown when the work runs out; the search unwinds to where it started.
struct OutOfWork {};

// Work left to the search, counted in rough word-wide operations. A share of
// it can be set aside for one part of the search, which stops when its share
// is spent; the checks it makes spend its share too. The stop flag, when set,
// ends the whole search with Cancelled.
class Shares {
 public:
  Shares(std::uint64_t left, const std::atomic<bool>* stop) : whole_(left, stop), share_(whole_.Child(left)) {}
  Shares(const Shares&) = delete;
  Shares& operator=(const Shares&) = delete;

  void Share(std::uint64_t share) { share_ = whole_.Child(share); }
  void Spend(std::uint64_t work) {
    if (!share_.Spend(work)) throw OutOfWork{};
  }
  std::uint64_t Left() const { return whole_.Left(); }
  // The rest of the share, for a check that counts its own steps.
  Work Checking() { return share_.Child(Work::kUnlimited); }
  // Ends the share, as a check that ran out of it does.
  [[noreturn]] void Exhaust() {
    share_.Spend(Work::kUnlimited);
    throw OutOfWork{};
  }

 private:
  Work whole_;
  Work share_;  // a child of whole_
};

// A set of words by its 64-bit blocks: a whole set, or the part of a set that
// holds (or lacks) a letter, without making it.
struct Part {
  const std::uint64_t* set;
  const std::uint64_t* holders = nullptr;  // none: the whole set
  bool in = true;

  std::uint64_t operator[](std::size_t b) const {
    return holders == nullptr ? set[b] : set[b] & (in ? holders[b] : ~holders[b]);
  }
};

// What a search knows of the sets it met, for each allowance: open addressing
// in flat arrays, so that remembering a set makes no allocation. It never
// takes more than kMemoBytes; when full it forgets nothing and learns no more.
class Memo {
 public:
  struct Slot {
    Cost cost;
    int allowance = -1;  // -1: free
    bool exact = false;          // else the cost is a lower bound
  };

  explicit Memo(std::size_t blocks) : blocks_(blocks) { Resize(256); }

  const Slot* Find(const Part& key, int allowance) const {
    const Slot& s = slots_[Locate(key, allowance)];
    return s.allowance < 0 ? nullptr : &s;
  }

  void Put(const Part& key, int allowance, Cost cost, bool exact) {
    std::size_t at = Locate(key, allowance);
    if (slots_[at].allowance < 0) {
      if (2 * (used_ + 1) > slots_.size()) {
        if (2 * slots_.size() * (sizeof(Slot) + 8 * blocks_) <= kMemoBytes) {
          Resize(2 * slots_.size());
          at = Locate(key, allowance);
        } else if (4 * (used_ + 1) > 3 * slots_.size()) {
          return;
        }
      }
      ++used_;
      for (std::size_t b = 0; b < blocks_; ++b) keys_[at * blocks_ + b] = key[b];
    }
    slots_[at] = {cost, allowance, exact};
  }

 private:
  // The slot of the key, or the free slot where it belongs.
  std::size_t Locate(const Part& key, int allowance) const {
    std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(allowance);
    for (std::size_t b = 0; b < blocks_; ++b) {
      h = (h ^ key[b]) * 0xBF58476D1CE4E5B9ULL;
      h ^= h >> 29;
    }
    const std::size_t mask = slots_.size() - 1;
    for (auto at = static_cast<std::size_t>(h) & mask;; at = (at + 1) & mask) {
      const Slot& s = slots_[at];
      if (s.allowance < 0) return at;
      if (s.allowance != allowance) continue;
      std::size_t b = 0;
      while (b < blocks_ && keys_[at * blocks_ + b] == key[b]) ++b;
      if (b == blocks_) return at;
    }
  }

  void Resize(std::size_t size) {
    std::vector<Slot> slots(size);
    std::vector<std::uint64_t> keys(size * blocks_);
    slots.swap(slots_);
    keys.swap(keys_);
    for (std::size_t i = 0; i < slots.size(); ++i) {
      if (slots[i].allowance < 0) continue;
      const std::size_t at = Locate({&keys[i * blocks_]}, slots[i].allowance);
      slots_[at] = slots[i];
      std::copy_n(&keys[i * blocks_], blocks_, &keys_[at * blocks_]);
    }
  }

  std::size_t blocks_;
  std::size_t used_ = 0;
  std::vector<Slot> slots_;          // a power of two of them
  std::vector<std::uint64_t> keys_;  // blocks_ for each slot
};

// The best trees of the subsets of a few words. Every set is solved once for
// each allowance and remembered: exactly when its best tree costs less than
// what was asked for, else as a lower bound. A question's lower bound is its
// own cost and the bounds of its sides; questions are tried by that bound, and
// a side is searched only for what could still beat the best question found.
class Search {
 public:
  Search(const Items& items, std::vector<std::uint32_t> ids, Goal goal, const Bounds& bounds, Shares& work)
      : items_(items),
        ids_(std::move(ids)),
        goal_(goal),
        bounds_(bounds),
        work_(work),
        blocks_((ids_.size() + 63) / 64),
        memo_(blocks_) {
    std::array<WordSet, 256> holders;
    if (items_.Variants()) own_ = WordSet(ids_.size());
    for (std::size_t i = 0; i < ids_.size(); ++i) {
      sigs_.push_back(items_.sigs[ids_[i]]);
      if (items_.Variants()) {
        words_.push_back(items_.word[ids_[i]]);
        if (items_.Own(ids_[i])) own_.Add(i);
      }
      held_.push_back(0);
      sigs_.back().ForEach([&](unsigned char l) {
        ++held_.back();
        if (holders[l].Blocks() == 0) holders[l] = WordSet(ids_.size());
        holders[l].Add(i);
      });
    }
    for (int l = 1; l <= 255; ++l)
      if (holders[l].Blocks() != 0) {
        places_.push_back(static_cast<unsigned char>(l));
        holders_.push_back(std::move(holders[l]));
      }
    work_.Spend(ids_.size() * (places_.size() + 1));
  }

  WordSet All() const { return WordSet::All(ids_.size()); }
  std::size_t Size() const { return ids_.size(); }

  // The cost of the best tree of `set` (n words) with `allowance` no answers
  // when it is below `limit`; else a lower bound of at least `limit`.
  Cost Best(const WordSet& set, std::size_t n, int allowance, Cost limit) {
    if (n <= 1 || OneWord(set)) return {};
    if (allowance <= 0) return kNever;
    if (n == 2 && words_.empty()) return StepCost(goal_, 2, 1);
    work_.Spend(kVisit + places_.size() * blocks_);
    const Part whole{set.Data()};
    Cost known{};
    if (const auto* m = memo_.Find(whole, allowance)) {
      if (m->exact || m->cost >= limit) return m->cost;
      known = m->cost;
    }

    Reach reach{};
    std::vector<Split> splits = SplitsOf(set, n, allowance, reach);
    Cost bound = std::max(known, bounds_.Of(Weight(whole, n), allowance, reach));
    std::erase_if(splits, [](const Split& s) { return s.bound >= kNever; });
    std::stable_sort(splits.begin(), splits.end(), [](const Split& a, const Split& b) { return a.bound < b.bound; });

    Cost best = limit;
    bool found = false;
    if (bound < limit) {
      for (auto& s : splits) {
        if (s.bound >= best) break;
        const WordSet& holders = holders_[s.slot];
        const WordSet no = set.Within(holders, false);
        const std::size_t noCount = n - s.yesCount;
        const Cost noBound = Known({no.Data()}, noCount, allowance - 1, reach.No());
        if (!HasTree(no, noCount, allowance - 1, noBound)) {
          s.bound = kNever;
          continue;
        }
        const Cost yesLimit = best - s.step - noBound;
        const Cost yes = Best(set.Within(holders, true), s.yesCount, allowance, yesLimit);
        if (yes >= yesLimit) {
          s.bound = std::max(s.bound, s.step + yes + noBound);
          continue;
        }
        const Cost noLimit = best - s.step - yes;
        const Cost noCost = Best(no, noCount, allowance - 1, noLimit);
        if (noCost >= noLimit) {
          s.bound = std::max(s.bound, s.step + yes + noCost);
          continue;
        }
        best = s.step + yes + noCost;
        found = true;
      }
    }
    if (found) {
      memo_.Put(whole, allowance, best, true);
      return best;
    }
    Cost least = kNever;
    for (const auto& s : splits) least = std::min(least, s.bound);
    bound = std::max(bound, least);
    memo_.Put(whole, allowance, bound, bound >= kNever);
    return bound;
  }

  // Writes the best tree of `set` with `allowance` no answers into `tree`;
  // among questions of equal cost the place ranked first in the set's own
  // ranking. Returns its top node.
  std::int32_t Write(const WordSet& set, int allowance, PlaceTree& tree) {
    const std::size_t n = set.Count();
    if (n == 1 || OneWord(set)) return tree.AddLeaf(ids_[set.First()]);
    const Cost best = Best(set, n, allowance, kNever);

    LetterCounts counts{};
    set.ForEach([&](std::size_t i) { CountLetters(*items_.text[ids_[i]], counts); });
    std::array<std::uint32_t, 256> held{};
    if (!items_.questions.Plain())
      for (std::size_t l = 0; l < places_.size(); ++l)
        held[places_[l]] = static_cast<std::uint32_t>(set.CountWithin(holders_[l]));
    const Part whole{set.Data()};
    for (char c : items_.questions.Rank(counts, held)) {
      const auto place = static_cast<unsigned char>(c);
      const auto slot = std::lower_bound(places_.begin(), places_.end(), place) - places_.begin();
      const WordSet& holders = holders_[static_cast<std::size_t>(slot)];
      const std::size_t yesCount = set.CountWithin(holders);
      if (yesCount == 0 || yesCount == n) continue;
      const WordSet yes = set.Within(holders, true), no = set.Within(holders, false);
      const Cost noBound = Known({no.Data()}, n - yesCount, allowance - 1, {places_.size(), places_.size()});
      if (!HasTree(no, n - yesCount, allowance - 1, noBound)) continue;
      const Cost step = StepCost(goal_, Weight(whole, n), Weight({no.Data()}, n - yesCount));
      const Cost yesLimit = best - step - noBound + kTie;
      const Cost yesCost = Best(yes, yesCount, allowance, yesLimit);
      if (yesCost >= yesLimit) continue;
      const Cost noLimit = best - step - yesCost + kTie;
      if (Best(no, n - yesCount, allowance - 1, noLimit) >= noLimit) continue;
      const std::int32_t noNode = Write(no, allowance - 1, tree);
      const std::int32_t yesNode = Write(yes, allowance, tree);
      return tree.AddQuestion(place, yesNode, noNode);
    }
    throw std::logic_error("the goal search lost the best question of a set");
  }

 private:
  struct Split {
    std::size_t slot;  // the index of its place in places_
    std::size_t yesCount;
    Cost step;
    Cost bound;
  };

  // The questions that split `set`, one for each way of splitting it, with
  // lower bounds; kNever where the no side is too large for its allowance.
  // Whether the no side has a tree is left to the moment it is needed. Sets
  // `reach`.
  std::vector<Split> SplitsOf(const WordSet& set, std::size_t n, int allowance, Reach& reach) {
    std::vector<Split> splits;
    std::size_t common = 0;  // letters every word holds
    const std::uint64_t* words = set.Data();
    for (std::size_t l = 0; l < places_.size(); ++l) {
      const std::size_t yesCount = set.CountWithin(holders_[l]);
      common += yesCount == n;
      if (yesCount == 0 || yesCount == n) continue;
      // Letters that split alike lead to the same cost.
      const auto alike = [&](const Split& s) {
        if (s.yesCount != yesCount) return false;
        const std::uint64_t *a = holders_[l].Data(), *b = holders_[s.slot].Data();
        for (std::size_t i = 0; i < blocks_; ++i)
          if ((words[i] & a[i]) != (words[i] & b[i])) return false;
        return true;
      };
      if (std::none_of(splits.begin(), splits.end(), alike))
        splits.push_back({l, yesCount,
                          StepCost(goal_, Weight({words}, n), Weight({words, holders_[l].Data(), false}, n - yesCount)),
                          {}});
    }
    std::size_t most = 0;
    set.ForEach([&](std::size_t i) { most = std::max(most, held_[i]); });
    reach = {splits.size(), most - common};
    work_.Spend(splits.size() * (kSplit + blocks_) + n);
    for (auto& s : splits) {
      const std::uint64_t* holders = holders_[s.slot].Data();
      const Cost no = Known({words, holders, false}, n - s.yesCount, allowance - 1, reach.No());
      s.bound = no >= kNever ? kNever : s.step + no + Known({words, holders, true}, s.yesCount, allowance, reach.Yes());
    }
    return splits;
  }

  // What is known of the cost of a set: the remembered bound, or the bound
  // from its size.
  Cost Known(const Part& set, std::size_t n, int allowance, Reach reach) const {
    if (n <= 1) return {};
    if (allowance <= 0 && words_.empty()) return kNever;
    if (const auto* m = memo_.Find(set, allowance)) return m->cost;
    // One word's spellings need no question; whether they are is HasTree's to tell.
    if (allowance <= 0) return {};
    return bounds_.Of(Weight(set, n), allowance, reach);
  }

  // Whether the items of a set are all one word's spellings.
  bool OneWord(const WordSet& set) const { return !words_.empty() && words_[set.First()] == words_[set.Last()]; }

  // How many of a set's n items count: each word's own spelling.
  std::size_t Weight(const Part& set, std::size_t n) const {
    if (words_.empty()) return n;
    std::size_t w = 0;
    for (std::size_t b = 0; b < blocks_; ++b) w += static_cast<std::size_t>(std::popcount(set[b] & own_.Data()[b]));
    return w;
  }

  // Whether a set has a tree at all, by the quick check, remembered: when it
  // has, with `bound` as a lower bound of its cost. The check takes longer
  // the more no answers it may use.
  bool HasTree(const WordSet& set, std::size_t n, int allowance, Cost bound) {
    if (n <= static_cast<std::size_t>(allowance) + 1) return true;
    if (bound >= kNever) return false;
    const Part whole{set.Data()};
    if (const auto* m = memo_.Find(whole, allowance)) return m->cost < kNever;
    scratch_.clear();
    scratchWords_.clear();
    set.ForEach([&](std::size_t i) {
      scratch_.push_back(sigs_[i]);
      if (!words_.empty()) scratchWords_.push_back(words_[i]);
    });
    work_.Spend((n * places_.size()) << std::min(allowance, 16));
    Work check = work_.Checking();
    const bool has = SolvableDistinct(scratch_, allowance, &check, scratchWords_);
    if (check.Exhausted()) work_.Exhaust();
    memo_.Put(whole, allowance, has ? bound : kNever, !has);
    return has;
  }

  const Items& items_;
  const std::vector<std::uint32_t> ids_;  // the index of each item searched
  const Goal goal_;
  const Bounds& bounds_;
  Shares& work_;
  const std::size_t blocks_;
  std::vector<Signature> sigs_;
  std::vector<std::uint32_t> words_;  // with variants: each item's word
  WordSet own_;                       // with variants: the items that are their word's own spelling
  std::vector<std::size_t> held_;      // the places of each item
  std::vector<unsigned char> places_;  // the places some item holds, ascending
  std::vector<WordSet> holders_;       // for each of them the items holding it
  Memo memo_;
  std::vector<Signature> scratch_;
  std::vector<std::uint32_t> scratchWords_;
};

// A tree whose subtrees are replaced, one at a time, by the best trees of their
// words: the costs add up, so each one improves the whole. The list's own
// search serves a short list; a long one gets a small search for each subtree.
class Improver {
 public:
  Improver(const Items& items, int misses, Goal goal, const Bounds& bounds, Shares& work, Search* whole)
      : items_(items), misses_(misses), goal_(goal), bounds_(bounds), work_(work), whole_(whole) {}

  // The tree with every largest subtree of three to `most` words improved,
  // as far as `share` of the work for each allows.
  PlaceTree Pass(const PlaceTree& tree, std::size_t most, std::uint64_t share) {
    from_ = &tree;
    most_ = most;
    share_ = share;
    Measure();
    PlaceTree to;
    to.nodes.reserve(tree.nodes.size());
    to_ = &to;
    to.root = Copy(tree.root, misses_, true);
    return to;
  }

 private:
  // The words and the cost of every node's subtree; children before parents.
  void Measure() {
    const PlaceTree& t = *from_;
    std::vector<std::int32_t> order{t.root};
    for (std::size_t i = 0; i < order.size(); ++i)
      if (!t[order[i]].IsLeaf()) {
        order.push_back(t[order[i]].no);
        order.push_back(t[order[i]].yes);
      }
    size_.assign(t.nodes.size(), 1);
    cost_.assign(t.nodes.size(), Cost{});
    for (auto i = order.rbegin(); i != order.rend(); ++i) {
      const auto& n = t[*i];
      if (n.IsLeaf()) continue;
      const auto at = static_cast<std::size_t>(*i), yes = static_cast<std::size_t>(n.yes),
                 no = static_cast<std::size_t>(n.no);
      size_[at] = size_[yes] + size_[no];
      cost_[at] = StepCost(goal_, size_[at], size_[no]) + cost_[yes] + cost_[no];
    }
  }

  // Copies the subtree at `node`, improving its largest small subtrees when
  // `improve`. Yes branches are followed in a loop, so the recursion is only
  // as deep as the allowance.
  std::int32_t Copy(std::int32_t node, int allowance, bool improve) {
    std::int32_t top = -1, last = -1;
    for (;;) {
      const auto& n = (*from_)[node];
      const std::size_t size = size_[static_cast<std::size_t>(node)];
      const bool whole = n.IsLeaf() || (improve && size <= most_ && size >= 3);
      const std::int32_t next = n.IsLeaf() ? to_->AddLeaf(n.item)
                                : whole    ? Improve(node, allowance)
                                           : to_->AddQuestion(n.place, -1, Copy(n.no, allowance - 1, improve));
      if (last < 0)
        top = next;
      else
        to_->nodes[static_cast<std::size_t>(last)].yes = next;
      if (whole) return top;
      last = next;
      node = n.yes;
    }
  }

  // The best tree of a subtree's words, or the subtree as it is when its share
  // of the work does not suffice.
  std::int32_t Improve(std::int32_t node, int allowance) {
    std::vector<std::uint32_t> ids;
    for (std::vector<std::int32_t> stack{node}; !stack.empty();) {
      const auto& n = (*from_)[stack.back()];
      stack.pop_back();
      if (n.IsLeaf()) {
        ids.push_back(n.item);
      } else {
        stack.push_back(n.no);
        stack.push_back(n.yes);
      }
    }
    const std::size_t mark = to_->nodes.size();
    try {
      work_.Share(share_);
      std::unique_ptr<Search> local;
      Search* search = whole_;
      WordSet set;
      if (search) {
        set = WordSet(search->Size());
        for (auto id : ids) set.Add(id);
      } else {
        local = std::make_unique<Search>(items_, std::move(ids), goal_, bounds_, work_);
        search = local.get();
        set = search->All();
      }
      const Cost limit = cost_[static_cast<std::size_t>(node)] + kTie;
      if (search->Best(set, set.Count(), allowance, limit) < limit) return search->Write(set, allowance, *to_);
    } catch (const OutOfWork&) {
      to_->nodes.resize(mark);
    }
    return Copy(node, allowance, false);
  }

  const Items& items_;
  const int misses_;
  const Goal goal_;
  const Bounds& bounds_;
  Shares& work_;
  Search* const whole_;
  const PlaceTree* from_ = nullptr;
  PlaceTree* to_ = nullptr;
  std::size_t most_ = 0;
  std::uint64_t share_ = 0;
  std::vector<std::size_t> size_;  // words below each node
  std::vector<Cost> cost_;         // the cost of each node's subtree
};

// The cost of a tree of items: the questions and no answers of each word's
// own spelling on its way to a leaf.
Cost CostOf(Goal goal, const Items& items, const PlaceTree& tree) {
  std::int64_t q = 0, m = 0;
  if (!items.Variants()) {
    ForEachLeafOf(tree, [&](std::int32_t, int questions, int misses) {
      q += questions;
      m += misses;
    });
  } else {
    for (const std::uint32_t item : items.own)
      for (std::int32_t node = tree.root; !tree[node].IsLeaf();) {
        const bool yes = items.sigs[item].Has(tree[node].place);
        ++q;
        m += !yes;
        node = yes ? tree[node].yes : tree[node].no;
      }
  }
  return goal == Goal::FewestMisses ? Cost{m, q} : Cost{q, m};
}

// How much of the work one subtree may take, and how much the small
// subtrees of a short list may take before the whole list's search.
constexpr std::uint64_t kSubtreeShare = 16;
constexpr std::uint64_t kSmallShare = 2;

}  // namespace

Optimized Optimize(const Items& items, int misses, Goal goal, std::uint64_t work, const PlaceTree& first,
                   const std::atomic<bool>* stop) {
  const std::size_t n = items.Size();
  Shares left(work, stop);
  const Bounds bounds(goal, misses, std::min(n, kLargest));
  std::unique_ptr<Search> whole;
  if (n <= kLargest) {
    try {
      std::vector<std::uint32_t> ids(n);
      for (std::uint32_t i = 0; i < n; ++i) ids[i] = i;
      whole = std::make_unique<Search>(items, std::move(ids), goal, bounds, left);
    } catch (const OutOfWork&) {
      return {first, false};
    }
  }

  // Small subtrees first, then larger ones: each pass gives the next a
  // better tree to beat, and a short list's search remembers what they found.
  // A subtree's leaves tell its words, not all their spellings: with
  // variants only the whole list's search can be trusted.
  PlaceTree tree = first;
  Improver improver(items, misses, goal, bounds, left, whole.get());
  for (std::size_t most = 8; most < std::min(n, kLargest + 1) && !items.Variants(); most *= 2) {
    if (whole && left.Left() < work - work / kSmallShare) break;
    try {
      left.Share(left.Left());
      left.Spend(tree.nodes.size());
    } catch (const OutOfWork&) {
      break;
    }
    tree = improver.Pass(tree, most, work / kSubtreeShare);
  }
  if (!whole) return {std::move(tree), false};

  try {
    left.Share(left.Left());
    const WordSet all = whole->All();
    const Cost limit = CostOf(goal, items, tree) + kTie;
    if (whole->Best(all, n, misses, limit) < limit) {
      PlaceTree best;
      best.nodes.reserve(2 * n);
      best.root = whole->Write(all, misses, best);
      return {std::move(best), true};
    }
  } catch (const OutOfWork&) {
  }
  return {std::move(tree), false};
}

}  // namespace orvella
