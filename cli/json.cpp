/*
 * Prints results as JSON, each ended by a newline: the tree and the trade-offs as the page code's
 * documents, the suggestion as one built here.
 */
#include "cli/json.h"

#include <ostream>

#include "listfile/cp1252.h"
#include "page/document.h"
#include "tree/texts.h"

namespace orvella::cli {

using json = nlohmann::ordered_json;  // keys in the documented order

void PrintTreeJson(std::ostream& out, const LineList& words, const SolveOptions& options, const Solution& solution,
                   std::span<const std::uint64_t> weights) {
  page::WriteTreeDocument(out, words, options, solution, weights);
  out << '\n';
}

void PrintTradeoffsJson(std::ostream& out, const std::vector<Tradeoff>& rows) {
  out << page::TradeoffsDocument(rows) << '\n';
}

void PrintSuggestionJson(std::ostream& out, const LineList& words, const Suggestion& s) {
  json drop = json::array(), reasons = json::array();
  // drop holds indexes into words; the text is converted because the JSON library throws when it
  // writes a string that is not UTF-8.
  for (const auto i : s.drop) drop.push_back(Cp1252ToUtf8(words[i]));
  for (const auto& reason : Reasons(words, s)) reasons.push_back(Cp1252ToUtf8(reason));
  // Each pair starts with a string, so the library reads the list as an object.
  const json doc = {{"drop", std::move(drop)},
                    {"reasons", std::move(reasons)},
                    {"fewest", s.fewest},
                    {"unsettled", s.unsettled},
                    {"misses", s.allowance}};
  out << doc << '\n';
}

}  // namespace orvella::cli
