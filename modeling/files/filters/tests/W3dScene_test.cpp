// The W3D scene's conversions as tables: the face split, colours, light
// types, spot angles, attenuation, transforms, the quality factor, and the
// default lights decided by the lights being exported.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "cad_entities/core/LightClass.h"
#include "cad_entities/surfaces/FacetAccess.h"
#include "files/filters/W3dScene.h"

namespace {

// Feeds hand-made facets and lights to the conversions that fill a W3dScene, without any document,
// and compares the records with tables of expected values. Facets become faces and models, lights
// become light records, and the default lights pass through the same AddW3dLight as those of a
// model.
FacetRecord Facet(int a, int b, int c, int d) {
  FacetRecord f;
  f.vertex[0] = a, f.vertex[1] = b, f.vertex[2] = c, f.vertex[3] = d;
  // Normal indices are the position indices plus 10, so a mix-up of the two shows: corner 4 goes
  // with normal 14. A triangle has -1 in the fourth place of both.
  f.normal[0] = 10 + a, f.normal[1] = 10 + b, f.normal[2] = 10 + c, f.normal[3] = d < 0 ? -1 : 10 + d;
  return f;
}

TEST(W3dScene, TwoTrianglesAndAQuadGiveFourFaces) {
  const FacetRecord facets[] = {Facet(0, 1, 2, -1), Facet(2, 1, 3, -1), Facet(4, 5, 6, 7)};
  // One for each triangle and two for the quadrilateral: 1 + 1 + 2.
  EXPECT_EQ(CountW3dTriangles(facets, 3), 4);
  // Corners a, b, c, d split into a b c and c d a, which keeps the direction round the face: 4 5 6
  // 7 gives 4 5 6 and 6 7 4.
  const std::vector<W3dFace> faces = SplitW3dFaces(facets, 3);
  ASSERT_EQ(faces.size(), 4u);
  EXPECT_EQ(faces[2].position, (std::array<int, 3>{4, 5, 6}));
  EXPECT_EQ(faces[3].position, (std::array<int, 3>{6, 7, 4})) << "the second half after all first halves";
  EXPECT_EQ(faces[3].normal, (std::array<int, 3>{16, 17, 14}));

  const DPt3D vertices[8] = {};
  const DPt3D normals[2] = {};
  W3dScene scene;
  EXPECT_TRUE(AddW3dMeshModel(scene, "m", RGBColor{255, 0, 0}, FacetArrays{facets, vertices, normals, 8, 3, 2}));
  // Without normals the mesh is refused and the scene keeps just the first model.
  EXPECT_FALSE(AddW3dMeshModel(scene, "none", RGBColor{}, FacetArrays{facets, vertices, nullptr, 8, 3, 0}));
  ASSERT_EQ(scene.models.size(), 1u);
  EXPECT_EQ(scene.models[0].colour, (std::array<float, 4>{1, 0, 0, 0}));
  EXPECT_EQ(scene.models[0].normals.size(), 2u) << "normals keep their own count";
}

TEST(W3dScene, LightsByKind) {
  struct Case {
    std::uint8_t kind;
    std::int16_t falloff;
    double intensity, cone;
    bool written;
    int type;
    std::array<float, 3> attenuation;
  };
  // Falloff 1, 4 and 3 set the first, second and third coefficient in that order, and 0 sets none.
  // Line and area lights have no counterpart and are not written.
  const Case cases[] = {
      {LightKind::kSpot, 1, 0.5, 45, true, kW3dSpot, {1, 0, 0}},
      {LightKind::kPoint, 4, 1, 30, true, kW3dPoint, {0, 1, 0}},
      {LightKind::kDistant, 3, 0.75, 45, true, kW3dDirectional, {0, 0, 1}},
      {LightKind::kAmbient, 0, 0.2, 45, true, kW3dAmbient, {0, 0, 0}},
      {LightKind::kLine, 1, 1, 45, false, 0, {}},
      {LightKind::kArea, 1, 1, 45, false, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.kind});
    LightClass light(c.kind, Pt3D(1, 2, 3), Pt3D(0, 0, -1), c.intensity);
    light.Block.Attenuation = c.falloff;
    light.Block.ConeAngle = c.cone;
    W3dScene scene;
    ASSERT_EQ(AddW3dLight(scene, light), c.written);
    // A refused light leaves the list empty, so there is no record to look at.
    if (!c.written) continue;
    const W3dLight& l = scene.lights[0];
    EXPECT_EQ(l.type, c.type);
    EXPECT_EQ(l.attenuation, c.attenuation);
    // The angle is measured from the axis, half the full cone: 45 gives 22.5. It is filled in for
    // every kind written, not just for spots.
    EXPECT_FLOAT_EQ(l.spotAngle, static_cast<float>(c.cone / 2));
    EXPECT_FLOAT_EQ(l.colour[0], static_cast<float>(c.intensity)) << "white times the intensity";
    EXPECT_EQ(l.colour[3], 0.0f);
    const float translationY = c.type == kW3dAmbient ? 0.0f : 2.0f;
    if (c.type == kW3dPoint || c.type == kW3dAmbient) {
      EXPECT_EQ(l.transform[13], translationY) << "the position in the fourth row, none for ambient";
    }
  }
}

TEST(W3dScene, LightTransformAndQuality) {
  // The target lies straight below, so no turn is needed: the matrix is the identity with the
  // position in elements 12 to 14.
  const std::array<float, 16> down = ComputeW3dLightTransform(Pt3D(1, 2, 3), Pt3D(1, 2, 0));
  EXPECT_FLOAT_EQ(down[0], 1);
  EXPECT_FLOAT_EQ(down[10], 1) << "(0, 0, -1) already points at the target";
  EXPECT_FLOAT_EQ(down[12], 1);
  EXPECT_FLOAT_EQ(down[14], 3);
  const std::array<float, 16> side = ComputeW3dLightTransform(Pt3D(0, 0, 0), Pt3D(5, 0, 0));
  // (0, 0, -1) turned onto +x: the third row (the z axis's image) is (-1, 0, 0).
  EXPECT_NEAR(side[8], -1, 1e-6);

  struct Case {
    float q;
    int factor;
  };
  // The values follow 100 + 900 q with the fraction dropped: 0.5 gives 550, and 0.9f, stored
  // slightly below 0.9, gives 909 and not 910. Input outside 0 to 1 is held to the ends, and a NaN
  // gives the lowest factor.
  const Case cases[] = {{0.9f, 909}, {0.5f, 550}, {0.0f, 100}, {-0.5f, 100}, {1.0f, 1000}, {1.5f, 1000},
                        {std::numeric_limits<float>::quiet_NaN(), 100}};
  for (const Case& c : cases) EXPECT_EQ(W3dQualityFactor(c.q), c.factor) << c.q;
}

TEST(W3dScene, DefaultLightsFollowTheLightsExported) {
  LightClass on(LightKind::kDistant, Pt3D(0, 0, 5), Pt3D(0, 0, -1), 0.75);
  LightClass off(LightKind::kDistant, Pt3D(0, 0, 5), Pt3D(0, 0, -1), 0.75);
  off.Block.On = 0;
  LightClass hiddenAmbient(LightKind::kAmbient, Pt3D(), Pt3D(0, 0, 1), 0.2);
  hiddenAmbient.Header.Shown = 0;
  LightClass hiddenSpot(LightKind::kSpot, Pt3D(), Pt3D(0, 0, 1), 0.2);
  hiddenSpot.Header.Shown = 0;
  struct Case {
    const char* name;
    // Plain pointers to the lights above, which outlive the table.
    std::vector<EntData*> exported;
    bool defaults;
  };
  const Case cases[] = {
      {"no light", {}, true},
      {"one switched on", {&on}, false},
      {"only one switched off", {&off}, true},
      {"a hidden ambient light is written", {&hiddenAmbient}, false},
      {"a hidden spot is not", {&hiddenSpot}, true},
  };
  // Defaults are wanted when no listed light would both be written and shine: a switched-off light
  // does not count, nor does a hidden one unless it is ambient.
  for (const Case& c : cases) EXPECT_EQ(W3dModelHasNoLight(c.exported), c.defaults) << c.name;

  const auto lights = MakeW3dDefaultLights(Pt3D(0, 0, 10), Pt3D(0, 0, 0));
  ASSERT_EQ(lights.size(), 2u);
  W3dScene scene;
  // The scene's order follows the returned one: the directional light first, then the ambient.
  for (const auto& l : lights) ASSERT_TRUE(AddW3dLight(scene, *l));
  EXPECT_EQ(scene.lights[0].type, kW3dDirectional);
  EXPECT_FLOAT_EQ(scene.lights[0].colour[1], 0.75f);
  EXPECT_EQ(scene.lights[1].type, kW3dAmbient);
  EXPECT_FLOAT_EQ(scene.lights[1].colour[2], 0.2f);
  EXPECT_EQ(scene.lights[1].attenuation, (std::array<float, 3>{1, 0, 0}));
  // Half of a 45 degree cone, which the ambient light carries as well.
  EXPECT_FLOAT_EQ(scene.lights[1].spotAngle, 22.5f);
}

}  // namespace
