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
#include "kernel/FaceQueries.h"
#include "kernel/Topology.h"
#include "testing/log_capture.h"

namespace {

constexpr std::uint8_t kSolidFixedWidthFilletLink = 53;
constexpr std::uint8_t kSolidFixedWidthStateLink = 4;
const double kSolidFixedWidthQuarter = 1 - std::numbers::pi / 4;
const double kRoot2 = std::sqrt(2.0);

struct ChordRow {
  double width, angleDegrees, radius, bevel;
};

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
  SetBlendEdge(feature, id, f1, f2, row.width, 0);
  zoltest::LogCapture log;
  ASSERT_EQ(feature->Header.SubType == 235 ? RebuildFilletFeature(feature) : RebuildChamferFeature(feature), 1);
  double v = -1;
  ASSERT_TRUE(GetAcisBodyVolume(GetAcisEntity(feature), &v));
  EXPECT_NEAR(v, row.volume, 1e-6);
  EXPECT_EQ(kern::Faces(*GetAcisEntity(feature)).size(), 7u);
}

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
  SetBlendEdge(feature, id, -1, -1, 2, 0);
  kern::BodyPtr body;
  ASSERT_TRUE(CopyAcisBody(parent, body));
  kern::Outcome outcome;
  ASSERT_EQ(RightAngleWidthFillet(feature, body, outcome), 1);
  double v = -1;
  ASSERT_TRUE(GetAcisBodyVolume(body.get(), &v));
  EXPECT_NEAR(v, 1000 - 4 * kSolidFixedWidthQuarter * 10, 1e-6);
}

}  // namespace
