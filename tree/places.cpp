/*
 * Rewrites a tree of signature places as one of questions and words, copying the nodes in order so
 * that the child indices still hold. If the items have variants, it then walks each spelling from
 * the root to its leaf to find the leaves that no word's own spelling reaches.
 */
#include "tree/places.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvella {

LetterTree Resolve(const PlaceTree& tree, const Items& items) {
  LetterTree resolved;
  resolved.root = tree.root;
  resolved.nodes.reserve(tree.nodes.size());
  for (const PlaceNode& n : tree.nodes)
    resolved.nodes.push_back({.yes = n.yes,
                              .no = n.no,
                              .word = n.IsLeaf() ? items.WordOf(n.item) : 0,
                              .question = n.IsLeaf() ? Question{} : items.questions.At(n.place)});
  if (tree.Empty() || !items.Variants()) return resolved;

  std::vector<bool> own(tree.nodes.size());
  std::map<std::int32_t, std::vector<std::string>> others;
  for (std::size_t i = 0; i < items.Size(); ++i) {
    std::int32_t node = tree.root;
    while (!tree[node].IsLeaf()) node = items.sigs[i].Has(tree[node].place) ? tree[node].yes : tree[node].no;
    // Words are compared, not items, since a variant may end at the leaf of another spelling of
    // its word.
    if (items.WordOf(i) != items.WordOf(tree[node].item))
      throw std::logic_error("the letter tree took a spelling to another word");
    if (items.Own(i))
      own[static_cast<std::size_t>(node)] = true;
    else
      others[node].push_back(*items.text[i]);
  }
  for (auto& [leaf, spellings] : others)
    if (!own[static_cast<std::size_t>(leaf)]) resolved.spellings.emplace(leaf, std::move(spellings));
  return resolved;
}

}  // namespace orvella
