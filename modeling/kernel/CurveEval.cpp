/*
 * Answers questions about one edge: point and derivatives, curvature, nearest foot, arc length and
 * sense. Nearly all of it speaks in a fraction t that runs from 0 to 1 along the edge's own sense,
 * and EdgeRange translates that to the curve's parameter. The public queries go through WithEdge,
 * which resolves the reference, rejects what has no curve, and hands the work an adaptor and range
 * from a small per-thread cache. Foot searches use the edge's underlying curve instead of that
 * adaptor, and FootAt puts their result into the edge's terms.
 */
#include "kernel/CurveEval.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Curve.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "kernel/src/BodyCaches.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/PointConvert.h"
#include "kernel/src/SplineFeet.h"

namespace kern {

using namespace detail;

namespace {

struct EdgeRange {
  double first = 0, last = 0;
  bool reversed = false;
  double ParamAt(double t) const { return reversed ? last - t * (last - first) : first + t * (last - first); }
  double TAt(double u) const {
    const double span = last - first;
    // An empty range has no fraction to compute; 0 avoids the division.
    if (span == 0) return 0;
    return reversed ? (last - u) / span : (u - first) / span;
  }
  // d(parameter)/dt.
  double Scale() const { return reversed ? -(last - first) : last - first; }
};

// The last few edges evaluated, with their adaptors: building one copies a
// placed edge's curve, and callers ask of the same curves many times in a
// row (a solve alternating between two curves, a curve sampled point by
// point). An entry serves only the same edge in the same place and sense
// of the same state of its body; it holds the edge, so its item cannot be
// reused for another.
struct CachedEdge {
  // Compared as an address only; nothing here reads through it.
  const Body* owner = nullptr;
  TopoDS_Shape edge;
  std::uint64_t generation = 0;
  std::optional<BRepAdaptor_Curve> curve;
  EdgeRange range;
};

constexpr size_t kCachedEdges = 4;

struct EdgeCache {
  std::array<CachedEdge, kCachedEdges> entries;
  size_t next = 0;

  // Slots are refilled in rotation, whatever their last use. The returned reference stays good
  // only until its slot is refilled or forgotten, so use it at once and don't keep it.
  const CachedEdge& Get(const Body* owner, const TopoDS_Edge& e, std::uint64_t generation) {
    for (const CachedEdge& entry : entries)
      if (entry.curve && entry.owner == owner && entry.generation == generation && entry.edge.IsEqual(e))
        return entry;
    CachedEdge& entry = entries[next];
    next = (next + 1) % kCachedEdges;
    // If building the adaptor throws, the slot is left without a curve and the lookup above skips
    // it, whatever its other fields still say.
    entry.curve.reset();
    entry.curve.emplace(e);
    entry.owner = owner;
    entry.edge = e;
    entry.generation = generation;
    entry.range = {entry.curve->FirstParameter(), entry.curve->LastParameter(), e.Orientation() == TopAbs_REVERSED};
    return entry;
  }

  void Forget(const Body* owner) {
    for (CachedEdge& entry : entries)
      if (entry.owner == owner) entry = CachedEdge{};
  }
};

thread_local EdgeCache gEdgeCache;

template <class Work>
Outcome WithEdge(const Ref& edge, Work&& work) {
  // Resolving comes first, so a stale reference is reported as stale even when its kind is wrong
  // too.
  const TopoDS_Shape shape = Resolve(edge);
  if (shape.IsNull()) return Fail(err::StaleReference);
  if (edge.kind != RefKind::Edge) return Fail(err::BadArgument);
  return Guard([&]() -> Outcome {
    const TopoDS_Edge& e = TopoDS::Edge(shape);
    if (BRep_Tool::Degenerated(e)) return Fail(err::BadArgument, "The edge has no curve.");
    const CachedEdge& cached = gEdgeCache.Get(edge.owner, e, edge.generation);
    return work(e, *cached.curve, cached.range);
  });
}

// The carrier is evaluated in its own coordinates and the results are then moved by place. The
// tangent is a unit vector along the edge's sense, or zero where the derivative is too short to
// normalise.
Outcome FootAt(const Handle(Geom_Curve)& carrier, const TopLoc_Location& place, double u, const EdgeRange& range,
              Pt& foot, Pt& tangent, double& t) {
  gp_Pnt f;
  gp_Vec d;
  carrier->D1(u, f, d);
  if (!place.IsIdentity()) {
    f.Transform(place.Transformation());
    d.Transform(place.Transformation());
  }
  if (range.reversed) d.Reverse();
  foot = ToPt(f.XYZ());
  tangent = d.Magnitude() > 1e-14 ? ToPt(d.Normalized().XYZ()) : Pt{};
  t = range.TAt(u);
  return {};
}

// Every foot of the curve carrying the edge, by the kernel's projection.
Outcome FullSearchFoot(const TopoDS_Edge& e, const Pt& point, const EdgeRange& range, Pt& foot, Pt& tangent,
                       double& t) {
  double first = 0, last = 0;
  // This overload returns the curve already placed, hence the identity location passed to FootAt.
  // The whole carrier is searched, not just the edge's part, so t can fall outside 0 to 1. Only
  // perpendicular feet count, so a bounded curve may offer none.
  const Handle(Geom_Curve) carrier = BRep_Tool::Curve(e, first, last);
  if (carrier.IsNull()) return Fail(err::NotDone);
  GeomAPI_ProjectPointOnCurve projection;
  projection.Init(gp_Pnt(point.x, point.y, point.z), carrier);
  if (projection.NbPoints() < 1) return Fail(err::NotDone);
  return FootAt(carrier, TopLoc_Location(), projection.LowerDistanceParameter(), range, foot, tangent, t);
}

}  // namespace

void detail::ForgetCachedEdges(const Body& body) { gEdgeCache.Forget(&body); }

Outcome EdgeDerivatives(const Ref& edge, double t, Pt& point, Pt& derivative, Pt& curvature) {
  return WithEdge(edge, [&](const TopoDS_Edge&, const BRepAdaptor_Curve& curve, const EdgeRange& range) -> Outcome {
    gp_Pnt p;
    gp_Vec d1, d2;
    curve.D2(range.ParamAt(t), p, d1, d2);
    // Chain rule for derivatives by t: the map is linear, so the first scales by s and the second
    // by s squared, which drops the sign of a reversed edge.
    const double s = range.Scale();
    d1 *= s;
    d2 *= s * s;
    point = ToPt(p.XYZ());
    derivative = ToPt(d1.XYZ());
    const double speed = d1.Magnitude();
    // The curvature formula divides by speed, so a stalled point reports zero curvature and still
    // succeeds. Elsewhere the vector's length is 1/radius: on a circle of radius 2 with d1 =
    // (0,2,0) and d2 = (-2,0,0) it is (-8,0,0) / 16 = (-0.5,0,0).
    if (speed < 1e-14) {
      curvature = Pt{};
      return {};
    }
    // k N = (d1 x d2) x d1 / |d1|^4
    const gp_Vec k = d1.Crossed(d2).Crossed(d1) / (speed * speed * speed * speed);
    curvature = ToPt(k.XYZ());
    return {};
  });
}

Outcome EdgeClosestPoint(const Ref& edge, const Pt& point, Pt& foot, Pt& tangent, double& t) {
  return WithEdge(edge, [&](const TopoDS_Edge& e, const BRepAdaptor_Curve&, const EdgeRange& range) -> Outcome {
    // B-spline curves are searched in their own place, without the copy
    // a placed edge's curve would take per question.
    TopLoc_Location place;
    double first = 0, last = 0;
    const Handle(Geom_Curve) own = BRep_Tool::Curve(e, place, first, last);
    if (own.IsNull()) return Fail(err::NotDone);
    gp_Pnt p(point.x, point.y, point.z);
    // Moving the point back into the curve's space replaces moving the curve; FootAt applies the
    // place forward again.
    if (!place.IsIdentity()) p.Transform(place.Transformation().Inverted());
    double u = 0;
    switch (NearestBSplineFoot(Handle(Geom_BSplineCurve)::DownCast(own), p, u)) {
      case FootSearch::kFound:
        return FootAt(own, place, u, range, foot, tangent, t);
      case FootSearch::kNone:
        return Fail(err::NotDone);
      // Only this case falls back to the full search; kNone above is a final answer.
      case FootSearch::kUnsupported:
        break;
    }
    return FullSearchFoot(e, point, range, foot, tangent, t);
  });
}

Outcome EdgeClosestPointFullSearch(const Ref& edge, const Pt& point, Pt& foot, Pt& tangent, double& t) {
  return WithEdge(edge, [&](const TopoDS_Edge& e, const BRepAdaptor_Curve&, const EdgeRange& range) -> Outcome {
    return FullSearchFoot(e, point, range, foot, tangent, t);
  });
}

Outcome EdgeLengthBetween(const Ref& edge, double t0, double t1, double& length) {
  return WithEdge(edge, [&](const TopoDS_Edge&, const BRepAdaptor_Curve& curve, const EdgeRange& range) -> Outcome {
    // The fractions are ordered and clamped to the edge, but a reversed range flips their order
    // again, hence the second min and max. On 2 to 6 reversed, t0 = 0.75 and t1 = 0.25 give a = 5
    // and b = 3, measured from 3 to 5.
    const double a = range.ParamAt(std::clamp(std::min(t0, t1), 0.0, 1.0));
    const double b = range.ParamAt(std::clamp(std::max(t0, t1), 0.0, 1.0));
    length = GCPnts_AbscissaPoint::Length(curve, std::min(a, b), std::max(a, b));
    return {};
  });
}

Outcome EdgeWorkingRange(const Ref& edge, double& start, double& end) {
  return WithEdge(edge, [&](const TopoDS_Edge&, const BRepAdaptor_Curve&, const EdgeRange& range) -> Outcome {
    // A reversed edge uses the negated curve parameter, so the range still ascends along the edge:
    // 2 to 6 becomes -6 to -2.
    start = range.reversed ? -range.last : range.first;
    end = range.reversed ? -range.first : range.last;
    return {};
  });
}

Outcome EdgeRunsAgainstCurve(const Ref& edge, bool& reversed) {
  return WithEdge(edge, [&](const TopoDS_Edge&, const BRepAdaptor_Curve&, const EdgeRange& range) -> Outcome {
    reversed = range.reversed;
    return {};
  });
}

Outcome EdgeWorkingDerivatives(const Ref& edge, double t, Pt& point, Pt& first, Pt& second) {
  return WithEdge(edge, [&](const TopoDS_Edge&, const BRepAdaptor_Curve& curve, const EdgeRange& range) -> Outcome {
    gp_Pnt p;
    gp_Vec d1, d2;
    curve.D2(range.ParamAt(t), p, d1, d2);
    // Here t is still the 0 to 1 fraction, but the derivatives are by the working parameter of
    // EdgeWorkingRange, without Scale. Negating the parameter flips the first derivative and
    // leaves the second unchanged.
    if (range.reversed) d1.Reverse();
    point = ToPt(p.XYZ());
    first = ToPt(d1.XYZ());
    second = ToPt(d2.XYZ());
    return {};
  });
}

}  // namespace kern
