#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "listfile/linelist.h"
#include "tree/questions.h"
#include "tree/search.h"
#include "tree/spellings.h"

namespace orvella {

// Indices of words that use the same letters after upper-case folding (NO and
// ON, ABC and abc, a repeated word, empty words). Such words can never be told
// apart. Only groups of two or more; each group and the groups in list order.
std::vector<std::vector<std::size_t>> SameLetterGroups(const LineList& words);

// Which words to drop from a list that has no letter tree, and why.
struct Suggestion {
  std::vector<std::size_t> drop;                      // indices, ascending; empty when the list has a tree
  std::vector<std::vector<std::size_t>> sameLetters;  // SameLetterGroups() of the list
  bool tooMany = false;  // still no tree when every group is cut to one word
  bool fewest = true;    // proved that no smaller drop leaves a tree
  // The check ran out of kCheckWork, or the list has more questions than a
  // search can hold: tooMany means only that no tree was found, and the list
  // may have one.
  bool unsettled = false;
  int allowance = 2;
  // Spellings of different words, at least one of them another spelling of
  // its word, that no question asked tells apart; each group in list order.
  struct Spelt {
    std::string spelling;
    std::size_t word;
  };
  std::vector<std::vector<Spelt>> clashes;
  // The avoided letters (as AvoidedLetters() gives them) when the list would
  // have a tree if they could be asked.
  std::string avoided;
  // The words a plain tree keeps have none that finds the word after the
  // slip allowed: more must go.
  bool slipped = false;
};

// How much work Suggest() may do: enough to solve a few hundred dictionary
// words exactly; a list that would need more stops after about a tenth of a second
// on an ordinary desktop. Counted in steps of the search, not in time, so the
// result never depends on the machine's speed.
inline constexpr std::uint64_t kSuggestWork = 5'000'000;

// How much work the pass in list order may do before it keeps no further
// word: thousands of dictionary words, a few hundred long random ones.
inline constexpr std::uint64_t kKeepInOrderWork = 100'000'000;

// The fewest words whose removal leaves a list with a letter tree of at most
// `allowance` no answers; among equally small drops, the one that keeps the
// earliest words. Should the work run out first (lists of very long, alike
// words), the best drop found so far, never more than keeping each word in
// list order while the list keeps a tree (up to where kKeepInOrderWork ran
// out); `fewest` is then false. Throws Cancelled (tree/work.h) once `stop` is
// set.
Suggestion Suggest(const LineList& words, int allowance = 2, std::uint64_t work = kSuggestWork,
                   const std::atomic<bool>* stop = nullptr);

// The same for words with other spellings, asked as `asking` says. With
// other spellings it keeps words in list order while the kept words' spellings
// can all be routed, and `fewest` is false.
Suggestion Suggest(const Spellings& list, const Asking& asking, int allowance = 2,
                   std::uint64_t work = kSuggestWork, const std::atomic<bool>* stop = nullptr);

// The same for the tree the options ask for (their kinds of question,
// allowance and slip): with a slip allowed, the words to drop so that the
// rest have a tree that still finds the word after it. A tree that allows
// for a slip is a plain one too, so the words the plain suggestion keeps are
// the most that can stay; when they have no such tree, they are kept in list
// order while they have one, and `fewest` is false.
Suggestion Suggest(const Spellings& list, const SolveOptions& options, std::uint64_t work = kSuggestWork);

}  // namespace orvella
