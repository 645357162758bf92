/*
 * Steps through a letter tree answer by answer, and collects or prints the paths to its words.
 * Walk keeps the nodes from the root down and the answers between them in two stacks that change
 * together, so a tree with nodes has one node more than answers. Paths() does without Walk and
 * covers the tree in one pass.
 */
#include "tree/walk.h"

namespace orvella {

Walk::Walk(const LetterTree& tree) : tree_(&tree) { Restart(); }

bool Walk::AtWord() const { return !Empty() && Here().IsLeaf(); }

Question Walk::Asks() const { return Here().question; }

std::uint32_t Walk::Word() const { return Here().word; }

void Walk::Answer(bool yes) {
  if (Empty() || AtWord()) return;
  const auto& n = Here();
  // `n` refers into the tree, not into nodes_, so it stays valid while both stacks grow.
  path_.push_back({n.question, yes});
  nodes_.push_back(yes ? n.yes : n.no);
}

bool Walk::Back() {
  if (path_.empty()) return false;
  path_.pop_back();
  nodes_.pop_back();
  return true;
}

void Walk::Restart() {
  nodes_.clear();
  path_.clear();
  if (!Empty()) nodes_.push_back(tree_->root);
}

std::string PathText(const std::vector<Step>& path) {
  std::string text;
  for (const Step& s : path) {
    if (!text.empty()) text += " \xB7 ";  // a middle dot in Windows-1252
    (text += QuestionLabel(s.question.kind, s.question.letter)) += s.yes ? " yes" : " no";
  }
  return text;
}

std::vector<std::vector<Step>> Paths(const LetterTree& tree, std::size_t words) {
  std::vector<std::vector<Step>> paths(words);
  if (tree.Empty()) return paths;
  // Depth first with the path kept along: a node's path is its parent's and
  // one step.
  struct Visit {
    std::int32_t node;
    std::size_t depth;
    Step step;  // the step that led here; unused at the root
  };
  std::vector<Step> path;
  std::vector<Visit> stack{{tree.root, 0, {}}};
  while (!stack.empty()) {
    const Visit v = stack.back();
    stack.pop_back();
    // The next visit may be shallower than the last leaf: going from depth 3 to depth 2 keeps the
    // first step and overwrites the second.
    path.resize(v.depth);
    if (v.depth > 0) path.back() = v.step;
    const auto& n = tree[v.node];
    if (n.IsLeaf()) {
      // Without Own(), a leaf of another spelling could overwrite the path of the word's own.
      if (n.word < words && tree.Own(v.node)) paths[n.word] = path;
    } else {
      stack.push_back({n.yes, v.depth + 1, {n.question, true}});
      stack.push_back({n.no, v.depth + 1, {n.question, false}});
    }
  }
  return paths;
}

}  // namespace orvella
