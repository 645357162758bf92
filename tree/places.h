#pragma once

#include <cstdint>

#include "tree/items.h"
#include "tree/tree.h"

namespace orvella {

struct PlaceNode {
  std::int32_t yes = -1;   // question: the node a yes leads to; -1 on a leaf
  std::int32_t no = -1;    // question: the node a no leads to
  std::uint32_t item = 0;  // leaf: the item's index
  unsigned char place = 0; // question: a place of the items' QuestionSet

  bool IsLeaf() const { return yes < 0; }
};

// A tree as the searches write it: every question is a place of the items'
// QuestionSet (a bit of their Signatures), every leaf an item. Nothing can
// read it as questions and words until Resolve() makes it a LetterTree.
struct PlaceTree : IndexedTree<PlaceNode> {
  std::int32_t AddLeaf(std::uint32_t item) { return Push({.yes = -1, .no = -1, .item = item, .place = 0}); }
  std::int32_t AddQuestion(unsigned char place, std::int32_t yes, std::int32_t no) {
    return Push({.yes = yes, .no = no, .item = 0, .place = place});
  }
};

// The tree of questions and words that a tree of the items' places is: every
// place becomes its question, every leaf names its item's word, and the
// leaves that only other spellings reach list them. Same nodes, same
// indices. Throws std::logic_error should the tree take a spelling to
// another word.
LetterTree Resolve(const PlaceTree& tree, const Items& items);

}  // namespace orvella
