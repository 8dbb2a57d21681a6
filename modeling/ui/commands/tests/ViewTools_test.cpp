// The view tool palette and the dynamic view tools: the state buttons follow
// the display state, the state items change it, and the steps of the zoom,
// pan and rotation tools move the view as the user expects.
#include <cmath>
#include <string>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/ListExtents.h"
#include "display/view/ModelWindowData.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/StoredViews.h"
#include "display/view/View.h"
#include "ui/commands/DynamicViewTools.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ViewToolPalette.h"
#include "ui/ViewRotation.h"
#include "ui/ViewRotationTool.h"
#include "windows/tests/ShellFixture.h"

namespace {

// A view of a 400 by 200 pixel screen looking down z at the window
// -20..20 by -10..10.
class ViewToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view.screenRight = 400;
    view.screenBottom = 200;
    view.windowMin = {-20, -10, 0};
    view.windowMax = {20, 10, 0};
    gCurView = &view;
    gWinView = &view;
    gRenderOptions = &options;
  }
  void TearDown() override {
    gCurView = nullptr;
    gWinView = nullptr;
    gRenderOptions = nullptr;
  }
  double Width() const { return view.windowMax.x - view.windowMin.x; }
  Pt3D Centre() const { return 0.5 * (view.windowMin + view.windowMax); }

  ViewClass view;
  ShadedRenderOptions options;
};

TEST_F(ViewToolsTest, DynamicZoomStepsScaleTheCurrentSize) {
  EXPECT_FALSE(DynamicZoomStep(&view, 0)) << "vertical motion changes nothing";
  EXPECT_DOUBLE_EQ(Width(), 40);
  ASSERT_TRUE(DynamicZoomStep(&view, -7));
  EXPECT_NEAR(Width(), 38, 1e-9) << "any step left shrinks by 5 %";
  for (int i = 1; i < 40; ++i) DynamicZoomStep(&view, -1);
  for (int i = 0; i < 40; ++i) DynamicZoomStep(&view, 1);
  EXPECT_NEAR(Width(), 40 * std::pow(0.95 * 1.05, 40), 1e-6) << "40 in and 40 out do not return";
  EXPECT_NEAR(Centre().x, 0, 1e-9);
}

TEST_F(ViewToolsTest, PanStepMakesTheModelFollowThePointer) {
  Pt3D before{};
  ViewClass::ScreenToPlane(&view, 100, 50, &before.x, &before.y, &before.z);
  ASSERT_TRUE(DynamicPanStep(&view, 100, 50, 140, 70));
  Pt3D after{};
  ViewClass::ScreenToPlane(&view, 140, 70, &after.x, &after.y, &after.z);
  EXPECT_NEAR(after.x, before.x, 1e-9);
  EXPECT_NEAR(after.y, before.y, 1e-9);
  EXPECT_NEAR(Width(), 40, 1e-9);
  EXPECT_FALSE(DynamicPanStep(&view, 140, 70, 140, 70));
}

TEST_F(ViewToolsTest, ZoomToolClicksAndRectangles) {
  // A click (or a rectangle of 4 pixels or less) centres the point and
  // halves the window; zooming out doubles it.
  ASSERT_TRUE(ZoomToScreenRect(&view, true, 300, 50, 303, 52, false));
  EXPECT_NEAR(Width(), 20, 1e-9);
  EXPECT_NEAR(Centre().x, 10, 1e-9);
  EXPECT_NEAR(Centre().y, 5, 1e-9);
  ASSERT_TRUE(ZoomToScreenRect(&view, false, 200, 100, 200, 100, true));
  EXPECT_NEAR(Width(), 40, 1e-9);
  EXPECT_NEAR(Centre().x, 10, 1e-9);
  // Zooming out to a rectangle puts the window where the rectangle was;
  // zooming in to the same rectangle brings it back.
  const Pt3D min = view.windowMin, max = view.windowMax;
  ASSERT_TRUE(ZoomToScreenRect(&view, false, 100, 50, 300, 150, false));
  EXPECT_NEAR(Width(), 80, 1e-9);
  ASSERT_TRUE(ZoomToScreenRect(&view, true, 100, 50, 300, 150, false));
  EXPECT_NEAR(view.windowMin.x, min.x, 1e-9);
  EXPECT_NEAR(view.windowMax.y, max.y, 1e-9);
}

TEST_F(ViewToolsTest, TypedZoomFactor) {
  struct Case {
    const char* text;
    bool changes;
  };
  for (const Case c : {Case{"0", false}, Case{"abc", false}, Case{"", false}, Case{"1e-7", false}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(OnZoomFactorTyped(c.text), c.changes);
    EXPECT_DOUBLE_EQ(Width(), 40);
  }
  ASSERT_TRUE(OnZoomFactorTyped(" -2"));
  EXPECT_NEAR(view.GetZoomPercent(), 200, 1e-6) << "the absolute value counts";
}

// Typed X, Y and Z angles are composed in that order, not only the last.
TEST_F(ViewToolsTest, TypedAnglesComposeXThenYThenZ) {
  view.eye = {0, -10, 0};
  view.target = {0, 0, 0};
  view.up = {0, 0, 1};
  ViewClass expected = view;
  StepRotateView(&expected, kModelAxes, 90, kAboutX, expected.target);
  StepRotateView(&expected, kModelAxes, 30, kAboutZ, expected.target);
  ASSERT_TRUE(ApplyTypedRotationAngles(&view, "90", "0", "30"));
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR((&view.eye.x)[i], (&expected.eye.x)[i], 1e-9);
    EXPECT_NEAR((&view.up.x)[i], (&expected.up.x)[i], 1e-9);
  }
  EXPECT_NEAR(view.target.x, 0, 1e-12);
  // A quarter turn about Z alone, through the target.
  view.eye = {0, -10, 0};
  view.up = {0, 0, 1};
  ASSERT_TRUE(ApplyTypedRotationAngles(&view, "0", "x", "90"));
  EXPECT_NEAR(std::fabs(view.eye.x), 10, 1e-9);
  EXPECT_NEAR(view.eye.y, 0, 1e-9);
  EXPECT_NEAR(view.up.z, 1, 1e-9);
}

TEST_F(ViewToolsTest, AutoSpinStepTurnsAboutWorldZ) {
  view.eye = {0, -10, 0};
  view.up = {0, 0, 1};
  ASSERT_TRUE(RotateViewAboutWorldAxis(&view, 3, Pt3D{}, 90));
  EXPECT_NEAR(std::fabs(view.eye.x), 10, 1e-9);
  EXPECT_NEAR(view.eye.z, 0, 1e-9);
  EXPECT_FALSE(RotateViewAboutWorldAxis(&view, 4, Pt3D{}, 90));
  EXPECT_FALSE(RotateViewAboutViewAxis(nullptr, 1, Pt3D{}, 90));
}

// A press without motion and a horizontal jitter of 2 pixels do not turn
// the view; the magnified step does.
TEST_F(ViewToolsTest, TrackballStep) {
  view.eye = {0, 0, 10};
  view.up = {0, 1, 0};
  const Pt3D eye = view.eye;
  EXPECT_FALSE(RotateViewStep(&view, Pt3D{}, 200, 100, 200, 100, 200, 100, 0));
  RotateViewStep(&view, Pt3D{}, 200, 100, 200, 100, 200, 100, 90);
  EXPECT_NEAR(view.eye.z, eye.z, 1e-9);
  ASSERT_TRUE(RotateViewStep(&view, Pt3D{}, 200, 100, 215, 100, 200, 100, 90));
  EXPECT_GT(std::fabs(view.eye.x), 0.1);
  EXPECT_NEAR((view.eye - view.target).Length(), 10, 1e-9);
}

class ViewPaletteTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    PaletteTable.fill(nullptr);
    gRenderOptions = &options;
    view.screenRight = 400;
    view.screenBottom = 200;
    view.windowMin = {-20, -10, 0};
    view.windowMax = {20, 10, 0};
    savedCur = gCurView;
    savedWin = gWinView;
    gCurView = gWinView = &view;
    BuildViewToolPalette();
    ASSERT_NE(gViewToolPalette, nullptr);
  }
  void TearDown() override {
    for (PopUpClass*& slot : PaletteTable) slot = nullptr;
    delete gViewToolPalette;
    gViewToolPalette = nullptr;
    gCurView = savedCur;
    gWinView = savedWin;
    gRenderOptions = nullptr;
    ShellTest::TearDown();
  }
  std::string Marks() const {
    std::string out;
    for (short i = 4; i < kViewToolItems; ++i) out += gViewToolPalette->GetItemData(i) != 0.0 ? '1' : '0';
    return out;
  }

  ShadedRenderOptions options;
  ViewClass view;
  ViewClass* savedCur = nullptr;
  ViewClass* savedWin = nullptr;
};

TEST_F(ViewPaletteTest, StateButtonsFollowTheDisplayState) {
  struct Case {
    std::uint8_t mode, envMap, perspective;
    const char* marks;  // items 4 to 9
  };
  const Case cases[] = {
      {1, 1, 0, "100000"},  {12, 0, 0, "100000"}, {8, 0, 1, "010001"}, {7, 1, 0, "001000"},
      {3, 0, 0, "000100"},  {24, 1, 1, "000111"}, {9, 1, 0, "000000"},
  };
  for (const Case& c : cases) {
    options.CurrentMode = c.mode;
    options.UseEnvironmentMap = c.envMap;
    view.perspective = c.perspective;
    UpdateViewTools();
    EXPECT_EQ(Marks(), c.marks) << "mode " << int(c.mode);
  }
  // Without a current view the marks stay.
  gCurView = nullptr;
  options.CurrentMode = 1;
  UpdateViewTools();
  EXPECT_EQ(Marks(), "000000");
}

TEST_F(ViewPaletteTest, StateItemsChangeTheDisplayState) {
  options.CurrentMode = 5;
  options.UserShadedStaticMode = 5;
  options.UseEnvironmentMap = 1;
  RunViewTool(-6);  // "Hidden"
  EXPECT_EQ(options.CurrentMode, 7);
  EXPECT_EQ(options.UseEnvironmentMap, 0);
  RunViewTool(-7);  // "Shaded" brings back the last shaded mode
  EXPECT_EQ(options.CurrentMode, 5);
  options.UseEnvironmentMap = 1;
  RunViewTool(-7);
  EXPECT_EQ(options.UseEnvironmentMap, 1) << "Shaded leaves the environment map";
  // "Use EnvMap" switches the analysis layers off and on again.
  RunViewTool(-8);
  EXPECT_EQ(options.UseEnvironmentMap, 0);
  RunViewTool(-8);
  EXPECT_EQ(options.UseEnvironmentMap, 1);
  RunViewTool(-4);  // "Wireframe" clears it
  EXPECT_EQ(options.UseEnvironmentMap, 0);
  RunViewTool(-7);
  RunViewTool(-9);
  EXPECT_TRUE(ViewClass::IsPerspective(&view));
  EXPECT_EQ(Marks(), "000101");
  RunViewTool(-9);
  EXPECT_FALSE(ViewClass::IsPerspective(&view));
  RunViewTool(-4);
  EXPECT_EQ(options.CurrentMode, 1);
  EXPECT_EQ(Marks(), "100000");
  EXPECT_EQ(gRunningViewTool, -1);
}

// Modes 1 and 3 switch the view's perspective; the application's flag
// follows, so that the perspective distance dialog previews on this view.
TEST_F(ViewPaletteTest, PerspectiveModesSwitchTheViewAndTheApplicationFlag) {
  ASSERT_NE(globals, nullptr);
  for (const short mode : {1, 3}) {
    SCOPED_TRACE(mode);
    view.perspective = 0;
    globals->Perspective = 0;
    PerspectiveCommand(mode);
    EXPECT_EQ(view.perspective, 1);
    EXPECT_EQ(globals->Perspective, 1);
    PerspectiveCommand(mode);
    EXPECT_EQ(view.perspective, 0);
    EXPECT_EQ(globals->Perspective, 0);
  }
}

TEST_F(ViewPaletteTest, DynamicViewIsStoredOnce) {
  const std::size_t before = StoredViewNames().size();
  ASSERT_EQ(MakeDynamicView(), &view);
  view.windowMax.x = 30;
  ASSERT_EQ(MakeDynamicView(), &view);
  const auto names = StoredViewNames();
  ASSERT_EQ(names.size(), before + 1);
  EXPECT_EQ(names.back(), LanguageText(586));
  EXPECT_DOUBLE_EQ(FindViewByName(names.back().c_str())->box.maxX, 30) << "re-aimed at the window view";
}

// The ball turns about the rotation window's own centre when it has one,
// else about the middle of what is shown.
TEST_F(ViewPaletteTest, TheBallTurnsAboutTheRotationWindowsCentre) {
  const bool existed = ViewRotationTool::Get() != nullptr;
  ViewRotationTool* tool = ViewRotationTool::Create();
  ASSERT_NE(tool, nullptr);
  const short keptMode = tool->centreMode;
  const Pt3D keptCentre = tool->centre;
  tool->centreMode = 1;
  tool->centre = {3, 4, 0};
  Pt3D pivot{};
  short centre[2] = {0, 0};
  short radius = 0;
  ASSERT_EQ(PickRotationPivot(&pivot, centre, &radius), 1);
  Pt3D want{3, 4, 0};
  ViewClass::Project(&view, 1, &want, 0);
  EXPECT_NEAR(pivot.x, want.x, 1e-9);
  EXPECT_NEAR(pivot.y, want.y, 1e-9);
  short wantX = 0, wantY = 0;
  ViewClass::ViewToScreen(&view, want, &wantX, &wantY);
  EXPECT_EQ(centre[0], wantX);
  EXPECT_EQ(centre[1], wantY);
  EXPECT_NEAR(radius, 0.45 * 400, 2) << "0.45 of the box's width, in pixels";

  tool->centreMode = 2;
  Pt3D shown{}, middle{}, min{}, max{};
  if (!GetShownExtents(4, &middle, &min, &max)) middle = {};
  ASSERT_EQ(PickRotationPivot(&shown, centre, &radius), 1);
  EXPECT_NEAR(shown.x, middle.x, 1e-9);
  EXPECT_NEAR(shown.y, middle.y, 1e-9);
  tool->centreMode = keptMode;
  tool->centre = keptCentre;
  if (!existed) ViewRotationTool::Destroy();
}

// The rotation tool leaves the Ctrl hook it did not install.
TEST_F(ViewPaletteTest, RotationKeepsForeignHooks) {
  const AppContext::KeyHook ctrl = [](short) -> short { return 7; };
  globals->SetControlKeyHook(ctrl);
  ToolChanged = 1;
  DynamicRotate(2);
  EXPECT_EQ(globals->GetControlKeyHook(), ctrl);
  EXPECT_EQ(options.InMotion, 0);
  ToolChanged = 0;
}

}  // namespace
