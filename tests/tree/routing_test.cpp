// Questions of several kinds, avoided letters and spelling variants, against
// a plain exhaustive search over every question that may be asked.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tree/random.h"
#include "tree/search.h"
#include "tree/spellings.h"
#include "tree/suggest.h"
#include "tree/texts.h"

namespace orvella {
namespace {

unsigned char Up(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - 32) : u;
}

// Whether a spelling answers yes, written out plainly for each kind.
bool Yes(const std::string& s, Question q) {
  const std::size_t n = s.size();
  switch (q.kind) {
    case Kind::Contains:
      for (char c : s)
        if (Up(c) == q.letter) return true;
      return false;
    case Kind::First: return n > 0 && Up(s[0]) == q.letter;
    case Kind::Last: return n > 0 && Up(s[n - 1]) == q.letter;
    case Kind::Second: return n > 1 && Up(s[1]) == q.letter;
    case Kind::Double:
      for (std::size_t i = 0; i + 1 < n; ++i)
        if (Up(s[i]) == q.letter && Up(s[i + 1]) == q.letter) return true;
      return false;
  }
  return false;
}

// Every spelling of a list: its text, its word, and whether it is the word's own.
struct Spelling {
  std::string text;
  std::uint32_t word;
  bool own;
};

std::vector<Spelling> AllSpellings(const Spellings& list) {
  std::vector<Spelling> all;
  for (std::uint32_t w = 0; w < list.words.size(); ++w) all.push_back({list.words[w], w, true});
  for (const auto& o : list.others) all.push_back({o.text, o.word, false});
  return all;
}

// The least cost (goal's total first; only own spellings count) of a tree
// that takes every spelling to its word, trying every question that splits a
// set, each set solved once.
using Cost = std::pair<std::uint64_t, std::uint64_t>;

class Exhaustive {
 public:
  Exhaustive(const Spellings& list, const Asking& asking, Goal goal) : all_(AllSpellings(list)), goal_(goal) {
    for (int k = 0; k < kKinds; ++k)
      if (asking.kinds & KindBit(static_cast<Kind>(k)))
        for (int l = 1; l < 256; ++l)
          if (!asking.Avoids(static_cast<unsigned char>(l)) && (l < 'a' || l > 'z'))
            questions_.push_back({static_cast<Kind>(k), static_cast<unsigned char>(l)});
  }

  std::optional<Cost> Best(int allowance) {
    std::vector<std::size_t> set(all_.size());
    for (std::size_t i = 0; i < set.size(); ++i) set[i] = i;
    return Best(set, allowance);
  }

 private:
  std::optional<Cost> Best(const std::vector<std::size_t>& set, int allowance) {
    bool oneWord = true;
    for (auto i : set) oneWord &= all_[i].word == all_[set.front()].word;
    if (oneWord) return Cost{};
    if (allowance == 0) return std::nullopt;
    const auto key = std::make_pair(set, allowance);
    if (const auto it = memo_.find(key); it != memo_.end()) return it->second;
    std::optional<Cost> best;
    for (const Question& q : questions_) {
      std::vector<std::size_t> yes, no;
      for (auto i : set) (Yes(all_[i].text, q) ? yes : no).push_back(i);
      if (yes.empty() || no.empty()) continue;
      const auto y = Best(yes, allowance), n = Best(no, allowance - 1);
      if (!y || !n) continue;
      const std::uint64_t asked = Own(set), missed = Own(no);
      const Cost step = goal_ == Goal::FewestMisses ? Cost{missed, asked} : Cost{asked, missed};
      const Cost c{step.first + y->first + n->first, step.second + y->second + n->second};
      if (!best || c < *best) best = c;
    }
    memo_.emplace(key, best);
    return best;
  }

  std::uint64_t Own(const std::vector<std::size_t>& set) const {
    std::uint64_t n = 0;
    for (auto i : set) n += all_[i].own;
    return n;
  }

  std::vector<Spelling> all_;
  Goal goal_;
  std::vector<Question> questions_;
  std::map<std::pair<std::vector<std::size_t>, int>, std::optional<Cost>> memo_;
};

// Checks that a tree takes every spelling to a leaf of its word within the
// misses, that each question splits the spellings that reach it, and that
// the leaves that only other spellings reach list exactly those. Returns the
// tree's cost for the goal over the words' own spellings.
Cost CheckTree(const Spellings& list, const LetterTree& tree, int allowance, Goal goal) {
  const auto all = AllSpellings(list);
  std::map<std::int32_t, std::vector<const Spelling*>> reached;
  std::vector<int> yesUse(tree.nodes.size()), noUse(tree.nodes.size());
  std::uint64_t questions = 0, misses = 0;
  for (const auto& s : all) {
    int q = 0, m = 0;
    std::int32_t node = tree.root;
    while (!tree[node].IsLeaf()) {
      const bool yes = Yes(s.text, tree[node].Asks());
      ++(yes ? yesUse : noUse)[static_cast<std::size_t>(node)];
      ++q;
      m += !yes;
      node = yes ? tree[node].yes : tree[node].no;
    }
    EXPECT_EQ(tree[node].word, s.word) << s.text;
    EXPECT_LE(m, allowance) << s.text;
    reached[node].push_back(&s);
    if (s.own) {
      questions += static_cast<std::uint64_t>(q);
      misses += static_cast<std::uint64_t>(m);
    }
  }
  for (std::size_t i = 0; i < tree.nodes.size(); ++i)
    if (!tree.nodes[i].IsLeaf()) {
      EXPECT_TRUE(yesUse[i] > 0 && noUse[i] > 0) << "a question that does not split";
    }
  for (const auto& [leaf, spellings] : reached) {
    std::vector<std::string> others;
    bool own = false;
    for (const auto* s : spellings) {
      own |= s->own;
      if (!s->own) others.push_back(s->text);
    }
    if (own)
      EXPECT_FALSE(tree.spellings.contains(leaf));
    else
      EXPECT_EQ(tree.spellings.at(leaf), others);
  }
  const TreeStats stats = StatsOf(tree);
  EXPECT_EQ(stats.words, list.words.size());
  EXPECT_EQ(stats.totalQuestions, questions);
  EXPECT_EQ(stats.totalMisses, misses);
  return goal == Goal::FewestMisses ? Cost{misses, questions} : Cost{questions, misses};
}

// A small list over few letters, so that spellings and questions clash
// often; some words get other spellings made by changing, adding or
// dropping a letter.
std::optional<Spellings> RandomList(SplitMix64& rng, bool variants) {
  const std::string letters = "ABCDEab";
  const auto word = [&] {
    std::string w;
    for (std::size_t n = 1 + rng.Below(4); w.size() < n;) w += letters[rng.Below(letters.size())];
    return w;
  };
  LineList lines;
  for (std::size_t n = 2 + rng.Below(4); lines.size() < n;) {
    std::string line = word();
    if (variants)
      for (std::size_t v = rng.Below(3); v > 0; --v) {
        std::string other = line.substr(0, line.find('|'));
        const std::size_t at = rng.Below(other.size() + 1);
        switch (rng.Below(3)) {
          case 0: other.insert(at, 1, letters[rng.Below(letters.size())]); break;
          case 1: if (at < other.size() && other.size() > 1) other.erase(at, 1); break;
          default: if (at < other.size()) other[at] = letters[rng.Below(letters.size())];
        }
        if (other != line.substr(0, line.find('|'))) line += "|" + other;
      }
    lines.push_back(line);
  }
  try {
    return variants ? ParseSpellings(lines) : PlainSpellings(lines);
  } catch (const SpellingError&) {
    return std::nullopt;
  }
}

struct Setting {
  const char* name;
  bool variants;
  Asking asking;
};

void PrintTo(const Setting& s, std::ostream* os) { *os << s.name; }

class Routing : public testing::TestWithParam<Setting> {};

// For every goal and 0 to 3 misses: a tree exactly when the exhaustive search
// finds one, every spelling at its word, and the optimum when proven.
TEST_P(Routing, TreesAreValidAndGoalsOptimal) {
  const Setting& setting = GetParam();
  SplitMix64 rng(0x5eed + static_cast<std::uint64_t>(setting.asking.kinds) * 31 + setting.variants);
  int lists = 0, trees = 0, proven = 0;
  while (lists < 60) {
    const auto list = RandomList(rng, setting.variants);
    if (!list) continue;
    ++lists;
    for (int misses = 0; misses <= 3; ++misses)
      for (Goal goal : {Goal::First, Goal::FewestMisses, Goal::FewestQuestions}) {
        const Solution s = SolveSpellings(*list, {.misses = misses, .goal = goal, .asking = setting.asking});
        const auto best = Exhaustive(*list, setting.asking, goal).Best(misses);
        ASSERT_EQ(s.tree.has_value(), best.has_value()) << lists << " misses " << misses;
        if (!s.tree) continue;
        ++trees;
        const Cost cost = CheckTree(*list, *s.tree, misses, goal);
        if (goal != Goal::First && s.optimal) {
          EXPECT_EQ(cost, *best) << lists << " misses " << misses;
          ++proven;
        }
        EXPECT_TRUE(s.optimal || goal != Goal::First);
      }
  }
  EXPECT_GT(trees, 100);  // the lists must not all be hopeless
  EXPECT_GT(proven, 50);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, Routing,
    testing::Values(Setting{"Variants", true, {}}, Setting{"AllKinds", false, {kAllKinds, ""}},
                    Setting{"VariantsAllKinds", true, {kAllKinds, ""}},
                    Setting{"FirstAndDoubleAvoidingB", true, {KindBit(Kind::First) | KindBit(Kind::Double), "b"}},
                    Setting{"ContainsAvoidingAC", true, {kContainsOnly, "ac"}},
                    Setting{"LastAndSecond", false, {KindBit(Kind::Last) | KindBit(Kind::Second), ""}}),
    [](const auto& info) { return std::string(info.param.name); });

const LineList kZodiac = {"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo",
                          "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};

// Without a variant, and with plain asking, the tree is the plain one to the
// byte; variants that nothing needs change nothing either.
TEST(RoutingTest, WithoutVariantsTheLinesStayAsTheyAre) {
  for (Goal goal : {Goal::First, Goal::FewestMisses, Goal::FewestQuestions}) {
    const Solution plain = Solve(kZodiac, {.goal = goal});
    const Solution spelt = SolveSpellings(ParseSpellings(kZodiac), {.goal = goal});
    EXPECT_EQ(ResultLines(kZodiac, spelt), ResultLines(kZodiac, plain));
  }
}

TEST(RoutingTest, ALeafThatOnlyAVariantReachesNamesIt) {
  // AC lacks B, the first question, and ends at a leaf of its own.
  const Spellings list = ParseSpellings({"AB|AC", "ABC"});
  const Solution s = SolveSpellings(list, {.misses = 1});
  ASSERT_TRUE(s.tree);
  EXPECT_EQ(ResultLines(list.words, s), (LineList{"B", "   - AB (AC)", "", "C", "   - AB", "", "- ABC"}));
  EXPECT_EQ(StatsLine(StatsOf(*s.tree)), "2 words \xB7 up to 2 questions, 2.0 on average \xB7 up to 1 miss, 0.5 on average");
}

TEST(RoutingTest, QuestionsOfOtherKindsInTheLines) {
  // NO and ON have the same letters; their first letters tell them apart.
  const Solution s = Solve({"NO", "ON"}, {.asking = {kAllKinds, ""}});
  ASSERT_TRUE(s.tree);
  EXPECT_EQ(ResultLines({"NO", "ON"}, s), (LineList{"first N", "   - ON", "", "- NO"}));
  EXPECT_FALSE(Solve({"NO", "ON"}).tree);
}

TEST(RoutingTest, AvoidedLettersAreNeverAskedInEitherCase) {
  const LineList words = {"cab", "cad", "bad"};
  const Solution s = Solve(words, {.asking = {kContainsOnly, "c"}});
  ASSERT_TRUE(s.tree);
  for (const auto& n : s.tree->nodes) EXPECT_TRUE(n.IsLeaf() || n.letter != 'C');
  EXPECT_FALSE(Solve(words, {.asking = {kContainsOnly, "cdb"}}).tree);
  // Ä and ä are one letter to avoid.
  EXPECT_TRUE(Asking({kContainsOnly, "\xE4"}).Avoids(0xC4));
  EXPECT_EQ(AvoidedLetters({kContainsOnly, "b\xE4z"}), "BZ\xC4");
}

TEST(RoutingTest, TheMonthsNeedFewerMissesWithEveryKind) {
  const LineList months = {"January", "February", "March",     "April",   "May",      "June",
                           "July",    "August",   "September", "October", "November", "December"};
  const Solution contains = Solve(months, {.goal = Goal::FewestMisses});
  const Solution every = Solve(months, {.goal = Goal::FewestMisses, .asking = {kAllKinds, ""}});
  ASSERT_TRUE(contains.tree && every.tree);
  EXPECT_TRUE(contains.optimal && every.optimal);
  EXPECT_EQ(StatsOf(*contains.tree).totalMisses, 18u);
  EXPECT_EQ(StatsOf(*every.tree).totalMisses, 16u);
}

TEST(SpellingsTest, BadListsNameTheLine) {
  const std::pair<LineList, const char*> cases[] = {
      {{"Libra|", "Leo"}, "Line 1 has an empty spelling"},
      {{"Leo", "|Libra"}, "Line 2 has an empty spelling"},
      {{"Leo", "Li||bra"}, "Line 2 has an empty spelling"},
      {{"Libra|Lyra", "Lyra"}, "Line 2: the spelling \u201CLyra\u201D is also a spelling of \u201CLibra\u201D (line 1)"},
      {{"Lyra", "Libra|LYRA"}, "Line 2: the spelling \u201CLYRA\u201D is also a spelling of \u201CLyra\u201D (line 1)"},
  };
  for (const auto& [lines, message] : cases) {
    try {
      ParseSpellings(lines);
      ADD_FAILURE() << "accepted " << lines[1];
    } catch (const SpellingError& e) {
      EXPECT_EQ(std::string(e.what()).substr(0, std::string(message).size()), message);
    }
  }
  // A word twice, or a spelling twice in its own line, is no clash of spellings.
  EXPECT_EQ(ParseSpellings({"Leo", "Leo", "Libra|Lybra|Lybra"}).others.size(), 2u);
  EXPECT_EQ(ParseSpellings({"A|B", "", "C"}).words, (LineList{"A", "", "C"}));
}

TEST(SuggestTest, SaysWhichSpellingsClashAndWhenAvoidedLettersAreTheReason) {
  const Spellings list = ParseSpellings({"Libra|Lybra", "Lyrab", "Leo"});
  const Suggestion s = Suggest(list, {}, 2);
  EXPECT_EQ(s.drop, (std::vector<std::size_t>{1}));
  EXPECT_EQ(Reasons(list.words, s), (std::vector<std::string>{"Lybra (Libra) and Lyrab use the same letters"}));

  const Spellings plain = PlainSpellings({"BAT", "PAT", "CAT"});
  const Suggestion avoided = Suggest(plain, {kContainsOnly, "bp"}, 2);
  EXPECT_EQ(Reasons(plain.words, avoided),
            (std::vector<std::string>{"BAT and PAT cannot be told apart by the questions asked",
                                      "avoiding B and P leaves no tree"}));
}

}  // namespace
}  // namespace orvella
