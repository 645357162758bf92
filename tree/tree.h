#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "listfile/linelist.h"
#include "tree/fold.h"
#include "tree/questions.h"

namespace orvella {

// Nodes that refer to each other by index, so that a tree of many thousand
// leaves is one allocation. A node is a leaf when it has no yes-branch.
template <class N>
struct IndexedTree {
  using Node = N;

  std::vector<Node> nodes;
  std::int32_t root = -1;  // -1 for the tree of no leaves

  bool Empty() const { return root < 0; }
  const Node& operator[](std::int32_t i) const { return nodes[static_cast<std::size_t>(i)]; }

 protected:
  std::int32_t Push(const Node& n) {
    nodes.push_back(n);
    return static_cast<std::int32_t>(nodes.size() - 1);
  }
};

struct QuestionNode {
  std::int32_t yes = -1;  // question: the node a yes leads to; -1 on a leaf
  std::int32_t no = -1;   // question: the node a no leads to
  std::uint32_t word = 0; // leaf: the word's index in the list
  Question question;      // question: what it asks, its letter folded to upper case

  bool IsLeaf() const { return yes < 0; }
};

// A letter tree over a list of words, as every room reads it: every node
// asks a question of the word's letters (most often whether the word holds
// one) and leads on to one node on a yes and one on a no; every leaf is one
// word of the list. With spelling variants a word may stand at several
// leaves: the one its own spelling reaches, and leaves that only its other
// spellings reach. The searches write trees of places (tree/places.h);
// Resolve() turns one into this.
struct LetterTree : IndexedTree<QuestionNode> {
  // The leaves that only other spellings of their word reach, with those
  // spellings in list order.
  std::map<std::int32_t, std::vector<std::string>> spellings;
  // With slips allowed: the leaves that only a slip reaches, with the
  // questions whose answer slipped on the way there, from the top down.
  std::map<std::int32_t, std::vector<Question>> slips;
  // The most questions and the most no answers on a path with a slip.
  int slipQuestions = 0;
  int slipMisses = 0;
  // A tree of one fixed sequence (tree/fixed.h): its questions from the top.
  // Empty for every other tree, even one that happens to ask the same
  // question across a depth.
  std::vector<Question> sequence;

  // Whether a leaf is the one its word's own spelling reaches.
  bool Own(std::int32_t leaf) const {
    return (spellings.empty() || !spellings.contains(leaf)) && (slips.empty() || !slips.contains(leaf));
  }

  std::int32_t AddLeaf(std::uint32_t word) { return Push({.yes = -1, .no = -1, .word = word, .question = {}}); }
  std::int32_t AddQuestion(Question question, std::int32_t yes, std::int32_t no) {
    return Push({.yes = yes, .no = no, .word = 0, .question = question});
  }
};

// A leaf as the lines show it: the word, and the other spellings that alone
// reach it in parentheses: "Libra (Lybra)"; or the questions that slipped on
// the way to a leaf only a slip reaches: "Taurus (slip: G)".
std::string LeafText(const LineList& words, const LetterTree& tree, std::int32_t leaf);

// The tree as text lines: a question is its heading (the indent and the
// letter, in lower case when `lowerCase`, after its kind's name unless it
// asks whether the word contains it), then the no-branch three blanks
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
        text.append("- ").append(tree.spellings.empty() && tree.slips.empty() ? words[n.word]
                                                                               : LeafText(words, tree, node));
        line(std::as_const(text));
        return;
      }
      const unsigned char letter = lower ? FoldLower(n.question.letter) : n.question.letter;
      if (n.question.kind == Kind::Contains)
        text += static_cast<char>(letter);
      else
        text += QuestionLabel(n.question.kind, letter);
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

// Calls f(leaf, questions, misses) for every leaf of a tree, a question's
// no-branch before its yes-branch.
template <class Tree, class F>
void ForEachLeafOf(const Tree& tree, F&& f) {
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
      f(s.node, s.questions, s.misses);
    } else {
      stack.push_back({n.yes, s.questions + 1, s.misses});
      stack.push_back({n.no, s.questions + 1, s.misses + 1});
    }
  }
}

// Calls f(word, questions, misses) for every word's own leaf, in the order
// the lines show them: a question's no-branch before its yes-branch.
template <class F>
void ForEachLeaf(const LetterTree& tree, F&& f) {
  ForEachLeafOf(tree, [&](std::int32_t leaf, int questions, int misses) {
    if (tree.Own(leaf)) f(tree[leaf].word, questions, misses);
  });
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
