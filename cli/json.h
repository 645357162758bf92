#pragma once

#include <string>

#include "listfile/linelist.h"
#include "tree/search.h"

namespace orvella::cli {

// The tree of a list as one JSON document, UTF-8:
// {"found", "misses", "goal", "optimal", "words", "tree", "stats"}. A question
// is {"ask": letter, "yes": …, "no": …}, a word {"word": …}; `tree` is null
// when there is no tree and for a list of no words.
std::string TreeJson(const LineList& words, const SolveOptions& options, const Solution& solution);

}  // namespace orvella::cli
