#include "tests/support/reference_search.h"

#include <array>
#include <utility>
#include <vector>

namespace orvella::reference {

namespace {

// Folding and ranking are written out here once more, apart from the
// product's, so that a fault in either shows as a difference.

// Only a-z and A-Z change case.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string UpperCase(const std::string& word) {
  std::string up = word;
  for (auto& c : up) c = Upper(c);
  return up;
}

// Counts every byte of the folded words, lists the bytes that occur in
// ascending order with their counts, then exchange-sorts them by count,
// descending: the entry at i swaps with a later one at j whenever i's count
// is smaller.
std::string RankLetters(const LineList& words) {
  std::array<unsigned, 256> counter{};
  for (const auto& w : words)
    for (char c : UpperCase(w)) ++counter[static_cast<unsigned char>(c)];
  std::vector<std::pair<unsigned, char>> table;
  for (int b = 1; b <= 255; ++b)
    if (counter[b] > 0) table.emplace_back(counter[b], static_cast<char>(b));
  for (std::size_t i = 0; i < table.size(); ++i)
    for (std::size_t j = i + 1; j < table.size(); ++j)
      if (table[i].first < table[j].first) std::swap(table[i], table[j]);
  std::string ranking;
  for (const auto& [count, letter] : table) ranking += letter;
  return ranking;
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
  if (emptyLetter) ranking.push_back('\0');

  for (char letter : ranking) {
    std::string heading = indent;
    if (!emptyLetter) heading += lowerCase ? Lower(letter) : Upper(letter);

    LineList yes, no;
    for (const auto& w : words) {
      const bool contains = !emptyLetter && UpperCase(w).find(letter) != std::string::npos;
      (contains ? yes : no).push_back(w);
    }
    if (no.empty()) continue;

    LineList noTree, yesTree;
    const bool noOk = BuildTree(no, allowance - 1, indent + "   ", !lowerCase, noTree, budget);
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
  return {"No Solution found!"};
}

}  // namespace orvella::reference
