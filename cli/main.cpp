// orvella-tree: turns a word list into the lines of its letter tree.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "tree/search.h"

namespace {

using orvella::LineList;

// One word per line; CR, LF and CR LF end a line.
LineList SplitLines(const std::string& text) {
  LineList lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(line));
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

LineList ReadWords(const std::string& name) {
  if (name == "-") {
    std::string text(std::istreambuf_iterator<char>(std::cin), {});
    return SplitLines(text);
  }
  std::ifstream in(name, std::ios::binary);
  if (!in) throw std::runtime_error("Kann Datei " + name + " nicht öffnen");
  std::string text(std::istreambuf_iterator<char>(in), {});
  return SplitLines(text);
}

void WriteResult(const std::string& name, const LineList& lines) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("Kann Datei " + name + " nicht erstellen");
  for (const auto& l : lines) out << l << "\r\n";
  if (!out.flush()) throw std::runtime_error("Stream-Write-Fehler ");
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Builds the letter tree of a word list: which letter to ask about first and, after\n"
               "each yes or no, which next, with at most two no answers on any path."};
  app.set_version_flag("--version", "orvella-tree 1.0");
  std::string wordFile = "-";
  std::string resultFile;
  app.add_option("WORDFILE", wordFile, "Word list, one word per line (default: standard input)");
  app.add_option("-o,--output", resultFile, "Also write the result file (lines ended by CR LF)");
  CLI11_PARSE(app, argc, argv);

  try {
    const LineList lines = orvella::BuildResultLines(ReadWords(wordFile));
    std::string text;
    for (const auto& l : lines) (text += l) += '\n';
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (!resultFile.empty()) WriteResult(resultFile, lines);
  } catch (const std::exception& e) {
    std::cerr << "orvella-tree: " << e.what() << '\n';
    return 1;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
