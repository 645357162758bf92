#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "tree/names.h"

namespace orvella {
namespace {

// Every name, title and heading belongs to one choice alone, and a command
// line's name gives back the choice it was written for, never one of the
// other table's.
template <class Table, class Named, class OtherNamed>
void ExpectEachOnceAndBack(const Table& table, Named named, OtherNamed otherNamed) {
  std::set<std::string_view> names, titles;
  for (const auto& choice : table) {
    EXPECT_EQ(&NamesOf(choice.value), &choice);
    EXPECT_EQ(named(choice.name), choice.value);
    EXPECT_FALSE(otherNamed(choice.name)) << choice.name;
    EXPECT_TRUE(names.insert(choice.name).second) << choice.name;
    EXPECT_TRUE(titles.insert(choice.title).second) << choice.title;
  }
}

TEST(Names, EachGoalAndSlipOnceAndBack) {
  ExpectEachOnceAndBack(kGoals, GoalNamed, SlipNamed);
  ExpectEachOnceAndBack(kSlips, SlipNamed, GoalNamed);
  std::set<std::string_view> headings;
  for (const auto& goal : kGoals) EXPECT_TRUE(headings.insert(goal.heading).second) << goal.heading;
}

// Only the names themselves: not a title, another case, or a part.
TEST(Names, OtherTextsNameNothing) {
  for (const std::string_view text : {"", "First", "First ranked letter", "fewest misses", "FIRST", "first ", "fewest",
                                      "early-hit", "None", "One overlooked letter", "Any"}) {
    EXPECT_FALSE(GoalNamed(text)) << text;
    EXPECT_FALSE(SlipNamed(text)) << text;
  }
}

}  // namespace
}  // namespace orvella
