// A callout the tolerance dialog accepted, placed by the GDT Callout tool:
// one undo step takes it away, and an invalid dialog places nothing.
#include <gtest/gtest.h>

#include "cad_entities/core/EntList.h"
#include "dialogs/zolGDTDlgC.h"
#include "dialogs/zolGDTFeatureControlCtlPage.h"
#include "dimensions/DimDefaults.h"
#include "dimensions/GDTDim.h"
#include "dimensions/tools/GdtCallout.h"
#include "plat/window.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "ui/zolEvent.h"
#include "undo/UndoManager.h"

namespace {

class GdtFrameCommandTest : public ToolInputTest {
 protected:
  // The base fixture is set up first. Emptying the entity list lets the test expect absolute
  // counts of 0 and 1 from Count().
  void SetUp() override {
    ToolInputTest::SetUp();
    gEntList->DeleteAll();
    LoadDimensionDefaultsFrom(nullptr);
  }
  // Counts entities of every kind, skipping empty list elements and those flagged deleted, so an
  // undone callout counts as gone whether it was unlinked or only flagged.
  static int Count() {
    int n = 0;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) n += e->GetEnt() && !e->GetEnt()->Header.Deleted;
    return n;
  }
  // A failed ASSERT here returns from this helper only; the calling test carries on.
  static void SetTolerance(zolGDTDlgC& d, const char* text) {
    zolControl* field = d.FindControlById(zolGDTFeatureControlCtlPage::kTolerance);
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(plat::SetWindowText(field->GetSysObj(), text));
  }
};

TEST_F(GdtFrameCommandTest, APlacedCalloutIsOneUndoStep) {
  zolGDTDlgC d(nullptr, 0, kDlgModal | kDlgToolWindow);
  zolEventDlg opened(DLG_OPENED);
  // The opening event is dispatched by hand because the test never runs the dialog modally.
  d.DispatchEvent(kIdDialog, &opened);
  const Pt3D points[2] = {{1, 1, 0}, {3, 2, 0}};

  SetTolerance(d, "wide");
  // Taken before the refused attempt, which must add no group, so the same baseline serves the
  // accepted one: groups, then groups + 1.
  const short groups = gUndo->CountUndoGroups();
  EXPECT_EQ(PlaceFeatureControlFrame(d, points), nullptr);
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups);

  SetTolerance(d, "0.05");
  GDTDim* frame = PlaceFeatureControlFrame(d, points);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(Count(), 1);
  EXPECT_DOUBLE_EQ(frame->FrameData->Rows[0].Tolerance, 0.05);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
  gUndo->PerformUndo(0);
  EXPECT_EQ(Count(), 0) << "one undo takes the callout away";
}

}  // namespace
