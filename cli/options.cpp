#include "cli/options.h"

#include <CLI/CLI.hpp>

#include <array>
#include <iostream>
#include <map>
#include <vector>
#include <utility>

#include "cli/filename.h"
#include "version.h"

namespace orvella::cli {

namespace {

constexpr std::array<std::pair<std::string_view, Goal>, 3> kGoals = {{
    {"first", Goal::First},
    {"fewest-misses", Goal::FewestMisses},
    {"fewest-questions", Goal::FewestQuestions},
}};

const std::map<std::string, std::optional<Encoding>> kEncodings{
    {"auto", std::nullopt}, {"utf-8", Encoding::Utf8}, {"windows-1252", Encoding::Windows1252}};

}  // namespace

std::string_view GoalName(Goal goal) {
  for (const auto& [name, g] : kGoals)
    if (g == goal) return name;
  return {};
}

std::optional<int> Parse(int argc, const char* const* argv, Options& options) {
  CLI::App app{"Builds the letter tree of a word list: which letter to ask about first and, after\n"
               "each yes or no, which next, with at most two no answers on any path."};
  app.set_version_flag("--version", "orvella-tree " ORVELLA_VERSION);
  app.add_option("WORDFILE", options.wordFile, "Word list, one word per line (default: standard input)");
  auto* output =
      app.add_option("-o,--output", options.resultFile, "Also write the result file (lines ended by CR LF)")
          ->check(FileName());
  app.add_option("--misses", options.solve.misses, "The most no answers on any path, 0 to 5 (default: 2)")
      ->check(CLI::Range(0, 5));
  std::vector<std::string> goalNames;
  for (const auto& [name, g] : kGoals) goalNames.emplace_back(name);
  std::string goal{GoalName(options.solve.goal)};
  app.add_option("--goal", goal,
                 "Which tree: first (at every question the first ranked letter that leads to a tree),\n"
                 "fewest-misses (the fewest no answers in all, then the fewest questions) or\n"
                 "fewest-questions (the fewest questions in all, then the fewest no answers)")
      ->check(CLI::IsMember(goalNames));
  app.add_flag("--json", options.json, "Print the tree and its statistics as one JSON document (UTF-8)");
  app.add_flag("--stats", options.stats,
               "Also print on standard error the tree's words, questions and misses per word, or why\n"
               "there is no tree");
  app.add_flag("--suggest", options.suggest,
               "Instead of the tree, print as few words as it can find whose removal leaves a list that\n"
               "has one (none when it has one already), one per line in list order, and on standard\n"
               "error why the list has no tree; with --json, both as one JSON document")
      ->excludes(output)
      ->excludes("--stats");
  std::string encoding = "auto";
  app.add_option("--encoding", encoding,
                 "How the word list is written: auto (UTF-8 when it starts with the byte-order mark or is\n"
                 "UTF-8 with a character beyond ASCII, else Windows-1252), utf-8 or windows-1252; the\n"
                 "tree, the suggestion and the result file are written the same way")
      ->check(CLI::IsMember(kEncodings));
  AddChartOptions(app, options.chart);
  app.add_flag("--walk", options.walk,
               "Instead of the tree, ask its questions one by one: answer each on standard input with\n"
               "y(es) or j(a), n(o) or nein, b(ack) to take the last answer back; at the end the word.\n"
               "Needs a WORDFILE")
      ->excludes(output)
      ->excludes("--json")
      ->excludes("--stats")
      ->excludes("--suggest")
      ->excludes("--chart");

  try {
    app.parse(argc, argv);
    // The answers come on standard input, so the words cannot.
    if (options.walk && options.wordFile == "-") throw CLI::ValidationError("--walk", "needs a WORDFILE");
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return kExitOk;
  } catch (const CLI::CallForVersion& e) {
    std::cout << e.what() << '\n';
    return kExitOk;
  } catch (const CLI::ParseError& e) {
    std::cerr << "orvella-tree: " << e.what() << " (see orvella-tree --help)\n";
    return kExitUsage;
  }
  for (const auto& [name, g] : kGoals)
    if (name == goal) options.solve.goal = g;
  options.encoding = kEncodings.at(encoding);
  return std::nullopt;
}

}  // namespace orvella::cli
