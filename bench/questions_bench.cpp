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

namespace {

using orvella::Goal;
using orvella::Kind;
using orvella::Kinds;
using orvella::LineList;
namespace wordgen = orvella::wordgen;

const LineList kZodiac = {"Aries", "Taurus",  "Gemini",      "Cancer",    "Leo",      "Virgo",
                          "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
const LineList kZodiacVariants = {"Aries",   "Taurus|Tauros", "Gemini",  "Cancer",
                                  "Leo",     "Virgo",         "Libra|Lybra", "Scorpio|Scorpion",
                                  "Sagittarius|Sagitarius",   "Capricorn",   "Aquarius|Aquarious", "Pisces"};
const LineList kMonths = {"January", "February", "March",     "April",   "May",      "June",
                          "July",    "August",   "September", "October", "November", "December"};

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

void Register() {
  struct NamedKinds {
    std::string name;
    Kinds kinds;
  };
  const Kinds contains = orvella::kContainsOnly;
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
  for (auto i = drop.rbegin(); i != drop.rend(); ++i) thirty.erase(thirty.begin() + static_cast<std::ptrdiff_t>(*i));
  thirty.resize(std::min<std::size_t>(thirty.size(), 30));
  const struct {
    std::string name;
    LineList words;
    int misses;
  } lists[] = {{"Months", kMonths, 2}, {"Dictionary30/tree", thirty, 3},
               {"Dictionary30/drawn", wordgen::DictionaryWords(30, 7), 3}};
  for (const auto& list : lists)
    for (Goal goal : {Goal::First, Goal::FewestMisses})
      for (const auto& k : kinds)
        benchmark::RegisterBenchmark(
            ("Kinds/" + list.name + "/" + (goal == Goal::First ? "first" : "fewest-misses") + "/" + k.name).c_str(),
            Measure, orvella::PlainSpellings(list.words), orvella::SolveOptions{.misses = list.misses, .goal = goal, .asking = {k.kinds, ""}})
            ->Unit(benchmark::kMillisecond);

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
  Register();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
