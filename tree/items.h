#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "listfile/linelist.h"
#include "tree/questions.h"
#include "tree/signature.h"
#include "tree/spellings.h"

namespace orvella {

// What a search routes: every spelling of every word, with the questions it
// answers yes to. Without variants an item is a word of the list; with them
// each word's items stand together, its own spelling first, so that a run of
// items is one word's exactly when its first and last item are.
struct Items {
  QuestionSet questions;
  std::vector<const std::string*> text;  // the spelling
  std::vector<Signature> sigs;
  std::vector<std::uint32_t> word;  // each item's word; empty: item i is word i
  std::vector<std::uint32_t> own;   // each word's own item; empty: word i is item i
  std::size_t largest = 1;          // the most items of one word

  std::size_t Size() const { return sigs.size(); }
  bool Variants() const { return !word.empty(); }
  std::uint32_t WordOf(std::size_t item) const {
    return word.empty() ? static_cast<std::uint32_t>(item) : word[item];
  }
  bool Own(std::size_t item) const { return own.empty() || own[WordOf(item)] == item; }
};

// The items of a list asked as `asking` says. `words` and the spellings must
// outlive them.
Items MakeItems(const LineList& words, std::span<const Spellings::Other> others, const Asking& asking);

}  // namespace orvella
