// The render world: what it refuses, the kit primitives and lights it
// makes, and that rendering says it is not available.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "base/IniFile.h"
#include "base/IniFileCache.h"
#include "math/FaceList.h"
#include "math/FacetRecord.h"
#include "render_library_fixture.h"
#include "renderkit/LiInternal.h"
#include "rurarivadev/LightShaderInfo.h"
#include "rurarivadev/RenderFilter.h"
#include "rurarivadev/RenderParams.h"
#include "cad_entities/core/EntData.h"
#include "rurarivadev/zolShader.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/zolRenderSpec.h"
#include "rurarivadev/zolRenderWorld.h"
#include "testing/log_capture.h"

namespace {

// Comparisons such as NaN <= 0 are false, so a range check that only looks for bad values lets NaN
// through. The tests pass it wherever a size, an angle or a colour is refused.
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
  // The good camera comes first, so every refusal after it has a known camera to leave in place.
  // Its up vector is neither of unit length nor square to the view, which is accepted; only an up
  // along the view or of no length is not.
  const Camera cameras[] = {
      {{10, 10, 7}, {0, 0, 0.15f}, {0, 0, 10}, 1}, {{1, 1, 1}, {1, 1, 1}, {0, 0, 1}, 0},  // no view direction
      {{0, 0, 5}, {0, 0, 0}, {0, 0, 3}, 0},                                               // up along the view
      {{0, 0, 5}, {0, 0, 0}, {0, 0, 0}, 0},                                               // no up
      {{kInf, 0, 5}, {0, 0, 0}, {0, 1, 0}, 0},
  };
  // Eye, reference and up are judged together: the second case fails because eye and reference
  // coincide, although each point is valid alone.
  for (const Camera& c : cameras) EXPECT_EQ(world.SetViewCamera(c.eye, c.reference, c.up), c.result) << c.eye.x;
  DPt3D eye;
  // Points that aren't wanted may be passed as null. The 7 is the eye height of the one accepted
  // camera; the default was 10.
  world.GetViewCamera(&eye, nullptr, nullptr);
  EXPECT_EQ(eye.z, 7) << "a refused camera leaves the last one";

  for (std::int16_t kind : {0, 3, -1}) EXPECT_EQ(world.SetProjection(kind), 0) << kind;
  EXPECT_EQ(world.GetProjection(), kProjectionOrthographic);
  EXPECT_EQ(world.SetProjection(kProjectionPerspective), 1);
  EXPECT_EQ(world.GetProjection(), kProjectionPerspective);

  for (double size : {0.0, -1.0, kNaN}) EXPECT_EQ(world.SetOrthoFieldOfView(size), 0) << size;
  EXPECT_EQ(world.SetOrthoFieldOfView(1.6), 1);
  EXPECT_EQ(world.GetOrthoFieldOfView(), 1.6);
  // No result is checked for this setter, so its refusals are seen through the getter: after -5
  // and 0 the default 65 must still be there.
  world.SetPerspFieldOfView(-5.0);
  world.SetPerspFieldOfView(0.0);
  EXPECT_EQ(world.GetPerspFieldOfView(), 65.0);
  world.SetPerspFieldOfView(30.0);
  EXPECT_EQ(world.GetPerspFieldOfView(), 30.0);
  // The upper limit is exclusive: 180 itself is refused, as are 200 and NaN, and the 30 set just
  // before survives all three.
  for (double angle : {180.0, 200.0, kNaN}) world.SetPerspFieldOfView(angle);
  EXPECT_EQ(world.GetPerspFieldOfView(), 30.0) << "a pinhole sees less than a half space";

  // Tries 0 to 39 and expects just 12, 19 to 23, 28 and 29 to be taken. The last accepted value is
  // 29, so the getter must return it after the loop, the refusals of 30 to 39 having changed
  // nothing.
  for (std::int16_t type = 0; type < 40; ++type) {
    const bool known = type == 12 || (type >= 19 && type <= 23) || type == 28 || type == 29;
    EXPECT_EQ(world.SetOutputFileType(type), known ? 1 : 0) << type;
  }
  EXPECT_EQ(world.GetOutputFileType(), 29);
  // 255 characters is the longest name accepted. At 256 the call is refused whole and the earlier
  // name stays, so a render can't end up writing to a shortened path.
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
  // The switches are mixed on purpose: each primitive must come out two-sided and receiving shadow
  // but not casting it. The closing disks are checked as well, since they need the same switches
  // as the body they close.
  const RenderSwitches switches{0, 1, 1, 0};
  struct Case {
    const char* label;
    // The lambdas in the table capture nothing and so convert to this plain function pointer,
    // which lets one loop drive builders with different parameters.
    std::int16_t (*add)(zolRenderWorld&, zolRenderMaterial*, const RenderSwitches&);
    std::int16_t result;
    // A cylinder or a cut cone adds three, its side and two disks. A cone with one end of radius 0
    // adds two, as a point needs no disk, and a refused shape adds none.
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
  // The world is not reset between cases, so each looks only at what it added after before. The
  // checks that follow the loop count back from the end of the list and depend on the box and the
  // cylinder being the last two successful cases.
  for (const Case& c : cases) {
    const std::size_t before = world.Primitives().size();
    EXPECT_EQ(c.add(world, &material, switches), c.result) << c.label;
    ASSERT_EQ(world.Primitives().size() - before, c.added) << c.label;
    // Body and disks must enter both lists; a disk missing from the second one would be drawn but
    // left out of the edge pass.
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
  // Positions are stored as x, y, z in a row, so steps of three visit the x values alone. With x =
  // 5 and size -2 the extremes are 5 - 2 = 3 and 5.
  for (std::size_t i = 0; i < box->positions.size(); i += 3) {
    low = std::min(low, box->positions[i]);
    high = std::max(high, box->positions[i]);
  }
  EXPECT_EQ(low, 3);
  EXPECT_EQ(high, 5);
  // Each face is cut into two triangles of three indices: 6 * 2 * 3 = 36.
  EXPECT_EQ(box->triangles.size(), 36u) << "six four-sided faces";
  // The cylinder's disks: end1 faces along end1 - end2, end2 the other way.
  const std::size_t n = world.Primitives().size();
  // Counted from the end, n - 1 is the box, n - 2 and n - 3 are the cylinder's disks and n - 4 is
  // its side. The refused cylinder and the flat box in between added nothing.
  const LiPrimitiveObject* start = LiFindPrimitive(world.Primitives()[n - 3]);
  const LiPrimitiveObject* end = LiFindPrimitive(world.Primitives()[n - 2]);
  ASSERT_TRUE(start && end && !start->normals.empty() && !end->normals.empty());
  // With end1 at z = 0 and end2 at z = 1, end1 - end2 points down, so the first disk faces -1 and
  // the second +1, both away from the body.
  EXPECT_FLOAT_EQ(start->normals[2], -1);
  EXPECT_FLOAT_EQ(end->normals[2], 1);

  // A reset frees every primitive the world made.
  const std::vector<LiPrimitive> made = world.Primitives();
  // The kit lists are built first so that the reset has them to free too. The handles were copied
  // beforehand, because the world's own list is empty afterwards and could no longer show that the
  // primitives are gone.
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
  // [PreviewLights] maps section names to labels: Key1 is loaded from [Key1] and labelled "Sun".
  // Key3 has a section but no Type, so it is skipped and two of the three lights count.
  Write(path,
        "[PreviewLights]\r\nKey1=Sun\r\nKey2=Fill\r\nKey3=Broken\r\n"
        "[Key1]\r\nType=distant\r\n[Key2]\r\nType=ambient\r\n[Key3]\r\nintensity=1\r\n[Empty]\r\n");
  zolRenderWorld world;
  const double white[3] = {1, 1, 1};
  ASSERT_EQ(world.AddAmbientLight(0.3, white), 1);
  EXPECT_EQ(world.AddDistantLight(0.4, white, {9, 0.5, 9}, {9, 0.5, 9}), 0) << "no direction";
  IniFile ini(path, false);
  EXPECT_EQ(world.LoadLights(ini, "PreviewLights", 0), 2);
  // The ambient light added by hand stays when no reset is asked for: 1 + 2 = 3. With reset set to
  // 1, the next call drops all three before loading and leaves 2.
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
  // At most one, not exactly one: the message comes once per run, so an earlier test in the same
  // process may already have used it up. Two calls must not give two lines, however.
  EXPECT_LE(told, 1) << "once per run";
  EXPECT_EQ(RENU_AddMaterialToLibDlg(nullptr), 0);
  EXPECT_EQ(RENU_EditEntityMaterial(nullptr), 0);
  EXPECT_TRUE(log.Contains("Editing an entity's material is not available"));
  // The out pointers start as neither null nor valid, so the checks below prove that a failed
  // search clears them instead of leaving what the caller had.
  zolRenderProps* record = reinterpret_cast<zolRenderProps*>(0x1);
  zolRenderMaterial* material = reinterpret_cast<zolRenderMaterial*>(0x1);
  EXPECT_EQ(RENU_FindEntityMaterial(nullptr, &record, &material, nullptr), 0);
  EXPECT_EQ(record, nullptr);
  EXPECT_EQ(material, nullptr);
  EXPECT_EQ(RENU_GetModelRenderParams(1), nullptr);
  EXPECT_EQ(RENU_GetModelRenderFlags(1), nullptr);

  // A preview asked for is not rendered: the item keeps what it had.
  const std::string path = Library("Backgrounds") + "sky.twb";
  // The eye and the reference point are the same, which leaves no view direction. SetViewCamera
  // refuses that, and InitPreviewWorld passes the failure on and logs it.
  Write(path, rendertest::SpecText("Info", "Sky", "Blue", "[Preview]\r\nCameraEyePt=1,1,1\r\nCameraRefPt=1,1,1\r\n"));
  zolRenderSpec spec(RenderSpecFolder::kBackgrounds, path.c_str());
  EXPECT_EQ(spec.InitPreviewWorld(nullptr), 0);
  EXPECT_TRUE(log.Contains("PreviewWorld.SetViewCamera() failed"));
}

// Faceted meshes: one kit mesh when every point has its normal, else one
// triangle per facet; facets whose indices leave the arrays are skipped.
TEST(RenderWorld, FacetMeshesBecomeKitTriangles) {
  // The first four points form a unit square in the plane z = 0; the fifth, at x = 2, lets a
  // second facet share the edge between points 1 and 2.
  const float points[5][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}};
  const float normals[5][3] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  // A fourth index of -1 marks a triangle. The normal indices default to 0, which is valid
  // whenever there is at least one normal, so a case spells them out only when they matter.
  auto facet = [](int a, int b, int c, int d, int na = 0, int nb = 0, int nc = 0, int nd = -1) {
    FacetRecord f;
    const int v[4] = {a, b, c, d}, n[4] = {na, nb, nc, nd};
    for (int i = 0; i < 4; ++i) {
      f.vertex[i] = v[i];
      f.normal[i] = n[i];
    }
    return f;
  };
  struct Case {
    const char* label;
    std::vector<FacetRecord> facets;
    std::int32_t pointCount, normalCount;
    std::int16_t result;
    std::size_t primitives;  // added to the world
    std::size_t triangles;   // over all of them
  };
  // Five points with five normals give one mesh: the four-sided facet and two triangles make 2 + 1
  // + 1 = 4. With a single normal the same four-sided facet becomes two primitives instead. A bad
  // facet turns the result to 0, yet the good facets beside it are still added. As a fourth index
  // only -1 means "none"; -7 is an error.
  const Case cases[] = {
      {"three facets, one four-sided", {facet(0, 1, 2, 3), facet(1, 4, 2, -1), facet(0, 1, 3, -1)}, 5, 5, 1, 1, 4},
      {"two points", {facet(0, 1, 1, -1)}, 2, 2, 0, 0, 0},
      {"no normals", {facet(0, 1, 2, -1)}, 5, 0, 0, 0, 0},
      {"an index past the points", {facet(0, 1, 2, -1), facet(0, 1, 9, -1)}, 5, 5, 0, 1, 1},
      {"a negative fourth index", {facet(0, 1, 2, -7)}, 5, 5, 0, 0, 0},
      {"per triangle, four-sided", {facet(0, 1, 2, 3, 0, 0, 0, 0)}, 5, 1, 1, 2, 2},
      {"per triangle, a normal index past the normals", {facet(0, 1, 2, -1, 0, 3, 0), facet(1, 4, 2, -1)}, 5, 1, 0,
       1, 1},
  };
  for (const Case& c : cases) {
    zolRenderWorld world;
    // Counted once the world exists, so the difference after the reset covers just what the facets
    // made, including anything begun for a facet that was then refused.
    const std::int32_t live = LiLiveObjectCount();
    EXPECT_EQ(world.AddTriFacetMesh(c.facets.data(), static_cast<std::int32_t>(c.facets.size()), points, c.pointCount,
                                    normals, c.normalCount, nullptr, RenderSwitches{}),
              c.result)
        << c.label;
    ASSERT_EQ(world.Primitives().size(), c.primitives) << c.label;
    std::size_t triangles = 0;
    // The triangles member holds indices, three to a triangle, hence the division.
    for (LiPrimitive p : world.Primitives()) triangles += LiFindPrimitive(p)->triangles.size() / 3;
    EXPECT_EQ(triangles, c.triangles) << c.label;
    world.ResetWorld();
    EXPECT_EQ(LiLiveObjectCount(), live) << c.label << ": the reset frees what was made";
  }
  const std::vector<FacetRecord> mixed = {facet(0, 1, 2, 3), facet(1, 4, 2, -1), facet(0, 1, 3, 2)};
  // A four-sided facet counts as two: 2 + 1 + 2 = 5. No facets or a null array count as 0 whatever
  // the number passed.
  EXPECT_EQ(RND2_CountTriangles(mixed.data(), 3), 5);
  EXPECT_EQ(RND2_CountTriangles(mixed.data(), 0), 0);
  EXPECT_EQ(RND2_CountTriangles(nullptr, 3), 0);

  // The four-sided facet's second half is (c, d, a).
  zolRenderWorld world;
  const FacetRecord quad = facet(0, 1, 2, 3);
  ASSERT_EQ(world.AddTriFacetMesh(&quad, 1, points, 5, normals, 5, nullptr, RenderSwitches{}), 1);
  const LiPrimitiveObject* mesh = LiFindPrimitive(world.Primitives()[0]);
  ASSERT_EQ(mesh->triangles.size(), 6u);
  // The first three indices are 0, 1, 2, so the second half 2, 3, 0 runs round the square in the
  // same direction. Another order would turn that half's winding against the first.
  EXPECT_EQ(mesh->triangles[3], 2u);
  EXPECT_EQ(mesh->triangles[4], 3u);
  EXPECT_EQ(mesh->triangles[5], 0u);
}

TEST(RenderWorld, LightBuildersMakeTheirKitLights) {
  zolRenderWorld world;
  const double white[3] = {1, 1, 1};
  // One bad component is enough to refuse the colour, even with the other two in range.
  const double bad[3] = {kNaN, 1, 1};
  struct Case {
    const char* prototype;
    std::int16_t (*add)(zolRenderWorld&, const double*, LightShaderInfo**);
    bool shadows;
  };
  // The order of the table matters after the loop: the ambient light is read back as the first
  // light and the projector as the last.
  const Case cases[] = {
      {"ambient", [](zolRenderWorld& w, const double* c, LightShaderInfo** o) { return w.AddAmbientLight(0.3, c, o); },
       false},
      {"eye", [](zolRenderWorld& w, const double* c, LightShaderInfo** o) { return w.AddEyeLight(0.5, c, o); }, false},
      {"distant",
       [](zolRenderWorld& w, const double* c, LightShaderInfo** o) {
         return w.AddDistantLight(0.4, c, {9, 0.5, 9}, {0, 0, 0}, o);
       },
       true},
      {"spot",
       [](zolRenderWorld& w, const double* c, LightShaderInfo** o) {
         return w.AddSpotLight(0.4, c, {0, 0, 5}, {0, 0, 0}, 40, o);
       },
       true},
      {"point",
       [](zolRenderWorld& w, const double* c, LightShaderInfo** o) { return w.AddPointLight(0.4, c, {1, 2, 3}, o); },
       true},
      {"projector",
       [](zolRenderWorld& w, const double* c, LightShaderInfo** o) {
         return w.AddProjectorLight(0.4, c, {0, 0, 5}, {0, 0, 0}, "C:\\slides\\one.bmp", {0, 1, 0}, 30, o);
       },
       true},
  };
  for (const Case& c : cases) {
    // Starts as neither null nor valid, so the refused call has to clear it. A caller who looks
    // only at the pointer then can't mistake a refusal for a light.
    LightShaderInfo* made = reinterpret_cast<LightShaderInfo*>(0x1);
    const std::size_t before = world.Lights().size();
    EXPECT_EQ(c.add(world, bad, &made), 0) << c.prototype;
    EXPECT_EQ(made, nullptr) << c.prototype;
    EXPECT_EQ(world.Lights().size(), before) << c.prototype << ": nothing half-added";
    ASSERT_EQ(c.add(world, white, &made), 1) << c.prototype;
    ASSERT_NE(made, nullptr) << c.prototype;
    // The pointer handed out is the world's own light, not a copy. The world owns it, so it is
    // good only until the lights are reset.
    EXPECT_EQ(made, world.Lights().back().get()) << c.prototype;
    EXPECT_STREQ(made->PrototypeName(), c.prototype);
    EXPECT_EQ(made->GetShadows(), c.shadows ? 1 : 0) << c.prototype;
  }
  // Where a light stands and where it points must differ. The refusal adds nothing, so back()
  // below is still the projector.
  EXPECT_EQ(world.AddDistantLight(0.4, white, {1, 1, 1}, {1, 1, 1}), 0) << "no direction";
  char file[256] = {};
  world.Lights().back()->GetString("file name", file, sizeof file);
  EXPECT_STREQ(file, "C:\\slides\\one.bmp");
  float intensity = 0;
  ASSERT_EQ(world.Lights()[0]->GetFloat("intensity", intensity), 1);
  EXPECT_FLOAT_EQ(intensity, 0.3f);

  // The kit light list is freed whole with the lights.
  ASSERT_EQ(world.MakeKitLists(), 1);
  // The handle is kept because the world forgets it in the reset; only the old value can be asked
  // whether the list was really freed.
  const LiShaderReference list = world.KitLightList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(world.ResetWorldLights(), 1);
  EXPECT_TRUE(world.Lights().empty());
  EXPECT_EQ(world.KitLightList(), nullptr);
  EXPECT_FALSE(LiShaderReferenceIsLive(list));
}

TEST(RenderWorld, GoniometricLightsKeepTheirEmitterInTheCallersSlot) {
  zolRenderWorld world;
  zolRenderMaterial glow;
  const double white[3] = {1, 1, 1};
  const Pt3D line[3] = {{0, 0, 2}, {1, 0, 2}, {2, 1, 2}};
  // The slot goes in empty and comes back holding the emitter, the primitive that shows the light
  // in the scene. It belongs to the caller, who passes it again on later calls and destroys it in
  // the end.
  LiPrimitive slot = nullptr;
  LightShaderInfo* made = nullptr;
  ASSERT_EQ(world.AddLineGoniometricLight(1, white, line, 3, &made, &glow, &slot, 3u), 1);
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->PrototypeName(), "line goniometric");
  ASSERT_NE(slot, nullptr);
  ASSERT_EQ(world.Primitives().size(), 1u);
  EXPECT_EQ(world.Primitives()[0], slot);
  EXPECT_TRUE(world.EdgePassPrimitives().empty()) << "not drawn by the edge pass";
  EXPECT_EQ(LiFindPrimitive(slot)->material, glow.GetMaterial());
  EXPECT_EQ(LiFindPrimitive(slot)->lineWidth, 3u);
  // Three points of three coordinates each: the polyline is kept as given.
  EXPECT_EQ(LiFindPrimitive(slot)->positions.size(), 9u);
  // Again with the slot filled: the same copy, once.
  const LiPrimitive first = slot;
  ASSERT_EQ(world.AddLineGoniometricLight(1, white, line, 3, nullptr, &glow, &slot, 3u), 1);
  EXPECT_EQ(slot, first);
  EXPECT_EQ(world.Primitives().size(), 1u);
  // Without a material the copy leaves the scene but stays the slot's.
  ASSERT_EQ(world.AddLineGoniometricLight(1, white, line, 3, nullptr, nullptr, &slot, 3u), 1);
  // The emitter is taken out of the scene while the slot keeps its handle; the end of the test
  // finds it still alive and destroys it there.
  EXPECT_TRUE(world.Primitives().empty());
  EXPECT_EQ(world.AddLineGoniometricLight(1, white, line, 1, &made, &glow, &slot, 3u), 0);
  EXPECT_EQ(made, nullptr);
  // The three successful calls each added a light, even those that reused the emitter. The refused
  // one, with a single point and so no line, added none.
  EXPECT_EQ(world.Lights().size(), 3u);

  FaceListClass faces;
  const std::size_t at = faces.AppendFace(1, 4, 4, 1);
  for (const auto& p : {Pt3D{0, 0, 3}, Pt3D{1, 0, 3}, Pt3D{1, 1, 3}, Pt3D{0, 1, 3}}) {
    faces.AddVertexAt(at, static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
    faces.AddNormalAt(at, 0, 0, -1);
  }
  const int v[4] = {0, 1, 2, 3}, n[4] = {0, 1, 2, 3};
  ASSERT_TRUE(faces.AddFacetAt(at, v, n));
  LiPrimitive areaSlot = nullptr;
  ASSERT_EQ(world.AddAreaGoniometricLight(1, white, &faces, &made, &glow, &areaSlot), 1);
  EXPECT_STREQ(made->PrototypeName(), "area goniometric");
  float width = 0;
  ASSERT_EQ(made->GetFloat("width", width), 1);
  // The unit square has area 1, and a square of that area has sides of 1. The location is the
  // middle of the corners, (0.5, 0.5, 3).
  EXPECT_FLOAT_EQ(width, 1.0f) << "a square of the face's area";
  Pt3D centre;
  ASSERT_EQ(made->GetPoint("location", centre), 1);
  EXPECT_DOUBLE_EQ(centre.x, 0.5);
  EXPECT_DOUBLE_EQ(centre.z, 3.0);
  ASSERT_NE(areaSlot, nullptr);
  // Two triangles of three indices each, both kept in the one primitive held by the slot.
  EXPECT_EQ(LiFindPrimitive(areaSlot)->triangles.size(), 6u) << "the four-sided facet stays whole";
  const FaceListClass empty;
  EXPECT_EQ(world.AddAreaGoniometricLight(1, white, &empty, &made, &glow, &areaSlot), 0);

  // A reset leaves the emitters to their slots.
  world.ResetWorld();
  // The line emitter had already left the scene, but the area emitter was still in it during the
  // reset. Both must survive, as destroying either would leave its caller with a dead handle.
  EXPECT_NE(LiFindPrimitive(slot), nullptr);
  EXPECT_NE(LiFindPrimitive(areaSlot), nullptr);
  LiPrimitiveDestroy(slot);
  LiPrimitiveDestroy(areaSlot);
}

TEST_F(RenderWorldLights, SavedLightsLoadBackWithTheirNamesAndArguments) {
  const std::string path = root_ + "saved.ini";
  const double warm[3] = {1, 0.5, 0.25};
  {
    // The writing world and its file object live in this inner block, so both are gone before
    // anything is read back.
    zolRenderWorld world;
    LightShaderInfo* spot = nullptr;
    ASSERT_EQ(world.AddSpotLight(0.7, warm, {1, 2, 3}, {0, 0, 0}, 25, &spot), 1);
    spot->SetLabel("Desk lamp");
    ASSERT_EQ(world.AddAmbientLight(0.2, warm), 1);
    IniFile ini(path);
    // Keys are the prefix, the prototype and a three-digit number that runs over all lights, not
    // per prototype: the spot is L_spot000 and the ambient light L_ambient001. A null prefix
    // leaves the bare spot000.
    EXPECT_EQ(world.SaveLights(ini, "Lights", "L_"), 2);
    EXPECT_EQ(world.SaveLights(ini, "Plain", nullptr), 2);
  }
  // Drops the cached copy so that the checks below work from the file and not from what was held
  // in memory.
  IniFileCache::Forget(path);
  IniFile ini(path, false);
  EXPECT_EQ(ini.GetString("Lights", "L_spot000"), "Desk lamp");
  EXPECT_EQ(ini.GetString("Lights", "L_ambient001"), "ambient light 1");
  EXPECT_EQ(ini.GetString("Plain", "spot000"), "Desk lamp");
  zolRenderWorld world;
  EXPECT_EQ(world.LoadLights(ini, "Lights", 1), 2);
  ASSERT_EQ(world.Lights().size(), 2u);
  // Lights come back in the order they were saved, so the spot is first again.
  const LightShaderInfo& spot = *world.Lights()[0];
  EXPECT_STREQ(spot.PrototypeName(), "spot");
  EXPECT_STREQ(spot.GetLabel(), "Desk lamp");
  Pt3D location;
  ASSERT_EQ(spot.GetPoint("location", location), 1);
  EXPECT_DOUBLE_EQ(location.z, 3.0);
  float angle = 0;
  ASSERT_EQ(spot.GetFloat("cone angle", angle), 1);
  EXPECT_FLOAT_EQ(angle, 25.0f);
  EXPECT_EQ(spot.GetShadows(), 1);

  zoltest::LogCapture log;
  std::string broken = "[Broken]\r\nType=no such light\r\n[Typeless]\r\nintensity=1\r\n";
  // Two ways to fail: a section without a Type, and one whose Type the kit doesn't know. In the
  // second case the message names both the type and the section.
  Write(root_ + "broken.ini", broken);
  IniFile bad(root_ + "broken.ini", false);
  EXPECT_EQ(world.LoadLight(bad, "Typeless", nullptr), 0);
  EXPECT_EQ(world.LoadLight(bad, "Broken", nullptr), 0);
  EXPECT_TRUE(log.Contains("no such light.LoadShaderArgsIni (Broken) failed"));
  // Neither failure may leave a half-loaded light behind; the two loaded above are still the only
  // ones.
  EXPECT_EQ(world.Lights().size(), 2u);
}

TEST_F(RenderWorldLights, TheEnvironmentSitsBehindARayCube) {
  // The settings name the picture by file name alone, so it has to lie in the Textures library to
  // be found.
  Write(Library("Textures") + "sky.bmp", rendertest::Bmp(8, 4, 100, 150, 250));
  RenderParams settings;
  settings.is_on = 1;
  settings.type = kEnvMapLatLong;
  settings.image[0] = "sky.bmp";
  zolRenderWorld world;
  zolShaderInfo plain(kShaderClassBackground, "plain");
  ASSERT_EQ(world.SetBackground(&plain), 1);
  ASSERT_EQ(world.SetEnvironment(&settings, nullptr), 1);
  ASSERT_NE(world.GetKitEnvironment(), nullptr);
  ASSERT_NE(world.GetRayCube(), nullptr);
  EXPECT_STREQ(world.GetRayCube()->PrototypeName(), "ray cube");
  // Two backgrounds are in play: the kit has the ray cube installed, while GetBackground() goes on
  // returning the caller's own. The cube passes camera rays on to that one through its primary
  // shader.
  EXPECT_EQ(LiInstalledBackground(), world.GetRayCube()->GetShader());
  for (const char* arg : {"primary shader", "secondary shader", "refracted shader", "reflected shader"}) {
    LiValue v;
    ASSERT_EQ(LiShaderGetArg(world.GetRayCube()->GetShader(), arg, &v), LI_OK) << arg;
    EXPECT_NE(v.shader, nullptr) << arg;
  }
  EXPECT_EQ(world.GetBackground(), &plain) << "still the primary one";
  // A second environment takes the same primary background.
  ASSERT_EQ(world.SetEnvironment(&settings, nullptr), 1);
  LiValue primary;
  ASSERT_EQ(LiShaderGetArg(world.GetRayCube()->GetShader(), "primary shader", &primary), LI_OK);
  const char* name = nullptr;
  ASSERT_EQ(LiShaderEnquire(primary.shader, nullptr, &name, nullptr, nullptr), LI_OK);
  EXPECT_STREQ(name, "plain");
  // Removing the environment takes the ray cube with it and installs the plain background again,
  // so the kit isn't left pointing at a cube that no longer exists.
  EXPECT_EQ(world.SetEnvironment(nullptr, nullptr), 1);
  EXPECT_EQ(world.GetKitEnvironment(), nullptr);
  EXPECT_EQ(world.GetRayCube(), nullptr);
  EXPECT_EQ(LiBackgroundGet(), plain.GetShader()) << "no ray cube without its environment";
}

TEST(RenderWorld, TheEntityFilterTakesVisibleUnownedEntitiesOfTheWantedClass) {
  struct Case {
    std::int32_t kind;
    int renderClass;
  };
  // In these pairs 1 stands for lines, 2 for surfaces and 0 for kinds that are not rendered. Kind
  // 0 is among the last, so an entity whose kind was never set is passed over.
  const Case kinds[] = {{1, 1}, {13, 1}, {37, 1}, {2, 2}, {15, 2}, {22, 2}, {14, 0}, {25, 0}, {0, 0}};
  // Each of the first two options turns one class off; the third keeps its defaults, which take
  // both.
  RenderFilterOptions lines, surfaces, both;
  lines.includeSurfaces = 0;
  surfaces.includeLines = 0;
  for (const Case& c : kinds) {
    EntData entity;
    entity.Header.Kind = c.kind;
    EXPECT_EQ(RND2_RenderClassOfEntity(&entity), c.renderClass) << c.kind;
    EXPECT_EQ(RND2_IsWantedRenderClass(&entity, lines), c.renderClass == 1 ? 1 : 0) << c.kind;
    EXPECT_EQ(RND2_IsWantedRenderClass(&entity, surfaces), c.renderClass == 2 ? 1 : 0) << c.kind;
    EXPECT_EQ(RND2_PassesRenderFilter(&entity, both), c.renderClass ? 1 : 0) << c.kind;
    entity.Header.Owner = 7;
    EXPECT_EQ(RND2_PassesRenderFilter(&entity, both), 0) << c.kind << ": rendered through its owner";
    // The owner is cleared before the entity is hidden, so the last check can fail for one reason
    // only.
    entity.Header.Owner = 0;
    entity.Header.Shown = 0;
    EXPECT_EQ(RND2_PassesRenderFilter(&entity, both), 0) << c.kind << ": hidden";
  }
  EXPECT_EQ(RND2_RenderClassOfEntity(nullptr), 0);
  EXPECT_EQ(RND2_PassesRenderFilter(nullptr, both), 0);
}

TEST(RenderWorld, AResetDeletesTheScenesOwnEntitiesAndMaterials) {
  // Static because a local class can't use an ordinary local variable of the function around it.
  // It therefore keeps its value between runs, and is set to 0 again below for when the test is
  // repeated in one process.
  static int deleted = 0;
  struct Outline : EntData {
    ~Outline() override { ++deleted; }
  };
  deleted = 0;
  zolRenderWorld world;
  world.SceneEntities.push_back(std::make_unique<Outline>());
  world.SceneEntities.push_back(std::make_unique<Outline>());
  world.SceneMaterials.push_back(std::make_unique<zolRenderMaterial>());
  // The cache holds a bare pointer to a material owned by SceneMaterials. The reset has to empty
  // both together, or the cache would keep pointing at a deleted material.
  world.MaterialCache[{1, 2}] = world.SceneMaterials.back().get();
  EXPECT_EQ(world.ResetWorld(), 1);
  EXPECT_EQ(deleted, 2);
  EXPECT_TRUE(world.SceneEntities.empty());
  EXPECT_TRUE(world.SceneMaterials.empty());
  EXPECT_TRUE(world.MaterialCache.empty());
}

TEST(RenderWorld, RefusedPrimitivesAndFailedResetsLeaveNothingBehind) {
  zolRenderWorld world;
  const std::int32_t live = LiLiveObjectCount();
  {
    // A material whose kit material is gone: the kit refuses it, so the
    // world refuses the primitive and frees it.
    zoltest::LogCapture log;
    // The wrapper stays while its kit material is destroyed underneath it, so the sphere itself is
    // built and the failure comes only when the material is set.
    zolRenderMaterial broken;
    ASSERT_NE(broken.GetMaterial(), nullptr);
    ASSERT_EQ(LiMaterialDestroy(broken.GetMaterial()), LI_OK);
    // Counted after the material is destroyed, so that loss doesn't hide a leaked sphere in the
    // comparison below.
    const std::int32_t before = LiLiveObjectCount();
    EXPECT_EQ(world.AddSphere({0, 0, 0}, 1, &broken, RenderSwitches{}), 0);
    EXPECT_EQ(world._AddPrimitive(nullptr, nullptr, 1), 0);
    EXPECT_TRUE(world.Primitives().empty());
    EXPECT_TRUE(world.EdgePassPrimitives().empty());
    EXPECT_EQ(LiLiveObjectCount(), before) << "the refused sphere is destroyed";
    EXPECT_TRUE(log.Contains("_AddPrimitive.LiPrimitiveSetMaterial() failed"));
  }
  // A kit list destroyed behind the world's back: the reset says so and
  // empties the lists all the same.
  ASSERT_EQ(world.AddSphere({0, 0, 0}, 1, nullptr, RenderSwitches{}), 1);
  const double white[3] = {1, 1, 1};
  ASSERT_EQ(world.AddAmbientLight(0.2, white), 1);
  ASSERT_EQ(world.MakeKitLists(), 1);
  // Both lists are destroyed here while the world still holds their handles, so each of its own
  // attempts in the reset fails. Two messages are expected: a failure with the first list must not
  // keep the lights from being cleared.
  ASSERT_EQ(LiPrimitiveReferenceDestroy(world.KitPrimitiveList(), 0), LI_OK);
  ASSERT_EQ(LiShaderReferenceDestroy(world.KitLightList(), 0), LI_OK);
  zoltest::LogCapture log;
  EXPECT_EQ(world.ResetWorld(), 0);
  EXPECT_TRUE(log.Contains("ResetWorldPrimitives.LiPrimitiveReferenceDestroy() failed"));
  EXPECT_TRUE(log.Contains("ResetWorldLights.LiShaderReferenceDestroy() failed"));
  EXPECT_TRUE(world.Primitives().empty());
  EXPECT_TRUE(world.Lights().empty());
  EXPECT_EQ(world.KitPrimitiveList(), nullptr);
  // The failed reset also forgot the dead handles, so a second one has nothing left to trip over
  // and succeeds.
  EXPECT_EQ(world.ResetWorld(), 1);
  EXPECT_LE(LiLiveObjectCount(), live);
}

}  // namespace
