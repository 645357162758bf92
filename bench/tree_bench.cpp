// The letter tree search against the literal exhaustive one, on the same
// inputs: Product/<input> and Reference/<input>. The reference is stopped
// after kReferenceSeconds on an input and says so instead of a time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/wordgen.h"
#include "tests/support/reference_search.h"
#include "tree/search.h"

namespace {

using orvella::LineList;
namespace wordgen = orvella::wordgen;

constexpr int kReferenceSeconds = 5;

// Owns its words; the benchmarks hold only references to them, so an Input must outlive the run.
struct Input {
  std::string name;
  LineList words;
};

// The first seeded dictionary-like list of n words that has no tree.
LineList NoTree(std::size_t n) {
  // Has no upper bound: it returns only once a list without a tree turns up, so n must be large
  // enough for one to exist. Seeds are tried in order from 1, which gives the same list on every
  // run.
  for (std::uint64_t seed = 1;; ++seed) {
    LineList words = wordgen::DictionaryWords(n, seed);
    if (!orvella::HasTree(words)) return words;
  }
}

std::vector<Input> Inputs() {
  std::vector<Input> in = {
      {"Example/CatCowDog", {"CAT", "COW", "DOG"}},
      {"Example/OneToSix", {"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX"}},
      {"Example/Fruit", {"apple", "banana", "cherry", "date", "elderberry", "fig", "grape"}},
      {"Example/FourLetters", {"A", "B", "C", "D"}},
  };
  for (std::size_t n : {10, 20, 30, 40}) in.push_back({"NoTree/" + std::to_string(n), NoTree(n)});
  for (std::size_t n : {40, 50, 60}) in.push_back({"Solvable/" + std::to_string(n), wordgen::SolvableWords(n, 1)});
  for (std::size_t n : {1000, 10000, 100000})
    in.push_back({"Words/" + std::to_string(n), wordgen::DictionaryWords(n, 7)});
  for (int k : {12, 16, 20, 26}) {
    const std::string suffix = "/k" + std::to_string(k);
    const LineList full = wordgen::LackingAtMost(k, 2);
    // Leaves out A, B and C from the first k letters: for k = 12 it is "DEFGHIJKL", nine letters.
    const std::string lacksThree = std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ").substr(3, static_cast<std::size_t>(k - 3));
    // Loses the last three words and gains lacksThree, so it is two words shorter than full, while
    // tooMany is one longer. full must hold at least three words for the end iterator to be valid.
    LineList dropped(full.begin(), full.end() - 3);
    dropped.push_back(lacksThree);
    LineList tooMany = full;
    tooMany.push_back(lacksThree);
    in.push_back({"Complete" + suffix, full});
    in.push_back({"DroppedPlusLacking3" + suffix, dropped});
    in.push_back({"OneTooMany" + suffix, tooMany});
  }
  return in;
}

void Product(benchmark::State& state, const LineList& words) {
  std::size_t lines = 0;
  for (auto _ : state) {
    // The result is made and destroyed within the iteration, so freeing its lines counts towards
    // the time.
    auto result = orvella::BuildResultLines(words);
    lines = result.size();
    benchmark::DoNotOptimize(result);
  }
  state.counters["words"] = static_cast<double>(words.size());
  state.counters["lines"] = static_cast<double>(lines);
}

void Reference(benchmark::State& state, const LineList& words) {
  std::uint64_t calls = 0;
  for (auto _ : state) {
    // A new budget for each iteration, so the deadline runs from its start and the calls begin
    // afresh. It stands outside the try because the handler reads the calls made up to the stop.
    orvella::reference::Budget budget;
    budget.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kReferenceSeconds);
    try {
      benchmark::DoNotOptimize(orvella::reference::BuildResultLines(words, &budget));
    } catch (const orvella::reference::OverBudget&) {
      state.SkipWithError(("capped: stopped after " + std::to_string(kReferenceSeconds) + " s and " +
                           std::to_string(budget.calls) + " calls; it would run for minutes or more")
                              .c_str());
      // After SkipWithError the loop has to be left by hand. The assignment to calls is passed
      // over, so a stop in the first iteration leaves that counter at 0 and the message alone
      // gives the number.
      break;
    }
    calls = budget.calls;
  }
  state.counters["words"] = static_cast<double>(words.size());
  state.counters["calls"] = static_cast<double>(calls);
}

}  // namespace

int main(int argc, char** argv) {
  // Static and never changed after this, because std::cref below passes references into the
  // vector: growing or destroying it before the run ends would leave them dangling. It also spares
  // copying lists of up to 100,000 words.
  static const std::vector<Input> inputs = Inputs();
  for (const auto& in : inputs) {
    // Product reports in microseconds and Reference in milliseconds, so convert before comparing:
    // 500 beside 2 is a factor of four.
    benchmark::RegisterBenchmark(("Product/" + in.name).c_str(), Product, std::cref(in.words))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("Reference/" + in.name).c_str(), Reference, std::cref(in.words))
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  // Stops with 1 on an unknown argument before anything is timed, though the inputs have been
  // built by then.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
