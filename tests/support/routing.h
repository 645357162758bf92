#pragma once

// A plain exhaustive oracle for trees over words with other spellings, any
// kinds of question and avoided letters: whether a spelling answers yes,
// written out for each kind; the least cost of any tree, trying every
// question; and a check of a tree that says what is wrong with it. The tests
// and the fuzz targets hold the search against it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "listfile/linelist.h"
#include "tree/questions.h"
#include "tree/random.h"
#include "tree/search.h"
#include "tree/spellings.h"
#include "tree/tree.h"

namespace orvella::routing {

inline unsigned char Up(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - 32) : u;
}

// Whether a spelling answers yes, written out plainly for each kind.
inline bool Yes(const std::string& s, Question q) {
  const std::size_t n = s.size();
  switch (q.kind) {
    case Kind::Contains:
      for (char c : s)
        if (Up(c) == q.letter) return true;
      return false;
    case Kind::First: return n > 0 && Up(s[0]) == q.letter;
    case Kind::Last: return n > 0 && Up(s[n - 1]) == q.letter;
    case Kind::Second: return n > 1 && Up(s[1]) == q.letter;
    case Kind::Double:
      for (std::size_t i = 0; i + 1 < n; ++i)
        if (Up(s[i]) == q.letter && Up(s[i + 1]) == q.letter) return true;
      return false;
  }
  return false;
}

// Every spelling of a list: its text, its word, and whether it is the word's own.
struct Spelling {
  std::string text;
  std::uint32_t word;
  bool own;
};

inline std::vector<Spelling> AllSpellings(const Spellings& list) {
  std::vector<Spelling> all;
  for (std::uint32_t w = 0; w < list.words.size(); ++w) all.push_back({list.words[w], w, true});
  for (const auto& o : list.others) all.push_back({o.text, o.word, false});
  return all;
}

// The word whose leaf a spelling's answers lead to in a tree that is not
// empty, asked plainly.
inline std::uint32_t RoutedWord(const LetterTree& tree, const std::string& spelling) {
  std::int32_t node = tree.root;
  while (!tree[node].IsLeaf()) node = Yes(spelling, tree[node].question) ? tree[node].yes : tree[node].no;
  return tree[node].word;
}

// The goal's total first (misses for FewestMisses, else questions), the other second.
using Cost = std::pair<std::uint64_t, std::uint64_t>;

// The least cost (only own spellings count) of a tree that takes every
// spelling to its word, trying every question that splits a set, each set
// solved once.
class Exhaustive {
 public:
  Exhaustive(const Spellings& list, const Asking& asking, Goal goal) : all_(AllSpellings(list)), goal_(goal) {
    // A question that no spelling answers yes to never splits a set.
    for (int k = 0; k < kKinds; ++k)
      if (asking.kinds & KindBit(static_cast<Kind>(k)))
        for (int l = 1; l < 256; ++l) {
          const Question q{static_cast<Kind>(k), static_cast<unsigned char>(l)};
          const bool someYes = std::any_of(all_.begin(), all_.end(), [&](const Spelling& s) { return Yes(s.text, q); });
          if (!asking.Avoids(q.letter) && (l < 'a' || l > 'z') && someYes) questions_.push_back(q);
        }
  }

  // None when no tree exists with `allowance` no answers on any path.
  std::optional<Cost> Best(int allowance) {
    std::vector<std::size_t> set(all_.size());
    for (std::size_t i = 0; i < set.size(); ++i) set[i] = i;
    return Best(set, allowance);
  }

 private:
  std::optional<Cost> Best(const std::vector<std::size_t>& set, int allowance) {
    bool oneWord = true;
    for (auto i : set) oneWord &= all_[i].word == all_[set.front()].word;
    if (oneWord) return Cost{};
    if (allowance == 0) return std::nullopt;
    const auto key = std::make_pair(set, allowance);
    if (const auto it = memo_.find(key); it != memo_.end()) return it->second;
    std::optional<Cost> best;
    for (const Question& q : questions_) {
      std::vector<std::size_t> yes, no;
      for (auto i : set) (Yes(all_[i].text, q) ? yes : no).push_back(i);
      if (yes.empty() || no.empty()) continue;
      const auto y = Best(yes, allowance), n = Best(no, allowance - 1);
      if (!y || !n) continue;
      const std::uint64_t asked = Own(set), missed = Own(no);
      const Cost step = goal_ == Goal::FewestMisses ? Cost{missed, asked} : Cost{asked, missed};
      const Cost c{step.first + y->first + n->first, step.second + y->second + n->second};
      if (!best || c < *best) best = c;
    }
    memo_.emplace(key, best);
    return best;
  }

  std::uint64_t Own(const std::vector<std::size_t>& set) const {
    std::uint64_t n = 0;
    for (auto i : set) n += all_[i].own;
    return n;
  }

  std::vector<Spelling> all_;
  Goal goal_;
  std::vector<Question> questions_;
  std::map<std::pair<std::vector<std::size_t>, int>, std::optional<Cost>> memo_;
};

// What CheckTree found: the tree's cost for the goal over the words' own
// spellings, and one line for each fault (none for a right tree).
struct Checked {
  Cost cost;
  std::vector<std::string> faults;
};

// Checks that a tree takes every spelling to a leaf of its word within the
// options' misses, that each question splits the spellings that reach it and
// is one the options allow, and that the leaves that only other spellings
// reach list exactly those.
inline Checked CheckTree(const Spellings& list, const LetterTree& tree, const SolveOptions& options) {
  Checked checked;
  const auto fault = [&](const std::string& what) { checked.faults.push_back(what); };
  const auto all = AllSpellings(list);
  if (tree.Empty()) {
    if (!all.empty()) fault("an empty tree of spellings");
    return checked;
  }
  std::map<std::int32_t, std::vector<const Spelling*>> reached;
  std::vector<int> yesUse(tree.nodes.size()), noUse(tree.nodes.size());
  std::uint64_t questions = 0, misses = 0;
  for (const auto& s : all) {
    int q = 0, m = 0;
    std::int32_t node = tree.root;
    while (!tree[node].IsLeaf()) {
      const bool yes = Yes(s.text, tree[node].question);
      ++(yes ? yesUse : noUse)[static_cast<std::size_t>(node)];
      ++q;
      m += !yes;
      node = yes ? tree[node].yes : tree[node].no;
    }
    if (tree[node].word != s.word) fault(s.text + " reaches the leaf of word " + std::to_string(tree[node].word));
    if (m > options.misses) fault(s.text + " meets " + std::to_string(m) + " misses");
    reached[node].push_back(&s);
    if (s.own) {
      questions += static_cast<std::uint64_t>(q);
      misses += static_cast<std::uint64_t>(m);
    }
  }
  for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
    const auto& n = tree.nodes[i];
    if (n.IsLeaf()) continue;
    if (yesUse[i] == 0 || noUse[i] == 0) fault("node " + std::to_string(i) + " asks a question that does not split");
    const Question q = n.question;
    const bool allowed = (options.asking.kinds & KindBit(q.kind)) && !options.asking.Avoids(q.letter) &&
                         Up(static_cast<char>(q.letter)) == q.letter;
    if (!allowed) fault("node " + std::to_string(i) + " asks a question not allowed");
  }
  std::size_t othersOnly = 0;
  for (const auto& [leaf, spellings] : reached) {
    std::vector<std::string> others;
    bool own = false;
    for (const auto* s : spellings) {
      own |= s->own;
      if (!s->own) others.push_back(s->text);
    }
    const auto listed = tree.spellings.find(leaf);
    if (own) {
      if (listed != tree.spellings.end()) fault("leaf " + std::to_string(leaf) + " of an own spelling lists spellings");
    } else {
      ++othersOnly;
      if (listed == tree.spellings.end() || listed->second != others)
        fault("leaf " + std::to_string(leaf) + " does not list its spellings " + others.front());
    }
  }
  if (tree.spellings.size() != othersOnly)
    fault("spellings listed for " + std::to_string(tree.spellings.size()) + " leaves, not " + std::to_string(othersOnly));
  const TreeStats stats = StatsOf(tree);
  if (stats.words != list.words.size()) fault("the statistics count " + std::to_string(stats.words) + " words");
  if (stats.totalQuestions != questions || stats.totalMisses != misses)
    fault("the statistics' totals differ from the spellings' paths");
  checked.cost = options.goal == Goal::FewestMisses ? Cost{misses, questions} : Cost{questions, misses};
  return checked;
}

// What a random list is made of: its letters, the most letters of a word,
// the fewest lines and how many more it may have, and whether a variant only
// changes a letter (or may also add or drop one).
struct ListShape {
  std::string_view letters = "ABCDEab";
  std::size_t longest = 4;
  std::size_t fewest = 2, more = 4;
  bool changeOnly = false;
};

// A small list over few letters, so that spellings and questions clash
// often; some words get other spellings made by changing, adding or
// dropping a letter.
inline std::optional<Spellings> RandomList(SplitMix64& rng, bool variants, const ListShape& shape = {}) {
  const std::string_view letters = shape.letters;
  const auto word = [&] {
    std::string w;
    for (std::size_t n = 1 + rng.Below(shape.longest); w.size() < n;) w += letters[rng.Below(letters.size())];
    return w;
  };
  LineList lines;
  for (std::size_t n = shape.fewest + rng.Below(shape.more); lines.size() < n;) {
    std::string line = word();
    if (variants)
      for (std::size_t v = rng.Below(3); v > 0; --v) {
        std::string other = line.substr(0, line.find('|'));
        if (shape.changeOnly) {
          other[rng.Below(other.size())] = letters[rng.Below(letters.size())];
          if (other != line.substr(0, line.find('|'))) line += "|" + other;
          continue;
        }
        const std::size_t at = rng.Below(other.size() + 1);
        switch (rng.Below(3)) {
          case 0: other.insert(at, 1, letters[rng.Below(letters.size())]); break;
          case 1: if (at < other.size() && other.size() > 1) other.erase(at, 1); break;
          default: if (at < other.size()) other[at] = letters[rng.Below(letters.size())];
        }
        if (other != line.substr(0, line.find('|'))) line += "|" + other;
      }
    lines.push_back(line);
  }
  try {
    return variants ? ParseSpellings(lines) : PlainSpellings(lines);
  } catch (const SpellingError&) {
    return std::nullopt;
  }
}

}  // namespace orvella::routing
