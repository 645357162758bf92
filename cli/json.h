#pragma once

#include <iosfwd>

#include "listfile/linelist.h"
#include "tree/search.h"

namespace orvella::cli {

// Prints the tree of a list as one JSON document on a line, UTF-8:
// {"found", "misses", "goal", "optimal", "words", "tree", "stats"}. A question
// is {"ask": letter, "yes": …, "no": …}, a word {"word": …}; `tree` is null
// when there is no tree and for a list of no words.
void PrintTreeJson(std::ostream& out, const LineList& words, const SolveOptions& options, const Solution& solution);

}  // namespace orvella::cli
