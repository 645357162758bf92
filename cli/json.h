#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>

#include "listfile/linelist.h"
#include "tree/search.h"
#include "tree/suggest.h"
#include "tree/tradeoffs.h"

namespace orvella::cli {

// Prints the tree of a list as one JSON document on a line, UTF-8: the
// document of page::TreeDocument (page/document.h).
void PrintTreeJson(std::ostream& out, const LineList& words, const SolveOptions& options, const Solution& solution,
                   std::span<const std::uint64_t> weights = {});

// Prints the trade-offs as one JSON document on a line: an array of
// {"misses", "tree" (true, false or null when unsettled), "goals": {goal:
// {"questions": {"max", "mean"}, "misses": {"max", "mean"}, "optimal"}}}.
void PrintTradeoffsJson(std::ostream& out, const std::vector<Tradeoff>& rows);

// Prints a suggestion as one JSON document on a line, UTF-8: {"drop": the
// words to drop in list order, "reasons": why the list has no tree, "fewest",
// "unsettled", "misses"}.
void PrintSuggestionJson(std::ostream& out, const LineList& words, const Suggestion& s);

}  // namespace orvella::cli
