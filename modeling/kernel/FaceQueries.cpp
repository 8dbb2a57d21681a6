/*
 * Answers geometric questions about faces, edges and whole bodies, and can reverse a body. Queries
 * on a reference resolve it and check its kind first; those on a body check that it has a shape.
 * The geometry then runs inside Guard, and results are converted to the kernel's own point and box
 * types. Reverse is the one call here that changes a body.
 */
#include "kernel/FaceQueries.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Surface.hxx>
#include <Precision.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Vec.hxx>

#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/PointConvert.h"
#include "kernel/src/ShapeBox.h"

namespace kern {

using namespace detail;

namespace {

constexpr double kNormalMinimum = 1e-14;

// A stale reference is reported before a wrong kind, so a reference with both faults gives
// StaleReference.
Outcome ResolveAs(const Ref& item, RefKind kind, TopoDS_Shape& out) {
  out = Resolve(item);
  if (out.IsNull()) return Fail(err::StaleReference);
  if (item.kind != kind) return Fail(err::BadArgument);
  return {};
}

ParamBox FaceBox(const TopoDS_Face& face) {
  ParamBox box;
  BRepTools::UVBounds(face, box.uLow, box.uHigh, box.vLow, box.vHigh);
  return box;
}

// One infinite end is enough, so a half-open range counts as unbounded too.
bool Unbounded(double low, double high) { return Precision::IsInfinite(low) || Precision::IsInfinite(high); }

}  // namespace

// The parameters are not checked against the face's boundary, so a point on the surface beyond the
// trimmed face is also answered.
Outcome FacePointAndNormal(const Ref& face, double u, double v, Pt& point, Pt& normal) {
  TopoDS_Shape shape;
  if (Outcome resolved = ResolveAs(face, RefKind::Face, shape); !resolved.ok()) return resolved;
  return Guard([&]() -> Outcome {
    const TopoDS_Face& f = TopoDS::Face(shape);
    BRepAdaptor_Surface surface(f);
    gp_Pnt p;
    gp_Vec du, dv;
    surface.D1(u, v, p, du, dv);
    // Set before the normal is tested, so the point is still filled in when the call fails for
    // want of a normal.
    point = ToPt(p.XYZ());
    gp_Vec n = du.Crossed(dv);
    // The cross product vanishes where a derivative does, as at the pole of a sphere, and
    // normalizing it there would fail.
    if (n.Magnitude() < kNormalMinimum) {
      normal = Pt{};
      return Fail(err::NotDone, "The face has no normal at that point.");
    }
    n.Normalize();
    // The derivatives know only the surface; the flip makes the normal follow the face's
    // orientation.
    if (f.Orientation() == TopAbs_REVERSED) n.Reverse();
    normal = ToPt(n.XYZ());
    return {};
  });
}

Outcome FaceParamBox(const Ref& face, ParamBox& out) {
  TopoDS_Shape shape;
  if (Outcome resolved = ResolveAs(face, RefKind::Face, shape); !resolved.ok()) return resolved;
  return Guard([&]() -> Outcome {
    out = FaceBox(TopoDS::Face(shape));
    return {};
  });
}

// Gives the range of the underlying surface rather than of the trimmed face, except in a direction
// without bounds. For a cylinder face from height 0 to 10, u keeps the full turn from the surface
// while v, endless there, becomes the face's 0 to 10.
Outcome SurfaceParamBox(const Ref& face, ParamBox& out) {
  TopoDS_Shape shape;
  if (Outcome resolved = ResolveAs(face, RefKind::Face, shape); !resolved.ok()) return resolved;
  return Guard([&]() -> Outcome {
    const TopoDS_Face& f = TopoDS::Face(shape);
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(f);
    if (surface.IsNull()) return Fail(err::BadData, "The face has no surface.");
    ParamBox box;
    surface->Bounds(box.uLow, box.uHigh, box.vLow, box.vHigh);
    const bool uOpen = Unbounded(box.uLow, box.uHigh), vOpen = Unbounded(box.vLow, box.vHigh);
    if (uOpen || vOpen) {
      const ParamBox own = FaceBox(f);
      if (uOpen) box.uLow = own.uLow, box.uHigh = own.uHigh;
      if (vOpen) box.vLow = own.vLow, box.vHigh = own.vHigh;
    }
    // Assigned last, so a failure leaves the caller's box untouched.
    out = box;
    return {};
  });
}

Outcome ItemBox(const Ref& item, bool tight, Box& out) {
  // Cleared first, so a refused reference leaves an empty-initialised box and not an old result.
  out = Box{};
  const TopoDS_Shape shape = Resolve(item);
  if (shape.IsNull()) return Fail(err::StaleReference);
  if (item.kind != RefKind::Face && item.kind != RefKind::Edge && item.kind != RefKind::Vertex)
    return Fail(err::BadArgument);
  return Guard([&]() -> Outcome {
    out = ShapeBox(shape, tight);
    return {};
  });
}

Outcome EdgePointAt(const Ref& edge, double fraction, Pt& out) {
  TopoDS_Shape shape;
  if (Outcome resolved = ResolveAs(edge, RefKind::Edge, shape); !resolved.ok()) return resolved;
  return Guard([&]() -> Outcome {
    const TopoDS_Edge& e = TopoDS::Edge(shape);
    // A degenerate edge has no 3D curve to evaluate, so it is refused before the adaptor is built.
    if (BRep_Tool::Degenerated(e)) return Fail(err::BadArgument, "The edge is degenerate.");
    BRepAdaptor_Curve curve(e);
    const double first = curve.FirstParameter(), last = curve.LastParameter();
    // The fraction follows the edge's own direction: over the range 2 to 6, 0.25 gives 3 on a
    // forward edge and 5 on a reversed one. It divides the parameter range, not the length, and is
    // not clamped.
    const double t = e.Orientation() == TopAbs_REVERSED ? last - fraction * (last - first)
                                                        : first + fraction * (last - first);
    out = ToPt(curve.Value(t).XYZ());
    return {};
  });
}

namespace {

Outcome ShapeDistance(const TopoDS_Shape& a, const TopoDS_Shape& b, Pt& onA, Pt& onB, double& distance) {
  return Guard([&]() -> Outcome {
    BRepExtrema_DistShapeShape extrema(a, b);
    // Several pairs of points may be equally near; the first is taken, and solutions count from 1.
    if (!extrema.IsDone() || extrema.NbSolution() < 1) return Fail(err::NotDone);
    onA = ToPt(extrema.PointOnShape1(1).XYZ());
    onB = ToPt(extrema.PointOnShape2(1).XYZ());
    distance = extrema.Value();
    return {};
  });
}

}  // namespace

Outcome Distance(const Body& a, const Body& b, Pt& onA, Pt& onB, double& distance) {
  const TopoDS_Shape& shapeA = Data(a).shape;
  const TopoDS_Shape& shapeB = Data(b).shape;
  // Both shapes are checked before the search, so an empty body gets its own error instead of
  // NotDone.
  if (shapeA.IsNull() || shapeB.IsNull()) return Fail(err::EmptyBody);
  return ShapeDistance(shapeA, shapeB, onA, onB, distance);
}

Outcome PointDistance(const Body& body, const Pt& point, Pt& closest, double& distance) {
  const TopoDS_Shape& shape = Data(body).shape;
  if (shape.IsNull()) return Fail(err::EmptyBody);
  Pt onPoint;
  return Guard([&]() -> Outcome {
    // The point becomes a vertex so that the shape search can serve here too. The body goes first,
    // which makes closest the point on the body; the point on the vertex is dropped.
    const TopoDS_Shape vertex = BRepBuilderAPI_MakeVertex(gp_Pnt(point.x, point.y, point.z)).Shape();
    return ShapeDistance(shape, vertex, closest, onPoint, distance);
  });
}

// Flips the orientation of the whole shape without touching its geometry, so a second call
// restores the first orientation.
Outcome Reverse(Body& body) {
  BodyData& data = Data(body);
  if (data.shape.IsNull()) return Fail(err::EmptyBody);
  return Guard([&]() -> Outcome {
    // The reversed shape shares its items, so the attribute table stays valid.
    data.SetShape(data.shape.Reversed());
    return {};
  });
}

}  // namespace kern
