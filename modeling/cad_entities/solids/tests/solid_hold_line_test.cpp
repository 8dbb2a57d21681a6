// The hold-line fillet on a block edge between perpendicular faces: a hold
// line parallel to the edge gives its distance as the radius, a slanting one
// a radius that grows along the edge; lines beside no part of the edge, and
// a program without the curve query, fail with the old body kept.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/EdgeFaceIds.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/curves/CurveConversions.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureCreate.h"
#include "cad_entities/solids/SolidFillet.h"
#include "cad_entities/solids/SolidHoldLine.h"
#include "kernel/FaceQueries.h"
#include "kernel/Kernel.h"
#include "kernel/Topology.h"
#include "testing/log_capture.h"

namespace {

// Each table row builds a block with side 10, links it and a guide line to a new fillet feature,
// finds the edge to round by its midpoint, and gives that edge and its two faces to the feature
// before rebuilding it. Success is judged by the volume left, failure by the same body pointer
// still being held and by the message number in the log. The curve query is shared state, set at
// the start of a row and cleared in TearDown.
constexpr std::uint8_t kSolidHoldLineFilletLink = 53;
constexpr std::uint8_t kSolidHoldLineStateLink = 4;
constexpr std::uint8_t kSolidHoldLineInputLink = 1;
// The cross-section a fillet of radius 1 takes off a square corner: the unit square less a quarter
// disk, about 0.2146. It grows with the radius squared, so radius 3 along an edge of length 10
// removes 0.2146 * 90, about 19.3.
const double kSolidHoldLineQuarter = 1 - std::numbers::pi / 4;

int SolidHoldLineReports(const zoltest::LogCapture& log) {
  int n = 0;
  for (const std::string& line : log.Lines()) n += line.find("message box") != std::string::npos;
  return n;
}

struct SolidHoldLineRow {
  const char* name;
  Pt3D from, to;   // the hold line, on the face x = 10
  bool hook;
  // A negative low sends the row down the failure branch, where high is not read; says is read
  // only there.
  double low, high;  // the volume lies between (failure rows: < 0)
  std::uint32_t says;
};

class HoldLine : public zoltest::KernelDocumentTest, public testing::WithParamInterface<SolidHoldLineRow> {
 protected:
  void TearDown() override {
    // The hook outlives the row that set it, so without this the next test would start with it.
    SetGuideCrossingsHook(nullptr);
    KernelDocumentTest::TearDown();
  }
};

TEST_P(HoldLine, RoundsToTheLineOrFails) {
  const SolidHoldLineRow& row = GetParam();
  SetGuideCrossingsHook(row.hook ? CurvePlaneCrossings : nullptr);
  SolidClass* parent = BlockSolid({0, 0, 0}, {10, 10, 10}, 120);
  LineClass* guide = LineClass::ConstructFromTwoPoints(row.from, row.to);
  list_.Append(guide);
  auto* feature = new SolidClass;
  feature->Header.SubType = 235;
  feature->data.S4 = 21;
  list_.Append(feature);
  LINK_AddLink(parent, feature, kSolidHoldLineFilletLink, 0, kSolidHoldLineStateLink);
  LINK_AddLink(guide, feature, kSolidHoldLineFilletLink, 0, kSolidHoldLineInputLink);
  int id = -1;
  // Only the upright edge at x = 10, y = 10 has its midpoint at (10, 10, 5), so the result does
  // not depend on the order of the edges.
  for (const kern::Ref& edge : kern::Edges(*GetAcisEntity(parent))) {
    kern::Pt p;
    if (kern::EdgePointAt(edge, 0.5, p).ok() && std::hypot(p.x - 10, p.y - 10, p.z - 5) < 1e-6)
      id = GetTopologyId(edge);
  }
  int f1 = -1, f2 = -1;
  ASSERT_EQ(GetEntityEdgeFaceIds(parent, id, &f1, &f2), 1);
  SetBlendEdge(feature, id, f1, f2, 1, 0);
  zoltest::LogCapture log;
  if (row.low < 0) {
    SolidClass* old = BlockSolid({50, 0, 0}, {51, 1, 1}, 120);
    CopyAcisEntity(old, feature, 1);
    // Taken after the copy, so the later comparison shows that this very body object stayed, not
    // merely an equal one.
    kern::Body* kept = GetAcisEntity(feature);
    EXPECT_EQ(RebuildFilletFeature(feature), 0);
    EXPECT_EQ(SolidHoldLineReports(log), 1);
    EXPECT_TRUE(log.Contains("#" + std::to_string(row.says)));
    EXPECT_EQ(GetAcisEntity(feature), kept);
    return;
  }
  ASSERT_EQ(RebuildFilletFeature(feature), 1);
  EXPECT_EQ(SolidHoldLineReports(log), 0);
  double v = -1;
  ASSERT_TRUE(GetAcisBodyVolume(GetAcisEntity(feature), &v));
  EXPECT_GT(v, row.low);
  EXPECT_LT(v, row.high);
}

// The parallel line at y = 7 lies 3 from the edge and runs past both its ends. For the slanting
// line the radius stays between 2 and 4, so the volume removed lies between that of constant
// radius 2 (4 * 10 = 40) and constant radius 4 (16 * 10 = 160), each times the corner share.
INSTANTIATE_TEST_SUITE_P(
    Lines, HoldLine,
    testing::Values(
        SolidHoldLineRow{"parallel_at_3", {10, 7, -1}, {10, 7, 11}, true, 1000 - kSolidHoldLineQuarter * 90 - 0.01, 1000 - kSolidHoldLineQuarter * 90 + 0.01, 0},
        SolidHoldLineRow{"slanting_from_2_to_4", {10, 8, 0}, {10, 6, 10}, true, 1000 - kSolidHoldLineQuarter * 160, 1000 - kSolidHoldLineQuarter * 40, 0},
        SolidHoldLineRow{"beside_no_part_of_the_edge", {10, 7, 20}, {10, 7, 30}, true, -1, 0, kHoldLineSamplesText},
        SolidHoldLineRow{"no_curve_query", {10, 7, -1}, {10, 7, 11}, false, -1, 0, kHoldLineQueryText}),
    [](const testing::TestParamInfo<SolidHoldLineRow>& info) { return info.param.name; });

}  // namespace
