// Changes of bound bodies keep every face and edge id and place the body as
// the transform says; measures answer with their real outcome.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "acis/AcisBinding.h"
#include "acis/AcisReport.h"
#include "acis/AcisMeasures.h"
#include "acis/AcisOperation.h"
#include "acis/AcisTransforms.h"
#include "acis/KernelWorkFlags.h"
#include "acis_fixture.h"
#include "cad_entities/solids/SolidClass.h"
#include "kernel/FacetBodies.h"
#include "kernel/Topology.h"

namespace {

// Fixture for changes of a bound body. The block's unequal sides and its corner at the origin make
// a turn, a mirror and a move show up differently in the bounding box.
class Transforms : public acistest::AcisTest {
 protected:
  // A 2 x 1 x 1 block from the origin, bound to the solid.
  void Bind(SolidClass& solid) {
    kern::BodyPtr body;
    ASSERT_TRUE(kern::Block({0, 0, 0}, {2, 1, 1}, body).ok());
    // release() gives up the local holder's ownership; otherwise the body would be freed when Bind
    // returns, while the solid still points to it.
    ReplaceAcisEntity(&solid, body.release(), 0);
  }
  static kern::Box BoxOf(SolidClass& solid) {
    kern::Box box;
    EXPECT_TRUE(kern::BodyBox(*solid.data.body, true, box).ok());
    return box;
  }
  static double VolumeOf(SolidClass& solid) {
    // No body has a volume of -1, so a call that writes nothing cannot pass for a measurement.
    double volume = -1;
    EXPECT_EQ(GetAcisBodyVolume(solid.data.body, &volume), 1);
    return volume;
  }
};

// Points are row vectors, so the translation sits in the fourth row. The type is only a label
// beside the entries: several cases leave it at kIdentity with a diagonal that is no identity, and
// the body is still expected to follow the entries.
Xform3D Matrix(double a, double b, double c, Pt3D t = {}, short type = XformType::kIdentity) {
  Xform3D x;
  x.m[0][0] = a;
  x.m[1][1] = b;
  x.m[2][2] = c;
  x.m[3][0] = t.x;
  x.m[3][1] = t.y;
  x.m[3][2] = t.z;
  x.SetType(type);
  return x;
}

// The single scale value takes sx alone, so unequal factors are found only on the diagonal. The
// centre is kept as the origin and not worked into the fourth row: with factor 3 about y = 1, the
// block's y range 0..1 becomes -2..1.
Xform3D ScaleAbout(double sx, double sy, double sz, Pt3D centre) {
  Xform3D x = Matrix(sx, sy, sz, {}, XformType::kScale);
  x.SetScale(sx);
  x.SetOrigin(centre);
  return x;
}

// One change together with the box corners and the volume that the 2 x 1 x 1 block must have after
// it.
struct ChangeCase {
  const char* name;
  std::function<short(SolidClass*)> change;
  kern::Pt low, high;
  double volume;
};

TEST_F(Transforms, EveryChangeKeepsIdsAndPlacesTheBody) {
  Xform3D sheared = Matrix(1, 1, 1, {}, XformType::kComposition);
  // Row 1, column 0 is the share of y that goes into x. The corner at x = 2, y = 1 moves to x = 3,
  // while the determinant stays 1 and so the volume stays 2.
  sheared.m[1][0] = 1;  // x += y
  // A z factor of 2.0000005 differs from 2 by less than the box tolerance of 1e-6, but 2.00001 has
  // to show in the box. The mirror normal of length 0.00005 is too short to use, so the fallback
  // matrix moves the block by 5. The sevens on the translation's diagonal must have no effect. Two
  // negative entries make a half turn, one makes a mirror; the volume stays positive in both.
  const ChangeCase cases[] = {
      {"move", [](SolidClass* s) { return MoveAcisEntity(s, {1, 2, 3}); }, {1, 2, 3}, {3, 3, 4}, 2},
      {"rotate", [](SolidClass* s) { return RotateAcisEntity(s, {0, 0, 0}, {0, 0, 1}, 90); }, {-1, 0, 0}, {0, 2, 1}, 2},
      {"uniform scale", [](SolidClass* s) { return ScaleAcisEntity(s, ScaleAbout(2, 2, 2.0000005, {0, 0, 0})); },
       {0, 0, 0}, {4, 2, 2}, 16},
      {"per-axis scale", [](SolidClass* s) { return ScaleAcisEntity(s, ScaleAbout(2, 2, 2.00001, {0, 0, 0})); },
       {0, 0, 0}, {4, 2, 2.00001}, 16.00008},
      {"per-axis scale about a centre", [](SolidClass* s) { return ScaleAcisEntity(s, ScaleAbout(1, 3, 1, {0, 1, 0})); },
       {0, -2, 0}, {2, 1, 1}, 6},
      {"mirror", [](SolidClass* s) { return MirrorAcisEntity(s, {0, 0, 0}, {1, 0, 0}, Xform3D()); }, {-2, 0, 0},
       {0, 1, 1}, 2},
      {"mirror with a degenerate normal takes the fallback",
       [](SolidClass* s) { return MirrorAcisEntity(s, {0, 0, 0}, {0, 0, 0.00005}, Matrix(1, 1, 1, {5, 0, 0})); },
       {5, 0, 0}, {7, 1, 1}, 2},
      {"translation uses only its fourth row",
       [](SolidClass* s) { return TransformEntityAcis(s, Matrix(7, 7, 7, {0, 0, 4}, XformType::kTranslation)); },
       {0, 0, 4}, {2, 1, 5}, 2},
      {"axis mirror matrix", [](SolidClass* s) { return TransformEntityAcis(s, Matrix(1, -1, 1)); }, {0, -1, 0},
       {2, 0, 1}, 2},
      {"half turn", [](SolidClass* s) { return TransformEntityAcis(s, Matrix(-1, -1, 1)); }, {-2, -1, 0},
       {0, 0, 1}, 2},
      // A scale held in a general matrix changes the body like every other
      // entity's points: the body is not left rigid.
      {"general matrix with a scale", [](SolidClass* s) { return TransformEntityAcis(s, Matrix(3, 1, 1)); },
       {0, 0, 0}, {6, 1, 1}, 6},
      {"general shear", [&](SolidClass* s) { return TransformEntityAcis(s, sheared); }, {0, 0, 0}, {3, 1, 1}, 2},
  };
  for (const ChangeCase& c : cases) {
    // A new solid for each row, so that changes do not add up and the ids are compared with those
    // of the same body just before the change.
    SolidClass solid;
    Bind(solid);
    const std::vector<int> faces = FaceIds(solid.data.body), edges = EdgeIds(solid.data.body);
    ASSERT_EQ(c.change(&solid), 1) << c.name;
    EXPECT_EQ(FaceIds(solid.data.body), faces) << c.name;
    EXPECT_EQ(EdgeIds(solid.data.body), edges) << c.name;
    const kern::Box box = BoxOf(solid);
    EXPECT_NEAR(box.low.x, c.low.x, 1e-6) << c.name;
    EXPECT_NEAR(box.low.y, c.low.y, 1e-6) << c.name;
    EXPECT_NEAR(box.low.z, c.low.z, 1e-6) << c.name;
    EXPECT_NEAR(box.high.x, c.high.x, 1e-6) << c.name;
    EXPECT_NEAR(box.high.y, c.high.y, 1e-6) << c.name;
    EXPECT_NEAR(box.high.z, c.high.z, 1e-6) << c.name;
    EXPECT_NEAR(VolumeOf(solid), c.volume, 1e-4) << c.name;
  }
}

TEST_F(Transforms, RefusalsLeaveTheBodyAsItWas) {
  SolidClass empty;
  EXPECT_EQ(MoveAcisEntity(&empty, {1, 0, 0}), 0);
  EXPECT_EQ(TransformEntityAcis(&empty, Matrix(2, 2, 2)), 0);
  EXPECT_EQ(MirrorAcisEntity(&empty, {}, {0, 0, 0}, Matrix(1, 1, 1, {1, 0, 0})), 0);
  SolidClass solid;
  Bind(solid);
  // The next two failures are expected, so their reports are held back; reporting must be on again
  // for the tests that follow.
  AcisSetErrorReporting(0);
  // The zero on the diagonal would flatten the body into a plane, so the change is refused and not
  // applied.
  EXPECT_EQ(TransformEntityAcis(&solid, Matrix(1, 0, 1)), 0);  // singular
  EXPECT_EQ(RotateAcisEntity(&solid, {}, {0, 0, 0}, 30), 0);
  AcisSetErrorReporting(1);
  const kern::Box box = BoxOf(solid);
  EXPECT_NEAR(box.high.x, 2, 1e-9);
  EXPECT_NEAR(box.high.y, 1, 1e-9);
  // A refused change must also give back the progress and Esc switches that quiet kernel work
  // holds off; an early return that kept them would leave both at 0.
  EXPECT_EQ(KernelWork().AllowProgress, 1);
  ASSERT_NE(globals, nullptr);
  EXPECT_EQ(globals->EscapePollEnabled, 1);
}

// Esc reaches the kernel only while the one poll switch is on, which the
// quiet kernel work holds off and gives back as it found it.
TEST_F(Transforms, EscInterruptsOnlyWhileThePollSwitchIsOn) {
  // The peek reports a pending Esc at each call, so the outcome depends on the poll switch alone.
  SetAcisInterruptPeek([] { return true; });
  for (const std::uint8_t poll : {0, 1}) {
    globals->EscapePollEnabled = poll;
    EXPECT_EQ(AcisInterruptHook(), poll == 1) << int(poll);
    EXPECT_EQ(globals->KernelInterrupt, poll == 1 ? kErrorInterrupted : 0) << int(poll);
    {
      // The inner scope ends the quiet work before the next checks. Its destructor must put back
      // the value it found: in the pass with 0, restoring a fixed 1 would fail.
      const QuietKernelWork quiet;
      EXPECT_FALSE(AcisInterruptHook());
      EXPECT_EQ(KernelWork().AllowProgress, 0);
    }
    EXPECT_EQ(globals->EscapePollEnabled, poll);
    EXPECT_EQ(KernelWork().AllowProgress, 1);
  }
  // Removes the peek and the recorded interrupt, which would otherwise reach kernel calls of later
  // tests.
  SetAcisInterruptPeek(nullptr);
  AcisClearInterrupt();
}

TEST_F(Transforms, BoundsAndSizeTolerance) {
  SolidClass solid;
  Pt3D min(0, 0, 0), max(0, 0, 0);
  // Without a body the bounds stay as they were passed in.
  AddAcisEntityBounds(&solid, 0, &min, &max);
  EXPECT_EQ(max.x, 0);
  EXPECT_EQ(AcisBodySizeTolerance(nullptr), 1.0);
  kern::BodyPtr body;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {3, 4, 12}, body).ok());
  ReplaceAcisEntity(&solid, body.release(), 0);
  // The tolerance is one hundredth of the box diagonal: sides 3, 4 and 12 give a diagonal of 13
  // and so 0.13. A null body gives 1.0 instead.
  EXPECT_NEAR(AcisBodySizeTolerance(solid.data.body), 0.13, 1e-3);
  // The bounds are input as well as output: the body widens them, so x = -1 outside the block
  // survives while z grows to 12.
  min = max = Pt3D(-1, 0, 0);
  AddAcisEntityBounds(&solid, 0, &min, &max);
  EXPECT_NEAR(min.x, -1, 1e-6);
  EXPECT_NEAR(max.z, 12, 1e-3);
}

TEST(TransformMatrix, AxisMirrorsAreExactDiagonals) {
  struct Case {
    double a, b, c;
    bool mirror;
  };
  // Exactly one entry must be -1. Two of them are a half turn, which keeps handedness, and the
  // comparison has no tolerance, so -1.0000001 is no mirror.
  for (const Case& k : {Case{-1, 1, 1, true}, Case{1, -1, 1, true}, Case{1, 1, -1, true}, Case{-1, -1, 1, false},
                        Case{1, 1, 1, false}, Case{-1.0000001, 1, 1, false}})
    EXPECT_EQ(IsAxisMirrorMatrix(Matrix(k.a, k.b, k.c)), k.mirror) << k.a << " " << k.b << " " << k.c;
}

class Measures : public acistest::AcisTest {};

TEST_F(Measures, ClosedFormsAndCounts) {
  struct Case {
    const char* name;
    kern::Body* body;
    double volume, area;
    int faces, closed;
  };
  kern::BodyPtr cylinder, sphere;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 2}, 1, 1, 1, nullptr, cylinder).ok());
  ASSERT_TRUE(kern::Sphere({0, 0, 0}, 1, sphere).ok());
  const double pi = std::numbers::pi;
  // The cylinder has radius 1 and height 2: volume 2 pi, area 4 pi for the side plus 2 pi for the
  // caps, three faces. The rows hold bare pointers; each body is handed to a solid in the loop.
  const Case cases[] = {
      {"block", Box(2, 3, 4), 24, 52, 6, 1},
      {"cylinder", cylinder.release(), 2 * pi, 6 * pi, 3, 1},
      {"sphere", sphere.release(), 4 * pi / 3, 4 * pi, 1, 1},
  };
  for (const Case& c : cases) {
    SolidClass solid;
    ReplaceAcisEntity(&solid, c.body, 0);
    double area = 0, volume = 0;
    ASSERT_EQ(GetEntityArea(&solid, &area), 1) << c.name;
    EXPECT_NEAR(area, c.area, c.area * 1e-3) << c.name;
    EXPECT_EQ(IsEntityBodyClosed(&solid, &volume), c.closed) << c.name;
    EXPECT_NEAR(volume, c.volume, c.volume * 1e-3) << c.name;
    MassPropertiesRecord props;
    ASSERT_EQ(GetEntityMassProperties(&solid, &props), 1) << c.name;
    EXPECT_NEAR(props.volume, c.volume, c.volume * 1e-3) << c.name;
    EXPECT_EQ(CountAcisTopology(&solid, kCountFaces), c.faces) << c.name;
    EXPECT_EQ(CountAcisTopology(&solid, kCountLumps), 1) << c.name;
    // Kinds 0 and 12 name nothing that can be counted, so they give 0 and no error.
    EXPECT_EQ(CountAcisTopology(&solid, 0), 0) << c.name;
    EXPECT_EQ(CountAcisTopology(&solid, 12), 0) << c.name;
    // The point lies inside all three bodies. The origin would not do, because the cylinder's base
    // lies in z = 0.
    EXPECT_EQ(AcisEntityContainsPoint(Pt3D(0, 0, 0.5), &solid), 1) << c.name;
    EXPECT_EQ(AcisEntityContainsPoint(Pt3D(50, 0, 0), &solid), 0) << c.name;
  }
}

TEST_F(Measures, BlockTopologyAndPlanarRegion) {
  SolidClass solid;
  ReplaceAcisEntity(&solid, Box(4, 2, 1), 0);
  // Each face of a block has one loop, and each of the 12 edges is used by two faces, which gives
  // 24 coedges.
  const std::pair<std::int16_t, int> counts[] = {{kCountShells, 1}, {kCountLoops, 6},    {kCountEdges, 12},
                                                 {kCountCoedges, 24}, {kCountVertices, 8}, {kCountWires, 0}};
  for (const auto& [kind, count] : counts) EXPECT_EQ(CountAcisTopology(&solid, kind), count) << kind;
  int faces = 0, edges = 0;
  ASSERT_EQ(CountFacesAndEdges(&solid, &faces, &edges), 1);
  EXPECT_EQ(faces, 6);
  EXPECT_EQ(edges, 12);
  // Faces in several planes: their whole area, nothing else measured; a
  // closed body has no boundary.
  PlanarPropertiesRecord region;
  ASSERT_EQ(GetPlanarRegionProperties(&solid, nullptr, &region), 1);
  EXPECT_TRUE(region.areaOnly);
  EXPECT_NEAR(region.area, 2 * (8 + 4 + 2), 1e-6);
  EXPECT_EQ(region.perimeter, 0);
  EXPECT_EQ(region.moments[0], 0);
  // Unlike the region record, this call adds up each edge once, even on a closed body: four of
  // each length, 4 * 7 = 28.
  EXPECT_NEAR(GetAcisEntityPerimeter(solid.data.body), 4 * (4 + 2 + 1), 1e-6);
}

TEST_F(Measures, PlanarRegionOfSeveralFacesIsMeasuredWhole) {
  // An L of three faces sewn together: unit square, a 2 x 1 and a 1 x 2 arm.
  const std::vector<std::vector<kern::Pt>> corners = {
      {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
      {{1, 0, 0}, {3, 0, 0}, {3, 1, 0}, {1, 1, 0}},
      {{0, 1, 0}, {1, 1, 0}, {1, 3, 0}, {0, 3, 0}}};
  std::vector<kern::BodyPtr> pieces(3);
  // These pointers only borrow the sheets; pieces owns them and has to outlive the sewing.
  std::vector<const kern::Body*> sheets;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(kern::PolygonSheet(corners[i], pieces[i]).ok());
    sheets.push_back(pieces[i].get());
  }
  kern::BodyPtr sewn;
  // Apart, the pieces have outlines of 4 + 6 + 6 = 16. Sewing turns the two shared unit edges into
  // inner ones, and each drops out of both its outlines, which leaves 16 - 4 = 12.
  ASSERT_TRUE(kern::SewSheets(sheets, 1e-6, sewn).ok());
  SolidClass sheet;
  ReplaceAcisEntity(&sheet, sewn.release(), 0);
  PlanarPropertiesRecord r;
  ASSERT_EQ(GetPlanarRegionProperties(&sheet, nullptr, &r), 1);
  EXPECT_FALSE(r.areaOnly);
  EXPECT_NEAR(r.area, 5, 1e-9);
  EXPECT_NEAR(r.perimeter, 12, 1e-9) << "the two inner edges are not on the boundary";
  // Weighted by area: (1 * 0.5 + 2 * 2 + 2 * 0.5) / 5 = 1.1, and the same in y because the L is
  // symmetric about its diagonal.
  EXPECT_NEAR(r.centroid[0], 1.1, 1e-9);
  EXPECT_NEAR(r.centroid[1], 1.1, 1e-9);
  // About the centroid: Ixx = Iyy = 3.61667, Ixy = -1.8, so 3.61667 +- 1.8,
  // along the diagonals.
  EXPECT_NEAR(std::max(r.moments[0], r.moments[1]), 65.0 / 12, 1e-6);
  // Taking the larger and the smaller value leaves the order of the two moments open; likewise the
  // axes are compared without sign, since either direction is right.
  EXPECT_NEAR(std::min(r.moments[0], r.moments[1]), 21.8 / 12, 1e-6);
  for (const double* axis : r.axes) {
    EXPECT_NEAR(std::fabs(axis[0]), std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(std::fabs(axis[1]), std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(axis[2], 0, 1e-9);
  }
}

TEST_F(Measures, EntitiesWithoutBodiesGiveTheirRealOutcome) {
  SolidClass empty;
  // Starting values that no call here returns show whether an output was written. The calls
  // differ: the area is reset to 0, the closed check leaves the volume alone, the volume call
  // writes -1, and the counts stay at 7.
  double area = 5, volume = 5;
  EXPECT_EQ(GetEntityArea(&empty, &area), 0);
  EXPECT_EQ(area, 0.0);
  EXPECT_EQ(IsEntityBodyClosed(&empty, &volume), 0);
  EXPECT_EQ(volume, 5);  // not written
  EXPECT_EQ(GetAcisBodyVolume(nullptr, &volume), 0);
  EXPECT_EQ(volume, -1.0);
  int faces = 7, edges = 7;
  EXPECT_EQ(CountFacesAndEdges(&empty, &faces, &edges), 0);
  EXPECT_EQ(faces, 7);
  EXPECT_EQ(AcisEntityContainsPoint(Pt3D(0, 0, 0), &empty), 0);
  EXPECT_EQ(CountAcisTopology(&empty, kCountFaces), 0);
  MassPropertiesRecord props;
  EXPECT_EQ(GetEntityMassProperties(&empty, &props), 0);
}

}  // namespace
