#pragma once

#include <string>
#include <string_view>

namespace orvella {

// The case rule. A question compares letters after ASCII folding: only a-z
// and A-Z change, and every other byte, the letters above 127 included, is a
// letter of its own. A letter the performer names (one to avoid) is said
// aloud, so it means both of its Windows-1252 forms (A and a, Ä and ä).

constexpr unsigned char FoldUpper(unsigned char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}
constexpr unsigned char FoldLower(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// A spelling as questions see it: each byte folded to upper case.
inline std::string Folded(std::string_view s) {
  std::string f(s);
  for (char& c : f) c = static_cast<char>(FoldUpper(static_cast<unsigned char>(c)));
  return f;
}

// The other case of a Windows-1252 letter (A and a, Ä and ä, Š and š), or
// the byte itself when it has none.
constexpr unsigned char OtherCase(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return FoldLower(c);
  if (c >= 'a' && c <= 'z') return FoldUpper(c);
  // À to Þ and à to þ, but for × and ÷; Š Œ Ž and š œ ž; Ÿ and ÿ.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 0x20);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
  switch (c) {
    case 0x8A: case 0x8C: case 0x8E: return static_cast<unsigned char>(c + 0x10);
    case 0x9A: case 0x9C: case 0x9E: return static_cast<unsigned char>(c - 0x10);
    case 0x9F: return 0xFF;
    case 0xFF: return 0x9F;
    default: return c;
  }
}

// A Windows-1252 letter as a capital: a capital's byte is below its small
// letter's.
constexpr unsigned char Capital(unsigned char c) { return OtherCase(c) < c ? OtherCase(c) : c; }

}  // namespace orvella
