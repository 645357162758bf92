// The suggestion: its drop leaves a list with a tree, never more words than
// keeping each word in list order while the list keeps a tree; when it says
// fewest, of words with the same letters the earliest is the one kept, and on
// small lists it is exactly the drop an exhaustive search finds.
#include <algorithm>
#include <bit>
#include <cstdint>

#include "fuzz/fuzz.h"
#include "tree/search.h"
#include "tree/suggest.h"

namespace {

using namespace orvella;

LineList Kept(const LineList& words, unsigned keep) {
  LineList kept;
  for (std::size_t i = 0; i < words.size(); ++i)
    if (keep >> i & 1U) kept.push_back(words[i]);
  return kept;
}

// The most words that keep a tree; among equally many, the ones that keep the
// earliest word where they differ.
unsigned BestKept(const LineList& words, int allowance) {
  const unsigned all = (1U << words.size()) - 1;
  unsigned best = 0;
  for (unsigned keep = 1; keep <= all; ++keep) {
    const int n = std::popcount(keep), m = std::popcount(best);
    if (n < m) continue;
    if (n == m && (keep & (keep ^ best) & (~(keep ^ best) + 1)) == 0) continue;
    if (HasTree(Kept(words, keep), allowance)) best = keep;
  }
  return best;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int allowance = data[0] % 4;
  const LineList words = fuzz::Words(fuzz::Text(data + 1, size - 1), 40, 12);

  const Suggestion s = Suggest(words, allowance);
  FUZZ_CHECK(s.allowance == allowance);
  FUZZ_CHECK(s.sameLetters == SameLetterGroups(words));
  for (std::size_t k = 0; k < s.drop.size(); ++k)
    FUZZ_CHECK(s.drop[k] < words.size() && (k == 0 || s.drop[k - 1] < s.drop[k]));
  if (HasTree(words, allowance)) FUZZ_CHECK(s.drop.empty() && s.fewest);

  LineList kept;
  for (std::size_t i = 0, k = 0; i < words.size(); ++i) {
    if (k < s.drop.size() && s.drop[k] == i)
      ++k;
    else
      kept.push_back(words[i]);
  }
  FUZZ_CHECK(HasTree(kept, allowance));

  LineList greedy;
  for (const auto& w : words) {
    greedy.push_back(w);
    if (!HasTree(greedy, allowance)) greedy.pop_back();
  }
  FUZZ_CHECK(kept.size() >= greedy.size());

  // Words with the same letters can stand in for each other, so the earliest
  // wins among equally small drops.
  if (s.fewest)
    for (const auto& group : s.sameLetters)
      for (std::size_t k = 1; k < group.size(); ++k)
        FUZZ_CHECK(std::binary_search(s.drop.begin(), s.drop.end(), group[k]));

  if (s.fewest && words.size() <= 10) {
    unsigned keep = (1U << words.size()) - 1;
    for (const auto i : s.drop) keep &= ~(1U << i);
    FUZZ_CHECK(keep == BestKept(words, allowance));
  }
  return 0;
}
