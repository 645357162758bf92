#pragma once

// Seeded generators of word lists for tests and benchmarks. Their own small
// generator keeps the lists the same on every platform and standard library.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "listfile/linelist.h"
#include "tree/random.h"
#include "tree/search.h"

namespace orvella::wordgen {

using Rng = SplitMix64;

// A word that looks like an English one: consonants and vowels mostly
// alternate, letters drawn by their frequency in English text.
inline std::string DictionaryWord(Rng& rng) {
  static const std::string kVowels = "EEEEEEEEEEEEAAAAAAAAOOOOOOOIIIIIIIUUUY";
  static const std::string kConsonants =
      "TTTTTTTTTNNNNNNNSSSSSSHHHHHHRRRRRRDDDDLLLLCCCMMMWWFFGGPPBBVKJXQZ";
  const std::size_t length = 3 + rng.Below(7);
  bool vowel = rng.Below(3) == 0;
  std::string w;
  while (w.size() < length) {
    const std::string& pool = vowel ? kVowels : kConsonants;
    w += pool[rng.Below(pool.size())];
    // Now and then two consonants or two vowels in a row.
    if (rng.Below(5) != 0) vowel = !vowel;
  }
  return w;
}

// n different dictionary-like words.
inline LineList DictionaryWords(std::size_t n, std::uint64_t seed) {
  Rng rng(seed);
  std::set<std::string> seen;
  LineList words;
  while (words.size() < n) {
    std::string w = DictionaryWord(rng);
    if (seen.insert(w).second) words.push_back(std::move(w));
  }
  return words;
}

// n words of random bytes, never NUL, CR or LF, each of `shortest` to
// `longest` bytes: most of the 256 letters, each in about as many words.
inline LineList RandomByteWords(std::size_t n, std::size_t shortest, std::size_t longest, std::uint64_t seed) {
  Rng rng(seed);
  LineList words(n);
  for (auto& w : words) {
    const std::size_t length = shortest + rng.Below(longest - shortest + 1);
    while (w.size() < length) {
      const auto c = static_cast<char>(1 + rng.Below(255));
      if (c != '\r' && c != '\n') w += c;
    }
  }
  return words;
}

// n words that have a tree: longer words (two dictionary-like parts) are
// drawn and kept while the list still has one.
inline LineList SolvableWords(std::size_t n, std::uint64_t seed) {
  Rng rng(seed);
  LineList words;
  for (int tries = 0; words.size() < n && tries < 100000; ++tries) {
    words.push_back(DictionaryWord(rng) + DictionaryWord(rng));
    if (!HasTree(words)) words.pop_back();
  }
  return words;
}

// Every word over the first k letters of A-Z that lacks at most `missing` of
// them, each spelled in ascending order: the largest lists that still have a
// tree with `missing` no answers.
inline LineList LackingAtMost(int k, int missing) {
  LineList words;
  const std::string all = std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ").substr(0, static_cast<std::size_t>(k));
  auto without = [&](std::set<int> gone) {
    std::string w;
    for (int i = 0; i < k; ++i)
      if (!gone.count(i)) w += all[static_cast<std::size_t>(i)];
    return w;
  };
  words.push_back(all);
  if (missing >= 1)
    for (int i = 0; i < k; ++i) words.push_back(without({i}));
  if (missing >= 2)
    for (int i = 0; i < k; ++i)
      for (int j = i + 1; j < k; ++j) words.push_back(without({i, j}));
  return words;
}

// Every word over `k` letters (bytes from 0xA0 up) that lacks exactly two of
// them: too many for one search with two or three misses, yet they have a tree.
inline LineList LackingTwo(int k) {
  LineList words;
  for (int i = 0; i < k; ++i)
    for (int j = i + 1; j < k; ++j) {
      std::string w;
      for (int l = 0; l < k; ++l)
        if (l != i && l != j) w += static_cast<char>(0xA0 + l);
      words.push_back(w);
    }
  return words;
}

// Asked every kind with five misses: a word of almost every letter leaves 64
// places for the questions of the other kinds; twenty words of three letters
// of their own at first, second and last place ask more than that, so the
// double B that alone tells ABBCA from ABCBA finds no place.
inline LineList MoreQuestionsThanPlaces() {
  std::string every;
  for (int b = 0x21; b <= 0xFF; ++b)
    if ((b < 'a' || b > 'z') && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
      every += static_cast<char>(b);
  LineList words{every};
  for (int i = 0, code = 1; i < 21; ++i, ++code) {
    if (code == 0b00111) ++code;  // A, B and C: the pair's letters
    std::string w{static_cast<char>(0xC0 + 3 * i), static_cast<char>(0xC1 + 3 * i)};
    for (int bit = 0; bit < 5; ++bit)
      if (code >> bit & 1) w += static_cast<char>('A' + bit);
    words.push_back(w + static_cast<char>(0xC2 + 3 * i));
  }
  words.insert(words.end(), {"ABBCA", "ABCBA"});
  return words;
}

}  // namespace orvella::wordgen
