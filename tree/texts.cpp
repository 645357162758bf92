#include "tree/texts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tree/names.h"
#include "tree/signature.h"

namespace orvella {

namespace {

std::string JoinWords(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

// What a group of spellings that no question tells apart has in common: the
// same letters, or (where only some questions may be asked) less.
std::string AlikeText(const std::vector<std::string>& spellings) {
  const Signature first(spellings.front());
  const bool same = std::all_of(spellings.begin(), spellings.end(), [&](const auto& w) { return Signature(w) == first; });
  return same ? " use the same letters" : " cannot be told apart by the questions asked";
}

std::string SameLettersLine(const LineList& words, const std::vector<std::size_t>& group) {
  std::vector<std::string> spellings;
  for (auto i : group)
    if (std::find(spellings.begin(), spellings.end(), words[i]) == spellings.end()) spellings.push_back(words[i]);
  if (spellings.size() == 1) {
    if (spellings.front().empty()) return std::to_string(group.size()) + " empty words cannot be told apart";
    return spellings.front() + " is in the list " + std::to_string(group.size()) + " times";
  }
  const std::string alike = AlikeText(spellings);
  // Keep the line short: case variants of a long word can be many.
  constexpr std::size_t kShown = 4;
  if (spellings.size() > kShown + 1) {
    const std::size_t more = spellings.size() - kShown;
    spellings.resize(kShown);
    spellings.push_back(std::to_string(more) + " more");
  }
  return JoinWords(spellings) + alike;
}

// "Lybra (Libra) and Lyra use the same letters": another spelling names its word.
std::string ClashLine(const LineList& words, const std::vector<Suggestion::Spelt>& clash) {
  std::vector<std::string> spellings, names;
  for (const auto& c : clash) {
    spellings.push_back(c.spelling);
    names.push_back(c.spelling == words[c.word] ? c.spelling : c.spelling + " (" + words[c.word] + ")");
  }
  return JoinWords(names) + AlikeText(spellings);
}

// "avoiding B, D and P leaves no tree"
std::string AvoidedLine(const std::string& letters) {
  std::vector<std::string> names;
  for (char l : letters) names.emplace_back(1, l);
  return "avoiding " + JoinWords(names) + " leaves no tree";
}

// "too many words for two *no* answers", and with a slip allowed "... and a slip".
std::string TooManyLine(const Suggestion& s) {
  const char* count = s.allowance == 1 ? "one *no* answer" : s.allowance == 2 ? "two *no* answers" : nullptr;
  std::string answers = count ? std::string(count) : std::to_string(s.allowance) + " *no* answers";
  if (s.slipped) answers += " and a slip";
  if (s.unsettled) return "too hard to settle for " + answers + " within the work allowed";
  return "too many words for " + answers;
}

// x to one decimal as its exact binary value rounds, halves to even, as
// std::to_chars would write it. Not printf: the window's locale may want a
// decimal comma. Worked out by hand, since not every standard library
// (WebAssembly's) has to_chars for floating point. The figures are counts
// and means far below 2^53.
std::string OneDecimal(double x) {
  std::string text = std::signbit(x) ? "-" : "";
  x = std::fabs(x);
  const double whole = std::floor(x);
  // The fraction, exact, as f / 2^k with f below 2^53.
  int exponent = 0;
  const double mantissa = std::frexp(x - whole, &exponent);  // in [0.5, 1), or 0
  const auto f = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
  const int k = 53 - exponent;
  // Ten times the fraction is below 2^57, so for k > 57 it is below a half.
  std::uint64_t tenths = 0;
  if (k <= 57) {
    const std::uint64_t scaled = f * 10, half = std::uint64_t{1} << (k - 1);
    const std::uint64_t rest = scaled & ((half << 1) - 1);
    tenths = scaled >> k;
    if (rest > half || (rest == half && tenths % 2 == 1)) ++tenths;
  }
  auto units = static_cast<std::uint64_t>(whole);
  if (tenths == 10) {
    ++units;
    tenths = 0;
  }
  text += std::to_string(units);
  text += '.';
  text += static_cast<char>('0' + tenths);
  return text;
}

// The middle dot between the parts of a line, in Windows-1252 like the words.
constexpr const char* kDot = " \xB7 ";

}  // namespace

std::vector<std::string> Reasons(const LineList& words, const Suggestion& s) {
  std::vector<std::string> lines;
  for (const auto& group : s.sameLetters) lines.push_back(SameLettersLine(words, group));
  for (const auto& clash : s.clashes) lines.push_back(ClashLine(words, clash));
  if (!s.avoided.empty()) lines.push_back(AvoidedLine(s.avoided));
  if (s.tooMany || s.slipped) lines.push_back(TooManyLine(s));
  return lines;
}

std::string Summary(const LineList& words, const Suggestion& s) {
  if (s.drop.empty()) return {};
  auto reasons = Reasons(words, s);
  constexpr std::size_t kShown = 2;
  if (reasons.size() > kShown + 1) {
    const std::size_t more = reasons.size() - kShown;
    reasons.resize(kShown);
    reasons.push_back("and " + std::to_string(more) + " more");
  }
  // Words with the same letters settle it; a check that ran out does not.
  std::string text = s.unsettled && s.sameLetters.empty() ? "No tree found: " : "No tree: ";
  for (const auto& r : reasons) text += r + "; ";
  return text + "dropping " + Plural(s.drop.size(), "word", "words") + " gives a tree.";
}

std::string StatsLine(const TreeStats& stats, bool optimal) {
  std::string line = Plural(stats.words, "word", "words");
  if (stats.words > 1) {
    line += std::string(kDot) + "up to " + Plural(static_cast<std::size_t>(stats.maxQuestions), "question", "questions") + ", " +
            OneDecimal(stats.meanQuestions) + " on average";
    line += std::string(kDot) + "up to " + Plural(static_cast<std::size_t>(stats.maxMisses), "miss", "misses") + ", " +
            OneDecimal(stats.meanMisses) + " on average";
  }
  if (!optimal) line += std::string(kDot) + "not proven best";
  return line;
}

std::string TradeoffCell(const Tradeoff::Outcome& o) {
  const TreeStats& s = o.stats;
  std::string cell = std::to_string(s.maxQuestions) + "/" + OneDecimal(s.meanQuestions) + "  " +
                     std::to_string(s.maxMisses) + "/" + OneDecimal(s.meanMisses);
  if (o.expected) cell += "  (" + OneDecimal(o.expected->questions) + "/" + OneDecimal(o.expected->misses) + ")";
  return o.optimal ? cell : cell + " *";
}

bool Weighted(const std::vector<Tradeoff>& rows) {
  for (const Tradeoff& row : rows)
    if (!row.goals.empty()) return row.goals.front().expected.has_value();
  return false;
}

std::vector<std::string> TradeoffLines(const std::vector<Tradeoff>& rows) {
  const bool weighted = Weighted(rows);
  // Wide enough for "12/10.4  5/2.3 *", and by weight for "  (10.4/2.3)" more.
  const std::size_t width = weighted ? 29 : 19;
  const auto pad = [](std::string s, std::size_t n) {
    if (s.size() < n) s.resize(n, ' ');
    return s;
  };
  // Every cell `width` wide but the last, which needs no padding.
  const auto cells = [&](std::string line, const auto& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i) line += i + 1 < texts.size() ? pad(texts[i], width) : texts[i];
    return line;
  };
  std::vector<std::string> names;
  for (const auto& goal : kGoals) names.emplace_back(goal.name);
  std::vector<std::string> lines{cells("misses  tree  ", names)};
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const Tradeoff& row = rows[r];
    // Each slip's rows under its own heading, as the Slips menu names it.
    if (r > 0 && row.slip != rows[r - 1].slip)
      lines.emplace_back(row.slip == Slip::None ? "No slip:" : std::string(NamesOf(row.slip).title) + ":");
    // The fixed sequences' rows under theirs, as the Words menu names them.
    if (r > 0 && row.fixed && !rows[r - 1].fixed) lines.emplace_back("Fixed sequence:");
    std::vector<std::string> figures;
    for (const auto& goal : row.goals) figures.push_back(TradeoffCell(goal));
    std::string line =
        cells(pad(std::to_string(row.misses), 8) + pad(!row.exists ? "?" : *row.exists ? "yes" : "no", 6), figures);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
  }
  lines.emplace_back("Each goal: questions most/mean, misses most/mean; * not proven best; ? too hard to settle.");
  if (weighted) lines.emplace_back(kByWeightLegend);
  if (rows.size() > 1 && rows.back().slip != rows.front().slip)
    lines.emplace_back("With a slip the misses count the true answers; a tree that allows for a slip is a plain tree too.");
  return lines;
}

}  // namespace orvella
