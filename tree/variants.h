#pragma once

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

// Spellings a spectator may well write for a word, one change each, by the
// rules of MisspellingRules(), in the order of the rules and then of the
// places they apply at. Case follows the word's.
std::vector<std::string> Misspellings(const std::string& word);

// The rules, one line each, with an example: "i and y swapped: Libra as Lybra".
std::vector<std::string> MisspellingRules();

// Each word's likely misspellings that `asking`'s questions tell from the
// word and from its other spellings (the rest the tree reaches anyway), and
// that no word of the list already spells; by the words' index.
std::vector<std::vector<std::string>> LikelyMisspellings(const Spellings& list, const Asking& asking);

// A line of a list with variants: the word, then its other spellings, each
// after the mark.
std::string SpellingsLine(const Spellings& list, std::uint32_t word, const std::vector<std::string>& more = {});

}  // namespace orvella
