/*
 * Turns settings and list lines into what a tree search takes, and the search's solution into the
 * lines and sentences shown to the user. JSON settings are checked one by one, and the first bad
 * one ends the reading with an exception. The list is made from the raw lines with the same
 * variants and weights flags; after the search, the result lines and the notes are both drawn from
 * that list and the solution. No state is kept between calls.
 */
#include "page/build.h"

#include <stdexcept>
#include <utility>

#include "listfile/cp1252.h"
#include "page/document.h"
#include "tree/fixed.h"
#include "tree/slips.h"
#include "tree/texts.h"
#include "tree/tradeoffs.h"
#include "tree/weights.h"

namespace orvella::page {

namespace {

[[noreturn]] void Refuse(const std::string& name, const std::string& why) {
  throw std::invalid_argument(name + ": " + why);
}

// A setting's text: one of the names in `table`, or refused with the list of them.
template <class Table>
auto Named(const nlohmann::json& value, const std::string& name, const Table& table) {
  // Collects the names passed over, so it is the full list only when none matched. A value that is
  // no string matches nothing and is refused the same way.
  std::string known;
  for (const auto& choice : table) {
    if (value.is_string() && value.get<std::string>() == choice.name) return choice.value;
    if (!known.empty()) known += ',';
    known += choice.name;
  }
  Refuse(name, "not in {" + known + "}");
}

}  // namespace

std::vector<std::string> KindNames(std::string_view text) {
  // Starting with one empty name keeps back() valid from the first character on. Each comma opens
  // another, so "a,,b" gives "a", "" and "b", and a comma at the end leaves an empty last name for
  // the caller to refuse.
  std::vector<std::string> names{""};
  for (const char c : text) {
    if (c == ',')
      names.emplace_back();
    else
      names.back().push_back(c);
  }
  return names;
}

Spellings ListOf(LineList lines, bool variants, bool weights) {
  std::vector<std::uint64_t> weighed;
  // Weights come off before the spellings are parsed: they stand at the end of the whole line and
  // would otherwise be left in its last spelling.
  if (weights) weighed = TakeWeights(lines);
  Spellings list = variants ? ParseSpellings(lines) : PlainSpellings(std::move(lines));
  list.weights = std::move(weighed);
  return list;
}

void ForEachResultLine(const LineList& words, const Solution& solution,
                       const std::function<void(const std::string&)>& line) {
  if (solution.tree)
    ForEachLine(words, *solution.tree, line);
  else
    line(std::string(NoTreeLine(solution)));
}

Notes NotesOf(const Spellings& list, const SolveOptions& options, const Solution& solution, bool stats) {
  Notes notes;
  const bool slip = options.slip != Slip::None;
  if (!solution.tree && slip) notes.sentences.push_back(NoSlipTree(list, options, solution.optimal));
  if (!solution.tree && options.fixed) notes.sentences.push_back(NoFixedText(list, options, solution));
  if (!stats) return notes;
  // With a fixed sequence its sentence above says why: the words to drop
  // would be for a tree that asks anything.
  if (!solution.tree && !options.fixed) {
    // The reference points into notes.suggestion, so the suggestion is returned to the caller even
    // when its summary is empty and no sentence is added.
    const Suggestion& s = notes.suggestion.emplace(Suggest(list, options));
    // A search that gave up on a list with a tree has no words to drop.
    if (std::string why = Summary(list.words, s); !why.empty()) notes.sentences.push_back(std::move(why));
  } else if (solution.tree && !solution.tree->Empty()) {
    // The figures join into one sentence, parted by 0xB7, the middle dot as a single Windows-1252
    // byte; a UTF-8 dot here would turn into two characters when the notes are converted. A tree
    // that is empty gets no figures at all.
    std::string line = StatsLine(StatsOf(*solution.tree), solution.optimal);
    if (slip) line += " \xB7 " + SlipText(*solution.tree);
    if (options.fixed) line += " \xB7 " + FixedText(*solution.tree);
    if (!list.weights.empty()) line += " \xB7 " + ExpectedText(ExpectedOf(*solution.tree, list.weights));
    notes.sentences.push_back(std::move(line));
  }
  return notes;
}

BuildSettings SettingsOf(const nlohmann::json& settings) {
  if (!settings.is_object()) throw std::invalid_argument("the settings are no object");
  BuildSettings s;
  for (const auto& [name, value] : settings.items()) {
    if (name == "misses") {
      // The type is tested first, so that a string or 3.0 is refused here by name instead of
      // reaching get<int>().
      if (!value.is_number_integer() || value.get<int>() < 0 || value.get<int>() > kMostMisses)
        Refuse(name, "a whole number from 0 to " + std::to_string(kMostMisses));
      s.solve.misses = value.get<int>();
    } else if (name == "goal") {
      s.solve.goal = Named(value, name, kGoals);
    } else if (name == "slip") {
      s.solve.slip = Named(value, name, kSlips);
    } else if (name == "ask") {
      if (!value.is_string()) Refuse(name, "kinds separated by commas");
      // Clears the default kinds, so the names given replace them rather than add to them:
      // "contains,first" ends with just those two bits set. A name given twice sets the same bit
      // again.
      s.solve.asking.kinds = 0;
      for (const auto& kind : KindNames(value.get<std::string>())) {
        const auto k = KindNamed(kind);
        if (!k) Refuse(name, (kind.empty() ? "an empty name" : kind) + " not in {contains,first,last,second,double}");
        s.solve.asking.kinds |= KindBit(*k);
      }
    } else if (name == "avoid") {
      std::string bytes;
      // Utf8ToCp1252 returns npos when the whole text was converted, else where it stopped. The
      // string test must come first: get<std::string>() on another type throws the JSON library's
      // own error, which is not the std::invalid_argument callers are promised.
      if (!value.is_string() || Utf8ToCp1252(value.get<std::string>(), bytes) != std::string::npos)
        Refuse(name, "letters of Windows-1252");
      s.solve.asking.avoid = std::move(bytes);
    } else if (name == "variants" || name == "weights" || name == "fixed") {
      if (!value.is_boolean()) Refuse(name, "true or false");
      (name == "variants" ? s.variants : name == "weights" ? s.weights : s.solve.fixed) = value.get<bool>();
    } else {
      Refuse(name, "no such setting");
    }
  }
  // Checked after the loop because either setting may be read first; inside the "fixed" branch,
  // slip could still have its default.
  if (s.solve.fixed && s.solve.slip != Slip::None) Refuse("fixed", "a fixed sequence cannot allow for a slip");
  return s;
}

}  // namespace orvella::page
