#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tree/items.h"
#include "tree/places.h"
#include "tree/search.h"
#include "tree/spellings.h"
#include "tree/tree.h"

namespace orvella {

// A fixed sequence: every spectator is asked the same questions in the same
// order until the answers leave one word, and stops there. As a tree, every
// node of one depth asks the same question, and that question splits every
// set of words still open at that depth (else a node would have an empty
// side). The search finds the shortest sequence within the misses, then the
// best among those for the goal. At each depth it tries the questions in the
// ranking of the words still open: the First sequence asks the first that
// leads to a shortest sequence, the other goals the first of the best.

struct FixedResult {
  std::optional<PlaceTree> tree;  // none: no sequence, or unsettled
  // Proven: the shortest and, for the goal, the best; without a tree, that
  // there is none. Finding the length spends at most `options.check` steps,
  // choosing among sequences of that length `options.work` for each goal;
  // past the first there is no tree, past the second the First sequence
  // stays.
  bool optimal = true;
};
// One result for each of `goals` (options.goal aside): the shortest length
// is found once, and each goal chooses among the sequences of that length.
std::vector<FixedResult> SolveFixed(const Items& items, std::span<const std::uint64_t> weights,
                                    const SolveOptions& options, std::span<const Goal> goals);

// The question each depth of a tree asks, from the top: a fixed tree's
// sequence. Empty for a tree without questions.
std::vector<Question> SequenceOf(const LetterTree& tree);

// The sequence as one line, the labels apart by blanks: "C I S E G",
// "first C L".
std::string SequenceText(const std::vector<Question>& sequence);

// A fixed tree's sequence (LetterTree::sequence) for the statistics:
// "fixed sequence C I S E G".
std::string FixedText(const LetterTree& tree);

// Why a list has no fixed sequence within `options.misses`, the search having
// found none (`solution`): the sentence names the smallest allowance that has
// one, or says that none has. The larger allowances share half the work of
// one search.
std::string NoFixedText(const Spellings& list, SolveOptions options, const Solution& solution);

}  // namespace orvella
