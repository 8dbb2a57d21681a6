// The primitive solids in each construction mode: sizes and frame derived
// from the points, and a real body of the closed-form volume in the right
// place.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/PrimitiveParams.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "kernel/MassProps.h"

namespace {

constexpr double kPrimitiveSolidPi = std::numbers::pi;

double Polygon(int n, double r, double ratio) { return 0.5 * n * r * r * ratio * std::sin(2 * kPrimitiveSolidPi / n); }

struct PrimitiveCase {
  std::string name;
  std::function<SolidClass*()> make;
  int subtype;
  double volume;
  Pt3D centroid;
  std::vector<std::pair<int, double>> params;  // index, value after the rebuild
};

class PrimitiveSolidTest : public zoltest::KernelDocumentTest {
 protected:
  static kern::MassProps Props(SolidClass* solid) {
    kern::MassProps props;
    kern::Body* body = GetAcisEntity(solid);
    EXPECT_TRUE(body && kern::MassProperties(*body, 1e-7, props).ok());
    return props;
  }
  Pt3D o{0, 0, 0}, x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
};

TEST_F(PrimitiveSolidTest, EveryModeBuildsTheBodyItsSizesDescribe) {
  const Pt3D p0{0, 0, 0}, p3z{0, 0, 3}, r42{4, 2, 0}, r22{2, 2, 0}, r44{4, 4, 0}, c{1, 1, 0};
  const double hex = Polygon(6, 1, 1);
  const std::vector<PrimitiveCase> cases = {
      {"sphere by radius", [&] { return new SphereClass(c, 2.0); }, 100, 4 * kPrimitiveSolidPi * 8 / 3, c, {{0, 2}}},
      {"sphere by point", [&] { return new SphereClass(c, Pt3D{0, 3, 0}); }, 101, 4 * kPrimitiveSolidPi * 9, c, {{0, 3}}},
      // 4 x 2 rectangle: radius 1, resting on the plane; the diameter is stored.
      {"sphere on rectangle", [&] { return new SphereClass(p0, r42, SphereClass::OnRectangle{}); }, 102,
       4 * kPrimitiveSolidPi / 3, {2, 1, 1}, {{0, 2}}},
      {"block by sizes", [&] { return new BlockClass(&c, 2.0, 3.0, 4.0); }, 120, 24, {1, 1, 2}, {{2, 4}}},
      {"block by axis", [&] { return new BlockClass(&p0, &p3z, 1.0, 2.0); }, 121, 6, {0, 0, 1.5}, {{2, 3}}},
      {"block by corners", [&] { return new BlockClass(&p0, &r42, 3.0, &x, &y); }, 122, 24, {2, 1, 1.5},
       {{0, 4}, {1, 2}, {2, 3}}},
      {"pyramid by sizes", [&] { return new PyramidClass(c, 1.0, 3.0, 6); }, 130, hex, {1, 1, 0.75}, {{0, 3}}},
      {"pyramid by axis", [&] { return new PyramidClass(&p0, &p3z, 1.0, 4); }, 131, 2, {0, 0, 0.75}, {{0, 3}}},
      {"pyramid by corners", [&] { return new PyramidClass(&p0, &r22, 3.0, &x, &y, 4); }, 132, 2, {1, 1, 0.75},
       {{0, 3}, {1, 1}, {2, 1}}},
      {"prism by sizes", [&] { return new PrismClass(c, 1.0, 0.0, 2.0, 6); }, 135, hex * 2, {1, 1, 1}, {{2, 1}}},
      {"prism by axis", [&] { return new PrismClass(&p0, &p3z, 1.0, 1.0, 6); }, 136, hex * 3, {0, 0, 1.5},
       {{0, 3}}},
      {"prism by corners", [&] { return new PrismClass(&p0, &r42, 1.0, &x, &y, 4); }, 137, 4, {2, 1, 0.5},
       {{0, 1}, {1, 2}, {2, 0.5}}},
      {"cylinder by sizes", [&] { return new CylinderClass(c, 1.0, 1.0, 2.0); }, 140, 2 * kPrimitiveSolidPi, {1, 1, 1}, {}},
      {"frustum by axis", [&] { return new CylinderClass(&p0, &p3z, 1.0, 0.5); }, 141, 1.75 * kPrimitiveSolidPi,
       {0, 0, 3 * 2.75 / 7}, {{3, 3}}},
      // 4 x 2 rectangle: an elliptic cylinder of radii 2 and 1.
      {"cylinder by corners", [&] { return new CylinderClass(&p0, &r42, 2.0, &x, &y); }, 142, 4 * kPrimitiveSolidPi, {2, 1, 1},
       {{0, 2}, {1, 0.5}, {2, 2}, {3, 2}}},
      {"cone by sizes", [&] { return new ConeClass(c, 1.0, 3.0); }, 160, kPrimitiveSolidPi, {1, 1, 0.75}, {}},
      {"cone by apex", [&] { return new ConeClass(&p0, &p3z, 1.0); }, 161, kPrimitiveSolidPi, {0, 0, 0.75},
       {{1, 1}, {2, 0}, {3, 3}}},
      {"cone by corners", [&] { return new ConeClass(&p0, &r22, 3.0, &x, &y); }, 162, kPrimitiveSolidPi, {1, 1, 0.75},
       {{0, 1}, {1, 1}, {2, 0}}},
      {"torus by radii", [&] { return new TorusClass(c, 2.0, 0.5); }, 150, kPrimitiveSolidPi * kPrimitiveSolidPi, c, {}},
      {"torus by point", [&] { return new TorusClass(p0, Pt3D{2, 0, 0}); }, 151, kPrimitiveSolidPi * kPrimitiveSolidPi, p0, {{0, 2}, {1, 0.5}}},
      // 4 x 4 square, height 1: minor 0.5, major 2 - 0.5.
      {"torus by corners", [&] { return new TorusClass(&p0, &r44, 1.0, &x, &y); }, 152, 2 * kPrimitiveSolidPi * kPrimitiveSolidPi * 1.5 * 0.25,
       {2, 2, 0.5}, {{0, 1.5}, {1, 0.5}}},
      {"ellipsoid by radii", [&] { return new EllipsoidClass(c, 1.0, 2.0, 3.0); }, 163, 8 * kPrimitiveSolidPi, c, {}},
      {"ellipsoid by axis", [&] { return new EllipsoidClass(Pt3D{3, 0, 0}, c, 1.0, 2.0); }, 164, 8 * kPrimitiveSolidPi, c,
       {{0, 3}}},
      {"ellipsoid by corners", [&] { return new EllipsoidClass(p0, r42, Pt3D{4, 2, 2}, nullptr); }, 165,
       4 * kPrimitiveSolidPi * 2 / 3, {2, 1, 1}, {{0, 2}, {1, 1}, {2, 1}}},
  };
  for (const PrimitiveCase& k : cases) {
    std::unique_ptr<SolidClass> solid(k.make());
    ASSERT_EQ(solid->Header.SubType, k.subtype) << k.name;
    ASSERT_NE(GetAcisEntity(solid.get()), nullptr) << k.name;
    EXPECT_TRUE(SolidClass::IsPrimitive(solid.get())) << k.name;
    for (const auto& [index, value] : k.params) EXPECT_NEAR(solid->data.params[index], value, 1e-9) << k.name;
    const kern::MassProps props = Props(solid.get());
    EXPECT_NEAR(props.volume, k.volume, 1e-4 * k.volume) << k.name;
    EXPECT_NEAR(props.centroid.x, k.centroid.x, 1e-6) << k.name;
    EXPECT_NEAR(props.centroid.y, k.centroid.y, 1e-6) << k.name;
    EXPECT_NEAR(props.centroid.z, k.centroid.z, 1e-6) << k.name;
  }
}

TEST_F(PrimitiveSolidTest, ATurnedFrameTurnsTheBody) {
  const Pt3D p0{0, 0, 0}, p1{0, 2, 2}, fx{0, 1, 0}, fy{0, 0, 1};  // normal along +x
  BlockClass block(&p0, &p1, 3.0, &fx, &fy);
  ASSERT_NE(GetAcisEntity(&block), nullptr);
  const kern::MassProps props = Props(&block);
  EXPECT_NEAR(props.volume, 12, 1e-6);
  EXPECT_NEAR(props.centroid.x, 1.5, 1e-6);
  EXPECT_NEAR(props.centroid.y, 1, 1e-6);
  EXPECT_NEAR(props.centroid.z, 1, 1e-6);
}

TEST_F(PrimitiveSolidTest, ConstructorsKeepTheirOwnRules) {
  // A 121 block takes its height from the points whatever the typed sizes.
  const Pt3D a{0, 0, 0}, b{0, 0, 2};
  EXPECT_DOUBLE_EQ(BlockClass(&a, &b, 5.0, 7.0).data.params[2], 2);
  // Prisms: a second radius of 0 or equal to the radius gives the ratio 1.
  EXPECT_DOUBLE_EQ(PrismClass(a, 1.0, 0.0, 1.0, 5).data.params[2], 1);
  EXPECT_DOUBLE_EQ(PrismClass(a, 1.0, 1.0, 1.0, 5).data.params[2], 1);
  // Ellipsoid radii not above 0 become 1; NaN as well.
  EllipsoidClass e(a, 2.0, 0.0, -1.0);
  EXPECT_EQ((std::vector<double>{e.data.params[0], e.data.params[1], e.data.params[2]}),
            (std::vector<double>{2, 1, 1}));
  EXPECT_DOUBLE_EQ(EllipsoidClass(a, std::nan(""), 1.0, 1.0).data.params[0], 1);
  // 164 takes the vector first: points c and c + v, x along v.
  EllipsoidClass e2(Pt3D{3, 0, 0}, Pt3D{1, 1, 0}, 1.0, 1.0);
  ASSERT_EQ(e2.NumDefPts, 2);
  EXPECT_DOUBLE_EQ(e2.Pts[1].x, 4);
  EXPECT_DOUBLE_EQ(e2.data.xDir.x, 1);
  // The torus by subtype 150: one point at the origin, radii 0.5 and 0.125.
  TorusClass t(std::uint8_t{150});
  EXPECT_EQ(t.NumDefPts, 1);
  EXPECT_DOUBLE_EQ(t.GetMajorRadius(), 0.5);
  EXPECT_DOUBLE_EQ(t.GetMinorRadius(), 0.125);
  EXPECT_NE(GetAcisEntity(&t), nullptr);
  // Constructors by subtype give bodies in every mode.
  for (std::uint8_t s : {120, 121, 122}) EXPECT_NE(GetAcisEntity(std::make_unique<BlockClass>(s).get()), nullptr) << +s;
  for (std::uint8_t s : {140, 141, 142})
    EXPECT_NE(GetAcisEntity(std::make_unique<CylinderClass>(s).get()), nullptr) << +s;
  for (std::uint8_t s : {163, 164, 165})
    EXPECT_NE(GetAcisEntity(std::make_unique<EllipsoidClass>(s).get()), nullptr) << +s;
}

TEST_F(PrimitiveSolidTest, SlabOutlinesAreClosedOrRefused) {
  const Pt3D open[] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  SlabClass slab(4, open, 1.0, 0.0);
  ASSERT_EQ(slab.NumDefPts, 5);
  EXPECT_DOUBLE_EQ(slab.Pts[4].x, 0);
  EXPECT_DOUBLE_EQ(slab.Pts[4].y, 0);
  ASSERT_NE(GetAcisEntity(&slab), nullptr);
  EXPECT_NEAR(Props(&slab).volume, 4, 1e-6);
  const Pt3D closed[] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 0}};
  EXPECT_EQ(SlabClass(5, closed, 1.0, 0.0).NumDefPts, 5);
  SlabClass two(2, open, 1.0, 0.0);
  EXPECT_EQ(two.NumDefPts, 0);
  EXPECT_EQ(GetAcisEntity(&two), nullptr);
  EXPECT_EQ(two.Header.SubType, 110);
}

// Sizes that are zero, negative or not numbers never give a body, and the
// solid is marked failed.
TEST_F(PrimitiveSolidTest, BadSizesGiveNoBody) {
  const Pt3D c{0, 0, 0};
  const double nan = std::nan("");
  const std::vector<std::pair<std::string, std::function<SolidClass*()>>> cases = {
      {"zero radius", [&] { return new SphereClass(c, 0.0); }},
      {"NaN radius", [&] { return new SphereClass(c, nan); }},
      {"negative length", [&] { return new BlockClass(&c, -1.0, 1.0, 1.0); }},
      {"NaN height", [&] { return new BlockClass(&c, 1.0, 1.0, nan); }},
      {"infinite width", [&] { return new BlockClass(&c, 1.0, INFINITY, 1.0); }},
      {"two sides", [&] { return new PrismClass(c, 1.0, 1.0, 1.0, 2); }},
      {"negative top", [&] { return new CylinderClass(c, 1.0, -1.0, 1.0); }},
      {"flat cone", [&] { return new ConeClass(c, 1.0, 0.0); }},
      {"NaN centre", [&] { return new TorusClass(Pt3D{nan, 0, 0}, 1.0, 0.25); }},
      {"zero minor", [&] { return new TorusClass(c, 1.0, 0.0); }},
      {"no thickness", [&] {
         const Pt3D square[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
         return new SlabClass(4, square, 0.0, 0.0);
       }},
  };
  for (const auto& [name, make] : cases) {
    std::unique_ptr<SolidClass> solid(make());
    EXPECT_EQ(GetAcisEntity(solid.get()), nullptr) << name;
    EXPECT_EQ(solid->data.rebuildState, SolidData::kRebuildFailed) << name;
  }
}

// The rebuild derives sizes from moved points.
TEST_F(PrimitiveSolidTest, TheRebuildDerivesSizesFromThePoints) {
  const Pt3D p0{0, 0, 0}, p1{0, 2, 0};
  // A 122 block whose second corner lies on the yDir line: length 1.
  BlockClass onLine(&p0, &p1, 1.0, &x, &y);
  EXPECT_DOUBLE_EQ(onLine.data.params[0], 1);
  EXPECT_DOUBLE_EQ(onLine.data.params[1], 2);
  // Second corner on the first: length and width 1.
  BlockClass same(&p0, &p0, 1.0, &x, &y);
  EXPECT_DOUBLE_EQ(same.data.params[0], 1);
  EXPECT_DOUBLE_EQ(same.data.params[1], 1);
  // Height point in the base plane: height = width, and p2 moved onto p1.
  const Pt3D p2{3, 2, 0};
  BlockClass flat(&p0, &p2, 0.0, &x, &y);
  EXPECT_DOUBLE_EQ(flat.data.params[2], 2);
  EXPECT_DOUBLE_EQ(flat.Pts[2].x, 3);
  EXPECT_DOUBLE_EQ(flat.Pts[2].z, 0);
  // A square three-point cone keeps its stored top radius 0; the cylinder
  // gets its radius.
  const Pt3D sq{2, 2, 0};
  ConeClass cone(&p0, &sq, 1.0, &x, &y);
  EXPECT_DOUBLE_EQ(cone.data.params[1], 1);
  EXPECT_DOUBLE_EQ(cone.data.params[2], 0);
  // A two-point torus pointing straight down takes (0, 1, 0) as reference.
  TorusClass down(p0, Pt3D{0, 0, -2});
  EXPECT_NEAR(down.data.yDir.Length(), 1, 1e-12);
  EXPECT_NEAR(Pt3DDot(down.data.xDir, Pt3D(0, 0, -1)), 1, 1e-12);
  EXPECT_NE(GetAcisEntity(&down), nullptr);
  // A three-point torus taller than wide: minor D/4, major 3D/4.
  const Pt3D q1{2, 2, 0};
  TorusClass tall(&p0, &q1, 5.0, &x, &y);
  EXPECT_DOUBLE_EQ(tall.data.params[1], 0.25);
  EXPECT_DOUBLE_EQ(tall.data.params[0], 0.75);
  // Moving a point and rebuilding reshapes the solid.
  SphereClass sphere(p0, Pt3D{1, 0, 0});
  sphere.Pts[1] = Pt3D{0, 0, 2};
  ASSERT_GT(sphere.Rebuild(), 0);
  EXPECT_DOUBLE_EQ(sphere.data.params[0], 2);
  EXPECT_NEAR(Props(&sphere).volume, 4 * kPrimitiveSolidPi * 8 / 3, 1e-3);
}

// Getters give one form whatever the mode; setters keep points and sizes
// consistent.
TEST_F(PrimitiveSolidTest, ParametersReadAndWrittenByMode) {
  const Pt3D p0{0, 0, 0}, r42{4, 2, 0};
  SphereClass resting(p0, r42, SphereClass::OnRectangle{});
  double radius = 0;
  Pt3D centre;
  SolidPrimitiveGetParams(&resting, &radius, &centre);
  EXPECT_DOUBLE_EQ(radius, 1);
  EXPECT_DOUBLE_EQ(centre.z, 1);

  // A 122 block drawn towards -x and below its base stays on those sides.
  const Pt3D back{-2, 1, 0};
  BlockClass block(&p0, &back, -1.0, &x, &y);
  BlockSetParams(&block, 3, 2, 4);
  EXPECT_DOUBLE_EQ(block.Pts[1].x, -3);
  EXPECT_DOUBLE_EQ(block.Pts[1].y, 2);
  EXPECT_DOUBLE_EQ(block.Pts[2].z, -4);
  ASSERT_GT(block.Rebuild(), 0);
  EXPECT_NEAR(Props(&block).volume, 24, 1e-6);

  // A 120 block changes only its sizes.
  BlockClass upright(&p0, 1.0, 1.0, 1.0);
  BlockSetParams(&upright, 2, 2, 2);
  EXPECT_DOUBLE_EQ(upright.Pts[0].z, 0);
  double l = 0, w = 0, h = 0;
  BlockGetParams(&upright, &l, &w, &h, &centre);
  EXPECT_DOUBLE_EQ(centre.z, 1);

  // A 142 cylinder keeps its base centre; a 162 cone keeps its first corner.
  CylinderClass cylinder(&p0, &r42, 1.0, &x, &y);
  CylinderSetParams(&cylinder, {1, 0.5, 1, 0.5});
  EXPECT_DOUBLE_EQ(cylinder.GetBaseCenter().x, 2);
  EXPECT_DOUBLE_EQ(cylinder.GetBaseCenter().y, 1);
  ConeClass cone(&p0, &r42, 1.0, &x, &y);
  ConeSetParams(&cone, {1, 0.5, 1, 0});
  EXPECT_DOUBLE_EQ(cone.Pts[0].x, 0);
  EXPECT_DOUBLE_EQ(cone.Pts[0].y, 0);
  EXPECT_DOUBLE_EQ(cone.GetBaseCenter().x, 0.5);

  // A 152 torus with its height point below the base: centre below.
  const Pt3D r44{4, 4, 0};
  TorusClass torus(&p0, &r44, -1.0, &x, &y);
  TorusGetParams(&torus, &centre, nullptr, nullptr);
  EXPECT_DOUBLE_EQ(centre.z, -0.5);

  // The sphere's and torus' setters move their points; rebuilt they match.
  SphereClass byPoint(p0, Pt3D{1, 0, 0});
  SphereSetParams({&byPoint, Pt3D{5, 0, 0}, 2});
  ASSERT_GT(byPoint.Rebuild(), 0);
  SolidPrimitiveGetParams(&byPoint, &radius, &centre);
  EXPECT_DOUBLE_EQ(radius, 2);
  EXPECT_DOUBLE_EQ(centre.x, 5);
  TorusClass ring(&p0, &r44, 1.0, &x, &y);
  TorusSetParams(&ring, {Pt3D{0, 0, 0}, 3, 1});
  ASSERT_GT(ring.Rebuild(), 0);
  double major = 0, minor = 0;
  TorusGetParams(&ring, &centre, &major, &minor);
  EXPECT_NEAR(major, 3, 1e-9);
  EXPECT_NEAR(minor, 1, 1e-9);
  EXPECT_NEAR(centre.z, 0, 1e-9);
  EllipsoidClass ellipsoid(p0, r42, Pt3D{4, 2, 2}, nullptr);
  EllipsoidSetParams(&ellipsoid, Pt3D{0, 0, 0}, 3, 2, 1);
  ASSERT_GT(ellipsoid.Rebuild(), 0);
  EXPECT_NEAR(Props(&ellipsoid).volume, 4 * kPrimitiveSolidPi * 6 / 3, 1e-3);
}

}  // namespace
