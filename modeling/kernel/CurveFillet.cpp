/*
 * Builds the fillet arc between two coplanar edges as a new free edge and leaves the given edges
 * as they are. Both edges must have a curve and share a plane. Where they cross, the crossing
 * nearest the midpoint of the picks splits them, the part on each pick's side is cut out, and the
 * arc is sought between those parts near the crossing. Otherwise the whole edges go to the same
 * fillet step, with the midpoint as the guide.
 */
#include "kernel/CurveFillet.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepLib_FindSurface.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <ChFi2d_FilletAPI.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Precision.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Plane.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <gp_Pln.hxx>

#include <cmath>
#include <optional>

#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/PointConvert.h"

namespace kern {

using namespace detail;

namespace {

// Edges closer than this cross.
constexpr double kCrossing = 1e-6;
// How far the edges may stand off the plane they share.
constexpr double kFlat = 1e-6;

// An edge's curve in model space with the edge's stretch of it.
struct EdgeStretch {
  Handle(Geom_Curve) curve;
  double first = 0, last = 0;

  // The parameter of the curve's point nearest p within the stretch.
  double ParamOf(const gp_Pnt& p) const {
    GeomAPI_ProjectPointOnCurve foot(p, curve, first, last);
    if (foot.NbPoints() > 0) return foot.LowerDistanceParameter();
    // The projection yields perpendicular feet within first .. last, so a point beyond an end may
    // have none; the nearer end then stands in for it.
    return p.Distance(curve->Value(first)) <= p.Distance(curve->Value(last)) ? first : last;
  }
  // The part from the crossing on to the end on the pick's side.
  std::optional<TopoDS_Edge> From(const gp_Pnt& crossing, const gp_Pnt& pick) const {
    // On a stretch 0 .. 10 with the crossing at 4, a pick at 7 keeps 4 .. 10 and a pick at 2 keeps
    // 0 .. 4. A pick exactly at the crossing keeps the upper part.
    const double at = ParamOf(crossing), kept = ParamOf(pick);
    const double u0 = kept >= at ? at : first, u1 = kept >= at ? last : at;
    // Nothing is left when the crossing is the very end the pick lies at, and an edge cannot be
    // built on an empty range.
    if (!(u1 - u0 > Precision::PConfusion())) return std::nullopt;
    BRepBuilderAPI_MakeEdge piece(curve, u0, u1);
    if (!piece.IsDone()) return std::nullopt;
    return piece.Edge();
  }
};

std::optional<EdgeStretch> StretchOf(const TopoDS_Edge& edge) {
  EdgeStretch s;
  s.curve = BRep_Tool::Curve(edge, s.first, s.last);
  if (s.curve.IsNull()) return std::nullopt;
  return s;
}

std::optional<gp_Pln> CommonPlane(const TopoDS_Edge& a, const TopoDS_Edge& b) {
  // The surface finder takes a single shape, so the two edges are wrapped in a compound; its last
  // argument restricts the search to planes.
  TopoDS_Compound both;
  BRep_Builder builder;
  builder.MakeCompound(both);
  builder.Add(both, a);
  builder.Add(both, b);
  BRepLib_FindSurface find(both, kFlat, Standard_True);
  if (!find.Found()) return std::nullopt;
  const Handle(Geom_Plane) plane = Handle(Geom_Plane)::DownCast(find.Surface());
  if (plane.IsNull()) return std::nullopt;
  gp_Pln out = plane->Pln();
  // The finder returns the surface apart from its location; without this step the plane would miss
  // the edges of a moved shape.
  if (!find.Location().IsIdentity()) out.Transform(find.Location().Transformation());
  return out;
}

// Of the points where the edges cross, the one nearest the point.
std::optional<gp_Pnt> CrossingNear(const TopoDS_Edge& a, const TopoDS_Edge& b, const gp_Pnt& near) {
  BRepExtrema_DistShapeShape distance(a, b);
  // The solutions all lie at the smallest distance, so if that exceeds kCrossing the edges do not
  // cross at all.
  if (!distance.IsDone() || distance.NbSolution() < 1 || distance.Value() > kCrossing) return std::nullopt;
  std::optional<gp_Pnt> best;
  for (int i = 1; i <= distance.NbSolution(); ++i) {
    const gp_Pnt p = distance.PointOnShape1(i);
    if (!best || p.Distance(near) < best->Distance(near)) best = p;
  }
  return best;
}

std::optional<TopoDS_Edge> Fillet(const TopoDS_Edge& a, const TopoDS_Edge& b, const gp_Pln& plane, double radius,
                                  const gp_Pnt& near) {
  ChFi2d_FilletAPI fillet(a, b, plane);
  if (!fillet.Perform(radius) || fillet.NbResults(near) < 1) return std::nullopt;
  TopoDS_Edge trimmedA, trimmedB;
  // The shortened copies of the two edges are required by the call but dropped here; only the arc
  // is handed on.
  const TopoDS_Edge arc = fillet.Result(near, trimmedA, trimmedB);
  if (arc.IsNull()) return std::nullopt;
  return arc;
}

}  // namespace

Outcome CurveFillet(const Ref& a, const Ref& b, double radius, const Pt& pickA, const Pt& pickB, BodyPtr& out) {
  out.reset();
  if (!(radius > 0) || !std::isfinite(radius)) return Fail(err::BadArgument, "The fillet radius must be above 0.");
  const TopoDS_Shape shapeA = Resolve(a), shapeB = Resolve(b);
  if (shapeA.IsNull() || shapeB.IsNull() || a.kind != RefKind::Edge || b.kind != RefKind::Edge)
    return Fail(err::StaleReference);
  return Guard([&]() -> Outcome {
    const TopoDS_Edge& ea = TopoDS::Edge(shapeA);
    const TopoDS_Edge& eb = TopoDS::Edge(shapeB);
    const std::optional<EdgeStretch> sa = StretchOf(ea), sb = StretchOf(eb);
    const std::optional<gp_Pln> plane = CommonPlane(ea, eb);
    if (!sa || !sb || !plane) return Fail(err::NotDone, "The curves lie in no common plane.");
    const gp_Pnt pa = ToPnt(pickA), pb = ToPnt(pickB);
    // With crossings at x = 0 and x = 10 and picks at x = 7 and x = 9, the midpoint at 8 selects
    // the crossing at 10.
    const gp_Pnt middle((pa.XYZ() + pb.XYZ()) / 2);
    std::optional<TopoDS_Edge> arc;
    if (const std::optional<gp_Pnt> crossing = CrossingNear(ea, eb, middle)) {
      // The arc fills the corner between the parts the picks keep.
      const std::optional<TopoDS_Edge> partA = sa->From(*crossing, pa), partB = sb->From(*crossing, pb);
      // If either pick leaves no part, arc stays empty and the call ends in NotDone below.
      if (partA && partB) arc = Fillet(*partA, *partB, *plane, radius, *crossing);
    } else {
      arc = Fillet(ea, eb, *plane, radius, middle);
    }
    if (!arc) return Fail(err::NotDone, "No fillet of this radius fits between the curves.");
    out = MakeBody(*arc, BodyKind::Edge);
    return {};
  });
}

}  // namespace kern
