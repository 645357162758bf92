// How long the goals take to find and prove the best tree of lists that have
// one, and whether they prove it.
#include <benchmark/benchmark.h>

#include <string>

#include "tests/support/wordgen.h"
#include "tree/search.h"
#include "tree/suggest.h"

namespace {

using orvella::Goal;
using orvella::LineList;
namespace wordgen = orvella::wordgen;

const LineList kZodiac = {"ARIES", "TAURUS",  "GEMINI",      "CANCER",    "LEO",      "VIRGO",
                          "LIBRA", "SCORPIO", "SAGITTARIUS", "CAPRICORN", "AQUARIUS", "PISCES"};
const LineList kMonths = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                          "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

// n dictionary-like words less those the suggestion drops, so that a tree
// with `misses` no answers exists.
LineList WithTree(std::size_t n, int misses) {
  LineList words = wordgen::DictionaryWords(n, 20261215);
  const auto drop = orvella::Suggest(words, misses).drop;
  // Goes from the back so that the indices still to come stay valid, which takes drop to be in
  // ascending order: for {2, 5}, word 5 goes first and word 2 has not moved.
  for (auto i = drop.rbegin(); i != drop.rend(); ++i) words.erase(words.begin() + static_cast<std::ptrdiff_t>(*i));
  return words;
}

// Solves the whole list afresh in each iteration; s lives outside the loop so that the counters
// can describe the last result without adding to the time.
void Measure(benchmark::State& state, const LineList& words, int misses, Goal goal) {
  orvella::Solution s;
  for (auto _ : state) {
    s = orvella::Solve(words, {.misses = misses, .goal = goal});
    benchmark::DoNotOptimize(s.tree);
  }
  state.counters["words"] = static_cast<double>(words.size());
  state.counters["found"] = s.tree ? 1 : 0;
  // A search can be optimal without a tree: found 0 with proven 1 means it showed that none
  // exists, while 0 and 0 leaves the question open.
  state.counters["proven"] = s.optimal ? 1 : 0;
  if (s.tree) {
    const auto stats = orvella::StatsOf(*s.tree);
    state.counters["misses"] = static_cast<double>(stats.totalMisses);
    state.counters["questions"] = static_cast<double>(stats.totalQuestions);
  }
}

void Register() {
  struct Named {
    std::string name;
    Goal goal;
  };
  for (const auto& [goalName, goal] : {Named{"FewestMisses", Goal::FewestMisses},
                                       Named{"FewestQuestions", Goal::FewestQuestions}})
    for (int misses : {2, 3}) {
      const std::string suffix = "/" + goalName + "/misses:" + std::to_string(misses);
      // The registration keeps its own copies of words, misses and goal, so a temporary such as
      // WithTree's result may be passed in.
      const auto add = [&](const std::string& name, const LineList& words) {
        benchmark::RegisterBenchmark((name + suffix).c_str(), Measure, words, misses, goal)
            ->Unit(benchmark::kMillisecond);
      };
      add("Zodiac", kZodiac);
      add("Months", kMonths);
      // WithTree runs its suggestion here, while registering, so that work stays out of the
      // measured times.
      for (std::size_t n : {20, 40, 60, 100}) add("Dictionary/" + std::to_string(n), WithTree(n, misses));
      add("Compound/100", wordgen::SolvableWords(100, 1));
      // The 780 in the name is 40 × 39 / 2, typed by hand: change it together with the argument.
      add("LackingTwo/780", wordgen::LackingTwo(40));
      add("Words/100000", wordgen::DictionaryWords(100000, 7));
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
