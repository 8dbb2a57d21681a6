// Deleting the construction lines takes the visible ones only, as one undo
// step that brings them all back.
#include "cad_entities/curves/ConstructionLines.h"

#include <gtest/gtest.h>

#include <string>

#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/LineClass.h"
#include "display/view/View.h"
#include "undo/UndoManager.h"

namespace {

// gEntList and gUndo are pointed at objects the fixture owns, so the functions under test, which
// are handed neither a list nor an undo manager, work on these.
class ConstructionLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedList_ = gEntList;
    gEntList = &list_;
    gUndo = &undo_;
  }
  // The undo manager is detached before the list is emptied, so that clean-up runs with none set.
  // The list stays current until it is empty, and then the saved one returns.
  void TearDown() override {
    gUndo = nullptr;
    list_.DeleteAll();
    gEntList = savedList_;
  }
  LineClass* Add(std::uint8_t subType) {
    const Pt3D points[2] = {{0, 0, 0}, {1, 1, 0}};
    LineClass* line = CreateLineEntity(points, 2);
    line->Header.SetSubType(subType);
    return line;
  }
  EntListClass list_;
  EntListClass* savedList_ = nullptr;
  UndoManager undo_;
};

TEST_F(ConstructionLinesTest, VisibleConstructionLinesGoInOneUndoStep) {
  LineClass* first = Add(LineSubType::kConstruction);
  LineClass* plain = Add(LineSubType::kPolyline);
  LineClass* hidden = Add(LineSubType::kConstruction);
  // This line has the right subtype, so its visibility alone decides that it stays.
  hidden->Header.Shown = 0;
  LineClass* second = Add(LineSubType::kConstruction);

  EXPECT_EQ(DeleteConstructionLines(), 2);
  EXPECT_NE(first->Header.Deleted, 0);
  EXPECT_NE(second->Header.Deleted, 0);
  EXPECT_EQ(plain->Header.Deleted, 0);
  EXPECT_EQ(hidden->Header.Deleted, 0);
  EXPECT_EQ(undo_.CountUndoGroups(), 1);

  // One command has to bring both lines back, and the empty undo stack below shows that no second
  // group was left behind.
  DoUndoCommand(0);
  EXPECT_EQ(first->Header.Deleted, 0);
  EXPECT_EQ(second->Header.Deleted, 0);
  EXPECT_TRUE(undo_.IsUndoEmpty());
}

// The polyline keeps the list from being empty, so the result of 0 comes from the subtype test and
// not from having nothing to look at.
TEST_F(ConstructionLinesTest, NothingToDeleteRecordsNothing) {
  Add(LineSubType::kPolyline);
  EXPECT_EQ(DeleteConstructionLines(), 0);
  EXPECT_TRUE(undo_.IsUndoEmpty());
}

TEST_F(ConstructionLinesTest, MarkingTakesSubtypeColourAndLayer) {
  LineClass* line = Add(LineSubType::kPolyline);
  SetConstructionLayer(line);
  EXPECT_EQ(line->Header.SubType, LineSubType::kConstruction);
  EXPECT_EQ(line->GetColor(), (RGBColor{255, 0, 255}));
}

// Typed values make a line through the point of the work plane at the
// angle, moved sideways by the offset, reaching twice the view's width past
// the point and a unit along: first in the list, one undo step each.
TEST_F(ConstructionLinesTest, TypedValuesMakeALineAcrossTheView) {
  ViewClass view;
  // The window is 10 wide, which gives the reach of 20 used for the expected ends below.
  view.windowMin = Pt3D{0, 0, 0};
  view.windowMax = Pt3D{10, 10, 0};
  ViewClass* savedView = gCurView;
  gCurView = &view;
  CPClass plane(1);
  CPClass* savedPlane = gWorkPlane;
  gWorkPlane = &plane;
  struct Case {
    const char* what;
    Pt3D origin;
    double angle, offset, x, y;
    Pt3D through, direction;
  };
  const Case cases[] = {
      {"along X through the origin", {0, 0, 0}, 0, 0, 0, 0, {0, 0, 0}, {1, 0, 0}},
      {"along Y through the point", {0, 0, 0}, 90, 0, 2, 3, {2, 3, 0}, {0, 1, 0}},
      {"a positive offset to the left", {0, 0, 0}, 0, 1.5, 0, 0, {0, 1.5, 0}, {1, 0, 0}},
      {"a negative offset to the right", {0, 0, 0}, 0, -1.5, 0, 0, {0, -1.5, 0}, {1, 0, 0}},
      {"in a raised work plane", {0, 0, 5}, 45, 0, 1, 0, {1, 0, 5}, {0.7071067811865476, 0.7071067811865476, 0}},
  };
  int groups = 0;
  for (const Case& c : cases) {
    plane.SetFrame({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, c.origin);
    plane.UpdateDisplayFrame();
    // A fresh polyline goes in before the call, so a construction line added behind it would fail
    // the check for the first place in the list.
    Add(LineSubType::kPolyline);
    EntData* line = AddConstructionLineFromValues(c.angle, c.offset, c.x, c.y);
    ASSERT_NE(line, nullptr) << c.what;
    EXPECT_EQ(list_.FirstEntity(), line) << c.what;
    EXPECT_EQ(line->Header.SubType, LineSubType::kConstruction) << c.what;
    ASSERT_EQ(line->NumDefPts, 2) << c.what;
    // For the offset of 1.5 at angle 0 the line runs from (-20, 1.5, 0) to (21, 1.5, 0). The end
    // is one unit farther out because the reach is counted from the second point, a unit along.
    const Pt3D start = c.through - 20.0 * c.direction;
    const Pt3D end = c.through + 21.0 * c.direction;
    EXPECT_NEAR(Pt3DDistance(line->Pts[0], start), 0, 1e-9) << c.what;
    EXPECT_NEAR(Pt3DDistance(line->Pts[1], end), 0, 1e-9) << c.what;
    EXPECT_EQ(undo_.CountUndoGroups(), ++groups) << c.what;
  }
  EntData* last = list_.FirstEntity();
  // Undoing the last addition marks the line as deleted but keeps the object, so its header can
  // still be read.
  DoUndoCommand(0);
  EXPECT_NE(last->Header.Deleted, 0) << "undo takes the line away again";
  gWorkPlane = savedPlane;
  gCurView = savedView;
}

// Both points are the same, so they give no direction and the line runs along z. The window is 8
// wide and the reach 16, hence z from 3 - 16 = -13 to 3 + 16 = 19.
TEST_F(ConstructionLinesTest, ConstructionLinesFromTwoPoints) {
  ViewClass view;
  view.windowMin = Pt3D{-4, 0, 0};
  view.windowMax = Pt3D{4, 8, 0};
  ViewClass* savedView = gCurView;
  gCurView = &view;
  const Pt3D a{1, 2, 3};
  EntData* line = nullptr;
  ASSERT_EQ(EntApi::NewConstructionLine(&a, &a, &line), EntApi::kDone);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Header.SubType, LineSubType::kConstruction);
  EXPECT_EQ(line->GetColor(), (RGBColor{255, 0, 255}));
  EXPECT_NEAR(Pt3DDistance(line->Pts[0], Pt3D{1, 2, -13}), 0, 1e-12);
  EXPECT_NEAR(Pt3DDistance(line->Pts[1], Pt3D{1, 2, 19}), 0, 1e-12);
  // The line belongs to the caller here. The pointer keeps its old value, so the null found after
  // the refused call must have been written by that call.
  delete line;
  EXPECT_NE(EntApi::NewConstructionLine(nullptr, &a, &line), EntApi::kDone);
  EXPECT_EQ(line, nullptr);
  gCurView = savedView;
}

}  // namespace
