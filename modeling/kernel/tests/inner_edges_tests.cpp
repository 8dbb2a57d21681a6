// Edges inside a face dropped only where they bound nothing: an edge held
// INTERNAL by one face and by no other leaves the body as it was, closed;
// one that another face ends on stays.
#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <BRep_Builder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>

#include <cmath>
#include <ostream>

#include "kernel/Kernel.h"
#include "kernel/MassProps.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/InnerEdges.h"
#include "kernel_fixture.h"

namespace {

struct InnerRow {
  const char* name;
  bool heldElsewhere;  // another face of the body holds the edge too
  int dropped;
};

void PrintTo(const InnerRow& row, std::ostream* os) { *os << row.name; }

class InnerEdgeRow : public ::testing::TestWithParam<InnerRow> {};

// A block whose top face holds a segment across its middle as an edge
// inside it; with heldElsewhere, a fin standing on that segment (a face of
// its own ending on it) is put beside the block in the body.
TEST_P(InnerEdgeRow, DropsOnlyEdgesInsideAFaceThatBoundNothing) {
  ASSERT_TRUE(kern::Start().ok());
  const InnerRow& row = GetParam();
  kern::BodyPtr body;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {2, 1, 1}, body).ok());
  kerntest::NumberItems(*body, 1, 101);
  kern::detail::BodyData& data = kern::detail::Data(*body);
  const TopoDS_Edge inner = BRepBuilderAPI_MakeEdge(gp_Pnt(0.5, 0.5, 1), gp_Pnt(1.5, 0.5, 1)).Edge();
  BRep_Builder builder;
  TopoDS_Face top;
  for (TopExp_Explorer it(data.shape, TopAbs_FACE); it.More(); it.Next()) {
    const TopoDS_Face face = TopoDS::Face(it.Current());
    bool high = true;
    for (TopExp_Explorer v(face, TopAbs_VERTEX); v.More(); v.Next())
      high = high && std::fabs(BRep_Tool::Pnt(TopoDS::Vertex(v.Current())).Z() - 1) < 1e-9;
    if (high) top = face;
  }
  ASSERT_FALSE(top.IsNull());
  // Put in place within the top face, keeping its place in the shape.
  TopoDS_Wire wire;
  builder.MakeWire(wire);
  builder.Add(wire, inner.Oriented(TopAbs_INTERNAL));
  top.Free(Standard_True);
  builder.Add(top, wire);
  TopoDS_Shape shape = data.shape;
  if (row.heldElsewhere) {
    TopoDS_Vertex a, b;
    TopExp::Vertices(inner, a, b);
    const TopoDS_Vertex c = BRepBuilderAPI_MakeVertex(gp_Pnt(1.5, 0.5, 2)).Vertex();
    const TopoDS_Vertex d = BRepBuilderAPI_MakeVertex(gp_Pnt(0.5, 0.5, 2)).Vertex();
    BRepBuilderAPI_MakeWire outline(inner, BRepBuilderAPI_MakeEdge(b, c).Edge(), BRepBuilderAPI_MakeEdge(c, d).Edge(),
                                    BRepBuilderAPI_MakeEdge(d, a).Edge());
    ASSERT_TRUE(outline.IsDone());
    BRepBuilderAPI_MakeFace fin(outline.Wire(), Standard_True);
    ASSERT_TRUE(fin.IsDone());
    TopoDS_Compound both;
    builder.MakeCompound(both);
    builder.Add(both, shape);
    builder.Add(both, fin.Face());
    shape = both;
  }
  data.SetShape(shape);
  double before = 0;
  ASSERT_TRUE(kern::Volume(*body, 1e-9, before).ok());
  ASSERT_FALSE(kern::IsClosed(*body));
  const std::vector<int> ids = kerntest::FaceIds(*body);
  EXPECT_EQ(kern::detail::DropLooseInnerEdges(kern::detail::Data(*body)), row.dropped);
  double after = 0;
  ASSERT_TRUE(kern::Volume(*body, 1e-9, after).ok());
  EXPECT_NEAR(after, before, 1e-12);
  EXPECT_EQ(kerntest::FaceIds(*body), ids);
  EXPECT_EQ(kern::IsClosed(*body), row.dropped > 0);
}

INSTANTIATE_TEST_SUITE_P(InnerEdges, InnerEdgeRow,
                         ::testing::Values(InnerRow{"inside_a_face", false, 1}, InnerRow{"another_face_ends_on_it", true, 0}),
                         [](const ::testing::TestParamInfo<InnerRow>& info) { return info.param.name; });

}  // namespace
