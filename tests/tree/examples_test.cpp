// The example lists that come with the program: each reads as it says, and the
// 52 cards with their weights get a tree no worse by the weights than the one
// the same settings give without them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/slips.h"
#include "tree/search.h"
#include "tree/spellings.h"
#include "tree/weights.h"

namespace orvella {
namespace {

LineList Example(const std::string& name) {
  std::ifstream in(std::string(ORVELLA_EXAMPLES) + "/" + name);
  LineList lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Examples, ReadAsTheySay) {
  const struct {
    const char* file;
    std::size_t words;
    std::uint64_t weight;  // in all, in thousandths
  } lists[] = {{"zodiac.txt", 12, 12000}, {"months.txt", 12, 12000}, {"colours.txt", 10, 10000},
               {"digits.txt", 10, 100000}, {"cards.txt", 52, 100000}};
  for (const auto& l : lists) {
    LineList lines = Example(l.file);
    const std::vector<std::uint64_t> weights = TakeWeights(lines);
    EXPECT_EQ(lines.size(), l.words) << l.file;
    std::uint64_t sum = 0;
    for (auto w : weights) sum += w;
    EXPECT_EQ(sum, l.weight) << l.file;
  }
}

// The cards asked with first letters as well: Five of Diamonds and Seven of
// Diamonds, the same letters, go to their own leaves, and for every goal the
// weighted tree is proven or at least no worse by the weights than the
// unweighted one.
TEST(Examples, CardsWithWeights) {
  LineList lines = Example("cards.txt");
  Spellings list;
  list.weights = TakeWeights(lines);
  list.words = lines;
  const Asking kinds{.kinds = KindBit(Kind::Contains) | KindBit(Kind::First), .avoid = {}};
  ASSERT_FALSE(Solve(list.words, {.misses = 5}).tree.has_value());  // contains alone cannot tell them
  int proven = 0;
  for (int misses : {4, 5})
    for (Goal goal : {Goal::FewestMisses, Goal::FewestQuestions, Goal::EarlyHits}) {
      SCOPED_TRACE(testing::Message() << "misses " << misses << " goal " << static_cast<int>(goal));
      const SolveOptions options{.misses = misses, .goal = goal, .asking = kinds};
      const Solution weighted = SolveSpellings(list, options);
      const Solution plain = Solve(list.words, options);
      ASSERT_TRUE(weighted.tree.has_value() && plain.tree.has_value());
      const slips::Setup setup{list, list.weights, kinds, Slip::None, goal, misses};
      const auto checked = slips::CheckTree(setup, *weighted.tree);
      EXPECT_EQ(checked.faults, std::vector<std::string>{});
      EXPECT_LE(checked.cost, slips::CheckTree(setup, *plain.tree).cost);
      proven += weighted.optimal;
    }
  EXPECT_GT(proven, 0);
}

}  // namespace
}  // namespace orvella
