#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tree/questions.h"
#include "tree/search.h"
#include "tree/spellings.h"
#include "tree/tree.h"

namespace orvella {

// The leaf a spelling's answers lead to in a tree that is not empty.
std::int32_t Route(const LetterTree& tree, std::string_view spelling);

// An other spelling that a tree takes to another word's leaf.
struct Astray {
  std::size_t other;   // its index in Spellings::others
  std::uint32_t word;  // the word it ends at
};

// The other spellings of a list that `tree` (of the list's words) takes to
// another word, in list order.
std::vector<Astray> CheckSpellings(const Spellings& list, const LetterTree& tree);

// The tree a spelling check reports on: with `routed` (variants on), the tree
// that takes every spelling to its word, the one the same settings build;
// else the tree of the words alone.
Solution SpellingCheckTree(const Spellings& list, const SolveOptions& options, bool routed);

// The rules, one line each, with an example: "i and y swapped: Libra as Lybra".
std::vector<std::string> MisspellingRules();

// Each word's likely misspellings (one change each, by the rules of
// MisspellingRules(), in the order of the rules and then of their places;
// case follows the word's) that `asking`'s questions tell from every
// spelling of the list and from the candidates before them: the rest the
// tree reaches anyway, or they would make the list unroutable. By the words'
// index. Time and memory grow with the list's length alone, as a long word
// makes a bounded number of candidates. Throws Cancelled once `stop` is set.
std::vector<std::vector<std::string>> LikelyMisspellings(const Spellings& list, const Asking& asking,
                                                       const std::atomic<bool>* stop = nullptr);

// Keeps of `likely` (LikelyMisspellings of the list) only what leaves the
// list's tree with the options' misses and questions, should it have one:
// all, or else each word's candidates in list order while the tree holds,
// and none once the options' check work runs out. Any part of what is left
// may then be added. Throws Cancelled once the options' stop is set.
void KeepTree(const Spellings& list, const SolveOptions& options, std::vector<std::vector<std::string>>& likely);

// The lines of a list with variants: each word, then its other spellings
// and then `more` of it (by the words' index), each after the mark.
LineList SpellingsLines(const Spellings& list, const std::vector<std::vector<std::string>>& more = {});

}  // namespace orvella
