/*
 * Puts the chart options on the command line, checks them, and hands a solved tree to a separately
 * loaded module that draws it. The parser fills a ChartRequest; CheckPages needs the parsed app,
 * CheckChart only the request, so a bad name stops the run before any words are read. WriteChart
 * then flattens the solution into plain arrays, loads the module and turns its failure into an
 * exception.
 */
#include "cli/chart.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "cli/chartmodule.h"
#include "cli/filename.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace orvella::cli {

namespace fs = std::filesystem;

namespace {

constexpr std::array<const char*, 4> kPages = {"A4", "Letter", "A5", "A6"};

// Changes ASCII letters only, whatever the locale, so .PDF and .pdf count alike and bytes above
// 127 pass unchanged.
std::string Lower(std::string text) {
  for (auto& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text;
}

// Where the program file is: the module lies beside it in the build, and
// in the library folder once installed.
fs::path ProgramFolder() {
#ifdef _WIN32
  wchar_t name[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, name, MAX_PATH);
  return fs::path(std::wstring(name, length)).parent_path();
#else
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec).parent_path();
#endif
}

// The chart is drawn by Qt, which takes longer to load than a whole tree
// takes to build; so it lives in a module of its own, loaded only for --chart.
OrvellaWriteChart* LoadModule() {
  // The first file that loads and has the symbol wins. Its handle is never closed, as the returned
  // function lives in it.
  const fs::path folder = ProgramFolder();
  std::string why;
  for (const fs::path& file : {folder / ORVELLA_CHART_MODULE, folder / ORVELLA_CHART_MODULE_INSTALLED}) {
#ifdef _WIN32
    if (HMODULE module = LoadLibraryW(file.c_str()))
      if (auto* f = reinterpret_cast<OrvellaWriteChart*>(GetProcAddress(module, ORVELLA_WRITE_CHART_SYMBOL))) return f;
    why = "error " + std::to_string(GetLastError());
#else
    // RTLD_NOW resolves the module's functions here, so that a missing one is an error with a
    // reason now and not a failure while drawing; RTLD_LOCAL keeps the module's symbols from
    // serving libraries loaded later.
    if (void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL))
      if (auto* f = reinterpret_cast<OrvellaWriteChart*>(dlsym(module, ORVELLA_WRITE_CHART_SYMBOL))) return f;
    why = dlerror();
#endif
  }
  throw std::runtime_error("cannot load the module that draws charts: " + why);
}

}  // namespace

void AddChartOptions(CLI::App& app, ChartRequest& request) {
  auto* chart = app.add_option("--chart", request.file,
                               "Instead of printing the tree, write it as a flowchart: a PDF in pages, or one\n"
                               "SVG or PNG picture, by FILE's extension");
  chart->type_name("FILE")->check(FileName());
  app.add_option("--page", request.page, "The PDF's page size: A4 (default), Letter, A5 or A6")
      ->check(CLI::IsMember(std::vector<std::string>(kPages.begin(), kPages.end()), CLI::ignore_case))
      ->needs(chart);
  app.add_flag("--landscape", request.landscape, "The PDF's pages in landscape")->needs(chart);
  if (CLI::Option* suggest = app.get_option_no_throw("--suggest")) suggest->excludes(chart);
}

// Counts the options as given, since request.page is A4 both by default and after --page A4. Names
// with other extensions pass here and are left to CheckChart.
void CheckPages(const CLI::App& app, const ChartRequest& request) {
  const std::string extension = Lower(fs::path(request.file).extension().string());
  if (extension != ".svg" && extension != ".png") return;
  for (const char* name : {"--page", "--landscape"})
    if (app.count(name) > 0) throw CLI::ValidationError(name, "an SVG or PNG chart has no pages");
}

void CheckChart(const ChartRequest& request) {
  if (request.file.empty()) return;
  if (!ORVELLA_CHARTS_BUILT_IN) throw std::runtime_error("charts are not built into this orvella-tree");
  const std::string extension = Lower(fs::path(request.file).extension().string());
  if (extension != ".pdf" && extension != ".svg" && extension != ".png")
    throw std::runtime_error("Cannot tell the chart's type from the name " + request.file +
                             ": it must end in .pdf, .svg or .png");
}

// The arrays only point into request, words and solution, which must stay unchanged until the
// module returns. Sizes go along because the texts are not ended by NUL.
void WriteChart(const ChartRequest& request, const LineList& words, const Solution& solution) {
  std::vector<const char*> texts;
  std::vector<std::size_t> sizes;
  for (const auto& w : words) {
    texts.push_back(w.data());
    sizes.push_back(w.size());
  }
  std::vector<OrvellaChartNode> nodes;
  std::vector<const char*> spellings;
  std::vector<std::size_t> spellingSizes;
  std::vector<OrvellaChartQuestion> slipped, sequence;
  if (solution.tree)
    for (const Question& q : solution.tree->sequence) sequence.push_back({static_cast<unsigned char>(q.kind), q.letter});
  if (solution.tree)
    for (std::size_t i = 0; i < solution.tree->nodes.size(); ++i) {
      const auto& n = solution.tree->nodes[i];
      // A node's spellings and slips are runs in shared arrays: a run starts at the array's
      // present end and its count grows with each entry below. With three spellings stored, a leaf
      // with two gets first 3 and count 2, and the next node starts at 5. An index stays right
      // when a vector grows, where a pointer might not.
      nodes.push_back({n.yes, n.no, n.word, n.question.letter, static_cast<unsigned char>(n.question.kind),
                       spellings.size(), 0, slipped.size(), 0});
      if (const auto others = solution.tree->spellings.find(static_cast<std::int32_t>(i));
          others != solution.tree->spellings.end())
        for (const auto& s : others->second) {
          spellings.push_back(s.data());
          spellingSizes.push_back(s.size());
          ++nodes.back().spellingCount;
        }
      if (const auto slips = solution.tree->slips.find(static_cast<std::int32_t>(i)); slips != solution.tree->slips.end())
        for (const Question& q : slips->second) {
          slipped.push_back({static_cast<unsigned char>(q.kind), q.letter});
          ++nodes.back().slipCount;
        }
    }
  // Filled only now, because push_back may move a vector's storage and leave an earlier data()
  // dangling. The root is -1 without a tree as well, so the module goes by hasTree.
  const OrvellaChart chart{request.file.c_str(),
                           request.page.c_str(),
                           request.landscape,
                           texts.data(),
                           sizes.data(),
                           words.size(),
                           solution.tree.has_value(),
                           nodes.data(),
                           nodes.size(),
                           solution.tree ? solution.tree->root : -1,
                           spellings.data(),
                           spellingSizes.data(),
                           slipped.data(),
                           sequence.data(),
                           sequence.size()};
  char error[1024] = "";
  if (!LoadModule()(&chart, error, sizeof error)) throw std::runtime_error(error);
}

}  // namespace orvella::cli
