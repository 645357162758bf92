#pragma once

// Lists of words with other spellings made of the input's bytes, for the
// targets that hold routing against the tests' exhaustive oracles: few
// letters, so that spellings clash often, and short, so that the oracles stay
// quick.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz.h"
#include "listfile/linelist.h"
#include "tree/spellings.h"

namespace orvella::fuzz {

inline constexpr std::size_t kMostSpellings = 3;  // in one line
inline constexpr std::size_t kMostLetters = 5;    // in one spelling

// Both cases, and a letter above 127 in both its forms, which the questions
// tell apart but avoiding does not.
inline constexpr std::string_view kLetters = "ABCDEabcd\xC4\xE4";
// What the bits of an avoiding byte choose, in mixed case.
inline constexpr std::string_view kAvoidable = "aBcDe\xC4";

// The lines of the input's text: LF ends a line, the mark separates
// spellings, any other byte is a letter (one of kLetters, or taken to one).
// Lines past `mostLines`, and spellings and letters past the limits, are left
// out.
inline LineList SpellingLines(std::string_view text, std::size_t mostLines) {
  LineList lines;
  std::string line;
  std::size_t spellings = 1, letters = 0;
  bool dropping = false;  // the rest of a spelling, or of a line
  const auto end = [&] {
    lines.push_back(line);
    line.clear();
    spellings = 1;
    letters = 0;
    dropping = false;
  };
  for (const char c : text) {
    if (lines.size() == mostLines) break;
    if (c == '\n') {
      end();
    } else if (c == kSpellingMark) {
      if (spellings == kMostSpellings) {
        dropping = true;  // the rest of the line
        continue;
      }
      ++spellings;
      letters = 0;
      dropping = false;
      line += c;
    } else if (!dropping) {
      line += kLetters.find(c) != std::string_view::npos ? c : kLetters[static_cast<unsigned char>(c) % kLetters.size()];
      dropping = ++letters == kMostLetters;
    }
  }
  if (!line.empty() && lines.size() < mostLines) lines.push_back(line);
  return lines;
}

// Reports an oracle's faults, then fails.
[[noreturn]] inline void Faulty(const std::vector<std::string>& faults) {
  for (const auto& f : faults) std::fprintf(stderr, "fault: %s\n", f.c_str());
  Fail("the tree has faults", __FILE__, __LINE__);
}

}  // namespace orvella::fuzz
