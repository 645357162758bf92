#include "session/builttree.h"

#include <utility>

#include "tree/fixed.h"
#include "tree/slips.h"
#include "tree/suggest.h"
#include "tree/texts.h"
#include "tree/tradeoffs.h"
#include "tree/weights.h"

namespace orvella {

BuiltTree MakeTree(LineList words, const Settings& settings, const std::atomic<bool>* stop) {
  Spellings list = ReadSpellings(std::move(words), settings);
  BuiltTree built{{}, settings, SolveSpellings(list, OptionsOf(settings, stop)), {}, {}};
  built.words = std::move(list.words);
  built.others = std::move(list.others);
  built.weights = std::move(list.weights);
  return built;
}

std::string BuiltStatus(const BuiltTree& built, const std::atomic<bool>* stop) {
  const auto& tree = built.solution.tree;
  const Spellings list{built.words, built.others, built.weights};
  if (!tree) {
    // With a slip allowed, first the allowance that has a tree; then, where
    // even honest answers have none, the words to drop.
    // A fixed sequence: the allowance that has one; the words to drop would
    // be for a tree that asks anything.
    if (built.settings.fixed) return NoFixedText(list, OptionsOf(built.settings, stop), built.solution);
    std::string why = Summary(built.words, Suggest(list, OptionsOf(built.settings, stop)));
    if (built.settings.slip == Slip::None) return why;
    const std::string slip = NoSlipTree(list, OptionsOf(built.settings, stop), built.solution.optimal);
    return why.empty() ? slip : slip + ' ' + why;
  }
  if (tree->Empty()) return {};
  std::string line = StatsLine(StatsOf(*tree), built.solution.optimal);
  if (built.settings.slip != Slip::None) line += " \xB7 " + SlipText(*tree);
  if (built.settings.fixed) line += " \xB7 " + FixedText(*tree);
  if (!built.weights.empty()) line += " \xB7 " + ExpectedText(ExpectedOf(*tree, built.weights));
  return line;
}

}  // namespace orvella
