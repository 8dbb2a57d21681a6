// The render world: what it refuses, the kit primitives and lights it
// makes, and that rendering says it is not available.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "base/IniFile.h"
#include "render_library_fixture.h"
#include "renderkit/LiInternal.h"
#include "rurarivadev/LightShaderInfo.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/zolRenderSpec.h"
#include "rurarivadev/zolRenderWorld.h"
#include "testing/log_capture.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(RenderWorld, StartsWithItsDefaults) {
  const zolRenderWorld world;
  DPt3D eye, reference, up;
  world.GetViewCamera(&eye, &reference, &up);
  EXPECT_EQ(eye.x, 10);
  EXPECT_EQ(eye.z, 10);
  EXPECT_EQ(up.z, 1);
  EXPECT_EQ(world.GetProjection(), kProjectionOrthographic) << "no stored settings: not in perspective";
  EXPECT_EQ(world.GetOrthoFieldOfView(), 12.0);
  EXPECT_EQ(world.GetPerspFieldOfView(), 65.0);
  EXPECT_EQ(world.GetOutputFileType(), 19);
  EXPECT_EQ(world.OutputWidth, 64);
  EXPECT_EQ(world.OutputHeight, 64);
  EXPECT_EQ(world.RenderModeCode, RenderMode::kPreviewNoShadowsNoAA);
}

TEST(RenderWorld, RefusesWhatNoRendererCouldUse) {
  zolRenderWorld world;
  struct Camera {
    DPt3D eye, reference, up;
    std::int16_t result;
  };
  const Camera cameras[] = {
      {{10, 10, 7}, {0, 0, 0.15f}, {0, 0, 10}, 1}, {{1, 1, 1}, {1, 1, 1}, {0, 0, 1}, 0},  // no view direction
      {{0, 0, 5}, {0, 0, 0}, {0, 0, 3}, 0},                                               // up along the view
      {{0, 0, 5}, {0, 0, 0}, {0, 0, 0}, 0},                                               // no up
      {{kInf, 0, 5}, {0, 0, 0}, {0, 1, 0}, 0},
  };
  for (const Camera& c : cameras) EXPECT_EQ(world.SetViewCamera(c.eye, c.reference, c.up), c.result) << c.eye.x;
  DPt3D eye;
  world.GetViewCamera(&eye, nullptr, nullptr);
  EXPECT_EQ(eye.z, 7) << "a refused camera leaves the last one";

  for (std::int16_t kind : {0, 3, -1}) EXPECT_EQ(world.SetProjection(kind), 0) << kind;
  EXPECT_EQ(world.GetProjection(), kProjectionOrthographic);
  EXPECT_EQ(world.SetProjection(kProjectionPerspective), 1);
  EXPECT_EQ(world.GetProjection(), kProjectionPerspective);

  for (double size : {0.0, -1.0, kNaN}) EXPECT_EQ(world.SetOrthoFieldOfView(size), 0) << size;
  EXPECT_EQ(world.SetOrthoFieldOfView(1.6), 1);
  EXPECT_EQ(world.GetOrthoFieldOfView(), 1.6);
  world.SetPerspFieldOfView(-5.0);
  world.SetPerspFieldOfView(0.0);
  EXPECT_EQ(world.GetPerspFieldOfView(), 65.0);
  world.SetPerspFieldOfView(30.0);
  EXPECT_EQ(world.GetPerspFieldOfView(), 30.0);
  for (double angle : {180.0, 200.0, kNaN}) world.SetPerspFieldOfView(angle);
  EXPECT_EQ(world.GetPerspFieldOfView(), 30.0) << "a pinhole sees less than a half space";

  for (std::int16_t type = 0; type < 40; ++type) {
    const bool known = type == 12 || (type >= 19 && type <= 23) || type == 28 || type == 29;
    EXPECT_EQ(world.SetOutputFileType(type), known ? 1 : 0) << type;
  }
  EXPECT_EQ(world.GetOutputFileType(), 29);
  EXPECT_EQ(world.SetOutputFileName(std::string(255, 'a').c_str()), 1);
  EXPECT_EQ(world.SetOutputFileName(std::string(256, 'b').c_str()), 0) << "never a cut path";
  EXPECT_EQ(world.GetOutputFileName(), std::string(255, 'a'));
  EXPECT_EQ(world.SetForeground(nullptr), 0);
  EXPECT_EQ(world.SetBackground(nullptr), 0);
  EXPECT_EQ(world.SetEnvironment(nullptr, nullptr), 1) << "no environment is always taken";
  EXPECT_EQ(world.GetKitEnvironment(), nullptr);
}

TEST(RenderWorld, PrimitivesKeepTheirMaterialSwitchesAndClosingDisks) {
  zolRenderWorld world;
  zolRenderMaterial material;
  const RenderSwitches switches{0, 1, 1, 0};
  struct Case {
    const char* label;
    std::int16_t (*add)(zolRenderWorld&, zolRenderMaterial*, const RenderSwitches&);
    std::int16_t result;
    std::size_t added;  // the primitive and its closing disks
  };
  const Case cases[] = {
      {"sphere",
       [](zolRenderWorld& w, zolRenderMaterial* m, const RenderSwitches& s) {
         return w.AddSphere({1, 1, 1}, 0.7, m, s);
       },
       1, 1},
      {"flat sphere",
       [](zolRenderWorld& w, zolRenderMaterial* m, const RenderSwitches& s) {
         return w.AddSphere({1, 1, 1}, 0, m, s);
       },
       0, 0},
      {"cone to a point",
       [](zolRenderWorld& w, zolRenderMaterial* m, const RenderSwitches& s) {
         return w.AddCone({0, 0, 0}, 0.7, {0, 0, 1.2}, 0, m, s);
       },
       1, 2},
      {"cone from a point",
       [](zolRenderWorld& w, zolRenderMaterial* m, const RenderSwitches& s) {
         return w.AddCone({0, 0, 0}, 0, {0, 0, 1}, 1, m, s);
       },
       1, 2},
      {"cut cone",
       [](zolRenderWorld& w, zolRenderMaterial* m, const RenderSwitches& s) {
         return w.AddCone({0, 0, 0}, 0.5, {0, 0, 1}, 1, m, s);
       },
       1, 3},
      {"cone without length",
       [](zolRenderWorld& w, zolRenderMaterial* m, const RenderSwitches& s) {
         return w.AddCone({0, 0, 0}, 1, {0, 0, 0}, 1, m, s);
       },
       0, 0},
      {"torus",
       [](zolRenderWorld& w, zolRenderMaterial* m, const RenderSwitches& s) {
         return w.AddTorus({0, 0, 0}, {0, 0, 1}, 0.25, 2, m, s);
       },
       1, 1},
      {"torus without axis",
       [](zolRenderWorld& w, zolRenderMaterial* m, const RenderSwitches& s) {
         return w.AddTorus({0, 0, 0}, {0, 0, 0}, 0.25, 2, m, s);
       },
       0, 0},
      {"cylinder",
       [](zolRenderWorld& w, zolRenderMaterial* m, const RenderSwitches& s) {
         return w.AddCylinder({0, 0, 0}, {0, 0, 1}, 0.5, m, s);
       },
       1, 3},
      {"cylinder of NaN radius",
       [](zolRenderWorld& w, zolRenderMaterial* m, const RenderSwitches& s) {
         return w.AddCylinder({0, 0, 0}, {0, 0, 1}, kNaN, m, s);
       },
       0, 0},
      {"flat box",
       [](zolRenderWorld& w, zolRenderMaterial* m, const RenderSwitches& s) {
         return w.AddBox({0, 0, 0}, 1, 0, 1, m, s);
       },
       0, 0},
      {"box",
       [](zolRenderWorld& w, zolRenderMaterial* m, const RenderSwitches& s) {
         return w.AddBox({5, 0, 0}, -2, 3, 4, m, s);
       },
       1, 1},
  };
  for (const Case& c : cases) {
    const std::size_t before = world.Primitives().size();
    EXPECT_EQ(c.add(world, &material, switches), c.result) << c.label;
    ASSERT_EQ(world.Primitives().size() - before, c.added) << c.label;
    EXPECT_EQ(world.EdgePassPrimitives().size(), world.Primitives().size()) << c.label;
    for (std::size_t i = 0; i < c.added; ++i) {
      const LiPrimitiveObject* p = LiFindPrimitive(world.Primitives()[before + i]);
      ASSERT_NE(p, nullptr) << c.label;
      EXPECT_EQ(p->material, material.GetMaterial()) << c.label;
      EXPECT_TRUE(p->twoSided) << c.label;
      EXPECT_FALSE(p->castShadow) << c.label;
      EXPECT_TRUE(p->receiveShadow) << c.label;
    }
  }
  // The box with a negative size along x spans 3 to 5.
  const LiPrimitiveObject* box = LiFindPrimitive(world.Primitives().back());
  ASSERT_NE(box, nullptr);
  float low = 1e9f, high = -1e9f;
  for (std::size_t i = 0; i < box->positions.size(); i += 3) {
    low = std::min(low, box->positions[i]);
    high = std::max(high, box->positions[i]);
  }
  EXPECT_EQ(low, 3);
  EXPECT_EQ(high, 5);
  EXPECT_EQ(box->triangles.size(), 36u) << "six four-sided faces";
  // The cylinder's disks: end1 faces along end1 - end2, end2 the other way.
  const std::size_t n = world.Primitives().size();
  const LiPrimitiveObject* start = LiFindPrimitive(world.Primitives()[n - 3]);
  const LiPrimitiveObject* end = LiFindPrimitive(world.Primitives()[n - 2]);
  ASSERT_TRUE(start && end && !start->normals.empty() && !end->normals.empty());
  EXPECT_FLOAT_EQ(start->normals[2], -1);
  EXPECT_FLOAT_EQ(end->normals[2], 1);

  // A reset frees every primitive the world made.
  const std::vector<LiPrimitive> made = world.Primitives();
  ASSERT_EQ(world.MakeKitLists(), 1);
  EXPECT_NE(world.KitPrimitiveList(), nullptr);
  EXPECT_EQ(world.ResetWorld(), 1);
  EXPECT_TRUE(world.Primitives().empty());
  EXPECT_TRUE(world.EdgePassPrimitives().empty());
  EXPECT_EQ(world.KitPrimitiveList(), nullptr);
  for (LiPrimitive p : made) EXPECT_EQ(LiFindPrimitive(p), nullptr);
}

class RenderWorldLights : public RenderLibraryFixture {};

TEST_F(RenderWorldLights, LoadLightsAddsTheTypedSectionsAndResetsFirst) {
  const std::string path = root_ + "lights.ini";
  Write(path,
        "[PreviewLights]\r\nKey1=Sun\r\nKey2=Fill\r\nKey3=Broken\r\n"
        "[Key1]\r\nType=distant\r\n[Key2]\r\nType=ambient\r\n[Key3]\r\nintensity=1\r\n[Empty]\r\n");
  zolRenderWorld world;
  const double white[3] = {1, 1, 1};
  ASSERT_EQ(world.AddAmbientLight(0.3, white), 1);
  EXPECT_EQ(world.AddDistantLight(0.4, white, {9, 0.5, 9}, {9, 0.5, 9}), 0) << "no direction";
  IniFile ini(path, false);
  EXPECT_EQ(world.LoadLights(ini, "PreviewLights", 0), 2);
  EXPECT_EQ(world.Lights().size(), 3u);
  EXPECT_EQ(world.LoadLights(ini, "PreviewLights", 1), 2);
  ASSERT_EQ(world.Lights().size(), 2u);
  EXPECT_STREQ(world.Lights()[0]->PrototypeName(), "distant");
  EXPECT_STREQ(world.Lights()[0]->GetLabel(), "Sun");
  EXPECT_EQ(world.LoadLights(ini, "Empty", 1), 0);
  EXPECT_TRUE(world.Lights().empty()) << "reset with nothing to load leaves no lights";
  EXPECT_EQ(world.LoadLights(ini, "Missing", 0), 0);
}

TEST_F(RenderWorldLights, RenderingAndTheMaterialDialogsAreNotAvailable) {
  zoltest::LogCapture log;
  zolRenderWorld world;
  EXPECT_EQ(world.RenderToFile(), 0);
  EXPECT_EQ(world.RenderToFile(), 0);
  int told = 0;
  for (const std::string& line : log.Lines()) told += line.find("not available") != std::string::npos;
  EXPECT_LE(told, 1) << "once per run";
  EXPECT_EQ(RENU_AddMaterialToLibDlg(nullptr), 0);
  EXPECT_EQ(RENU_EditEntityMaterial(nullptr), 0);
  EXPECT_TRUE(log.Contains("Editing an entity's material is not available"));
  zolRenderProps* record = reinterpret_cast<zolRenderProps*>(0x1);
  zolRenderMaterial* material = reinterpret_cast<zolRenderMaterial*>(0x1);
  EXPECT_EQ(RENU_FindEntityMaterial(nullptr, &record, &material, nullptr), 0);
  EXPECT_EQ(record, nullptr);
  EXPECT_EQ(material, nullptr);
  EXPECT_EQ(RENU_GetModelRenderParams(1), nullptr);
  EXPECT_EQ(RENU_GetModelRenderFlags(1), nullptr);

  // A preview asked for is not rendered: the item keeps what it had.
  const std::string path = Library("Backgrounds") + "sky.twb";
  Write(path, rendertest::SpecText("Info", "Sky", "Blue", "[Preview]\r\nCameraEyePt=1,1,1\r\nCameraRefPt=1,1,1\r\n"));
  zolRenderSpec spec(RenderSpecFolder::kBackgrounds, path.c_str());
  EXPECT_EQ(spec.InitPreviewWorld(nullptr), 0);
  EXPECT_TRUE(log.Contains("PreviewWorld.SetViewCamera() failed"));
}

}  // namespace
