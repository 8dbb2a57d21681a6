/*
 * Builds the program's menu bars with a recording callback and checks that command ids reach the
 * right item and that attaching one bar makes the other inactive.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ui/zolMenuBar.h"

namespace {

std::vector<std::pair<short, short>> gCalls;
void Record(short menuId, short item) { gCalls.emplace_back(menuId, item); }

class MenuBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gCalls.clear();
    BuildMenuBars(Record);
  }
  void TearDown() override { DestroyMenuBars(); }
};

TEST_F(MenuBarTest, CommandIdReachesItsItemCallback) {
  // A command id is the menu id times 256 plus the item, so 33028 is item 4 of menu 129.
  EXPECT_EQ(gMenuBar->DispatchCommand(129 * 256 + 4), 1);
  EXPECT_EQ(gMenuBar->DispatchCommand(129 * 256 + 3), 0) << "no such item";
  ASSERT_EQ(gCalls.size(), 1u);
  EXPECT_EQ(gCalls[0], std::make_pair(short{129}, short{4}));
}

TEST_F(MenuBarTest, DisabledItemIsKnownButNotRun) {
  gMenuBar->EnableItem(129, 5, false);
  // The 1 tells a disabled item from an unknown one, which gives 0; the callback is not called for
  // either.
  EXPECT_EQ(gMenuBar->DispatchCommand(129 * 256 + 5), 1);
  EXPECT_TRUE(gCalls.empty());
}

TEST_F(MenuBarTest, OnlyOneBarIsActive) {
  zolMenuBar::AttachToFrame(gMenuBar, 1);
  zolMenuBar::AttachToFrame(gMenuBar2, 1);
  EXPECT_FALSE(gMenuBar->IsActive());
  EXPECT_TRUE(gMenuBar2->IsActive());
  EXPECT_NE(gMenuBar->GetMenu()->FindSubMenu(129), nullptr);
}

}  // namespace
