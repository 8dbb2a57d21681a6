#include "kernel/src/EndRunOn.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeHalfSpace.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRep_Tool.hxx>
#include <GeomAbs_SurfaceType.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "kernel/src/ShapeBasics.h"
#include "kernel/src/ShapeBox.h"

namespace kern::detail {

namespace {

// Of a radian: how nearly the end face's normal lies along the edge.
constexpr double kAcross = 1e-6;

// Of the run-on past a sloped end's plane: how far the region's end lies
// clear of it.
constexpr double kPastSlope = 0.05;

// Of the run-on's volume behind the plane: how nearly the body within the
// run-on must fill it, and lie behind the plane, to be the blend's.
constexpr double kSlopeFilled = 1e-6;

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

namespace {

// The volume of what the two solids share; NaN where that cannot be made.
double SharedVolume(const TopoDS_Shape& a, const TopoDS_Shape& b) {
  BRepAlgoAPI_Common common(a, b);
  if (!common.IsDone() || common.HasErrors()) return std::numeric_limits<double>::quiet_NaN();
  return std::fabs(VolumeOf(common.Shape()));
}

// Whether the body within the solid runOn is what of runOn lies behind the
// plane (outward its normal), and that is some material.
bool FilledBehindPlane(const TopoDS_Shape& body, const TopoDS_Shape& runOn, const gp_Pln& plane, const gp_Vec& outward) {
  try {
    const gp_Pnt inside = plane.Location().Translated(-outward);
    const TopoDS_Face face = BRepBuilderAPI_MakeFace(plane).Face();
    const TopoDS_Shape behind = BRepPrimAPI_MakeHalfSpace(face, inside).Solid();
    BRepAlgoAPI_Common within(runOn, body);
    if (!within.IsDone() || within.HasErrors()) return false;
    const double inBody = std::fabs(VolumeOf(within.Shape()));
    const double underPlane = SharedVolume(runOn, behind);
    const double both = SharedVolume(within.Shape(), behind);
    const double allowed = kSlopeFilled * underPlane;
    return underPlane > 0 && std::fabs(inBody - underPlane) <= allowed && std::fabs(both - underPlane) <= allowed;
  } catch (const Standard_Failure&) {
    return false;
  }
}

}  // namespace

EndRunOn RunOnPastSlopedEnds(const TopoDS_Shape& body, const TopoDS_Edge& edge, const TopoDS_Face& left,
                             const TopoDS_Face& right, const TopTools_IndexedDataMapOfShapeListOfShape& edgeFaces,
                             const TopoDS_Face& section, const gp_Pnt& start, const gp_Pnt& end) {
  EndRunOn runOn;
  TopoDS_Vertex first, last;
  TopExp::Vertices(edge, first, last);
  const gp_Vec along(start, end);
  if (first.IsNull() || last.IsNull() || along.Magnitude() < Precision::Confusion()) return runOn;
  std::vector<gp_Pnt> corners;
  for (TopExp_Explorer it(section, TopAbs_VERTEX); it.More(); it.Next())
    corners.push_back(BRep_Tool::Pnt(TopoDS::Vertex(it.Current())));
  for (const bool atStart : {true, false}) {
    const gp_Pnt at = atStart ? start : end;
    const gp_Vec away = (atStart ? -along : along).Normalized();
    // The edge's vertex there, whichever way the edge runs.
    const auto near = [&](const TopoDS_Vertex& v) {
      return BRep_Tool::Pnt(v).Distance(at) <= BRep_Tool::Tolerance(v) + Precision::Confusion();
    };
    const TopoDS_Vertex vertex = near(first) ? first : last;
    if (!near(vertex)) continue;
    const std::vector<TopoDS_Face> others = OtherFacesAt(vertex, edge, left, right, edgeFaces);
    if (others.size() != 1) continue;
    const BRepAdaptor_Surface surface(others.front(), Standard_False);
    if (surface.GetType() != GeomAbs_Plane) continue;
    const gp_Pln plane = surface.Plane();
    // The surface's normal: a plane's axis, against it where its frame is
    // left-handed.
    gp_Vec outward(plane.Axis().Direction());
    if (!plane.Direct()) outward.Reverse();
    if (others.front().Orientation() == TopAbs_REVERSED) outward.Reverse();
    const double slope = outward.Dot(away);
    if (slope <= 0 || outward.Crossed(away).Magnitude() <= kAcross || plane.Distance(at) > Precision::Confusion())
      continue;
    // How far along the edge each corner of the section, carried to this
    // end, lies from the plane; the section lies within their hull.
    double past = 0;
    for (const gp_Pnt& corner : corners)
      past = std::max(past, -gp_Vec(at, corner.Translated(gp_Vec(start, at))).Dot(outward) / slope);
    if (past <= Precision::Confusion()) continue;
    const double length = past * (1 + kPastSlope);
    gp_Trsf moved;
    moved.SetTranslation(gp_Vec(start, at));
    const TopoDS_Shape atEnd = BRepBuilderAPI_Transform(section, moved, Standard_True).Shape();
    BRepPrimAPI_MakePrism prism(atEnd, away * length);
    if (!prism.IsDone() || !FilledBehindPlane(body, prism.Shape(), plane, outward)) continue;
    (atStart ? runOn.start : runOn.end) = length;
  }
  return runOn;
}

}  // namespace kern::detail
