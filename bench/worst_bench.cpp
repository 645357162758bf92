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

#include "listfile/linefile.h"
#include "tests/support/wordgen.h"
#include "tree/search.h"
#include "tree/suggest.h"

namespace {

namespace fs = std::filesystem;
using orvella::LineList;
using orvella::wordgen::Rng;

// A byte other than NUL, which would end the text at once.
char AnyByte(Rng& rng) { return static_cast<char>(1 + rng.Below(255)); }

// Random bytes: the reader cuts them into lines at every CR and LF.
std::string RandomBytes(std::size_t bytes) {
  Rng rng(20261216);
  std::string text(bytes, '\0');
  for (auto& c : text) c = AnyByte(rng);
  return text;
}

// Words of `length` random bytes without CR or LF, one a line.
std::string RandomWords(std::size_t count, std::size_t length) {
  Rng rng(20261216);
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t j = 0; j < length; ++j) {
      char c;
      do c = AnyByte(rng);
      while (c == '\r' || c == '\n');
      text += c;
    }
    text += "\r\n";
  }
  return text;
}

// One line of random bytes without CR or LF.
std::string OneLine(std::size_t bytes) {
  std::string text = RandomWords(1, bytes);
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
  if (name == "Words3000x250") return files.Get(name, [] { return RandomWords(3000, 250); });
  return files.Get(name, [] { return OneLine(k20MB); });
}

void BM_ReadBuild(benchmark::State& state, const std::string& name) {
  const auto& path = Input(name);
  for (auto _ : state) {
    LineList words;
    orvella::Read(path, words);
    benchmark::DoNotOptimize(orvella::BuildResultLines(words).data());
  }
}

void BM_ReadSuggest(benchmark::State& state, const std::string& name) {
  const auto& path = Input(name);
  orvella::Suggestion s;
  for (auto _ : state) {
    LineList words;
    orvella::Read(path, words);
    s = orvella::Suggest(words);
    benchmark::DoNotOptimize(s.drop.data());
    state.counters["words"] = static_cast<double>(words.size());
  }
  state.counters["dropped"] = static_cast<double>(s.drop.size());
  state.counters["fewest"] = s.fewest ? 1 : 0;
}

BENCHMARK_CAPTURE(BM_ReadBuild, RandomBytes20MB, std::string("RandomBytes20MB"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadSuggest, RandomBytes20MB, std::string("RandomBytes20MB"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadBuild, Words3000x250, std::string("Words3000x250"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadSuggest, Words3000x250, std::string("Words3000x250"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadBuild, OneLine20MB, std::string("OneLine20MB"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadSuggest, OneLine20MB, std::string("OneLine20MB"))->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
