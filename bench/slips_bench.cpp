// Each slip beside none (on the zodiac and the months for every goal with
// four and five misses too), and the weighted goals and early hits beside the
// unweighted ones, on the zodiac, the months and 20 dictionary-like words:
// how long finding and proving the tree takes, and whether it is proven. The
// fixed sequence of every goal beside them on the zodiac and the months, with
// two misses (the months have none: the proof of it) and with five.
#include <benchmark/benchmark.h>

#include <string>

#include "tests/support/wordgen.h"
#include "tree/search.h"
#include "tree/spellings.h"
#include "tree/weights.h"

namespace {

using namespace orvella;

const LineList kZodiac = {"Aries", "Taurus",  "Gemini",      "Cancer",    "Leo",      "Virgo",
                          "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
const LineList kMonths = {"January", "February", "March",     "April",   "May",      "June",
                          "July",    "August",   "September", "October", "November", "December"};

void Measure(benchmark::State& state, const Spellings& list, SolveOptions options) {
  Solution s;
  for (auto _ : state) {
    s = SolveSpellings(list, options);
    benchmark::DoNotOptimize(s.tree);
  }
  state.counters["found"] = s.tree ? 1 : 0;
  state.counters["proven"] = s.optimal ? 1 : 0;
  if (s.tree) state.counters["misses"] = static_cast<double>(StatsOf(*s.tree).totalMisses);
}

// Weights 1 to 9, the same on every run.
Spellings Weighted(const LineList& words) {
  Spellings list = PlainSpellings(words);
  SplitMix64 rng(24);
  for (std::size_t i = 0; i < words.size(); ++i) list.weights.push_back(kWeightUnit * (1 + rng.Below(9)));
  return list;
}

void Register() {
  const std::pair<const char*, LineList> lists[] = {
      {"Zodiac", kZodiac}, {"Months", kMonths}, {"Dictionary20", wordgen::DictionaryWords(20, 20261215)}};
  for (const auto& [name, words] : lists) {
    for (const auto& [slipName, slip] : {std::pair{"none", Slip::None}, std::pair{"overlooked", Slip::Overlooked},
                                         std::pair{"any", Slip::Any}})
    {
      benchmark::RegisterBenchmark((std::string(name) + "/FewestMisses/slip:" + slipName).c_str(), Measure,
                                   PlainSpellings(words), SolveOptions{.goal = Goal::FewestMisses, .slip = slip})
          ->Unit(benchmark::kMillisecond);
      // The largest allowances are the hardest to prove for the zodiac and the months.
      if (words.size() > 12) continue;
      for (const auto& [goalName, goal] : {std::pair{"FewestMisses", Goal::FewestMisses},
                                           std::pair{"FewestQuestions", Goal::FewestQuestions},
                                           std::pair{"EarlyHits", Goal::EarlyHits}})
        for (const int misses : {4, 5})
          benchmark::RegisterBenchmark(
              (std::string(name) + "/" + goalName + "/slip:" + slipName + "/misses:" + std::to_string(misses)).c_str(),
              Measure, PlainSpellings(words), SolveOptions{.misses = misses, .goal = goal, .slip = slip})
              ->Unit(benchmark::kMillisecond);
    }
    for (const auto& [goalName, goal] : {std::pair{"FewestMisses", Goal::FewestMisses},
                                         std::pair{"FewestQuestions", Goal::FewestQuestions},
                                         std::pair{"EarlyHits", Goal::EarlyHits}}) {
      benchmark::RegisterBenchmark((std::string(name) + "/" + goalName + "/unweighted").c_str(), Measure,
                                   PlainSpellings(words), SolveOptions{.goal = goal})
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark((std::string(name) + "/" + goalName + "/weighted").c_str(), Measure,
                                   Weighted(words), SolveOptions{.goal = goal})
          ->Unit(benchmark::kMillisecond);
      if (words.size() > 12) continue;
      for (const int misses : {2, 5}) {
        const std::string fixed = std::string(name) + "/" + goalName + "/fixed:" + std::to_string(misses);
        benchmark::RegisterBenchmark((fixed + "/unweighted").c_str(), Measure, PlainSpellings(words),
                                     SolveOptions{.misses = misses, .goal = goal, .fixed = true})
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((fixed + "/weighted").c_str(), Measure, Weighted(words),
                                     SolveOptions{.misses = misses, .goal = goal, .fixed = true})
            ->Unit(benchmark::kMillisecond);
      }
    }
  }
}

const int kRegistered = (Register(), 0);

}  // namespace

BENCHMARK_MAIN();
