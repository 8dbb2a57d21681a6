// The Render command on a drawing window with a scripted renderer: what it
// hands the main render world (camera, crop, entities, lights, background)
// and what it refuses.
#include <cmath>
#include <string>
#include <vector>

#include "base/FileSpec.h"
#include "base/document/FileDialog.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "display/view/View.h"
#include "renderkit/LiKit.h"
#include "rurarivadev/RenderSession.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/WireframeGeometrySettings.h"
#include "rurarivadev/zolRenderProps.h"
#include "rurarivadev/zolShader.h"
#include "rurarivadev/zolRenderWorld.h"
#include "ui/commands/RenderCommand.h"
#include "ui/commands/RenderFileOutput.h"
#include "testing/log_capture.h"
#include "windows/tests/ShellFixture.h"

namespace {

// What one scripted render saw.
struct Seen {
  int renders = 0;
  std::vector<int> kinds;
  int lights = 0;
  std::int32_t mode = 0;
  std::int16_t crop = 0;
  std::int32_t insets[4] = {};
  DPt3D eye, reference, up;
  double angle = 0, orthoSize = 0;
  bool background = false;
  std::string backgroundKind;
  bool inner = false;  // a render asked for from inside the render
  // What the interrupt answered while the render ran, before and after the
  // window's view was zoomed.
  std::int32_t unchanged = -1, zoomed = -1;
};
Seen gSeen;

std::string BackgroundKind(const zolRenderWorld& world) {
  const zolShaderInfo* background = world.GetBackground();
  const char* kind = background ? background->PrototypeName() : nullptr;
  return kind ? kind : "";
}

// The world takes no line, as it takes no curve.
bool gLinesRefused = false;
bool gDragOk = true, gClick = false, gCtrl = false, gRenderAgain = false, gZoomDuring = false;
short gDrag[4] = {10, 20, 110, 220};

class RenderCommandTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_EQ(RND2_SetRendererOn(1), 1);
    // A window of 400 x 300 pixels looking down z at -20..20 by -15..15.
    view.screenLeft = 0;
    view.screenTop = 0;
    view.screenRight = 399;
    view.screenBottom = 299;
    view.eye = {0, 0, 50};
    view.target = {0, 0, 0};
    view.up = {0, 1, 0};
    view.windowMin = {-20, -15, 0};
    view.windowMax = {20, 15, 0};
    savedView = gWinView;
    gWinView = gCurView = &view;
    gSeen = {};
    gDragOk = true;
    gClick = gCtrl = gRenderAgain = gZoomDuring = gLinesRefused = false;
    RenderCommandHooks hooks;
    hooks.dragRegion = [](short* l, short* t, short* r, short* b, short* single) {
      *l = gDrag[0];
      *t = gDrag[1];
      *r = gDrag[2];
      *b = gDrag[3];
      *single = gClick ? 1 : 0;
      return gDragOk;
    };
    hooks.ctrlHeld = [] { return gCtrl; };
    hooks.addObject = [](zolRenderWorld&, EntData* entity, zolProgressDlgC*) -> std::int16_t {
      gSeen.kinds.push_back(entity->Header.Kind);
      return gLinesRefused && entity->Header.Kind == EntKind::kLine ? 0 : 1;
    };
    hooks.addLight = [](zolRenderWorld&, LightClass*) -> std::int16_t {
      ++gSeen.lights;
      return 1;
    };
    hooks.renderToWindow = [](zolRenderWorld& world) -> std::int16_t {
      ++gSeen.renders;
      gSeen.mode = world.RenderModeCode;
      gSeen.crop = world.Crop;
      std::copy(world.CropInsets, world.CropInsets + 4, gSeen.insets);
      world.GetViewCamera(&gSeen.eye, &gSeen.reference, &gSeen.up);
      gSeen.angle = world.GetPerspFieldOfView();
      gSeen.orthoSize = world.GetOrthoFieldOfView();
      gSeen.background = world.GetBackground() != nullptr;
      gSeen.backgroundKind = BackgroundKind(world);
      if (gRenderAgain) {
        gSeen.inner = RND2_RenderCommandRunning();
        ren2_MenuRender(3, 0, 0);
      }
      if (gZoomDuring) {
        const auto interrupt = reinterpret_cast<LiInterruptCallBack>(LiCallBackGet(LI_CALLBACK_INTERRUPT));
        gSeen.unchanged = interrupt ? interrupt() : -1;
        gWinView->windowMax.x += 1;
        gSeen.zoomed = interrupt ? interrupt() : -1;
      }
      return 1;
    };
    hooks.renderToFile = [](zolRenderWorld& world) -> std::int16_t {
      ++gSeen.renders;
      gSeen.backgroundKind = BackgroundKind(world);
      return 1;
    };
    hooks.showProgress = [] { return false; };
    SetRenderCommandHooks(hooks);
  }
  void TearDown() override {
    SetRenderCommandHooks({});
    gWinView = gCurView = savedView;
    RND2_SetRendererOn(0);
    ShellTest::TearDown();
  }
  static EntData* Add(int kind) {
    auto* e = new EntData;
    e->Header.SetKind(kind);
    gEntList->Append(e);
    return e;
  }
  ViewClass view;
  ViewClass* savedView = nullptr;
};

TEST_F(RenderCommandTest, ADraggedRegionBecomesTheInsetsFromTheWindowEdges) {
  ren2_MenuRender(4, 0, 1);
  ASSERT_EQ(gSeen.renders, 1);
  EXPECT_EQ(gSeen.crop, 1);
  EXPECT_EQ((std::vector<int>(gSeen.insets, gSeen.insets + 4)), (std::vector<int>{10, 290, 20, 80}));
  EXPECT_EQ(gSeen.mode, 4);

  gSeen = {};
  gCtrl = true;
  ren2_MenuRender(2, 0, 0);
  EXPECT_EQ(gSeen.crop, 1) << "Ctrl held asks for a region too";

  gSeen = {};
  gCtrl = false;
  ren2_MenuRender(2, 0, 0);
  EXPECT_EQ(gSeen.renders, 1);
  EXPECT_EQ(gSeen.crop, 0) << "the whole window otherwise";
}

TEST_F(RenderCommandTest, AClickOrAFailedDragRendersNothingAndKeepsTheViewAngle) {
  view.perspective = 1;
  view.fieldOfView = 0.5;
  REN2_pRenderWorld->SetPerspFieldOfView(40.0);
  const struct {
    bool dragged, click;
  } cases[] = {{true, true}, {false, false}};
  for (const auto& c : cases) {
    gDragOk = c.dragged;
    gClick = c.click;
    ren2_MenuRender(4, 0, 1);
    EXPECT_EQ(gSeen.renders, 0) << c.dragged;
    EXPECT_DOUBLE_EQ(REN2_pRenderWorld->GetPerspFieldOfView(), 40.0) << "the angle comes back on every way out";
  }
  gDragOk = true;
  gClick = false;
  ren2_MenuRender(4, 0, 1);
  EXPECT_NEAR(gSeen.angle, 0.5 * 57.29577951308232, 1e-4) << "the view's angle while it renders";
  EXPECT_DOUBLE_EQ(REN2_pRenderWorld->GetPerspFieldOfView(), 40.0);
  // The file road's output dialog cancelled.
  SetRenderFileDialogRunner([](zolRenFileDlgC&) -> std::int16_t { return 0; });
  ren2_MenuRender(0, 1, 0);
  SetRenderFileDialogRunner(nullptr);
  EXPECT_EQ(gSeen.renders, 1) << "nothing goes to the window on the file road";
  EXPECT_DOUBLE_EQ(REN2_pRenderWorld->GetPerspFieldOfView(), 40.0);
}

TEST_F(RenderCommandTest, AnEmptyModelStillRendersItsSurroundingsWithTheLights) {
  ren2_MenuRender(-1, 0, 0);
  ASSERT_EQ(gSeen.renders, 1);
  EXPECT_TRUE(gSeen.kinds.empty());
  EXPECT_GE(gSeen.lights, 1) << "the display's default lights";
  EXPECT_TRUE(gSeen.background);
  EXPECT_EQ(gSeen.mode, -1);
  EXPECT_DOUBLE_EQ(gSeen.orthoSize, 30.0) << "the smaller of the visible width and height";
  EXPECT_NEAR(gSeen.eye.z, 50, 1e-4);
  EXPECT_NEAR(gSeen.up.y, 1, 1e-6);
}

// The model's render settings are made by the first render that needs
// them: the first picture of a model, to the window or to a file, already
// shows the model's background (the drawing window's colours), as every
// later one does.
TEST_F(RenderCommandTest, TheFirstRenderOfAModelShowsTheModelsBackground) {
  const std::string file = zoltest::MakeTempFolder("render_first") + "out.bmp";
  FileDialog::SetChooser([&](bool, short, FileSpec& spec) {
    spec.SetFromPath(file.c_str());
    return true;
  });
  SetRenderFileDialogRunner([](zolRenFileDlgC&) -> std::int16_t { return 1; });
  for (const std::int16_t toFile : {std::int16_t{1}, std::int16_t{0}}) {
    SCOPED_TRACE(toFile ? "to a file" : "to the window");
    if (zolModelRenderProps* earlier = RENU_GetModelRenderProps(0)) earlier->Header.SetDeleted(1);
    ASSERT_EQ(RENU_GetModelRenderProps(0), nullptr) << "a new model has no render settings yet";
    gSeen = {};
    ren2_MenuRender(toFile ? 0 : 3, toFile, 0);
    ASSERT_EQ(gSeen.renders, 1);
    const BackgroundShaderInfo* model = RENU_GetModelBackground(0);
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->PrototypeName(), nullptr);
    EXPECT_EQ(gSeen.backgroundKind, model->PrototypeName());
  }
  SetRenderFileDialogRunner(nullptr);
  FileDialog::SetChooser(nullptr);
}

TEST_F(RenderCommandTest, APannedViewMovesTheCameraWithIt) {
  view.windowMin = {-15, -15, 0};
  view.windowMax = {25, 15, 0};
  ren2_MenuRender(1, 0, 0);
  ASSERT_EQ(gSeen.renders, 1);
  EXPECT_NEAR(gSeen.eye.x, 5, 1e-4);
  EXPECT_NEAR(gSeen.reference.x, 5, 1e-4);
  EXPECT_NEAR(gSeen.eye.y, 0, 1e-4);
}

TEST_F(RenderCommandTest, LineLikeEntitiesNeedBothModelRenderFlags) {
  Add(EntKind::kLine);
  Add(EntKind::kMesh);
  Add(EntKind::kText);
  Add(EntKind::kGroup);
  Add(EntKind::kLight);  // lights come through the display's light list
  WireframeGeometrySettings* flags = RENU_GetModelRenderFlags(1);
  ASSERT_NE(flags, nullptr);
  const struct {
    std::int16_t on, wireframe;
    std::vector<int> kinds;
  } cases[] = {
      {0, 1, {EntKind::kMesh, EntKind::kGroup}},
      {1, 0, {EntKind::kMesh, EntKind::kGroup}},
      {1, 1, {EntKind::kLine, EntKind::kMesh, EntKind::kText, EntKind::kGroup}},
  };
  for (const auto& c : cases) {
    flags->_is_on = c.on;
    flags->wireframe_is_on = c.wireframe;
    gSeen = {};
    ren2_MenuRender(3, 0, 0);
    EXPECT_EQ(gSeen.kinds, c.kinds) << c.on << c.wireframe;
  }
}

// Curves are not rendered: a drawing of curves alone renders nothing, to
// the window or to a file, and a box says so; the log says in one line what
// was left out, not once per curve. So it is whether the model's render
// flags leave the curves out before the world sees them (a new drawing's
// flags do) or the world refuses them.
TEST_F(RenderCommandTest, ADrawingOfCurvesAloneSaysThatNothingRenders) {
  gLinesRefused = true;
  WireframeGeometrySettings* flags = RENU_GetModelRenderFlags(1);
  ASSERT_NE(flags, nullptr);
  static std::vector<std::string> boxes;
  boxes.clear();
  plat::SetMessageBoxAnswerer([](const plat::MessageBoxRequest& r) {
    boxes.push_back(r.caption + ": " + r.text);
    return plat::IDOK;
  });
  const std::string file = zoltest::MakeTempFolder("render_curves") + "out.bmp";
  FileDialog::SetChooser([&](bool, short, FileSpec& spec) {
    spec.SetFromPath(file.c_str());
    return true;
  });
  SetRenderFileDialogRunner([](zolRenFileDlgC&) -> std::int16_t { return 1; });
  Add(EntKind::kLine);
  Add(EntKind::kLine);
  Add(EntKind::kLine);
  zoltest::LogCapture log;
  for (const std::int16_t linesOn : {std::int16_t{1}, std::int16_t{0}}) {
    flags->_is_on = flags->wireframe_is_on = linesOn;
    for (const std::int16_t toFile : {std::int16_t{0}, std::int16_t{1}}) {
      SCOPED_TRACE(std::string(linesOn ? "the world refuses them, " : "the flags leave them out, ") +
                   (toFile ? "to a file" : "to the window"));
      gSeen = {};
      boxes.clear();
      log.Clear();
      ren2_MenuRender(3, toFile, 0);
      EXPECT_EQ(gSeen.kinds.size(), linesOn ? 3u : 0u);
      EXPECT_EQ(gSeen.renders, 0) << "no picture of the background alone";
      EXPECT_EQ(boxes.size(), 1u) << "a box says that nothing renders";
      EXPECT_EQ(log.Lines().size(), 1u) << "one line for the curves left out";
    }
  }
  // With a solid beside them the picture is made, without a box.
  Add(EntKind::kSolid);
  gSeen = {};
  boxes.clear();
  ren2_MenuRender(3, 0, 0);
  EXPECT_EQ(gSeen.renders, 1);
  EXPECT_TRUE(boxes.empty());
  SetRenderFileDialogRunner(nullptr);
  FileDialog::SetChooser(nullptr);
}

TEST_F(RenderCommandTest, ARenderAskedForWhileOneRunsIsRefused) {
  gRenderAgain = true;
  ren2_MenuRender(3, 0, 0);
  EXPECT_TRUE(gSeen.inner);
  EXPECT_EQ(gSeen.renders, 1) << "the inner render never ran";
  EXPECT_FALSE(RND2_RenderCommandRunning());
  gRenderAgain = false;
  ren2_MenuRender(3, 0, 0);
  EXPECT_EQ(gSeen.renders, 2) << "the next one runs again";
}

TEST_F(RenderCommandTest, AViewChangedWhileTheWindowRenderRunsStopsIt) {
  const LiCallBack before = LiCallBackGet(LI_CALLBACK_INTERRUPT);
  gZoomDuring = true;
  ren2_MenuRender(9, 0, 0);
  EXPECT_EQ(gSeen.unchanged, 0);
  EXPECT_EQ(gSeen.zoomed, LI_INTERRUPTED);
  EXPECT_EQ(LiCallBackGet(LI_CALLBACK_INTERRUPT), before) << "put back";
}

TEST_F(RenderCommandTest, WithoutACurrentWindowNothingIsRendered) {
  const short current = globals->CurDrawWindow;
  globals->CurDrawWindow = -1;
  ren2_MenuRender(3, 0, 0);
  globals->CurDrawWindow = current;
  EXPECT_EQ(gSeen.renders, 0);
}

}  // namespace
