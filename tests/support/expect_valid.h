#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "tests/support/exhaustive.h"

namespace orvella {

// Every question splits its set, no path meets more than `allowance` no
// answers, and every word is a leaf exactly once, below the answers it gives.
inline void ExpectValid(const LineList& words, const LetterTree& tree, int allowance) {
  std::vector<int> seen(words.size());
  ForEachLeaf(tree, [&](std::uint32_t word, int, int misses) {
    ASSERT_LT(word, words.size());
    ++seen[word];
    EXPECT_LE(misses, allowance) << words[word];
  });
  for (std::size_t i = 0; i < words.size(); ++i) EXPECT_EQ(seen[i], 1) << words[i];
  if (tree.Empty()) return;
  // Each question: its yes side holds the letter, its no side lacks it, both
  // have words.
  struct Walk {
    std::int32_t node;
    std::vector<std::uint32_t> words;
  };
  std::vector<Walk> stack{{tree.root, exhaustive::All(words.size())}};
  while (!stack.empty()) {
    Walk w = std::move(stack.back());
    stack.pop_back();
    const auto& n = tree[w.node];
    if (n.IsLeaf()) {
      EXPECT_EQ(w.words, std::vector<std::uint32_t>{n.word});
      continue;
    }
    std::vector<std::uint32_t> yes, no;
    for (auto i : w.words) (exhaustive::Holds(words[i], n.question.letter) ? yes : no).push_back(i);
    EXPECT_FALSE(yes.empty());
    EXPECT_FALSE(no.empty());
    stack.push_back({n.yes, std::move(yes)});
    stack.push_back({n.no, std::move(no)});
  }
}

}  // namespace orvella
