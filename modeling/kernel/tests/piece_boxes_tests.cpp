// The boxes the self-crossing check leaves pairs out by: every point of a
// face or an edge, moved or not, lies in one of its boxes, and shapes
// apart are told apart while shapes touching are not.
#include <gtest/gtest.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRep_Builder.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepTools.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <Bnd_Box.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BezierCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <gp_Ax1.hxx>
#include <gp_Trsf.hxx>

#include <cmath>
#include <functional>
#include <vector>

#include "kernel/src/PieceBoxes.h"

namespace {

// A curve in the xz plane from (0, 0, 0) through a bend and back down.
Handle(Geom_BSplineCurve) Arch() {
  TColgp_Array1OfPnt poles(1, 5);
  poles(1) = gp_Pnt(0, 0, 0);
  poles(2) = gp_Pnt(1, 0, 2);
  poles(3) = gp_Pnt(2, 0, -1);
  poles(4) = gp_Pnt(3, 0, 2);
  poles(5) = gp_Pnt(4, 0, 0);
  return GeomConvert::CurveToBSplineCurve(new Geom_BezierCurve(poles));
}

TopoDS_Shape ArchSweep() {
  return BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeEdge(Arch()).Edge(), gp_Vec(0, 3, 0)).Shape();
}

TopoDS_Face FirstFace(const TopoDS_Shape& shape) {
  TopExp_Explorer it(shape, TopAbs_FACE);
  return TopoDS::Face(it.Current());
}

// Turned about a slanted axis and moved, as a shape's location.
TopoDS_Shape Moved(const TopoDS_Shape& shape) {
  gp_Trsf turn, shift;
  turn.SetRotation(gp_Ax1(gp_Pnt(1, 2, 3), gp_Dir(1, 1, 0.5)), 0.7);
  shift.SetTranslation(gp_Vec(-5, 2, 7));
  return shape.Moved(TopLoc_Location(shift * turn));
}

// The arch closed by its chord, as a plane face.
TopoDS_Face PlaneUnderArch() {
  BRepBuilderAPI_MakeWire wire(BRepBuilderAPI_MakeEdge(Arch()).Edge(),
                               BRepBuilderAPI_MakeEdge(gp_Pnt(4, 0, 0), gp_Pnt(0, 0, 0)).Edge());
  return BRepBuilderAPI_MakeFace(wire.Wire(), Standard_True).Face();
}

bool Held(const std::vector<Bnd_Box>& boxes, const gp_Pnt& p) {
  for (const Bnd_Box& box : boxes)
    if (!box.IsOut(p)) return true;
  return false;
}

TEST(PieceBoxes, HoldEveryPointOfTheirShapeAndTellShapesApart) {
  struct Row {
    const char* name;
    std::function<TopoDS_Shape()> make;
  } const rows[] = {
      {"spline_face", [] { return FirstFace(BRepBuilderAPI_NurbsConvert(ArchSweep()).Shape()); }},
      {"spline_face_moved", [] { return Moved(FirstFace(BRepBuilderAPI_NurbsConvert(ArchSweep()).Shape())); }},
      {"extrusion_face_moved", [] { return Moved(FirstFace(ArchSweep())); }},
      {"plane_face_moved", [] { return Moved(PlaneUnderArch()); }},
      {"spline_edge_part_moved", [] { return Moved(BRepBuilderAPI_MakeEdge(Arch(), 0.2, 0.7).Edge()); }},
      {"line_edge", [] { return BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(1, 2, 3)).Edge(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TopoDS_Shape shape = row.make();
    const std::vector<Bnd_Box> boxes = kern::detail::PieceBoxes(shape);
    ASSERT_FALSE(boxes.empty());
    int missed = 0;
    if (shape.ShapeType() == TopAbs_FACE) {
      const BRepAdaptor_Surface surface(TopoDS::Face(shape));
      const BRepTopAdaptor_FClass2d inside(TopoDS::Face(shape), 1e-9);
      double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
      BRepTools::UVBounds(TopoDS::Face(shape), u0, u1, v0, v1);
      for (int i = 0; i <= 40; ++i)
        for (int j = 0; j <= 40; ++j) {
          const double u = u0 + (u1 - u0) * i / 40, v = v0 + (v1 - v0) * j / 40;
          if (inside.Perform(gp_Pnt2d(u, v)) != TopAbs_OUT) missed += !Held(boxes, surface.Value(u, v));
        }
    } else {
      const BRepAdaptor_Curve curve(TopoDS::Edge(shape));
      for (int i = 0; i <= 400; ++i)
        missed += !Held(boxes, curve.Value(curve.FirstParameter() + (curve.LastParameter() - curve.FirstParameter()) * i / 400));
    }
    EXPECT_EQ(missed, 0);
    // Apart from a copy of itself moved off by a little more than its
    // size, not from itself.
    Bnd_Box whole;
    for (const Bnd_Box& box : boxes) whole.Add(box);
    const double size = std::sqrt(whole.SquareExtent());
    gp_Trsf off;
    off.SetTranslation(gp_Vec(1.01 * size, 0, 0));
    EXPECT_TRUE(kern::detail::PiecesApart(boxes, kern::detail::PieceBoxes(shape.Moved(TopLoc_Location(off)))));
    EXPECT_FALSE(kern::detail::PiecesApart(boxes, boxes));
  }
  // The arch's sweep and an edge under its bend, inside the box of the
  // whole sweep but clear of it: apart.
  const TopoDS_Shape sweep = FirstFace(BRepBuilderAPI_NurbsConvert(ArchSweep()).Shape());
  const TopoDS_Shape under = BRepBuilderAPI_MakeEdge(gp_Pnt(1.6, 0.5, -0.2), gp_Pnt(1.6, 2.5, -0.2)).Edge();
  EXPECT_TRUE(kern::detail::PiecesApart(kern::detail::PieceBoxes(sweep), kern::detail::PieceBoxes(under)));
}


// An edge over a stretch of its curve a little longer than the library's
// parametric tolerance (as the booleans leave beside a knot): cut in
// pieces, such a stretch was cut past the end of the poles made for it.
// Each piece is at least 1e-8 long, and a shorter edge has no boxes (the
// pair is left to the library).
TEST(PieceBoxes, CutNoPieceShorterThanTheLibraryCanCut) {
  TColgp_Array1OfPnt poles(1, 14);
  for (int i = 1; i <= 14; ++i) poles(i) = gp_Pnt(i, std::sin(i), 0.1 * i * i);
  TColStd_Array1OfReal knots(1, 5);
  TColStd_Array1OfInteger mults(1, 5);
  const double at[] = {0, 0.25, 0.5 - 5e-14, 0.75, 1};
  const int times[] = {5, 3, 3, 3, 5};
  for (int i = 0; i < 5; ++i) {
    knots(i + 1) = at[i];
    mults(i + 1) = times[i];
  }
  const Handle(Geom_BSplineCurve) curve = new Geom_BSplineCurve(poles, knots, mults, 4);
  struct Row {
    double first, last;
    bool boxed;
  } const rows[] = {{0.5 + 2.6666e-9, 0.5 + 4e-9, false}, {0.5 + 2e-9, 0.5 + 6e-8, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.last - row.first);
    BRep_Builder builder;
    TopoDS_Edge edge;
    builder.MakeEdge(edge, curve, 1e-7);
    builder.Range(edge, row.first, row.last);
    const std::vector<Bnd_Box> boxes = kern::detail::PieceBoxes(edge);
    EXPECT_EQ(!boxes.empty(), row.boxed);
    if (row.boxed) {
      EXPECT_LE(boxes.size(), 6u);
    }
  }
}

}  // namespace
