// Routing words with other spellings, any kinds of question and avoided
// letters, held against the exhaustive oracle of the tests: a tree exactly
// when one exists, every spelling at its word within the misses, every
// question splitting, the leaves naming their spellings, the optimum when
// proven; and the spelling check of the words' own tree agrees with routing
// each variant by hand.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/fuzz.h"
#include "fuzz/spellings.h"
#include "tests/support/routing.h"
#include "tree/search.h"
#include "tree/spellings.h"
#include "tree/variants.h"

using namespace orvella;

// The goals the routing oracle weighs.
constexpr Goal kGoals[] = {Goal::First, Goal::FewestMisses, Goal::FewestQuestions};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  // The first byte chooses the misses and the goal, the second the kinds, the
  // third the avoided letters; the rest are the lines.
  SolveOptions options;
  options.misses = data[0] % 4;
  options.goal = kGoals[data[0] / 4 % 3];
  options.asking.kinds = data[1] % (kAllKinds + 1);
  if (options.asking.kinds == 0) options.asking.kinds = kContainsOnly;
  for (std::size_t b = 0; b < fuzz::kAvoidable.size(); ++b)
    if (data[2] >> b & 1U) options.asking.avoid += fuzz::kAvoidable[b];

  Spellings list;
  try {
    list = ParseSpellings(fuzz::SpellingLines(fuzz::Text(data + 3, size - 3), 8));
  } catch (const SpellingError&) {
    return 0;
  }

  const Solution solution = SolveSpellings(list, options);
  const auto best = routing::Exhaustive(list, options.asking, options.goal).Best(options.misses);
  FUZZ_CHECK(solution.tree.has_value() == best.has_value());
  if (options.goal == Goal::First) FUZZ_CHECK(solution.optimal);
  if (solution.tree) {
    const auto checked = routing::CheckTree(list, *solution.tree, options);
    if (!checked.faults.empty()) fuzz::Faulty(checked.faults);
    FUZZ_CHECK(checked.cost >= *best);
    if (solution.optimal && options.goal != Goal::First) FUZZ_CHECK(checked.cost == *best);
    if (options.goal != Goal::First) {
      SolveOptions first = options;
      first.goal = Goal::First;
      const auto firstTree = SolveSpellings(list, first);
      FUZZ_CHECK(firstTree.tree.has_value());
      FUZZ_CHECK(checked.cost <= routing::CheckTree(list, *firstTree.tree, options).cost);
    }
  }

  // The words' own tree, as the spelling check builds it: each variant it
  // takes to another word, in list order, as routing by hand finds them.
  const Solution own = Solve(list.words, options);
  if (!own.tree || own.tree->Empty()) return 0;
  std::vector<Astray> byHand;
  for (std::size_t i = 0; i < list.others.size(); ++i) {
    const std::uint32_t word = routing::RoutedWord(*own.tree, list.others[i].text);
    if (word != list.others[i].word) byHand.push_back({i, word});
  }
  const auto astray = CheckSpellings(list, *own.tree);
  FUZZ_CHECK(astray.size() == byHand.size());
  for (std::size_t k = 0; k < astray.size(); ++k)
    FUZZ_CHECK(astray[k].other == byHand[k].other && astray[k].word == byHand[k].word);
  return 0;
}
