// Primitives: what their creators refuse, their switches and lists.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "renderkit/LiInternal.h"
#include "renderkit/LiKit.h"
#include "renderkit/tests/LiRenderFixture.h"

namespace {

namespace lr = lirender;

// Each test must destroy whatever it creates. The count is compared with the one taken at the
// start, not with zero, so objects that were there before do not matter.
class LiPrimitivesTest : public ::testing::Test {
 protected:
  void SetUp() override { live_ = LiLiveObjectCount(); }
  // This runs after the test's body has returned, when any scene local to it has already been
  // destroyed.
  void TearDown() override { EXPECT_EQ(LiLiveObjectCount(), live_); }
  std::int32_t live_ = 0;
};

// The result points into the vector and copies nothing, so the vector must outlive it. Callers
// therefore pass named vectors, not temporaries.
LiVertexData Positions(const std::vector<float>& p) {
  LiVertexData d;
  d.kind = LI_DATA_POSITION;
  d.data.type = LI_TYPE_pSFLOAT;
  d.data.cp = p.data();
  return d;
}

// A mesh is refused when its counts, indices or coordinates cannot be used, or when not one of its
// faces has an area. A single flat face among sound ones is only left out.
TEST_F(LiPrimitivesTest, MeshesWithBadDataAreRefusedAtCreation) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const std::vector<float> square = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
  const struct {
    const char* what;
    std::vector<float> positions;
    std::int32_t vertices;
    // sizes gives the corner count of each face and indices lists the corners of all faces one
    // after another. Only three- and four-sided faces are accepted.
    std::vector<std::int32_t> sizes, indices;
    bool made;
  } cases[] = {
      {"two triangles", square, 4, {3, 3}, {0, 1, 2, 0, 2, 3}, true},
      {"one quad", square, 4, {4}, {0, 1, 2, 3}, true},
      {"index past the end", square, 4, {3}, {0, 1, 4}, false},
      {"negative index", square, 4, {3}, {0, -1, 2}, false},
      {"five-sided face", square, 4, {5}, {0, 1, 2, 3, 0}, false},
      {"two-sided face", square, 4, {2}, {0, 1}, false},
      {"not a number", {0, 0, 0, 1, nan, 0, 1, 1, 0}, 3, {3}, {0, 1, 2}, false},
      {"infinite", {0, 0, 0, inf, 0, 0, 1, 1, 0}, 3, {3}, {0, 1, 2}, false},
      {"zero area", {0, 0, 0, 1, 0, 0, 2, 0, 0}, 3, {3}, {0, 1, 2}, false},
      {"repeated corner", square, 4, {3}, {0, 0, 2}, false},
      // A tessellated sphere's pole: its fan meets in one point.
      {"a face of no area beside sound ones", square, 4, {3, 3, 3}, {0, 1, 2, 1, 1, 2, 0, 2, 3}, true},
      {"no vertices", square, 0, {3}, {0, 1, 2}, false},
  };
  for (const auto& c : cases) {
    const LiVertexData data = Positions(c.positions);
    // With 4 vertices the valid indices are 0 to 3, which is why the case using 4 must fail. A
    // refused mesh must also leave no object behind, which the count in TearDown shows.
    const LiPrimitive p = LiPrimitiveCreateMesh(c.vertices, 1, &data, static_cast<std::int32_t>(c.sizes.size()),
                                                c.sizes.data(), c.indices.data());
    EXPECT_EQ(p != nullptr, c.made) << c.what;
    if (p) {
      // The list holds three indices a triangle, so 6 means two triangles. Every accepted case
      // comes to that: two triangles as given, a quad split in two, and three faces of which (1,
      // 1, 2) is dropped.
      EXPECT_EQ(LiFindPrimitive(p)->triangles.size(), 6u) << c.what << ": the faces of no area left out";
      EXPECT_EQ(LiPrimitiveDestroy(p), LI_OK);
    }
  }
  // Data sets of the wrong type or kind, and normals of no length.
  const LiVertexData data = Positions(square);
  const std::int32_t sizes[1] = {4}, indices[4] = {0, 1, 2, 3};
  // The copies keep sound positions and change one field each, so a refusal can only come from
  // that field.
  LiVertexData wrongType = data;
  wrongType.data.type = LI_TYPE_POINTER;
  LiVertexData wrongKind = data;
  wrongKind.kind = 1026;
  const std::vector<float> zeroNormals(12, 0.0f);
  // The first set holds the positions and the second the normals; both still point into vectors
  // declared above.
  LiVertexData sets[2] = {data, Positions(zeroNormals)};
  sets[1].kind = LI_DATA_NORMAL;
  EXPECT_EQ(LiPrimitiveCreateMesh(4, 1, &wrongType, 1, sizes, indices), nullptr);
  EXPECT_EQ(LiPrimitiveCreateMesh(4, 1, &wrongKind, 1, sizes, indices), nullptr);
  // Normals of no length (faces of no area give none) are the faces'.
  const LiPrimitive unlit = LiPrimitiveCreateMesh(4, 2, sets, 1, sizes, indices);
  ASSERT_NE(unlit, nullptr);
  // The square lies in the xy plane with its corners counter-clockwise, so its face normal is (0,
  // 0, 1) and the first vertex's z component is 1.
  EXPECT_FLOAT_EQ(LiFindPrimitive(unlit)->normals[2], 1.0f);
  EXPECT_EQ(LiPrimitiveDestroy(unlit), LI_OK);
  // A count of one with no data behind it, and faces without their sizes, must be refused and not
  // read.
  EXPECT_EQ(LiPrimitiveCreateMesh(4, 1, nullptr, 1, sizes, indices), nullptr);
  EXPECT_EQ(LiPrimitiveCreateMesh(4, 1, &data, 1, nullptr, indices), nullptr);
}

TEST_F(LiPrimitivesTest, AnalyticPrimitivesRefuseSizesOfNoMeaning) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // z serves as the far end of the cone and the cylinder and as the axis of the disk and the
  // torus. Passing o for both ends gives a cone without height.
  const float o[3] = {0, 0, 0}, z[3] = {0, 0, 1}, bad[3] = {nan, 0, 0}, none[3] = {0, 0, 0};
  const struct {
    const char* what;
    // The primitives are made while the table is being filled, so the loop below has to destroy
    // those that succeeded.
    LiPrimitive made;
    bool ok;
  } cases[] = {
      {"sphere", LiPrimitiveCreateSphere(o, 1), true},
      {"sphere of radius 0", LiPrimitiveCreateSphere(o, 0), false},
      {"sphere of negative radius", LiPrimitiveCreateSphere(o, -1), false},
      {"sphere at no point", LiPrimitiveCreateSphere(bad, 1), false},
      {"cone", LiPrimitiveCreateCone(o, z, 1), true},
      {"cone of no height", LiPrimitiveCreateCone(o, o, 1), false},
      {"cylinder", LiPrimitiveCreateCylinder(o, z, 1), true},
      {"cylinder of radius not a number", LiPrimitiveCreateCylinder(o, z, nan), false},
      {"disk", LiPrimitiveCreateDisk(o, z, 2, 1), true},
      {"disk with hole as wide as itself", LiPrimitiveCreateDisk(o, z, 2, 2), false},
      {"disk without normal", LiPrimitiveCreateDisk(o, none, 2, 0), false},
      {"torus", LiPrimitiveCreateTorus(o, z, 3, 1), true},
      {"torus with tube wider than its ring", LiPrimitiveCreateTorus(o, z, 1, 2), false},
  };
  // The limits are strict: a disk of radius 2 takes a hole of 1 but not of 2. A torus takes a tube
  // of 1 on a ring of 3 but not a tube of 2 on a ring of 1.
  for (const auto& c : cases) {
    EXPECT_EQ(c.made != nullptr, c.ok) << c.what;
    if (c.made) {
      EXPECT_EQ(LiPrimitiveDestroy(c.made), LI_OK);
    }
  }
}

// Two failures are kept apart: LI_ERR_HANDLE for a handle whose object is gone, and LI_ERR_TYPE
// for a live shader of a class that does not fit.
TEST_F(LiPrimitivesTest, StaleAndWrongKindHandlesAnswerAFailureCode) {
  const float o[3] = {0, 0, 0};
  const LiPrimitive p = LiPrimitiveCreateSphere(o, 1);
  ASSERT_EQ(LiPrimitiveDestroy(p), LI_OK);
  // These objects are made after p is gone, so p has to stay stale even while newer objects are
  // alive.
  const LiMaterial m = LiMaterialCreate();
  const LiShader light = LiShaderCreate(LI_SHADER_CLASS_LIGHT, "point");
  LiValue width;
  width.type = LI_TYPE_UINT32;
  width.u32 = 3;
  EXPECT_EQ(LiPrimitiveDestroy(p), LI_ERR_HANDLE);
  EXPECT_EQ(LiPrimitiveSetShadowCast(p, 1), LI_ERR_HANDLE);
  EXPECT_EQ(LiPrimitiveSetShadowReceive(p, 1), LI_ERR_HANDLE);
  EXPECT_EQ(LiPrimitiveSetSidedness(p, 1), LI_ERR_HANDLE);
  EXPECT_EQ(LiPrimitiveSetBackDrop(p, 1), LI_ERR_HANDLE);
  // The getters return the switch itself and have no status to give, so a stale handle reads as 0.
  // A live sphere casts shadows by default and would read 1 here.
  EXPECT_EQ(LiPrimitiveGetShadowCast(p), 0);
  EXPECT_EQ(LiPrimitiveGetBackDrop(p), 0);
  EXPECT_EQ(LiPrimitiveSetMaterial(p, m), LI_ERR_HANDLE);
  EXPECT_EQ(LiPrimitiveSetProperty(p, LI_PROPERTY_LINE_WIDTH, &width), LI_ERR_HANDLE);
  EXPECT_EQ(LiPrimitiveCopy(p), nullptr);
  // One stale entry is enough to refuse the whole list.
  EXPECT_EQ(LiPrimitiveListCreate(1, &p), nullptr);

  const LiPrimitive q = LiPrimitiveCreateSphere(o, 1);
  EXPECT_EQ(LiPrimitiveSetTextureSpace(q, light), LI_ERR_TYPE);  // a light is no texture space
  EXPECT_EQ(LiMaterialDestroy(m), LI_OK);
  // Here the primitive is live and the material is the stale one, so both handles have to be
  // checked.
  EXPECT_EQ(LiPrimitiveSetMaterial(q, m), LI_ERR_HANDLE);
  EXPECT_EQ(LiBackgroundSet(light), LI_ERR_TYPE);
  EXPECT_EQ(LiForegroundSet(light), LI_ERR_TYPE);
  // The background in use reads back until it is destroyed.
  const LiShader plain = LiShaderCreate(LI_SHADER_CLASS_BACKGROUND, "plain");
  ASSERT_EQ(LiBackgroundSet(plain), LI_OK);
  EXPECT_EQ(LiBackgroundGet(), plain);
  // Destroying the shader must also end its use as background, or the getter would hand out a
  // stale handle.
  EXPECT_EQ(LiShaderDestroy(plain), LI_OK);
  EXPECT_EQ(LiBackgroundGet(), nullptr);
  EXPECT_EQ(LiBackgroundSet(nullptr), LI_OK);
  // A primitive's handle passed off as a list must be recognised as no list, even though the
  // primitive is live.
  EXPECT_EQ(LiPrimitiveListSet(reinterpret_cast<LiPrimitiveReference>(q)), LI_ERR_HANDLE);
  const LiShaderReference lights = LiShaderReferenceCreate(light);
  // Only the reference goes here: the light itself is still destroyed with LI_OK at the end of the
  // test.
  ASSERT_EQ(LiShaderReferenceDestroy(lights, 1), LI_OK);
  EXPECT_EQ(LiLightListSet(lights), LI_ERR_HANDLE);
  EXPECT_EQ(LiPrimitiveDestroy(q), LI_OK);
  EXPECT_EQ(LiShaderDestroy(light), LI_OK);
}

TEST_F(LiPrimitivesTest, SwitchesPropertiesAndCopiesKeepTheirValues) {
  const float o[3] = {0, 0, 0};
  const LiPrimitive p = LiPrimitiveCreateSphere(o, 1);
  // These are the defaults of a new primitive. The two switches changed below are moved away from
  // them, so the copy cannot pass by merely having defaults.
  EXPECT_EQ(LiPrimitiveGetShadowCast(p), 1);
  EXPECT_EQ(LiPrimitiveGetShadowReceive(p), 1);
  EXPECT_EQ(LiPrimitiveGetSidedness(p), 1);
  EXPECT_EQ(LiPrimitiveGetBackDrop(p), 0);
  ASSERT_EQ(LiPrimitiveSetShadowCast(p, 0), LI_OK);
  ASSERT_EQ(LiPrimitiveSetBackDrop(p, 1), LI_OK);
  std::uint32_t width = 4;
  LiValue pointer;
  pointer.type = LI_TYPE_pUINT32;
  // The property is given by address here and read back from the copy as a plain u32.
  pointer.cp = &width;
  ASSERT_EQ(LiPrimitiveSetProperty(p, LI_PROPERTY_LINE_WIDTH, &pointer), LI_OK);
  LiValue zero;
  zero.type = LI_TYPE_UINT32;
  zero.u32 = 0;
  // A width of 0 is out of range, while an unknown property number is a fault of name whatever its
  // value. Neither refusal may disturb the width of 4 set before, which the copy confirms.
  EXPECT_EQ(LiPrimitiveSetProperty(p, LI_PROPERTY_LINE_WIDTH, &zero), LI_ERR_RANGE);
  EXPECT_EQ(LiPrimitiveSetProperty(p, 300, &zero), LI_ERR_NAME);
  const LiPrimitive copy = LiPrimitiveCopy(p);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(LiPrimitiveGetShadowCast(copy), 0);
  EXPECT_EQ(LiPrimitiveGetBackDrop(copy), 1);
  LiValue got;
  ASSERT_EQ(LiPrimitiveGetProperty(copy, LI_PROPERTY_LINE_WIDTH, &got), LI_OK);
  EXPECT_EQ(got.u32, 4u);
  // The original goes first, so that the copy is read while nothing of the original remains.
  EXPECT_EQ(LiPrimitiveDestroy(p), LI_OK);
  EXPECT_EQ(LiPrimitiveGetBackDrop(copy), 1);  // the copy is its own
  EXPECT_EQ(LiPrimitiveDestroy(copy), LI_OK);
}

TEST_F(LiPrimitivesTest, ListsAppendRefuseLoopsAndDestroyWithOrWithoutTheirPrimitives) {
  const float o[3] = {0, 0, 0};
  LiPrimitive p[3] = {LiPrimitiveCreateSphere(o, 1), LiPrimitiveCreateSphere(o, 2), LiPrimitiveCreateSphere(o, 3)};
  // The first list takes p[0] and p[1], the second p[2] alone.
  const LiPrimitiveReference first = LiPrimitiveListCreate(2, p);
  const LiPrimitiveReference second = LiPrimitiveListCreate(1, p + 2);
  ASSERT_NE(first, nullptr);
  // Appending joins the second chain to the end of the first and returns the head, so both handles
  // now name places in one chain.
  ASSERT_EQ(LiPrimitiveReferenceAppend(first, second), first);
  EXPECT_EQ(LiPrimitiveReferenceAppend(second, first), nullptr);  // would loop
  EXPECT_EQ(LiPrimitiveReferenceAppend(first, second), nullptr);  // already in it
  // Appending to nothing returns the list itself, which lets a caller build a chain starting from
  // null.
  EXPECT_EQ(LiPrimitiveReferenceAppend(nullptr, second), second);
  std::vector<LiPrimitive> walked;
  // The walk must give the three primitives in order, and must end, which shows that the refused
  // appends left the chain as it was.
  for (LiPrimitiveReference r = first; r; r = LiPrimitiveReferenceNext(r)) walked.push_back(LiPrimitiveReferencePrimitive(r));
  EXPECT_EQ(walked, (std::vector<LiPrimitive>{p[0], p[1], p[2]}));
  ASSERT_EQ(LiPrimitiveListSet(first), LI_OK);
  // A primitive destroyed while listed is passed over.
  ASSERT_EQ(LiPrimitiveDestroy(p[1]), LI_OK);
  // The reference stays in the chain with no primitive behind it, so code that walks a list has to
  // expect null.
  EXPECT_EQ(LiPrimitiveReferencePrimitive(LiPrimitiveReferenceNext(first)), nullptr);
  EXPECT_EQ(LiExecute(LI_EXECUTE_PREVIEW), LI_OK);
  // Without all, the primitives stay; with it they go too.
  ASSERT_EQ(LiPrimitiveReferenceDestroy(first, 0), LI_OK);
  EXPECT_EQ(LiPrimitiveReferenceDestroy(second, 0), LI_ERR_HANDLE);  // went with the list
  // The default of 1 proves that p[0] is alive, since a stale handle would read 0.
  EXPECT_EQ(LiPrimitiveGetShadowCast(p[0]), 1);
  // A count of 1 lists p[0] alone, which is why p[2] is still there to be destroyed at the end.
  // p[1] went earlier, so the live count comes out even.
  const LiPrimitiveReference again = LiPrimitiveListCreate(1, p);
  ASSERT_EQ(LiPrimitiveReferenceDestroy(again, 1), LI_OK);
  EXPECT_EQ(LiPrimitiveDestroy(p[0]), LI_ERR_HANDLE);
  EXPECT_EQ(LiPrimitiveDestroy(p[2]), LI_OK);
}

TEST_F(LiPrimitivesTest, TessellatedPrimitivesShowTheirShapes) {
  // Seen from above in an orthographic view 12 wide: a disk with a hole, a
  // torus, a cylinder end and a cone, each covering the area of its shape.
  const float o[3] = {0, 0, 0}, z[3] = {0, 0, 1}, top[3] = {0, 0, 2};
  const struct {
    const char* what;
    // Lambdas without captures convert to this plain function pointer, which lets each shape be
    // made inside its own scene in the loop.
    LiPrimitive (*make)(const float*, const float*, const float*);
    double area;
  } cases[] = {
      {"disk with a hole", [](const float* a, const float* n, const float*) { return LiPrimitiveCreateDisk(a, n, 4, 2); },
       std::numbers::pi * (16 - 4)},
      {"torus", [](const float* a, const float* n, const float*) { return LiPrimitiveCreateTorus(a, n, 3, 1); },
       std::numbers::pi * (16 - 4)},
      {"cylinder", [](const float* a, const float*, const float* t) { return LiPrimitiveCreateCylinder(a, t, 3); },
       std::numbers::pi * 9},
      {"cone", [](const float* a, const float*, const float* t) { return LiPrimitiveCreateCone(a, t, 3); },
       std::numbers::pi * 9},
  };
  for (const auto& c : cases) {
    // A new scene for each shape keeps the previous one out of the picture.
    lr::LiRenderScene scene;
    scene.Add(c.make(o, z, top), scene.Material("constant", {{"diffuse factor", lr::Float(1)}}));
    scene.Background(0, 0, 0);
    scene.TopView(96, 96);
    lr::Picture p;
    ASSERT_EQ(scene.Render(p), LI_OK);
    int covered = 0;
    // The shape is white on black, so counting red above 127 counts an edge pixel only when it is
    // at least about half covered.
    for (std::size_t i = 0; i < p.rgba.size(); i += 4) covered += p.rgba[i] > 127 ? 1 : 0;
    // 96 pixels over 12 units give 8 a unit and 64 a square unit. The disk should cover 12 pi * 64
    // = 2413 pixels and the cylinder 9 pi * 64 = 1810. The 3 percent allows for flat facets and
    // edge pixels.
    const double pixels = c.area * 64;  // 8 pixels a unit
    EXPECT_NEAR(covered, pixels, pixels * 0.03) << c.what;
  }
}

TEST_F(LiPrimitivesTest, APolyLineIsDrawnAsWideAsItsWidthWhereNothingHidesIt) {
  for (std::uint32_t width : {1u, 3u}) {
    lr::LiRenderScene scene;
    const std::vector<float> points = {-5, 0, 1, 5, 0, 1};
    const LiVertexData data = Positions(points);
    const LiPrimitive line = scene.Add(LiPrimitiveCreatePolyLine(2, 1, &data), scene.Matte(1));
    LiValue w;
    w.type = LI_TYPE_pUINT32;
    // The value points at the loop variable, which lives until the end of this pass.
    w.cp = &width;
    ASSERT_EQ(LiPrimitiveSetProperty(line, LI_PROPERTY_LINE_WIDTH, &w), LI_OK);
    // A plate above the line's right half hides it there.
    const float lo[3] = {1, -2, 2}, hi[3] = {6, 2, 3};
    // The plate spans x from 1 to 6 at heights 2 to 3, above the line at height 1. It is blue, so
    // red at 255 can come only from the line.
    scene.Box(lo, hi, scene.Material("constant", {{"diffuse factor", lr::Float(0.5f)}}, {0, 0, 1}));
    scene.Background(0, 0, 0);
    scene.TopView(96, 96);
    lr::Picture p;
    ASSERT_EQ(scene.Render(p), LI_OK);
    int rows = 0;
    // Column 24 is 24 / 8 - 6 = -3, left of the plate, so the lit rows there are the line's width
    // in pixels. Column 72 is x = 3, under the plate.
    for (int y = 0; y < 96; ++y) rows += p.Red(24, y) == 255 ? 1 : 0;  // x = -3
    EXPECT_EQ(rows, static_cast<int>(width)) << width;
    for (int y = 0; y < 96; ++y) EXPECT_NE(p.Red(72, y), 255) << "hidden at x = 3, row " << y;
  }
}

// A poly-line from just in front of the eye projects far beyond the picture
// (and beyond the range of an int): it is drawn where it lies in the
// picture, and its far end is not turned into pixel numbers.
TEST_F(LiPrimitivesTest, APolyLineEndingAtTheEyeIsDrawnWithinThePicture) {
  lr::LiRenderScene scene;
  // The first point is about a millionth of a unit in front of the eye and 1000 to the side. That
  // projects to some 10^10 pixels from the centre, while an int ends near 2.1 * 10^9. The other
  // two points lie well inside the view.
  const std::vector<float> points = {1000, 0, 9.999999f, -2, 0, 1, -2, 1, 1};
  const LiVertexData data = Positions(points);
  scene.Add(LiPrimitiveCreatePolyLine(3, 1, &data), scene.Matte(1));
  scene.Background(0, 0, 0);
  scene.TopView(96, 96, LI_PINHOLE_PERSPECTIVE, 60.0f);
  lr::Picture p;
  ASSERT_EQ(scene.Render(p), LI_OK);
  // The last segment is 1 unit long seen from 9 away, about 9 pixels at this angle, so a bound of
  // 3 leaves room for how the line is rasterised.
  int lit = 0;
  for (std::size_t i = 0; i < p.rgba.size(); i += 4) lit += p.rgba[i] == 255 ? 1 : 0;
  EXPECT_GT(lit, 3) << "the segment from (-2, 0) to (-2, 1) is drawn";
}

}  // namespace
