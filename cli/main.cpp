// orvella-tree: turns a word list into the lines of its letter tree.
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include "cli/json.h"
#include "cli/options.h"
#include "cli/walk.h"
#include "listfile/cp1252.h"
#include "listfile/linefile.h"
#include "page/build.h"
#include "page/page.h"
#include "tree/names.h"
#include "tree/search.h"
#include "tree/suggest.h"
#include "tree/texts.h"
#include "tree/tradeoffs.h"
#include "tree/variants.h"

#ifdef ORVELLA_ICONV
#include <iconv.h>
#include <langinfo.h>
#endif

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

using orvella::Encoding;
using orvella::LineList;

// The messages are UTF-8; the terminal shows the locale's character set.
std::string ToTerminal(const std::string& utf8) {
#ifdef ORVELLA_ICONV
  const char* codeset = nl_langinfo(CODESET);
  if (std::strcmp(codeset, "UTF-8") == 0) return utf8;
  const iconv_t convert = iconv_open(codeset, "UTF-8");
  if (convert == reinterpret_cast<iconv_t>(-1)) return utf8;
  std::string text;
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  while (inLeft > 0) {
    char block[256];
    char* out = block;
    std::size_t outLeft = sizeof block;
    const std::size_t done = iconv(convert, &in, &inLeft, &out, &outLeft);
    text.append(block, out);
    // A byte that is no UTF-8 (a file name in the locale's own code) or a
    // character the locale lacks goes out as it is.
    if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
      text += *in++;
      --inLeft;
    }
  }
  iconv_close(convert);
  return text;
#else
  return utf8;
#endif
}

Encoding ReadWords(const std::string& name, std::optional<Encoding> forced, LineList& words) {
  if (name == "-") {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);  // keep CR LF and bytes above 127 as they are
#endif
    return orvella::Read(std::cin, name, words, forced);
  }
  return orvella::Read(name, words, forced);
}

// Flushes standard output: false when it did not take everything (a full
// disk, a closed pipe).
bool Flushed() { return std::fflush(stdout) == 0 && !std::ferror(stdout); }

std::string OutputError() { return std::string("cannot write to standard output: ") + std::strerror(errno); }

int Fail(const std::string& message) {
  std::cerr << "orvella-tree: " << ToTerminal(message) << '\n';
  return orvella::cli::kExitFailed;
}

// A line of Windows-1252 bytes on standard output, ended by LF, in the list's
// encoding. Lines go out one by one, so that output never holds a second copy
// of a large tree; a failed write shows when standard output is flushed.
void PrintLine(std::string_view line, Encoding encoding) {
  if (encoding == Encoding::Windows1252) {
    std::fwrite(line.data(), 1, line.size(), stdout);
  } else {
    const std::string text = orvella::Encoded(line, encoding);
    std::fwrite(text.data(), 1, text.size(), stdout);
  }
  std::fputc('\n', stdout);
}

// What the page calls the list: the word file's name without its extension.
std::string PageTitle(const std::string& wordFile) {
  if (wordFile == "-") return "Word list";
  const auto stem = std::filesystem::path(wordFile).stem().u8string();
  return {stem.begin(), stem.end()};
}

// A sentence of the core (Windows-1252) on standard error.
void Tell(const std::string& cp1252) { std::cerr << ToTerminal(orvella::Cp1252ToUtf8(cp1252)) << '\n'; }

// "VARIANT -> WORD" for each variant the checked tree takes to
// another word; on standard error how many of how many.
void PrintCheckedSpellings(const orvella::Spellings& list, const orvella::Solution& solution, Encoding encoding) {
  if (!solution.tree) {
    PrintLine(orvella::NoTreeLine(solution), encoding);
    return;
  }
  const auto astray = orvella::CheckSpellings(list, *solution.tree);
  for (const auto& a : astray) PrintLine(list.others[a.other].text + " -> " + list.words[a.word], encoding);
  if (!Flushed()) throw std::runtime_error(OutputError());
  std::cerr << astray.size() << " of " << orvella::Plural(list.others.size(), "variant goes", "variants go")
            << " astray\n";
}

void PrintTradeoffs(const orvella::Spellings& list, const orvella::cli::Options& options, Encoding encoding) {
  const auto rows = orvella::SlipTradeoffs(list, options.solve);
  if (options.json) {
    orvella::cli::PrintTradeoffsJson(std::cout, rows);
    return;
  }
  for (const auto& line : orvella::TradeoffLines(rows)) PrintLine(line, encoding);
}

int Run(const orvella::cli::Options& options) {
  orvella::cli::CheckChart(options.chart);
  LineList lines;
  const Encoding encoding = ReadWords(options.wordFile, options.encoding, lines);
  // The spelling check reads the variants that the tree then leaves out.
  const bool variants = options.variants || options.checkSpellings || options.likelyMisspellings;
  const orvella::Spellings list = orvella::page::ListOf(std::move(lines), variants, options.weights);
  const LineList& words = list.words;
  if (options.suggest) {
    const orvella::Suggestion s = orvella::Suggest(list, options.solve);
    if (options.json) {
      orvella::cli::PrintSuggestionJson(std::cout, words, s);
      if (!std::cout.flush()) throw std::runtime_error(OutputError());
      return orvella::cli::kExitOk;
    }
    for (auto i : s.drop) PrintLine(words[i], encoding);
    if (!Flushed()) throw std::runtime_error(OutputError());
    for (const auto& reason : orvella::Reasons(words, s)) std::cerr << orvella::Encoded(reason, encoding) << '\n';
    return orvella::cli::kExitOk;
  }
  if (options.likelyMisspellings) {
    const auto likely = orvella::LikelyMisspellings(list, options.solve.asking);
    for (const auto& line : orvella::SpellingsLines(list, likely)) PrintLine(line, encoding);
    return orvella::cli::kExitOk;
  }
  if (options.tradeoffs) {
    PrintTradeoffs(list, options, encoding);
    return orvella::cli::kExitOk;
  }
  if (options.checkSpellings) {
    PrintCheckedSpellings(list, orvella::SpellingCheckTree(list, options.solve, options.variants), encoding);
    return orvella::cli::kExitOk;
  }

  const orvella::Solution solution = orvella::SolveSpellings(list, options.solve);
  if (options.walk) {
    orvella::cli::Walk(words, solution, encoding, std::cin, std::cout);
    return orvella::cli::kExitOk;
  }
  const bool chart = !options.chart.file.empty();
  if (chart) orvella::cli::WriteChart(options.chart, words, solution);
  const bool page = !options.pageFile.empty();
  if (page) orvella::page::WritePage(options.pageFile, words, options.solve, solution, PageTitle(options.wordFile));
  if (options.json) {
    orvella::cli::PrintTreeJson(std::cout, words, options.solve, solution, list.weights);
    if (!std::cout.flush()) throw std::runtime_error(OutputError());
  } else if (chart || page) {
    // The chart or the page is the answer: nothing on standard output.
  } else {
    orvella::page::ForEachResultLine(words, solution, [&](const std::string& line) { PrintLine(line, encoding); });
  }
  if (!Flushed()) throw std::runtime_error(OutputError());  // before any file is written
  for (const auto& sentence : orvella::page::NotesOf(list, options.solve, solution, options.stats).sentences)
    Tell(sentence);
  if (!options.resultFile.empty()) orvella::Write(options.resultFile, orvella::ResultLines(words, solution), encoding);
  return orvella::cli::kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef SIGPIPE
  std::signal(SIGPIPE, SIG_IGN);  // a closed pipe then fails the write, which is reported
#endif
  std::setlocale(LC_CTYPE, "");
  orvella::cli::Options options;
  if (const auto status = orvella::cli::Parse(argc, argv, options)) return Flushed() ? *status : Fail(OutputError());
  try {
    const int status = Run(options);
    return Flushed() ? status : Fail(OutputError());
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}
