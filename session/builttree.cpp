#include "session/builttree.h"

#include <utility>

#include "tree/fixed.h"
#include "tree/slips.h"
#include "tree/suggest.h"
#include "tree/texts.h"
#include "tree/tradeoffs.h"
#include "tree/weights.h"

namespace orvella {

namespace {

// Why the list has no tree that still finds the word after a slip, and the
// smallest allowance that has one.
std::string NoSlipTree(const Spellings& list, const Settings& settings, bool settled, const std::atomic<bool>* stop) {
  if (!settled) return "No tree found after a slip: too hard to settle within the work allowed.";
  const int misses = settings.misses;
  const std::string text = "No tree finds the word after a slip with " + std::to_string(misses);
  Settings more = settings;
  more.goal = Goal::First;
  for (more.misses = misses + 1; more.misses <= kMostMisses; ++more.misses)
    if (SolveSpellings(list, OptionsOf(more, stop)).tree)
      return text + (misses == 1 ? " miss; " : " misses; ") + std::to_string(more.misses) + " misses have one.";
  if (misses >= kMostMisses) return text + " misses.";
  return text + " to " + std::to_string(kMostMisses) + " misses.";
}

}  // namespace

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
    std::string why = Summary(built.words, Suggest(list, built.settings.asking, built.settings.misses, kSuggestWork, stop));
    if (built.settings.slip == Slip::None) return why;
    const std::string slip = NoSlipTree(list, built.settings, built.solution.optimal, stop);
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
