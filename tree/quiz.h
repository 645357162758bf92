#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "tree/random.h"
#include "tree/tree.h"
#include "tree/walk.h"

namespace orvella {

// Whether the performer typed the letter a step asks: ASCII letters in either
// case, every other byte only as it is, as the ranking folds them.
bool Matches(unsigned char typed, const Step& step);

// Leitner boxes, 1 to kBoxes, one per word of a list. A word answered right
// moves up a box, up to the last; a missed word goes back to box 1.
inline constexpr int kBoxes = 5;

// The next word to ask, by the words' boxes: every box that holds a word other
// than `last` is drawn with the weight 2^(kBoxes - box), so box 1 comes 16
// times as often as box 5; then one of its words, each alike. Two draws from
// `random`, in that order. `last` comes again only when it is the only word.
// There must be a word.
std::size_t PickWord(const std::vector<int>& boxes, std::optional<std::size_t> last, SplitMix64& random);

// A quiz on a tree: it names a word, the performer types the letter of each
// question on the word's path in turn, and each is marked at once. When the
// path is done the word's box changes and the next word can come.
class Quiz {
 public:
  // `boxes` holds one box per word of the list, or is empty for all in box 1.
  Quiz(const LetterTree& tree, std::size_t words, std::vector<int> boxes, std::uint64_t seed);

  // A list of no words has nothing to ask.
  bool Empty() const { return paths_.empty(); }
  // The word asked now, by its index in the list.
  std::size_t Word() const { return word_; }
  // The questions on its path, with their answers.
  const std::vector<Step>& Path() const { return paths_[word_]; }
  // Whether each letter typed so far for it was right, in order.
  const std::vector<bool>& Marks() const { return marks_; }
  // Whether every question on the path has its letter.
  bool Done() const { return marks_.size() == Path().size(); }
  // Whether a letter of this word was wrong.
  bool Missed() const;

  // The kinds of question on the words' paths.
  Kinds Asked() const { return asked_; }

  // Marks the question typed for the next step, its kind and its letter, and
  // moves on; true when both were right. The last one moves the word to its
  // new box. Ignored when done.
  bool Type(Question typed);
  // The same with the letter alone, for a tree that asks one kind.
  bool Type(unsigned char typed);
  // The next word, by its boxes; nothing in a quiz of no words.
  void Next();

  const std::vector<int>& Boxes() const { return boxes_; }
  // Every word back in box 1; the word asked now starts over.
  void Reset();

 private:
  std::vector<std::vector<Step>> paths_;
  Kinds asked_ = 0;
  std::vector<int> boxes_;
  SplitMix64 random_;
  std::size_t word_ = 0;
  std::vector<bool> marks_;
};

}  // namespace orvella
