#include "session/builttree.h"

#include <utility>

namespace orvella {

BuiltTree MakeTree(LineList words, const Settings& settings, const std::atomic<bool>* stop) {
  Spellings list = ReadSpellings(std::move(words), settings);
  BuiltTree built{{}, settings, SolveSpellings(list, OptionsOf(settings, stop)), {}};
  built.words = std::move(list.words);
  built.others = std::move(list.others);
  return built;
}

}  // namespace orvella
