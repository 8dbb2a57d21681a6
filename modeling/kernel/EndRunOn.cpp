#include "kernel/src/EndRunOn.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRep_Tool.hxx>
#include <GeomAbs_SurfaceType.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Pln.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <vector>

#include "kernel/src/ShapeBox.h"

namespace kern::detail {

namespace {

// Of a radian: how nearly the end face's normal lies along the edge.
constexpr double kAcross = 1e-6;

// The faces at the vertex other than left and right, found through the
// edges of those two that end there.
std::vector<TopoDS_Face> OtherFacesAt(const TopoDS_Vertex& vertex, const TopoDS_Edge& edge, const TopoDS_Face& left,
                                      const TopoDS_Face& right,
                                      const TopTools_IndexedDataMapOfShapeListOfShape& edgeFaces) {
  std::vector<TopoDS_Face> others;
  for (const TopoDS_Face& face : {left, right})
    for (TopExp_Explorer it(face, TopAbs_EDGE); it.More(); it.Next()) {
      const TopoDS_Edge& e = TopoDS::Edge(it.Current());
      if (e.IsSame(edge) || !edgeFaces.Contains(e)) continue;
      TopoDS_Vertex a, b;
      TopExp::Vertices(e, a, b);
      if (!a.IsSame(vertex) && !b.IsSame(vertex)) continue;
      for (const TopoDS_Shape& f : edgeFaces.FindFromKey(e))
        if (!f.IsSame(left) && !f.IsSame(right) &&
            std::none_of(others.begin(), others.end(), [&](const TopoDS_Face& o) { return o.IsSame(f); }))
          others.push_back(TopoDS::Face(f));
    }
  return others;
}

}  // namespace

EndRunOn RunOnPastEnds(const TopoDS_Shape& body, const TopoDS_Edge& edge, const TopoDS_Face& left,
                       const TopoDS_Face& right, const TopTools_IndexedDataMapOfShapeListOfShape& edgeFaces,
                       double length) {
  EndRunOn runOn;
  if (BRep_Tool::IsClosed(edge)) return runOn;
  const BRepAdaptor_Curve curve(edge);
  TopoDS_Vertex first, last;
  TopExp::Vertices(edge, first, last);
  if (first.IsNull() || last.IsNull()) return runOn;
  const Box box = ShapeBox(body, true);
  const auto behind = [&](const gp_Pnt& at, const gp_Vec& away) {
    const double slack = 10 * Precision::Confusion();
    for (const double x : {box.low.x, box.high.x})
      for (const double y : {box.low.y, box.high.y})
        for (const double z : {box.low.z, box.high.z})
          if (gp_Vec(at, gp_Pnt(x, y, z)).Dot(away) > slack) return false;
    return true;
  };
  for (const bool atStart : {true, false}) {
    const double t = atStart ? curve.FirstParameter() : curve.LastParameter();
    gp_Pnt at;
    gp_Vec tangent;
    curve.D1(t, at, tangent);
    if (tangent.Magnitude() < Precision::Confusion()) continue;
    const gp_Vec away = (atStart ? -tangent : tangent).Normalized();
    const std::vector<TopoDS_Face> others = OtherFacesAt(atStart ? first : last, edge, left, right, edgeFaces);
    if (others.size() != 1) continue;
    const BRepAdaptor_Surface surface(others.front(), Standard_False);
    if (surface.GetType() != GeomAbs_Plane) continue;
    const gp_Pln plane = surface.Plane();
    gp_Vec outward(plane.Axis().Direction());
    if (others.front().Orientation() == TopAbs_REVERSED) outward.Reverse();
    if (outward.Dot(away) <= 0 || outward.Crossed(away).Magnitude() > kAcross ||
        plane.Distance(at) > Precision::Confusion() || !behind(at, away))
      continue;
    (atStart ? runOn.start : runOn.end) = length;
  }
  return runOn;
}

}  // namespace kern::detail
