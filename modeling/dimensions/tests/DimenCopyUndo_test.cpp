/*
 * Checks who owns a dimension's text items when it is copied, restyled, exploded, or undone and
 * redone. The fixture makes its own entity list and undo manager the global ones and puts one
 * dimension with a prefix, a suffix and tolerance texts into the list. A test then changes or
 * deletes one holder of the texts and reads them through the other, since a shared item would show
 * as a changed or destroyed text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cad_entities/core/EntList.h"
#include "cad_entities/misc/PlotterFont.h"
#include "dimensions/DimenClass.h"
#include "math/Xform3D.h"
#include "undo/UndoManager.h"

namespace {

class DimenCopyUndo : public ::testing::Test {
 public:
  void SetUp() override {
    gEntList = &list_;
    gUndo = &undo_;
    dimension_ = new DimenClass;
    dimension_->Header.SetSubType(77);
    const Pt3D pts[3] = {{0, 0, 0}, {2, 0, 0}, {1, 1, 0}};
    dimension_->AssignPoints(pts, 3);
    dimension_->Style.ToleranceType = 3;
    dimension_->SetText("A # B");
    list_.Append(dimension_);
  }
  void TearDown() override {
    // The undo records go first, while the entities they belong to still exist; the list then
    // deletes those entities, and the global pointers are reset last.
    undo_.ClearAll();
    list_.Clear(true);
    gUndo = nullptr;
    gEntList = nullptr;
  }

 protected:
  // Records a style snapshot, then changes texts and style.
  void ChangeUnderUndo() {
    ASSERT_TRUE(undo_.BeginGroup("Change ", 1));
    // The snapshot has to come before the changes, because it is what an undo puts back.
    dimension_->UndoAction(6, 0);
    dimension_->SetText("C # D");
    dimension_->Style.FontHeight = 0.5;
    dimension_->SetItem(DimenClass::kSlotUpper, "+0.1");
    ASSERT_TRUE(undo_.CloseGroup());
  }
  EntListClass list_;
  UndoManager undo_;
  DimenClass* dimension_ = nullptr;
};

TEST_F(DimenCopyUndo, CopiesOwnTheirTextsAndKeepNoEdgeRecords) {
  // Both edge fields are filled so that the copy has something to drop; a copy measures no
  // recorded edge until it gets one of its own.
  dimension_->EdgeId1 = 12;
  dimension_->EdgeRef1 = std::make_unique<FeatureRef>();
  std::unique_ptr<EntData> copy(dimension_->Copy(Xform3D()));
  auto* twin = dynamic_cast<DimenClass*>(copy.get());
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(twin->Header.SubType, 77);
  for (int i = 0; i < DimenClass::kSlots; ++i) {
    // Empty slots are skipped, as two null pointers would compare equal without anything being
    // shared.
    if (!dimension_->GetItem(i)) continue;
    EXPECT_NE(twin->GetItem(i), dimension_->GetItem(i)) << "slot " << i;
  }
  EXPECT_EQ(twin->EdgeId1, 0);
  EXPECT_EQ(twin->EdgeRef1, nullptr);
  // The source goes; the copy's texts must stay whole.
  list_.Clear(true);
  // Clearing the list deleted the dimension, so the pointer no longer refers to anything.
  dimension_ = nullptr;
  EXPECT_EQ(twin->GetText(), "A # B");
  EXPECT_NE(twin->GetItem(DimenClass::kSlotUpper), nullptr);
}

TEST_F(DimenCopyUndo, SetStyleCopiesTheTextsAndReleasesTheOldOnes) {
  DimenClass other;
  other.SetText("X #");
  dimension_->SetStyle(other.Style, &other);
  // Changing the source after the call shows that its text was copied: the dimension still reads
  // X.
  other.SetText("Y #");
  EXPECT_EQ(dimension_->GetText(), "X #");
  EXPECT_NE(dimension_->GetItem(0), other.GetItem(0));
}

TEST_F(DimenCopyUndo, UndoRedoAndAClearedRedoStackLeaveLiveTextsAlone) {
  ChangeUnderUndo();
  DoUndoCommand(0);
  EXPECT_EQ(dimension_->GetText(), "A # B");
  EXPECT_EQ(dimension_->Style.FontHeight, 0.25);
  DoRedoCommand(0);
  EXPECT_EQ(dimension_->GetText(), "C # D");
  // Redo brings back the tolerance text as well as the main text, so the exchange covers all the
  // slots the change touched.
  EXPECT_EQ(dimension_->ItemText(DimenClass::kSlotUpper), "+0.1");
  DoUndoCommand(0);
  EXPECT_EQ(dimension_->GetText(), "A # B");
  // At this point the redo record holds the texts of the undone state. Dropping it destroys them,
  // which would also destroy live items if the two shared any.
  undo_.ClearRedo();
  // What the cleared redo held is gone; the live texts must still be whole.
  EXPECT_EQ(dimension_->GetText(), "A # B");
  // Building the value text again replaces the tolerance items from the style, which exercises the
  // live slots after the clearing.
  dimension_->BuildValueText();
  EXPECT_EQ(dimension_->ItemText(DimenClass::kSlotUpper), "+0.001");
  undo_.ClearAll();
  EXPECT_EQ(dimension_->GetText(), "A # B");
}

TEST_F(DimenCopyUndo, ExplodeAppendsTextCopiesAndAFrameBreaksItsTextsIntoLines) {
  // A stroke font with the one letter B: a single vertical stroke.
  std::istringstream font("66 0.6\n1\n2 1\n0.1 0 0.1 1\n");
  // The loaded font is global, so it is freed at the end of the test. The frame case needs it,
  // because its texts are broken into the strokes of this font.
  LoadPlotterFontFrom(font);
  struct Case {
    std::uint8_t subType;
    int appended;
    bool lines;  // the pieces include lines broken from the texts
  };
  for (const Case c : {Case{77, 3, false}, Case{DimenClass::kSubtypeFrame, 3, true}}) {
    SCOPED_TRACE(static_cast<int>(c.subType));
    dimension_->Header.SetSubType(c.subType);
    // A list that already holds what another dimension appended.
    std::vector<EntData*> list{new TextClass(Pt3D{0, 0, 0}, "earlier")};
    EXPECT_EQ(dimension_->CopyItems(list), c.appended);
    // The earlier entry stays in front and the new pieces follow it, so three pieces make four
    // entries.
    ASSERT_EQ(list.size(), 1u + static_cast<std::size_t>(c.appended));
    EXPECT_EQ(static_cast<TextClass*>(list[0])->GetText(), "earlier");
    bool anyLine = false;
    for (std::size_t i = 1; i < list.size(); ++i) {
      // A piece may not be one of the dimension's own items, since the loop below deletes the
      // pieces while the dimension lives on.
      for (int slot = 0; slot < DimenClass::kSlots; ++slot) EXPECT_NE(list[i], dimension_->GetItem(slot));
      EXPECT_EQ(list[i]->Header.Member, 0) << "a piece of its own";
      anyLine = anyLine || list[i]->Header.Kind == EntKind::kLine;
    }
    EXPECT_EQ(anyLine, c.lines);
    for (EntData* e : list) delete e;
  }
  FreePlotterFont();
}

// RestoreSnapshot answers 0 when the target is null or no dimension, or when the snapshot is
// missing.
TEST_F(DimenCopyUndo, ASnapshotNeedsADimension) {
  DimenClass saved;
  EntData other;
  EXPECT_EQ(DimenClass::RestoreSnapshot(&other, &saved), 0);
  EXPECT_EQ(DimenClass::RestoreSnapshot(dimension_, nullptr), 0);
  EXPECT_EQ(DimenClass::RestoreSnapshot(nullptr, &saved), 0);
}

}  // namespace
