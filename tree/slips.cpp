#include "tree/slips.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tree/names.h"
#include "tree/order.h"
#include "tree/rank.h"
#include "tree/signature.h"
#include "tree/wordset.h"
#include "tree/work.h"

namespace orvella {
namespace {

// Early hits keep the weighted no answers of this many depths below a
// subtree's top; a tree that needs a deeper one is set aside and the answer
// is then not proven.
constexpr std::size_t kLevels = 24;

// What a tree costs, in the order the goal compares: misses then questions,
// questions then misses, or for early hits the no answers at each depth and
// then the questions. Costs add up over the two sides of a question, so the
// best tree of a set asks the best question over the best trees of its sides.
struct Cost {
  std::array<std::int64_t, kLevels + 1> v{};

  friend bool operator==(const Cost&, const Cost&) = default;
  friend std::strong_ordering operator<=>(const Cost& a, const Cost& b) { return CompareArrays(a.v, b.v); }
  friend Cost operator+(Cost a, const Cost& b) {
    for (std::size_t i = 0; i < a.v.size(); ++i) a.v[i] += b.v[i];
    return a;
  }
  friend Cost operator-(Cost a, const Cost& b) {
    for (std::size_t i = 0; i < a.v.size(); ++i) a.v[i] -= b.v[i];
    return a;
  }
};

Cost Never() {
  Cost c;
  c.v[0] = std::int64_t{1} << 60;
  return c;
}

Cost Tie() {
  Cost c;
  c.v[kLevels] = 1;
  return c;
}

// Thrown when the work runs out; the search unwinds to where it started.
struct OutOfWork {};

// Larger sets of runs are not searched for the goals: the First tree stays.
constexpr std::size_t kLargestRuns = 4096;
// The sets remembered, at most.
constexpr std::size_t kMemoSets = 1 << 18;
// The most runs searched: far more than any list that settles within the
// work, and small enough that their sets take a few MiB.
constexpr std::size_t kMostRuns = std::size_t{1} << 16;

// Every run a tree must take to its word, and what a question does to a set
// of them.
class Runs {
 public:
  Runs(const Items& items, std::span<const std::uint64_t> weights, const SolveOptions& options, Work& work)
      : items_(items), slip_(options.slip), goal_(options.goal), work_(work) {
    const std::size_t n = items.Size();
    // A list far too large is given up before its runs are made: their sets
    // would outgrow the memory and the work allowed long before it settles.
    Signature held;
    std::size_t runs = n, places = 0;
    for (const auto& s : items.sigs) {
      held |= s;
      if (slip_ == Slip::Overlooked) s.ForEach([&](unsigned char) { ++runs; });
    }
    if (slip_ == Slip::Any) runs += n;
    held.ForEach([&](unsigned char) { ++places; });
    if (runs > kMostRuns) throw OutOfWork{};
    Spend(runs * (places + 1));
    for (std::uint32_t i = 0; i < n; ++i) {
      const std::uint64_t w = !items.Own(i) ? 0 : weights.empty() ? 1 : weights[items.WordOf(i)];
      Add(i, items.sigs[i], w);
    }
    if (slip_ == Slip::Overlooked) {
      spawn_.assign(n, {});
      for (std::uint32_t i = 0; i < n; ++i)
        items.sigs[i].ForEach([&](unsigned char p) {
          Signature s;
          items.sigs[i].ForEach([&](unsigned char q) {
            if (q != p) s.Add(q);
          });
          spawn_[i].emplace_back(p, static_cast<std::uint32_t>(item_.size()));
          Add(i, s, 0);
        });
    } else if (slip_ == Slip::Any) {
      for (std::uint32_t i = 0; i < n; ++i) Add(i, items.sigs[i], 0);
    }
    std::array<bool, 256> present{};
    for (const auto& s : sig_) s.ForEach([&](unsigned char p) { present[p] = true; });
    for (int p = 1; p < 256; ++p)
      if (present[static_cast<std::size_t>(p)]) {
        places_.push_back(static_cast<unsigned char>(p));
        WordSet h(sig_.size());
        for (std::size_t r = 0; r < sig_.size(); ++r)
          if (sig_[r].Has(static_cast<unsigned char>(p))) h.Add(r);
        holders_.push_back(std::move(h));
      }
  }

  std::size_t Size() const { return sig_.size(); }
  // The honest runs: the set a tree starts from.
  WordSet Honest() const {
    WordSet x(sig_.size());
    for (std::size_t i = 0; i < items_.Size(); ++i) x.Add(i);
    return x;
  }
  std::uint32_t ItemOf(std::size_t run) const { return item_[run]; }

  void Spend(std::uint64_t steps) const {
    if (!work_.Spend(steps)) throw OutOfWork{};
  }

  // What asking the place at `slot` of set x does.
  struct Split {
    WordSet yes, no;
    std::int64_t asked = 0, missed = 0;  // weight of the honest runs asked, and answering no
    bool honestNo = false;               // some honest run answers no
  };

  // The split of x by the place at `slot`; false when it does not split
  // (a side empty or the set itself).
  bool Splits(const WordSet& x, std::size_t slot, Split& s) const {
    const WordSet& h = holders_[slot];
    s.yes = x.Within(h, true);
    s.no = x.Within(h, false);
    s.asked = s.missed = 0;
    s.honestNo = false;
    const std::size_t n = items_.Size();
    x.ForEach([&](std::size_t r) {
      if (r >= n) return;
      const bool yes = h.Has(r);
      s.asked += static_cast<std::int64_t>(weight_[r]);
      if (!yes) {
        s.honestNo = true;
        s.missed += static_cast<std::int64_t>(weight_[r]);
      }
      if (slip_ == Slip::Overlooked && yes) {
        for (const auto& [p, run] : spawn_[r])
          if (p == places_[slot]) s.no.Add(run);
      } else if (slip_ == Slip::Any) {
        (yes ? s.no : s.yes).Add(n + r);
      }
    });
    return !s.yes.Empty() && !s.no.Empty() && s.yes != x && s.no != x;
  }

  // Whether every run of a set ends at one word.
  bool OneWord(const WordSet& x) const {
    bool one = true;
    std::uint32_t word = 0;
    bool first = true;
    x.ForEach([&](std::size_t r) {
      const std::uint32_t w = items_.WordOf(item_[r]);
      one = one && (first || w == word);
      word = w;
      first = false;
    });
    return one;
  }

  // Whether a set holds honest runs of more than one word: then it cannot
  // end without a no answer.
  bool HonestWords(const WordSet& x) const {
    const std::size_t n = items_.Size();
    bool first = true, more = false;
    std::uint32_t word = 0;
    x.ForEach([&](std::size_t r) {
      if (r >= n) return;
      const std::uint32_t w = items_.WordOf(item_[r]);
      more = more || (!first && w != word);
      word = w;
      first = false;
    });
    return more;
  }

  bool HasHonest(const WordSet& x) const {
    const std::size_t n = items_.Size();
    return !x.Empty() && x.First() < n;
  }

  // The places of a set in the order the First tree tries them: by the
  // ranking of its runs' spellings.
  std::vector<std::size_t> Ranked(const WordSet& x) const {
    LetterCounts counts{};
    std::array<std::uint32_t, 256> held{};
    std::size_t letters = 0;
    x.ForEach([&](std::size_t r) {
      CountLetters(*items_.text[item_[r]], counts);
      letters += items_.text[item_[r]]->size();
      sig_[r].ForEach([&](unsigned char p) { ++held[p]; });
    });
    Spend(letters + places_.size() * 8);
    std::vector<std::size_t> slots;
    for (char c : items_.questions.Rank(counts, held)) {
      const auto p = static_cast<unsigned char>(c);
      const auto at = std::lower_bound(places_.begin(), places_.end(), p);
      if (at != places_.end() && *at == p) slots.push_back(static_cast<std::size_t>(at - places_.begin()));
    }
    // Places the ranking leaves out last, in order.
    for (std::size_t slot = 0; slot < places_.size(); ++slot)
      if (std::find(slots.begin(), slots.end(), slot) == slots.end()) slots.push_back(slot);
    return slots;
  }

  std::size_t Places() const { return places_.size(); }
  unsigned char Place(std::size_t slot) const { return places_[slot]; }

  // What the honest runs of a set cost at least: their weight and that of
  // the heaviest, and the weighted questions of the best code that tells
  // their words apart (Huffman's): each word's own run needs a leaf of its
  // own, however the questions fall. With any slip, each word's own run is
  // asked one more: where it last parts from another honest word, that
  // word's lie comes along and must still be told apart.
  struct Least {
    std::int64_t weight = 0, heaviest = 0, questions = 0;
  };
  Least HonestLeast(const WordSet& x) const {
    const std::size_t n = items_.Size();
    Least h;
    weights_.clear();
    x.ForEach([&](std::size_t r) {
      if (r >= n || weight_[r] == 0) return;
      const auto w = static_cast<std::int64_t>(weight_[r]);
      weights_.push_back(w);
      h.weight += w;
      h.heaviest = std::max(h.heaviest, w);
    });
    const auto count = static_cast<std::int64_t>(weights_.size());
    if (count < 2) return h;
    if (std::all_of(weights_.begin(), weights_.end(), [&](std::int64_t w) { return w == weights_[0]; })) {
      // Equal weights: a complete tree, 2^k leaves at depth k and the rest one deeper.
      std::int64_t k = 0;
      while ((std::int64_t{2} << k) <= count) ++k;
      h.questions = weights_[0] * (count * k + 2 * (count - (std::int64_t{1} << k)));
    } else {
      // Huffman's merging with two queues: the leaves sorted, the merged
      // subtrees made in ascending order.
      std::sort(weights_.begin(), weights_.end());
      merged_.clear();
      std::size_t leaf = 0, inner = 0;
      const auto take = [&] {
        if (inner == merged_.size() || (leaf < weights_.size() && weights_[leaf] <= merged_[inner]))
          return weights_[leaf++];
        return merged_[inner++];
      };
      for (std::int64_t m = 1; m < count; ++m) {
        const std::int64_t sum = take() + take();
        h.questions += sum;
        merged_.push_back(sum);
      }
    }
    if (slip_ == Slip::Any) h.questions += h.weight;
    return h;
  }

  Slip SlipMode() const { return slip_; }
  Goal GoalOf() const { return goal_; }

 private:
  void Add(std::uint32_t item, const Signature& sig, std::uint64_t weight) {
    item_.push_back(item);
    sig_.push_back(sig);
    weight_.push_back(weight);
  }

  const Items& items_;
  Slip slip_;
  Goal goal_;
  Work& work_;
  std::vector<std::uint32_t> item_;   // each run's item; runs below Size() of items are honest
  std::vector<Signature> sig_;        // the places each run answers yes to
  std::vector<std::uint64_t> weight_; // honest own runs: the word's weight; else 0
  std::vector<std::vector<std::pair<unsigned char, std::uint32_t>>> spawn_;  // overlooked: item, place: run
  std::vector<unsigned char> places_;  // the places some run holds, ascending
  std::vector<WordSet> holders_;       // for each, the runs holding it
  mutable std::vector<std::int64_t> weights_, merged_;  // HonestLeast's room
};

// What trying one question on a set costs: its two sides made, looked up
// and walked run by run, and their memory.
std::uint64_t SplitSteps(const WordSet& x) { return 3 * (x.Blocks() + x.Count()) + 16; }

struct Key {
  WordSet set;
  int allowance;
  friend bool operator==(const Key&, const Key&) = default;
};
struct KeyHash {
  std::size_t operator()(const Key& k) const {
    return WordSet::Hash{}(k.set) ^ (static_cast<std::size_t>(k.allowance) * 0x9E3779B97F4A7C15ULL);
  }
};

// Whether sets of runs have a tree, and their best trees for the goal, each
// set solved once for each allowance and remembered.
class Search {
 public:
  explicit Search(Runs& runs) : runs_(runs), goal_(runs.GoalOf()) {}

  // Whether x has a tree with `allowance` no answers for its honest runs.
  bool Solvable(const WordSet& x, int allowance) {
    if (!runs_.HasHonest(x)) allowance = 0;
    if (runs_.OneWord(x)) return true;
    if (allowance == 0 && runs_.HonestWords(x)) return false;
    Key key{x, allowance};
    if (const auto it = solvable_.find(key); it != solvable_.end()) return it->second;
    runs_.Spend(runs_.Places() * SplitSteps(x));
    bool has = false;
    Runs::Split s;
    if (runs_.SlipMode() != Slip::Any) {
      // The yes side is part of the set, and a set that has a tree keeps one
      // when runs are removed: any question whose no side has a tree may come
      // first.
      WordSet rest = x;
      for (bool progress = true; progress && !has;) {
        progress = false;
        for (std::size_t slot = 0; slot < runs_.Places(); ++slot) {
          if (!runs_.Splits(rest, slot, s) || (s.honestNo && allowance == 0)) continue;
          if (!Solvable(s.no, allowance - 1)) continue;
          rest = std::move(s.yes);
          progress = true;
          has = runs_.OneWord(rest);
          break;
        }
      }
    } else {
      for (std::size_t slot = 0; slot < runs_.Places() && !has; ++slot)
        has = runs_.Splits(x, slot, s) && !(s.honestNo && allowance == 0) && Solvable(s.no, allowance - 1) &&
              Solvable(s.yes, allowance);
    }
    if (solvable_.size() < kMemoSets) solvable_.emplace(std::move(key), has);
    return has;
  }

  // The First tree of a set that has one: at every question the first place
  // of its ranking whose sides have trees.
  std::int32_t WriteFirst(const WordSet& x, int allowance, PlaceTree& tree) {
    if (!runs_.HasHonest(x)) allowance = 0;
    if (runs_.OneWord(x)) return tree.AddLeaf(runs_.ItemOf(x.First()));
    Runs::Split s;
    for (std::size_t slot : runs_.Ranked(x)) {
      if (!runs_.Splits(x, slot, s) || (s.honestNo && allowance == 0)) continue;
      if (!Solvable(s.no, allowance - 1) || !Solvable(s.yes, allowance)) continue;
      const std::int32_t no = WriteFirst(s.no, allowance - 1, tree);
      const std::int32_t yes = WriteFirst(s.yes, allowance, tree);
      return tree.AddQuestion(runs_.Place(slot), yes, no);
    }
    throw std::logic_error("the slip search found no question for a set that has a tree");
  }

  // The cost of the best tree of x when below `limit`; else a lower bound of
  // at least `limit`.
  Cost Best(const WordSet& x, int allowance, Cost limit) {
    if (!runs_.HasHonest(x)) allowance = 0;
    if (runs_.OneWord(x)) return {};
    if (allowance == 0 && runs_.HonestWords(x)) return Never();
    Key key{x, allowance};
    Cost known{};
    if (const auto it = memo_.find(key); it != memo_.end()) {
      if (it->second.exact || it->second.cost >= limit) return it->second.cost;
      known = it->second.cost;
    }
    runs_.Spend(runs_.Places() * SplitSteps(x) + 16);
    struct Option {
      std::size_t slot = 0;
      Runs::Split split;
      Cost step, bound;
    };
    std::vector<Option> options;
    for (std::size_t slot = 0; slot < runs_.Places(); ++slot) {
      Option o;
      o.slot = slot;
      if (!runs_.Splits(x, slot, o.split) || (o.split.honestNo && allowance == 0)) continue;
      o.step = Step(o.split);
      o.bound = Compose(o.step, Known(o.split.yes, allowance), Known(o.split.no, allowance - 1));
      if (o.bound < Never()) options.push_back(std::move(o));
    }
    // The options in order of their bounds; an option is large, so its index moves.
    std::vector<std::uint32_t> order(options.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return options[a].bound < options[b].bound; });
    Cost best = limit;
    bool found = false;
    for (const std::uint32_t i : order) {
      Option& o = options[i];
      if (o.bound >= best) break;
      const Cost noBound = Known(o.split.no, allowance - 1);
      const Cost yesLimit = ChildLimit(best, o.step, noBound);
      const Cost yes = Best(o.split.yes, allowance, yesLimit);
      if (yes >= yesLimit) {
        o.bound = std::max(o.bound, Compose(o.step, yes, noBound));
        continue;
      }
      const Cost noLimit = ChildLimit(best, o.step, yes);
      const Cost no = Best(o.split.no, allowance - 1, noLimit);
      if (no >= noLimit) {
        o.bound = std::max(o.bound, Compose(o.step, yes, no));
        continue;
      }
      best = Compose(o.step, yes, no);
      found = true;
    }
    if (found) {
      Remember(std::move(key), best, true);
      return best;
    }
    Cost bound = Never();
    for (const auto& o : options) bound = std::min(bound, o.bound);
    bound = std::max(known, bound);
    Remember(std::move(key), bound, bound >= Never());
    return bound;
  }

  // Writes the best tree of x; of equal costs the place ranked first.
  std::int32_t WriteBest(const WordSet& x, int allowance, PlaceTree& tree) {
    if (!runs_.HasHonest(x)) allowance = 0;
    if (runs_.OneWord(x)) return tree.AddLeaf(runs_.ItemOf(x.First()));
    const Cost best = Best(x, allowance, Never());
    Runs::Split s;
    for (std::size_t slot : runs_.Ranked(x)) {
      if (!runs_.Splits(x, slot, s) || (s.honestNo && allowance == 0)) continue;
      const Cost yes = Best(s.yes, allowance, Never());
      const Cost no = Best(s.no, allowance - 1, Never());
      if (yes >= Never() || no >= Never() || Compose(Step(s), yes, no) != best) continue;
      const std::int32_t noNode = WriteBest(s.no, allowance - 1, tree);
      const std::int32_t yesNode = WriteBest(s.yes, allowance, tree);
      return tree.AddQuestion(runs_.Place(slot), yesNode, noNode);
    }
    throw std::logic_error("the slip search lost the best question of a set");
  }

  // The cost of a tree of places (the First tree), by its honest runs.
  Cost CostOf(const PlaceTree& tree, const WordSet& all) {
    const auto walk = [&](const auto& self, std::int32_t node, const WordSet& x) -> Cost {
      if (tree[node].IsLeaf()) return {};
      const auto slot = static_cast<std::size_t>(
          std::lower_bound(places_.begin(), places_.end(), tree[node].place) - places_.begin());
      Runs::Split s;
      runs_.Splits(x, slot, s);
      return Compose(Step(s), self(self, tree[node].yes, s.yes), self(self, tree[node].no, s.no));
    };
    places_.clear();
    for (std::size_t slot = 0; slot < runs_.Places(); ++slot) places_.push_back(runs_.Place(slot));
    return walk(walk, tree.root, all);
  }

  // Whether a tree was set aside for being too deep to compare.
  bool Cut() const { return cut_; }

 private:
  struct Entry {
    Cost cost;
    bool exact;
  };

  void Remember(Key key, const Cost& cost, bool exact) {
    if (memo_.size() < kMemoSets || memo_.contains(key)) memo_[std::move(key)] = {cost, exact};
  }

  Cost Step(const Runs::Split& s) const {
    Cost c;
    switch (goal_) {
      case Goal::FewestQuestions: c.v = {s.asked, s.missed}; break;
      case Goal::EarlyHits:
        c.v[0] = s.missed;
        c.v[kLevels] = s.asked;
        break;
      default: c.v = {s.missed, s.asked};
    }
    return c;
  }

  // A question's cost over the best trees of its sides; for early hits the
  // sides' depths move one down. A tree too deep for early hits costs
  // Never(), and the answer is then no longer proven.
  Cost Compose(const Cost& step, const Cost& yes, const Cost& no) {
    if (yes >= Never() || no >= Never()) return Never();
    if (goal_ != Goal::EarlyHits) return step + yes + no;
    Cost c = step;
    if (yes.v[kLevels - 1] != 0 || no.v[kLevels - 1] != 0) {
      cut_ = true;
      return Never();
    }
    for (std::size_t d = 0; d + 1 < kLevels; ++d) c.v[d + 1] += yes.v[d] + no.v[d];
    c.v[kLevels] += yes.v[kLevels] + no.v[kLevels];
    return c;
  }

  // What one side must cost less than for the question to beat `best`,
  // given the cost (or bound) of the other side.
  Cost ChildLimit(const Cost& best, const Cost& step, const Cost& other) const {
    if (best >= Never()) return Never();
    Cost r = best - step;
    if (goal_ != Goal::EarlyHits) return r - other;
    // Both sides move one level down: compare below the top.
    for (std::size_t d = 0; d + 1 < kLevels; ++d) r.v[d + 1] -= other.v[d];
    r.v[kLevels] -= other.v[kLevels];
    if (r.v[0] > 0) return Never();
    if (r.v[0] < 0) return {};
    Cost limit;
    for (std::size_t d = 0; d + 1 < kLevels; ++d) limit.v[d] = r.v[d + 1];
    limit.v[kLevels] = r.v[kLevels];
    return limit;
  }

  // A lower bound of a set's cost: what is remembered, or that the honest
  // runs are asked as few questions as a code that tells their words apart
  // needs (and each at least one), and all but the heaviest word's answer no
  // once.
  Cost Known(const WordSet& x, int allowance) {
    if (!runs_.HasHonest(x)) allowance = 0;
    if (runs_.OneWord(x)) return {};
    if (allowance < 0 || (allowance == 0 && runs_.HonestWords(x))) return Never();
    if (const auto it = memo_.find(Key{x, allowance}); it != memo_.end()) return it->second.cost;
    const auto least = runs_.HonestLeast(x);
    const std::int64_t questions = std::max(least.weight, least.questions);
    const std::int64_t missed = runs_.HonestWords(x) ? least.weight - least.heaviest : 0;
    Cost c;
    switch (goal_) {
      case Goal::FewestQuestions: c.v = {questions, missed}; break;
      case Goal::EarlyHits: c.v[kLevels] = questions; break;
      default: c.v = {missed, questions};
    }
    return c;
  }

  Runs& runs_;
  Goal goal_;
  std::unordered_map<Key, bool, KeyHash> solvable_;
  std::unordered_map<Key, Entry, KeyHash> memo_;
  std::vector<unsigned char> places_;
  bool cut_ = false;
};

}  // namespace

RunsResult FirstRuns(const Items& items, std::span<const std::uint64_t> weights, const SolveOptions& options) {
  RunsResult result;
  Work check(options.check, options.stop);
  PlaceTree tree;
  try {
    Runs runs(items, weights, options, check);
    Search search(runs);
    const WordSet all = runs.Honest();
    if (!search.Solvable(all, options.misses)) return result;
    tree.root = search.WriteFirst(all, options.misses, tree);
  } catch (const OutOfWork&) {
    result.optimal = false;
    return result;
  }
  result.tree = std::move(tree);
  return result;
}

RunsResult OptimizeRuns(const Items& items, std::span<const std::uint64_t> weights, const SolveOptions& options,
                        const PlaceTree& first) {
  Work work(options.work, options.stop);
  try {
    Runs runs(items, weights, options, work);
    if (runs.Size() > kLargestRuns) return {first, false};
    Search search(runs);
    const WordSet all = runs.Honest();
    const Cost limit = search.CostOf(first, all) + Tie();
    const Cost found = search.Best(all, options.misses, limit);
    if (found >= Never()) return {first, false};  // every tree too deep to compare
    if (found >= limit) return {first, !search.Cut()};
    PlaceTree best;
    best.root = search.WriteBest(all, options.misses, best);
    return {std::move(best), !search.Cut()};
  } catch (const OutOfWork&) {
    return {first, false};
  }
}

void MarkSlips(LetterTree& tree, const PlaceTree& places, const Items& items, Slip slip) {
  if (slip == Slip::None || places.Empty()) return;
  std::vector<bool> honest(places.nodes.size());
  std::map<std::int32_t, std::vector<std::pair<int, std::int32_t>>> slipped;  // leaf: (depth, node)
  const auto leafOf = [&](std::size_t item, std::int32_t node, int& questions, int& misses) {
    while (!places[node].IsLeaf()) {
      const bool yes = items.sigs[item].Has(places[node].place);
      ++questions;
      misses += !yes;
      node = yes ? places[node].yes : places[node].no;
    }
    return node;
  };
  for (std::size_t i = 0; i < items.Size(); ++i) {
    int q = 0, m = 0;
    honest[static_cast<std::size_t>(leafOf(i, places.root, q, m))] = true;
    // Every slip along the honest path: the answer flipped, the rest true.
    // Overlooking keeps the question overlooked, but no path asks it again.
    int depth = 0, misses = 0;
    for (std::int32_t node = places.root; !places[node].IsLeaf(); ++depth) {
      const bool yes = items.sigs[i].Has(places[node].place);
      if (slip == Slip::Any || yes) {
        int sq = depth + 1, sm = misses + (yes ? 1 : 0);
        const std::int32_t leaf = leafOf(i, yes ? places[node].no : places[node].yes, sq, sm);
        slipped[leaf].emplace_back(depth, node);
        tree.slipQuestions = std::max(tree.slipQuestions, sq);
        tree.slipMisses = std::max(tree.slipMisses, sm);
      }
      misses += !yes;
      node = yes ? places[node].yes : places[node].no;
    }
  }
  for (auto& [leaf, nodes] : slipped) {
    if (honest[static_cast<std::size_t>(leaf)]) continue;
    std::sort(nodes.begin(), nodes.end());
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
    auto& questions = tree.slips[leaf];
    for (const auto& [depth, node] : nodes) questions.push_back(tree[node].question);
  }
}

std::string SlipText(const LetterTree& tree) {
  return "with a slip up to " + Plural(static_cast<std::size_t>(tree.slipQuestions), "question", "questions") +
         " and " + Plural(static_cast<std::size_t>(tree.slipMisses), "miss", "misses");
}

std::string NoSlipTree(const Spellings& list, SolveOptions options, bool settled) {
  if (!settled) return "No tree found after a slip: too hard to settle within the work allowed.";
  const int misses = options.misses;
  const std::string text =
      "No tree finds the word after a slip with " + Plural(static_cast<std::size_t>(misses), "miss", "misses");
  options.goal = Goal::First;
  // The larger allowances share half of one search's work, so that the
  // answer takes about as long as the search that found none.
  if (misses < kMostMisses) options.check /= 2 * static_cast<std::uint64_t>(kMostMisses - misses);
  for (options.misses = misses + 1; options.misses <= kMostMisses; ++options.misses) {
    const Solution larger = SolveSpellings(list, options);
    if (larger.tree) return text + "; " + std::to_string(options.misses) + " misses have one.";
    if (!larger.optimal)
      return text + "; " + std::to_string(options.misses) + " are too hard to settle within the work allowed.";
  }
  if (misses >= kMostMisses) return text + ".";
  return "No tree finds the word after a slip with " + std::to_string(misses) + " to " + std::to_string(kMostMisses) +
         " misses.";
}

}  // namespace orvella
