/*
 * Turns the command line into an Options value, with CLI11 describing, checking and reading the
 * arguments. Parse declares the options and which of them exclude each other, some bound straight
 * to fields of Options, and then reads argv. Choices made by name go through local strings, which
 * are checked during the parse and turned into enum values, bits or an encoding once it has
 * succeeded. Help, version and usage errors arrive as exceptions and become an exit status; no
 * status means that the caller goes on with the options.
 */
#include "cli/options.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <map>
#include <vector>
#include <utility>

#include "cli/filename.h"
#include "listfile/cp1252.h"
#include "page/build.h"
#include "version.h"

namespace orvella::cli {

namespace {

using page::KindNames;

// The keys serve --encoding twice: as the names its check accepts, in exactly this spelling, and
// after the parse as the way to the value. "auto" has no value, which leaves the choice to the
// reader of the list.
const std::map<std::string, std::optional<Encoding>> kEncodings{
    {"auto", std::nullopt}, {"utf-8", Encoding::Utf8}, {"windows-1252", Encoding::Windows1252}};

// An argument as Windows-1252 bytes: UTF-8 converted where it is UTF-8 that
// the code page holds, else the bytes as they are.
std::string ArgumentBytes(const std::string& text) {
  // Utf8ToCp1252 gives npos when it converted the whole text. Otherwise `bytes` may hold just the
  // part before the character that stopped it, so the text is returned untouched instead. For
  // example, Ä given as C3 84 becomes the one byte C4, while a lone C4, which is not UTF-8, stays
  // C4.
  std::string bytes;
  return Utf8ToCp1252(text, bytes) == std::string::npos ? bytes : text;
}

}  // namespace

// An option that is not given leaves its field as the caller set it, except the encoding, the
// kinds of question and the letters to avoid, which are assigned at the end in any case. When an
// exit status is returned, `options` may already be partly filled.
std::optional<int> Parse(int argc, const char* const* argv, Options& options) {
  CLI::App app{"Builds the letter tree of a word list: which letter to ask about first and, after\n"
               "each yes or no, which next, with at most two no answers on any path."};
  app.set_version_flag("--version", "orvella-tree " ORVELLA_VERSION);
  app.add_option("WORDFILE", options.wordFile, "Word list, one word per line (default: standard input)");
  auto* output =
      app.add_option("-o,--output", options.resultFile, "Also write the result file (lines ended by CR LF)")
          ->check(FileName());
  app.add_option("--misses", options.solve.misses,
                 "The most no answers on any path, 0 to " + std::to_string(kMostMisses) + " (default: 2)")
      ->check(CLI::Range(0, kMostMisses));
  std::vector<std::string> goalNames;
  for (const auto& g : kGoals) goalNames.emplace_back(g.name);
  // Starting from the goal already in `options` means that without --goal the same goal is written
  // back after the parse. The slip below works the same way.
  std::string goal{NamesOf(options.solve.goal).name};
  app.add_option("--goal", goal,
                 "Which tree: first (at every question the first ranked letter that leads to a tree),\n"
                 "fewest-misses (the fewest no answers in all, then the fewest questions) or\n"
                 "fewest-questions (the fewest questions in all, then the fewest no answers) or\n"
                 "early-hits (the fewest no answers to the first question, then to the second, and so on,\n"
                 "then the fewest questions); with --weights the totals are weighted")
      ->check(CLI::IsMember(goalNames));
  std::vector<std::string> slipNames;
  for (const auto& s : kSlips) slipNames.emplace_back(s.name);
  std::string slip{NamesOf(options.solve.slip).name};
  app.add_option("--slip", slip,
                 "Which one wrong answer the tree still finds the word after: none (default), overlooked\n"
                 "(once a no although the word has what was asked) or any (any one answer, either way;\n"
                 "a question may then be asked again). The misses count the honest answers")
      ->check(CLI::IsMember(slipNames));
  app.add_flag("--weights", options.weights,
               "Read a line ending in * and a positive number (Ace of Spades *25) as a word of that\n"
               "weight (default 1); the goals then weigh each word's questions and misses by it");
  auto* fixed = app.add_flag("--fixed", options.solve.fixed,
                             "Ask every spectator the same questions in the same order until one word is left:\n"
                             "the shortest such sequence within the misses, then the best for the goal. Not with\n"
                             "a slip");
  app.add_flag("--json", options.json, "Print the tree and its statistics as one JSON document (UTF-8)");
  app.add_flag("--stats", options.stats,
               "Also print on standard error the tree's words, questions and misses per word, or why\n"
               "there is no tree");
  app.add_flag("--suggest", options.suggest,
               "Instead of the tree, print as few words as it can find whose removal leaves a list that\n"
               "has one (none when it has one already), one per line in list order, and on standard\n"
               "error why the list has no tree; with --json, both as one JSON document")
      ->excludes(output)
      ->excludes("--stats")
      ->excludes("--goal");  // the words to drop are the same for every goal
  std::string encoding = "auto";
  app.add_option("--encoding", encoding,
                 "How the word list is written: auto (UTF-8 when it starts with the byte-order mark or is\n"
                 "UTF-8 with a character beyond ASCII, else Windows-1252), utf-8 or windows-1252; the\n"
                 "tree, the suggestion and the result file are written the same way")
      ->check(CLI::IsMember(kEncodings));
  app.add_flag("--variants", options.variants,
               "Read a line such as Sagittarius|Sagitarius as one word with other spellings, and take\n"
               "every spelling to its word");
  std::string kinds{KindName(Kind::Contains)};
  // A CLI11 validator reports success by an empty string, so the check returns a message for the
  // first name KindNamed does not know. Names that pass can be dereferenced without a test when
  // the bits are set below.
  app.add_option("--ask", kinds,
                 "The kinds of question to ask, separated by commas: contains (default), first, last,\n"
                 "second (the letter in that place), double (the same letter twice in a row)")
      ->check(CLI::Validator(
          [](const std::string& text) {
            for (const auto& name : KindNames(text))
              if (!KindNamed(name))
                return (name.empty() ? "an empty name" : name) + " not in {contains,first,last,second,double}";
            return std::string();
          },
          "KIND[,KIND...]"));
  std::string avoid;
  app.add_option("--avoid", avoid, "Letters never to ask, in either case, such as BDPTV (sound-alikes)");
  auto* check = app.add_flag("--check-spellings", options.checkSpellings,
                             "Build the tree of the words alone (with --variants, of the words and their variants)\n"
                             "and print each variant that it takes to another word, as VARIANT -> WORD; on\n"
                             "standard error how many go astray");
  auto* likely = app.add_flag("--likely-misspellings", options.likelyMisspellings,
                              "Print the list with likely misspellings added to each word as variants (word|v1|v2),\n"
                              "only those the questions tell from the word");
  auto* tradeoffs = app.add_flag("--tradeoffs", options.tradeoffs,
                                 "Print for every allowance of misses from 0 to " + std::to_string(kMostMisses) +
                                     " whether a tree exists and, for each\n"
                                 "goal, its most and mean questions and misses; then the same for each slip (with\n"
                                 "--fixed, for the fixed sequences instead)");
  // An exclusion holds in both directions, and only between options really given: the default of
  // --misses, say, conflicts with nothing.
  for (auto* only : {check, likely, tradeoffs})
    only->excludes(output)->excludes("--suggest")->excludes("--stats");
  // Unlike the other two, --check-spellings builds one particular tree, so --misses, --goal and
  // --slip stay allowed with it.
  check->excludes(likely)->excludes(tradeoffs)->excludes("--json");
  // Likely misspellings depend on the questions alone; the table has every
  // allowance and every goal.
  likely->excludes(tradeoffs)->excludes("--json")->excludes("--slip");
  likely->excludes("--weights");  // the list it prints would lose them
  for (auto* table : {likely, tradeoffs}) table->excludes("--misses")->excludes("--goal");
  tradeoffs->excludes("--slip");  // the table has every slip
  // The suggestion drops words for any tree, and the misspellings depend on
  // the questions alone.
  fixed->excludes(likely)->excludes("--suggest");
  // Must come before the exclusions that name --chart: excludes() looks a name up among the
  // options added so far and throws if it is not there, outside the try below.
  AddChartOptions(app, options.chart);
  app.add_option("--html", options.pageFile,
                 "Instead of printing the tree, write it as one HTML page for a phone: walk, quiz,\n"
                 "perform and chart, offline, with everything inside the file")
      ->type_name("FILE")
      ->check(FileName())
      ->excludes("--suggest");
  app.add_flag("--walk", options.walk,
               "Instead of the tree, ask its questions one by one: answer each on standard input with\n"
               "y(es) or j(a), n(o) or nein, b(ack) to take the last answer back; at the end the word.\n"
               "Needs a WORDFILE")
      ->excludes(output)
      ->excludes("--json")
      ->excludes("--stats")
      ->excludes("--suggest")
      ->excludes("--chart")
      ->excludes("--html")
      ->excludes(check)
      ->excludes(likely)
      ->excludes(tradeoffs);
  // Separate from the first loop over these three because --chart and --html did not exist yet at
  // that point.
  for (auto* only : {check, likely, tradeoffs}) only->excludes("--chart")->excludes("--html");

  // CallForHelp and CallForVersion derive from ParseError, so their handlers have to come first;
  // otherwise --help would end as a usage error with status 2.
  try {
    app.parse(argc, argv);
    // The answers come on standard input, so the words cannot.
    if (options.walk && options.wordFile == "-") throw CLI::ValidationError("--walk", "needs a WORDFILE");
    // Compared by value after the parse rather than with excludes(), so that --fixed --slip none
    // is still accepted. Throwing a ValidationError here gives it the same message form and status
    // as the parser's own errors.
    if (options.solve.fixed && slip != NamesOf(Slip::None).name)
      throw CLI::ValidationError("--fixed", "a fixed sequence cannot allow for a slip");
    CheckPages(app, options.chart);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return kExitOk;
  } catch (const CLI::CallForVersion& e) {
    std::cout << e.what() << '\n';
    return kExitOk;
  } catch (const CLI::ParseError& e) {
    // Keep this to one line with this prefix: the fuzz target checks for both.
    std::cerr << "orvella-tree: " << e.what() << " (see orvella-tree --help)\n";
    return kExitUsage;
  }
  // These lookups need no test for a missing value: each string is either its default, taken from
  // a known name, or has passed its check.
  options.solve.goal = *GoalNamed(goal);
  options.solve.slip = *SlipNamed(slip);
  options.encoding = kEncodings.at(encoding);
  // Cleared first so that --ask replaces the default kinds instead of adding to them: "first,last"
  // sets those two bits and not the one for contains. A kind named twice sets the same bit again.
  options.solve.asking.kinds = 0;
  for (const auto& k : KindNames(kinds)) options.solve.asking.kinds |= KindBit(*KindNamed(k));
  // The letters are brought to Windows-1252 bytes, the form in which the words of a list are held
  // once read.
  options.solve.asking.avoid = ArgumentBytes(avoid);
  return std::nullopt;
}

}  // namespace orvella::cli
