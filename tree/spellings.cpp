/*
 * Splits each line at the mark into a word and its other spellings, keeping a word's index equal
 * to its line's, which `others` and the error messages rely on. Every spelling is checked, folded,
 * as it is read, so the first clash or empty spelling ends the parse.
 */
#include "tree/spellings.h"

#include <string_view>
#include <unordered_map>

#include "listfile/cp1252.h"
#include "tree/fold.h"

namespace orvella {

namespace {

std::string Quoted(std::string_view bytes) { return "\u201C" + Cp1252ToUtf8(bytes) + "\u201D"; }

}  // namespace

Spellings ParseSpellings(const LineList& lines) {
  Spellings list;
  list.words.reserve(lines.size());
  struct Seen {
    std::size_t line;
    bool variant;
  };
  std::unordered_map<std::string, Seen> seen;  // every spelling, folded
  const auto add = [&](std::string_view spelling, std::size_t line, bool variant) {
    const auto [at, fresh] = seen.try_emplace(Folded(spelling), Seen{line, variant});
    // Repeats within a line pass, as do equal first spellings of two lines. "No" then "on|no"
    // throws at the variant "no".
    if (fresh || at->second.line == line || (!variant && !at->second.variant)) return;
    throw SpellingError("Line " + std::to_string(line + 1) + ": the spelling " + Quoted(spelling) +
                        " is also a spelling of " + Quoted(list.words[at->second.line]) + " (line " +
                        std::to_string(at->second.line + 1) + ")");
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.find(kSpellingMark) == std::string::npos) {
      list.words.push_back(line);
      add(line, i, false);
      continue;
    }
    std::size_t start = 0;
    for (bool first = true;; first = false) {
      const std::size_t end = line.find(kSpellingMark, start);
      // For the last spelling `end` is npos and substr stops at the line's end; "A|" thus yields
      // an empty one.
      const std::string_view spelling = std::string_view(line).substr(start, end - start);
      if (spelling.empty())
        throw SpellingError("Line " + std::to_string(i + 1) + " has an empty spelling: " + Quoted(line));
      if (first)
        list.words.emplace_back(spelling);
      else
        list.others.push_back({std::string(spelling), static_cast<std::uint32_t>(i)});
      add(spelling, i, !first);
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  return list;
}

// The mark is not looked for: "A|B" stays one word.
Spellings PlainSpellings(LineList words) { return {std::move(words), {}, {}}; }

}  // namespace orvella
