#pragma once

// What the fuzz targets share: a failed check that libFuzzer reports as a
// crash, keeping the input, word lists made of the input's bytes, and plain
// readings of the formats to hold the product's against.

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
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

// The lines of list text: CR, LF and CR LF each end a line; the text ends at
// the first NUL; a last line without an end counts unless it is empty.
inline LineList PlainLines(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  LineList lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    lines.push_back(line);
    line.clear();
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The code points of well-formed UTF-8 as the standard defines it (shortest
// form, no surrogates, at most U+10FFFF); none for anything else.
inline std::optional<std::u32string> PlainUtf8(std::string_view text) {
  std::u32string chars;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xC0 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return std::nullopt;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6) | (next & 0x3F);
    }
    const char32_t least = length == 1 ? 0 : length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    chars += c;
    i += length;
  }
  return chars;
}

}  // namespace orvella::fuzz
