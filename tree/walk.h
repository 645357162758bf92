#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "listfile/linelist.h"
#include "tree/tree.h"

namespace orvella {

// One question on a path and its answer.
struct Step {
  Question question;  // its letter folded to upper case, as the tree holds it
  bool yes;
};

// A position in a letter tree, as a performer walks it: from the first
// question, answer by answer, down to a word. Refers to the tree, which must
// outlive it.
class Walk {
 public:
  explicit Walk(const LetterTree& tree);

  // The tree of no words has nowhere to go.
  bool Empty() const { return tree_->Empty(); }
  // Whether the answers so far lead to a word.
  bool AtWord() const;
  // The question asked now; not at a word.
  Question Asks() const;
  // The word's index in the list; only at a word.
  std::uint32_t Word() const;
  // The leaf reached, by its index in the tree; only at a word.
  std::int32_t Leaf() const { return nodes_.back(); }
  // The answers so far.
  const std::vector<Step>& Path() const { return path_; }

  // Follows an answer to the question asked now; ignored at a word.
  void Answer(bool yes);
  // Takes back the last answer; false when there was none.
  bool Back();
  // Back to the first question.
  void Restart();

 private:
  const LetterTree::Node& Here() const { return (*tree_)[nodes_.back()]; }

  const LetterTree* tree_;
  std::vector<std::int32_t> nodes_;  // from the root to here
  std::vector<Step> path_;
};

// A path as one line, in Windows-1252: "C yes · A no", a question of another
// kind with its name: "first C yes".
std::string PathText(const std::vector<Step>& path);

// Every word's path to the leaf of its own spelling, by the word's index in a
// list of `words`; a word that is not in the tree has none.
std::vector<std::vector<Step>> Paths(const LetterTree& tree, std::size_t words);

}  // namespace orvella
