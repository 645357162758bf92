#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <string_view>
#include <utility>

#include "listfile/linelist.h"
#include "tree/search.h"

namespace orvella::page {

// The names goals have on the command line and in the document.
inline constexpr std::array<std::pair<std::string_view, Goal>, 3> kGoals = {{
    {"first", Goal::First},
    {"fewest-misses", Goal::FewestMisses},
    {"fewest-questions", Goal::FewestQuestions},
}};

// A goal's name: "first", "fewest-misses", "fewest-questions".
std::string_view GoalName(Goal goal);

// The tree of a list as one JSON document, text in UTF-8, keys in this order:
// {"found", "misses", "goal", "optimal", "words", "tree", "stats"}. A question
// is {"ask": letter, "yes": …, "no": …}, a word {"word": …}; `tree` is null
// when there is no tree and for a list of no words. What `orvella-tree --json`
// prints and what the phone page reads.
nlohmann::ordered_json TreeDocument(const LineList& words, const SolveOptions& options, const Solution& solution);

}  // namespace orvella::page
