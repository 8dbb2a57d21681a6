// The corner chamfer: a convex corner cut off, a concave corner filled, and
// the corners it refuses with a message, keeping the old body.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/EdgeFaceIds.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/SolidChamfer.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidCornerChamfer.h"
#include "cad_entities/solids/SolidFeatureCreate.h"
#include "acis/AcisKernel.h"
#include "kernel/Booleans.h"
#include "kernel/CornerPiece.h"
#include "kernel/FaceQueries.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "testing/log_capture.h"

namespace {

// The kind and the flag of the link from the parent block to the feature, which leads the rebuild
// to the solid whose corner is worked on.
constexpr std::uint8_t kSolidCornerChamferFilletLink = 53;
constexpr std::uint8_t kSolidCornerChamferStateLink = 4;

// Gives -1 when the body is missing or cannot be measured.
double SolidCornerChamferVolume(EntData* e) {
  double v = -1;
  kern::Body* body = GetAcisEntity(e);
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

int SolidCornerChamferReports(const zoltest::LogCapture& log) {
  int n = 0;
  for (const std::string& line : log.Lines()) n += line.find("message box") != std::string::npos;
  return n;
}

// The entity must have a body. If no edge has its middle at the point, the test is marked as
// failed and -1 comes back.
int SolidCornerChamferEdgeIdAt(EntData* e, const kern::Pt& middle) {
  for (const kern::Ref& edge : kern::Edges(*GetAcisEntity(e))) {
    kern::Pt p;
    if (kern::EdgePointAt(edge, 0.5, p).ok() && std::hypot(p.x - middle.x, p.y - middle.y, p.z - middle.z) < 1e-6)
      return GetTopologyId(edge);
  }
  ADD_FAILURE() << "no edge there";
  return -1;
}

struct CornerRow {
  const char* name;
  bool notched;                 // the block has the cube [5, 10]^3 taken out of its corner
  std::vector<kern::Pt> edges;  // middles of the recorded edges
  double distance;
  int faces;                    // < 0: refused
  // The change against the parent and not the whole volume: negative for a corner cut off,
  // positive for one filled. Refused rows do not use it.
  double volume;
  // The number of the text a refusal must show; rows that succeed do not read it.
  std::uint32_t says;
};

class CornerChamfer : public zoltest::KernelDocumentTest, public testing::WithParamInterface<CornerRow> {};

// Builds the parent, records the row's edges on a feature in corner mode and rebuilds it. A
// refused row is first given an old body, must show one box and must keep that very body; the
// others are judged by their face count and by the change in volume.
TEST_P(CornerChamfer, CutsFillsOrRefuses) {
  const CornerRow& row = GetParam();
  SolidClass* parent = BlockSolid({0, 0, 0}, {10, 10, 10}, 120);
  if (row.notched) {
    kern::BodyPtr notch;
    ASSERT_TRUE(kern::Block(kern::Pt{5, 5, 5}, kern::Pt{10, 10, 10}, notch).ok());
    // The first body is the tool and the second is the one changed in place, so the parent itself
    // gets the notch.
    ASSERT_TRUE(kern::Subtract(*notch, *GetAcisEntity(parent)).ok());
    // The cut makes new faces and edges. They need ids before the records below can name them.
    AssignEntityIds(GetAcisEntity(parent), 0);
  }
  auto* feature = new SolidClass;
  feature->Header.SubType = 211;
  feature->data.S2 = 21;
  // The distance is stored for the feature as a whole and again in each edge's record below.
  feature->data.params[0] = row.distance;
  list_.Append(feature);
  LINK_AddLink(parent, feature, kSolidCornerChamferFilletLink, 0, kSolidCornerChamferStateLink);
  for (const kern::Pt& middle : row.edges) {
    const int id = SolidCornerChamferEdgeIdAt(parent, middle);
    int f1 = -1, f2 = -1;
    ASSERT_EQ(GetEntityEdgeFaceIds(parent, id, &f1, &f2), 1);
    SetBlendEdge(feature, id, f1, f2, row.distance, 0);
  }
  const double before = SolidCornerChamferVolume(parent);
  zoltest::LogCapture log;
  if (row.faces < 0) {
    SolidClass* old = BlockSolid({50, 0, 0}, {51, 1, 1}, 120);
    CopyAcisEntity(old, feature, 1);
    // Comparing pointers shows that the old body was left alone and not merely rebuilt to the same
    // shape.
    kern::Body* kept = GetAcisEntity(feature);
    EXPECT_EQ(RebuildChamferFeature(feature), 0);
    EXPECT_EQ(SolidCornerChamferReports(log), 1);
    EXPECT_TRUE(log.Contains("#" + std::to_string(row.says)));
    EXPECT_EQ(GetAcisEntity(feature), kept);
    return;
  }
  ASSERT_EQ(RebuildChamferFeature(feature), 1);
  EXPECT_EQ(SolidCornerChamferReports(log), 0);
  EXPECT_EQ(static_cast<int>(kern::Faces(*GetAcisEntity(feature)).size()), row.faces);
  EXPECT_NEAR(SolidCornerChamferVolume(feature) - before, row.volume, 1e-6);
}

const kern::Pt kUp{10, 10, 5}, kAlongX{5, 10, 10}, kAlongY{10, 5, 10};
// The notch's inner corner at (5, 5, 5): its three concave edges.
const kern::Pt kNotchX{7.5, 5, 5}, kNotchY{5, 7.5, 5}, kNotchZ{5, 5, 7.5};

// Three edges at right angles, each cut at distance d, bound a corner piece of d^3 / 6: 1 / 6 for
// 1 and 27 / 6 = 4.5 for 3. A cut adds one face to the cube's six. The notched block has nine, so
// filling its inner corner makes ten. The distance 12 is refused because the edges are 10 long.
INSTANTIATE_TEST_SUITE_P(
    Corners, CornerChamfer,
    testing::Values(CornerRow{"convex", false, {kUp, kAlongX, kAlongY}, 1, 7, -1.0 / 6, 0},
                    CornerRow{"convex_larger", false, {kUp, kAlongX, kAlongY}, 3, 7, -27.0 / 6, 0},
                    CornerRow{"concave", true, {kNotchX, kNotchY, kNotchZ}, 1, 10, 1.0 / 6, 0},
                    CornerRow{"edge_off_the_corner", false, {kUp, kAlongX, {0, 5, 0}}, 1, -1, 0, kCornerEdgeOffText},
                    CornerRow{"two_edges", false, {kUp, kAlongX}, 1, -1, 0, kCornerTooFewText},
                    CornerRow{"longer_than_an_edge", false, {kUp, kAlongX, kAlongY}, 12, -1, 0, kCornerTooLongText}),
    [](const testing::TestParamInfo<CornerRow>& info) { return info.param.name; });

// Told the wrong side, the cut still takes the right one.
TEST(CornerCut, AWrongSideIsTriedTheOtherWay) {
  // This test has no fixture, so it starts the kernel itself before making any body.
  ASSERT_EQ(KernelStart(), 1);
  struct Case {
    const char* name;
    bool notched;
    kern::Pt apex;
    // Points at distance 1 from the apex, one along each edge; in the concave case they lie on the
    // notch's inner edges.
    std::vector<kern::Pt> base;
    double change;
  };
  const Case cases[] = {
      {"convex", false, {10, 10, 10}, {{9, 10, 10}, {10, 9, 10}, {10, 10, 9}}, -1.0 / 6},
      {"concave", true, {5, 5, 5}, {{6, 5, 5}, {5, 6, 5}, {5, 5, 6}}, 1.0 / 6},
  };
  for (const Case& c : cases) {
    // For each corner one of the two values is wrong, yet both must give the same change in
    // volume.
    for (bool told : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.name << " told convex " << told);
      kern::BodyPtr body;
      ASSERT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{10, 10, 10}, body).ok());
      if (c.notched) {
        kern::BodyPtr notch;
        ASSERT_TRUE(kern::Block(kern::Pt{5, 5, 5}, kern::Pt{10, 10, 10}, notch).ok());
        ASSERT_TRUE(kern::Subtract(*notch, *body).ok());
      }
      double before = -1, after = -1;
      ASSERT_TRUE(GetAcisBodyVolume(body.get(), &before));
      kern::BodyPtr piece;
      // The piece is the same for cutting and filling, so the side decides whether its 1 / 6 is
      // taken away or added.
      ASSERT_TRUE(kern::CornerPiece(c.apex, c.base, piece).ok());
      ASSERT_TRUE(ApplyCornerCut(told, *piece, body).ok());
      // Asks body for its pointer again, because the cut was given the BodyPtr itself and may have
      // put another body in it.
      ASSERT_TRUE(GetAcisBodyVolume(body.get(), &after));
      EXPECT_NEAR(after - before, c.change, 1e-6);
    }
  }
}

}  // namespace
