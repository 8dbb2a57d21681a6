// The construction line dialog reads its four fields, in the document's
// unit, each time its default button is pressed.
#include <gtest/gtest.h>

#include "base/FoundationPrefs.h"
#include "base/LengthUnits.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/LineClass.h"
#include "dialogs/zolConstLineDlgC.h"
#include "display/view/View.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "undo/UndoManager.h"

namespace {

// Lends the dialog an entity list, an undo manager and a view setting through the globals it works
// on. TearDown points the globals away from the members before these are destroyed.
class ConstLineDlgTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    savedList_ = gEntList;
    gEntList = &list_;
    gUndo = &undo_;
    savedView_ = gCurView;
    // With no current view the line has a fixed length of one unit, which makes its end point
    // predictable.
    gCurView = nullptr;
  }
  void TearDown() override {
    gCurView = savedView_;
    gUndo = nullptr;
    list_.DeleteAll();
    gEntList = savedList_;
    PublishFoundationPrefs({});
    ToolkitTest::TearDown();
  }
  // The value is in the document's unit, as a user would type it. The id must name a float control
  // because the cast is unchecked.
  static void Type(zolDialog& dialog, std::int32_t id, double value) {
    static_cast<zolFloatControl*>(dialog.FindControlById(id))->SetInitialValue(value);
  }
  EntListClass list_;
  EntListClass* savedList_ = nullptr;
  ViewClass* savedView_ = nullptr;
  UndoManager undo_;
};

TEST_F(ConstLineDlgTest, EachPressAddsALineFromTheFields) {
  struct Case {
    LengthUnit unit;
    double angle, x, y;
    Pt3D start, end;
  };
  // At 90 degrees from (2, 3) the line ends at (2, 4). In the second row 25.4 and 50.8 mm are 1
  // and 2 inches, and the end at (2, 2) shows that the unit of length is an inch, not a
  // millimetre.
  const Case cases[] = {{kUnitInch, 90, 2, 3, {2, 3, 0}, {2, 4, 0}},
                        {kUnitMillimetre, 0, 25.4, 50.8, {1, 2, 0}, {2, 2, 0}}};
  int made = 0;
  for (const Case& c : cases) {
    zolUnitPrefsGroup units;
    units.UnitType = c.unit;
    FoundationPrefs prefs;
    prefs.unit = &units;
    PublishFoundationPrefs(prefs);
    zolConstLineDlgC dialog(0, kDlgModal | kDlgNoOwner);
    ASSERT_TRUE(dialog.GetSysObj());
    Type(dialog, zolConstLineDlgC::kAngle, c.angle);
    Type(dialog, zolConstLineDlgC::kX, c.x);
    Type(dialog, zolConstLineDlgC::kY, c.y);
    zolEvent press(BTN_CLICKED, 0, nullptr);
    dialog.DoDialog(zolConstLineDlgC::kMake, &press);
    EXPECT_EQ(press.handled, 1);
    // Each press leaves one undo group of its own, so the count goes to 1 and then to 2.
    ASSERT_EQ(undo_.CountUndoGroups(), ++made);
    // The list is not emptied between rows, so the line just made has to be the first entity
    // found.
    EntData* line = list_.FirstEntity();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Header.SubType, LineSubType::kConstruction);
    // Without a view the line runs from the point one unit along.
    EXPECT_NEAR(Pt3DDistance(line->Pts[0], c.start), 0, 1e-9);
    EXPECT_NEAR(Pt3DDistance(line->Pts[1], c.end), 0, 1e-9);
    PublishFoundationPrefs({});
  }
}

}  // namespace
