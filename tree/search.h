#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "linelist.h"

namespace orvella {

// What Build shows when the words have no letter tree.
inline constexpr std::string_view kNoSolution = "No Solution found!";

// The letter tree of a set of words in which no path meets more than
// `allowance` no answers, or nothing when there is none. Among the letters of
// the set's ranking the tree always asks the first one that leads to a tree.
//
// The lines: a heading (indent and the letter, in lower case when `lowerCase`),
// the no-branch three blanks deeper with the case flipped, an empty line, the
// yes-branch at the heading's indent; a single word is the leaf "- word".
std::optional<LineList> BuildTree(const LineList& words, int allowance, const std::string& indent = {},
                                  bool lowerCase = false);

// What Build puts in the result list: the tree with two no answers, or the
// single line kNoSolution.
LineList BuildResultLines(const LineList& words);

// Whether the words have a letter tree with `allowance` no answers.
bool HasTree(const LineList& words, int allowance = 2);

}  // namespace orvella
