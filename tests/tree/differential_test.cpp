// The real search against the literal one on many seeded random word lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>

#include "reference_search.h"
#include "tree/search.h"

namespace orvella {
namespace {

// Letters the random words are made of: a few ASCII letters in both cases, a
// blank, a digit and bytes above 127 (two of them a case pair in Windows-1252).
const std::string kPool = std::string("ABCDEabcde 7") + "\xC4\xE4\xFF";

std::uint64_t EnvOr(const char* name, std::uint64_t fallback) {
  const char* v = std::getenv(name);
  return v ? std::strtoull(v, nullptr, 10) : fallback;
}

LineList RandomWords(std::mt19937_64& rng) {
  std::uniform_int_distribution<std::size_t> count(0, 10);
  std::uniform_int_distribution<std::size_t> alphabet(1, kPool.size());
  std::uniform_int_distribution<int> length(0, 5);
  const std::size_t n = count(rng);
  const std::size_t letters = alphabet(rng);  // a small alphabet makes ties and clashes likely
  std::uniform_int_distribution<std::size_t> letter(0, letters - 1);
  // The pool's order is shuffled per case, so every kind of byte gets used.
  std::string pool = kPool;
  std::shuffle(pool.begin(), pool.end(), rng);

  LineList words;
  for (std::size_t i = 0; i < n; ++i) {
    if (!words.empty() && rng() % 8 == 0) {  // a repeated word
      words.push_back(words[rng() % words.size()]);
      continue;
    }
    std::string w;
    for (int j = length(rng); j > 0; --j) w += pool[letter(rng)];
    words.push_back(w);
  }
  return words;
}

std::string Show(const LineList& words) {
  std::string s;
  for (const auto& w : words) s += "[" + w + "] ";
  return s;
}

TEST(DifferentialTest, SameLinesAsTheLiteralSearch) {
  const std::uint64_t base = EnvOr("ORVELLA_DIFF_SEED", 20261215);
  const std::uint64_t cases = EnvOr("ORVELLA_DIFF_CASES", 4000);
  for (std::uint64_t seed = base; seed < base + cases; ++seed) {
    std::mt19937_64 rng(seed);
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
    std::mt19937_64 rng(seed);
    const LineList words = RandomWords(rng);
    const int allowance = static_cast<int>(rng() % 4);
    const std::string indent(3 * (rng() % 3), ' ');
    const bool lowerCase = rng() % 2;
    LineList expected;
    const bool found = reference::BuildTree(words, allowance, indent, lowerCase, expected);
    const auto tree = BuildTree(words, allowance, indent, lowerCase);
    ASSERT_EQ(tree.has_value(), found) << "seed " << seed << ", allowance " << allowance << ", words " << Show(words);
    if (found) {
      ASSERT_EQ(*tree, expected) << "seed " << seed << ", allowance " << allowance << ", words " << Show(words);
    }
  }
}

}  // namespace
}  // namespace orvella
