// Where a region swept along an open edge may run on past the edge's ends:
// only where the body ends there in one plane across the edge, facing
// away from it, with nothing of the body beyond that plane (the run-on
// would otherwise cut material the blend never reaches).
#include <gtest/gtest.h>

#include <BRepAdaptor_Curve.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

#include "kernel/Booleans.h"
#include "kernel/FaceQueries.h"
#include "kernel/Isolines.h"
#include "kernel/Kernel.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/EndRunOn.h"

namespace {

struct EndRow {
  const char* name;
  std::function<kern::BodyPtr()> make;
  bool atLow, atHigh;  // whether it runs on past the end at x = 0, at the far end
};

void PrintTo(const EndRow& row, std::ostream* os) { *os << row.name; }

kern::BodyPtr UnitBlock() {
  kern::BodyPtr block;
  EXPECT_TRUE(kern::Block({0, 0, 0}, {2, 1, 1}, block).ok());
  return block;
}

class EndRunOnRow : public ::testing::TestWithParam<EndRow> {};

// The edge along x at y = 0, z = 1 from x = 0, between the top and the front.
TEST_P(EndRunOnRow, RunsOnOnlyWhereNothingLiesBeyondAnEndPlaneAcross) {
  ASSERT_TRUE(kern::Start().ok());
  const EndRow& row = GetParam();
  kern::BodyPtr body = row.make();
  kern::Ref edge;
  for (const kern::Ref& e : kern::Edges(*body)) {
    kern::Pt a, b;
    if (kern::EdgePointAt(e, 0, a).ok() && kern::EdgePointAt(e, 1, b).ok() && std::fabs(a.y) + std::fabs(b.y) < 1e-9 &&
        std::fabs(a.z - 1) + std::fabs(b.z - 1) < 1e-9)
      edge = e;
  }
  ASSERT_EQ(kern::EdgeFaces(edge).size(), 2u);
  const TopoDS_Shape& shape = kern::detail::Data(*body).shape;
  TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
  TopExp::MapShapesAndUniqueAncestors(shape, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
  const TopoDS_Edge e = TopoDS::Edge(kern::detail::Resolve(edge));
  const TopoDS_Face left = TopoDS::Face(kern::detail::Resolve(kern::EdgeFaces(edge)[0]));
  const TopoDS_Face right = TopoDS::Face(kern::detail::Resolve(kern::EdgeFaces(edge)[1]));
  const kern::detail::EndRunOn runOn = kern::detail::RunOnPastEnds(shape, e, left, right, edgeFaces, 0.1);
  // Either way along x the edge's curve may run.
  const BRepAdaptor_Curve curve(e);
  const bool startsLow = curve.Value(curve.FirstParameter()).X() < curve.Value(curve.LastParameter()).X();
  EXPECT_EQ(startsLow ? runOn.start : runOn.end, row.atLow ? 0.1 : 0.0);
  EXPECT_EQ(startsLow ? runOn.end : runOn.start, row.atHigh ? 0.1 : 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    EndRunOn, EndRunOnRow,
    ::testing::Values(
        EndRow{"a_blocks_edge", UnitBlock, true, true},
        // A step below the end at x = 0: the end face is across,
        // but material lies beyond its plane.
        EndRow{"material_beyond_an_end",
               [] {
                 kern::BodyPtr body = UnitBlock(), step;
                 EXPECT_TRUE(kern::Block({-1, 0, 0}, {0, 1, 0.5}, step).ok());
                 EXPECT_TRUE(kern::Unite(*step, *body).ok());
                 return body;
               },
               false, true},
        // The far end slanting: its face is not across the edge.
        EndRow{"a_slanting_end",
               [] {
                 kern::BodyPtr body;
                 EXPECT_TRUE(kern::Slab({{0, 0, 0}, {2, 0, 0}, {2.5, 0, 1}, {0, 0, 1}}, {0, 1, 0}, 1, 0, body).ok());
                 return body;
               },
               true, false}),
    [](const ::testing::TestParamInfo<EndRow>& info) { return info.param.name; });

}  // namespace
