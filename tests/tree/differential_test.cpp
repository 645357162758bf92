// The real search against the literal one on many seeded random word lists.
// The lists come from SplitMix, so a seed gives the same list everywhere.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "tests/support/reference_search.h"
#include "tests/support/wordgen.h"
#include "tests/support/words.h"
#include "tree/search.h"

namespace orvella {
namespace {

using wordgen::Rng;

// Letters the random words are made of: a few ASCII letters in both cases, a
// blank, a digit and bytes above 127 (two of them a case pair in Windows-1252).
const std::string kPool = std::string("ABCDEabcde 7") + "\xC4\xE4\xFF";

std::uint64_t EnvOr(const char* name, std::uint64_t fallback) {
  const char* v = std::getenv(name);
  return v ? std::strtoull(v, nullptr, 10) : fallback;
}

void Shuffle(std::string& s, Rng& rng) {
  for (std::size_t i = s.size(); i > 1; --i) std::swap(s[i - 1], s[rng.Below(i)]);
}

LineList RandomWords(Rng& rng) {
  const std::size_t n = rng.Below(11);
  const std::size_t letters = 1 + rng.Below(kPool.size());  // a small alphabet makes ties and clashes likely
  // The pool's order is shuffled per case, so every kind of byte gets used.
  std::string pool = kPool;
  Shuffle(pool, rng);

  LineList words;
  for (std::size_t i = 0; i < n; ++i) {
    if (!words.empty() && rng.Below(8) == 0) {  // a repeated word
      words.push_back(words[rng.Below(words.size())]);
      continue;
    }
    std::string w;
    for (std::size_t j = rng.Below(6); j > 0; --j) w += pool[rng.Below(letters)];
    words.push_back(w);
  }
  return words;
}

// A word of most of A-Z, each letter in either case, now and then with a
// blank, a digit or a byte above 127: every letter's folding counts, and long
// lists still have trees.
std::string MixedWord(Rng& rng) {
  static const std::string kOther = std::string(" 7") + "\xC4\xE4\xFF";
  std::string w;
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    if (rng.Below(6) != 0) w += rng.Below(2) ? static_cast<char>(letter | 0x20) : letter;
  if (rng.Below(3) == 0) w += kOther[rng.Below(kOther.size())];
  Shuffle(w, rng);
  return w;
}

// Up to n mixed words that have a tree: drawn and kept while the list has one.
LineList TreeWords(std::size_t n, Rng& rng) {
  LineList words;
  for (std::size_t tries = 0; words.size() < n && tries < 50 * n; ++tries) {
    words.push_back(MixedWord(rng));
    if (!HasTree(words)) words.pop_back();
  }
  return words;
}

// Words over the first k letters that each lack at most two of them have a
// tree by their make, whatever this search says: up to n of them, in a
// random order, each spelled in a random order and case.
LineList LackingTwo(std::size_t n, Rng& rng) {
  const int k = 11 + static_cast<int>(rng.Below(3));
  LineList all = wordgen::LackingAtMost(k, 2);
  LineList words;
  while (words.size() < n && !all.empty()) {
    const std::size_t pick = rng.Below(all.size());
    std::string w = all[pick];
    all.erase(all.begin() + static_cast<std::ptrdiff_t>(pick));
    for (auto& c : w)
      if (rng.Below(2)) c = static_cast<char>(c | 0x20);
    Shuffle(w, rng);
    words.push_back(w);
  }
  return words;
}

TEST(DifferentialTest, SameLinesAsTheLiteralSearch) {
  const std::uint64_t base = EnvOr("ORVELLA_DIFF_SEED", 20261215);
  const std::uint64_t cases = EnvOr("ORVELLA_DIFF_CASES", 4000);
  for (std::uint64_t seed = base; seed < base + cases; ++seed) {
    Rng rng(seed);
    const LineList words = RandomWords(rng);
    ASSERT_EQ(BuildResultLines(words), reference::BuildResultLines(words))
        << "seed " << seed << " (rerun with ORVELLA_DIFF_SEED=" << seed << " ORVELLA_DIFF_CASES=1), words "
        << Show(words);
  }
}

TEST(DifferentialTest, OtherAllowancesIndentsAndCases) {
  const std::uint64_t base = EnvOr("ORVELLA_DIFF_SEED", 7000000);
  const std::uint64_t cases = EnvOr("ORVELLA_DIFF_CASES", 2000);
  for (std::uint64_t seed = base; seed < base + cases; ++seed) {
    Rng rng(seed);
    const LineList words = RandomWords(rng);
    const int allowance = static_cast<int>(rng.Below(4));
    const std::string indent(3 * rng.Below(3), ' ');
    const bool lowerCase = rng.Below(2);
    LineList expected;
    const bool found = reference::BuildTree(words, allowance, indent, lowerCase, expected);
    const auto tree = BuildTree(words, allowance, indent, lowerCase);
    ASSERT_EQ(tree.has_value(), found) << "seed " << seed << ", allowance " << allowance << ", words " << Show(words);
    if (found) {
      ASSERT_EQ(*tree, expected) << "seed " << seed << ", allowance " << allowance << ", words " << Show(words);
    }
  }
}

// Lists long enough for real ties in the ranking, and lists of more than 64
// words, whose sets the search keeps in several 64-bit blocks.
TEST(DifferentialTest, LongerListsWithTrees) {
  const std::uint64_t base = EnvOr("ORVELLA_DIFF_SEED", 1);
  const std::uint64_t cases = EnvOr("ORVELLA_DIFF_CASES", 60);
  for (std::uint64_t seed = base; seed < base + cases; ++seed) {
    Rng rng(seed);
    const std::size_t n = seed % 3 == 0 ? 65 + rng.Below(40) : 15 + rng.Below(26);
    const LineList words = seed % 2 ? TreeWords(n, rng) : LackingTwo(n, rng);
    ASSERT_EQ(BuildResultLines(words), reference::BuildResultLines(words))
        << "seed " << seed << " (rerun with ORVELLA_DIFF_SEED=" << seed << " ORVELLA_DIFF_CASES=1), words "
        << Show(words);
  }
}

}  // namespace
}  // namespace orvella
