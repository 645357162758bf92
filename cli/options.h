#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/chart.h"
#include "listfile/linefile.h"
#include "tree/names.h"
#include "tree/search.h"

namespace orvella::cli {

// Exit statuses of orvella-tree.
inline constexpr int kExitOk = 0;       // a tree, no tree, or a suggestion was given
inline constexpr int kExitFailed = 1;   // a file could not be read or written, or standard output failed
inline constexpr int kExitUsage = 2;    // the command line was not understood

// What the command line asks for.
struct Options {
  std::string wordFile = "-";  // standard input
  std::string resultFile;      // empty: none
  std::optional<Encoding> encoding;  // none: the word list tells
  SolveOptions solve;
  bool suggest = false;
  bool json = false;
  bool stats = false;
  ChartRequest chart;
  bool walk = false;
  std::string pageFile;             // --html; empty: none
  bool variants = false;            // a line's spellings are separated by '|'
  bool checkSpellings = false;      // list the variants the words' tree loses
  bool likelyMisspellings = false;  // print the list with likely misspellings added
  bool tradeoffs = false;           // a table of every allowance of misses
  bool weights = false;             // a line may end in "*" and its weight
};

// Parses the arguments into `options`. When the program should end at once
// (after --help or --version, or on a command line it does not understand,
// which gets a one-line message on standard error) returns its exit status.
std::optional<int> Parse(int argc, const char* const* argv, Options& options);

}  // namespace orvella::cli
