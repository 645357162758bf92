#include "lines.h"

#include <algorithm>

namespace orvella {

bool LineSplitter::Add(std::string_view piece) {
  if (ended_) return false;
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
    const std::string_view text(at, end);
    if (end == piece.end()) {
      line_ += text;
      break;
    }
    if (line_.empty()) {
      lines_.emplace_back(text);
    } else {
      line_ += text;
      lines_.push_back(std::move(line_));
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
  line_.clear();
}

}  // namespace orvella
