#pragma once

#include <iosfwd>

#include "listfile/linefile.h"
#include "listfile/linelist.h"
#include "tree/search.h"

namespace orvella::cli {

// Walks a list's tree with the user at the terminal: prints each question,
// "Does your word contain C?", on a line of `out` and reads the answer as a
// line of `in`: y, yes, j or ja; n, no or nein; b or back takes the last
// answer back (in any case); anything else asks again. At the word prints
// "Your word: WORD". With no tree it prints NoTreeLine(). Throws when `in` ends
// before the word. Prints in the list's `encoding`.
void Walk(const LineList& words, const Solution& solution, Encoding encoding, std::istream& in, std::ostream& out);

}  // namespace orvella::cli
