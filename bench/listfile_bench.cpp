// Reading a line-list file takes time in proportion to its size: compare the
// bytes per second from 1 MB to 100 MB, and UTF-8 words beside Windows-1252 ones.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>

#include "listfile/linefile.h"

namespace {

namespace fs = std::filesystem;

// Files made once per run and size, removed at exit.
class Files {
 public:
  ~Files() {
    for (const auto& [key, path] : made_) fs::remove(path);
  }

  // A file of `bytes` bytes: `line` again and again.
  const fs::path& Get(std::int64_t bytes, const std::string& line) {
    auto& path = made_[{bytes, line}];
    if (path.empty()) {
      path = fs::temp_directory_path() /
             ("orvella-bench-" + std::to_string(bytes) + "-" + std::to_string(made_.size()) + ".txt");
      std::ofstream out(path, std::ios::binary);
      for (std::int64_t written = 0; written < bytes; written += static_cast<std::int64_t>(line.size())) out << line;
    }
    return path;
  }

 private:
  std::map<std::pair<std::int64_t, std::string>, fs::path> made_;
};

Files files;

void ReadFile(benchmark::State& state, const std::string& line) {
  const auto& path = files.Get(state.range(0), line);
  for (auto _ : state) {
    orvella::LineList lines;
    orvella::Read(path, lines);
    benchmark::DoNotOptimize(lines.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}

// About 1000 bytes a line: 100 MB is 100 000 lines.
void BM_ReadLongLines(benchmark::State& state) { ReadFile(state, std::string(998, 'W') + "\r\n"); }
// Words of a typical list, 10 bytes a line.
void BM_ReadWords(benchmark::State& state) { ReadFile(state, "WWWWWWWW\r\n"); }
// The same in UTF-8, two characters of every word beyond ASCII.
void BM_ReadUtf8Words(benchmark::State& state) { ReadFile(state, "WÖRTÄR\r\n"); }

constexpr std::int64_t kMB = 1'000'000;
BENCHMARK(BM_ReadLongLines)
    ->RangeMultiplier(10)
    ->Range(kMB, 100 * kMB)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ReadWords)
    ->RangeMultiplier(10)
    ->Range(kMB, 100 * kMB)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ReadUtf8Words)
    ->RangeMultiplier(10)
    ->Range(kMB, 100 * kMB)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
