#pragma once

// What the fuzz targets share: a failed check that libFuzzer reports as a
// crash, keeping the input, and word lists made of the input's bytes.

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "listfile/linelist.h"

#define FUZZ_CHECK(condition) \
  ((condition) ? void(0) : ::orvella::fuzz::Fail(#condition, __FILE__, __LINE__))

namespace orvella::fuzz {

[[noreturn]] inline void Fail(const char* check, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, check);
  std::abort();
}

// The input's lines (LF ends one) as words, NUL bytes left out since no word
// holds one; at most `maxWords` words of at most `maxLength` bytes each, so
// that the exponential yardsticks stay quick.
inline LineList Words(std::string_view data, std::size_t maxWords, std::size_t maxLength) {
  LineList words;
  if (data.empty()) return words;
  words.emplace_back();
  for (const char c : data) {
    if (c == '\n') {
      if (words.size() == maxWords) break;
      words.emplace_back();
    } else if (c != '\0' && words.back().size() < maxLength) {
      words.back() += c;
    }
  }
  return words;
}

inline std::string_view Text(const unsigned char* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace orvella::fuzz
