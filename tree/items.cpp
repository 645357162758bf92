/*
 * Lays out a list's spellings as one flat run of items, then takes each item's signature from a
 * question set built over those same spellings.
 */
#include "tree/items.h"

#include <algorithm>

namespace orvella {

Items MakeItems(const LineList& words, std::span<const Spellings::Other> others, const Asking& asking) {
  Items items;
  const std::size_t n = words.size() + others.size();
  items.text.reserve(n);
  if (others.empty()) {
    for (const auto& w : words) items.text.push_back(&w);
  } else {
    // Each word's own spelling, then its others in list order.
    std::vector<const Spellings::Other*> sorted;
    for (const auto& o : others) sorted.push_back(&o);
    std::stable_sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->word < b->word; });
    items.word.reserve(n);
    items.own.reserve(words.size());
    // One forward pass merges the two orders: `next` moves only past spellings of word w, so each
    // other's word must be an index into `words`. Two words with one other for word 0 give word
    // {0, 0, 1}, own {0, 2} and largest 2.
    auto next = sorted.begin();
    for (std::uint32_t w = 0; w < words.size(); ++w) {
      items.own.push_back(static_cast<std::uint32_t>(items.text.size()));
      items.text.push_back(&words[w]);
      items.word.push_back(w);
      std::size_t count = 1;
      for (; next != sorted.end() && (*next)->word == w; ++next, ++count) {
        items.text.push_back(&(*next)->text);
        items.word.push_back(w);
      }
      items.largest = std::max(items.largest, count);
    }
  }
  items.questions = asking.Plain() ? QuestionSet() : QuestionSet(asking, items.text);
  items.sigs.reserve(n);
  for (const std::string* t : items.text) items.sigs.push_back(items.questions.Of(*t));
  return items;
}

}  // namespace orvella
