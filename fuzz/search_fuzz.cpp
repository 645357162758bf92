// The search on small lists: the same lines as the literal search, and for
// every goal a true tree of the words, never worse than the First tree, and
// the best there is whenever it says so. Long lists of short words, past the
// 64 words of one block of a word set, get the same checks where the literal
// search ends within a second, and no exhaustive one.
#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>

#include "fuzz/fuzz.h"
#include "tests/support/exhaustive.h"
#include "tests/support/reference_search.h"
#include "tree/search.h"
#include "tree/tree.h"

namespace {

using namespace orvella;

constexpr std::size_t kFewWords = 8;
constexpr std::size_t kManyWords = 150;

using exhaustive::Holds;
using exhaustive::TotalsOf;
using exhaustive::Upper;

// Every word on exactly one leaf, each below questions its word answers as the
// branch says, with at most `misses` no answers on the way.
void CheckTree(const LineList& words, const LetterTree& tree, int misses) {
  FUZZ_CHECK(tree.Empty() == words.empty());
  FUZZ_CHECK(tree.nodes.size() == (words.empty() ? 0 : 2 * words.size() - 1));
  std::vector<int> leaves(words.size());
  std::vector<std::pair<unsigned char, bool>> path;  // letter, answer
  const auto walk = [&](const auto& self, std::int32_t at) -> void {
    FUZZ_CHECK(at >= 0 && static_cast<std::size_t>(at) < tree.nodes.size());
    const auto& node = tree[at];
    if (!node.IsLeaf()) {
      FUZZ_CHECK(node.question.letter == Upper(node.question.letter));
      path.emplace_back(node.question.letter, false);
      self(self, node.no);
      path.back().second = true;
      self(self, node.yes);
      path.pop_back();
      return;
    }
    FUZZ_CHECK(node.word < words.size());
    ++leaves[node.word];
    int no = 0;
    for (const auto& [letter, yes] : path) {
      FUZZ_CHECK(Holds(words[node.word], letter) == yes);
      no += !yes;
    }
    FUZZ_CHECK(no <= misses);
  };
  if (!tree.Empty()) walk(walk, tree.root);
  for (const int n : leaves) FUZZ_CHECK(n == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the allowance, the indent, the case and a long
  // list; the rest are the words.
  const int misses = data[0] % 4;
  const std::string indent(3 * (data[0] / 4 % 3), ' ');
  const bool lowerCase = data[0] & 0x20;
  const bool many = data[0] & 0x40;
  const LineList words = many ? fuzz::Words(fuzz::Text(data + 1, size - 1), kManyWords, 12)
                              : fuzz::Words(fuzz::Text(data + 1, size - 1), kFewWords, 8);

  LineList literal;
  bool found = false;
  try {
    reference::Budget budget;
    // A long list the literal search cannot finish soon is skipped: the time
    // goes to more inputs instead.
    if (many) budget.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
    found = reference::BuildTree(words, misses, indent, lowerCase, literal, &budget);
  } catch (const reference::OverBudget&) {
    return 0;
  }
  const auto lines = BuildTree(words, misses, indent, lowerCase);
  FUZZ_CHECK(lines.has_value() == found);
  if (found) FUZZ_CHECK(*lines == literal);
  FUZZ_CHECK(HasTree(words, misses) == found);
  if (!many) FUZZ_CHECK(BuildResultLines(words) == reference::BuildResultLines(words));

  const Solution first = Solve(words, {misses, Goal::First});
  FUZZ_CHECK(first.tree.has_value() == found && first.optimal);
  if (!found) return 0;
  CheckTree(words, *first.tree, misses);
  FUZZ_CHECK(TreeLines(words, *first.tree, indent, lowerCase) == literal);
  FUZZ_CHECK(ResultLines(words, first) == TreeLines(words, *first.tree));

  for (const Goal goal : {Goal::FewestMisses, Goal::FewestQuestions}) {
    // A long list gets little work: what counts is a true tree, not the best.
    const Solution best = Solve(words, {misses, goal, many ? 100'000 : kGoalWork});
    FUZZ_CHECK(best.tree.has_value());
    CheckTree(words, *best.tree, misses);
    const exhaustive::Totals totals = TotalsOf(*best.tree, goal);
    FUZZ_CHECK(totals <= TotalsOf(*first.tree, goal));
    if (best.optimal && !many) {
      const auto optimum = exhaustive::Exhaustive(words, goal).Solve(exhaustive::All(words.size()), misses);
      FUZZ_CHECK(optimum && totals == optimum->totals);
    }
  }
  return 0;
}
