/*
 * Puts a solution, its figures and the tradeoff table into JSON with a fixed order of keys. A
 * frame holds everything but the tree, whose key is null and keeps its place; the tree is then
 * either assigned into the frame or written to a stream in its stead. Both ways share the code for
 * questions and leaves, and must go on giving the same content. Letters and words are Windows-1252
 * inside and become UTF-8 here, as JSON text requires.
 */
#include "page/document.h"

#include <cmath>
#include <ostream>

#include "listfile/cp1252.h"
#include "tree/weights.h"

namespace orvella::page {

namespace {

using json = nlohmann::ordered_json;  // keys in the documented order

// {"ask": letter}, and with `kind` its "kind".
json QuestionJson(Question q, bool kind) {
  // A variable of its own, so that the one-byte view passed to the conversion has an address to
  // point to.
  const auto letter = static_cast<char>(q.letter);
  json question = {{"ask", Cp1252ToUtf8({&letter, 1})}};
  if (kind) question["kind"] = KindName(q.kind);
  return question;
}

json LeafJson(const LineList& words, const LetterTree& tree, std::int32_t node) {
  json leaf = {{"word", Cp1252ToUtf8(words[tree[node].word])}};
  if (const auto others = tree.spellings.find(node); others != tree.spellings.end()) {
    // ordered_json keeps its members in a vector, so adding a key to the leaf may move them: this
    // reference must not be used once "slip" is added below.
    json& spellings = leaf["spellings"] = json::array();
    for (const auto& s : others->second) spellings.push_back(Cp1252ToUtf8(s));
  }
  if (const auto slipped = tree.slips.find(node); slipped != tree.slips.end()) {
    leaf["slip"] = true;
    // Takes the first question recorded for the leaf, so an entry in slips must not be empty. Its
    // kind is named even where the tree's questions leave theirs out.
    leaf["slipped"] = QuestionJson(slipped->second.front(), true);
  }
  return leaf;
}

// A question's depth is bounded by the letters a path can ask (each at most
// once), so the recursions stay shallow.
// `kinds`: whether questions name their kind.
json NodeJson(const LineList& words, const LetterTree& tree, std::int32_t node, bool kinds) {
  const auto& n = tree[node];
  if (n.IsLeaf()) return LeafJson(words, tree, node);
  // Assigned, not listed: a list in braces would copy each subtree at every level.
  json question = QuestionJson(n.question, kinds);
  question["yes"] = NodeJson(words, tree, n.yes, kinds);
  question["no"] = NodeJson(words, tree, n.no, kinds);
  return question;
}

// NodeJson's text, one node at a time.
void WriteNode(std::ostream& out, const LineList& words, const LetterTree& tree, std::int32_t node, bool kinds) {
  const auto& n = tree[node];
  if (n.IsLeaf()) {
    out << LeafJson(words, tree, node);
    return;
  }
  std::string ask = QuestionJson(n.question, kinds).dump();
  // {"ask":"E"} becomes {"ask":"E", and the answers follow; the brace overwritten here is the one
  // written at the end.
  ask.back() = ',';  // the object stays open for the answers
  out << ask << "\"yes\":";
  WriteNode(out, words, tree, n.yes, kinds);
  out << ",\"no\":";
  WriteNode(out, words, tree, n.no, kinds);
  out << '}';
}

// 2.6667 becomes 266.67, then 267, then 2.67.
double TwoDecimals(double x) { return std::round(x * 100) / 100; }

json ExpectedDocument(const Expected& e) {
  return {{"questions", TwoDecimals(e.questions)}, {"misses", TwoDecimals(e.misses)}};
}

// Goes by the kinds allowed, not by those the tree ends up using: a tree that asks only "contains"
// still names it when other kinds were permitted.
bool AsksKinds(const SolveOptions& options) { return options.asking.kinds != kContainsOnly; }

// The document with "tree" null: all of it but the tree.
json Frame(const LineList& words, const SolveOptions& options, const Solution& solution,
           std::span<const std::uint64_t> weights) {
  json doc = {{"found", solution.tree.has_value()}, {"misses", options.misses}, {"goal", NamesOf(options.goal).name}};
  if (options.slip != Slip::None) doc["slip"] = NamesOf(options.slip).name;
  doc["optimal"] = solution.optimal;
  doc["words"] = words.size();
  // Sets the place of "tree" between "words" and "stats"; a later assignment to the key keeps it
  // there.
  doc["tree"] = nullptr;
  doc["stats"] = nullptr;
  if (solution.tree) {
    const LetterTree& tree = *solution.tree;
    // The reference holds only while no key is added to doc, which is why "sequence" comes after
    // this block.
    json& stats = doc["stats"] = StatsDocument(StatsOf(tree));
    if (options.slip != Slip::None)
      stats["slipped"] = {{"questions", tree.slipQuestions}, {"misses", tree.slipMisses}};
    if (!weights.empty()) {
      stats["expected"] = ExpectedDocument(ExpectedOf(tree, weights));
    }
  }
  if (options.fixed) {
    // The key appears only for a fixed sequence: null says that none was found, an empty array
    // that nothing needs asking.
    json& sequence = doc["sequence"] = nullptr;
    if (solution.tree) {
      sequence = json::array();
      for (const Question& q : solution.tree->sequence) sequence.push_back(QuestionJson(q, true));
    }
  }
  return doc;
}

}  // namespace

json TreeDocument(const LineList& words, const SolveOptions& options, const Solution& solution,
                  std::span<const std::uint64_t> weights) {
  json doc = Frame(words, options, solution, weights);
  // An empty tree has no root to walk, so "tree" stays null although "found" is true.
  if (solution.tree && !solution.tree->Empty())
    doc["tree"] = NodeJson(words, *solution.tree, solution.tree->root, AsksKinds(options));
  return doc;
}

// Gives TreeDocument's content without holding the whole tree as JSON: beyond the frame, a single
// question or leaf is built at a time. That matters for long lists.
void WriteTreeDocument(std::ostream& out, const LineList& words, const SolveOptions& options,
                       const Solution& solution, std::span<const std::uint64_t> weights) {
  const json doc = Frame(words, options, solution, weights);
  const bool tree = solution.tree && !solution.tree->Empty();
  out << '{';
  for (auto item = doc.begin(); item != doc.end(); ++item) {
    if (item != doc.begin()) out << ',';
    // Going through json puts the key in quotes and escapes it.
    out << json(item.key()) << ':';
    if (item.key() == "tree" && tree)
      WriteNode(out, words, *solution.tree, solution.tree->root, AsksKinds(options));
    else
      out << item.value();
  }
  out << '}';
}

json StatsDocument(const TreeStats& s) {
  // The JSON library reads a braced list of pairs that each begin with a string as an object, so
  // both levels here become objects, not arrays.
  return {{"questions", {{"max", s.maxQuestions}, {"mean", TwoDecimals(s.meanQuestions)}}},
          {"misses", {{"max", s.maxMisses}, {"mean", TwoDecimals(s.meanMisses)}}}};
}

json TradeoffsDocument(const std::vector<Tradeoff>& rows) {
  json doc = json::array();
  for (const auto& row : rows) {
    json r = {{"misses", row.misses}, {"slip", NamesOf(row.slip).name}};
    if (row.fixed) r["fixed"] = true;
    // Null stays when row.exists holds no value, which keeps that case apart from false. Setting
    // it before "goals" also fixes the order of the keys.
    r["tree"] = nullptr;
    r["goals"] = json::object();
    if (row.exists) r["tree"] = *row.exists;
    for (std::size_t g = 0; g < row.goals.size(); ++g) {
      const Tradeoff::Outcome& o = row.goals[g];
      json goal = StatsDocument(o.stats);
      if (o.expected) goal["expected"] = ExpectedDocument(*o.expected);
      goal["optimal"] = o.optimal;
      // Outcomes are matched to goal names by position alone, so row.goals must follow the order
      // of kGoals and be no longer than it.
      r["goals"][std::string(kGoals[g].name)] = std::move(goal);
    }
    doc.push_back(std::move(r));
  }
  return doc;
}

}  // namespace orvella::page
