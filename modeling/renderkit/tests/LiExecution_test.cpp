// The session, callbacks, threads and the demonstration scene's picture.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "renderkit/LiKit.h"
#include "renderkit/demo/LiDemoScene.h"
#include "renderkit/tests/LiRenderFixture.h"
#include "testing/test_env.h"

namespace {

namespace lr = lirender;

class LiExecutionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    live_ = LiLiveObjectCount();
    LiSystemInitialise();
    LiSystemStart();
  }
  void TearDown() override {
    LiSystemTerminate();
    EXPECT_EQ(LiLiveObjectCount(), live_);
  }
  std::int32_t live_ = 0;
};

// The demonstration scene rendered into a kit image.
lr::Picture RenderDemo(int width, int height, std::uint32_t threads, LiStatus* status = nullptr) {
  LiDemoScene scene;
  lr::Picture picture;
  EXPECT_TRUE(LiDemoSceneMake(scene, width, height));
  const LiValue n = LiMakeWhole(threads);
  EXPECT_EQ(LiControlSet(LI_CONTROL_THREADS, &n), LI_OK);
  const LiImage image = LiImageCreate();
  lr::RenderIntoImage(image);
  const LiStatus st = LiRenderStyleExecute(scene.style);
  if (status) *status = st;
  else EXPECT_EQ(st, LI_OK);
  picture = lr::LiRenderScene::Read(image);
  LiImageDestroy(image);
  LiDriverSet(nullptr);
  LiDemoSceneDestroy(scene);
  return picture;
}

TEST_F(LiExecutionTest, OneThreadAndManyThreadsAndTwoRunsGiveTheSameBytes) {
  const lr::Picture one = RenderDemo(96, 72, 1);
  const lr::Picture many = RenderDemo(96, 72, 5);
  const lr::Picture again = RenderDemo(96, 72, 5);
  ASSERT_EQ(one.rgba.size(), static_cast<std::size_t>(96 * 72 * 4));
  EXPECT_TRUE(one.rgba == many.rgba);
  EXPECT_TRUE(many.rgba == again.rgba);
}

TEST_F(LiExecutionTest, TheDemonstrationSceneMatchesItsReferencePicture) {
  const lr::Picture made = RenderDemo(160, 120, 0);
  const LiImage reference = LiImageRead(LI_TEST_DATA_DIR "/demo_160x120.png");
  ASSERT_NE(reference, nullptr);
  const lr::Picture want = lr::LiRenderScene::Read(reference);
  LiImageDestroy(reference);
  ASSERT_EQ(want.width, 160);
  ASSERT_EQ(want.height, 120);
  ASSERT_EQ(made.rgba.size(), want.rgba.size());
  std::size_t close = 0;
  double sum = 0;
  for (std::size_t i = 0; i < made.rgba.size(); i += 4) {
    int worst = 0;
    for (std::size_t c = 0; c < 3; ++c) {
      const int d = std::abs(made.rgba[i + c] - want.rgba[i + c]);
      worst = std::max(worst, d);
      sum += d;
    }
    close += worst <= 2 ? 1 : 0;
  }
  const std::size_t pixels = made.rgba.size() / 4;
  EXPECT_GE(static_cast<double>(close), 0.995 * static_cast<double>(pixels));
  EXPECT_LT(sum / (3.0 * static_cast<double>(pixels)), 0.5);
}

struct Progress {
  std::vector<std::int32_t> kinds;
  std::vector<double> percents;
  int interruptCalls = 0;
  int stopAfter = -1;  // interrupt calls before 64 is answered; -1 never
};
Progress* gProgress = nullptr;

void OnProgress(std::int32_t code, const LiValue* value) {
  gProgress->kinds.push_back(code & 0xFE);
  if ((code & 0xFE) == LI_PROGRESS_REPORT && value && value->type == LI_TYPE_DFLOAT)
    gProgress->percents.push_back(value->d);
}
std::int32_t OnInterrupt() {
  ++gProgress->interruptCalls;
  return gProgress->stopAfter >= 0 && gProgress->interruptCalls > gProgress->stopAfter ? LI_INTERRUPTED : 0;
}

TEST_F(LiExecutionTest, ProgressRisesToOneHundredAndInterruptStopsWithStatus64) {
  const struct {
    int stopAfter;
    LiStatus status;
  } cases[] = {{-1, LI_OK}, {0, LI_INTERRUPTED}, {1, LI_INTERRUPTED}};
  for (const auto& c : cases) {
    Progress progress;
    progress.stopAfter = c.stopAfter;
    gProgress = &progress;
    ASSERT_EQ(LiCallBackSet(LI_CALLBACK_PROGRESS, reinterpret_cast<LiCallBack>(&OnProgress)), LI_OK);
    ASSERT_EQ(LiCallBackSet(LI_CALLBACK_INTERRUPT, reinterpret_cast<LiCallBack>(&OnInterrupt)), LI_OK);
    LiStatus st = LI_OK;
    RenderDemo(128, 96, 2, &st);
    EXPECT_EQ(st, c.status) << c.stopAfter;
    ASSERT_FALSE(progress.kinds.empty());
    EXPECT_EQ(progress.kinds.front(), LI_PROGRESS_START);
    EXPECT_EQ(progress.kinds.back(), LI_PROGRESS_END);
    for (std::size_t i = 1; i < progress.percents.size(); ++i) EXPECT_GE(progress.percents[i], progress.percents[i - 1]);
    if (c.status == LI_OK) {
      ASSERT_FALSE(progress.percents.empty());
      EXPECT_EQ(progress.percents.back(), 100.0);
    } else {
      EXPECT_EQ(progress.interruptCalls, c.stopAfter + 1);
      for (double p : progress.percents) EXPECT_LT(p, 100.0);
    }
    LiCallBackSet(LI_CALLBACK_PROGRESS, nullptr);
    LiCallBackSet(LI_CALLBACK_INTERRUPT, nullptr);
    gProgress = nullptr;
  }
}

TEST_F(LiExecutionTest, ControlsKeepTheirValuesAndCallbacksTheirFunctions) {
  LiValue v;
  v.type = LI_TYPE_UINT32;
  v.u32 = 640;
  ASSERT_EQ(LiControlSet(LI_CONTROL_WIDTH, &v), LI_OK);
  LiValue text;
  text.type = LI_TYPE_STRING;
  std::string credit = "made here";
  text.s = credit.c_str();
  ASSERT_EQ(LiControlSet(0x50000A, &text), LI_OK);
  credit = "changed after";  // the kit keeps its own copy
  LiValue f;
  f.type = LI_TYPE_SFLOAT;
  f.f = 0.0001f;
  ASSERT_EQ(LiControlSet(LI_CONTROL_RAY_OFFSET, &f), LI_OK);

  LiValue got;
  ASSERT_EQ(LiControlGet(LI_CONTROL_WIDTH, &got), LI_OK);
  EXPECT_EQ(got.type, LI_TYPE_UINT32);
  EXPECT_EQ(got.u32, 640u);
  ASSERT_EQ(LiControlGet(0x50000A, &got), LI_OK);
  EXPECT_STREQ(got.s, "made here");
  ASSERT_EQ(LiControlGet(LI_CONTROL_RAY_OFFSET, &got), LI_OK);
  EXPECT_EQ(got.f, 0.0001f);
  EXPECT_EQ(LiControlGet(0x123456, &got), LI_ERR_NAME);
  EXPECT_EQ(LiControlSet(LI_CONTROL_WIDTH, nullptr), LI_ERR_TYPE);

  const LiCallBack callback = reinterpret_cast<LiCallBack>(&OnInterrupt);
  for (std::int32_t id : {LI_CALLBACK_DIAGNOSTICS, LI_CALLBACK_PROGRESS, LI_CALLBACK_INTERRUPT}) {
    ASSERT_EQ(LiCallBackSet(id, callback), LI_OK);
    EXPECT_EQ(LiCallBackGet(id), callback);
    ASSERT_EQ(LiCallBackSet(id, nullptr), LI_OK);
  }
  EXPECT_EQ(LiCallBackSet(0x1234, callback), LI_ERR_NAME);
  EXPECT_EQ(LiCallBackGet(0x1234), nullptr);
  EXPECT_EQ(LiInstallModule("LiEntryRayTraceFull"), LI_OK);
  EXPECT_EQ(LiInstallModule(nullptr), LI_ERR_NAME);
  EXPECT_STREQ(LiModuleString(0x89), "ray trace full");
  EXPECT_STREQ(LiProgressGetProcessString(0x89, 1), "ray trace");
  // Terminating forgets the controls.
  LiSystemTerminate();
  EXPECT_EQ(LiControlGet(LI_CONTROL_WIDTH, &got), LI_ERR_NAME);
}

TEST_F(LiExecutionTest, FilesAndBlocksAreRefusedWhenNotTheKits) {
  const std::string path = zoltest::MakeTempFolder("lifiles") + "out.bin";
  EXPECT_EQ(LiFileOpen(path.c_str(), 3), nullptr);
  EXPECT_EQ(LiFileOpen("", LI_FILE_WRITE), nullptr);
  EXPECT_EQ(LiFileOpen((path + ".missing/x").c_str(), LI_FILE_READ), nullptr);
  const LiFile file = LiFileOpen(path.c_str(), LI_FILE_WRITE);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(LiFileClose(file), LI_OK);
  EXPECT_EQ(LiFileClose(file), LI_ERR_HANDLE);
  int mine = 0;
  EXPECT_EQ(LiDeallocate(&mine), LI_ERR_HANDLE);
  EXPECT_EQ(LiDeallocate(nullptr), LI_ERR_HANDLE);
}

struct Diagnosed {
  std::uint32_t flags = 0;
  std::int32_t code = 0, module = 0, count = 0;
};
Diagnosed gDiagnosed;
void OnDiagnostic(std::uint32_t flags, std::int32_t code, std::int32_t module) {
  gDiagnosed = {flags, code, module, gDiagnosed.count + 1};
}

TEST_F(LiExecutionTest, ExecutionRefusesWhatItCannotDo) {
  LiShader light = LiShaderCreate(LI_SHADER_CLASS_LIGHT, "point");
  gDiagnosed = {};
  ASSERT_EQ(LiCallBackSet(LI_CALLBACK_DIAGNOSTICS, reinterpret_cast<LiCallBack>(&OnDiagnostic)), LI_OK);
  EXPECT_EQ(LiRenderStyleExecute(light), LI_ERR_TYPE);  // not a render style
  EXPECT_EQ(gDiagnosed.count, 1);
  EXPECT_EQ(gDiagnosed.flags, kLiDiagnosticWarning);
  EXPECT_EQ(gDiagnosed.code, LI_ERR_TYPE);
  EXPECT_EQ(gDiagnosed.module, 0x89);
  LiCallBackSet(LI_CALLBACK_DIAGNOSTICS, nullptr);
  EXPECT_EQ(LiShaderDestroy(light), LI_OK);
  EXPECT_EQ(LiRenderStyleExecute(light), LI_ERR_HANDLE);  // gone
  EXPECT_EQ(LiExecute(0x440002), LI_ERR_STATE) << "no screen buffer";
  EXPECT_EQ(LiInterfaceCreate("hidden line"), nullptr);
  EXPECT_EQ(LiInterfaceCreate(nullptr), nullptr);
  // The preview of an empty scene into no driver succeeds.
  EXPECT_EQ(LiExecute(LI_EXECUTE_PREVIEW), LI_OK);
  const struct {
    std::int32_t view, width, height;
    float aspect;
    LiStatus status;
  } resolutions[] = {{0, 0, 10, 1, LI_ERR_RANGE},     {0, 10, -1, 1, LI_ERR_RANGE},
                     {0, kLiLargestResolution + 1, 10, 1, LI_ERR_RANGE}, {0, 10, 10, 0, LI_ERR_RANGE},
                     {1, 10, 10, 1, LI_ERR_HANDLE},   {0, 10, 10, 1, LI_OK}};
  for (const auto& r : resolutions) EXPECT_EQ(LiViewSetResolution(r.view, r.width, r.height, r.aspect), r.status);
  const float eye[3] = {0, 0, 10}, at[3] = {0, 0, 0}, up[3] = {0, 1, 0}, along[3] = {0, 0, 1};
  EXPECT_EQ(LiViewSetPinhole(0, eye, at, up, 3, 65), LI_ERR_RANGE);
  EXPECT_EQ(LiViewSetPinhole(0, eye, at, up, LI_PINHOLE_PERSPECTIVE, 180), LI_ERR_RANGE);
  EXPECT_EQ(LiViewSetPinhole(0, eye, at, along, LI_PINHOLE_PERSPECTIVE, 65), LI_ERR_RANGE);
  EXPECT_EQ(LiViewSetPinhole(0, eye, eye, up, LI_PINHOLE_ORTHOGRAPHIC, 12), LI_ERR_RANGE);
  EXPECT_EQ(LiViewSetClipping(0, 5, 1), LI_ERR_RANGE);
  EXPECT_EQ(LiViewSetClipping(0, 1, 100), LI_OK);
  EXPECT_EQ(LiViewAutoClipping(2), LI_ERR_HANDLE);
}

TEST_F(LiExecutionTest, ClippingKeepsOnlyWhatLiesBetweenNearAndFar) {
  const struct {
    float nearDistance, farDistance;
    bool seen;
  } cases[] = {{1, 100, true}, {1, 4, false}, {6, 100, false}, {4, 6, true}};
  for (const auto& c : cases) {
    lr::LiRenderScene scene;
    scene.Floor(20, 5, scene.Material("constant", {{"diffuse factor", lr::Float(1)}}));  // 5 below the eye
    scene.Background(0, 0, 0);
    scene.TopView(8, 8);
    ASSERT_EQ(LiViewSetClipping(0, c.nearDistance, c.farDistance), LI_OK);
    lr::Picture p;
    ASSERT_EQ(scene.Render(p), LI_OK);
    EXPECT_EQ(p.Red(4, 4), c.seen ? 255 : 0) << c.nearDistance << " " << c.farDistance;
  }
}

}  // namespace
