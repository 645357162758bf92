#include "tree/fixed.h"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "tree/names.h"
#include "tree/rank.h"
#include "tree/signature.h"
#include "tree/wordset.h"
#include "tree/work.h"

namespace orvella {
namespace {

// Thrown when the work runs out; the search unwinds to where it started.
struct OutOfWork {};

// The states remembered, at most, by each of the two searches.
constexpr std::size_t kMemoStates = 1 << 18;

// An allowance no sequence can use up: each question splits, so a list has
// fewer than this many.
constexpr int kAnyMisses = 256;

// What a sequence costs, in the order the goal compares: misses then
// questions, questions then misses, or for early hits the weighted no
// answers at each depth and then the questions. Costs add up element by
// element, and adding keeps their order.
using Cost = std::vector<std::int64_t>;

constexpr std::int64_t kNever = std::int64_t{1} << 60;

Cost operator+(Cost a, const Cost& b) {
  for (std::size_t i = 0; i < a.size(); ++i) a[i] += b[i];
  return a;
}
Cost operator-(Cost a, const Cost& b) {
  for (std::size_t i = 0; i < a.size(); ++i) a[i] -= b[i];
  return a;
}

// A set of items that still holds more than one word, and the no answers on
// its way.
struct Open {
  WordSet items;
  int misses;
};
// The open sets at one depth, by their first item.
using State = std::vector<Open>;

struct KeyHash {
  std::size_t operator()(const std::vector<std::uint64_t>& k) const {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (auto b : k) h = (h ^ b) * 0x100000001b3ULL;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
};

// Sequences of one length and their costs, each state searched once.
class Sequences {
 public:
  Sequences(const Items& items, std::span<const std::uint64_t> weights, const SolveOptions& options)
      : items_(items), allowance_(std::min(options.misses, kAnyMisses)) {
    const std::size_t n = items.Size();
    for (std::size_t i = 0; i < n; ++i)
      weight_.push_back(!items.Own(i) ? 0 : weights.empty() ? 1 : static_cast<std::int64_t>(weights[items.WordOf(i)]));
    // Every place some item holds and another lacks.
    std::array<std::size_t, 256> held{};
    for (const Signature& sig : items.sigs) sig.ForEach([&](unsigned char p) { ++held[p]; });
    for (int p = 1; p < 256; ++p) {
      if (held[static_cast<std::size_t>(p)] == 0 || held[static_cast<std::size_t>(p)] == n) continue;
      WordSet h(n);
      for (std::size_t i = 0; i < n; ++i)
        if (items.sigs[i].Has(static_cast<unsigned char>(p))) h.Add(i);
      slot_[static_cast<std::size_t>(p)] = static_cast<int>(places_.size());
      places_.push_back(static_cast<unsigned char>(p));
      holders_.push_back(std::move(h));
    }
  }

  // Whether spellings of two words answer every question alike: then no
  // sequence tells them apart.
  bool Alike() const {
    std::map<Signature, std::uint32_t> seen;
    for (std::size_t i = 0; i < items_.Size(); ++i) {
      const auto [at, added] = seen.emplace(items_.sigs[i], items_.WordOf(i));
      if (!added && at->second != items_.WordOf(i)) return true;
    }
    return false;
  }

  // The shortest sequence within the allowance, first in the ranking: its
  // places' slots. None when there is none.
  std::optional<std::vector<std::size_t>> Shortest(Work& work) {
    work_ = &work;
    const State all = Start();
    if (Alike()) return std::nullopt;
    for (length_ = 0; length_ <= places_.size(); ++length_) {
      if (!Fits(all, 0)) continue;
      failed_.clear();
      std::vector<std::size_t> sequence;
      if (Feasible(all, 0, sequence)) return sequence;
    }
    return std::nullopt;
  }

  // The best sequence of `length` for the goal, or of equal cost the one
  // whose questions come first in the ranking. Each goal searches afresh, so
  // that what one remembered never spares another's work.
  std::vector<std::size_t> Best(Work& work, std::size_t length, Goal goal) {
    work_ = &work;
    length_ = length;
    goal_ = goal;
    memo_.clear();
    std::vector<std::size_t> sequence;
    Write(Start(), 0, sequence);
    return sequence;
  }

  // The tree that asks the sequence.
  PlaceTree Tree(const std::vector<std::size_t>& sequence) const {
    PlaceTree tree;
    const auto write = [&](const auto& self, const WordSet& x, std::size_t depth) -> std::int32_t {
      if (!Many(x)) return tree.AddLeaf(static_cast<std::uint32_t>(x.First()));
      const WordSet& h = holders_[sequence[depth]];
      const std::int32_t no = self(self, x.Within(h, false), depth + 1);
      const std::int32_t yes = self(self, x.Within(h, true), depth + 1);
      return tree.AddQuestion(places_[sequence[depth]], yes, no);
    };
    tree.root = write(write, WordSet::All(items_.Size()), 0);
    return tree;
  }

 private:
  static std::array<int, 256> MakeNone() {
    std::array<int, 256> none;
    none.fill(-1);
    return none;
  }

  State Start() const {
    State all;
    if (Many(WordSet::All(items_.Size()))) all.push_back({WordSet::All(items_.Size()), 0});
    return all;
  }

  void Spend(const State& s) const {
    const std::uint64_t blocks = s.empty() ? 1 : s.front().items.Blocks();
    if (!work_->Spend(places_.size() * s.size() * (2 * blocks + 4) + 16)) throw OutOfWork{};
  }

  // Whether a set holds more than one word; a word's items stand together.
  bool Many(const WordSet& x) const {
    return !x.Empty() && items_.WordOf(x.First()) != items_.WordOf(x.Last());
  }

  std::size_t Words(const WordSet& x) const {
    if (!items_.Variants()) return x.Count();
    std::size_t words = 0;
    std::uint32_t last = 0;
    x.ForEach([&](std::size_t i) {
      words += words == 0 || items_.WordOf(i) != last;
      last = items_.WordOf(i);
    });
    return words;
  }

  // Whether every open set can still be told apart in the questions left.
  bool Fits(const State& s, std::size_t depth) const {
    const auto left = static_cast<int>(length_ - depth);
    return std::all_of(s.begin(), s.end(), [&](const Open& o) {
      return Words(o.items) <= Capacity(left, allowance_ - o.misses);
    });
  }

  // The open sets after asking the place at `slot` at `depth`, and what that
  // costs (when `step` is given); false when it leaves a set unsplit or a
  // path over the allowance.
  bool Split(const State& s, std::size_t slot, std::size_t depth, State& next, Cost* step) const {
    const WordSet& h = holders_[slot];
    next.clear();
    std::int64_t asked = 0, missed = 0;
    for (const Open& o : s) {
      WordSet yes = o.items.Within(h, true), no = o.items.Within(h, false);
      if (yes.Empty() || no.Empty() || o.misses >= allowance_) return false;
      if (step) {
        asked += WeightOf(o.items);
        missed += WeightOf(no);
      }
      if (Many(yes)) next.push_back({std::move(yes), o.misses});
      if (Many(no)) next.push_back({std::move(no), o.misses + 1});
    }
    std::sort(next.begin(), next.end(), [](const Open& a, const Open& b) { return a.items.First() < b.items.First(); });
    if (step) {
      *step = Zero();
      Add(*step, depth, asked, missed);
    }
    return true;
  }

  // The slots in the order the First sequence tries them: by the ranking of
  // the spellings still open, then the rest in ascending order.
  std::vector<std::size_t> Ranked(const State& s) const {
    LetterCounts counts{};
    std::array<std::uint32_t, 256> held{};
    std::size_t letters = 0;
    for (const Open& o : s)
      o.items.ForEach([&](std::size_t i) {
        CountLetters(*items_.text[i], counts);
        letters += items_.text[i]->size();
        items_.sigs[i].ForEach([&](unsigned char p) { ++held[p]; });
      });
    if (!work_->Spend(letters + 256)) throw OutOfWork{};
    std::vector<std::size_t> slots;
    std::vector<bool> taken(places_.size());
    for (char c : items_.questions.Rank(counts, held))
      if (const int slot = slot_[static_cast<unsigned char>(c)]; slot >= 0 && !taken[static_cast<std::size_t>(slot)]) {
        taken[static_cast<std::size_t>(slot)] = true;
        slots.push_back(static_cast<std::size_t>(slot));
      }
    for (std::size_t slot = 0; slot < places_.size(); ++slot)
      if (!taken[slot]) slots.push_back(slot);
    return slots;
  }

  std::int64_t WeightOf(const WordSet& x) const {
    std::int64_t sum = 0;
    x.ForEach([&](std::size_t i) { sum += weight_[i]; });
    return sum;
  }

  Cost Zero() const { return Cost(goal_ == Goal::EarlyHits ? length_ + 1 : 2, 0); }
  Cost Never() const {
    Cost c = Zero();
    c[0] = kNever;
    return c;
  }

  // Adds what a question at `depth` costs: `asked` weight of own spellings
  // pass it, `missed` of them answering no.
  void Add(Cost& c, std::size_t depth, std::int64_t asked, std::int64_t missed) const {
    switch (goal_) {
      case Goal::FewestQuestions: c[0] += asked, c[1] += missed; break;
      case Goal::EarlyHits: c[depth] += missed, c[length_] += asked; break;
      default: c[0] += missed, c[1] += asked;
    }
  }

  // A lower bound of what the open sets at `depth` still cost: every own
  // spelling is asked once more, and at most 2^d words end within d more
  // questions; all but the heaviest word answer no once more, and at least
  // the lightest spelling does at `depth`.
  Cost Lower(const State& s, std::size_t depth) const {
    Cost c = Zero();
    std::vector<std::int64_t> w;
    for (const Open& o : s) {
      w.clear();
      std::int64_t lightest = kNever;
      o.items.ForEach([&](std::size_t i) {
        lightest = std::min(lightest, weight_[i]);
        if (weight_[i] > 0) w.push_back(weight_[i]);
      });
      std::sort(w.begin(), w.end(), std::greater<>());
      std::int64_t questions = 0, sum = 0;
      for (std::size_t i = 0; i < w.size(); ++i) {
        questions += w[i] * static_cast<std::int64_t>(std::max<std::size_t>(1, std::bit_width(i)));
        sum += w[i];
      }
      const std::int64_t misses = w.empty() ? 0 : sum - w.front();
      switch (goal_) {
        case Goal::FewestQuestions: c[0] += questions, c[1] += misses; break;
        case Goal::EarlyHits: c[depth] += lightest, c[length_] += questions; break;
        default: c[0] += misses, c[1] += questions;
      }
    }
    return c;
  }

  std::vector<std::uint64_t> Key(const State& s, std::size_t depth) const {
    std::vector<std::uint64_t> key{depth};
    for (const Open& o : s) {
      key.push_back(static_cast<std::uint64_t>(std::min(allowance_ - o.misses, static_cast<int>(length_ - depth))));
      key.insert(key.end(), o.items.Data(), o.items.Data() + o.items.Blocks());
    }
    return key;
  }

  // Whether the open sets have a sequence of the length from `depth` on,
  // the first in the ranking appended to `sequence`.
  bool Feasible(const State& s, std::size_t depth, std::vector<std::size_t>& sequence) {
    if (s.empty()) return true;
    if (depth == length_ || !Fits(s, depth)) return false;
    auto key = Key(s, depth);
    if (failed_.contains(key)) return false;
    Spend(s);
    State next;
    for (std::size_t slot : Ranked(s)) {
      if (!Split(s, slot, depth, next, nullptr)) continue;
      sequence.push_back(slot);
      if (Feasible(next, depth + 1, sequence)) return true;
      sequence.pop_back();
    }
    if (failed_.size() < kMemoStates) failed_.insert(std::move(key));
    return false;
  }

  // The least cost of the open sets from `depth` on when below `limit`;
  // else a lower bound of at least `limit`.
  Cost Least(const State& s, std::size_t depth, const Cost& limit) {
    if (s.empty()) return Zero();
    if (depth == length_ || !Fits(s, depth)) return Never();
    auto key = Key(s, depth);
    Cost known = Zero();
    if (const auto it = memo_.find(key); it != memo_.end()) {
      if (it->second.exact || it->second.cost >= limit) return it->second.cost;
      known = it->second.cost;
    }
    Spend(s);
    struct Option {
      State next;
      Cost step, bound;
    };
    std::vector<Option> options;
    for (std::size_t slot = 0; slot < places_.size(); ++slot) {
      Option o;
      if (!Split(s, slot, depth, o.next, &o.step)) continue;
      o.bound = o.step + Lower(o.next, depth + 1);
      options.push_back(std::move(o));
    }
    std::stable_sort(options.begin(), options.end(), [](const Option& a, const Option& b) { return a.bound < b.bound; });
    Cost best = limit;
    bool found = false;
    for (Option& o : options) {
      if (o.bound >= best) break;
      const Cost rest = best - o.step;
      const Cost after = Least(o.next, depth + 1, rest);
      if (after < rest) {
        best = o.step + after;
        found = true;
      } else {
        o.bound = std::max(o.bound, o.step + after);
      }
    }
    if (!found) {
      best = Never();
      for (const Option& o : options) best = std::min(best, o.bound);
      best = std::max(known, best);
    }
    if (memo_.size() < kMemoStates || memo_.contains(key)) memo_[std::move(key)] = {best, found || best >= Never()};
    return best;
  }

  // Appends the best sequence of the open sets from `depth` on; of equal
  // costs the place ranked first.
  void Write(const State& s, std::size_t depth, std::vector<std::size_t>& sequence) {
    if (s.empty()) return;
    const Cost best = Least(s, depth, Never());
    State next;
    Cost step;
    for (std::size_t slot : Ranked(s)) {
      if (!Split(s, slot, depth, next, &step)) continue;
      const Cost after = Least(next, depth + 1, Never());
      if (after >= Never() || step + after != best) continue;
      sequence.push_back(slot);
      Write(next, depth + 1, sequence);
      return;
    }
    throw std::logic_error("the fixed sequence search lost its best question");
  }

  struct Entry {
    Cost cost;
    bool exact;
  };

  const Items& items_;
  Goal goal_ = Goal::First;
  int allowance_;
  std::vector<std::int64_t> weight_;  // own spellings: the word's weight; others 0
  std::vector<unsigned char> places_;  // ascending
  std::vector<WordSet> holders_;       // for each, the items holding it
  std::array<int, 256> slot_ = MakeNone();  // each place's slot; -1: none
  std::size_t length_ = 0;
  Work* work_ = nullptr;
  std::unordered_set<std::vector<std::uint64_t>, KeyHash> failed_;
  std::unordered_map<std::vector<std::uint64_t>, Entry, KeyHash> memo_;
};

}  // namespace

std::vector<FixedResult> SolveFixed(const Items& items, std::span<const std::uint64_t> weights,
                                    const SolveOptions& options, std::span<const Goal> goals) {
  if (items.Size() == 0) {
    FixedResult empty;
    empty.tree.emplace();
    return std::vector<FixedResult>(goals.size(), empty);
  }
  Sequences sequences(items, weights, options);
  std::optional<std::vector<std::size_t>> found;
  try {
    Work check(options.check, options.stop);
    found = sequences.Shortest(check);
  } catch (const OutOfWork&) {
    return std::vector<FixedResult>(goals.size(), {std::nullopt, false});
  }
  if (!found) return std::vector<FixedResult>(goals.size());
  std::vector<FixedResult> results;
  for (const Goal goal : goals) {
    FixedResult& result = results.emplace_back();
    std::vector<std::size_t> best = *found;
    if (goal != Goal::First && !found->empty()) {
      try {
        Work work(options.work, options.stop);
        best = sequences.Best(work, found->size(), goal);
      } catch (const OutOfWork&) {
        result.optimal = false;
      }
    }
    result.tree = sequences.Tree(best);
  }
  return results;
}

std::vector<Question> SequenceOf(const LetterTree& tree) {
  std::vector<Question> sequence;
  if (tree.Empty()) return sequence;
  // Breadth first: the first question met at each depth.
  std::vector<std::int32_t> level{tree.root}, below;
  while (!level.empty()) {
    below.clear();
    for (std::int32_t node : level) {
      const auto& n = tree[node];
      if (n.IsLeaf()) continue;
      if (below.empty()) sequence.push_back(n.question);
      below.push_back(n.no);
      below.push_back(n.yes);
    }
    std::swap(level, below);
  }
  return sequence;
}

std::string SequenceText(const std::vector<Question>& sequence) {
  std::string text;
  for (const Question& q : sequence) {
    if (!text.empty()) text += ' ';
    text += QuestionLabel(q.kind, q.letter);
  }
  return text;
}

std::string FixedText(const LetterTree& tree) { return "fixed sequence " + SequenceText(tree.sequence); }

std::string NoFixedText(const Spellings& list, SolveOptions options, const Solution& solution) {
  if (!solution.optimal) return "Too hard to settle within the work allowed.";
  const int misses = options.misses;
  const std::string text = "No fixed sequence of questions finds the word with " +
                           Plural(static_cast<std::size_t>(misses), "miss", "misses") + "; ";
  options.goal = Goal::First;
  options.check /= 2;
  options.misses = kAnyMisses;
  const Solution any = SolveSpellings(list, options);
  if (!any.tree) {
    if (any.optimal) return "No fixed sequence of questions tells these words apart.";
    return text + "more are too hard to settle within the work allowed.";
  }
  const int most = StatsOf(*any.tree).maxMisses;
  if (most > misses + 1) options.check /= static_cast<std::uint64_t>(most - misses - 1);
  for (options.misses = misses + 1; options.misses < most; ++options.misses) {
    const Solution larger = SolveSpellings(list, options);
    if (larger.tree) break;
    if (!larger.optimal)
      return text + std::to_string(options.misses) + " are too hard to settle within the work allowed.";
  }
  return text + Plural(static_cast<std::size_t>(options.misses), "miss has one.", "misses have one.");
}

}  // namespace orvella
