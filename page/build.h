#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "listfile/linelist.h"
#include "tree/search.h"
#include "tree/spellings.h"
#include "tree/suggest.h"

namespace orvella::page {

// What orvella-tree and the page's core share of a build: the list it
// reads, the lines it prints, what it tells about them, and its settings by
// the command line's names.

// The settings of a build of the tree.
struct BuildSettings {
  SolveOptions solve;
  bool variants = false;  // a line's spellings are separated by '|'
  bool weights = false;   // a line may end in "*" and its weight
};


// The names of a list such as "contains,first", in order; "" gives one empty name.
std::vector<std::string> KindNames(std::string_view text);

// The list a build works on, made of the lines of a list file: with
// `weights`, each line's weight taken off its end (WeightError); with
// `variants`, each line's spellings (SpellingError).
Spellings ListOf(LineList lines, bool variants, bool weights);

// The lines orvella-tree prints for a solution, each without its end: the
// tree's, or the single line NoTreeLine() gives.
void ForEachResultLine(const LineList& words, const Solution& solution,
                       const std::function<void(const std::string&)>& line);

// What orvella-tree tells after the lines, a sentence (Windows-1252) each:
// without a tree that allows for the slip, which allowance has one; without
// a fixed sequence, why; with `stats`, the tree's figures, or why there is no
// tree and how many words to drop (`suggestion` then says which).
struct Notes {
  std::vector<std::string> sentences;
  std::optional<Suggestion> suggestion;
};
Notes NotesOf(const Spellings& list, const SolveOptions& options, const Solution& solution, bool stats);

// Settings from a JSON object keyed by the command line's option names
// without dashes, every one optional: {"misses": 3, "goal":
// "fewest-questions", "ask": "contains,first", "variants": true, "avoid":
// "BD", "slip": "any", "weights": true, "fixed": true}; text in UTF-8.
// Throws std::invalid_argument naming the setting it cannot take.
BuildSettings SettingsOf(const nlohmann::json& settings);

}  // namespace orvella::page
