#include "tree/variants.h"

#include <algorithm>
#include <unordered_set>

#include "tree/fold.h"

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

std::vector<std::string> Misspellings(const std::string& word) {
  std::vector<std::string> found;
  const auto add = [&](std::string s) {
    if (s != word && std::find(found.begin(), found.end(), s) == found.end()) found.push_back(std::move(s));
  };
  // A doubled letter made single.
  const std::string folded = Folded(word);
  for (std::size_t i = 0; i + 1 < folded.size(); ++i)
    if (folded[i] == folded[i + 1]) add(word.substr(0, i + 1) + word.substr(i + 2));
  for (const Rule& r : kRules) {
    const std::string from = Folded(r.from);
    for (std::size_t at = folded.find(from); at != std::string::npos; at = folded.find(from, at + 1)) {
      if (r.end && at + from.size() != folded.size()) continue;
      add(word.substr(0, at) + InCaseOf(std::string_view(word).substr(at, from.size()), r.to) +
          word.substr(at + from.size()));
    }
  }
  return found;
}

std::vector<std::string> MisspellingRules() {
  std::vector<std::string> rules{"a doubled letter made single: Sagittarius as Sagitarius"};
  for (const Rule& r : kRules)
    if (!r.why.empty()) rules.emplace_back(r.why);
  return rules;
}

std::vector<std::vector<std::string>> LikelyMisspellings(const Spellings& list, const Asking& asking) {
  std::vector<std::vector<std::string>> candidates(list.words.size());
  std::vector<const std::string*> all;
  std::unordered_set<std::string> taken;  // every spelling of the list, folded
  for (const auto& w : list.words) {
    all.push_back(&w);
    taken.insert(Folded(w));
  }
  for (const auto& o : list.others) {
    all.push_back(&o.text);
    taken.insert(Folded(o.text));
  }
  for (std::size_t w = 0; w < list.words.size(); ++w) candidates[w] = Misspellings(list.words[w]);
  for (const auto& c : candidates)
    for (const auto& s : c) all.push_back(&s);
  const QuestionSet questions = asking.Plain() ? QuestionSet() : QuestionSet(asking, all);

  std::vector<std::vector<Signature>> known(list.words.size());
  for (std::size_t w = 0; w < list.words.size(); ++w) known[w].push_back(questions.Of(list.words[w]));
  for (const auto& o : list.others) known[o.word].push_back(questions.Of(o.text));
  std::vector<std::vector<std::string>> likely(list.words.size());
  for (std::size_t w = 0; w < list.words.size(); ++w)
    for (auto& s : candidates[w]) {
      const Signature sig = questions.Of(s);
      if (std::find(known[w].begin(), known[w].end(), sig) != known[w].end()) continue;  // reached anyway
      if (!taken.insert(Folded(s)).second) continue;
      known[w].push_back(sig);
      likely[w].push_back(std::move(s));
    }
  return likely;
}

std::string SpellingsLine(const Spellings& list, std::uint32_t word, const std::vector<std::string>& more) {
  std::string line = list.words[word];
  for (const auto& o : list.others)
    if (o.word == word) (line += kSpellingMark) += o.text;
  for (const auto& m : more) (line += kSpellingMark) += m;
  return line;
}

}  // namespace orvella
