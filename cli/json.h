#pragma once

#include <iosfwd>

#include "listfile/linelist.h"
#include "tree/search.h"
#include "tree/suggest.h"

namespace orvella::cli {

// Prints the tree of a list as one JSON document on a line, UTF-8:
// {"found", "misses", "goal", "optimal", "words", "tree", "stats"}. A question
// is {"ask": letter, "yes": …, "no": …}, a word {"word": …}; `tree` is null
// when there is no tree and for a list of no words.
void PrintTreeJson(std::ostream& out, const LineList& words, const SolveOptions& options, const Solution& solution);

// Prints a suggestion as one JSON document on a line, UTF-8: {"drop": the
// words to drop in list order, "reasons": why the list has no tree, "fewest",
// "unsettled", "misses"}.
void PrintSuggestionJson(std::ostream& out, const LineList& words, const Suggestion& s);

}  // namespace orvella::cli
