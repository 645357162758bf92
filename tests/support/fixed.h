#pragma once

// A plain exhaustive oracle for fixed sequences of questions: every sequence
// of allowed questions is tried, length by length, each question required to
// split every set of spellings still open (more than one word) and to keep
// the misses; the first length with a sequence is the shortest, and the
// least cost among its sequences the optimum. Written apart from the search
// it checks; costs are counted as slips.h counts them.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "tests/support/slips.h"

namespace orvella::fixed {

using slips::Cost;
using slips::Setup;

struct Optimum {
  std::size_t length;
  Cost cost;
};

// Whether a tree asks one question at each depth: the same at every node of
// that depth.
inline bool OneQuestionPerDepth(const LetterTree& tree) {
  if (tree.Empty()) return true;
  std::vector<std::pair<std::int32_t, std::size_t>> stack{{tree.root, 0}};
  std::vector<Question> asked;
  while (!stack.empty()) {
    const auto [node, depth] = stack.back();
    stack.pop_back();
    const auto& n = tree[node];
    if (n.IsLeaf()) continue;
    if (asked.size() <= depth) asked.resize(depth + 1, Question{Kind::Contains, 0});
    if (asked[depth].letter == 0) asked[depth] = n.question;
    if (!(asked[depth] == n.question)) return false;
    stack.push_back({n.yes, depth + 1});
    stack.push_back({n.no, depth + 1});
  }
  return true;
}

class Exhaustive {
 public:
  explicit Exhaustive(Setup setup) : setup_(std::move(setup)), all_(routing::AllSpellings(setup_.list)) {
    for (int k = 0; k < kKinds; ++k)
      if (setup_.asking.kinds & KindBit(static_cast<Kind>(k)))
        for (int l = 1; l < 256; ++l) {
          const Question q{static_cast<Kind>(k), static_cast<unsigned char>(l)};
          if (setup_.asking.Avoids(q.letter) || (l >= 'a' && l <= 'z')) continue;
          if (std::any_of(all_.begin(), all_.end(), [&](const routing::Spelling& s) { return routing::Yes(s.text, q); }))
            questions_.push_back(q);
        }
  }

  // The shortest length with a sequence and the least cost of that length;
  // none when no sequence keeps the misses.
  std::optional<Optimum> Best() {
    Open start;
    for (std::size_t i = 0; i < all_.size(); ++i) start.push_back(i);
    for (std::size_t length = 0; length <= questions_.size(); ++length) {
      std::optional<Cost> best;
      Try({{start, 0}}, 0, length, slips::Zero(setup_.goal), best);
      if (best) return Optimum{length, *best};
    }
    return std::nullopt;
  }

 private:
  using Open = std::vector<std::size_t>;  // spellings

  bool OneWord(const Open& set) const {
    return std::all_of(set.begin(), set.end(), [&](std::size_t s) { return all_[s].word == all_[set.front()].word; });
  }

  void Try(const std::vector<std::pair<Open, int>>& sets, std::size_t depth, std::size_t length, const Cost& cost,
           std::optional<Cost>& best) {
    std::vector<std::pair<Open, int>> open;
    for (const auto& s : sets)
      if (!OneWord(s.first)) open.push_back(s);
    if (open.empty()) {
      if (!best || cost < *best) best = cost;
      return;
    }
    if (depth == length) return;
    for (const Question& q : questions_) {
      std::vector<std::pair<Open, int>> next;
      Cost c = cost;
      bool splits = true;
      for (const auto& [set, misses] : open) {
        Open yes, no;
        std::uint64_t asked = 0, missed = 0;
        for (std::size_t s : set) {
          const bool truth = routing::Yes(all_[s].text, q);
          (truth ? yes : no).push_back(s);
          asked += setup_.WeightOf(all_[s]);
          if (!truth) missed += setup_.WeightOf(all_[s]);
        }
        if (yes.empty() || no.empty() || misses + 1 > setup_.misses) {
          splits = false;
          break;
        }
        slips::AddStep(c, setup_.goal, depth, asked, missed);
        next.emplace_back(std::move(yes), misses);
        next.emplace_back(std::move(no), misses + 1);
      }
      if (splits) Try(next, depth + 1, length, c, best);
    }
  }

  Setup setup_;
  std::vector<routing::Spelling> all_;
  std::vector<Question> questions_;
};

}  // namespace orvella::fixed
