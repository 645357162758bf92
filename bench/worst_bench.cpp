// The worst inputs tried: random bytes, long random words, one huge line.
// Build and the suggestion each read the file and answer, side by side, so
// that their times show the bound that grows with the file, not with its
// square.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "listfile/linefile.h"
#include "tests/support/wordgen.h"
#include "tree/search.h"
#include "tree/spellings.h"
#include "tree/suggest.h"
#include "tree/weights.h"

namespace {

namespace fs = std::filesystem;
using orvella::LineList;
using orvella::wordgen::Rng;

// Random bytes: the reader cuts them into lines at every CR and LF.
std::string RandomBytes(std::size_t bytes) {
  Rng rng(20261216);
  std::string text(bytes, '\0');
  for (auto& c : text) c = static_cast<char>(1 + rng.Below(255));  // never NUL, which ends the text
  return text;
}

// Words of `shortest` to `longest` random bytes without CR or LF, one a line.
std::string RandomWords(std::size_t count, std::size_t shortest, std::size_t longest) {
  std::string text;
  for (const auto& w : orvella::wordgen::RandomByteWords(count, shortest, longest, 20261216)) text += w + "\r\n";
  return text;
}

// One line of random bytes without CR or LF.
std::string OneLine(std::size_t bytes) {
  std::string text = RandomWords(1, bytes, bytes);
  text.resize(bytes);
  return text;
}

// Files made once per run, removed at exit.
class Files {
 public:
  ~Files() {
    for (const auto& [name, path] : made_) fs::remove(path);
  }
  const fs::path& Get(const std::string& name, const std::function<std::string()>& make) {
    auto& path = made_[name];
    if (path.empty()) {
      path = fs::temp_directory_path() / ("orvella-worst-" + name + ".txt");
      std::ofstream(path, std::ios::binary) << make();
    }
    return path;
  }

 private:
  std::map<std::string, fs::path> made_;
};

Files files;

constexpr std::size_t k20MB = 20 << 20;

const fs::path& Input(const std::string& name) {
  if (name == "RandomBytes20MB") return files.Get(name, [] { return RandomBytes(k20MB); });
  if (name == "Words3000x250") return files.Get(name, [] { return RandomWords(3000, 250, 250); });
  // As many bytes, but every line a different word: its checks run longest.
  if (name == "Words150000x125") return files.Get(name, [] { return RandomWords(150000, 100, 150); });
  return files.Get(name, [] { return OneLine(k20MB); });
}

void BM_ReadSolve(benchmark::State& state, const std::string& name, orvella::SolveOptions options) {
  const auto& path = Input(name);
  for (auto _ : state) {
    LineList words;
    orvella::Read(path, words);
    benchmark::DoNotOptimize(orvella::ResultLines(words, orvella::Solve(words, options)).data());
  }
}

// The same with every word weighing one: the weighted goals' search.
void BM_ReadSolveWeighted(benchmark::State& state, const std::string& name, orvella::SolveOptions options) {
  const auto& path = Input(name);
  for (auto _ : state) {
    LineList words;
    orvella::Read(path, words);
    orvella::Spellings list = orvella::PlainSpellings(std::move(words));
    list.weights.assign(list.words.size(), orvella::kWeightUnit);
    benchmark::DoNotOptimize(orvella::ResultLines(list.words, orvella::SolveSpellings(list, options)).data());
  }
}

void BM_ReadSuggest(benchmark::State& state, const std::string& name, int misses) {
  const auto& path = Input(name);
  orvella::Suggestion s;
  for (auto _ : state) {
    LineList words;
    orvella::Read(path, words);
    s = orvella::Suggest(words, misses);
    benchmark::DoNotOptimize(s.drop.data());
    state.counters["words"] = static_cast<double>(words.size());
  }
  state.counters["dropped"] = static_cast<double>(s.drop.size());
  state.counters["fewest"] = s.fewest ? 1 : 0;
  state.counters["unsettled"] = s.unsettled ? 1 : 0;
}

// Build's default, then five misses with each goal, where the checks cost
// the most; the suggestion with two and with five.
const int registered = [] {
  using orvella::Goal;
  using orvella::Slip;
  for (const std::string name : {"RandomBytes20MB", "Words3000x250", "Words150000x125", "OneLine20MB"}) {
    benchmark::RegisterBenchmark(("BM_ReadBuild/" + name).c_str(), BM_ReadSolve, name, orvella::SolveOptions{})
        ->Unit(benchmark::kMillisecond);
    for (const auto& [goal, goalName] : {std::pair{Goal::First, "first"}, std::pair{Goal::FewestMisses, "fewest-misses"},
                                         std::pair{Goal::FewestQuestions, "fewest-questions"}})
      benchmark::RegisterBenchmark(("BM_ReadSolve/" + name + "/misses:5/" + goalName).c_str(), BM_ReadSolve, name,
                                   orvella::SolveOptions{.misses = 5, .goal = goal})
          ->Unit(benchmark::kMillisecond);
    // Beside them, each slip and early hits: the runs of a list far too large
    // are never made, and their search stops at the same work.
    for (const auto& [slip, slipName] : {std::pair{Slip::Overlooked, "overlooked"}, std::pair{Slip::Any, "any"}})
      for (int misses : {2, 5})
        benchmark::RegisterBenchmark(
            ("BM_ReadSolve/" + name + "/misses:" + std::to_string(misses) + "/slip:" + slipName).c_str(), BM_ReadSolve,
            name, orvella::SolveOptions{.misses = misses, .goal = Goal::FewestMisses, .slip = slip})
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_ReadSolve/" + name + "/misses:5/early-hits").c_str(), BM_ReadSolve, name,
                                 orvella::SolveOptions{.misses = 5, .goal = Goal::EarlyHits})
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_ReadSolveWeighted/" + name + "/misses:5/fewest-misses").c_str(),
                                 BM_ReadSolveWeighted, name, orvella::SolveOptions{.misses = 5, .goal = Goal::FewestMisses})
        ->Unit(benchmark::kMillisecond);
    for (int misses : {2, 5})
      benchmark::RegisterBenchmark(("BM_ReadSuggest/" + name + "/misses:" + std::to_string(misses)).c_str(),
                                   BM_ReadSuggest, name, misses)
          ->Unit(benchmark::kMillisecond);
  }
  return 0;
}();

}  // namespace

BENCHMARK_MAIN();
