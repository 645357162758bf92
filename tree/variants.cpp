#include "tree/variants.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "tree/fold.h"
#include "tree/items.h"
#include "tree/signature.h"
#include "tree/work.h"

namespace orvella {

namespace {

bool IsUpper(char c) { return FoldLower(static_cast<unsigned char>(c)) != static_cast<unsigned char>(c); }

// A change a spectator often makes: `from` written as `to`; with `end`, only
// at the end of the word.
struct Rule {
  std::string_view from, to;
  bool end;
  std::string_view why;
};

constexpr Rule kRules[] = {
    {"us", "ous", true, "-us as -ous: Aquarius as Aquarious"},
    {"us", "os", true, "-us as -os: Taurus as Tauros"},
    {"i", "y", false, "i and y swapped: Libra as Lybra"},
    {"y", "i", false, ""},
    {"ie", "ei", false, "ie and ei swapped: believe as beleive"},
    {"ei", "ie", false, ""},
    {"c", "k", false, "c and k swapped: Scorpio as Skorpio"},
    {"k", "c", false, ""},
    {"ph", "f", false, "ph and f swapped: Sphinx as Sfinx"},
    {"f", "ph", false, ""},
    {"s", "z", false, "s and z swapped: realise as realize"},
    {"z", "s", false, ""},
    {"er", "or", true, "-er and -or swapped at the end: sailor as sailer"},
    {"or", "er", true, ""},
    {"ence", "ance", true, "-ence and -ance swapped: presence as presance"},
    {"ance", "ence", true, ""},
    {"ible", "able", true, "-ible and -able swapped: visible as visable"},
    {"able", "ible", true, ""},
};

// `to` in the case of the text it replaces: all upper, or a capital first.
std::string InCaseOf(std::string_view replaced, std::string_view to) {
  std::string r(to);
  const bool allUpper = std::all_of(replaced.begin(), replaced.end(), IsUpper);
  for (std::size_t i = 0; i < r.size(); ++i)
    if (allUpper || (i == 0 && IsUpper(replaced[0]))) r[i] = static_cast<char>(FoldUpper(static_cast<unsigned char>(r[i])));
  return r;
}

// Calls f(spelling) for each spelling a spectator may well write for a word,
// one change each, by the rules of MisspellingRules(), in the order of the
// rules and then of the places they apply at; case follows the word's. Two
// changes of the same letters whose neighbours are alike as far as they
// make or break a double, neither at the word's first two places, and both
// at its end or neither, give spellings that answer every question alike:
// only the first is made, so that a long word costs a bounded number of
// spellings.
template <class F>
void ForEachMisspelling(const std::string& word, F&& f) {
  const std::string folded = Folded(word);
  const std::size_t n = folded.size();
  std::set<std::string> seen;
  std::string spelling;
  const auto change = [&](std::size_t at, std::size_t length, std::string_view to) {
    const std::string from = folded.substr(at, length), into = Folded(to);
    std::string key = from + '\0' + into + '\0';
    key += static_cast<char>(std::min<std::size_t>(at, 2));
    key += static_cast<char>(at + length == n);
    if (at > 0) key += {static_cast<char>(folded[at - 1] == from.front()), static_cast<char>(folded[at - 1] == into.front())};
    if (at + length < n)
      key += {static_cast<char>(folded[at + length] == from.back()), static_cast<char>(folded[at + length] == into.back())};
    if (!seen.insert(std::move(key)).second) return;
    spelling.assign(word, 0, at).append(to).append(word, at + length);
    f(std::as_const(spelling));
  };
  // A doubled letter made single.
  for (std::size_t i = 0; i + 1 < n; ++i)
    if (folded[i] == folded[i + 1]) change(i, 2, std::string_view(word).substr(i, 1));
  for (const Rule& r : kRules) {
    const std::string from = Folded(r.from);
    for (std::size_t at = folded.find(from); at != std::string::npos; at = folded.find(from, at + 1)) {
      if (r.end && at + from.size() != n) continue;
      change(at, from.size(), InCaseOf(std::string_view(word).substr(at, from.size()), r.to));
    }
  }
}

}  // namespace

std::int32_t Route(const LetterTree& tree, std::string_view spelling) {
  std::int32_t node = tree.root;
  while (!tree[node].IsLeaf()) node = Answers(spelling, tree[node].question) ? tree[node].yes : tree[node].no;
  return node;
}

std::vector<Astray> CheckSpellings(const Spellings& list, const LetterTree& tree) {
  std::vector<Astray> astray;
  if (tree.Empty()) return astray;
  for (std::size_t i = 0; i < list.others.size(); ++i) {
    const std::uint32_t word = tree[Route(tree, list.others[i].text)].word;
    if (word != list.others[i].word) astray.push_back({i, word});
  }
  return astray;
}

Solution SpellingCheckTree(const Spellings& list, const SolveOptions& options, bool routed) {
  return routed ? SolveSpellings(list, options) : Solve(list.words, options);
}

std::vector<std::string> MisspellingRules() {
  std::vector<std::string> rules{"a doubled letter made single: Sagittarius as Sagitarius"};
  for (const Rule& r : kRules)
    if (!r.why.empty()) rules.emplace_back(r.why);
  return rules;
}

std::vector<std::vector<std::string>> LikelyMisspellings(const Spellings& list, const Asking& asking,
                                                       const std::atomic<bool>* stop) {
  const auto stopped = [&] {
    if (stop && stop->load(std::memory_order_relaxed)) throw Cancelled();
  };
  // The questions of every spelling and every candidate, which are made
  // again below rather than kept.
  const QuestionSet questions = QuestionSet::Noting(asking, [&](const auto& note) {
    for (const auto& w : list.words) note(w);
    for (const auto& o : list.others) note(o.text);
    for (const auto& w : list.words) {
      stopped();
      ForEachMisspelling(w, note);
    }
  });
  // Whose spelling answers each way the list's spellings answer; a
  // candidate answering as another word's spelling would make it unroutable.
  std::map<Signature, std::uint32_t> owner;
  for (std::uint32_t w = 0; w < list.words.size(); ++w) owner.try_emplace(questions.Of(list.words[w]), w);
  for (const auto& o : list.others) owner.try_emplace(questions.Of(o.text), o.word);
  std::vector<std::vector<std::string>> likely(list.words.size());
  for (std::uint32_t w = 0; w < list.words.size(); ++w) {
    stopped();
    ForEachMisspelling(list.words[w], [&](std::string_view s) {
      // Taken anyway to the word, or never to be told from another's.
      if (owner.try_emplace(questions.Of(s), w).second) likely[w].emplace_back(s);
    });
  }
  return likely;
}

void KeepTree(const Spellings& list, const SolveOptions& options, std::vector<std::vector<std::string>>& likely) {
  Work work(options.check, options.stop);
  const auto hasTree = [&](const Spellings& l) {
    const Items items = MakeItems(l.words, l.others, options.asking);
    return work.Spend(items.Size()) && Solvable(items.sigs, options.misses, &work, items.word);
  };
  if (!hasTree(list)) return;  // no tree to keep, or too hard to tell
  Spellings more{list.words, list.others, {}};
  for (std::uint32_t w = 0; w < likely.size(); ++w)
    for (const auto& s : likely[w]) more.others.push_back({s, w});
  if (hasTree(more)) return;
  more.others = list.others;
  for (std::uint32_t w = 0; w < likely.size(); ++w)
    std::erase_if(likely[w], [&](const std::string& s) {
      more.others.push_back({s, w});
      if (!work.Exhausted() && hasTree(more)) return false;
      more.others.pop_back();
      return true;
    });
}

LineList SpellingsLines(const Spellings& list, const std::vector<std::vector<std::string>>& more) {
  LineList lines(list.words);
  for (const auto& o : list.others) (lines[o.word] += kSpellingMark) += o.text;
  for (std::size_t w = 0; w < more.size() && w < lines.size(); ++w)
    for (const auto& m : more[w]) (lines[w] += kSpellingMark) += m;
  return lines;
}

}  // namespace orvella
