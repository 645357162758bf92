#pragma once

// A plain exhaustive oracle for trees that allow for one slip, with weights
// and every goal, early hits among them: a spectator's run through a tree is
// followed answer by answer, every single slip is tried, and the least cost
// of any tree is found by trying every question at every set of runs. Written
// apart from the search it checks; whether a spelling answers yes comes from
// routing.h.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/routing.h"
#include "tree/search.h"
#include "tree/spellings.h"
#include "tree/tree.h"

namespace orvella::slips {

using routing::AllSpellings;
using routing::Spelling;
using routing::Yes;

// Levels of no answers the oracle keeps for early hits; its lists are far
// shallower.
inline constexpr std::size_t kDepth = 48;

// A goal's totals in the order it compares them: misses then questions,
// questions then misses, or for early hits the weighted no answers at each
// depth, then the questions.
using Cost = std::vector<std::uint64_t>;

inline Cost Zero(Goal goal) { return Cost(goal == Goal::EarlyHits ? kDepth + 1 : 2, 0); }

// What a tree is asked to do.
struct Setup {
  Spellings list;
  std::vector<std::uint64_t> weights;  // by word; empty: each weighs one
  Asking asking;
  Slip slip = Slip::None;
  Goal goal = Goal::FewestMisses;
  int misses = 2;

  std::uint64_t WeightOf(const Spelling& s) const {
    return !s.own ? 0 : weights.empty() ? 1 : weights[s.word];
  }
};

// A question as one number, for sets of runs.
inline int Code(Question q) { return static_cast<int>(q.kind) * 256 + q.letter; }

inline Question QuestionOf(const LetterTree::Node& n) { return n.question; }

// Adds a question's totals to a cost: `asked` weight of honest runs pass it,
// `missed` of them answering no, the question `depth` below the tree's top.
inline void AddStep(Cost& cost, Goal goal, std::size_t depth, std::uint64_t asked, std::uint64_t missed) {
  if (goal == Goal::EarlyHits) {
    cost[std::min(depth, kDepth - 1)] += missed;
    cost[kDepth] += asked;
  } else {
    cost[0] += goal == Goal::FewestMisses ? missed : asked;
    cost[1] += goal == Goal::FewestMisses ? asked : missed;
  }
}

// What CheckTree found: the tree's cost over its honest runs, and one line
// for each fault (none for a right tree).
struct Checked {
  Cost cost;
  std::vector<std::string> faults;
};

// Follows every spelling through the tree honestly and with every single
// slip the mode allows. Checks that each honest run reaches its word within
// the misses and each slipped one reaches its word; that every question
// splits the runs that reach it (each side gets runs, and not all of them);
// that no question comes twice on a path unless any answer may slip; that
// the questions are allowed; and that leaves reached only by other spellings
// or only by slips say so, the slipped questions from the top down.
inline Checked CheckTree(const Setup& setup, const LetterTree& tree) {
  Checked checked{Zero(setup.goal), {}};
  const auto fault = [&](const std::string& what) { checked.faults.push_back(what); };
  const auto all = AllSpellings(setup.list);
  if (tree.Empty()) {
    if (!all.empty()) fault("an empty tree of spellings");
    return checked;
  }
  // Runs are (spelling, tag): tag -1 honest, else the slipped question's code.
  using Run = std::pair<std::size_t, int>;
  std::vector<std::set<Run>> reaching(tree.nodes.size());
  std::map<std::int32_t, bool> ownAt, honestAt;
  std::map<std::int32_t, std::vector<std::string>> othersAt;
  std::map<std::int32_t, std::set<std::int32_t>> slippedAt;  // leaf: the nodes that slipped
  std::vector<std::int32_t> parent(tree.nodes.size(), -1), depth(tree.nodes.size(), 0);
  for (std::size_t i = 0; i < tree.nodes.size(); ++i)
    if (!tree.nodes[i].IsLeaf())
      for (auto child : {tree.nodes[i].yes, tree.nodes[i].no}) {
        parent[static_cast<std::size_t>(child)] = static_cast<std::int32_t>(i);
      }
  const auto depthOf = [&](std::int32_t node) {
    int d = 0;
    for (; parent[static_cast<std::size_t>(node)] >= 0; node = parent[static_cast<std::size_t>(node)]) ++d;
    return d;
  };

  for (std::size_t si = 0; si < all.size(); ++si) {
    const Spelling& s = all[si];
    // The honest run, remembering its nodes and answers.
    std::vector<std::pair<std::int32_t, bool>> path;
    std::int32_t node = tree.root;
    int misses = 0;
    while (!tree[node].IsLeaf()) {
      reaching[static_cast<std::size_t>(node)].insert({si, -1});
      const bool yes = Yes(s.text, QuestionOf(tree[node]));
      path.emplace_back(node, yes);
      if (!yes) {
        if (s.own) AddStep(checked.cost, setup.goal, path.size() - 1, 0, setup.WeightOf(s));
        ++misses;
      }
      node = yes ? tree[node].yes : tree[node].no;
    }
    reaching[static_cast<std::size_t>(node)].insert({si, -1});
    if (s.own) AddStep(checked.cost, setup.goal, 0, setup.WeightOf(s) * path.size(), 0);
    if (tree[node].word != s.word) fault(s.text + " reaches the leaf of word " + std::to_string(tree[node].word));
    if (misses > setup.misses) fault(s.text + " meets " + std::to_string(misses) + " misses");
    honestAt[node] = true;
    if (s.own)
      ownAt[node] = true;
    else
      othersAt[node].push_back(s.text);
    if (setup.slip == Slip::None) continue;
    // Every single slip: the answer at one question flipped, the rest true.
    for (const auto& [at, truth] : path) {
      if (setup.slip == Slip::Overlooked && !truth) continue;
      const int tag = setup.slip == Slip::Overlooked ? Code(QuestionOf(tree[at])) : 1;
      std::int32_t n = truth ? tree[at].no : tree[at].yes;
      while (!tree[n].IsLeaf()) {
        reaching[static_cast<std::size_t>(n)].insert({si, tag});
        n = Yes(s.text, QuestionOf(tree[n])) ? tree[n].yes : tree[n].no;
      }
      reaching[static_cast<std::size_t>(n)].insert({si, tag});
      if (tree[n].word != s.word)
        fault(s.text + " slipping at node " + std::to_string(at) + " reaches word " + std::to_string(tree[n].word));
      slippedAt[n].insert(at);
    }
  }

  for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
    const auto& n = tree.nodes[i];
    if (n.IsLeaf()) continue;
    const auto& here = reaching[i];
    const auto& yes = reaching[static_cast<std::size_t>(n.yes)];
    const auto& no = reaching[static_cast<std::size_t>(n.no)];
    if (yes.empty() || no.empty() || yes == here || no == here)
      fault("node " + std::to_string(i) + " asks a question that does not split");
    const Question q = QuestionOf(n);
    if (!(setup.asking.kinds & KindBit(q.kind)) || setup.asking.Avoids(q.letter) ||
        routing::Up(static_cast<char>(q.letter)) != q.letter)
      fault("node " + std::to_string(i) + " asks a question not allowed");
    if (setup.slip != Slip::Any)
      for (std::int32_t up = parent[i]; up >= 0; up = parent[static_cast<std::size_t>(up)])
        if (QuestionOf(tree[up]) == q) fault("node " + std::to_string(i) + " asks a question again");
  }

  std::size_t othersOnly = 0, slipsOnly = 0;
  for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
    if (!tree.nodes[i].IsLeaf()) continue;
    const auto leaf = static_cast<std::int32_t>(i);
    const auto listed = tree.spellings.find(leaf);
    const auto slipped = tree.slips.find(leaf);
    if (!honestAt[leaf] && !slippedAt.contains(leaf)) fault("leaf " + std::to_string(leaf) + " is reached by nothing");
    if (ownAt[leaf] || !honestAt[leaf]) {
      if (listed != tree.spellings.end()) fault("leaf " + std::to_string(leaf) + " lists spellings wrongly");
    } else {
      ++othersOnly;
      if (listed == tree.spellings.end() || listed->second != othersAt[leaf])
        fault("leaf " + std::to_string(leaf) + " does not list its spellings");
    }
    if (honestAt[leaf]) {
      if (slipped != tree.slips.end()) fault("leaf " + std::to_string(leaf) + " reached honestly is marked a slip");
      continue;
    }
    ++slipsOnly;
    std::vector<std::pair<int, Question>> nodes;
    for (auto at : slippedAt[leaf]) nodes.emplace_back(depthOf(at), QuestionOf(tree[at]));
    std::sort(nodes.begin(), nodes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Question> expected;
    for (const auto& [d, q] : nodes) expected.push_back(q);
    if (slipped == tree.slips.end() || slipped->second != expected)
      fault("leaf " + std::to_string(leaf) + " does not name the questions that slipped");
  }
  if (tree.spellings.size() != othersOnly) fault("spellings listed for the wrong number of leaves");
  if (tree.slips.size() != slipsOnly) fault("slips listed for the wrong number of leaves");
  if (StatsOf(tree).words != setup.list.words.size()) fault("the statistics count the wrong number of words");
  return checked;
}

// The least cost of any tree for a setup, every question tried at every set
// of runs, each set solved once. None when no tree keeps the misses.
class Exhaustive {
 public:
  explicit Exhaustive(Setup setup) : setup_(std::move(setup)), all_(AllSpellings(setup_.list)) {
    for (int k = 0; k < kKinds; ++k)
      if (setup_.asking.kinds & KindBit(static_cast<Kind>(k)))
        for (int l = 1; l < 256; ++l) {
          const Question q{static_cast<Kind>(k), static_cast<unsigned char>(l)};
          if (setup_.asking.Avoids(q.letter) || (l >= 'a' && l <= 'z')) continue;
          if (std::any_of(all_.begin(), all_.end(), [&](const Spelling& s) { return Yes(s.text, q); }))
            questions_.push_back(q);
        }
  }

  std::optional<Cost> Best() {
    Runs runs;
    for (std::size_t i = 0; i < all_.size(); ++i) runs.insert({i, -1});
    return Best(runs, setup_.misses);
  }

 private:
  using Runs = std::set<std::pair<std::size_t, int>>;  // (spelling, -1 honest or the slip's tag)

  // A run's answer: an overlooked question stays overlooked.
  bool Answer(const std::pair<std::size_t, int>& run, Question q) const {
    if (setup_.slip == Slip::Overlooked && run.second == Code(q)) return false;
    return Yes(all_[run.first].text, q);
  }

  std::optional<Cost> Best(const Runs& runs, int allowance) {
    bool honest = false, oneWord = true;
    for (const auto& r : runs) {
      honest |= r.second < 0;
      oneWord &= all_[r.first].word == all_[runs.begin()->first].word;
    }
    if (oneWord) return Zero(setup_.goal);
    if (!honest) allowance = 0;  // no run left that counts its misses
    const auto key = std::make_pair(runs, allowance);
    if (const auto it = memo_.find(key); it != memo_.end()) return it->second;
    std::optional<Cost> best;
    for (const Question& q : questions_) {
      Runs yes, no;
      std::uint64_t asked = 0, missed = 0;
      bool honestNo = false;
      for (const auto& r : runs) {
        const bool truth = Answer(r, q);
        (truth ? yes : no).insert(r);
        if (r.second >= 0) continue;
        asked += setup_.WeightOf(all_[r.first]);
        if (!truth) {
          honestNo = true;
          missed += setup_.WeightOf(all_[r.first]);
        }
        if (setup_.slip == Slip::Overlooked && truth) no.insert({r.first, Code(q)});
        if (setup_.slip == Slip::Any) (truth ? no : yes).insert({r.first, 1});
      }
      if (yes.empty() || no.empty() || yes == runs || no == runs || (honestNo && allowance == 0)) continue;
      const auto y = Best(yes, allowance);
      if (!y) continue;
      const auto n = Best(no, allowance - 1);
      if (!n) continue;
      Cost c = Zero(setup_.goal);
      if (setup_.goal == Goal::EarlyHits) {
        c[0] = missed;
        for (std::size_t d = 0; d + 1 < kDepth; ++d) c[d + 1] = (*y)[d] + (*n)[d];
        c[kDepth - 1] += (*y)[kDepth - 1] + (*n)[kDepth - 1];
        c[kDepth] = asked + (*y)[kDepth] + (*n)[kDepth];
      } else {
        AddStep(c, setup_.goal, 0, asked, missed);
        for (std::size_t i = 0; i < 2; ++i) c[i] += (*y)[i] + (*n)[i];
      }
      if (!best || c < *best) best = c;
    }
    memo_.emplace(key, best);
    return best;
  }

  Setup setup_;
  std::vector<Spelling> all_;
  std::vector<Question> questions_;
  std::map<std::pair<Runs, int>, std::optional<Cost>> memo_;
};

}  // namespace orvella::slips
