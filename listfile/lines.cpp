#include "lines.h"

#include <algorithm>

namespace orvella {

bool LineSplitter::Add(std::string_view piece) {
  if (ended_) return false;
  if (lines_.capacity() == 0 && expected_ > piece.size() && !piece.empty()) {
    // The first piece tells how long the lines are: room for all of them at
    // once saves copying the list each time it would have grown. A first
    // piece of empty lines says little about the rest, and each entry takes
    // far more bytes than its line end: the room stays within four times the
    // input's size, the most a list takes, which holds lines of eight bytes.
    std::size_t ends = static_cast<std::size_t>(std::count(piece.begin(), piece.end(), '\n'));
    if (ends == 0) ends = static_cast<std::size_t>(std::count(piece.begin(), piece.end(), '\r'));
    lines_.reserve(std::min(4 * expected_ / sizeof(std::string), ends * (expected_ / piece.size()) + ends));
  }
  expected_ -= std::min(expected_, piece.size());
  if (afterCr_ && !piece.empty()) {
    afterCr_ = false;
    if (piece.front() == '\n') piece.remove_prefix(1);
  }
  if (const auto nul = piece.find('\0'); nul != std::string_view::npos) {
    piece = piece.substr(0, nul);
    ended_ = true;
  }
  const auto isEnd = [](char c) { return c == '\r' || c == '\n'; };
  for (auto at = piece.begin(); at != piece.end();) {
    const auto end = std::find_if(at, piece.end(), isEnd);
    const std::string_view text = piece.substr(static_cast<std::size_t>(at - piece.begin()),
                                               static_cast<std::size_t>(end - at));
    if (end == piece.end()) {
      // The line goes on in the next piece: at most the rest of the input.
      if (line_.empty()) line_.reserve(text.size() + expected_);
      line_ += text;
      break;
    }
    if (line_.empty()) {
      lines_.emplace_back(text);
    } else {
      line_ += text;
      if (line_.capacity() / 2 > line_.size()) {
        lines_.emplace_back(line_);  // an exact copy; the room is kept for the next such line
      } else {
        lines_.push_back(std::move(line_));
      }
      line_.clear();
    }
    at = end + 1;
    if (*end == '\r') {
      if (at == piece.end()) {
        afterCr_ = true;
      } else if (*at == '\n') {
        ++at;
      }
    }
  }
  return !ended_;
}

void LineSplitter::Finish() {
  if (!line_.empty()) lines_.push_back(std::move(line_));
  line_ = std::string();
}

}  // namespace orvella
