// Trees that allow for one slip, with weights and every goal, early hits
// among them, held against the exhaustive oracle of the tests: a tree exactly
// when one exists, every honest run at its word within the misses and every
// slipped one at its word, the leaves only a slip reaches marked, and the
// optimum when proven, never worse than the First tree.
#include <cstdint>

#include "fuzz/fuzz.h"
#include "fuzz/spellings.h"
#include "tests/support/slips.h"
#include "tree/names.h"
#include "tree/search.h"
#include "tree/spellings.h"
#include "tree/weights.h"

using namespace orvella;

namespace {

constexpr Slip kSlipsTried[] = {Slip::Overlooked, Slip::Any, Slip::None};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  // The first byte chooses the misses and the goal, the second the kinds, the
  // third the slip, whether words have weights and the avoided letters, the
  // fourth the weights; the rest are the lines.
  SolveOptions options;
  options.misses = data[0] % 4;
  options.goal = kGoals[data[0] / 4 % kGoals.size()].value;
  options.asking.kinds = data[1] % (kAllKinds + 1);
  if (options.asking.kinds == 0) options.asking.kinds = kContainsOnly;
  options.slip = kSlipsTried[data[2] % 3];
  const bool weighted = data[2] / 3 % 2;
  for (std::size_t b = 0; b < 2; ++b)
    if (data[2] >> (6 + b) & 1U) options.asking.avoid += fuzz::kAvoidable[b];

  Spellings list;
  try {
    list = ParseSpellings(fuzz::SpellingLines(fuzz::Text(data + 4, size - 4), 5));
  } catch (const SpellingError&) {
    return 0;
  }
  if (weighted)
    for (std::size_t w = 0; w < list.words.size(); ++w)
      list.weights.push_back(kWeightUnit * (1 + (data[3] + 37 * w) % 9));

  const slips::Setup setup{list, list.weights, options.asking, options.slip, options.goal, options.misses};
  const Solution solution = SolveSpellings(list, options);
  const auto best = slips::Exhaustive(setup).Best();
  FUZZ_CHECK(solution.tree.has_value() == best.has_value());
  if (options.goal == Goal::First) FUZZ_CHECK(solution.optimal);
  if (!solution.tree) return 0;
  const auto checked = slips::CheckTree(setup, *solution.tree);
  if (!checked.faults.empty()) fuzz::Faulty(checked.faults);
  FUZZ_CHECK(checked.cost >= *best);
  if (options.goal == Goal::First) return 0;
  if (solution.optimal) FUZZ_CHECK(checked.cost == *best);
  SolveOptions first = options;
  first.goal = Goal::First;
  const auto firstTree = SolveSpellings(list, first);
  FUZZ_CHECK(firstTree.tree.has_value());
  FUZZ_CHECK(checked.cost <= slips::CheckTree(setup, *firstTree.tree).cost);
  return 0;
}
