// orvella-tree: turns a word list into the lines of its letter tree.
#include <CLI/CLI.hpp>

#include <clocale>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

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

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_CTYPE, "");
  CLI::App app{"Builds the letter tree of a word list: which letter to ask about first and, after\n"
               "each yes or no, which next, with at most two no answers on any path."};
  app.set_version_flag("--version", "orvella-tree 1.0");
  std::string wordFile = "-";
  std::string resultFile;
  app.add_option("WORDFILE", wordFile, "Word list, one word per line (default: standard input)");
  auto* output = app.add_option("-o,--output", resultFile, "Also write the result file (lines ended by CR LF)");
  bool suggest = false;
  app.add_flag("--suggest", suggest,
               "Instead of the tree, print as few words as it can find whose removal leaves a list that\n"
               "has one (none when it has one already), one per line in list order, and on standard\n"
               "error why the list has no tree")
      ->excludes(output);
  CLI11_PARSE(app, argc, argv);

  try {
    const LineList words = ReadWords(wordFile);
    if (suggest) {
      const orvella::Suggestion s = orvella::Suggest(words);
      std::string text;
      for (auto i : s.drop) (text += words[i]) += '\n';
      std::fwrite(text.data(), 1, text.size(), stdout);
      for (const auto& reason : orvella::Reasons(words, s)) std::cerr << reason << '\n';
    } else {
      const LineList lines = orvella::BuildResultLines(words);
      std::string text;
      for (const auto& l : lines) (text += l) += '\n';
      std::fwrite(text.data(), 1, text.size(), stdout);
      if (!resultFile.empty()) orvella::Write(resultFile, lines);
    }
  } catch (const std::exception& e) {
    std::cerr << "orvella-tree: " << ToTerminal(e.what()) << '\n';
    return 1;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
