// The menu of a drawing view: its items, where a press counts as on the
// view, and how a right click in the empty view reaches it.
#include <cstdint>
#include <string>
#include <vector>

#include "base/LanguageText.h"
#include "cad_entities/core/commands/AuxViewMenu.h"
#include "cad_entities/core/commands/EmptyViewMenu.h"
#include "selection_command_fixture.h"
#include "ui/PopupMenuBuilder.h"
#include "ui/commands/Palettes.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuItem.h"

namespace {

// A copy of one menu item, taken while the menu is being tracked, so the checks do not need the
// menu afterwards.
struct Shown {
  std::string text;
  int commandId;
};

// Replaces the popup tracking with a scripted answer and the view's hooks with fixed geometry. The
// hook lambdas capture nothing and reach the running test through current_, which SetUp must
// therefore set before any of them is called.
class AuxViewMenuTest : public zoltest::SelectionCommandTest {
 protected:
  void SetUp() override {
    SelectionCommandTest::SetUp();
    current_ = this;
    PopupMenuBuilder::SetTrackAnswerer([](const zolMenu* menu, std::int32_t* id) {
      current_->shown.clear();
      // Menu items count from 1, and a null menu records nothing.
      for (int i = 1; menu && i <= menu->GetItemCount(); ++i)
        if (const zolMenuItem* item = menu->GetItem(i))
          current_->shown.push_back({item->GetText(), item->GetCommandId()});
      *id = current_->answerMenu;
      return current_->answerItem;
    });
    ran.clear();
    changed = 0;
  }
  // The answerer and both hook sets outlive the test object, so they are taken out before it goes.
  void TearDown() override {
    PopupMenuBuilder::SetTrackAnswerer(nullptr);
    SetAuxViewMenuHooks({});
    SetEmptyViewHooks({});
    SelectionCommandTest::TearDown();
  }
  // A frame from (100, 50) to (300, 200) in a window whose client area
  // starts at (10, 20) on the screen.
  static AuxViewMenuHooks FramedHooks() {
    AuxViewMenuHooks hooks;
    // The frame's order is left, right, top, bottom.
    hooks.frame = [](void*, AuxViewFrame* f) {
      *f = {100, 300, 50, 200};
      return true;
    };
    hooks.screenToClient = [](short* x, short* y) {
      *x = static_cast<short>(*x - 10);
      *y = static_cast<short>(*y - 20);
      return true;
    };
    hooks.clientToScreen = [](short* x, short* y) {
      *x = static_cast<short>(*x + 10);
      *y = static_cast<short>(*y + 20);
      return true;
    };
    hooks.runItem = [](void* view, int item) {
      current_->ran.push_back({view, item});
      return true;
    };
    hooks.viewChanged = [](void*) { ++current_->changed; };
    return hooks;
  }

  std::vector<Shown> shown;
  // The scripted choice; an answerItem of 0 stands for a dismissed menu.
  std::int32_t answerMenu = 0;
  int answerItem = 0;
  std::vector<std::pair<void*, int>> ran;
  int changed = 0;
  // Only its address is used, as the view handle the hooks get back.
  int view = 0;
  static inline AuxViewMenuTest* current_ = nullptr;
};

TEST_F(AuxViewMenuTest, EightItemsInTheirOrder) {
  PopupMenuBuilder builder;
  BuildAuxViewMenu(builder);
  ASSERT_EQ(builder.GetItemCount(), kAuxViewMenuItems);
  for (int i = 1; i <= kAuxViewMenuItems; ++i) {
    const zolMenuItem* item = builder.GetMenu()->GetItem(i);
    ASSERT_NE(item, nullptr);
    // The texts are consecutive: item 1 has 3405 and item 8 has 3412.
    EXPECT_EQ(std::string(item->GetText()), LanguageText(static_cast<std::uint32_t>(3404 + i)));
    // The menu id sits above the low byte and the item number in it.
    EXPECT_EQ(item->GetCommandId(), kAuxViewMenuId * 256 + i);
    EXPECT_TRUE(item->IsEnabled());
  }
}

TEST_F(AuxViewMenuTest, WhereAPressCountsAsOnTheView) {
  struct Case {
    const char* why;
    bool framed;
    short x, y;
    bool counts;
    short screenX, screenY;
  };
  // An x below -1 is a negated screen x. So -160, 120 means screen 160, 120, which is client 150,
  // 100 and inside the frame. -110 becomes client 100, exactly the left edge, and does not count.
  // Client points count only on the tab, whose far corner 120, 60 still belongs to it; the answer
  // is in screen coordinates, so client 110, 55 gives 120, 75.
  const Case cases[] = {
      {"a screen point inside the frame", true, -160, 120, true, 160, 120},
      {"a screen point on the frame's edge", true, -110, 120, false, 0, 0},
      {"a screen point outside", true, -400, 120, false, 0, 0},
      {"a client point on the tab", true, 110, 55, true, 120, 75},
      {"the tab's far corner", true, 120, 60, true, 130, 80},
      {"just past the tab", true, 121, 55, false, 0, 0},
      {"inside the frame but off the tab", true, 150, 100, false, 0, 0},
      {"x of -1 is a client point", true, -1, 55, false, 0, 0},
      {"without a frame a screen point counts", false, -160, 120, true, 160, 120},
      {"without a frame there is no tab", false, 110, 55, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    SetAuxViewMenuHooks(c.framed ? FramedHooks() : AuxViewMenuHooks{});
    short sx = 0, sy = 0;
    EXPECT_EQ(AuxViewMenuPoint(&view, c.x, c.y, &sx, &sy), c.counts);
    if (c.counts) {
      EXPECT_EQ(sx, c.screenX);
      EXPECT_EQ(sy, c.screenY);
    }
  }
  // Null result pointers are passed too, as no point is to be returned.
  EXPECT_FALSE(AuxViewMenuPoint(nullptr, -160, 120, nullptr, nullptr)) << "no view, no menu";
}

TEST_F(AuxViewMenuTest, TheEmptyViewOfAnActiveDrawingViewOpensItsMenu) {
  SetAuxViewMenuHooks(FramedHooks());
  context_.ActiveAuxView = &view;
  answerMenu = kAuxViewMenuId;
  answerItem = AuxViewItem::kRecentre;
  // The point is inside the frame but off the tab, where a plain client press would not count; a
  // right click in the empty view reaches the menu all the same.
  EXPECT_EQ(EmptyViewMenu(150, 120), 1);
  ASSERT_EQ(shown.size(), 8u);
  EXPECT_EQ(shown[0].commandId, kAuxViewMenuId * 256 + 1);
  ASSERT_EQ(ran.size(), 1u);
  EXPECT_EQ(ran[0].first, &view);
  EXPECT_EQ(ran[0].second, AuxViewItem::kRecentre);
  EXPECT_EQ(changed, 1) << "the view is marked changed after the menu";

  // A dismissed menu runs nothing.
  answerItem = 0;
  EmptyViewMenu(150, 120);
  // Still the one run from before.
  EXPECT_EQ(ran.size(), 1u);

  // A press outside the view opens no menu at all.
  shown.clear();
  // Screen x 400 is client 390, right of the frame's edge at 300.
  EXPECT_EQ(AuxViewContextMenu(&view, -400, 120), 0);
  EXPECT_TRUE(shown.empty());

  // Without the drawing views' commands an item says it is not available.
  SetAuxViewMenuHooks({});
  answerItem = AuxViewItem::kFit;
  // A known message is planted so that the new one can be recognised by its difference, whatever
  // its wording.
  ShowStatusMessage(1, 0, "before");
  EXPECT_EQ(AuxViewContextMenu(&view, -160, 120), 1);
  EXPECT_STRNE(LastStatusMessage(), "before");
  context_.ActiveAuxView = nullptr;
}

}  // namespace
