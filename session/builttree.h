#pragma once

#include <atomic>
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
};

// The tree of the words for the settings: the one place where the settings
// turn into a search, for Build, the chart and the rehearsal alike. Setting
// `stop` ends the search with Cancelled.
BuiltTree MakeTree(LineList words, const Settings& settings, const std::atomic<bool>* stop = nullptr);

}  // namespace orvella
