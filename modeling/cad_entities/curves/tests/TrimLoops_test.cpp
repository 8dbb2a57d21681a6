// Trimming loops of faces in the unit square of their normalised NURBS
// record: holes first and clockwise, the outer loop last and
// counter-clockwise, every loop closed.
#include "cad_entities/curves/TrimLoops.h"

#include <gtest/gtest.h>

#include <cmath>

#include "acis/AcisBinding.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Attributes.h"
#include "kernel/Pieces.h"

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/curves/CurveNurbs.h"
#include "kernel/Booleans.h"
#include "kernel/FaceQueries.h"
#include "kernel/Picks.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"

namespace {

// Converts kernel faces and edges into NURBS records with curves in the parameter plane, and
// checks the geometry of those curves. Faces come from small bodies made by primitives and a
// subtraction, and are picked by surface kind and height. Loops are then read as records, so that
// direction, closure and range can be tested on control points. The gap closing is tested on its
// own with hand-made segments and needs no kernel body.
class TrimLoopTest : public zoltest::KernelDocumentTest {};

// Adds a record even when a conversion fails, so record i still belongs to curve i of the loop.
std::vector<NurbData> Records(const TrimLoop& loop) {
  std::vector<NurbData> records;
  for (const auto& curve : loop) {
    NurbData record;
    EXPECT_EQ(CurveEntityToNurbData(curve.get(), &record, 1), 1);
    records.push_back(record);
  }
  return records;
}

// Returns the first face of the kind whose box lies wholly above the height, or a null reference.
// With 0.5 the plate's top at z = 1 qualifies, while its bottom and its sides, which start at z =
// 0, do not.
kern::Ref FaceOfKind(kern::Body& body, int kind, double lowestZ) {
  for (const kern::Ref& f : kern::Faces(body)) {
    kern::Box box;
    if (kern::FaceSurfaceKind(f) == kind && kern::ItemBox(f, true, box).ok() && box.low.z > lowestZ) return f;
  }
  return {};
}

TEST_F(TrimLoopTest, LoopsOfAFaceWithAHoleFollowTheNet) {
  kern::BodyPtr plate, pin, cylinder;
  ASSERT_TRUE(kern::Block({3, 2, 0}, {13, 8, 1}, plate).ok());
  // The pin reaches past the plate on both sides, from -1 to 2, so the cut goes right through and
  // no pin end coincides with a plate face.
  ASSERT_TRUE(kern::CylinderCone({8, 5, -1}, {8, 5, 2}, 1, 1, 1, nullptr, pin).ok());
  // The second body is the one changed: the plate is examined afterwards.
  ASSERT_TRUE(kern::Subtract(*pin, *plate).ok());
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 5}, 2, 1, 2, nullptr, cylinder).ok());
  struct Case {
    const char* what;
    kern::Ref face;
    std::size_t loops;
    double low, high;  // the box of every loop point in the unit square
  };
  // The references point into plate and cylinder, which must therefore outlive the table. The
  // plate's loops stay within 0.1 to 0.9, so its net extends beyond the face, while the cylinder
  // side may use the whole square.
  const Case cases[] = {
      {"plate with a hole", FaceOfKind(*plate, 1, 0.5), 2, 0.1, 0.9},
      {"cylinder side", FaceOfKind(*cylinder, 2, -1), 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.face.IsNull());
    NurbSurfData record;
    std::vector<TrimLoop> loops, boundary;
    ASSERT_EQ(FaceToTrimmedNurbData(c.face, record, &boundary, &loops), 1);
    EXPECT_EQ(record.knotsU.front(), 0);
    EXPECT_EQ(record.knotsU.back(), 1);
    ASSERT_EQ(loops.size(), c.loops);
    ASSERT_EQ(boundary.size(), c.loops);
    // The two results are ordered differently: boundary starts with the outer loop, loops ends
    // with it.
    EXPECT_EQ(boundary.front().size(), loops.back().size()) << "one curve an edge, the outer loop first";
    for (std::size_t n = 0; n < loops.size(); ++n) {
      const std::vector<NurbData> loop = Records(loops[n]);
      const bool outer = n + 1 == loops.size();
      EXPECT_EQ(TrimLoopTurning(loop) > 0, outer) << "loop " << n;
      for (std::size_t i = 0; i < loop.size(); ++i) {
        // The modulo joins the last curve to the first: with four curves, curve 3 is compared with
        // curve 0. A loop of one curve is compared with itself.
        const Pt3D end = loop[i].controlPoints.back(), next = loop[(i + 1) % loop.size()].controlPoints.front();
        EXPECT_NEAR(Pt3DDistance(end, next), 0, 1e-6) << "loop " << n << " curve " << i;
        // Testing control points is stricter than testing the curve, which lies within their hull
        // when the weights are positive.
        for (const Pt3D& p : loop[i].controlPoints) {
          EXPECT_GE(p.x, c.low - 1e-9);
          EXPECT_LE(p.x, c.high + 1e-9);
          EXPECT_EQ(p.z, 0);
        }
      }
    }
  }
}

// A straight line as a degree 1 record. Two control points need 2 + 1 + 1 = 4 knots, and paramEnd
// has to match the last of them.
NurbData Segment(Pt3D a, Pt3D b) {
  NurbData c;
  c.degree = 1;
  c.controlPoints = {a, b};
  c.weights = {1, 1};
  c.knots = {0, 0, 1, 1};
  c.paramEnd = 1;
  return c;
}

TEST(CloseTrimLoop, GapsAreClosedOrTheLoopRefused) {
  struct Case {
    const char* what;
    double gap;  // between the second curve's end and the third's start
    bool closed;
    std::size_t curves;
  };
  // The tolerance lies between 0.005 and 0.008. A gap inside it is bridged by one more curve, and
  // a refused loop keeps its three. NaN fails every ordered comparison, so the code must not
  // accept it by default.
  const Case cases[] = {
      {"a chain", 0, true, 3},
      {"a gap within the tolerance", 0.005, true, 4},
      {"a gap just too wide", 0.008, false, 3},
      {"no number", NAN, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<NurbData> loop = {Segment({0, 0, 0}, {0.5, 0, 0}), Segment({0.5, 0, 0}, {0.5, 0.5, 0}),
                                  Segment({0.5, 0.5 + c.gap, 0}, {0, 0, 0})};
    EXPECT_EQ(CloseTrimLoop(loop), c.closed);
    ASSERT_EQ(loop.size(), c.curves);
    // The bridge goes in at index 2, before the curve that starts late, and runs from y = 0.5 to
    // 0.505. Exact equality holds because the end points are taken over unchanged.
    if (c.curves == 4) {
      EXPECT_EQ(loop[2].controlPoints.front().y, 0.5);
      EXPECT_EQ(loop[2].controlPoints.back().y, 0.5 + c.gap);
    }
  }
}

// The record of a surface's face with the parameter curve of one of its
// edges: the circle of a hole runs round the hole's centre in the face's
// parameter plane.
TEST_F(TrimLoopTest, AnEdgeComesWithItsParameterCurve) {
  kern::BodyPtr plate, pin, top;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {10, 6, 1}, plate).ok());
  ASSERT_TRUE(kern::CylinderCone({5, 3, -1}, {5, 3, 2}, 1, 1, 1, nullptr, pin).ok());
  ASSERT_TRUE(kern::Subtract(*pin, *plate).ok());
  // The top face gets a body of its own, so the hole's circle is the only circular edge left to
  // find.
  ASSERT_TRUE(kern::PieceBody(FaceOfKind(*plate, 1, 0.5), top).ok());
  ASurfClass surface;
  ASSERT_TRUE(ReplaceAcisEntity(&surface, top.release(), 1));
  int circleId = -1;
  for (const kern::Ref& edge : kern::Edges(*surface.Body))
    if (kern::EdgeCurveKind(edge) == 2) circleId = kern::GetId(edge);
  ASSERT_GT(circleId, 0);
  NurbSurfData record;
  std::unique_ptr<EntData> curve;
  ASSERT_EQ(SurfaceEdgeNurbData(&surface, record, circleId, &curve), 1);
  ASSERT_NE(curve, nullptr);
  kern::Box box;
  ASSERT_NE(GetAcisEntity(curve.get()), nullptr);
  ASSERT_TRUE(kern::BodyBox(*GetAcisEntity(curve.get()), true, box).ok());
  EXPECT_NEAR(box.high.x - box.low.x, 2, 1e-6) << "the hole's diameter: the plane's parameters are lengths";
  EXPECT_NEAR(box.high.y - box.low.y, 2, 1e-6);
  EXPECT_NEAR(box.high.z, 0, 1e-6);
  // Emptied first, so the null checks below concern what the next calls deliver, not the curve
  // found above.
  curve.reset();
  // An id that matches no edge still succeeds with the face's record; it just yields no curve.
  // Callers have to test the pointer, not only the result.
  EXPECT_EQ(SurfaceEdgeNurbData(&surface, record, -1, &curve), 1);
  EXPECT_EQ(curve, nullptr);
  EXPECT_EQ(SurfaceEdgeNurbData(&surface, record, 9999, &curve), 1);
  EXPECT_EQ(curve, nullptr);
}

}  // namespace
