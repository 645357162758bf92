// The trade-offs table (every allowance, every goal) on the zodiac, the
// months and 20 dictionary-like words: one search per goal, each repeating
// the check and the First tree, beside the goals solved together; without a
// slip, with one overlooked letter, and with weights.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/weighted.h"
#include "tests/support/wordgen.h"
#include "tests/support/words.h"
#include "tree/search.h"
#include "tree/spellings.h"
#include "tree/tradeoffs.h"

namespace {

using namespace orvella;
using orvella::bench::Weighted;

// The table as it was made before the goals shared their work: a search for
// every goal of every allowance.
std::vector<Tradeoff> PerGoal(const Spellings& list, SolveOptions options) {
  std::vector<Tradeoff> rows;
  for (int misses = 0; misses <= kMostMisses; ++misses) {
    Tradeoff& row = rows.emplace_back();
    row.misses = options.misses = misses;
    row.slip = options.slip;
    for (const auto& goal : kGoals) {
      options.goal = goal.value;
      const Solution s = SolveSpellings(list, options);
      if (!s.tree) {
        if (s.optimal) row.exists = false;
        break;
      }
      row.exists = true;
      row.goals.push_back({StatsOf(*s.tree), s.optimal});
    }
  }
  return rows;
}

template <bool kShared>
void Table(benchmark::State& state, const Spellings& list, SolveOptions options) {
  std::vector<Tradeoff> rows;
  for (auto _ : state) {
    rows = kShared ? Tradeoffs(list, options) : PerGoal(list, options);
    benchmark::DoNotOptimize(rows.data());
  }
  std::size_t proven = 0;
  for (const Tradeoff& row : rows)
    for (const auto& goal : row.goals) proven += goal.optimal;
  state.counters["proven"] = static_cast<double>(proven);
}

void Register() {
  const std::pair<const char*, LineList> lists[] = {
      {"Zodiac", kZodiac}, {"Months", kMonths}, {"Dictionary20", wordgen::DictionaryWords(20, 20261215)}};
  for (const auto& [name, words] : lists) {
    const std::pair<std::string, Spellings> inputs[] = {{"plain", PlainSpellings(words)},
                                                        {"overlooked", PlainSpellings(words)},
                                                        {"weighted", Weighted(words)}};
    for (const auto& [mode, list] : inputs) {
      const SolveOptions options{.slip = mode == "overlooked" ? Slip::Overlooked : Slip::None};
      const std::string prefix = std::string(name) + "/" + mode;
      benchmark::RegisterBenchmark((prefix + "/per-goal").c_str(), Table<false>, list, options)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark((prefix + "/shared").c_str(), Table<true>, list, options)
          ->Unit(benchmark::kMillisecond);
    }
  }
}

const int kRegistered = (Register(), 0);

}  // namespace

BENCHMARK_MAIN();
