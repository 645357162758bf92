#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "listfile/linelist.h"
#include "tree/fold.h"

namespace orvella {

// A letter tree over a list of words: every question asks whether the word
// holds a letter and leads on to one node on a yes and one on a no; every
// leaf is one word of the list. Nodes refer to each other by index, so a tree
// of many thousand words is one allocation.
struct LetterTree {
  struct Node {
    std::int32_t yes = -1;     // question: the node a yes leads to; -1 on a leaf
    std::int32_t no = -1;      // question: the node a no leads to
    std::uint32_t word = 0;    // leaf: the word's index in the list
    unsigned char letter = 0;  // question: the letter, folded to upper case

    bool IsLeaf() const { return yes < 0; }
  };

  std::vector<Node> nodes;
  std::int32_t root = -1;  // -1 for the tree of no words

  bool Empty() const { return root < 0; }
  const Node& operator[](std::int32_t i) const { return nodes[static_cast<std::size_t>(i)]; }

  std::int32_t AddLeaf(std::uint32_t word);
  std::int32_t AddQuestion(unsigned char letter, std::int32_t yes, std::int32_t no);
};

// The tree as text lines: a question is its heading (the indent and the
// letter, in lower case when `lowerCase`), then the no-branch three blanks
// deeper with the case flipped, an empty line, then the yes-branch at the
// heading's indent; a word is the leaf "- word".
LineList TreeLines(const LineList& words, const LetterTree& tree, const std::string& indent = {},
                   bool lowerCase = false);

// Calls line(text) for every line TreeLines() gives, in order, without
// keeping them; `text` lasts until the next call. Yes-branches are followed in
// a loop, so the recursion is only as deep as the tree's most misses.
template <class F>
void ForEachLine(const LineList& words, const LetterTree& tree, F&& line, std::string indent = {},
                 bool lowerCase = false) {
  if (tree.Empty()) return;
  std::string text;
  const auto walk = [&](auto& self, std::int32_t node, bool lower) -> void {
    for (;;) {
      const auto& n = tree[node];
      text.assign(indent);
      if (n.IsLeaf()) {
        text.append("- ").append(words[n.word]);
        line(std::as_const(text));
        return;
      }
      text += static_cast<char>(lower ? FoldLower(n.letter) : n.letter);
      line(std::as_const(text));
      indent.append("   ");
      self(self, n.no, !lower);
      indent.resize(indent.size() - 3);
      text.clear();
      line(std::as_const(text));
      node = n.yes;
    }
  };
  walk(walk, tree.root, lowerCase);
}

// Calls f(word, questions, misses) for every leaf, in the order the lines
// show them: a question's no-branch before its yes-branch.
template <class F>
void ForEachLeaf(const LetterTree& tree, F&& f) {
  if (tree.Empty()) return;
  struct Step {
    std::int32_t node;
    int questions, misses;
  };
  std::vector<Step> stack{{tree.root, 0, 0}};
  while (!stack.empty()) {
    const Step s = stack.back();
    stack.pop_back();
    const auto& n = tree[s.node];
    if (n.IsLeaf()) {
      f(n.word, s.questions, s.misses);
    } else {
      stack.push_back({n.yes, s.questions + 1, s.misses});
      stack.push_back({n.no, s.questions + 1, s.misses + 1});
    }
  }
}

// What a performer wants to know of a tree before learning it.
struct TreeStats {
  std::size_t words = 0;
  int maxQuestions = 0;
  double meanQuestions = 0;
  int maxMisses = 0;
  double meanMisses = 0;
  std::uint64_t totalQuestions = 0;
  std::uint64_t totalMisses = 0;
};

TreeStats StatsOf(const LetterTree& tree);

}  // namespace orvella
