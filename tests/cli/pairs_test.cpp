// Every pair of orvella-tree's options either works, each of the two making a
// difference, or is refused as a usage error: none is taken and then ignored.
#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "tests/cli/cli_run.h"

using namespace orvella::clitest;

namespace {

enum Id {
  kWordFile, kOutput, kMisses, kGoal, kJson, kStats, kSuggest, kEncoding, kVariants, kAsk, kAvoid,
  kCheck, kLikely, kTradeoffs, kChart, kPage, kLandscape, kHtml, kWalk, kSlip, kWeights, kFixed, kOptionCount
};

struct Option {
  const char* name;
  std::vector<std::string> args;
  std::vector<Id> needs;  // what it means nothing without
};

const Option kOptions[kOptionCount] = {
    {"WORDFILE", {"words.txt"}, {}},
    {"output", {"-o", "r.txt"}, {}},
    {"misses", {"--misses", "3"}, {}},
    {"goal", {"--goal", "fewest-questions"}, {}},
    {"json", {"--json"}, {}},
    {"stats", {"--stats"}, {}},
    {"suggest", {"--suggest"}, {}},
    {"encoding", {"--encoding", "windows-1252"}, {}},
    {"variants", {"--variants"}, {}},
    {"ask", {"--ask", "contains,first"}, {}},
    {"avoid", {"--avoid", "A"}, {}},
    {"check_spellings", {"--check-spellings"}, {}},
    {"likely_misspellings", {"--likely-misspellings"}, {}},
    {"tradeoffs", {"--tradeoffs"}, {}},
    {"chart", {"--chart", "c.pdf"}, {}},
    {"page", {"--page", "A6"}, {kChart}},
    {"landscape", {"--landscape"}, {kChart}},
    {"html", {"--html", "p.html"}, {}},
    {"walk", {"--walk"}, {kWordFile}},
    {"slip", {"--slip", "overlooked"}, {}},
    {"weights", {"--weights"}, {}},
    {"fixed", {"--fixed"}, {}},
};

// The pairs refused with status 2. --page and --landscape come with --chart,
// so they are refused wherever --chart is.
const std::pair<Id, Id> kRefused[] = {
    {kWalk, kOutput}, {kWalk, kJson}, {kWalk, kStats}, {kWalk, kSuggest}, {kWalk, kChart}, {kWalk, kPage},
    {kWalk, kLandscape}, {kWalk, kHtml}, {kWalk, kCheck}, {kWalk, kLikely}, {kWalk, kTradeoffs},
    // The suggestion is the same for every goal, and its reasons are the statistics.
    {kSuggest, kOutput}, {kSuggest, kStats}, {kSuggest, kGoal}, {kSuggest, kChart}, {kSuggest, kPage},
    {kSuggest, kLandscape}, {kSuggest, kHtml}, {kSuggest, kCheck}, {kSuggest, kLikely}, {kSuggest, kTradeoffs},
    {kCheck, kOutput}, {kCheck, kStats}, {kCheck, kJson}, {kCheck, kChart}, {kCheck, kPage}, {kCheck, kLandscape},
    {kCheck, kHtml}, {kCheck, kLikely}, {kCheck, kTradeoffs},
    // Likely misspellings depend on the questions only, not on a tree.
    {kLikely, kOutput}, {kLikely, kStats}, {kLikely, kJson}, {kLikely, kChart}, {kLikely, kPage},
    {kLikely, kLandscape}, {kLikely, kHtml}, {kLikely, kTradeoffs}, {kLikely, kMisses}, {kLikely, kGoal},
    // The table has every allowance and every goal.
    {kTradeoffs, kOutput}, {kTradeoffs, kStats}, {kTradeoffs, kChart}, {kTradeoffs, kPage},
    {kTradeoffs, kLandscape}, {kTradeoffs, kHtml}, {kTradeoffs, kMisses}, {kTradeoffs, kGoal}, {kTradeoffs, kSlip},
    {kLikely, kSlip},
    // The list it prints would lose the weights.
    {kLikely, kWeights},
    // A fixed sequence allows for no slip; the words to drop and the likely
    // misspellings are not for one sequence.
    {kFixed, kSlip}, {kFixed, kSuggest}, {kFixed, kLikely},
};

// The pairs whose second option the first implies: the same as the first alone.
const std::pair<Id, Id> kImplied[] = {{kLikely, kVariants}};

// The pair of `pairs` that holds a and b, either way round; null when none does.
const std::pair<Id, Id>* Find(const auto& pairs, Id a, Id b) {
  const auto* p = std::find_if(std::begin(pairs), std::end(pairs), [&](const auto& p) {
    return (p.first == a && p.second == b) || (p.first == b && p.second == a);
  });
  return p == std::end(pairs) ? nullptr : p;
}

// What a run is given: the list on standard input, the word file, and the
// answers the walk reads on standard input instead.
struct Input {
  std::string list, wordFile, answers;
};

// Inputs on which one option or another shows: spellings that go astray and
// trees that change with every setting; a byte-order mark that only UTF-8
// reads as one, before two words that only other kinds of question tell
// apart; a list that needs three misses; a variant that clashes with a word,
// and a word whose likely misspelling differs in A alone; letters beyond ASCII
// in UTF-8, and two words that only A tells apart; words with weights, with
// and without a tree; a list whose fixed sequence changes with the goal and
// takes other variants astray than the tree that asks anything.
const std::string kBomNoOn = "\xEF\xBB\xBFNO\nON\nCAT\n";
const std::string kWeighted =
    "Aries *9\nTaurus|Tauros\nGemini\nCancer *4\nLeo\nVirgo\nLibra|Lybra *9\nScorpio\nSagittarius|Sagitarius\n"
    "Capricorn\nAquarius *2\nPisces *7\n";
const Input kInputs[] = {
    {"Aries\nTaurus|Tauros\nGemini\nCancer\nLeo\nVirgo\nLibra|Lybra\nScorpio|Scorpion|Zcorpio\n"
     "Sagittarius|Sagitarius\nCapricorn\nAquarius|Aquarious\nPisces\n",
     "Aries\nTaurus\nGemini\nCancer\nLeo\nVirgo\nLibra\nScorpio\nSagittarius\nCapricorn\nAquarius\nPisces\n",
     std::string(40, 'y')},
    {kBomNoOn, kBomNoOn, std::string(40, 'y')},
    {"A\nB\nC\nD|DE\n", "A\nB\nC\nD\n", "nnyyyy"},
    {"Libra|Lybra\nLyrab\nLeo\nPresence\n", "Libra|Lybra\nLeo|Loe\nLyra\n", "nyyyyy"},
    {"NO\nON\n\xC3\x84" "B\nAB\nB\n", "NO\nON\n\xC3\x84" "B\n", "nnyyyy"},
    {kWeighted, kWeighted, std::string(40, 'y')},
    {"NO *2\nON\nCAT\n", "NO *2\nON\nCAT\n", std::string(40, 'y')},
    {"EEADC|EEADB\nFC\nCAC|CEC\nDAGHF\nCDCAH\n", "EEADC|EEADB\nFC\nCAC|CEC\nDAGHF\nCDCAH\n", std::string(40, 'y')},
};

const char* const kFiles[] = {"r.txt", "c.pdf", "p.html"};

class PairTest : public CliTest, public testing::WithParamInterface<std::pair<Id, Id>> {
 protected:
  // Runs the options in `ids` (and what they need) on `in`: its status, then
  // everything it printed and wrote, a PDF without the moment it was made.
  // A run is made once.
  const std::string& Run(std::vector<Id> ids, const Input& in) {
    for (std::size_t i = 0; i < ids.size(); ++i)
      for (const Id need : kOptions[ids[i]].needs)
        if (std::find(ids.begin(), ids.end(), need) == ids.end()) ids.push_back(need);
    std::sort(ids.begin(), ids.end());
    auto [known, added] = runs_.try_emplace({ids, &in});
    if (!added) return known->second;
    std::vector<std::string> args;
    for (const Id id : ids) args.insert(args.end(), kOptions[id].args.begin(), kOptions[id].args.end());
    for (const char* f : kFiles) fs::remove(dir_ / "run" / f);
    Make("words.txt", in.wordFile);
    std::string answers;
    for (const char c : in.answers) answers += std::string(1, c) + "\n";
    const bool walk = std::find(ids.begin(), ids.end(), kWalk) != ids.end();
    const Outcome run = Tree(args, walk ? answers : in.list);
    std::string& all = known->second;
    all = std::to_string(run.status) + "\n" + run.out + "\n" + run.err;
    for (const char* f : kFiles)
      if (fs::exists(dir_ / "run" / f))
        all += std::string("\n") + f + ":\n" +
               std::regex_replace(Bytes(dir_ / "run" / f), std::regex("/CreationDate \\(D:[0-9Z]*\\)"), "");
    return all;
  }

  std::string Names() const {
    return std::string(kOptions[GetParam().first].name) + " and " + kOptions[GetParam().second].name;
  }

  std::map<std::pair<std::vector<Id>, const Input*>, std::string> runs_;
};

TEST_P(PairTest, WorksOrIsRefused) {
  const auto [a, b] = GetParam();
  if (Find(kRefused, a, b)) {
    const std::string& run = Run({a, b}, kInputs[0]);
    // Status 2, nothing on standard output, one line of usage on standard error, no file.
    EXPECT_TRUE(std::regex_match(run, std::regex("2\n\norvella-tree: [^\n]+ \\(see orvella-tree --help\\)\n")))
        << Names() << ": " << run;
    return;
  }
  for (const Input& in : kInputs) EXPECT_TRUE(Run({a, b}, in).starts_with("0\n")) << Names() << ": " << Run({a, b}, in);
  if (const auto* implied = Find(kImplied, a, b)) {
    for (const Input& in : kInputs) EXPECT_EQ(Run({a, b}, in), Run({implied->first}, in)) << Names();
    return;
  }
  // Each option makes a difference on some input, unless the other needs it.
  for (const Id one : {a, b}) {
    const Id other = one == a ? b : a;
    const auto& needs = kOptions[other].needs;
    if (std::find(needs.begin(), needs.end(), one) != needs.end()) continue;
    const bool shows = std::any_of(std::begin(kInputs), std::end(kInputs),
                                   [&](const Input& in) { return Run({a, b}, in) != Run({other}, in); });
    EXPECT_TRUE(shows) << kOptions[one].name << " makes no difference beside " << kOptions[other].name;
  }
}

// --page and --landscape shape a PDF's pages; a picture has none, so they
// are refused rather than left unused.
TEST_F(CliTest, PagesOnlyForPdf) {
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"--chart", "c.svg", "--page", "A6"}, "orvella-tree: --page: an SVG or PNG chart has no pages"},
      {{"--landscape", "--chart", "c.PNG"}, "orvella-tree: --landscape: an SVG or PNG chart has no pages"},
  };
  for (const auto& c : cases) {
    const Outcome run = Tree(c.args, "CAT\nCOW\nDOG\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err + " (see orvella-tree --help)\n");
    EXPECT_FALSE(fs::exists(dir_ / "run" / c.args[1]));
  }
}

// Every option that --help lists is in the table, so that a new one cannot
// pass by the pairs unchecked; --help and --version print and exit.
TEST_F(CliTest, PairsHaveEveryOption) {
  const Outcome help = Tree({"--help"}, "");
  ASSERT_EQ(help.status, 0);
  std::vector<std::string> listed;
  const std::regex option("\n  (?:-[a-z],)?(--[a-z-]+|[A-Z]+) ");
  for (std::sregex_iterator it(help.out.begin(), help.out.end(), option), end; it != end; ++it)
    if ((*it)[1] != "--help" && (*it)[1] != "--version") listed.push_back((*it)[1]);
  EXPECT_GE(listed.size(), static_cast<std::size_t>(kOptionCount)) << help.out;
  for (const std::string& name : listed) {
    const bool inTable = std::any_of(std::begin(kOptions), std::end(kOptions), [&](const Option& o) {
      return name == o.name || name == "--" + std::string(o.name) ||
             std::find(o.args.begin(), o.args.end(), name) != o.args.end();
    });
    EXPECT_TRUE(inTable) << name << " is missing from the table of options";
  }
}

std::vector<std::pair<Id, Id>> Pairs() {
  std::vector<std::pair<Id, Id>> pairs;
  for (int a = 0; a < kOptionCount; ++a)
    for (int b = a + 1; b < kOptionCount; ++b) pairs.emplace_back(static_cast<Id>(a), static_cast<Id>(b));
  return pairs;
}

INSTANTIATE_TEST_SUITE_P(Options, PairTest, testing::ValuesIn(Pairs()), [](const auto& info) {
  return std::string(kOptions[info.param.first].name) + "_" + kOptions[info.param.second].name;
});

}  // namespace
