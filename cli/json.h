#pragma once

#include <iosfwd>

#include "listfile/linelist.h"
#include "tree/search.h"

namespace orvella::cli {

// Prints the tree of a list as one JSON document on a line, UTF-8: the
// document of page::TreeDocument (page/document.h).
void PrintTreeJson(std::ostream& out, const LineList& words, const SolveOptions& options, const Solution& solution);

}  // namespace orvella::cli
