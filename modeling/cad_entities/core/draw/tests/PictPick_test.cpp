// Pictures under the mouse: picked inside their corners, an icon over its
// 20-pixel box; extents by corners or by the icon's 200 x 20 box; undo
// keeps size, scaling and style.
#include <gtest/gtest.h>

#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/draw/tests/offscreen_device.h"
#include "drafting/PictClass.h"
#include "plat/test.h"
#include "undo/UndoManager.h"

namespace {

class PictPick : public ::testing::Test {
 protected:
  // Model (0, 0) is the pixel (60, 30), ten model units a pixel.
  void SetUp() override {
    ASSERT_TRUE(plat::test::EnsureApplication());
    // Corners 0 top left, 1 bottom right, 2 bottom left, 3 top right: 100 x 100 model units.
    const Pt3D corners[4] = {{0, 0, 0}, {100, -100, 0}, {0, -100, 0}, {100, 0, 0}};
    picture_.AssignPoints(corners, 4);
    picture_.Width = 40, picture_.Height = 30;
  }
  short PickAt(short x, short y) {
    double rect[4];
    PickRectAt(gCurView, x, y, 2, rect);
    PickRecord record;
    SelectRequest request{};
    return picture_.Pick(&request, rect, &record);
  }

  OffscreenDevice device_{120, 60, {-600, -300, 0}, {600, 300, 0}};
  PictClass picture_;
};

TEST_F(PictPick, AScaledPictureIsPickedInsideItsCorners) {
  picture_.Scaled = 1;
  // The corners span pixels 60..70 across and 30..40 down.
  EXPECT_EQ(PickAt(65, 35), 1);
  EXPECT_EQ(PickAt(69, 31), 1);
  EXPECT_EQ(PickAt(75, 35), 0);
  EXPECT_EQ(PickAt(65, 25), 0);
  Pt3D min, max;
  picture_.GetExtents(0, &min, &max);
  EXPECT_DOUBLE_EQ(min.x, 0);
  EXPECT_DOUBLE_EQ(max.x, 100);
  EXPECT_DOUBLE_EQ(min.y, -100);
  EXPECT_TRUE(picture_.ContainsScreenPoint(65, 35));
  EXPECT_FALSE(picture_.ContainsScreenPoint(75, 35));
}

TEST_F(PictPick, AnIconIsPickedOverItsBoxAndReachesFurtherInItsExtents) {
  picture_.DisplayStyle = PictClass::kStyleIcon;
  EXPECT_EQ(PickAt(78, 48), 1) << "inside the 20-pixel box";
  EXPECT_EQ(PickAt(85, 35), 0);
  Pt3D min, max;
  picture_.GetExtents(0, &min, &max);
  EXPECT_NEAR(max.x - min.x, 200 * 10, 1e-6) << "200 pixels of ten model units";
  EXPECT_NEAR(max.y - min.y, 20 * 10, 1e-6);
}

TEST_F(PictPick, UndoPutsSizeScalingAndStyleBack) {
  EntListClass list;
  UndoManager undo;
  gEntList = &list;
  gUndo = &undo;
  auto* picture = new PictClass;
  picture->Width = 40, picture->Height = 30, picture->Scaled = 1;
  list.Append(picture);
  ASSERT_TRUE(undo.BeginGroup("Change ", 1));
  picture->UndoAction(6, 0);
  picture->Width = 80, picture->Height = 60, picture->Scaled = 0, picture->DisplayStyle = PictClass::kStyleIcon;
  ASSERT_TRUE(undo.CloseGroup());
  DoUndoCommand(0);
  EXPECT_EQ(picture->Width, 40);
  EXPECT_EQ(picture->Height, 30);
  EXPECT_EQ(picture->Scaled, 1);
  EXPECT_EQ(picture->DisplayStyle, PictClass::kStyleImage);
  EntData other;
  EXPECT_EQ(PictClass::RestoreSnapshot(&other, nullptr, 0), 0);
  undo.ClearAll();
  list.Clear(true);
  gUndo = nullptr;
  gEntList = nullptr;
}

}  // namespace
