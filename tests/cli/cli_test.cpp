// Runs the real orvella-tree program through the shell, as a user would.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/cli/cli_run.h"
#include "tests/support/wordgen.h"

using namespace orvella::clitest;

namespace {

// A question stands on its own line, its no branch follows three spaces deeper, then a blank line,
// then its yes branch at the question's own indent. So C with no leads to DOG; with yes it leads
// to A, where no is COW and yes is CAT. The blank lines count among the seven.
const std::string kSevenLines = "C\n   - DOG\n\nA\n   - COW\n\n- CAT\n";
// The walk rows add these up to the whole transcript. Standard input is a file there, so the typed
// answers do not show up in standard output: a question asked again appears simply as the same
// line twice.
const std::string kAskC = "Does your word contain C?\n", kAskA = "Does your word contain A?\n";

// One run of the program and all it must give back. The rows fill the fields by position, so a
// change of their order must be made in every row: out and err have the same type, and the
// compiler would not notice them swapped.
struct CliCase {
  // Becomes the last part of the test's name, so GoogleTest wants it made of letters, digits and
  // underscores, and unique within its table.
  const char* name;
  // TreeFrom quotes each argument for the shell, so an empty one still reaches the program as an
  // argument of its own; the rows with an empty file name depend on that.
  std::vector<std::string> args;
  // A std::string can carry a NUL byte, but only when the literal has the s suffix, as in
  // InputEndsAtNul. Without the suffix the conversion from a plain literal stops at the NUL, and
  // the row would no longer test anything after it. The walk rows put their answers here, because
  // their words come from a file.
  std::string input;
  // Goes into the command line unquoted, in front of the program's name, as an assignment for env.
  // A value with spaces or quotes in it would have to be quoted by the row itself.
  std::string env;
  // In these rows 0 also covers a list without a tree, 1 means that the input could not be used or
  // a file could not be opened or created, and 2 means that the command line was refused. A killed
  // program would come back as -1.
  int status;
  // Compared as a whole, byte for byte, so an empty string demands that nothing at all is printed.
  std::string out;
  // Also compared as a whole. Figures and reasons meant for people arrive here with status 0 as
  // well, so text in this field does not imply a failure.
  std::string err;
};

// The figures can be checked by hand against the tree. For CAT, COW and DOG the questions are 2, 2
// and 1, so the mean is 5/3: 1.7 in text, 1.67 in JSON. The misses, which are the no answers on
// the way, are 0, 1 and 1, so the mean is 2/3. Rows may name words.txt, which the test body writes
// before each run. The table copies kUtf8 and the strings above when the program starts, so those
// must stay defined ahead of it.
const CliCase kCases[] = {
    {"StandardInput", {}, "CAT\nCOW\nDOG\n", kUtf8, 0, kSevenLines, ""},
    {"DashIsStandardInput", {"-"}, "CAT\r\nCOW\r\nDOG", kUtf8, 0, kSevenLines, ""},
    {"WordFile", {"words.txt"}, "", kUtf8, 0, kSevenLines, ""},
    {"InputEndsAtNul", {}, "CAT\nCOW\nDOG\n\0JUNK\n"s, kUtf8, 0, kSevenLines, ""},
    {"NoSolutionIsNoError", {}, "A\nB\nC\nD\n", kUtf8, 0, "No Solution found!\n", ""},
    {"MissingWordFile", {"missing.txt"}, "", kUtf8, 1, "", "orvella-tree: Kann Datei missing.txt nicht öffnen\n"},
    {"FolderIsNoWordFile", {"."}, "", kUtf8, 1, "", "orvella-tree: Kann Datei . nicht öffnen\n"},
    {"ResultFolderMissing",
     {"-o", "nowhere/result.txt"},
     "CAT\nCOW\nDOG\n",
     kUtf8,
     1,
     kSevenLines,
     "orvella-tree: Kann Datei nowhere/result.txt nicht erstellen\n"},
    {"SuggestSplitsAnagrams", {"--suggest"}, "NO\nON\nCAT\nCOW\nDOG\n", kUtf8, 0, "ON\n",
     "NO and ON use the same letters\n"},
    {"SuggestTooMany", {"--suggest"}, "A\nB\nC\nD\n", kUtf8, 0, "D\n", "too many words for two *no* answers\n"},
    {"SuggestNothingWhenThereIsATree", {"--suggest", "words.txt"}, "", kUtf8, 0, "", ""},
    {"SuggestMissingWordFile", {"--suggest", "missing.txt"}, "", kUtf8, 1, "",
     "orvella-tree: Kann Datei missing.txt nicht öffnen\n"},
    {"ThreeMisses", {"--misses", "3"}, "A\nB\nC\nD\n", kUtf8, 0,
     "A\n   b\n      C\n         - D\n\n      - C\n\n   - B\n\n- A\n", ""},
    {"NoMisses", {"--misses", "0"}, "A\nB\n", kUtf8, 0, "No Solution found!\n", ""},
    {"MissesOutOfRange", {"--misses", "6"}, "A\n", kUtf8, 2, "",
     "orvella-tree: --misses: Value 6 not in range 0 to 5 (see orvella-tree --help)\n"},
    {"MissesNotANumber", {"--misses", "two"}, "A\n", kUtf8, 2, "",
     "orvella-tree: --misses: Value two not in range 0 to 5 (see orvella-tree --help)\n"},
    {"UnknownGoal", {"--goal", "best"}, "A\n", kUtf8, 2, "",
     "orvella-tree: --goal: best not in {first,fewest-misses,fewest-questions,early-hits} (see orvella-tree --help)\n"},
    {"Stats", {"--stats"}, "CAT\nCOW\nDOG\n", kUtf8, 0, kSevenLines,
     "3 words · up to 2 questions, 1.7 on average · up to 1 miss, 0.7 on average\n"},
    // A list of no words has no figures to give, as the lines have no tree to show.
    {"StatsOfNoWords", {"--stats"}, "", kUtf8, 0, "", ""},
    {"StatsOfNoWordsWithVariants", {"--stats", "--variants", "--ask", "first"}, "", kUtf8, 0, "", ""},
    {"StatsWithoutATree", {"--stats"}, "NO\nON\n", kUtf8, 0, "No Solution found!\n",
     "No tree: NO and ON use the same letters; dropping 1 word gives a tree.\n"},
    {"SuggestHonoursMisses", {"--suggest", "--misses", "1"}, "A\nB\nC\n", kUtf8, 0, "C\n",
     "too many words for one *no* answer\n"},
    {"SuggestNothingWithMoreMisses", {"--suggest", "--misses", "3"}, "A\nB\nC\nD\n", kUtf8, 0, "", ""},
    {"SuggestJson", {"--suggest", "--json"}, "NO\nON\nA\nB\nC\nD\n", kUtf8, 0,
     R"({"drop":["ON","C","D"],"reasons":["NO and ON use the same letters","too many words for two *no* answers"],)"
     R"("fewest":true,"unsettled":false,"misses":2})"
     "\n",
     ""},
    {"SuggestJsonWhenThereIsATree", {"--json", "--suggest", "--misses", "3"}, "A\nB\nC\nD\n", kUtf8, 0,
     R"({"drop":[],"reasons":[],"fewest":true,"unsettled":false,"misses":3})"
     "\n",
     ""},
    {"SuggestTakesNoStats", {"--suggest", "--stats"}, "NO\nON\n", kUtf8, 2, "",
     "orvella-tree: --stats excludes --suggest (see orvella-tree --help)\n"},
    {"Json", {"--json"}, "CAT\nCOW\nDOG\n", kUtf8, 0,
     R"({"found":true,"misses":2,"goal":"first","optimal":true,"words":3,)"
     R"("tree":{"ask":"C","yes":{"ask":"A","yes":{"word":"CAT"},"no":{"word":"COW"}},"no":{"word":"DOG"}},)"
     R"("stats":{"questions":{"max":2,"mean":1.67},"misses":{"max":1,"mean":0.67}}})"
     "\n",
     ""},
    {"JsonWithoutATree", {"--json", "--misses", "1", "--goal", "fewest-questions"}, "A\nB\nC\n", kUtf8, 0,
     R"({"found":false,"misses":1,"goal":"fewest-questions","optimal":true,"words":3,"tree":null,"stats":null})"
     "\n",
     ""},
    {"JsonOfNoWords", {"--json"}, "", kUtf8, 0,
     R"({"found":true,"misses":2,"goal":"first","optimal":true,"words":0,"tree":null,)"
     R"("stats":{"questions":{"max":0,"mean":0.0},"misses":{"max":0,"mean":0.0}}})"
     "\n",
     ""},
    // Windows-1252 in, UTF-8 out; 0x81, which the code page leaves out, is U+0081.
    {"JsonIsUtf8", {"--json"}, "\xE4\n\x80\n\x81\n", kUtf8, 0,
     R"({"found":true,"misses":2,"goal":"first","optimal":true,"words":3,"tree":{"ask":"€","yes":{"word":"€"},)"
     R"("no":{"ask":")" "\xC2\x81" R"(","yes":{"word":")" "\xC2\x81" R"("},"no":{"word":"ä"}}},)"
     R"("stats":{"questions":{"max":2,"mean":1.67},"misses":{"max":2,"mean":1.0}}})"
     "\n",
     ""},
    // words.txt holds CAT, COW and DOG: C? yes: A? yes: CAT, no: COW; C? no: DOG.
    {"WalkAsksAgainAtAnythingElse", {"--walk", "words.txt"}, "y\nmaybe\n\nNO\n", kUtf8, 0,
     kAskC + kAskA + kAskA + kAskA + "Your word: COW\n", ""},
    {"WalkAnswersInAnyCase", {"--walk", "words.txt"}, "YES\r\n Ja \n", kUtf8, 0, kAskC + kAskA + "Your word: CAT\n", ""},
    {"WalkNein", {"--walk", "words.txt"}, "nein\n", kUtf8, 0, kAskC + "Your word: DOG\n", ""},
    {"WalkTakesBack", {"--walk", "words.txt"}, "j\nb\nBack\nn\n", kUtf8, 0,
     kAskC + kAskA + kAskC + kAskC + "Your word: DOG\n", ""},
    {"WalkInputEnds", {"--walk", "words.txt"}, "y\n", kUtf8, 1, kAskC + kAskA,
     "orvella-tree: the answers ended before the word was found\n"},
    {"WalkWithoutATree", {"--walk", "--misses", "0", "words.txt"}, "", kUtf8, 0, "No Solution found!\n", ""},
    {"WalkNeedsAWordFile", {"--walk"}, "CAT\n", kUtf8, 2, "",
     "orvella-tree: --walk: needs a WORDFILE (see orvella-tree --help)\n"},
    {"WalkPrintsNoJson", {"--walk", "--json", "words.txt"}, "", kUtf8, 2, "",
     "orvella-tree: --json excludes --walk (see orvella-tree --help)\n"},
    // ASCII has no ö: it goes out as UTF-8 rather than as a question mark.
    {"AsciiLocale", {"missing.txt"}, "", "LC_ALL=C", 1, "", "orvella-tree: Kann Datei missing.txt nicht öffnen\n"},
    // An empty name is not taken for "no file".
    {"EmptyChartName", {"--chart", "", "--landscape"}, "CAT\n", kUtf8, 2, "",
     "orvella-tree: --chart: needs a file name (see orvella-tree --help)\n"},
    {"EmptyResultName", {"-o", ""}, "CAT\n", kUtf8, 2, "",
     "orvella-tree: --output: needs a file name (see orvella-tree --help)\n"},
    {"UnknownEncoding", {"--encoding", "latin1"}, "CAT\n", kUtf8, 2, "",
     "orvella-tree: --encoding: latin1 not in {auto,utf-8,windows-1252} (see orvella-tree --help)\n"},
    // Spelling variants: a line's spellings after '|'; a list without one gives the same bytes.
    {"VariantsWithoutAMarkChangeNothing", {"--variants"}, "CAT\nCOW\nDOG\n", kUtf8, 0, kSevenLines, ""},
    {"WithoutVariantsTheMarkIsALetter", {}, "A|B\nA|\n", kUtf8, 0, "B\n   - A|\n\n- A|B\n", ""},
    {"VariantLeafNamesItsSpellings", {"--variants", "--misses", "1"}, "AB|AC\nABC\n", kUtf8, 0,
     "B\n   - AB (AC)\n\nC\n   - AB\n\n- ABC\n", ""},
    {"VariantsInJson", {"--variants", "--misses", "1", "--json"}, "AB|AC\nABC\n", kUtf8, 0,
     R"({"found":true,"misses":1,"goal":"first","optimal":true,"words":2,"tree":{"ask":"B","yes":{"ask":"C",)"
     R"("yes":{"word":"ABC"},"no":{"word":"AB"}},"no":{"word":"AB","spellings":["AC"]}},)"
     R"("stats":{"questions":{"max":2,"mean":2.0},"misses":{"max":1,"mean":0.5}}})"
     "\n",
     ""},
    {"EmptyVariant", {"--variants"}, "Leo\nLibra|\n", kUtf8, 1, "",
     "orvella-tree: Line 2 has an empty spelling: “Libra|”\n"},
    {"VariantIsAnotherWord", {"--variants"}, "Libra|Lyra\nLyra\n", kUtf8, 1, "",
     "orvella-tree: Line 2: the spelling “Lyra” is also a spelling of “Libra” (line 1)\n"},
    {"VariantsClash", {"--variants", "--suggest"}, "Libra|Lybra\nLyrab\nLeo\n", kUtf8, 0, "Lyrab\n",
     "Lybra (Libra) and Lyrab use the same letters\n"},
    // The tree of the words alone takes Lybra, without its I, to another word.
    {"CheckSpellings", {"--check-spellings"},
     "Aries\nTaurus\nGemini\nCancer\nLeo\nVirgo\nLibra|Lybra\nScorpio\nSagittarius|Sagitarius\nCapricorn\n"
     "Aquarius\nPisces\n",
     kUtf8, 0, "Lybra -> Taurus\n", "1 of 2 variants go astray\n"},
    {"CheckSpellingsOfOne", {"--check-spellings"}, "Leo|Loe\nLibra\n", kUtf8, 0, "", "0 of 1 variant goes astray\n"},
    // With --variants the check reports on the tree that routes them: none goes astray.
    {"CheckSpellingsOfTheRoutedTree", {"--check-spellings", "--variants"},
     "Aries\nTaurus\nGemini\nCancer\nLeo\nVirgo\nLibra|Lybra\nScorpio\nSagittarius|Sagitarius\nCapricorn\n"
     "Aquarius\nPisces\n",
     kUtf8, 0, "", "0 of 2 variants go astray\n"},
    // The check keeps the kind: "first N" takes NOX to NO and ON's other spellings to ON.
    {"CheckSpellingsKeepsTheKind", {"--check-spellings", "--ask", "contains,first"}, "NO\nON|XNO|OXN|NOX|XON\n", kUtf8,
     0, "NOX -> NO\n", "1 of 4 variants go astray\n"},
    {"LikelyMisspellings", {"--likely-misspellings"}, "Aquarius\nLibra|Lybra\n", kUtf8, 0,
     "Aquarius|Aquarious|Aquaryus|Aquariuz\nLibra|Lybra\n", ""},
    // Tic as Tik answers as Kit does: offered, it would leave the list no tree.
    {"LikelyMisspellingsKeepTheWordsApart", {"--likely-misspellings"}, "Tic\nKit\n", kUtf8, 0, "Tic|Tyc\nKit|Kyt\n", ""},
    // Questions of other kinds: NO and ON have the same letters, not the same first letter.
    {"AskFirst", {"--ask", "contains,first"}, "NO\nON\n", kUtf8, 0, "first N\n   - ON\n\n- NO\n", ""},
    {"AskKindsInLowerCaseHeadings", {"--ask", "last,first"}, "AB\nBA\nCA\n", kUtf8, 0,
     "first A\n   first b\n      - CA\n\n   - BA\n\n- AB\n", ""},
    {"AskEmptyKind", {"--ask", "first,"}, "A\n", kUtf8, 2, "",
     "orvella-tree: --ask: an empty name not in {contains,first,last,second,double} (see orvella-tree --help)\n"},
    {"AskInJson", {"--ask", "first,contains", "--json"}, "NO\nON\n", kUtf8, 0,
     R"({"found":true,"misses":2,"goal":"first","optimal":true,"words":2,"tree":{"ask":"N","kind":"first",)"
     R"("yes":{"word":"NO"},"no":{"word":"ON"}},"stats":{"questions":{"max":1,"mean":1.0},"misses":{"max":1,"mean":0.5}}})"
     "\n",
     ""},
    {"UnknownKind", {"--ask", "contains,middle"}, "A\n", kUtf8, 2, "",
     "orvella-tree: --ask: middle not in {contains,first,last,second,double} (see orvella-tree --help)\n"},
    {"Avoid", {"--avoid", "c"}, "CAT\nCOW\nDOG\n", kUtf8, 0, "O\n   - CAT\n\nG\n   - COW\n\n- DOG\n", ""},
    {"AvoidedLettersAreTheReason", {"--avoid", "bp", "--suggest"}, "BAT\nPAT\nCAT\n", kUtf8, 0, "PAT\n",
     "BAT and PAT cannot be told apart by the questions asked\navoiding B and P leaves no tree\n"},
    {"WalkAsksOtherKinds", {"--walk", "--ask", "first,last", "words.txt"}, "n\n", kUtf8, 0,
     "Does your word start with C?\nYour word: DOG\n", ""},
    {"Tradeoffs", {"--tradeoffs"}, "CAT\nCOW\nDOG\n", kUtf8, 0,
     "misses  tree  first              fewest-misses      fewest-questions   early-hits\n"
     "0       no\n"
     "1       yes   2/1.7  1/0.7       2/1.7  1/0.7       2/1.7  1/0.7       2/1.7  1/0.7\n"
     "2       yes   2/1.7  1/0.7       2/1.7  1/0.7       2/1.7  1/0.7       2/1.7  1/0.7\n"
     "3       yes   2/1.7  1/0.7       2/1.7  1/0.7       2/1.7  1/0.7       2/1.7  1/0.7\n"
     "4       yes   2/1.7  1/0.7       2/1.7  1/0.7       2/1.7  1/0.7       2/1.7  1/0.7\n"
     "5       yes   2/1.7  1/0.7       2/1.7  1/0.7       2/1.7  1/0.7       2/1.7  1/0.7\n"
     "One overlooked letter:\n"
     "0       no\n"
     "1       yes   3/2.7  1/0.7       3/2.3  1/0.7       3/2.3  1/0.7       3/2.3  1/0.7\n"
     "2       yes   3/2.7  1/0.7       3/2.3  1/0.7       3/2.0  2/1.0       3/2.3  1/0.7\n"
     "3       yes   3/2.7  1/0.7       3/2.3  1/0.7       3/2.0  2/1.0       3/2.3  1/0.7\n"
     "4       yes   3/2.7  1/0.7       3/2.3  1/0.7       3/2.0  2/1.0       3/2.3  1/0.7\n"
     "5       yes   3/2.7  1/0.7       3/2.3  1/0.7       3/2.0  2/1.0       3/2.3  1/0.7\n"
     "One wrong answer:\n"
     "0       no\n"
     "1       yes   4/3.7  1/0.7       3/2.7  1/0.7       3/2.7  1/0.7       4/3.3  1/0.7\n"
     "2       yes   4/3.3  2/1.3       3/2.7  1/0.7       3/2.7  1/0.7       4/3.3  1/0.7\n"
     "3       yes   4/3.3  2/1.3       3/2.7  1/0.7       3/2.7  1/0.7       4/3.3  1/0.7\n"
     "4       yes   4/3.3  2/1.3       3/2.7  1/0.7       3/2.7  1/0.7       4/3.3  1/0.7\n"
     "5       yes   4/3.3  2/1.3       3/2.7  1/0.7       3/2.7  1/0.7       4/3.3  1/0.7\n"
     "Each goal: questions most/mean, misses most/mean; * not proven best; ? too hard to settle.\n"
     "With a slip the misses count the true answers; a tree that allows for a slip is a plain tree too.\n",
     ""},
    {"TradeoffsInJson", {"--tradeoffs", "--json"}, "A\nB\n", kUtf8, 0,
     R"([{"misses":0,"slip":"none","tree":false,"goals":{}})"
     R"(,{"misses":1,"slip":"none","tree":true,"goals":{"first":{"questions":{"max":1,"mean":1.0},"misses":{"max":1,"mean":0.5},"optimal":true})"
     R"(,"fewest-misses":{"questions":{"max":1,"mean":1.0},"misses":{"max":1,"mean":0.5},"optimal":true})"
     R"(,"fewest-questions":{"questions":{"max":1,"mean":1.0},"misses":{"max":1,"mean":0.5},"optimal":true})"
     R"(,"early-hits":{"questions":{"max":1,"mean":1.0},"misses":{"max":1,"mean":0.5},"optimal":true}}})"
     R"(,{"misses":2,"slip":"none","tree":true,"goals":{"first":{"questions":{"max":1,"mean":1.0},"misses":{"max":1,"mean":0.5},"optimal":true})"
     R"(,"fewest-misses":{"questions":{"max":1,"mean":1.0},"misses":{"max":1,"mean":0.5},"optimal":true})"
     R"(,"fewest-questions":{"questions":{"max":1,"mean":1.0},"misses":{"max":1,"mean":0.5},"optimal":true})"
     R"(,"early-hits":{"questions":{"max":1,"mean":1.0},"misses":{"max":1,"mean":0.5},"optimal":true}}})"
     R"(,{"misses":3,"slip":"none","tree":true,"goals":{"first":{"questions":{"max":1,"mean":1.0},"misses":{"max":1,"mean":0.5},"optimal":true})"
     R"(,"fewest-misses":{"questions":{"max":1,"mean":1.0},"misses":{"max":1,"mean":0.5},"optimal":true})"
     R"(,"fewest-questions":{"questions":{"max":1,"mean":1.0},"misses":{"max":1,"mean":0.5},"optimal":true})"
     R"(,"early-hits":{"questions":{"max":1,"mean":1.0},"misses":{"max":1,"mean":0.5},"optimal":true}}})"
     R"(,{"misses":4,"slip":"none","tree":true,"goals":{"first":{"questions":{"max":1,"mean":1.0},"misses":{"max":1,"mean":0.5},"optimal":true})"
     R"(,"fewest-misses":{"questions":{"max":1,"mean":1.0},"misses":{"max":1,"mean":0.5},"optimal":true})"
     R"(,"fewest-questions":{"questions":{"max":1,"mean":1.0},"misses":{"max":1,"mean":0.5},"optimal":true})"
     R"(,"early-hits":{"questions":{"max":1,"mean":1.0},"misses":{"max":1,"mean":0.5},"optimal":true}}})"
     R"(,{"misses":5,"slip":"none","tree":true,"goals":{"first":{"questions":{"max":1,"mean":1.0},"misses":{"max":1,"mean":0.5},"optimal":true})"
     R"(,"fewest-misses":{"questions":{"max":1,"mean":1.0},"misses":{"max":1,"mean":0.5},"optimal":true})"
     R"(,"fewest-questions":{"questions":{"max":1,"mean":1.0},"misses":{"max":1,"mean":0.5},"optimal":true})"
     R"(,"early-hits":{"questions":{"max":1,"mean":1.0},"misses":{"max":1,"mean":0.5},"optimal":true}}})"
     R"(,{"misses":0,"slip":"overlooked","tree":false,"goals":{}})"
     R"(,{"misses":1,"slip":"overlooked","tree":false,"goals":{}})"
     R"(,{"misses":2,"slip":"overlooked","tree":false,"goals":{}})"
     R"(,{"misses":3,"slip":"overlooked","tree":false,"goals":{}})"
     R"(,{"misses":4,"slip":"overlooked","tree":false,"goals":{}})"
     R"(,{"misses":5,"slip":"overlooked","tree":false,"goals":{}})"
     R"(,{"misses":0,"slip":"any","tree":false,"goals":{}})"
     R"(,{"misses":1,"slip":"any","tree":true,"goals":{"first":{"questions":{"max":2,"mean":2.0},"misses":{"max":1,"mean":0.5},"optimal":true})"
     R"(,"fewest-misses":{"questions":{"max":2,"mean":2.0},"misses":{"max":1,"mean":0.5},"optimal":true})"
     R"(,"fewest-questions":{"questions":{"max":2,"mean":2.0},"misses":{"max":1,"mean":0.5},"optimal":true})"
     R"(,"early-hits":{"questions":{"max":2,"mean":2.0},"misses":{"max":1,"mean":0.5},"optimal":true}}})"
     R"(,{"misses":2,"slip":"any","tree":true,"goals":{"first":{"questions":{"max":2,"mean":2.0},"misses":{"max":2,"mean":1.0},"optimal":true})"
     R"(,"fewest-misses":{"questions":{"max":2,"mean":2.0},"misses":{"max":1,"mean":0.5},"optimal":true})"
     R"(,"fewest-questions":{"questions":{"max":2,"mean":2.0},"misses":{"max":1,"mean":0.5},"optimal":true})"
     R"(,"early-hits":{"questions":{"max":2,"mean":2.0},"misses":{"max":1,"mean":0.5},"optimal":true}}})"
     R"(,{"misses":3,"slip":"any","tree":true,"goals":{"first":{"questions":{"max":2,"mean":2.0},"misses":{"max":2,"mean":1.0},"optimal":true})"
     R"(,"fewest-misses":{"questions":{"max":2,"mean":2.0},"misses":{"max":1,"mean":0.5},"optimal":true})"
     R"(,"fewest-questions":{"questions":{"max":2,"mean":2.0},"misses":{"max":1,"mean":0.5},"optimal":true})"
     R"(,"early-hits":{"questions":{"max":2,"mean":2.0},"misses":{"max":1,"mean":0.5},"optimal":true}}})"
     R"(,{"misses":4,"slip":"any","tree":true,"goals":{"first":{"questions":{"max":2,"mean":2.0},"misses":{"max":2,"mean":1.0},"optimal":true})"
     R"(,"fewest-misses":{"questions":{"max":2,"mean":2.0},"misses":{"max":1,"mean":0.5},"optimal":true})"
     R"(,"fewest-questions":{"questions":{"max":2,"mean":2.0},"misses":{"max":1,"mean":0.5},"optimal":true})"
     R"(,"early-hits":{"questions":{"max":2,"mean":2.0},"misses":{"max":1,"mean":0.5},"optimal":true}}})"
     R"(,{"misses":5,"slip":"any","tree":true,"goals":{"first":{"questions":{"max":2,"mean":2.0},"misses":{"max":2,"mean":1.0},"optimal":true})"
     R"(,"fewest-misses":{"questions":{"max":2,"mean":2.0},"misses":{"max":1,"mean":0.5},"optimal":true})"
     R"(,"fewest-questions":{"questions":{"max":2,"mean":2.0},"misses":{"max":1,"mean":0.5},"optimal":true})"
     R"(,"early-hits":{"questions":{"max":2,"mean":2.0},"misses":{"max":1,"mean":0.5},"optimal":true}}}])"
     "\n",
     ""},
    // With a slip the suggestion drops what leaves a tree after a slip: the
    // words a plain tree keeps when they have one, else fewer.
    {"SuggestWithSlipKeepingThePlainWords", {"--suggest", "--slip", "overlooked", "--misses", "0"},
     "A\nB\nC\nAB\n", kUtf8, 0, "B\nC\nAB\n", "too many words for 0 *no* answers\n"},
    {"SuggestWithSlipDroppingMore", {"--suggest", "--slip", "any", "--misses", "1"}, "A\nB\nC\nAB\n", kUtf8, 0,
     "C\nAB\n", "too many words for one *no* answer and a slip\n"},
    {"StatsWithSlip", {"--stats", "--slip", "any", "--misses", "0"}, "A\nB\nC\nAB\n", kUtf8, 0,
     "No Solution found!\n",
     "No tree finds the word after a slip with 0 misses; 2 misses have one.\n"
     "No tree: too many words for 0 *no* answers; dropping 3 words gives a tree.\n"},
    // One sequence for everyone, C then A, where the tree that asks anything
    // asks O, G and A; the JSON names the sequence.
    {"Fixed", {"--fixed"}, "CAT\nCOW\nDOG\nGOAT\n", kUtf8, 0, "C\n   a\n      - DOG\n\n   - GOAT\n\nA\n   - COW\n\n- CAT\n",
     ""},
    {"FixedJson", {"--fixed", "--json"}, "CAT\nCOW\nDOG\n", kUtf8, 0,
     R"({"found":true,"misses":2,"goal":"first","optimal":true,"words":3,"tree":{"ask":"C","yes":{"ask":"A",)"
     R"("yes":{"word":"CAT"},"no":{"word":"COW"}},"no":{"word":"DOG"}},"stats":{"questions":{"max":2,"mean":1.67},)"
     R"("misses":{"max":1,"mean":0.67}},"sequence":[{"ask":"C","kind":"contains"},{"ask":"A","kind":"contains"}]})"
     "\n",
     ""},
    {"FixedStats", {"--fixed", "--stats", "--goal", "fewest-misses"}, "A\nB\nC\nAB\n", kUtf8, 0,
     "A\n   b\n      - C\n\n   - B\n\nB\n   - A\n\n- AB\n",
     "4 words \xC2\xB7 up to 2 questions, 2.0 on average \xC2\xB7 up to 2 misses, 1.0 on average \xC2\xB7 fixed "
     "sequence A B\n"},
    // Without a sequence it names the smallest allowance that has one, and
    // suggests no words to drop (they would be for a tree that asks anything).
    {"FixedNoneNamesTheAllowance", {"--fixed", "--stats", "--misses", "1"}, "A\nB\nC\nAB\n", kUtf8, 0,
     "No Solution found!\n", "No fixed sequence of questions finds the word with 1 miss; 2 misses have one.\n"},
    {"FixedNoneJson", {"--fixed", "--json"}, "AB\nBA\nC\n", kUtf8, 0,
     R"({"found":false,"misses":2,"goal":"first","optimal":true,"words":3,"tree":null,"stats":null,"sequence":null})"
     "\n",
     "No fixed sequence of questions tells these words apart.\n"},
    {"FixedRefusesASlip", {"--fixed", "--slip", "any"}, "A\n", kUtf8, 2, "",
     "orvella-tree: --fixed: a fixed sequence cannot allow for a slip (see orvella-tree --help)\n"},
    {"FixedWithoutASlip", {"--fixed", "--slip", "none"}, "CAT\nCOW\nDOG\n", kUtf8, 0, kSevenLines, ""},
    // The fixed sequences' rows follow the plain ones: the zodiac needs a
    // question more with two misses, and asks five with four.
    {"TradeoffsOfFixedSequences", {"--tradeoffs", "--fixed"},
     "Aries\nTaurus\nGemini\nCancer\nLeo\nVirgo\nLibra\nScorpio\nSagittarius\nCapricorn\nAquarius\nPisces\n", kUtf8,
     0,
     "misses  tree  first              fewest-misses      fewest-questions   early-hits\n"
     "0       no\n"
     "1       no\n"
     "2       yes   6/4.1  2/1.3       6/4.1  2/1.3       5/3.9  2/1.4       6/4.1  2/1.3\n"
     "3       yes   6/4.1  2/1.3       6/4.1  2/1.3       4/3.7  3/1.6       6/4.1  2/1.3\n"
     "4       yes   6/4.1  2/1.3       6/4.1  2/1.3       4/3.7  3/1.6       6/4.1  2/1.3\n"
     "5       yes   6/4.1  2/1.3       6/4.1  2/1.3       4/3.7  3/1.6       6/4.1  2/1.3\n"
     "Fixed sequence:\n"
     "0       no\n"
     "1       no\n"
     "2       yes   7/4.2  2/1.5       7/4.2  2/1.5       7/4.2  2/1.5       7/4.2  2/1.5\n"
     "3       yes   6/4.1  3/1.6       6/4.1  3/1.6       6/3.9  3/2.0       6/4.1  3/1.6\n"
     "4       yes   5/3.9  4/1.9       5/3.9  4/1.9       5/3.8  4/2.2       5/3.9  4/1.9\n"
     "5       yes   5/3.9  4/1.9       5/3.9  4/1.9       5/3.8  4/2.2       5/3.9  4/1.9\n"
     "Each goal: questions most/mean, misses most/mean; * not proven best; ? too hard to settle.\n",
     ""},
    {"TradeoffsWriteNoResult", {"--tradeoffs", "-o", "x.txt"}, "A\n", kUtf8, 2, "",
     "orvella-tree: --output excludes --tradeoffs (see orvella-tree --help)\n"},
};

// The same list in Windows-1252 and in UTF-8 has the same tree, printed in the list's encoding.
const std::string kUmlautTree = "ä\n   ö\n      - ü\n\n   - ö\n\n- ä\n";
// The same tree with one byte for each letter: E4 is ä, F6 is ö and FC is ü in Windows-1252.
// Layout and line ends are equal to those of the UTF-8 text, so only the letters tell the two
// apart.
const std::string kUmlautTree1252 = "\xE4\n   \xF6\n      - \xFC\n\n   - \xF6\n\n- \xE4\n";

// Shared by a Windows-1252 row and a UTF-8 row, which must give identical bytes. The words take 1,
// 2 and 2 questions, mean 5/3 = 1.67, and 0, 1 and 2 misses, mean 1.0.
const std::string kUmlautJson =
    R"({"found":true,"misses":2,"goal":"first","optimal":true,"words":3,"tree":{"ask":"ä","yes":{"word":"ä"},)"
    R"("no":{"ask":"ö","yes":{"word":"ö"},"no":{"word":"ü"}}},"stats":{"questions":{"max":2,"mean":1.67},)"
    R"("misses":{"max":2,"mean":1.0}}})"
    "\n";

// These rows vary the bytes of the list rather than the options. In ForcedWindows1252 each umlaut
// is two letters: ä is C3 A4, ö is C3 B6 and ü is C3 BC. C3 is in all three words and cannot split
// them, so the tree asks B6 and then BC, and the words come out as the bytes that went in. Errors
// about standard input call it "-" and count lines from 1.
const CliCase kEncodingCases[] = {
    {"Windows1252", {}, "\xE4\n\xF6\n\xFC\n", kUtf8, 0, kUmlautTree1252, ""},
    {"Utf8", {}, "ä\nö\nü\n", kUtf8, 0, kUmlautTree, ""},
    {"Utf8FromWordFile", {"utf8.txt"}, "", kUtf8, 0, kUmlautTree, ""},
    {"Utf8WithBomPrintsNoBom", {}, "\xEF\xBB\xBFä\r\nö\r\nü\r\n", kUtf8, 0, kUmlautTree, ""},
    {"ForcedUtf8", {"--encoding", "utf-8"}, "ä\nö\nü\n", kUtf8, 0, kUmlautTree, ""},
    {"ForcedAuto", {"--encoding", "auto"}, "\xE4\n\xF6\n\xFC\n", kUtf8, 0, kUmlautTree1252, ""},
    // Asked for, the bytes of UTF-8 are words of Windows-1252 as they are.
    {"ForcedWindows1252", {"--encoding", "windows-1252"}, "ä\nö\nü\n", kUtf8, 0,
     "\xB6\n   \xBC\n      - \xC3\xA4\n\n   - \xC3\xBC\n\n- \xC3\xB6\n", ""},
    {"ForcedUtf8RefusesOtherBytes", {"--encoding", "utf-8"}, "A\n\xE4\n", kUtf8, 1, "",
     "orvella-tree: -, line 2: byte 0xE4 is not UTF-8\n"},
    {"CharacterNotInWindows1252", {}, "CAT\nŐR\n", kUtf8, 1, "",
     "orvella-tree: -, line 2: \"Ő\" (U+0150) is not in Windows-1252\n"},
    {"CharacterNotInWindows1252InWordFile", {"refused.txt"}, "", kUtf8, 1, "",
     "orvella-tree: refused.txt, line 3: \"😀\" (U+1F600) is not in Windows-1252\n"},
    // JSON is UTF-8 whatever the list's encoding.
    {"JsonOfWindows1252", {"--json"}, "\xE4\n\xF6\n\xFC\n", kUtf8, 0, kUmlautJson, ""},
    {"JsonOfUtf8", {"--json"}, "ä\nö\nü\n", kUtf8, 0, kUmlautJson, ""},
    {"SuggestInUtf8", {"--suggest"}, "NÖ\nÖN\nCAT\nCOW\nDOG\n", kUtf8, 0, "ÖN\n", "NÖ and ÖN use the same letters\n"},
    {"SuggestInWindows1252", {"--suggest"}, "N\xD6\n\xD6N\nCAT\n", kUtf8, 0, "\xD6N\n",
     "N\xD6 and \xD6N use the same letters\n"},
    {"SuggestJsonOfWindows1252", {"--suggest", "--json"}, "N\xD6\n\xD6N\nCAT\n", kUtf8, 0,
     R"({"drop":["ÖN"],"reasons":["NÖ and ÖN use the same letters"],"fewest":true,"unsettled":false,"misses":2})"
     "\n",
     ""},
};

// CliTest is already a testing::Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second testing::Test base and make the class ambiguous. Both
// tables run through this one class.
class CliCaseTest : public CliTest, public testing::WithParamInterface<CliCase> {};

// SetUp makes a new folder for each parameter, so no row sees a file another row left behind, and
// the rows can run in any order. All three word files are written for every row, whether it names
// one or not.
TEST_P(CliCaseTest, PrintsAndExits) {
  const auto& c = GetParam();
  // Lone carriage returns end the lines here. Since the WordFile row expects the usual tree of
  // three words, this also checks that the old line ending is understood; changing it to line
  // feeds would lose that check without any test failing.
  Make("words.txt", "CAT\rCOW\rDOG\r");
  Make("utf8.txt", "ä\nö\nü\n");
  Make("refused.txt", "ä\nö\n😀\n");
  // The input is written to the standard input file even when the row names a word file. Rows with
  // an empty input therefore read an empty file and never wait for a terminal.
  const Outcome run = Tree(c.args, c.input, c.env);
  // These are EXPECT and not ASSERT so that a wrong status still shows both texts, which usually
  // tell why.
  EXPECT_EQ(run.status, c.status);
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.err, c.err);
}

// The generator turns the row's name into the test's name, for example
// Cases/CliCaseTest.PrintsAndExits/StandardInput, which can be given to a test filter. Without it
// the tests would be numbered, and a new row in the middle would rename those after it.
INSTANTIATE_TEST_SUITE_P(Cases, CliCaseTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
// The prefix of its own keeps these tests apart from the first table's, so a name has to be unique
// within one table only.
INSTANTIATE_TEST_SUITE_P(Encodings, CliCaseTest, testing::ValuesIn(kEncodingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A list with more questions than a search can hold is unsettled, never
// proven to have no tree, and the suggestion gives no reason it cannot prove.
TEST_F(CliTest, MoreQuestionsThanPlacesAreUnsettled) {
  std::string list;
  for (const auto& w : orvella::wordgen::MoreQuestionsThanPlaces()) list += w + '\n';
  // Five is the largest allowance the program takes, and all five kinds of question are switched
  // on, so that the number of possible questions is as large as the options let it be.
  const std::vector<std::string> every{"--misses", "5", "--ask", "contains,first,last,second,double"};
  // Takes its list by value because it puts the shared options in front of the extra ones; the
  // shared list itself stays unchanged for the next call.
  const auto with = [&](std::vector<std::string> more) {
    more.insert(more.begin(), every.begin(), every.end());
    return Tree(more, list);
  };
  // An unsettled search has a sentence of its own. "No Solution found!" would claim a proof that
  // there is no tree.
  EXPECT_EQ(with({}).out, "Too hard to settle within the work allowed.\n");
  // In the JSON, found false together with optimal false stands for unsettled. A proven absence
  // has found false with optimal true, as in the JsonWithoutATree row. The search text leaves out
  // the rest of the document on purpose.
  EXPECT_NE(with({"--json"}).out.find(R"("found":false,"misses":5,"goal":"first","optimal":false)"), std::string::npos);
  const Outcome suggest = with({"--suggest"});
  EXPECT_EQ(suggest.status, 0);
  // The whole of standard error is compared, so a further line, such as a claim of too many words,
  // would fail the test.
  EXPECT_EQ(suggest.err, "too hard to settle for 5 *no* answers within the work allowed\n");
}

// The result file is written in the list's encoding, byte-order mark and all.
TEST_F(CliTest, ResultFileInTheListsEncoding) {
  // The expected file has CR LF at each line end although the input has bare line feeds and
  // standard output keeps them too. The third case puts the three bytes of the byte-order mark in
  // front of this same text.
  const std::string utf8 = "ä\r\n   ö\r\n      - ü\r\n\r\n   - ö\r\n\r\n- ä\r\n";
  const struct {
    std::string input;
    std::string result;
  } cases[] = {
      {"\xE4\n\xF6\n\xFC\n", "\xE4\r\n   \xF6\r\n      - \xFC\r\n\r\n   - \xF6\r\n\r\n- \xE4\r\n"},
      {"ä\nö\nü\n", utf8},
      {"\xEF\xBB\xBFä\nö\nü\n", "\xEF\xBB\xBF" + utf8},
  };
  // All cases write the same result.txt in one folder. The three expected contents differ from
  // each other, so a file left by the previous case cannot make the next one pass.
  for (const auto& c : cases) {
    const Outcome run = Tree({"-o", "result.txt"}, c.input);
    EXPECT_EQ(run.status, 0);
    // Bytes opens the file in binary mode, so carriage returns and the byte-order mark reach the
    // comparison untouched.
    EXPECT_EQ(Bytes(dir_ / "run" / "result.txt"), c.result);
  }
}

// A full disk: whatever the program prints is lost, and it says so.
TEST_F(CliTest, FullStandardOutputFails) {
  // The first, empty set of arguments is the plain run. The element type is spelled out there
  // because a bare pair of braces would not tell the compiler what the list holds.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"--suggest"}, {"--json"}, {"-o", "result.txt"}, {"--help"}, {"--version"}}) {
    // NO and ON have the same letters, so --suggest has a word to print. With a list that has a
    // tree it would print nothing, and a full disk could not be noticed. The file is written by
    // hand because Tree has no parameter for the output's destination, while TreeFrom has.
    std::ofstream(dir_ / "stdin") << "NO\nON\nCAT\nCOW\nDOG\n";
    // On Linux every write to /dev/full fails with "No space left on device". As a destination is
    // given, TreeFrom leaves the outcome's out empty, so only the status and standard error can be
    // checked.
    const Outcome run = TreeFrom(args, dir_ / "stdin", kUtf8, "/dev/full");
    EXPECT_EQ(run.status, 1) << args.size();
    // For --suggest this also means that the reason, "NO and ON use the same letters", is not
    // printed when the word itself could not be.
    EXPECT_EQ(run.err, "orvella-tree: cannot write to standard output: No space left on device\n");
  }
  EXPECT_FALSE(fs::exists(dir_ / "run" / "result.txt"));  // the tree did not get out: no result either
}

// The walk prints as it goes: a full disk fails it at the end as well.
TEST_F(CliTest, WalkIntoFullStandardOutputFails) {
  Make("words.txt", "CAT\nCOW\nDOG\n");
  // Two yes answers lead through C and A to CAT, so the walk reaches its word and the failure can
  // only come from the output, not from answers that ran out.
  std::ofstream(dir_ / "stdin") << "y\ny\n";
  const Outcome run = TreeFrom({"--walk", "words.txt"}, dir_ / "stdin", kUtf8, "/dev/full");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "orvella-tree: cannot write to standard output: No space left on device\n");
}

// TreeIntoClosedPipe restores the default action of SIGPIPE before it starts the program. A
// program that leaves it so is killed by its first write and gives -1 here; status 1 with the
// message shows that it gets the write error and reports it.
TEST_F(CliTest, ClosedPipeFails) {
  const Outcome run = TreeIntoClosedPipe({}, "CAT\nCOW\nDOG\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "orvella-tree: cannot write to standard output: Broken pipe\n");
}

TEST_F(CliTest, ResultFileHasCrLfLines) {
  // The file exists beforehand so that the run has to replace it. If the result were added to the
  // old text, the comparison at the end would fail.
  Make("result.txt", "an older, longer result\r\n");
  const Outcome run = Tree({"-o", "result.txt"}, "CAT\nCOW\nDOG\n");
  EXPECT_EQ(run.status, 0);
  // With -o the tree is still printed, and with bare line feeds; only the file gets CR LF.
  EXPECT_EQ(run.out, kSevenLines);
  EXPECT_EQ(Bytes(dir_ / "run" / "result.txt"), "C\r\n   - DOG\r\n\r\nA\r\n   - COW\r\n\r\n- CAT\r\n");
}

// /dev/zero never ends, but its first byte already ends the text.
TEST_F(CliTest, EndlessInputEndsAtItsFirstNul) {
  // Calls TreeFrom directly because the input is a device and not text to be written to a file
  // first. A program that read on to the end of its input would never return, and std::system
  // would wait with it.
  const Outcome run = TreeFrom({}, "/dev/zero");
  EXPECT_EQ(run.status, 0);
  // A NUL as the first byte leaves an empty list, which prints nothing and is no error.
  EXPECT_EQ(run.out, "");
}

TEST_F(CliTest, HelpAndVersion) {
  const Outcome help = Tree({"--help"}, "");
  EXPECT_EQ(help.status, 0);
  // The help is searched for a few words instead of being compared whole, so its wording may
  // change freely. A failure prints the full text.
  EXPECT_NE(help.out.find("WORDFILE"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("-o"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("--suggest"), std::string::npos) << help.out;
  const Outcome version = Tree({"--version"}, "");
  EXPECT_EQ(version.status, 0);
  // The version line is compared exactly, so a new version number has to be entered here as well.
  EXPECT_EQ(version.out, "orvella-tree 1.0\n");
}

TEST_F(CliTest, SuggestTakesNoResultFile) {
  const Outcome run = Tree({"--suggest", "-o", "result.txt"}, "CAT\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // Refusing the options must happen before the result file is opened; otherwise an empty file
  // would be left, or an older result lost.
  EXPECT_FALSE(fs::exists(dir_ / "run" / "result.txt"));
}

TEST_F(CliTest, UnknownOptionFails) {
  const Outcome run = Tree({"--colour"}, "CAT\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // Only the option's name is looked for, which leaves the rest of the message free to change.
  EXPECT_NE(run.err.find("--colour"), std::string::npos) << run.err;
}

// A terminal in ISO-8859-1 gets the message in ISO-8859-1; a file name given
// in that code comes back as it was typed.
TEST_F(CliTest, MessageInTheLocalesCharacterSet) {
  // The locale is built inside the test's folder, so it needs no rights on the system and TearDown
  // removes it with everything else.
  const auto locales = dir_ / "locales";
  fs::create_directory(locales);
  const std::string make =
      "localedef -i de_DE -f ISO-8859-1 " + Quote((locales / "de_DE.ISO-8859-1").string()) + " >/dev/null 2>&1";
  // localedef, or the sources it reads, may not be installed. That says nothing about the program,
  // so the test is skipped and not failed.
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "cannot make an ISO-8859-1 locale here";
  // The last argument holds two assignments, and TreeFrom passes it to the shell unquoted, so they
  // arrive as two words for env. The path is quoted here for that reason. LOCPATH makes the C
  // library look for locales in the folder just filled.
  const Outcome run = Tree({"fehlt-\xE4.txt"}, "", "LOCPATH=" + Quote(locales.string()) + " LC_ALL=de_DE.ISO-8859-1");
  EXPECT_EQ(run.status, 1);
  // The literal is split after \xF6 because a hex escape takes as many hex digits as follow: the
  // two letters f of "öffnen" would otherwise become part of the number.
  EXPECT_EQ(run.err,
            "orvella-tree: Kann Datei fehlt-\xE4.txt nicht \xF6"
            "ffnen\n");
}

}  // namespace

// The lines a JSON tree stands for, written out from the JSON alone.
void JsonLines(const nlohmann::json& node, const std::string& indent, bool lower, std::string& out) {
  // A leaf ends the recursion. It writes the word alone, without other spellings, so the function
  // suits trees built without spelling variants.
  if (node.contains("word")) {
    out += indent + "- " + node["word"].get<std::string>() + "\n";
    return;
  }
  std::string letter = node["ask"].get<std::string>();
  // Headings switch case with each step into a no branch, so that nested questions are easier to
  // tell apart: A, then b, then C down a row of no answers. Adding 32 turns an ASCII capital into
  // its small letter. A letter of two bytes in UTF-8 fails the size test and stays as it is.
  if (lower && letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z') letter[0] = static_cast<char>(letter[0] + 32);
  out += indent + letter + "\n";
  // No comes first, as in the printed lines, three spaces deeper and in the other case. The yes
  // branch below keeps both the indent and the case, so a row of yes answers runs straight down
  // the page.
  JsonLines(node["no"], indent + "   ", !lower, out);
  out += "\n";
  JsonLines(node["yes"], indent, lower, out);
}

// The trade-offs of fixed sequences: each allowance's row without a slip,
// then the same allowances' rows marked fixed.
TEST_F(CliTest, TradeoffsOfFixedSequencesJson) {
  const Outcome run = Tree({"--tradeoffs", "--fixed", "--json"}, "A\nB\nC\nAB\n");
  // ASSERT, because parsing the output of a failed run would throw and hide the real cause.
  ASSERT_EQ(run.status, 0);
  const auto rows = nlohmann::json::parse(run.out);
  // Six allowances, 0 to 5 misses, once for the plain trees and once for the fixed sequences.
  ASSERT_EQ(rows.size(), 12U);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    EXPECT_EQ(rows[r]["misses"], r % 6);
    // The plain rows lack the key altogether, so its presence is tested and not its value.
    EXPECT_EQ(rows[r].contains("fixed"), r >= 6);
    // Two misses are needed for A, B, C and AB. Whichever letter comes first, no leaves at least
    // two words: B and C after A, A and C after B, or A, B and AB after C. With only one miss
    // allowed, none is left to tell those apart. The fixed sequences start at two as well.
    EXPECT_EQ(rows[r]["tree"], r % 6 >= 2);
  }
}

// With weights each cell adds the figures a spectator drawn by the weights
// expects, in the text and in the JSON; they are those of the tree the same
// allowance and goal build on their own.
TEST_F(CliTest, TradeoffsByWeight) {
  // COW has no mark and counts as 1, so the weights are 3, 1 and 2, six in all.
  const std::string list = "CAT *3\nCOW\nDOG *2\n";
  const Outcome text = Tree({"--tradeoffs", "--weights"}, list);
  ASSERT_EQ(text.status, 0);
  // The figures in brackets are the weighted ones. Asking C and then A takes CAT, COW and DOG 2, 2
  // and 1 questions: (3*2 + 1*2 + 2*1) / 6 = 1.7, and the misses are (0 + 1 + 2) / 6 = 0.5. For
  // fewest-questions CAT comes after one question, a no: (3*1 + 1*2 + 2*2) / 6 = 1.5, with misses
  // (3 + 1 + 0) / 6 = 0.7. The plain means beside them do not change.
  EXPECT_NE(text.out.find("\n1       yes   2/1.7  1/0.7  (1.7/0.5)      2/1.7  1/0.7  (1.7/0.5)      "
                          "2/1.7  1/0.7  (1.5/0.7)      2/1.7  1/0.7  (1.7/0.5)\n"),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("\n(By weight: the questions and misses a spectator drawn by the weights meets on average.)\n"),
            std::string::npos);
  const Outcome json = Tree({"--tradeoffs", "--weights", "--json"}, list);
  ASSERT_EQ(json.status, 0);
  int cells = 0;
  // A row without a tree has an empty goals object, so it adds no cells and starts no run of its
  // own.
  for (const auto& row : nlohmann::json::parse(json.out))
    for (const auto& [goal, cell] : row["goals"].items()) {
      const std::string misses = std::to_string(row["misses"].get<int>());
      std::vector<std::string> args{"--weights", "--json", "--misses", misses, "--goal", goal};
      // A plain row gets no --slip option, so its cell is compared with what the program does by
      // default.
      if (row["slip"] != "none") args.insert(args.end(), {"--slip", row["slip"].get<std::string>()});
      const Outcome alone = Tree(args, list);
      ASSERT_EQ(alone.status, 0) << alone.err;
      // Both values are read from the program's JSON, so they went through the same rounding and
      // can be compared exactly.
      EXPECT_EQ(cell["expected"], nlohmann::json::parse(alone.out)["stats"]["expected"]) << goal << " misses " << misses;
      ++cells;
    }
  // Three kinds of slip, the allowances 1 to 5 and four goals make 60 cells; no misses at all
  // leaves no tree for three words. Without this count the loop would also pass if the table came
  // out empty.
  EXPECT_EQ(cells, 3 * 5 * 4);
}

// The JSON tree is the tree the lines show, whatever the misses and the goal.
TEST_F(CliTest, JsonTreeRendersToTheLines) {
  // The first argument grows with the seed: 7, 10, 13, 16, 19 and 22. With three allowances and
  // three goals this makes 54 pairs of runs.
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    std::string input;
    for (const auto& w : orvella::wordgen::DictionaryWords(4 + 3 * seed, seed)) input += w + "\n";
    for (const char* misses : {"1", "2", "3"})
      for (const char* goal : {"first", "fewest-misses", "fewest-questions"}) {
        // The trace carries the whole list, so a failure can be repeated by hand from the test's
        // output.
        SCOPED_TRACE(input + " misses " + misses + " goal " + goal);
        const Outcome lines = Tree({"--misses", misses, "--goal", goal}, input);
        const Outcome json = Tree({"--misses", misses, "--goal", goal, "--json"}, input);
        ASSERT_EQ(json.status, 0);
        const auto doc = nlohmann::json::parse(json.out);
        std::string rendered;
        // Without a tree the JSON has null in its place, which JsonLines could not read, so the
        // sentence the lines print is put in directly.
        if (!doc["found"].get<bool>())
          rendered = "No Solution found!\n";
        else
          JsonLines(doc["tree"], "", false, rendered);
        EXPECT_EQ(rendered, lines.out);
      }
  }
}

// --chart writes the file its extension names, and nothing on standard
// output; the page size and the settings reach it.
TEST_F(CliTest, ChartFiles) {
  if (!ORVELLA_CHARTS_BUILT_IN) GTEST_SKIP() << "charts are not built in";
  // Ten words, with Sagittarius among them, since that is the leaf the SVG case looks for.
  const std::string zodiac = "Aries\nTaurus\nGemini\nCancer\nLeo\nVirgo\nLibra\nScorpio\nSagittarius\nCapricorn\n";
  struct Case {
    std::vector<std::string> args;
    std::string file;
    std::string starts;   // the format's signature
    std::string holds;    // a text the file holds
  };
  // PDF sizes are in points, 72 to the inch. A6 turned on its side is 148 mm wide, 148 / 25.4 * 72
  // = 419.5, hence 420; letter is 8.5 by 11 inches, hence 612 by 792. The search texts stop early
  // so that the rest of the box may be written in any form. The name card.PDF checks that the
  // extension's case does not matter, and --misses 0 that a list without a tree still gets a
  // chart.
  const Case cases[] = {
      {{"--chart", "card.pdf"}, "card.pdf", "%PDF-", "MediaBox [0 0 595"},  // A4
      {{"--chart", "card.pdf", "--page", "A6", "--landscape"}, "card.pdf", "%PDF-", "MediaBox [0 0 420"},
      {{"--chart", "card.PDF", "--page", "letter"}, "card.PDF", "%PDF-", "MediaBox [0 0 612.000000 792"},
      {{"--chart", "card.svg"}, "card.svg", "<?xml", ">Sagittarius</text>"},
      {{"--chart", "card.svg", "--misses", "0"}, "card.svg", "<?xml", ">No Solution found!</text>"},
      {{"--chart", "card.png", "--goal", "fewest-questions"}, "card.png", "\x89PNG", "IHDR"},
  };
  for (const auto& c : cases) {
    // File names recur, but together with the number of arguments they are unique: card.pdf comes
    // with 2 and with 5, card.svg with 2 and with 4.
    SCOPED_TRACE(c.args[1] + " " + std::to_string(c.args.size()));
    // Some cases share a file name. Without the removal a run that wrote nothing could pass on the
    // file of the case before it.
    fs::remove(dir_ / "run" / c.file);
    const Outcome run = Tree(c.args, zodiac);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    const std::string bytes = Bytes(dir_ / "run" / c.file);
    // If the file is missing, Bytes gives an empty string; substr then returns an empty string
    // too, and the comparison fails without an exception.
    EXPECT_EQ(bytes.substr(0, c.starts.size()), c.starts);
    EXPECT_NE(bytes.find(c.holds), std::string::npos);
  }
}

// The chart module gets each question's kind, each leaf's other spellings
// and the questions that slipped on the way to a leaf only a slip reaches: a
// first-letter question drawn as a plain letter misleads, and so does a word
// only a slip reaches drawn as an honest leaf.
TEST_F(CliTest, ChartKeepsKindsSpellingsAndSlips) {
  if (!ORVELLA_CHARTS_BUILT_IN) GTEST_SKIP() << "charts are not built in";
  // Each text to find runs from the end of the opening tag to the closing tag, so it must be the
  // end of a text element and not a part of a longer label. NO and ON can only be split by their
  // first letter, which forces that kind of question into the first chart. In the last case Leo
  // stands at a leaf reached by overlooking its E.
  const struct {
    std::vector<std::string> args;
    std::string input;
    std::string holds;
  } cases[] = {
      {{"--chart", "c.svg", "--ask", "contains,first"}, "NO\nON\n", ">first N?</text>"},
      {{"--chart", "c.svg", "--ask", "last"}, "AB\nBA\n", ">last A?</text>"},
      {{"--chart", "c.svg", "--variants", "--misses", "1"}, "AB|AC\nABC\n", ">AB (AC)</text>"},
      {{"--chart", "c.svg", "--slip", "overlooked"},
       "Aries\nTaurus\nGemini\nCancer\nLeo\nVirgo\nLibra\nScorpio\nSagittarius\nCapricorn\nAquarius\nPisces\n",
       ">Leo (slip: E)</text>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.holds);
    // All cases write c.svg, so the previous chart has to go before the next run.
    fs::remove(dir_ / "run" / "c.svg");
    const Outcome run = Tree(c.args, c.input);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(Bytes(dir_ / "run" / "c.svg").find(c.holds), std::string::npos);
  }
}

TEST_F(CliTest, ChartOfUnknownTypeFails) {
  if (!ORVELLA_CHARTS_BUILT_IN) GTEST_SKIP() << "charts are not built in";
  const Outcome run = Tree({"--chart", "card.txt"}, "CAT\nCOW\nDOG\n");
  // An unknown extension is a failure of the work, status 1, while the unknown page size further
  // down is refused with the command line, status 2. Neither may leave a file behind.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "orvella-tree: Cannot tell the chart's type from the name card.txt: it must end in .pdf, .svg or .png\n");
  EXPECT_FALSE(fs::exists(dir_ / "run" / "card.txt"));
  const Outcome page = Tree({"--chart", "card.pdf", "--page", "A3"}, "CAT\n");
  EXPECT_EQ(page.status, 2);
  EXPECT_FALSE(fs::exists(dir_ / "run" / "card.pdf"));
}
// Built without Qt, --chart says so before it reads the words.
TEST_F(CliTest, ChartNotBuiltInSaysSo) {
  // The counterpart of the skips in the other chart tests: a build with charts runs those, and a
  // build without them runs this one.
  if (ORVELLA_CHARTS_BUILT_IN) GTEST_SKIP() << "charts are built in";
  const Outcome run = Tree({"--chart", "card.pdf"}, "CAT\nCOW\nDOG\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "orvella-tree: charts are not built into this orvella-tree\n");
  EXPECT_FALSE(fs::exists(dir_ / "run" / "card.pdf"));
}

// A UTF-8 list hears its questions and its word in UTF-8, a Windows-1252 one in
// Windows-1252.
TEST_F(CliTest, WalkSpeaksTheListsEncoding) {
  // The two files hold the same three words, Ä, BÄ and C: Ä is C3 84 in UTF-8 and C4 in
  // Windows-1252. The program is not told which is which and has to find out from the bytes.
  Make("utf8.txt", "\xC3\x84\nB\xC3\x84\nC\n");
  Make("cp1252.txt", "\xC4\nB\xC4\nC\n");
  const Outcome utf8 = Tree({"--walk", "utf8.txt"}, "y\ny\n");
  EXPECT_EQ(utf8.status, 0);
  EXPECT_EQ(utf8.out, "Does your word contain \xC3\x84?\nDoes your word contain B?\nYour word: B\xC3\x84\n");
  const Outcome cp1252 = Tree({"--walk", "cp1252.txt"}, "y\ny\n");
  EXPECT_EQ(cp1252.status, 0);
  EXPECT_EQ(cp1252.out, "Does your word contain \xC4?\nDoes your word contain B?\nYour word: B\xC4\n");
}

// Answers every question both ways, one run of the program for each answer
// sequence, with every spelling of yes and no in turn; each word is at the end
// of one path, and each answer on it is true of the word.
TEST_F(CliTest, WalkEveryPathReachesEveryWord) {
  struct List {
    std::vector<std::string> words;
    std::vector<std::string> args;
  };
  // The second list is a chain: each of its words has one letter of its own, so a yes ends the
  // walk at once, and D is reached by three misses. The third has a single word, which the walk
  // names without asking anything.
  const List lists[] = {
      {{"ARIES", "TAURUS", "GEMINI", "CANCER", "LEO", "VIRGO", "LIBRA", "SCORPIO", "SAGITTARIUS", "CAPRICORN",
        "AQUARIUS", "PISCES"},
       {"--goal", "fewest-misses"}},
      {{"A", "B", "C", "D"}, {"--misses", "3"}},
      {{"magic"}, {}},
  };
  const std::string yes[] = {"y", "yes", "j", "ja", "Y"}, no[] = {"n", "no", "nein", "NEIN"};
  // Runs on across all the lists, so the spellings of the answers keep changing and do not start
  // again with each list.
  int spelling = 0;
  for (const auto& list : lists) {
    std::string file;
    for (const auto& w : list.words) file += w + "\n";
    Make("list.txt", file);
    std::vector<std::string> args = list.args;
    args.insert(args.end(), {"--walk", "list.txt"});
    // A multiset keeps repeated words, so a word found at the end of two paths shows up as a
    // difference at the end.
    std::multiset<std::string> reached;
    // Answer sequences still to run, each with the letters asked on the way.
    std::vector<std::pair<std::string, std::vector<std::pair<char, bool>>>> todo{{"", {}}};
    // The sequences are used as a stack. Each run either ends at a word or is replaced by two
    // sequences longer by one answer, so the loop ends when every branch has reached its word.
    while (!todo.empty()) {
      // The entry is copied before it is popped, because pop_back destroys it; a reference would
      // be left dangling.
      const auto [input, steps] = todo.back();
      todo.pop_back();
      const Outcome run = Tree(args, input);
      // Takes the last line with its newline. The search starts two characters before the end to
      // pass over the closing newline and find the one before it. When there is only one line,
      // rfind returns npos, and npos + 1 wraps to 0, which gives the whole text.
      const std::string last = run.out.substr(run.out.rfind('\n', run.out.size() - 2) + 1);
      if (last.starts_with("Your word: ")) {
        EXPECT_EQ(run.status, 0);
        // "Your word: " has 11 characters, and the 12 taken from the length cover those and the
        // newline. For "Your word: LEO\n" that is 15 - 12 = 3.
        const std::string word = last.substr(11, last.size() - 12);
        reached.insert(word);
        // Each answer given on the way must agree with the word: yes if the letter is in it, no if
        // not. This holds because the lists are walked with questions about contained letters
        // only.
        for (const auto& [letter, answer] : steps) EXPECT_EQ(word.find(letter) != std::string::npos, answer) << word;
        continue;
      }
      // No word yet means that the answers ran out, which the program reports with status 1.
      // ASSERT stops the test here, since the code below relies on the last line being a question.
      ASSERT_EQ(run.status, 1) << run.out;
      ASSERT_TRUE(last.starts_with("Does your word contain ")) << run.out;
      // "Does your word contain " is 23 characters long, so the letter stands at index 23. It is
      // read as one byte, which is enough for these ASCII lists.
      const char letter = last[23];
      for (const bool answer : {true, false}) {
        auto more = steps;
        more.emplace_back(letter, answer);
        // The program keeps nothing between runs, so the new input repeats all earlier answers and
        // adds one.
        todo.emplace_back(input + (answer ? yes[spelling % 5] : no[spelling % 4]) + "\n", more);
        ++spelling;
      }
    }
    // Equal only if every word was reached, none of them twice, and no other word turned up.
    EXPECT_EQ(reached, std::multiset<std::string>(list.words.begin(), list.words.end()));
  }
}

// --html writes the page in place of the lines; with --json the document is
// printed too, and the page holds the same one.
TEST_F(CliTest, HtmlPage) {
  const std::string animals = "CAT\nCOW\nDOG\n";
  // Cuts the JSON out of the script element in the page and parses it. The search for the closing
  // tag starts behind the opening one, so other scripts earlier in the page do not matter.
  const auto data = [](const std::string& html) {
    const std::string open = R"(<script type="application/json" id="tree">)";
    const auto start = html.find(open) + open.size();
    return nlohmann::json::parse(html.substr(start, html.find("</script>", start) - start));
  };
  const Outcome page = Tree({"--html", "animals.html", "--misses", "1", "--goal", "fewest-questions"}, animals);
  EXPECT_EQ(page.status, 0);
  EXPECT_EQ(page.out, "");
  EXPECT_EQ(page.err, "");
  const std::string html = Bytes(dir_ / "run" / "animals.html");
  EXPECT_TRUE(html.starts_with("<!DOCTYPE html>")) << html.substr(0, 100);
  // The page ends its last line with CR LF, as the result file does.
  EXPECT_TRUE(html.ends_with("</html>\r\n"));
  EXPECT_NE(html.find("<title>Word list</title>"), std::string::npos);  // from standard input
  const Outcome json = Tree({"--json", "--misses", "1", "--goal", "fewest-questions"}, animals);
  // The parsed documents are compared, not their text, so spacing and the order of the keys may
  // differ between the page and standard output.
  EXPECT_EQ(data(html), nlohmann::json::parse(json.out));

  Make("words.txt", "A\nB\n");
  // No misses for two words leaves no tree. The page must be written all the same and hold the
  // same answer as the document printed beside it.
  const Outcome both = Tree({"--json", "--html", "nothing.html", "--misses", "0", "words.txt"}, "");
  EXPECT_EQ(both.status, 0);
  EXPECT_EQ(both.out, R"({"found":false,"misses":0,"goal":"first","optimal":true,"words":2,"tree":null,"stats":null})"
                      "\n");
  const std::string none = Bytes(dir_ / "run" / "nothing.html");
  EXPECT_NE(none.find("<title>words</title>"), std::string::npos);  // the word file's name
  EXPECT_FALSE(data(none)["found"].get<bool>());
}

TEST_F(CliTest, HtmlCombinations) {
  Make("words.txt", "CAT\nCOW\nDOG\n");
  // The field files names what the run must leave behind; those of the three possible files that
  // are not listed must not exist. The refused combinations have an empty list, so they also check
  // that nothing is written before the refusal.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string out;
    std::string err;
    std::vector<std::string> files;
  } cases[] = {
      {{"--html", "p.html", "-o", "r.txt", "--stats", "words.txt"}, 0, "",
       "3 words · up to 2 questions, 1.7 on average · up to 1 miss, 0.7 on average\n", {"p.html", "r.txt"}},
      {{"--html", "p.html", "--chart", "c.svg", "words.txt"}, 0, "", "", {"p.html", "c.svg"}},
      {{"--html", "p.html", "--walk", "words.txt"}, 2, "", "orvella-tree: --html excludes --walk (see orvella-tree --help)\n", {}},
      {{"--html", "p.html", "--suggest", "words.txt"}, 2, "",
       "orvella-tree: --suggest excludes --html (see orvella-tree --help)\n", {}},
      {{"--html", "", "words.txt"}, 2, "", "orvella-tree: --html: needs a file name (see orvella-tree --help)\n", {}},
      {{"--html", "nowhere/p.html", "words.txt"}, 1, "", "orvella-tree: Kann Datei nowhere/p.html nicht erstellen\n", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1] + " " + c.args[2]);
    // The cases share file names, and a file from an earlier case would be mistaken for one
    // written by this run.
    for (const char* f : {"p.html", "r.txt", "c.svg"}) fs::remove(dir_ / "run" / f);
    const Outcome run = Tree(c.args, "");
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    // Looks at all three names in every case, so a file too many fails just as one that is missing
    // does.
    for (const char* f : {"p.html", "r.txt", "c.svg"})
      EXPECT_EQ(fs::exists(dir_ / "run" / f), std::find(c.files.begin(), c.files.end(), f) != c.files.end()) << f;
  }
}
