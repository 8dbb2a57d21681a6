// Whether a solid's edges each join just two faces: the check the bevels
// make of their results besides the shells' closure.
#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pnt.hxx>

#include <functional>

#include "kernel/src/EdgesJoiningTwoFaces.h"
#include "kernel/src/SewnShells.h"

namespace {

// Two unit boxes touching along one edge (the first's at x = y = 1), sewn
// into one shell that closes: four faces meet on that edge.
TopoDS_Shape BoxesSewnOnAnEdge() {
  BRepBuilderAPI_Sewing sewing(1e-7, Standard_True, Standard_True, Standard_True, Standard_True);
  sewing.Add(BRepPrimAPI_MakeBox(1, 1, 1).Shape());
  sewing.Add(BRepPrimAPI_MakeBox(gp_Pnt(1, 1, 0), 1, 1, 1).Shape());
  sewing.Perform();
  return sewing.SewedShape();
}

// A unit box whose top face holds besides its outline an edge lying inside
// it, which no other face shares.
TopoDS_Shape BoxWithAnEdgeInsideItsTop() {
  const TopoDS_Shape box = BRepPrimAPI_MakeBox(1, 1, 1).Shape();
  for (TopExp_Explorer it(box, TopAbs_FACE); it.More(); it.Next()) {
    TopoDS_Face face = TopoDS::Face(it.Current());
    TopExp_Explorer corner(face, TopAbs_VERTEX);
    bool top = true;
    for (; corner.More(); corner.Next()) top = top && BRep_Tool::Pnt(TopoDS::Vertex(corner.Current())).Z() > 0.5;
    if (!top) continue;
    TopoDS_Face marked = TopoDS::Face(face.EmptyCopied());
    BRep_Builder builder;
    for (TopExp_Explorer wire(face, TopAbs_WIRE); wire.More(); wire.Next()) builder.Add(marked, wire.Current());
    TopoDS_Wire inside;
    builder.MakeWire(inside);
    builder.Add(inside, BRepBuilderAPI_MakeEdge(gp_Pnt(0.3, 0.5, 1), gp_Pnt(0.7, 0.5, 1)).Edge().Oriented(TopAbs_INTERNAL));
    builder.Add(marked, inside.Oriented(TopAbs_INTERNAL));
    Handle(BRepTools_ReShape) reshape = new BRepTools_ReShape;
    reshape->Replace(face, marked.Oriented(face.Orientation()));
    return reshape->Apply(box);
  }
  return {};
}

TEST(EdgesJoiningTwoFaces, ShellsThatCloseStillNeedEachEdgeToJoinJustTwoFaces) {
  struct Row {
    const char* name;
    std::function<TopoDS_Shape()> make;
    bool shellsClose, twoFacesEach;
  } const rows[] = {
      {"box", [] { return BRepPrimAPI_MakeBox(1, 2, 3).Shape(); }, true, true},
      // Its side face meets itself along its seam.
      {"cylinder", [] { return BRepPrimAPI_MakeCylinder(1, 2).Shape(); }, true, true},
      {"boxes_sewn_on_an_edge", BoxesSewnOnAnEdge, true, false},
      {"box_with_an_edge_inside_its_top", BoxWithAnEdgeInsideItsTop, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TopoDS_Shape shape = row.make();
    ASSERT_FALSE(shape.IsNull());
    EXPECT_EQ(kern::detail::EveryShellClosed(shape), row.shellsClose);
    EXPECT_EQ(kern::detail::EveryEdgeJoinsTwoFaces(shape), row.twoFacesEach);
  }
}

}  // namespace
