#include "session/builttree.h"

#include <utility>

namespace orvella {

BuiltTree MakeTree(LineList words, const Settings& settings, const std::atomic<bool>* stop) {
  SolveOptions options;
  options.misses = settings.misses;
  options.goal = settings.goal;
  options.stop = stop;
  BuiltTree built{std::move(words), settings, {}};
  built.solution = Solve(built.words, options);
  return built;
}

}  // namespace orvella
