// How long the suggestion takes on dictionary-like lists that have no tree,
// and how many words it drops next to keeping words in list order.
#include <benchmark/benchmark.h>

#include <string>

#include "tests/support/wordgen.h"
#include "tree/search.h"
#include "tree/suggest.h"

namespace {

using orvella::LineList;

// Each word in list order, kept while the list keeps a tree.
std::size_t GreedyDrops(const LineList& words) {
  LineList kept;
  std::size_t dropped = 0;
  for (const auto& w : words) {
    kept.push_back(w);
    if (!orvella::HasTree(kept)) {
      kept.pop_back();
      ++dropped;
    }
  }
  return dropped;
}

// Times the suggestion and reports how many words it drops, against the
// pass in list order.
void Measure(benchmark::State& state, const LineList& words) {
  orvella::Suggestion s;
  for (auto _ : state) {
    s = orvella::Suggest(words);
    benchmark::DoNotOptimize(s.drop.data());
  }
  state.counters["dropped"] = static_cast<double>(s.drop.size());
  state.counters["greedy_dropped"] = static_cast<double>(GreedyDrops(words));
  state.counters["fewest"] = s.fewest ? 1 : 0;
}

void BM_Suggest(benchmark::State& state) {
  Measure(state, orvella::wordgen::DictionaryWords(static_cast<std::size_t>(state.range(0)), 20261215));
}
BENCHMARK(BM_Suggest)->Arg(30)->Arg(60)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

// Entries of three words each share many letters, so the full search can run
// out of work: this shows the time that bounds it.
void BM_SuggestPhrases(benchmark::State& state) {
  orvella::wordgen::Rng rng(20261215);
  LineList phrases;
  for (auto n = state.range(0); n > 0; --n) {
    std::string p = orvella::wordgen::DictionaryWord(rng);
    for (int i = 0; i < 2; ++i) (p += ' ') += orvella::wordgen::DictionaryWord(rng);
    phrases.push_back(p);
  }
  Measure(state, phrases);
}
BENCHMARK(BM_SuggestPhrases)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
