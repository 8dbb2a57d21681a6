// Fixed-width roundings and constant-width bevels: the sizes a width asks
// for at a face angle, and the bodies they make on a block edge.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/EdgeFaceIds.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/SolidChamfer.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureCreate.h"
#include "cad_entities/solids/SolidFillet.h"
#include "cad_entities/solids/SolidFixedWidth.h"
#include "kernel/Booleans.h"
#include "kernel/EllipticalBlend.h"
#include "kernel/FaceQueries.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "testing/log_capture.h"

namespace {

// Link kind and role of the solid that a rounding or bevel feature alters. Both features in this
// file are linked with the same pair.
constexpr std::uint8_t kSolidFixedWidthFilletLink = 53;
constexpr std::uint8_t kSolidFixedWidthStateLink = 4;
// The share of an r x r corner that a rounding takes, about 0.2146. For radius r along 10 units
// the loss is r * r * 0.2146 * 10.
const double kSolidFixedWidthQuarter = 1 - std::numbers::pi / 4;
const double kRoot2 = std::sqrt(2.0);

// The angle is the turn from one face to the next, which is 180 degrees less the angle between the
// faces: a turn of 60 means faces at 120.
struct ChordRow {
  double width, angleDegrees, radius, bevel;
};

// The expected values follow from the chord: radius = width / (2 sin(angle / 2)) and bevel = width
// / (2 cos(angle / 2)). For width 2 and a turn of 120 degrees these give 2 / 1.732 = 1.155 and 2 /
// 1 = 2. At 90 degrees both are equal.
TEST(FixedWidthSizes, FollowTheAngleBetweenTheFaces) {
  const ChordRow rows[] = {
      {kRoot2, 90, 1, 1},                       // a block edge
      {1, 60, 1, 1 / std::sqrt(3.0)},           // faces at 120 degrees
      {2, 120, 2 / std::sqrt(3.0), 2},          // faces at 60 degrees
  };
  for (const ChordRow& row : rows) {
    SCOPED_TRACE(row.angleDegrees);
    const double angle = row.angleDegrees * std::numbers::pi / 180;
    EXPECT_NEAR(RadiusForChord(row.width, angle), row.radius, 1e-12);
    EXPECT_NEAR(BevelForChord(row.width, angle), row.bevel, 1e-12);
  }
}

struct BodyRow {
  const char* name;
  std::uint8_t subtype;
  std::int16_t mode;  // option 1
  double width;
  double volume;
};

// Used by both TEST_P and TEST_F below. The TEST_F cases have no row, so they must not call
// GetParam.
class FixedWidthBodies : public zoltest::KernelDocumentTest, public testing::WithParamInterface<BodyRow> {};

TEST_P(FixedWidthBodies, OnABlockEdge) {
  const BodyRow& row = GetParam();
  SolidClass* parent = BlockSolid({0, 0, 0}, {10, 10, 10}, 120);
  auto* feature = new SolidClass;
  feature->Header.SubType = row.subtype;
  feature->data.S2 = row.mode;
  list_.Append(feature);
  LINK_AddLink(parent, feature, kSolidFixedWidthFilletLink, 0, kSolidFixedWidthStateLink);
  int id = -1;
  for (const kern::Ref& edge : kern::Edges(*GetAcisEntity(parent))) {
    kern::Pt p;
    if (kern::EdgePointAt(edge, 0.5, p).ok() && std::hypot(p.x - 10, p.y - 10, p.z - 5) < 1e-6)
      id = GetTopologyId(edge);
  }
  int f1 = -1, f2 = -1;
  ASSERT_EQ(GetEntityEdgeFaceIds(parent, id, &f1, &f2), 1);
  // The place that holds the radius in an ordinary record holds the width here; option 1 of the
  // feature decides how it is read.
  SetBlendEdge(feature, id, f1, f2, row.width, 0);
  zoltest::LogCapture log;
  ASSERT_EQ(feature->Header.SubType == 235 ? RebuildFilletFeature(feature) : RebuildChamferFeature(feature), 1);
  double v = -1;
  ASSERT_TRUE(GetAcisBodyVolume(GetAcisEntity(feature), &v));
  EXPECT_NEAR(v, row.volume, 1e-6);
  EXPECT_EQ(kern::Faces(*GetAcisEntity(feature)).size(), 7u);
}

// On a right angle a width of root 2 gives radius 1, and twice the width gives radius 2, which
// takes four times as much. The chamfer of that width sets back 1 on each face and cuts a triangle
// of area 0.5 along 10 units, so 5 is gone and 995 remains.
INSTANTIATE_TEST_SUITE_P(Blends, FixedWidthBodies,
                         testing::Values(BodyRow{"fillet", 235, 1, kRoot2, 1000 - kSolidFixedWidthQuarter * 10},
                                         BodyRow{"wider_fillet", 235, 1, 2 * kRoot2, 1000 - 4 * kSolidFixedWidthQuarter * 10},
                                         BodyRow{"chamfer", 211, 51, kRoot2, 995}),
                         [](const testing::TestParamInfo<BodyRow>& info) { return info.param.name; });

TEST_F(FixedWidthBodies, TheRightAngleAttemptKeepsTheChordOfItsRadius) {
  SolidClass* parent = BlockSolid({0, 0, 0}, {10, 10, 10}, 120);
  auto* feature = new SolidClass;
  feature->Header.SubType = 235;
  list_.Append(feature);
  LINK_AddLink(parent, feature, kSolidFixedWidthFilletLink, 0, kSolidFixedWidthStateLink);
  int id = -1;
  for (const kern::Ref& edge : kern::Edges(*GetAcisEntity(parent))) {
    kern::Pt p;
    if (kern::EdgePointAt(edge, 0.5, p).ok() && std::hypot(p.x - 10, p.y - 10, p.z - 5) < 1e-6)
      id = GetTopologyId(edge);
  }
  // The face ids are left at -1, so the edge must be found by its own id. The 2 counts as a radius
  // here and not as a width: the expected loss is that of radius 2, whose chord would be 2.83.
  SetBlendEdge(feature, id, -1, -1, 2, 0);
  kern::BodyPtr body;
  // The attempt works on a copy and leaves its result there, so the volume is read from this body
  // and not from the feature.
  ASSERT_TRUE(CopyAcisBody(parent, body));
  kern::Outcome outcome;
  ASSERT_EQ(RightAngleWidthFillet(feature, body, outcome), 1);
  double v = -1;
  ASSERT_TRUE(GetAcisBodyVolume(body.get(), &v));
  EXPECT_NEAR(v, 1000 - 4 * kSolidFixedWidthQuarter * 10, 1e-6);
}

// A cylinder cut by a slanted plane: round its rim the plane and the side
// meet at angles from 65 to 115 degrees. The constant-width bevel of the rim
// is the kernel's bevel of that chord (its chord and volume are measured in
// the kernel's tests), made from the record's width, and the model keeps a
// sound closed solid.
TEST_F(FixedWidthBodies, ABevelWhoseFacesTurnKeepsItsChord) {
  const double slope = std::tan(25 * std::numbers::pi / 180);
  kern::BodyPtr body, above;
  ASSERT_TRUE(kern::CylinderCone(kern::Pt{0, 0, 0}, kern::Pt{0, 0, 20}, 5, 1, 5, nullptr, body).ok());
  // The lower side of the slab lies in the plane z = 6 + slope * x. Over the cylinder of radius 5
  // that plane stays between about 3.67 and 8.33, so the cut misses the bottom face, and the slab
  // reaches 30, well above the top at 20.
  ASSERT_TRUE(kern::Slab({{-10, -10, 6 - 10 * slope}, {10, -10, 6 + 10 * slope}, {10, -10, 30}, {-10, -10, 30}},
                         {0, 1, 0}, 20, 0, above)
                  .ok());
  ASSERT_TRUE(kern::Subtract(*above, *body).ok());
  auto* parent = new SolidClass;
  ReplaceAcisEntity(parent, body.release(), 1);
  list_.Append(parent);
  auto* feature = new SolidClass;
  feature->Header.SubType = 211;
  feature->data.S2 = 51;
  list_.Append(feature);
  LINK_AddLink(parent, feature, kSolidFixedWidthFilletLink, 0, kSolidFixedWidthStateLink);
  kern::Ref rim;
  for (const kern::Ref& edge : kern::Edges(*GetAcisEntity(parent))) {
    kern::Pt p;
    // Picks the edge whose middle lies on the slanted plane and close to the cylinder's side. The
    // bottom rim at z = 0 fails the first condition.
    if (kern::EdgePointAt(edge, 0.5, p).ok() && std::fabs(p.z - 6 - slope * p.x) < 1e-7 && std::hypot(p.x, p.y) > 4.9)
      rim = edge;
  }
  ASSERT_FALSE(rim.IsNull());
  int f1 = -1, f2 = -1;
  const int id = GetTopologyId(rim);
  ASSERT_EQ(GetEntityEdgeFaceIds(parent, id, &f1, &f2), 1);
  SetBlendEdge(feature, id, f1, f2, -0.8, 1);  // the width's size counts
  zoltest::LogCapture log;
  ASSERT_EQ(RebuildChamferFeature(feature), 1);
  kern::BodyPtr expected;
  // The reference is made straight from the parent with the positive width 0.8, so equal volumes
  // show that the sign of the record's -0.8 was dropped.
  ASSERT_TRUE(kern::ConstantChordBevel(*GetAcisEntity(parent), {rim}, 0.8, expected).ok());
  double v = -1, w = -1;
  ASSERT_TRUE(GetAcisBodyVolume(GetAcisEntity(feature), &v));
  ASSERT_TRUE(GetAcisBodyVolume(expected.get(), &w));
  EXPECT_NEAR(v, w, 1e-9);
  // The slanted cut averages to height 6 over the round base, so the unbevelled solid has 25 * pi
  // * 6, about 471.2. The margin of 1 proves that the bevel really removed material.
  EXPECT_LT(v, 25 * std::numbers::pi * 6 - 1);
  EXPECT_TRUE(kern::IsClosed(*GetAcisEntity(feature)));
}

}  // namespace
