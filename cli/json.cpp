#include "cli/json.h"

#include <ostream>

#include "page/document.h"

namespace orvella::cli {

void PrintTreeJson(std::ostream& out, const LineList& words, const SolveOptions& options, const Solution& solution) {
  out << page::TreeDocument(words, options, solution) << '\n';  // straight out, without a second copy as one string
}

void PrintTradeoffsJson(std::ostream& out, const std::vector<Tradeoff>& rows) {
  out << page::TradeoffsDocument(rows) << '\n';
}

}  // namespace orvella::cli
