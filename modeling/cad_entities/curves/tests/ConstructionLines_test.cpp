// Deleting the construction lines takes the visible ones only, as one undo
// step that brings them all back.
#include "cad_entities/curves/ConstructionLines.h"

#include <gtest/gtest.h>

#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/LineClass.h"
#include "undo/UndoManager.h"

namespace {

class ConstructionLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedList_ = gEntList;
    gEntList = &list_;
    gUndo = &undo_;
  }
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
  hidden->Header.Shown = 0;
  LineClass* second = Add(LineSubType::kConstruction);

  EXPECT_EQ(DeleteConstructionLines(), 2);
  EXPECT_NE(first->Header.Deleted, 0);
  EXPECT_NE(second->Header.Deleted, 0);
  EXPECT_EQ(plain->Header.Deleted, 0);
  EXPECT_EQ(hidden->Header.Deleted, 0);
  EXPECT_EQ(undo_.CountUndoGroups(), 1);

  DoUndoCommand(0);
  EXPECT_EQ(first->Header.Deleted, 0);
  EXPECT_EQ(second->Header.Deleted, 0);
  EXPECT_TRUE(undo_.IsUndoEmpty());
}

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

}  // namespace
