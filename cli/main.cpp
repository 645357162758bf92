// orvella-tree: turns a word list into the lines of its letter tree.
#include <CLI/CLI.hpp>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "listfile/linefile.h"
#include "tree/search.h"
#include "tree/suggest.h"
#include "tree/texts.h"
#include "version.h"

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

const std::map<std::string, std::optional<Encoding>> kEncodings{
    {"auto", std::nullopt}, {"utf-8", Encoding::Utf8}, {"windows-1252", Encoding::Windows1252}};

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

// Prints Windows-1252 text in the word list's encoding.
void Print(const std::string& text, Encoding encoding) {
  const std::string out = orvella::Encoded(text, encoding);
  std::fwrite(out.data(), 1, out.size(), stdout);
  if (!Flushed()) throw std::runtime_error(OutputError());
}

int Fail(const std::string& message) {
  std::cerr << "orvella-tree: " << ToTerminal(message) << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef SIGPIPE
  std::signal(SIGPIPE, SIG_IGN);  // a closed pipe then fails the write, which is reported
#endif
  std::setlocale(LC_CTYPE, "");
  CLI::App app{"Builds the letter tree of a word list: which letter to ask about first and, after\n"
               "each yes or no, which next, with at most two no answers on any path."};
  app.set_version_flag("--version", "orvella-tree " ORVELLA_VERSION);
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
  std::string encodingName = "auto";
  app.add_option("--encoding", encodingName,
                 "How the word list is written: auto (UTF-8 when it starts with the byte-order mark or is\n"
                 "UTF-8 with a character beyond ASCII, else Windows-1252), utf-8 or windows-1252;\n"
                 "the output is written the same way")
      ->check(CLI::IsMember(kEncodings));
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version end with 0, a misuse of the options with 2.
    if (app.exit(e) != 0) return 2;
    return Flushed() ? 0 : Fail(OutputError());
  }

  try {
    LineList words;
    const Encoding encoding = ReadWords(wordFile, kEncodings.at(encodingName), words);
    if (suggest) {
      const orvella::Suggestion s = orvella::Suggest(words);
      std::string text;
      for (auto i : s.drop) (text += words[i]) += '\n';
      Print(text, encoding);
      for (const auto& reason : orvella::Reasons(words, s)) std::cerr << orvella::Encoded(reason, encoding) << '\n';
    } else {
      const LineList lines = orvella::BuildResultLines(words);
      std::string text;
      for (const auto& l : lines) (text += l) += '\n';
      Print(text, encoding);
      if (!resultFile.empty()) orvella::Write(resultFile, lines, encoding);
    }
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  return Flushed() ? 0 : Fail(OutputError());
}
