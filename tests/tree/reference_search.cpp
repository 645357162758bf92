/*
 * Builds the tree by plain recursion, splitting the words on one ranked letter after another until
 * both halves have a tree. BuildResultLines starts it with two misses allowed and turns failure
 * into the no-solution line.
 */
#include "reference_search.h"

#include "tree/fold.h"
#include "tree/rank.h"
#include "tree/search.h"

namespace orvella::reference {

namespace {

std::string UpperCase(const std::string& word) {
  std::string up = word;
  for (auto& c : up) c = static_cast<char>(FoldUpper(static_cast<unsigned char>(c)));
  return up;
}

}  // namespace

bool BuildTree(const LineList& words, int allowance, const std::string& indent, bool lowerCase, LineList& tree,
               Budget* budget) {
  if (budget) {
    ++budget->calls;
    if (std::chrono::steady_clock::now() > budget->deadline) throw OverBudget();
  }
  tree.clear();
  const std::size_t n = words.size();
  if (n == 1) {
    tree.push_back(indent + "- " + words[0]);
    return true;
  }
  if (n == 0) return true;
  if (allowance == 0) return false;

  std::string ranking = RankLetters(words);
  // With nothing to rank, one try is made with a letter no word contains.
  const bool emptyLetter = ranking.empty();
  // Such words all land in the no branch, one allowance less each time, until it reaches 0 and
  // fails.
  if (emptyLetter) ranking.push_back('\0');

  for (char letter : ranking) {
    const auto l = static_cast<unsigned char>(letter);
    std::string heading = indent;
    if (!emptyLetter) heading += static_cast<char>(lowerCase ? FoldLower(l) : FoldUpper(l));

    LineList yes, no;
    for (const auto& w : words) {
      const bool contains = !emptyLetter && UpperCase(w).find(letter) != std::string::npos;
      (contains ? yes : no).push_back(w);
    }
    // A letter all words hold would recurse on the same list with the same allowance and never
    // end.
    if (no.empty()) continue;

    LineList noTree, yesTree;
    const bool noOk = BuildTree(no, allowance - 1, indent + "   ", !lowerCase, noTree, budget);
    // Runs even after the no branch failed: A, B, C, D take 33 calls this way, and would take 17
    // otherwise.
    const bool yesOk = BuildTree(yes, allowance, indent, lowerCase, yesTree, budget);
    if (noOk && yesOk) {
      tree.push_back(heading);
      tree.insert(tree.end(), noTree.begin(), noTree.end());
      tree.emplace_back();
      tree.insert(tree.end(), yesTree.begin(), yesTree.end());
      return true;
    }
  }
  return false;
}

LineList BuildResultLines(const LineList& words, Budget* budget) {
  LineList tree;
  if (BuildTree(words, 2, "", false, tree, budget)) return tree;
  return {std::string(kNoSolution)};
}

}  // namespace orvella::reference
