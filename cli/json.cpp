#include "cli/json.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <ostream>

#include "cli/options.h"
#include "listfile/cp1252.h"
#include "tree/texts.h"

namespace orvella::cli {

namespace {

using json = nlohmann::ordered_json;  // keys in the documented order

// A question's depth is bounded by the letters a path can ask (each at most
// once), so the recursion stays shallow.
json NodeJson(const LineList& words, const LetterTree& tree, std::int32_t node) {
  const auto& n = tree[node];
  if (n.IsLeaf()) return {{"word", Cp1252ToUtf8(words[n.word])}};
  const char letter = static_cast<char>(n.letter);
  // Assigned, not listed: a list in braces would copy each subtree at every level.
  json question = json::object();
  question["ask"] = Cp1252ToUtf8({&letter, 1});
  question["yes"] = NodeJson(words, tree, n.yes);
  question["no"] = NodeJson(words, tree, n.no);
  return question;
}

double TwoDecimals(double x) { return std::round(x * 100) / 100; }

}  // namespace

void PrintTreeJson(std::ostream& out, const LineList& words, const SolveOptions& options, const Solution& solution) {
  json doc = {{"found", solution.tree.has_value()},
              {"misses", options.misses},
              {"goal", GoalName(options.goal)},
              {"optimal", solution.optimal},
              {"words", words.size()},
              {"tree", nullptr},
              {"stats", nullptr}};
  if (solution.tree) {
    const LetterTree& tree = *solution.tree;
    if (!tree.Empty()) doc["tree"] = NodeJson(words, tree, tree.root);
    const TreeStats s = StatsOf(tree);
    doc["stats"] = {{"questions", {{"max", s.maxQuestions}, {"mean", TwoDecimals(s.meanQuestions)}}},
                    {"misses", {{"max", s.maxMisses}, {"mean", TwoDecimals(s.meanMisses)}}}};
  }
  out << doc << '\n';  // straight out, without a second copy as one string
}

void PrintSuggestionJson(std::ostream& out, const LineList& words, const Suggestion& s) {
  json drop = json::array(), reasons = json::array();
  for (const auto i : s.drop) drop.push_back(Cp1252ToUtf8(words[i]));
  for (const auto& reason : Reasons(words, s)) reasons.push_back(Cp1252ToUtf8(reason));
  const json doc = {{"drop", std::move(drop)},
                    {"reasons", std::move(reasons)},
                    {"fewest", s.fewest},
                    {"unsettled", s.unsettled},
                    {"misses", s.allowance}};
  out << doc << '\n';
}

}  // namespace orvella::cli
