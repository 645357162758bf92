/*
 * Drills a list of words, drawing each by the weight of its box. Every typed answer adds a mark,
 * and the number of marks is also the position on the word's path. The last answer changes the
 * word's box; after it, typing is ignored until Next() or Reset() clears the marks.
 */
#include "tree/quiz.h"

#include <algorithm>
#include <array>


namespace orvella {

bool Matches(unsigned char typed, const Step& step) {
  // Typed, the letter is a spelling of one letter that contains the one asked.
  const char spelling = static_cast<char>(typed);
  return Answers({&spelling, 1}, {Kind::Contains, step.question.letter});
}

std::size_t PickWord(const std::vector<int>& boxes, std::optional<std::size_t> last, SplitMix64& random) {
  const auto candidate = [&](std::size_t w) { return boxes.size() == 1 || w != last; };
  std::array<std::size_t, kBoxes + 1> count{};
  for (std::size_t w = 0; w < boxes.size(); ++w)
    if (candidate(w)) ++count[static_cast<std::size_t>(boxes[w])];
  const auto weight = [](int box) { return std::size_t{1} << (kBoxes - box); };
  std::size_t total = 0;
  for (int b = 1; b <= kBoxes; ++b)
    if (count[static_cast<std::size_t>(b)] > 0) total += weight(b);
  std::size_t r = random.Below(total);
  int box = 1;
  // Walks up the boxes, passing over empty ones. With words in boxes 1 and 5 only, the total is 16
  // + 1 = 17: a draw of 16 passes box 1, leaves r at 0 and stops at box 5.
  while (count[static_cast<std::size_t>(box)] == 0 || r >= weight(box)) {
    if (count[static_cast<std::size_t>(box)] > 0) r -= weight(box);
    ++box;
  }
  std::size_t k = random.Below(count[static_cast<std::size_t>(box)]);
  for (std::size_t w = 0;; ++w)
    if (candidate(w) && boxes[w] == box && k-- == 0) return w;
}

Quiz::Quiz(const LetterTree& tree, std::size_t words, std::vector<int> boxes, std::uint64_t seed)
    : paths_(Paths(tree, words)), boxes_(std::move(boxes)), random_(seed) {
  for (const auto& path : paths_)
    for (const Step& s : path) asked_ |= KindBit(s.question.kind);
  // Boxes that do not match the list's length are dropped whole; the clamp below keeps the rest
  // within what PickWord can index and shift by.
  if (boxes_.size() != words) boxes_.assign(words, 1);
  for (int& b : boxes_) b = std::clamp(b, 1, kBoxes);
  if (!Empty()) word_ = PickWord(boxes_, std::nullopt, random_);
}

bool Quiz::Missed() const { return std::find(marks_.begin(), marks_.end(), false) != marks_.end(); }

bool Quiz::Type(unsigned char typed) { return !Done() && Type(Question{Path()[marks_.size()].question.kind, typed}); }

bool Quiz::Type(Question typed) {
  if (Done()) return false;
  const Step& step = Path()[marks_.size()];
  const bool right = typed.kind == step.question.kind && Matches(typed.letter, step);
  marks_.push_back(right);
  // Reached once per asking, since the check above turns away further letters.
  if (Done()) boxes_[word_] = Missed() ? 1 : std::min(boxes_[word_] + 1, kBoxes);
  return right;
}

void Quiz::Next() {
  marks_.clear();
  if (!Empty()) word_ = PickWord(boxes_, word_, random_);
}

void Quiz::Reset() {
  boxes_.assign(boxes_.size(), 1);
  marks_.clear();
}

}  // namespace orvella
