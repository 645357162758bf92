// The command line's options: any argument vector either parses into
// options in range, which parse again the same when written out, or ends the
// program with status 0 (help, version) or 2 and a one-line message.
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/options.h"
#include "fuzz/fuzz.h"

namespace {

using orvella::cli::Options;

// Parses the arguments with standard output and error caught.
struct Parsed {
  std::optional<int> exit;
  Options options;
  std::string out, err;
};

Parsed Parse(const std::vector<std::string>& args) {
  std::vector<const char*> argv{"orvella-tree"};
  for (const auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  auto* coutWas = std::cout.rdbuf(out.rdbuf());
  auto* cerrWas = std::cerr.rdbuf(err.rdbuf());
  Parsed p;
  p.exit = orvella::cli::Parse(static_cast<int>(argv.size()), argv.data(), p.options);
  std::cout.rdbuf(coutWas);
  std::cerr.rdbuf(cerrWas);
  p.out = out.str();
  p.err = err.str();
  return p;
}

bool Same(const Options& a, const Options& b) {
  return a.wordFile == b.wordFile && a.resultFile == b.resultFile && a.solve.misses == b.solve.misses &&
         a.solve.goal == b.solve.goal && a.suggest == b.suggest && a.json == b.json && a.stats == b.stats &&
         a.encoding == b.encoding && a.chart.file == b.chart.file && a.chart.page == b.chart.page &&
         a.chart.landscape == b.chart.landscape && a.walk == b.walk && a.pageFile == b.pageFile &&
         a.solve.slip == b.solve.slip && a.solve.asking.kinds == b.solve.asking.kinds && a.variants == b.variants &&
         a.weights == b.weights && a.checkSpellings == b.checkSpellings &&
         a.likelyMisspellings == b.likelyMisspellings && a.tradeoffs == b.tradeoffs;
}

// The kinds of question as --ask names them.
std::string KindList(orvella::Kinds kinds) {
  std::string names;
  for (int i = 0; i < orvella::kKinds; ++i)
    if (const auto k = static_cast<orvella::Kind>(i); kinds & orvella::KindBit(k)) names += (names.empty() ? "" : ",") + std::string(orvella::KindName(k));
  return names;
}

// The options as the arguments that ask for them, each only where the others
// allow it: the tables have every allowance and goal, the words to drop are
// the same for every goal.
std::vector<std::string> Written(const Options& o) {
  std::vector<std::string> args{"--ask=" + KindList(o.solve.asking.kinds)};
  const bool table = o.likelyMisspellings || o.tradeoffs;
  if (!table) args.insert(args.end(), {"--misses", std::to_string(o.solve.misses)});
  if (!table && !o.suggest) args.insert(args.end(), {"--goal", std::string(orvella::NamesOf(o.solve.goal).name)});
  if (o.solve.slip != orvella::Slip::None) args.push_back("--slip=" + std::string(orvella::NamesOf(o.solve.slip).name));
  if (o.variants) args.emplace_back("--variants");
  if (o.weights) args.emplace_back("--weights");
  if (o.checkSpellings) args.emplace_back("--check-spellings");
  if (o.likelyMisspellings) args.emplace_back("--likely-misspellings");
  if (o.tradeoffs) args.emplace_back("--tradeoffs");
  if (!o.resultFile.empty()) args.push_back("--output=" + o.resultFile);
  if (o.encoding) args.push_back(*o.encoding == orvella::Encoding::Windows1252 ? "--encoding=windows-1252" : "--encoding=utf-8");
  if (!o.chart.file.empty()) {
    args.push_back("--chart=" + o.chart.file);
    // Only a PDF has pages: a picture refuses --page and --landscape, so
    // the default size is left unsaid.
    if (o.chart.page != "A4") args.push_back("--page=" + o.chart.page);
    if (o.chart.landscape) args.emplace_back("--landscape");
  }
  if (!o.pageFile.empty()) args.push_back("--html=" + o.pageFile);
  if (o.suggest) args.emplace_back("--suggest");
  if (o.walk) args.emplace_back("--walk");
  if (o.json) args.emplace_back("--json");
  if (o.stats) args.emplace_back("--stats");
  args.emplace_back("--");
  args.push_back(o.wordFile);
  return args;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One argument a line, at most 16.
  const std::vector<std::string> args = orvella::fuzz::Words(orvella::fuzz::Text(data, size), 16, 64);
  const Parsed p = Parse(args);
  if (p.exit) {
    FUZZ_CHECK(*p.exit == orvella::cli::kExitOk || *p.exit == orvella::cli::kExitUsage);
    if (*p.exit == orvella::cli::kExitUsage) {
      FUZZ_CHECK(p.out.empty());
      FUZZ_CHECK(p.err.rfind("orvella-tree: ", 0) == 0 && p.err.find('\n') == p.err.size() - 1);
    } else {
      FUZZ_CHECK(p.err.empty() && !p.out.empty());
    }
    return 0;
  }
  FUZZ_CHECK(p.out.empty() && p.err.empty());
  const Options& o = p.options;
  FUZZ_CHECK(o.solve.misses >= 0 && o.solve.misses <= orvella::kMostMisses);
  FUZZ_CHECK(static_cast<std::size_t>(o.solve.goal) < orvella::kGoals.size());
  FUZZ_CHECK(static_cast<std::size_t>(o.solve.slip) < orvella::kSlips.size());
  FUZZ_CHECK(!(o.suggest && (!o.resultFile.empty() || !o.chart.file.empty() || !o.pageFile.empty())));
  FUZZ_CHECK(!o.chart.file.empty() || (o.chart.page == "A4" && !o.chart.landscape));
  FUZZ_CHECK(!o.walk || (o.wordFile != "-" && o.resultFile.empty() && !o.json && !o.stats && !o.suggest &&
                         o.chart.file.empty() && o.pageFile.empty()));

  const Parsed again = Parse(Written(o));
  FUZZ_CHECK(!again.exit && Same(again.options, o));
  return 0;
}
