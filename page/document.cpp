#include "page/document.h"

#include <cmath>

#include "listfile/cp1252.h"
#include "tree/weights.h"

namespace orvella::page {

namespace {

using json = nlohmann::ordered_json;  // keys in the documented order

// A question's depth is bounded by the letters a path can ask (each at most
// once), so the recursion stays shallow.
// `kinds`: whether questions name their kind.
json NodeJson(const LineList& words, const LetterTree& tree, std::int32_t node, bool kinds) {
  const auto& n = tree[node];
  if (n.IsLeaf()) {
    json leaf = {{"word", Cp1252ToUtf8(words[n.word])}};
    if (const auto others = tree.spellings.find(node); others != tree.spellings.end()) {
      json& spellings = leaf["spellings"] = json::array();
      for (const auto& s : others->second) spellings.push_back(Cp1252ToUtf8(s));
    }
    if (const auto slipped = tree.slips.find(node); slipped != tree.slips.end()) {
      const Question q = slipped->second.front();
      const char letter = static_cast<char>(q.letter);
      leaf["slip"] = true;
      leaf["slipped"] = {{"ask", Cp1252ToUtf8({&letter, 1})}, {"kind", KindName(q.kind)}};
    }
    return leaf;
  }
  const char letter = static_cast<char>(n.question.letter);
  // Assigned, not listed: a list in braces would copy each subtree at every level.
  json question = json::object();
  question["ask"] = Cp1252ToUtf8({&letter, 1});
  if (kinds) question["kind"] = KindName(n.question.kind);
  question["yes"] = NodeJson(words, tree, n.yes, kinds);
  question["no"] = NodeJson(words, tree, n.no, kinds);
  return question;
}

double TwoDecimals(double x) { return std::round(x * 100) / 100; }

}  // namespace

json TreeDocument(const LineList& words, const SolveOptions& options, const Solution& solution,
                  std::span<const std::uint64_t> weights) {
  json doc = {{"found", solution.tree.has_value()}, {"misses", options.misses}, {"goal", NamesOf(options.goal).name}};
  if (options.slip != Slip::None) doc["slip"] = NamesOf(options.slip).name;
  doc["optimal"] = solution.optimal;
  doc["words"] = words.size();
  doc["tree"] = nullptr;
  doc["stats"] = nullptr;
  if (solution.tree) {
    const LetterTree& tree = *solution.tree;
    if (!tree.Empty()) doc["tree"] = NodeJson(words, tree, tree.root, options.asking.kinds != kContainsOnly);
    json& stats = doc["stats"] = StatsDocument(StatsOf(tree));
    if (options.slip != Slip::None)
      stats["slipped"] = {{"questions", tree.slipQuestions}, {"misses", tree.slipMisses}};
    if (!weights.empty()) {
      const Expected e = ExpectedOf(tree, weights);
      stats["expected"] = {{"questions", TwoDecimals(e.questions)}, {"misses", TwoDecimals(e.misses)}};
    }
  }
  if (options.fixed) {
    json& sequence = doc["sequence"] = nullptr;
    if (solution.tree) {
      sequence = json::array();
      for (const Question& q : solution.tree->sequence) {
        const auto letter = static_cast<char>(q.letter);
        sequence.push_back({{"ask", Cp1252ToUtf8({&letter, 1})}, {"kind", KindName(q.kind)}});
      }
    }
  }
  return doc;
}

json StatsDocument(const TreeStats& s) {
  return {{"questions", {{"max", s.maxQuestions}, {"mean", TwoDecimals(s.meanQuestions)}}},
          {"misses", {{"max", s.maxMisses}, {"mean", TwoDecimals(s.meanMisses)}}}};
}

json TradeoffsDocument(const std::vector<Tradeoff>& rows) {
  json doc = json::array();
  for (const auto& row : rows) {
    json r = {{"misses", row.misses}, {"slip", NamesOf(row.slip).name}};
    if (row.fixed) r["fixed"] = true;
    r["tree"] = nullptr;
    r["goals"] = json::object();
    if (row.exists) r["tree"] = *row.exists;
    for (std::size_t g = 0; g < row.goals.size(); ++g) {
      json goal = StatsDocument(row.goals[g].stats);
      goal["optimal"] = row.goals[g].optimal;
      r["goals"][std::string(kGoals[g].name)] = std::move(goal);
    }
    doc.push_back(std::move(r));
  }
  return doc;
}

}  // namespace orvella::page
