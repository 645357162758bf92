#include "tree/suggest.h"
#include "tree/texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/wordgen.h"
#include "tests/support/words.h"
#include "tree/search.h"
#include "tree/signature.h"
#include "tree/work.h"

namespace orvella {
namespace {

using Groups = std::vector<std::vector<std::size_t>>;
using Indices = std::vector<std::size_t>;

// The yardstick: each word in list order, kept while the list keeps a tree.
Indices GreedyDrop(const LineList& words, int allowance = 2) {
  LineList kept;
  Indices drop;
  for (std::size_t i = 0; i < words.size(); ++i) {
    kept.push_back(words[i]);
    if (!HasTree(kept, allowance)) {
      kept.pop_back();
      drop.push_back(i);
    }
  }
  return drop;
}

// The fewest drops by trying every subset, largest first; within a size the
// subsets come in ascending order of their indices, so the first one with a
// tree is the one that keeps the earliest words.
Indices BruteForceDrop(const LineList& words, int allowance) {
  const std::size_t n = words.size();
  for (std::size_t k = n; k > 0; --k) {
    std::vector<bool> in(n, false);
    std::fill(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(k), true);
    do {
      Indices drop;
      LineList kept;
      for (std::size_t i = 0; i < n; ++i) {
        if (in[i])
          kept.push_back(words[i]);
        else
          drop.push_back(i);
      }
      if (HasTree(kept, allowance)) return drop;
    } while (std::prev_permutation(in.begin(), in.end()));
  }
  return {};
}

// Words over a few letters (case pairs, a blank, a byte above 127) with
// repeats and anagrams: groups and lists without a tree are common.
LineList SmallAlphabetWords(std::size_t n, std::uint64_t seed) {
  wordgen::Rng rng(seed);
  const std::string pool = std::string("ABCDEFabc 7") + "\xC4\xE4";
  const std::size_t letters = 2 + rng.Below(pool.size() - 1);
  LineList words;
  while (words.size() < n) {
    if (!words.empty() && rng.Below(8) == 0) {
      std::string w = words[rng.Below(words.size())];
      std::reverse(w.begin(), w.end());  // the same letters, perhaps another word
      words.push_back(w);
      continue;
    }
    std::string w;
    for (std::size_t j = rng.Below(5); j > 0; --j) w += pool[rng.Below(letters)];
    words.push_back(w);
  }
  return words;
}

// Dictionary-like words, now and then a repeat, a case variant or an anagram.
LineList DictionaryWordsWithGroups(std::size_t n, std::uint64_t seed) {
  LineList words = wordgen::DictionaryWords(n, seed);
  wordgen::Rng rng(seed ^ 0x5eed);
  for (std::size_t k = rng.Below(4); k > 0 && !words.empty(); --k) {
    std::string w = words[rng.Below(words.size())];
    if (rng.Below(2) == 0) std::reverse(w.begin(), w.end());
    if (rng.Below(2) == 0) std::transform(w.begin(), w.end(), w.begin(), [](char c) { return c | 0x20; });
    words.insert(words.begin() + static_cast<std::ptrdiff_t>(rng.Below(words.size() + 1)), w);
  }
  return words;
}

struct GroupCase {
  const char* name;
  LineList words;
  Groups groups;
};

const GroupCase kGroupCases[] = {
    {"NoWords", {}, {}},
    {"AllDifferent", {"CAT", "COW", "DOG"}, {}},
    {"Anagrams", {"NO", "ON", "CAT"}, {{0, 1}}},
    {"RepeatedLetter", {"AB", "X", "AAB"}, {{0, 2}}},
    {"OtherCase", {"ABC", "abc"}, {{0, 1}}},
    {"RepeatedWords", {"CAT", "DOG", "CAT", "TAC", "DOG"}, {{0, 2, 3}, {1, 4}}},
    {"GroupsInListOrder", {"B", "A", "A", "B"}, {{0, 3}, {1, 2}}},
    {"EmptyWords", {"", "A", "", ""}, {{0, 2, 3}}},
    {"OneEmptyWord", {"", "A"}, {}},
    {"BlankIsALetter", {"NEW YORK", "YORK NEW", "NEWYORK"}, {{0, 1}}},
    // Bytes above 127 are never folded: these are two letters.
    {"HighBytesNotFolded", {"\xE4", "\xC4"}, {}},
};

void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class GroupCaseTest : public testing::TestWithParam<GroupCase> {};

TEST_P(GroupCaseTest, SameLetterGroups) { EXPECT_EQ(SameLetterGroups(GetParam().words), GetParam().groups); }

INSTANTIATE_TEST_SUITE_P(Cases, GroupCaseTest, testing::ValuesIn(kGroupCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SuggestCase {
  const char* name;
  LineList words;
  Indices drop;
  std::vector<std::string> reasons;
};

const std::string kTooMany = "too many words for two *no* answers";

const SuggestCase kSuggestCases[] = {
    {"NoWords", {}, {}, {}},
    {"HasTree", {"CAT", "COW", "DOG"}, {}, {}},
    {"Anagrams", {"NO", "CAT", "ON"}, {2}, {"NO and ON use the same letters"}},
    {"ThreeAlike", {"NO", "ON", "NNO", "X"}, {1, 2}, {"NO, ON and NNO use the same letters"}},
    {"FiveSpellingsAllShown",
     {"ab", "AB", "Ab", "aB", "aab"},
     {1, 2, 3, 4},
     {"ab, AB, Ab, aB and aab use the same letters"}},
    {"ManyCaseVariants",
     {"ab", "AB", "Ab", "aB", "aab", "ABB"},
     {1, 2, 3, 4, 5},
     {"ab, AB, Ab, aB and 2 more use the same letters"}},
    {"RepeatedWord", {"CAT", "CAT", "CAT"}, {1, 2}, {"CAT is in the list 3 times"}},
    {"RepeatAndAnagram", {"CAT", "ACT", "CAT"}, {1, 2}, {"CAT and ACT use the same letters"}},
    {"EmptyWords", {"", "A", ""}, {2}, {"2 empty words cannot be told apart"}},
    // A, B, C have a tree; no four one-letter words do. The latest word goes.
    {"TooMany", {"A", "B", "C", "D"}, {3}, {kTooMany}},
    {"TooManyKeepsEarliest", {"D", "C", "B", "A"}, {3}, {kTooMany}},
    // After dropping ON, any letter leaves three words for one no answer.
    {"BothReasons", {"NO", "ON", "A", "B", "C", "D"}, {1, 4, 5}, {"NO and ON use the same letters", kTooMany}},
};

void PrintTo(const SuggestCase& c, std::ostream* os) { *os << c.name; }

class SuggestCaseTest : public testing::TestWithParam<SuggestCase> {};

TEST_P(SuggestCaseTest, DropAndReasons) {
  const auto& c = GetParam();
  const Suggestion s = Suggest(c.words);
  EXPECT_EQ(s.drop, c.drop);
  EXPECT_EQ(Reasons(c.words, s), c.reasons);
  EXPECT_TRUE(s.fewest);
  EXPECT_TRUE(HasTree(Without(c.words, s.drop)));
}

INSTANTIATE_TEST_SUITE_P(Cases, SuggestCaseTest, testing::ValuesIn(kSuggestCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SuggestTest, OtherAllowancesNameTheirCount) {
  const LineList words{"A", "B", "C", "D"};
  EXPECT_EQ(Reasons(words, Suggest(words, 1)), std::vector<std::string>{"too many words for one *no* answer"});
  EXPECT_EQ(Reasons(words, Suggest(words, 0)), std::vector<std::string>{"too many words for 0 *no* answers"});
  EXPECT_TRUE(Reasons(words, Suggest(words, 3)).empty());
}

TEST(SummaryTest, OneSentence) {
  const LineList anagrams{"NO", "ON", "CAT"};
  EXPECT_EQ(Summary(anagrams, Suggest(anagrams)),
            "No tree: NO and ON use the same letters; dropping 1 word gives a tree.");
  const LineList both{"NO", "ON", "A", "B", "C", "D"};
  EXPECT_EQ(Summary(both, Suggest(both)),
            "No tree: NO and ON use the same letters; " + kTooMany + "; dropping 3 words gives a tree.");
  // Four groups, and four words with no letter in common have no tree.
  const LineList groups{"AB", "BA", "CD", "DC", "EF", "FE", "GH", "HG"};
  EXPECT_EQ(Summary(groups, Suggest(groups)),
            "No tree: AB and BA use the same letters; CD and DC use the same letters; and 3 more; dropping 5 words "
            "gives a tree.");
  const LineList three{"AB", "BA", "CD", "DC", "EF", "FE"};
  EXPECT_EQ(Summary(three, Suggest(three)),
            "No tree: AB and BA use the same letters; CD and DC use the same letters; EF and FE use the same letters; "
            "dropping 3 words gives a tree.");
  const LineList fine{"CAT", "DOG"};
  EXPECT_EQ(Summary(fine, Suggest(fine)), "");
}

// Every suggestion, on many seeded lists: it leaves a tree, is no worse than
// the pass in list order, cuts every group to one word, and says nothing when
// the list has a tree.
void CheckSuggestion(const LineList& words, const std::string& where) {
  const Suggestion s = Suggest(words);
  SCOPED_TRACE(where + ", words " + Show(words));
  ASSERT_TRUE(std::is_sorted(s.drop.begin(), s.drop.end()));
  ASSERT_TRUE(std::adjacent_find(s.drop.begin(), s.drop.end()) == s.drop.end());
  ASSERT_TRUE(s.drop.empty() || s.drop.back() < words.size());
  const LineList kept = Without(words, s.drop);
  ASSERT_NE(BuildResultLines(kept), LineList{std::string(kNoSolution)});
  ASSERT_LE(s.drop.size(), GreedyDrop(words).size());
  ASSERT_TRUE(s.fewest);
  ASSERT_EQ(s.sameLetters, SameLetterGroups(words));

  if (HasTree(words)) {
    ASSERT_TRUE(s.drop.empty());
    ASSERT_FALSE(s.tooMany);
    return;
  }
  Indices groupDrop;
  for (const auto& g : s.sameLetters) groupDrop.insert(groupDrop.end(), g.begin() + 1, g.end());
  std::sort(groupDrop.begin(), groupDrop.end());
  ASSERT_EQ(s.tooMany, !HasTree(Without(words, groupDrop)));
  if (!s.tooMany) {
    ASSERT_EQ(s.drop, groupDrop);
  }
  ASSERT_FALSE(Reasons(words, s).empty());
}

TEST(SuggestTest, DictionaryLikeListsLeaveATree) {
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    const std::size_t n = seed;  // from about 10 words on, seldom a tree
    CheckSuggestion(DictionaryWordsWithGroups(n, seed), "DictionaryWordsWithGroups(" + std::to_string(n) + ", seed " +
                                                            std::to_string(seed) + ")");
  }
}

TEST(SuggestTest, SmallAlphabetListsLeaveATree) {
  for (std::uint64_t seed = 1; seed <= 400; ++seed) {
    const std::size_t n = seed % 61;
    CheckSuggestion(SmallAlphabetWords(n, seed),
                    "SmallAlphabetWords(" + std::to_string(n) + ", seed " + std::to_string(seed) + ")");
  }
}

// On lists small enough to try every subset: the drop is the fewest, and
// among the fewest the one that keeps the earliest words.
TEST(SuggestTest, FewestDropKeepingTheEarliestWords) {
  for (std::uint64_t seed = 1; seed <= 500; ++seed) {
    const LineList words = SmallAlphabetWords(seed % 13, seed);
    const int allowance = static_cast<int>(seed % 4);
    ASSERT_EQ(Suggest(words, allowance).drop, BruteForceDrop(words, allowance))
        << "SmallAlphabetWords(" << seed % 13 << ", seed " << seed << "), allowance " << allowance << ", words "
        << Show(words);
  }
}

TEST(SuggestTest, SameListSameSuggestion) {
  const LineList words = wordgen::DictionaryWords(40, 7);
  const Suggestion first = Suggest(words);
  Suggest(wordgen::DictionaryWords(40, 8));  // nothing carries over between calls
  const Suggestion again = Suggest(words);
  EXPECT_EQ(again.drop, first.drop);
  EXPECT_EQ(again.tooMany, first.tooMany);
}

TEST(SuggestTest, OutOfWorkFallsBackToTheListOrderPass) {
  int improved = 0;
  for (std::uint64_t seed = 1; seed <= 5; ++seed) {
    const LineList words = wordgen::DictionaryWords(40, seed);
    const Suggestion none = Suggest(words, 2, 0);
    EXPECT_FALSE(none.fewest);
    EXPECT_EQ(none.drop, GreedyDrop(words)) << "seed " << seed;

    // Enough for the quick narrow search only.
    const Suggestion some = Suggest(words, 2, 20'000);
    EXPECT_FALSE(some.fewest);
    EXPECT_TRUE(HasTree(Without(words, some.drop))) << "seed " << seed;
    EXPECT_LE(some.drop.size(), none.drop.size()) << "seed " << seed;
    EXPECT_GE(some.drop.size(), Suggest(words).drop.size()) << "seed " << seed;
    improved += some.drop.size() < none.drop.size();
  }
  EXPECT_GT(improved, 0);
}

// More words than a sort does by insertion, with many alike: every group
// keeps its word that comes first in the list.
TEST(SuggestTest, ManyGroupsKeepTheirEarliestWord) {
  // Group g: the letters A-F without the g-th (the last group: all six),
  // spelled another way in every round; the rounds interleave the groups.
  const std::string letters = "ABCDEF";
  LineList words;
  Groups groups(letters.size() + 1);
  for (std::size_t round = 0; round < 4; ++round)
    for (std::size_t g = 0; g < groups.size(); ++g) {
      std::string w = letters;
      if (g < letters.size()) w.erase(g, 1);
      std::rotate(w.begin(), w.begin() + static_cast<std::ptrdiff_t>(round % w.size()), w.end());
      if (round % 2) std::transform(w.begin(), w.end(), w.begin(), [](char c) { return c | 0x20; });
      groups[g].push_back(words.size());
      words.push_back(w);
    }
  Indices drop;
  for (const auto& g : groups) drop.insert(drop.end(), g.begin() + 1, g.end());
  std::sort(drop.begin(), drop.end());
  const Suggestion s = Suggest(words);
  EXPECT_EQ(s.sameLetters, groups);
  EXPECT_EQ(s.drop, drop);
}

// Phrases of three dictionary-like words: too many alike for the default work
// to prove the fewest drop, yet a hundred times as much does.
LineList Phrases(std::size_t n, std::uint64_t seed) {
  wordgen::Rng rng(seed);
  LineList phrases;
  while (phrases.size() < n) {
    std::string p = wordgen::DictionaryWord(rng);
    for (int i = 0; i < 2; ++i) (p += ' ') += wordgen::DictionaryWord(rng);
    phrases.push_back(p);
  }
  return phrases;
}

TEST(SuggestTest, DefaultWorkRunsOutOnAHardList) {
  const LineList words = Phrases(60, 1);
  const Suggestion bounded = Suggest(words);
  EXPECT_FALSE(bounded.fewest);
  EXPECT_TRUE(HasTree(Without(words, bounded.drop)));
  const Suggestion exact = Suggest(words, 2, 100 * kSuggestWork);
  EXPECT_TRUE(exact.fewest);
  EXPECT_LE(exact.drop.size(), bounded.drop.size());
}

// Long words of random bytes hold most letters each: the pass in list order
// and the search both run out of work, and the drop still leaves a tree.
TEST(SuggestTest, LongRandomWordsEndWithATree) {
  const LineList words = wordgen::RandomByteWords(1500, 250, 250, 20261216);
  const Suggestion s = Suggest(words);
  EXPECT_TRUE(s.tooMany);
  EXPECT_FALSE(s.fewest);
  EXPECT_TRUE(HasTree(Without(words, s.drop)));
}

// Whether 500 random words of 100 to 150 bytes have a tree with four misses
// takes far more than the check's work to settle: the suggestion says so,
// and still finds a drop that leaves a tree.
TEST(SuggestTest, ACheckThatRunsOutSaysSo) {
  const LineList words = wordgen::RandomByteWords(500, 100, 150, 2);
  const Suggestion s = Suggest(words, 4);
  EXPECT_TRUE(s.unsettled);
  EXPECT_TRUE(s.tooMany);
  EXPECT_FALSE(s.fewest);
  EXPECT_TRUE(HasTree(Without(words, s.drop), 4));
  const std::string unsettled = "too hard to settle for 4 *no* answers within the work allowed";
  EXPECT_EQ(Reasons(words, s), std::vector<std::string>{unsettled});
  EXPECT_EQ(Summary(words, s),
            "No tree found: " + unsettled + "; dropping " + std::to_string(s.drop.size()) + " words gives a tree.");

  // A word twice settles that there is no tree.
  LineList twice = words;
  twice.push_back(words[0]);
  const Suggestion t = Suggest(twice, 4);
  EXPECT_TRUE(t.unsettled);
  EXPECT_EQ(Summary(twice, t), "No tree: " + words[0] + " is in the list 2 times; " + unsettled + "; dropping " +
                                   std::to_string(t.drop.size()) + " words gives a tree.");
}

// 1100 random words of 170 to 255 bytes, all with other letters: the check
// proves with three misses that they have no tree, using more than half its
// work. The suggestion knows it as surely as Solve does.
TEST(SuggestTest, AListProvedWithoutATreeIsSettled) {
  const LineList words = wordgen::RandomByteWords(1100, 170, 255, 1);
  const std::vector<Signature> sigs(words.begin(), words.end());
  Work half(kCheckWork / 2);
  ASSERT_FALSE(Solvable(sigs, 3, &half));
  ASSERT_TRUE(half.Exhausted()) << "the case needs a check of more than half the work";
  const Solution solution = Solve(words, {.misses = 3});
  ASSERT_FALSE(solution.tree);
  ASSERT_TRUE(solution.optimal);

  const Suggestion s = Suggest(words, 3);
  EXPECT_TRUE(s.sameLetters.empty());
  EXPECT_TRUE(s.tooMany);
  EXPECT_FALSE(s.unsettled);
  EXPECT_EQ(Reasons(words, s), std::vector<std::string>{"too many words for 3 *no* answers"});
  EXPECT_TRUE(HasTree(Without(words, s.drop), 3));
}

TEST(SuggestTest, StopFlagCancels) {
  const LineList words = Phrases(60, 2);
  std::atomic<bool> stop{true};
  EXPECT_THROW(Suggest(words, 2, kSuggestWork, &stop), Cancelled);
  EXPECT_THROW(Solve(words, {.stop = &stop}), Cancelled);
  stop = false;
  EXPECT_EQ(Suggest(words, 2, kSuggestWork, &stop).drop, Suggest(words).drop);
  EXPECT_EQ(ResultLines(words, Solve(words, {.stop = &stop})), BuildResultLines(words));
}

}  // namespace
}  // namespace orvella
