// What questions of other kinds and spelling variants cost beside the plain
// letter tree: each kind added to "contains" on the same lists, and the
// zodiac signs with and without the variants spectators write.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "tests/support/wordgen.h"
#include "tree/search.h"
#include "tree/spellings.h"
#include "tree/suggest.h"
#include "tree/variants.h"

namespace {

using orvella::Goal;
using orvella::Kind;
using orvella::Kinds;
using orvella::LineList;
namespace wordgen = orvella::wordgen;

const LineList kZodiac = {"Aries", "Taurus",  "Gemini",      "Cancer",    "Leo",      "Virgo",
                          "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
// The same twelve signs in the same order as kZodiac, with a bar between the spellings of one
// sign, so the two Routing series differ only in the variants.
const LineList kZodiacVariants = {"Aries",   "Taurus|Tauros", "Gemini",  "Cancer",
                                  "Leo",     "Virgo",         "Libra|Lybra", "Scorpio|Scorpion",
                                  "Sagittarius|Sagitarius",   "Capricorn",   "Aquarius|Aquarious", "Pisces"};
const LineList kMonths = {"January", "February", "March",     "April",   "May",      "June",
                          "July",    "August",   "September", "October", "November", "December"};

// The list and options come from copies held by the registration. As s outlives the loop, the
// counters report the last solve; found 0 with proven 1 means the search showed that no tree
// exists.
void Measure(benchmark::State& state, const orvella::Spellings& list, orvella::SolveOptions options) {
  orvella::Solution s;
  for (auto _ : state) {
    s = orvella::SolveSpellings(list, options);
    benchmark::DoNotOptimize(s.tree);
  }
  state.counters["found"] = s.tree ? 1 : 0;
  state.counters["proven"] = s.optimal ? 1 : 0;
  if (s.tree) state.counters["misses"] = static_cast<double>(orvella::StatsOf(*s.tree).totalMisses);
}

// Likely misspellings of hostile lists: one word of 20,000 letters the rules
// apply to almost everywhere, and 100,000 lines with a variant each. Their
// time and the bytes of the candidates grow with the list, not its square.
void Likely(benchmark::State& state, const orvella::Spellings& list, orvella::Asking asking) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto likely = orvella::LikelyMisspellings(list, asking);
    // Starts again in each iteration, so the counter holds the bytes of one call and not a sum
    // that grows with the number of iterations. Adding up the sizes is part of the timed loop.
    bytes = 0;
    for (const auto& word : likely)
      for (const auto& s : word) bytes += s.size();
  }
  // Counts the other spellings as well as the words, since a line such as "a|b" brings both;
  // candidate_bytes can then be set against the whole input.
  std::size_t input = 0;
  for (const auto& w : list.words) input += w.size();
  for (const auto& o : list.others) input += o.text.size();
  state.counters["input_bytes"] = static_cast<double>(input);
  state.counters["candidate_bytes"] = static_cast<double>(bytes);
}

void RegisterLikely() {
  wordgen::Rng rng(20261217);
  std::string word;
  // The string has 18 characters, so the bound must change with it; s stands in it twice and is
  // drawn twice as often as the others. The fixed seed gives the same word on every run.
  for (int i = 0; i < 20000; ++i) word += "iyckszphfeusorablE"[rng.Below(18)];
  LineList lines;
  // i serves as the seed, shifted to start at 1, and as the suffix of both spellings, so a word
  // drawn again under another i still makes a different line. The loop ends on the number of
  // lines, which grows by one each time.
  for (std::size_t i = 0; lines.size() < 100000; ++i) {
    const auto pair = wordgen::DictionaryWords(2, i + 1);
    lines.push_back(pair[0] + std::to_string(i) + "|" + pair[1] + std::to_string(i));
  }
  // The single word needs no splitting and goes through PlainSpellings; the lines hold bars and
  // must go through ParseSpellings. Both lists are built before any timing starts.
  const orvella::Spellings long_ = orvella::PlainSpellings({word}), many = orvella::ParseSpellings(lines);
  for (const auto& [name, asking] : {std::pair{"contains", orvella::Asking{}}, {"all", orvella::Asking{orvella::kAllKinds, ""}}}) {
    benchmark::RegisterBenchmark((std::string("Likely/OneWord20000/") + name).c_str(), Likely, long_, asking)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("Likely/Lines100000/") + name).c_str(), Likely, many, asking)
        ->Unit(benchmark::kMillisecond);
  }
}

void Register() {
  struct NamedKinds {
    std::string name;
    Kinds kinds;
  };
  const Kinds contains = orvella::kContainsOnly;
  // Each "+" row sets one more bit beside contains, so its distance from the "contains" row is the
  // cost of that kind alone; "all" shows them together.
  const std::vector<NamedKinds> kinds = {
      {"contains", contains},
      {"+first", contains | orvella::KindBit(Kind::First)},
      {"+last", contains | orvella::KindBit(Kind::Last)},
      {"+second", contains | orvella::KindBit(Kind::Second)},
      {"+double", contains | orvella::KindBit(Kind::Double)},
      {"all", orvella::kAllKinds},
  };
  // Thirty dictionary-like words with a tree with three misses, and thirty as
  // drawn (mostly without one).
  LineList thirty = wordgen::DictionaryWords(60, 20261216);
  const auto drop = orvella::Suggest(thirty, 3).drop;
  // Erases from the back so that the remaining indices in drop, taken as ascending, still point at
  // the right words.
  for (auto i = drop.rbegin(); i != drop.rend(); ++i) thirty.erase(thirty.begin() + static_cast<std::ptrdiff_t>(*i));
  // The minimum keeps resize from padding the list with empty words when the suggestion leaves
  // fewer than thirty: with 26 left it stays at 26.
  thirty.resize(std::min<std::size_t>(thirty.size(), 30));
  // Each list carries its own allowance of misses, used for both goals and all the kinds, so
  // within a list only the goal and the kinds vary.
  const struct {
    std::string name;
    LineList words;
    int misses;
  } lists[] = {{"Months", kMonths, 2}, {"Dictionary30/tree", thirty, 3},
               {"Dictionary30/drawn", wordgen::DictionaryWords(30, 7), 3}};
  // Three lists, two goals and six sets of kinds make 36 benchmarks, with names such as
  // "Kinds/Months/first/+last" that a filter can pick from.
  for (const auto& list : lists)
    for (Goal goal : {Goal::First, Goal::FewestMisses})
      for (const auto& k : kinds)
        benchmark::RegisterBenchmark(
            ("Kinds/" + list.name + "/" + (goal == Goal::First ? "first" : "fewest-misses") + "/" + k.name).c_str(),
            Measure, orvella::PlainSpellings(list.words), orvella::SolveOptions{.misses = list.misses, .goal = goal, .asking = {k.kinds, ""}})
            ->Unit(benchmark::kMillisecond);

  // Plain and variants get the same options for each goal, with misses and kinds left at their
  // defaults, so that the lists alone account for a difference in time.
  for (Goal goal : {Goal::First, Goal::FewestMisses, Goal::FewestQuestions}) {
    const std::string g = goal == Goal::First ? "first" : goal == Goal::FewestMisses ? "fewest-misses" : "fewest-questions";
    benchmark::RegisterBenchmark(("Routing/Zodiac/plain/" + g).c_str(), Measure, orvella::PlainSpellings(kZodiac),
                                 orvella::SolveOptions{.goal = goal})
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Routing/Zodiac/variants/" + g).c_str(), Measure,
                                 orvella::ParseSpellings(kZodiacVariants), orvella::SolveOptions{.goal = goal})
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Both registrations must come before the run, which sees only what is registered by then; they
  // also draw and parse their lists here, outside the timings.
  Register();
  RegisterLikely();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
