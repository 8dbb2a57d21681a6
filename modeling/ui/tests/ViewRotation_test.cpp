// Turning the view: arrow sectors step by the step angle about their axes,
// trackball points, and the step angle read back from the settings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/tests/folder_fixture.h"
#include "display/view/ModelWindowData.h"
#include "display/view/View.h"
#include "display/view/ViewData.h"
#include "plat/screen.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/ViewRotation.h"
#include "ui/ViewRotationDlg.h"
#include "ui/ViewRotationTool.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolDialog.h"
#include "windows/system/ShellServices.h"
#include "testing/test_env.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

double AngleBetween(Pt3D a, Pt3D b) {
  a.Normalize();
  b.Normalize();
  return std::acos(std::max(-1.0, std::min(1.0, Pt3DDot(a, b)))) * 180.0 / kPi;
}

TEST(ViewRotation, SectorsOfTheArrowBall) {
  struct Case {
    int x, y, sector;
    bool onBall;
  } cases[] = {{50, 8, 1, true}, {90, 8, 2, false}, {50, 52, 0, true}, {35, 37, 8, true},
               {36, 38, 0, true}, {64, 66, 0, true}, {65, 67, 4, true}, {8, 52, 7, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(SectorAt(c.x, c.y), c.sector) << c.x << "," << c.y;
    EXPECT_EQ(IsOnBall(c.x, c.y), c.onBall) << c.x << "," << c.y;
  }
}

// The enlarge box lies off the ball, clear of the strip and the corner
// buttons above it.
TEST(ViewRotation, TheEnlargeBoxLiesOffTheBall) {
  for (int x = kEnlargeBoxLeft; x <= kEnlargeBoxRight; ++x)
    for (int y = kEnlargeBoxTop; y <= kEnlargeBoxBottom; ++y) {
      ASSERT_TRUE(IsOnEnlargeBox(x, y)) << x << "," << y;
      ASSERT_FALSE(IsOnBall(x, y)) << x << "," << y;
    }
  struct {
    int x, y;
  } outside[] = {{kEnlargeBoxLeft - 1, 95}, {kEnlargeBoxRight + 1, 95}, {90, kEnlargeBoxTop - 1},
                 {90, kEnlargeBoxBottom + 1}, {90, 8}, {50, 52}};
  for (const auto& p : outside) EXPECT_FALSE(IsOnEnlargeBox(p.x, p.y)) << p.x << "," << p.y;
}

zolRect Rect(int l, int t, int r, int b) {
  zolRect z;
  z.Set(l, t, r, b);
  return z;
}

// Twice the size from the same corner, moved back into the work area where
// it would leave it, never larger than it.
TEST(ViewRotation, TheEnlargedWindowIsTwiceAsLargeAndOnTheWorkArea) {
  const zolRect screen = Rect(0, 0, 1279, 1023);
  struct {
    const char* what;
    zolRect normal, work, want;
  } cases[] = {
      {"room enough", Rect(100, 400, 199, 519), screen, Rect(100, 400, 299, 639)},
      {"at the right edge", Rect(1150, 100, 1249, 219), screen, Rect(1080, 100, 1279, 339)},
      {"at the bottom edge", Rect(100, 900, 199, 1019), screen, Rect(100, 784, 299, 1023)},
      {"left of a work area that starts further in", Rect(20, 10, 119, 129), Rect(50, 30, 1279, 1023),
       Rect(50, 30, 249, 269)},
      {"a work area smaller than the window", Rect(10, 10, 109, 129), Rect(0, 0, 149, 199), Rect(0, 0, 149, 199)},
  };
  for (const auto& c : cases) {
    const zolRect got = EnlargedRotationRect(c.normal, c.work);
    EXPECT_TRUE(got.Equals(c.want)) << c.what << ": " << got.left << "," << got.top << "," << got.right << ","
                                    << got.bottom;
  }
}

// Each arrow turns the view by exactly the step angle about its own screen
// axis, in its direction; the other axes stay as they were.
TEST(ViewRotation, ArrowSectorsTurnByTheStepAngle) {
  const double step = 7.5;
  for (int sector = 1; sector <= 8; ++sector) {
    ViewClass view;
    view.eye = {0, 0, 10};
    view.target = {0, 0, 0};
    view.up = {0, 1, 0};
    const SectorTurn turn = SectorAction(sector);
    ASSERT_TRUE(StepRotateView(&view, kScreenAxes, turn.sign * step, turn.kind, Pt3D{}));
    const Pt3D dir = view.eye - view.target;
    switch (turn.kind) {
      case kAboutX:  // the eye moves in the y-z plane: up for plus
        EXPECT_NEAR(AngleBetween(dir, {0, 0, 1}), step, 1e-9) << sector;
        EXPECT_NEAR(dir.x, 0, 1e-9) << sector;
        EXPECT_LT(turn.sign * dir.y, 0) << sector;
        break;
      case kAboutY:
        EXPECT_NEAR(AngleBetween(dir, {0, 0, 1}), step, 1e-9) << sector;
        EXPECT_NEAR(dir.y, 0, 1e-9) << sector;
        EXPECT_GT(turn.sign * dir.x, 0) << sector;
        break;
      default:  // about the view direction: the up direction turns
        EXPECT_NEAR(AngleBetween(dir, {0, 0, 1}), 0, 1e-9) << sector;
        EXPECT_NEAR(AngleBetween(view.up, {0, 1, 0}), step, 1e-9) << sector;
        EXPECT_LT(turn.sign * view.up.x, 0) << sector;
    }
  }
  EXPECT_EQ(SectorAction(2).kind, SectorAction(6).kind);
  EXPECT_EQ(SectorAction(2).sign, SectorAction(6).sign) << "both lower-left and upper-right turn the same way";
}

TEST(ViewRotation, ModelAxesTurnAboutThePivot) {
  ViewClass view;
  view.eye = {10, 0, 10};
  view.target = {10, 0, 0};
  view.up = {0, 1, 0};
  ASSERT_TRUE(StepRotateView(&view, kModelAxes, 90, kAboutY, Pt3D{10, 0, 0}));
  EXPECT_NEAR(view.target.x, 10, 1e-9) << "the pivot does not move";
  EXPECT_NEAR(view.eye.x, 20, 1e-9);
  EXPECT_NEAR(view.eye.z, 0, 1e-9);
  EXPECT_FALSE(StepRotateView(&view, 3, 5, kAboutX, Pt3D{}));
  EXPECT_FALSE(StepRotateView(nullptr, kModelAxes, 5, kAboutX, Pt3D{}));
}

TEST(ViewRotation, TrackballPoints) {
  const Pt3D centre = TrackballPoint(50, 52, 50, 52, 50);
  EXPECT_DOUBLE_EQ(centre.z, 1);
  const Pt3D rim = TrackballPoint(200, 52, 50, 52, 50);
  EXPECT_DOUBLE_EQ(rim.x, 1);
  EXPECT_DOUBLE_EQ(rim.z, 0);
  const Pt3D up = TrackballPoint(50, 27, 50, 52, 50);
  EXPECT_GT(up.y, 0) << "window y grows downwards, ball y upwards";
}

class RotationSettingsTest : public FolderFixture {};

TEST_F(RotationSettingsTest, AnglesOutOfRangeTakeTheDefault) {
  const std::string path = FILE_GetFilePath(2, 1);
  struct Case {
    const char* stored;
    double expected;
  } cases[] = {{"12.5", 12.5}, {"400", 5.0}, {"-360", -360}, {"-361", 5.0}, {"nonsense", 5.0}, {"nan", 5.0}};
  for (const Case& c : cases) {
    SaveViewRotationAngle(1.0);  // the file exists and is cached; now change its entry
    {
      IniFile ini(path);
      ini.SetString("View Rotation Options", "TBRotationAngle", c.stored);
    }
    EXPECT_DOUBLE_EQ(LoadViewRotationAngle(), c.expected) << c.stored;
  }
}

class RotationToolTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    view.eye = {0, 0, 10};
    gCurView = &view;
    CurrentDocumentViews() = DocumentViews{};
    tool = ViewRotationTool::Create();
    tool->Show(true);
  }
  void TearDown() override {
    ViewRotationTool::SetMenuChooser(nullptr);
    SetViewRotationSettingsAnswerer(nullptr);
    ViewRotationTool::Destroy();
    CurrentDocumentViews() = DocumentViews{};
    gCurView = nullptr;
    ToolkitTest::TearDown();
  }
  ViewClass view;
  ViewRotationTool* tool = nullptr;
};

TEST_F(RotationToolTest, ClicksOnTheCornersAndArrows) {
  EXPECT_EQ(tool->mode, kTrackballMode);
  tool->OnWindowClick(90, 8);  // the mode button
  EXPECT_EQ(tool->mode, kArrowMode);
  tool->stepAngle = 10;
  tool->OnWindowClick(50, 8);  // sector 1: about screen X, plus
  EXPECT_NEAR(AngleBetween(view.eye - view.target, {0, 0, 1}), 10, 1e-9);
  EXPECT_EQ(tool->picture, 6300) << "the rest picture is back after the step";
  ASSERT_TRUE(view.PreviousView(1)) << "the turn can be stepped back";
  EXPECT_NEAR(AngleBetween(view.eye - view.target, {0, 0, 1}), 0, 1e-9);
  tool->OnWindowClick(50, 52);  // the centre button: spin on
  EXPECT_EQ(tool->spin, 1);
  tool->OnWindowClick(50, 52);
  EXPECT_EQ(tool->spin, 0);
}

// The enlarge box doubles the window and its picture; the next enlarge
// gives back the exact rectangle, however often it is done.
TEST_F(RotationToolTest, EnlargingTwiceGivesBackTheExactRectangle) {
  const zolRect before = tool->WindowRect();
  ASSERT_TRUE(before.IsValid());
  ASSERT_FALSE(tool->IsEnlarged());
  for (int round = 0; round < 2; ++round) {
    tool->OnWindowClick(90, 95);
    ASSERT_TRUE(tool->IsEnlarged()) << round;
    EXPECT_EQ(tool->Scale(), 2);
    const zolRect big = tool->WindowRect();
    plat::Rect work;
    if (plat::WorkArea(&work) && work.bottom - work.top >= 2 * before.Height() &&
        work.right - work.left >= 2 * before.Width()) {
      EXPECT_EQ(big.Width(), 2 * before.Width()) << round;
      EXPECT_EQ(big.Height(), 2 * before.Height()) << round;
      EXPECT_GE(big.left, work.left);
      EXPECT_GE(big.top, work.top);
      EXPECT_LT(big.right, work.right);
      EXPECT_LT(big.bottom, work.bottom);
    }
    EXPECT_EQ(tool->mode, kTrackballMode) << "the box is no other button";
    tool->ToggleEnlarge();
    EXPECT_FALSE(tool->IsEnlarged());
    EXPECT_EQ(tool->Scale(), 1);
    const zolRect after = tool->WindowRect();
    EXPECT_TRUE(after.Equals(before)) << round << ": " << after.left << "," << after.top << "," << after.right
                                      << "," << after.bottom;
  }
}

// The window carries a title bar with a close box: the box and Escape hide
// it, as the Window menu's item does.
TEST_F(RotationToolTest, TheCloseBoxAndEscapeHideTheWindow) {
  ASSERT_NE(tool->Window(), nullptr);
  const plat::Wnd window = tool->Window()->GetSysObj();
  EXPECT_NE(plat::GetWindowStyle(window) & plat::WS_SYSMENU, 0u);
  for (const bool escape : {false, true}) {
    tool->Show(true);
    ASSERT_TRUE(plat::IsWindowVisible(window));
    if (escape)
      plat::SendMessage(window, plat::WM_KEYUP, plat::VK_ESCAPE, 0);
    else
      plat::SendMessage(window, plat::WM_CLOSE, 0, 0);
    EXPECT_FALSE(tool->IsShown()) << (escape ? "Escape" : "close box");
    EXPECT_FALSE(plat::IsWindowVisible(window)) << (escape ? "Escape" : "close box");
  }
}

// Dragging with X held: whole steps about the model X axis, one per move of
// 5 pixels or more, the larger movement setting the direction.
TEST_F(RotationToolTest, AxisDragTurnsInWholeSteps) {
  tool->stepAngle = 10;
  struct Move {
    int x, y;
    double angle;  // from the first eye direction afterwards
    int lastX, lastY;
  } moves[] = {
      {52, 51, 0, 50, 50},   // too small: absorbed, the last point stays
      {50, 40, 10, 50, 40},  // up: plus
      {45, 40, 20, 45, 40},  // left: plus
      {50, 45, 30, 50, 45},  // as much across as down: the direction stays
      {60, 45, 20, 60, 45},  // right: minus
  };
  int lastX = 50, lastY = 50;
  for (const Move& m : moves) {
    EXPECT_TRUE(tool->AxisDragStep(1, m.x, m.y, lastX, lastY));
    EXPECT_NEAR(AngleBetween(view.eye - view.target, {0, 0, 1}), m.angle, 1e-9) << m.x << "," << m.y;
    EXPECT_NEAR(view.eye.x, 0, 1e-9) << "the eye stays in the plane across X";
    EXPECT_EQ(lastX, m.lastX);
    EXPECT_EQ(lastY, m.lastY);
  }
  EXPECT_FALSE(tool->AxisDragStep(0, 90, 90, lastX, lastY)) << "no key held: the free turn goes on";
  EXPECT_EQ(lastX, 60);
}

TEST_F(RotationToolTest, SavedViewsAreNumberedByTheRunWideCounter) {
  ResetUserViewCounter();
  tool->ViewMenuTexts();
  ViewRotationTool::SetMenuChooser([](const std::vector<std::string>& texts) { return static_cast<int>(texts.size()); });
  for (int i = 0; i < 4; ++i) tool->OnClick(50, 110);
  ASSERT_EQ(tool->SavedViews().size(), 4u);
  EXPECT_EQ(tool->SavedViews()[3], "UserView4");
  EXPECT_EQ(tool->ViewMenuTexts().size(), 9u + 4u + 1u);
}

// A view saved through the strip's menu is kept in the document and brought
// back by choosing its name; a stored view whose camera is degenerate is
// refused and the view stays as it is.
TEST_F(RotationToolTest, AStoredViewIsSwitchedToByItsName) {
  ResetUserViewCounter();
  view.windowMin = {-2, -1, 0};
  view.windowMax = {2, 1, 0};
  int choice = 0;
  ViewRotationTool::SetMenuChooser([&](const std::vector<std::string>& texts) {
    return choice ? choice : static_cast<int>(texts.size());
  });
  tool->OnClick(50, 110);  // saves "UserView1"
  ASSERT_EQ(tool->SavedViews(), (std::vector<std::string>{"UserView1"}));
  ASSERT_EQ(CurrentDocumentViews().views.size(), 1u) << "kept in the document";

  view.eye = {10, 0, 0};
  view.up = {0, 0, 1};
  view.windowMin = {-8, -8, 0};
  view.windowMax = {8, 8, 0};
  choice = 10;  // after the nine standard views
  tool->OnClick(50, 110);
  EXPECT_NEAR(view.eye.z, 10, 1e-12);
  EXPECT_NEAR(view.eye.x, 0, 1e-12);
  EXPECT_NEAR(view.up.y, 1, 1e-12);
  EXPECT_NEAR(view.windowMax.x, 2, 1e-12) << "the shown part comes back too";

  ViewData broken = CurrentDocumentViews().views[0];
  broken.SetName("Broken");
  broken.eye = broken.reference;
  CurrentDocumentViews().views.push_back(broken);
  view.eye = {10, 0, 0};
  choice = 11;
  tool->OnClick(50, 110);
  EXPECT_NEAR(view.eye.x, 10, 1e-12) << "a degenerate stored view leaves the view alone";
}

// Items 2 to 9 of the strip's menu show the standard views in the order of
// their names: right, front, top, left, back, bottom, isometric, trimetric.
TEST_F(RotationToolTest, TheStandardItemsShowTheirViews) {
  int choice = 0;
  ViewRotationTool::SetMenuChooser([&](const std::vector<std::string>&) { return choice; });
  const struct {
    int item;
    Pt3D towardsEye;
  } cases[] = {{2, {1, 0, 0}}, {3, {0, -1, 0}}, {4, {0, 0, 1}}, {5, {-1, 0, 0}}, {6, {0, 1, 0}}, {7, {0, 0, -1}},
               {8, {1, -1, 1}}, {9, {0.764351, -0.5124, 0.391424}}};
  for (const auto& c : cases) {
    choice = c.item;
    view.eye = {0, 0, 10};
    view.target = {1, 1, 1};
    tool->OnClick(50, 110);
    EXPECT_NEAR(AngleBetween(view.eye - view.target, c.towardsEye), 0, 1e-4) << c.item;
    EXPECT_EQ(view.subType, c.item - 1) << c.item;
  }
}

// The settings button: what the dialog answers is taken over; an angle
// beyond a turn either way becomes 5 degrees; Cancel changes nothing.
TEST_F(RotationToolTest, TheSettingsButtonRunsTheSettingsDialog) {
  struct Case {
    double angle, taken;
    bool ok;
  } cases[] = {{30, 30, true}, {-360, -360, true}, {400, 5, true}, {std::nan(""), 5, true}, {45, 5, false}};
  tool->mode = kArrowMode;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    tool->stepAngle = 5;
    tool->centreMode = 2;
    SetViewRotationSettingsAnswerer([&](ViewRotationSettings& s) {
      s.stepAngle = c.angle;
      s.axesSpace = 1;
      s.centreMode = 1;
      s.centre = {1, 2, 3};
      return c.ok;
    });
    tool->OnWindowClick(8, 8);
    EXPECT_DOUBLE_EQ(tool->stepAngle, c.taken);
    EXPECT_EQ(tool->centreMode, c.ok ? 1 : 2);
  }
  EXPECT_DOUBLE_EQ(tool->centre.y, 2.0) << "inches, the document's unit here";
}

// The options dialog by the window's kind: the trackball (1) offers no
// axes choice and no step and keeps both; the arrows (2) read them; another
// kind shows them but takes neither back. Centres that do not evaluate and
// steps that do not parse keep their values.
TEST_F(RotationToolTest, TheOptionsDialogByRotationKind) {
  struct Case {
    std::int16_t kind;
    const char* step;
    bool stepShown, screenEnabled;
    std::int16_t axesTaken;
    double stepTaken;
  } cases[] = {{1, "30", false, false, 2, 12}, {2, "30", true, true, 1, 30}, {2, "thirty", true, true, 1, 12},
               {3, "30", true, true, 2, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    zolViewRotationDlgC dialog(2, 2, {1, 1, 1}, 12.0, c.kind, 1);
    uitest::OpenShown(dialog);
    EXPECT_EQ(plat::IsWindowVisible(dialog.FindControlById(zolViewRotationDlgC::kStep)->GetSysObj()), c.stepShown);
    EXPECT_EQ(uitest::ControlEnabled(dialog, zolViewRotationDlgC::kScreenAxes), c.screenEnabled);
    EXPECT_EQ(dialog.FindControlById(zolViewRotationDlgC::kModelAxes)->GetRadioCheck(), c.kind == 1 ? 1 : 0);
    if (c.stepShown) {
      double shown = 0;
      ASSERT_TRUE(dialog.ParseControlValue(zolViewRotationDlgC::kStep, &shown));
      EXPECT_DOUBLE_EQ(shown, 12.0);
    }
    // The centre of an empty model's extents leaves the centre as it was.
    char label[32] = {};
    dialog.GetControlText(zolViewRotationDlgC::kXLabel, label, sizeof label);
    EXPECT_EQ(std::string(label), LanguageText(134));
    zolEventRadioBtn model(RADIO_CLICKED), point(RADIO_CLICKED);
    dialog.DispatchEvent(zolViewRotationDlgC::kModelAxes, &model);
    dialog.DispatchEvent(zolViewRotationDlgC::kPointCentre, &point);
    dialog.GetControlText(zolViewRotationDlgC::kXLabel, label, sizeof label);
    EXPECT_EQ(std::string(label), LanguageText(2546));
    dialog.SetControlText(zolViewRotationDlgC::kX, "2*3");
    dialog.SetControlText(zolViewRotationDlgC::kY, "not a number");
    dialog.SetControlText(zolViewRotationDlgC::kStep, c.step);
    zolEventPushBtn ok(BTN_CLICKED);
    dialog.DispatchEvent(kIdOk, &ok);
    EXPECT_EQ(dialog.GetResult(), 1);
    EXPECT_EQ(dialog.axesSpace, c.axesTaken);
    EXPECT_DOUBLE_EQ(dialog.stepAngle, c.stepTaken);
    EXPECT_EQ(dialog.centreMode, 1);
    EXPECT_DOUBLE_EQ(dialog.centre.x, 6.0);
    EXPECT_DOUBLE_EQ(dialog.centre.y, 1.0) << "a field that does not evaluate keeps its value";
  }
}

}  // namespace
