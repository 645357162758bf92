// Reading a line-list file takes time in proportion to its size: compare the
// bytes per second from 1 MB to 100 MB.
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

  // A file of `bytes` bytes in lines of `lineLength` bytes, each ended by CR LF.
  const fs::path& Get(std::int64_t bytes, std::int64_t lineLength) {
    auto& path = made_[{bytes, lineLength}];
    if (path.empty()) {
      path = fs::temp_directory_path() /
             ("orvella-bench-" + std::to_string(bytes) + "-" + std::to_string(lineLength) + ".txt");
      std::string line(static_cast<std::size_t>(lineLength) - 2, 'W');
      line += "\r\n";
      std::ofstream out(path, std::ios::binary);
      for (std::int64_t written = 0; written < bytes; written += lineLength) out << line;
    }
    return path;
  }

 private:
  std::map<std::pair<std::int64_t, std::int64_t>, fs::path> made_;
};

Files files;

void ReadFile(benchmark::State& state, std::int64_t lineLength) {
  const auto& path = files.Get(state.range(0), lineLength);
  for (auto _ : state) {
    orvella::LineList lines;
    orvella::Read(path, lines);
    benchmark::DoNotOptimize(lines.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}

// About 1000 bytes a line: 100 MB is 100 000 lines.
void BM_ReadLongLines(benchmark::State& state) { ReadFile(state, 1000); }
// Words of a typical list.
void BM_ReadWords(benchmark::State& state) { ReadFile(state, 10); }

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

}  // namespace

BENCHMARK_MAIN();
