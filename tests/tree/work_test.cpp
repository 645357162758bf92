// A search's budget of steps and the budgets of its parts.
#include <gtest/gtest.h>

#include <atomic>

#include "tree/work.h"

namespace orvella {
namespace {

TEST(WorkTest, AChildChargesItsParentAndNeverMoreThanItHad) {
  Work whole(100);
  Work part = whole.Child(60);
  EXPECT_TRUE(part.Spend(50));
  EXPECT_EQ(whole.Left(), 50u);
  // Past its own budget the child stops; the parent pays only what it had.
  EXPECT_FALSE(part.Spend(20));
  EXPECT_TRUE(part.Exhausted());
  EXPECT_FALSE(whole.Exhausted());
  EXPECT_EQ(whole.Left(), 40u);
  EXPECT_EQ(whole.Child(Work::kUnlimited).Left(), 40u);
}

// A check within a share of the optimiser's work.
TEST(WorkTest, GrandchildrenChargeEveryAncestor) {
  Work whole(100);
  Work share = whole.Child(30);
  Work check = share.Child(Work::kUnlimited);
  EXPECT_EQ(check.Left(), 30u);
  EXPECT_TRUE(check.Spend(25));
  EXPECT_EQ(share.Left(), 5u);
  EXPECT_EQ(whole.Left(), 75u);
}

TEST(WorkTest, TheStopFlagEndsEveryPart) {
  std::atomic<bool> stop = false;
  Work whole(100, &stop);
  Work part = whole.Child(10);
  stop = true;
  EXPECT_THROW(part.Spend(1), Cancelled);
}

}  // namespace
}  // namespace orvella
