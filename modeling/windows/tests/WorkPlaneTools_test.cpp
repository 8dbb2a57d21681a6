// The work-plane tools of the Work Plane and View menus on input played
// through the shell's own readers: clicks in a top view of 10 pixels per
// unit (client (0, 300) is the model origin) and a typed offset.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "base/LengthUnits.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/LineClass.h"
#include "dialogs/zolInputStrDlgC.h"
#include "MenuCommands.h"
#include "ui/commands/ViewWindowMenus.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "ui/commands/WorkPlaneMenu.h"
#include "windows/system/Journal.h"

namespace {

constexpr short kSetThreePoints = 6, kPickObjects = 7, kSetOrigin = 8, kOffset = 9;
constexpr short kNormalToWorkPlane = 13;

void ExpectNear(const Pt3D& got, const Pt3D& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-6) << what;
  EXPECT_NEAR(got.y, want.y, 1e-6) << what;
  EXPECT_NEAR(got.z, want.z, 1e-6) << what;
}

class WorkPlaneToolTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    ASSERT_NE(gWorkPlane, nullptr);
    savedSelect_ = gSelect;
    gSelect = &set_;
  }
  void TearDown() override {
    JournalStopPlayback();
    SetInputStrDlgAnswerer({});
    set_.DeselectAll(0);
    gSelect = savedSelect_;
    gEntList->DeleteAll();
    ToolInputTest::TearDown();
  }
  // A click at the model point (x, y) of the top view, well after the one
  // before so that no two make a double-click.
  void ClickAt(double x, double y) {
    const int px = static_cast<int>(std::lround(x * 10)), py = static_cast<int>(std::lround(300 - y * 10));
    time_ += 2000;
    records_.push_back(Record(plat::WM_MOUSEMOVE, px, py, time_));
    records_.push_back(Record(plat::WM_LBUTTONDOWN, px, py, time_ + 10, plat::MK_LBUTTON));
    records_.push_back(Record(plat::WM_LBUTTONUP, px, py, time_ + 60));
  }
  // The menu command on the clicks given so far.
  void Run(short menu, short item) {
    JournalPlayRecords(records_);
    records_.clear();
    DoMenuCommand(menu, item);
    JournalStopPlayback();
    ToolChanged = 0;
  }
  void AddLine(const Pt3D& a, const Pt3D& b) {
    LineClass* line = LineClass::ConstructFromTwoPoints(a, b);
    ASSERT_TRUE(gEntList->Append(line));
    line->Regenerate();
  }

  SelectSet set_;
  SelectSet* savedSelect_ = nullptr;
  std::vector<JournalRecord> records_;
  int time_ = 300000;
};

TEST_F(WorkPlaneToolTest, ClickedPointsSetTheOriginAndThePlane) {
  const Pt3D xAxis = gWorkPlane->DefXAxis;
  ClickAt(5, 4);
  Run(kWorkPlaneMenuId, kSetOrigin);
  ExpectNear(gWorkPlane->DefOrigin, {5, 4, 0}, "the clicked origin");
  ExpectNear(gWorkPlane->DefXAxis, xAxis, "a new origin keeps the axes");

  ClickAt(1, 1);
  ClickAt(3, 3);
  ClickAt(1, 5);
  Run(kWorkPlaneMenuId, kSetThreePoints);
  const double h = std::sqrt(0.5);
  ExpectNear(gWorkPlane->DefXAxis, {h, h, 0}, "X runs from the first point to the second");
  ExpectNear(gWorkPlane->DefYAxis, {-h, h, 0}, "the third point lies on the plane's Y side");
  ExpectNear(gWorkPlane->DefNormal, {0, 0, 1}, "normal");
  ExpectNear(gWorkPlane->DefOrigin, {1, 1, 0}, "the first point is the origin");
}

TEST_F(WorkPlaneToolTest, OffsetMovesTheOriginAlongTheNormalByTheTypedLength) {
  const char* typed = "2.5";
  SetInputStrDlgAnswerer([&typed](const char*, char* buffer, int size) -> std::int16_t {
    if (!typed) return 0;
    std::snprintf(buffer, static_cast<std::size_t>(size), "%s", typed);
    return 1;
  });
  const Pt3D before = gWorkPlane->DefOrigin;
  Run(kWorkPlaneMenuId, kOffset);
  ExpectNear(gWorkPlane->DefOrigin, before + Pt3D{0, 0, UnitToInches(2.5, kDocumentUnit)}, "offset");

  typed = nullptr;
  Run(kWorkPlaneMenuId, kOffset);
  ExpectNear(gWorkPlane->DefOrigin, before + Pt3D{0, 0, UnitToInches(2.5, kDocumentUnit)},
             "a cancelled value moves nothing");
}

// A line picked alone stands for its direction: the plane it sets is normal
// to it, through the picked point; the view then looks along that normal,
// although the plane stood edge-on in the view it was picked in.
TEST_F(WorkPlaneToolTest, APickedLineSetsThePlaneAndTheViewNormalToIt) {
  AddLine({2, 10, 0}, {12, 10, 0});
  ClickAt(7, 10);
  Run(kWorkPlaneMenuId, kPickObjects);
  ExpectNear(gWorkPlane->DefNormal, {1, 0, 0}, "normal along the line");
  EXPECT_NEAR(gWorkPlane->DefOrigin.x, 7, 0.2) << "through the picked point";
  EXPECT_NEAR(gWorkPlane->DefOrigin.y, 10, 1e-6);
  EXPECT_EQ(set_.Count(), 0) << "the pick leaves nothing selected";

  AddLine({20, 5, 0}, {20, 15, 0});
  ClickAt(20, 8);
  Run(kViewMenuId, kNormalToWorkPlane);
  ExpectNear(gWorkPlane->DefNormal, {0, 1, 0}, "normal along the second line");
  Pt3D eye = view.eye - view.target;
  ASSERT_NE(eye.Normalize(), 0);
  ExpectNear(eye, {0, 1, 0}, "the view looks along the plane's normal");
}

}  // namespace
