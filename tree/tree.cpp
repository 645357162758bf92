/*
 * Turns a finished letter tree into text and figures. TreeLines() and StatsOf() only gather what
 * the header's traversals hand them, and ForEachLine() in turn calls LeafText() for the leaves
 * once the tree has spellings or slips.
 */
#include "tree/tree.h"

#include <algorithm>

namespace orvella {

std::string LeafText(const LineList& words, const LetterTree& tree, std::int32_t leaf) {
  std::string text = words[tree[leaf].word];
  const auto others = tree.spellings.find(leaf);
  if (others == tree.spellings.end()) return text;
  for (std::size_t i = 0; i < others->second.size(); ++i) (text += i == 0 ? " (" : ", ") += others->second[i];
  return text += ')';
}

LineList TreeLines(const LineList& words, const LetterTree& tree, const std::string& indent, bool lowerCase) {
  LineList lines;
  ForEachLine(words, tree, [&](const std::string& text) { lines.push_back(text); }, indent, lowerCase);
  return lines;
}

TreeStats StatsOf(const LetterTree& tree) {
  TreeStats s;
  // ForEachLeaf() passes over leaves that only another spelling or a slip reaches, so those add
  // nothing to the sums.
  ForEachLeaf(tree, [&](std::uint32_t, int questions, int misses) {
    ++s.words;
    s.maxQuestions = std::max(s.maxQuestions, questions);
    s.maxMisses = std::max(s.maxMisses, misses);
    s.totalQuestions += static_cast<std::uint64_t>(questions);
    s.totalMisses += static_cast<std::uint64_t>(misses);
  });
  // A tree of no leaves keeps its zero means instead of dividing by zero.
  if (s.words > 0) {
    s.meanQuestions = static_cast<double>(s.totalQuestions) / static_cast<double>(s.words);
    s.meanMisses = static_cast<double>(s.totalMisses) / static_cast<double>(s.words);
  }
  return s;
}

}  // namespace orvella
