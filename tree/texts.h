#pragma once

#include <string>
#include <vector>

#include "listfile/linelist.h"
#include "tree/suggest.h"
#include "tree/tradeoffs.h"
#include "tree/tree.h"

namespace orvella {

// The sentences the window and the command line show about a list and its
// tree, in Windows-1252 like the words they name.

// One short line per reason: a group of same-letter words ("NO and ON use the
// same letters"), then "too many words for two *no* answers" (or, when the
// check ran out of work, "too hard to settle for 5 *no* answers within the
// work allowed"). Words appear as their bytes.
std::vector<std::string> Reasons(const LineList& words, const Suggestion& s);

// One sentence for a status line: the reasons and how many words the
// suggestion drops. Empty when nothing needs dropping.
std::string Summary(const LineList& words, const Suggestion& s);

// One line on a tree: "12 words · up to 6 questions, 4.1 on average · up to 2
// misses, 1.3 on average"; "· not proven best" follows when `optimal` is false.
std::string StatsLine(const TreeStats& stats, bool optimal = true);

// The trade-offs as a table, a row for each allowance: whether a tree
// exists, and for each goal its most and mean questions and misses ("6/4.1
// 2/1.3", with " *" when not proven best), then a line that says so. Rows of
// each further slip follow under a heading.
std::vector<std::string> TradeoffLines(const std::vector<Tradeoff>& rows);

// A goal's cell of that table; with weights "6/4.1  2/1.3  (3.9/1.1)", the
// last the questions and misses expected by weight.
std::string TradeoffCell(const Tradeoff::Outcome& outcome);

// Whether the table's cells show the figures expected by weight.
bool Weighted(const std::vector<Tradeoff>& rows);

// What the figures in brackets are, under a weighted table.
inline constexpr const char* kByWeightLegend =
    "(By weight: the questions and misses a spectator drawn by the weights meets on average.)";

}  // namespace orvella
