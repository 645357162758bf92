// orvella-tree: turns a word list into the lines of its letter tree.
#include <clocale>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include "cli/json.h"
#include "cli/options.h"
#include "listfile/cp1252.h"
#include "listfile/linefile.h"
#include "tree/search.h"
#include "tree/suggest.h"
#include "tree/texts.h"

#ifdef ORVELLA_ICONV
#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <cstring>
#endif

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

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

LineList ReadWords(const std::string& name) {
  LineList words;
  if (name == "-") {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);  // keep CR LF and bytes above 127 as they are
#endif
    orvella::Read(std::cin, name, words);
  } else {
    orvella::Read(name, words);
  }
  return words;
}

// The lines of a result, each ended by LF, in one block of text.
std::string Text(const LineList& lines) {
  std::string text;
  for (const auto& l : lines) (text += l) += '\n';
  return text;
}

void Print(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

// A sentence of the core (Windows-1252) on standard error.
void Tell(const std::string& cp1252) { std::cerr << ToTerminal(orvella::Cp1252ToUtf8(cp1252)) << '\n'; }

int Run(const orvella::cli::Options& options) {
  const LineList words = ReadWords(options.wordFile);
  const int misses = options.solve.misses;
  if (options.suggest) {
    const orvella::Suggestion s = orvella::Suggest(words, misses);
    std::string text;
    for (auto i : s.drop) (text += words[i]) += '\n';
    Print(text);
    for (const auto& reason : orvella::Reasons(words, s)) std::cerr << reason << '\n';
    return orvella::cli::kExitOk;
  }

  const orvella::Solution solution = orvella::Solve(words, options.solve);
  if (options.json) {
    Print(orvella::cli::TreeJson(words, options.solve, solution) + '\n');
  } else if (solution.tree) {
    // A large tree goes out as it is walked, never held as lines.
    std::string text;
    orvella::ForEachLine(words, *solution.tree, [&](const std::string& line) { (text += line) += '\n'; });
    Print(text);
  } else {
    Print(Text(orvella::ResultLines(words, solution)));
  }
  if (options.stats) {
    if (!solution.tree)
      Tell(orvella::Summary(words, orvella::Suggest(words, misses)));
    else if (!solution.tree->Empty())
      Tell(orvella::StatsLine(orvella::StatsOf(*solution.tree), solution.optimal));
  }
  if (!options.resultFile.empty()) orvella::Write(options.resultFile, orvella::ResultLines(words, solution));
  return orvella::cli::kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_CTYPE, "");
  orvella::cli::Options options;
  if (const auto status = orvella::cli::Parse(argc, argv, options)) return *status;
  try {
    const int status = Run(options);
    return std::fflush(stdout) == 0 ? status : orvella::cli::kExitFailed;
  } catch (const std::exception& e) {
    std::cerr << "orvella-tree: " << ToTerminal(e.what()) << '\n';
    return orvella::cli::kExitFailed;
  }
}
