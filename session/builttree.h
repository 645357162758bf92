#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "listfile/linelist.h"
#include "session/settings.h"
#include "tree/search.h"

namespace orvella {

// A word list and its tree, with the settings it was built with.
struct BuiltTree {
  LineList words;  // as the leaves show them: with variants, each line's first spelling
  Settings settings;
  Solution solution;
  std::vector<Spellings::Other> others;  // with variants, the other spellings
  std::vector<std::uint64_t> weights;    // with weights, each word's (tree/weights.h)
};

// What the status line says of a tree built: its figures, with the longest
// path after a slip and the values a spectator drawn by the weights may
// expect; or why there is none, and what would give one (the allowance that
// has a tree after a slip, the words to drop). Searches again for that,
// within `stop`.
std::string BuiltStatus(const BuiltTree& built, const std::atomic<bool>* stop = nullptr);

// The tree of the words for the settings: the one place where the settings
// turn into a search, for Build, the chart and the rehearsal alike. Setting
// `stop` ends the search with Cancelled.
BuiltTree MakeTree(LineList words, const Settings& settings, const std::atomic<bool>* stop = nullptr);

}  // namespace orvella
