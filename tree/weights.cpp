/*
 * Reads the weights at the ends of list lines and averages a tree's questions and misses by them.
 * TakeWeights() cuts each weight off its line and returns one entry per line, which ExpectedOf()
 * looks up by a leaf's word index. Parse() answers 0 for a bad weight, and TakeWeights() turns
 * that into a WeightError.
 */
#include "tree/weights.h"

#include <cstdio>
#include <string>

namespace orvella {
namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }

// The weight written after a `*`, in thousandths; 0 when it is none.
std::uint64_t Parse(std::string_view text) {
  while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && Blank(text.back())) text.remove_suffix(1);
  std::uint64_t whole = 0, fraction = 0;
  std::size_t i = 0, digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
    whole = whole * 10 + static_cast<std::uint64_t>(text[i] - '0');
    // Checked after each digit, so a long run of digits ends here before `whole` can overflow.
    if (whole > kMostWeight) return 0;
  }
  if (digits == 0) return 0;
  if (i < text.size() && text[i] == '.') {
    // `scale` is the worth of the last decimal read: "2.75" adds 700 and then 50, giving 2750 in
    // all.
    std::uint64_t scale = kWeightUnit;
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      if (scale == 1) return 0;  // more than three decimals
      scale /= 10;
      fraction += static_cast<std::uint64_t>(text[i] - '0') * scale;
    }
    if (scale == kWeightUnit) return 0;  // "3." without decimals
  }
  if (i != text.size()) return 0;
  const std::uint64_t weight = whole * kWeightUnit + fraction;
  // 1000000.5 passes the check on the whole part and is refused only here.
  return weight > kMostWeight * kWeightUnit ? 0 : weight;
}

}  // namespace

std::vector<std::uint64_t> TakeWeights(LineList& lines) {
  std::vector<std::uint64_t> weights;
  weights.reserve(lines.size());
  for (std::size_t n = 0; n < lines.size(); ++n) {
    std::string& line = lines[n];
    // The last `*` counts, so "A*B *3" leaves "A*B" with weight 3000.
    const auto star = line.rfind('*');
    if (star == std::string::npos) {
      weights.push_back(kWeightUnit);
      continue;
    }
    const std::uint64_t weight = Parse(std::string_view(line).substr(star + 1));
    // Lines before this one have already lost their weights when it throws.
    if (weight == 0)
      throw WeightError("line " + std::to_string(n + 1) + ": the weight after * must be a positive number up to " +
                        std::to_string(kMostWeight) + " with at most three decimals");
    std::size_t end = star;
    while (end > 0 && Blank(line[end - 1])) --end;
    line.resize(end);
    weights.push_back(weight);
  }
  return weights;
}

Expected ExpectedOf(const LetterTree& tree, std::span<const std::uint64_t> weights) {
  double total = 0;
  Expected e;
  ForEachLeaf(tree, [&](std::uint32_t word, int questions, int misses) {
    const auto w = static_cast<double>(weights[word]);
    total += w;
    e.questions += w * questions;
    e.misses += w * misses;
  });
  // The unit cancels out: weights 3000 and 1000 at 2 and 4 questions give 10000 / 4000 = 2.5.
  if (total > 0) {
    e.questions /= total;
    e.misses /= total;
  }
  return e;
}

std::string ExpectedText(const Expected& e) {
  char text[96];
  std::snprintf(text, sizeof text, "by weight %.1f questions and %.1f misses on average", e.questions, e.misses);
  return text;
}

}  // namespace orvella
