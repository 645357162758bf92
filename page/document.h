#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <iosfwd>
#include <span>

#include "listfile/linelist.h"
#include "tree/search.h"
#include "tree/tradeoffs.h"

namespace orvella::page {

// The tree of a list as one JSON document, text in UTF-8, keys in this order:
// {"found", "misses", "goal", "optimal", "words", "tree", "stats"}. A question
// is {"ask": letter, "yes": …, "no": …}, a word {"word": …}; `tree` is null
// when there is no tree and for a list of no words. Where other kinds than
// "contains" may be asked, every question says its "kind" after "ask"; a
// leaf that only other spellings of its word reach lists them as
// "spellings". With a slip allowed, "slip" (its name) follows "goal", a leaf
// that only a slip reaches has "slip": true and "slipped": {"ask", "kind"}
// (the topmost question that slipped), and the stats add "slipped":
// {"questions", "misses"}, the most on a path with a slip. With `weights`
// (thousandths, by word) the stats add "expected": {"questions", "misses"}.
// With a fixed sequence, "sequence" comes last: its questions from the top,
// each {"ask", "kind"}, or null without a tree.
// What `orvella-tree --json` prints and what the phone page reads.
nlohmann::ordered_json TreeDocument(const LineList& words, const SolveOptions& options, const Solution& solution,
                                    std::span<const std::uint64_t> weights = {});

// TreeDocument's text, written as it is made: the tree a node at a time, so
// that a large tree is never held as a document.
void WriteTreeDocument(std::ostream& out, const LineList& words, const SolveOptions& options,
                       const Solution& solution, std::span<const std::uint64_t> weights = {});

// A tree's figures: {"questions": {"max", "mean"}, "misses": {"max", "mean"}},
// the means to two decimals.
nlohmann::ordered_json StatsDocument(const TreeStats& stats);

// The trade-offs: an array of {"misses", "slip" (its name), "tree" (true,
// false, or null when unsettled), "goals": {goal's name: figures and
// "optimal"}}; the rows of fixed sequences have "fixed": true after "slip".
nlohmann::ordered_json TradeoffsDocument(const std::vector<Tradeoff>& rows);

}  // namespace orvella::page
