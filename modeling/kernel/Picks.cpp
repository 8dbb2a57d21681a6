/*
 * Answers picks on a body and measures its faces and edges. The ray picks walk the body's shape
 * and return hits sorted by distance along the ray, while the other queries first resolve a
 * reference and refuse one that is stale or of the wrong kind. Face picks share one cached
 * intersector, keyed by body, generation and tolerance; edge picks test each edge afresh. Geometry
 * work runs inside Guard, which yields the outcome.
 */
#include "kernel/Picks.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRep_Tool.hxx>
#include <BndLib_Add3dCurve.hxx>
#include <Bnd_Box.hxx>
#include <Extrema_ExtCC.hxx>
#include <Extrema_ExtPC.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <GeomAbs_CurveType.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Geom_Line.hxx>
#include <TopLoc_Location.hxx>
#include <Geom_Surface.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <IntCurvesFace_ShapeIntersector.hxx>
#include <TopoDS.hxx>
#include <gp_Lin.hxx>

#include <algorithm>
#include <cmath>
#include <memory>

#include "kernel/src/BodyCaches.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/PointConvert.h"

namespace kern {

using namespace detail;

namespace {

// Ray directions are unit vectors, so parameters along a ray are lengths, and this is the farthest
// one searched.
constexpr double kFar = 1e12;
// Slack added to an edge's box before a ray is tested against it.
constexpr double kBoxMargin = 1e-7;

// For an edge on a line: 1 when the box of its ends, widened by `widen`,
// misses the line, else 0; -1 for an edge on any other curve.
int StraightEdgeBoxMisses(const TopoDS_Edge& edge, const gp_Lin& line, double widen) {
  TopLoc_Location location;
  double first = 0, last = 0;
  const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, location, first, last);
  // Only a bare line qualifies. Any other curve type, even a trimmed line, gets -1 and is boxed
  // through an adaptor by the caller.
  if (curve.IsNull() || curve->DynamicType() != STANDARD_TYPE(Geom_Line)) return -1;
  gp_Pnt a = curve->Value(first), b = curve->Value(last);
  // This form of BRep_Tool::Curve returns the curve without the edge's placement, so the ends must
  // be moved before they are boxed.
  if (!location.IsIdentity()) {
    a.Transform(location.Transformation());
    b.Transform(location.Transformation());
  }
  Bnd_Box box;
  box.Add(a);
  box.Add(b);
  box.Enlarge(widen);
  return box.IsOut(line) ? 1 : 0;
}

bool UnitRay(const Pt& origin, const Pt& direction, gp_Lin& line) {
  const gp_Vec d(direction.x, direction.y, direction.z);
  // Written as a negated comparison so that a NaN length is refused too. gp_Dir throws on a zero
  // vector, and the callers run this before they enter Guard.
  if (!(d.Magnitude() > 1e-14)) return false;
  line = gp_Lin(ToPnt(origin), gp_Dir(d));
  return true;
}

// The last loaded intersector, kept while its body stays unchanged, so that
// repeated picks on one body load it once. Main thread only.
struct IntersectorCache {
  const Body* body = nullptr;
  std::uint64_t generation = 0;
  double tolerance = -1;
  std::unique_ptr<IntCurvesFace_ShapeIntersector> intersector;
};

IntersectorCache gIntersectorCache;

// Loads again when the body, its generation or the tolerance differs, so picks that alternate
// between radii reload each time. The reference holds only until the next reload or
// ForgetLoadedIntersector.
IntCurvesFace_ShapeIntersector& LoadedIntersector(const Body& body, double tolerance) {
  IntersectorCache& cache = gIntersectorCache;
  const BodyData& data = Data(body);
  if (!cache.intersector || cache.body != &body || cache.generation != data.generation ||
      cache.tolerance != tolerance) {
    // The key is written only after Load has succeeded. If it throws, the empty pointer makes the
    // next call load afresh.
    cache.intersector.reset();
    auto loaded = std::make_unique<IntCurvesFace_ShapeIntersector>();
    loaded->Load(data.shape, tolerance);
    cache.intersector = std::move(loaded);
    cache.body = &body;
    cache.generation = data.generation;
    cache.tolerance = tolerance;
  }
  return *cache.intersector;
}

}  // namespace

// The cache knows a body by address and generation alone, so another body later placed at the same
// address could match a leftover entry.
void detail::ForgetLoadedIntersector(const Body& body) {
  if (gIntersectorCache.body == &body) gIntersectorCache = IntersectorCache{};
}

Outcome RayTest(Body& body, const Pt& origin, const Pt& direction, double radius, int maxHits,
                std::vector<RayHit>& hits) {
  hits.clear();
  const BodyData& data = Data(body);
  if (data.shape.IsNull()) return Fail(err::EmptyBody);
  gp_Lin line;
  if (!UnitRay(origin, direction, line)) return Fail(err::BadArgument, "The ray has no direction.");
  // The radius serves as the intersector's tolerance and as the distance searched behind the
  // origin, so a hit's parameter can be slightly negative.
  const double tolerance = radius > 0 ? radius : 0.001;
  return Guard([&]() -> Outcome {
    IntCurvesFace_ShapeIntersector& intersector = LoadedIntersector(body, tolerance);
    intersector.Perform(line, -tolerance, kFar);
    if (!intersector.IsDone()) return Fail(err::NotDone);
    const auto& faces = data.Map(TopAbs_FACE);
    for (int i = 1; i <= intersector.NbPnt(); ++i) {
      const int index = faces.FindIndex(intersector.Face(i));
      if (index <= 0) continue;
      hits.push_back({intersector.WParameter(i), MakeRef(body, TopAbs_FACE, index), intersector.UParameter(i),
                      intersector.VParameter(i)});
    }
    // Sorting comes before the cut so that the nearest hits survive: parameters 5, 2, 9 with
    // maxHits 2 leave 2 and 5. A negative maxHits keeps all, 0 keeps none.
    std::stable_sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) { return a.param < b.param; });
    if (maxHits >= 0 && hits.size() > static_cast<size_t>(maxHits)) hits.resize(static_cast<size_t>(maxHits));
    return {};
  });
}

// Gives at most one hit per edge, at its point nearest the ray's line among the two ends and the
// extrema. Hits are ordered by distance along the ray, not by distance from it.
Outcome EdgesAlongRay(Body& body, const Pt& origin, const Pt& direction, double radius,
                      std::vector<EdgeHit>& hits) {
  hits.clear();
  const BodyData& data = Data(body);
  if (data.shape.IsNull()) return Fail(err::EmptyBody);
  gp_Lin line;
  if (!UnitRay(origin, direction, line)) return Fail(err::BadArgument, "The ray has no direction.");
  const double reach = radius > 0 ? radius : 0.001;
  return Guard([&]() -> Outcome {
    Handle(Geom_Line) rayCurve = new Geom_Line(line);
    GeomAdaptor_Curve ray(rayCurve, 0, kFar);
    const auto& edges = data.Map(TopAbs_EDGE);
    for (int i = 1; i <= edges.Extent(); ++i) {
      const TopoDS_Edge& edge = TopoDS::Edge(edges(i));
      if (BRep_Tool::Degenerated(edge) || !BRep_Tool::IsGeometric(edge)) continue;
      // An edge whose box, widened by the reach, misses the ray's line has
      // no point within reach; the curve-to-curve extrema are far dearer.
      // A straight edge is boxed by its ends without an adaptor.
      const double widen = BRep_Tool::Tolerance(edge) + reach + kBoxMargin;
      const int straight = StraightEdgeBoxMisses(edge, line, widen);
      if (straight == 1) continue;
      BRepAdaptor_Curve curve(edge);
      if (straight < 0) {
        Bnd_Box box;
        BndLib_Add3dCurve::Add(curve, 0, box);
        box.Enlarge(widen);
        // A void box counts as out of every line, so without the first test an edge that could not
        // be boxed would be dropped unexamined.
        if (!box.IsVoid() && box.IsOut(line)) continue;
      }
      // Starting at the reach makes it the limit. With a reach of 0.5, an end at 0.8 is refused,
      // one at 0.4 is taken, and an extremum at 0.1 then replaces it.
      double best = reach, bestParam = 0;
      gp_Pnt bestPoint;
      bool found = false;
      auto offer = [&](const gp_Pnt& onEdge) {
        const double t = gp_Vec(line.Location(), onEdge).Dot(gp_Vec(line.Direction()));
        // The box tests use the whole infinite line, so edges behind the origin get this far and
        // are turned away here.
        if (t < 0) return;
        const double d = line.Distance(onEdge);
        if (d <= best) {
          best = d;
          bestParam = t;
          bestPoint = onEdge;
          found = true;
        }
      };
      // Extrema are found where the connecting segment is perpendicular to both curves, so a
      // nearest point at an end of the edge would be missed without these two offers.
      offer(curve.Value(curve.FirstParameter()));
      offer(curve.Value(curve.LastParameter()));
      Extrema_ExtCC extrema(ray, curve);
      // A parallel pair has endless solutions and no single points to read, so such an edge is
      // judged by its ends alone.
      if (extrema.IsDone() && !extrema.IsParallel())
        for (int k = 1; k <= extrema.NbExt(); ++k) {
          Extrema_POnCurv onRay, onEdge;
          extrema.Points(k, onRay, onEdge);
          offer(onEdge.Value());
        }
      if (found) hits.push_back({bestParam, MakeRef(body, TopAbs_EDGE, i), ToPt(bestPoint)});
    }
    std::stable_sort(hits.begin(), hits.end(), [](const EdgeHit& a, const EdgeHit& b) { return a.param < b.param; });
    return {};
  });
}

Outcome ClosestPointOnFace(const Ref& face, const Pt& point, Pt& foot, double& u, double& v) {
  const TopoDS_Shape shape = Resolve(face);
  if (shape.IsNull() || face.kind != RefKind::Face) return Fail(err::StaleReference);
  return Guard([&]() -> Outcome {
    const TopoDS_Vertex vertex = BRepBuilderAPI_MakeVertex(ToPnt(point));
    BRepExtrema_DistShapeShape distance(vertex, shape);
    if (!distance.IsDone() || distance.NbSolution() < 1) return Fail(err::NotDone);
    // Where several points of the face are equally near, the first solution is taken.
    const gp_Pnt onFace = distance.PointOnShape2(1);
    foot = ToPt(onFace);
    // The face parameters can be read from the solution only when it lies in the face's interior,
    // not on an edge or vertex.
    if (distance.SupportTypeShape2(1) == BRepExtrema_IsInFace) {
      distance.ParOnFaceS2(1, u, v);
      return {};
    }
    // On the boundary: the parameters of that point on the face's surface.
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(TopoDS::Face(shape));
    // Projects the foot rather than the given point, so that u and v belong to the boundary point
    // even where the untrimmed surface comes nearer to the given point.
    GeomAPI_ProjectPointOnSurf projection(onFace, surface);
    if (projection.NbPoints() < 1) return Fail(err::NotDone);
    projection.LowerDistanceParameters(u, v);
    return {};
  });
}

Outcome FaceNormalAt(const Ref& face, double u, double v, Pt& normal) {
  const TopoDS_Shape shape = Resolve(face);
  if (shape.IsNull() || face.kind != RefKind::Face) return Fail(err::StaleReference);
  return Guard([&]() -> Outcome {
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(TopoDS::Face(shape));
    GeomLProp_SLProps props(surface, u, v, 1, 1e-9);
    // Fails where the surface has no normal, as at the apex of a cone.
    if (!props.IsNormalDefined()) return Fail(err::NotDone);
    gp_Dir n = props.Normal();
    // The surface's normal takes no account of the face's orientation: a plane with normal (0, 0,
    // 1) under a reversed face gives (0, 0, -1).
    if (shape.Orientation() == TopAbs_REVERSED) n.Reverse();
    normal = {n.X(), n.Y(), n.Z()};
    return {};
  });
}

int EdgeCurveKind(const Ref& edge) {
  const TopoDS_Shape shape = Resolve(edge);
  if (shape.IsNull() || edge.kind != RefKind::Edge) return 0;
  const TopoDS_Edge& e = TopoDS::Edge(shape);
  if (BRep_Tool::Degenerated(e) || !BRep_Tool::IsGeometric(e)) return 0;
  int kind = 0;
  // Guard's outcome is dropped here, so a failed query shows only as the kind staying 0, the same
  // answer as for a stale reference or a degenerate edge.
  Guard([&]() -> Outcome {
    switch (BRepAdaptor_Curve(e).GetType()) {
      case GeomAbs_Line: kind = 1; break;
      case GeomAbs_Circle:
      case GeomAbs_Ellipse: kind = 2; break;
      default: kind = 11; break;
    }
    return {};
  });
  return kind;
}

int FaceSurfaceKind(const Ref& face) {
  const TopoDS_Shape shape = Resolve(face);
  if (shape.IsNull() || face.kind != RefKind::Face) return 0;
  int kind = 0;
  Guard([&]() -> Outcome {
    // Standard_False skips working out the face's parameter bounds, which the surface type does
    // not depend on.
    switch (BRepAdaptor_Surface(TopoDS::Face(shape), Standard_False).GetType()) {
      case GeomAbs_Plane: kind = 1; break;
      case GeomAbs_Cylinder:
      case GeomAbs_Cone: kind = 2; break;
      case GeomAbs_Sphere: kind = 3; break;
      case GeomAbs_Torus: kind = 4; break;
      default: kind = 6; break;
    }
    return {};
  });
  return kind;
}

Outcome EdgeParamRange(const Ref& edge, double& first, double& last) {
  const TopoDS_Shape shape = Resolve(edge);
  if (shape.IsNull() || edge.kind != RefKind::Edge) return Fail(err::StaleReference);
  return Guard([&]() -> Outcome {
    BRepAdaptor_Curve curve(TopoDS::Edge(shape));
    first = curve.FirstParameter();
    last = curve.LastParameter();
    return {};
  });
}

Outcome EdgePointAtParam(const Ref& edge, double t, Pt& out) {
  const TopoDS_Shape shape = Resolve(edge);
  if (shape.IsNull() || edge.kind != RefKind::Edge) return Fail(err::StaleReference);
  return Guard([&]() -> Outcome {
    // The parameter is not checked against the range EdgeParamRange gives; keeping t inside it is
    // left to the caller.
    out = ToPt(BRepAdaptor_Curve(TopoDS::Edge(shape)).Value(t));
    return {};
  });
}

}  // namespace kern
