/*
 * Describes single edges and faces in plain numbers, measures along edges, and finds the face
 * nearest a point. Edge questions go through WithEdgeCurve, which resolves the reference, refuses
 * degenerated edges and hands the work a curve with a flag for a reversed edge. NearestFace sorts
 * faces by the distance to their boxes and searches them in that order through NearestOnFace,
 * stopping once no remaining box can hold a nearer point. Its boxes and projectors sit in a
 * per-thread cache that holds one body at a time and is refilled when the body or its generation
 * changes.
 */
#include "kernel/ShapeDescriptors.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_ExtPC.hxx>
#include <BRepExtrema_ExtPF.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Cone.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Pln.hxx>
#include <gp_Sphere.hxx>
#include <gp_Torus.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/PointConvert.h"

namespace kern {

using namespace detail;

namespace {

Outcome ResolveKind(const Ref& item, RefKind kind, TopoDS_Shape& out) {
  out = Resolve(item);
  // Staleness is tested before the kind, so a stale reference of the wrong kind reports
  // StaleReference.
  if (out.IsNull()) return Fail(err::StaleReference);
  if (item.kind != kind) return Fail(err::BadArgument);
  return {};
}

// Parameter at a fraction along the edge's own direction.
double ParamAt(const BRepAdaptor_Curve& curve, bool reversed, double fraction) {
  // With a range of 2 to 6 and a fraction of 0.25, a forward edge gives 3 and a reversed one 5.
  const double first = curve.FirstParameter(), last = curve.LastParameter();
  return reversed ? last - fraction * (last - first) : first + fraction * (last - first);
}

void PointTangent(const BRepAdaptor_Curve& curve, bool reversed, double fraction, Pt& point, Pt& tangent) {
  gp_Pnt p;
  gp_Vec d;
  curve.D1(ParamAt(curve, reversed, fraction), p, d);
  // D1 differentiates along the curve's rising parameter, which a reversed edge runs against.
  if (reversed) d.Reverse();
  point = ToPt(p.XYZ());
  // A vanishing derivative has no direction and cannot be normalized, so the tangent is then a
  // default Pt.
  tangent = d.Magnitude() > 1e-14 ? ToPt(d.Normalized().XYZ()) : Pt{};
}

// The point of the line (through p along unit d) nearest the origin.
gp_XYZ NearestToOrigin(const gp_Pnt& p, const gp_Dir& d) {
  // Takes the part along d out of p: for p = (3, 4, 5) and d = (0, 0, 1) the dot product is 5 and
  // the result (3, 4, 0). The result is thus the same whichever point of the line is given.
  const gp_XYZ a = p.XYZ();
  return a - d.XYZ() * a.Dot(d.XYZ());
}

// Runs the work on the curve of a valid edge with a curve, and whether the
// edge runs against its curve.
template <class Work>
Outcome WithEdgeCurve(const Ref& edge, Work&& work) {
  TopoDS_Shape shape;
  if (Outcome resolved = ResolveKind(edge, RefKind::Edge, shape); !resolved.ok()) return resolved;
  return Guard([&]() -> Outcome {
    const TopoDS_Edge& e = TopoDS::Edge(shape);
    // A degenerated edge, such as the one at a cone's apex, has no curve in space for the adaptor
    // to evaluate.
    if (BRep_Tool::Degenerated(e)) return Fail(err::BadArgument, "The edge has no curve.");
    const BRepAdaptor_Curve curve(e);
    return work(curve, e.Orientation() == TopAbs_REVERSED);
  });
}

}  // namespace

Outcome DescribeEdge(const Ref& edge, EdgeDescriptor& out) {
  return WithEdgeCurve(edge, [&](const BRepAdaptor_Curve& curve, bool reversed) -> Outcome {
    switch (curve.GetType()) {
      case GeomAbs_Line: out.curveKind = 1; break;
      case GeomAbs_Circle:
      case GeomAbs_Ellipse: out.curveKind = 2; break;
      default: out.curveKind = 11; break;
    }
    // Fractions 0 and 1 follow the edge, so on a reversed edge the start is the point at the
    // curve's last parameter.
    PointTangent(curve, reversed, 0, out.start, out.startTangent);
    PointTangent(curve, reversed, 1, out.end, out.endTangent);
    out.length = GCPnts_AbscissaPoint::Length(curve);
    return {};
  });
}

Outcome DescribeFace(const Ref& face, FaceDescriptor& out) {
  TopoDS_Shape shape;
  if (Outcome resolved = ResolveKind(face, RefKind::Face, shape); !resolved.ok()) return resolved;
  return Guard([&]() -> Outcome {
    const TopoDS_Face& f = TopoDS::Face(shape);
    BRepAdaptor_Surface surface(f);
    const bool reversed = f.Orientation() == TopAbs_REVERSED;
    // Cleared first because a plane sets neither size and a cylinder or sphere only the first; a
    // reused descriptor would otherwise keep old values.
    out.size1 = out.size2 = 0;
    switch (surface.GetType()) {
      case GeomAbs_Plane: {
        const gp_Pln plane = surface.Plane();
        gp_Dir normal = plane.Axis().Direction();
        // The surface's own normal ignores the face's orientation, so a reversed face needs it
        // turned round.
        if (reversed) normal.Reverse();
        out.surfaceKind = 1;
        out.direction = ToPt(normal.XYZ());
        // The foot of the origin on the plane.
        const gp_XYZ p = plane.Location().XYZ();
        // The sign of the normal cancels out here: for the plane z = 5, (0, 0, 1) times 5 and (0,
        // 0, -1) times -5 both give (0, 0, 5).
        out.point = ToPt(normal.XYZ() * p.Dot(normal.XYZ()));
        return Outcome{};
      }
      case GeomAbs_Cylinder: {
        const gp_Cylinder c = surface.Cylinder();
        out.surfaceKind = 2;
        out.direction = ToPt(c.Axis().Direction().XYZ());
        // A cylinder's location may be anywhere on its axis; the point nearest the origin depends
        // on the axis alone.
        out.point = ToPt(NearestToOrigin(c.Location(), c.Axis().Direction()));
        out.size1 = c.Radius();
        return Outcome{};
      }
      case GeomAbs_Cone: {
        const gp_Cone c = surface.Cone();
        out.surfaceKind = 2;
        out.direction = ToPt(c.Axis().Direction().XYZ());
        // The apex is fixed by the cone itself, wherever its location was put along the axis. The
        // second size, an angle in radians, tells a cone from a cylinder, which leaves it at 0.
        out.point = ToPt(c.Apex().XYZ());
        out.size1 = c.RefRadius();
        out.size2 = c.SemiAngle();
        return Outcome{};
      }
      case GeomAbs_Sphere: {
        const gp_Sphere s = surface.Sphere();
        out.surfaceKind = 3;
        // A sphere looks alike from every side, so a fixed direction keeps its local axes out of
        // the description.
        out.direction = Pt{0, 0, 1};
        out.point = ToPt(s.Location().XYZ());
        out.size1 = s.Radius();
        return Outcome{};
      }
      case GeomAbs_Torus: {
        const gp_Torus t = surface.Torus();
        out.surfaceKind = 4;
        out.direction = ToPt(t.Axis().Direction().XYZ());
        out.point = ToPt(t.Location().XYZ());
        out.size1 = t.MajorRadius();
        out.size2 = t.MinorRadius();
        return Outcome{};
      }
      default: break;
    }
    // Only surfaces without a case of their own get here, as each case above returns.
    out.surfaceKind = 6;
    Bnd_Box box;
    BRepBndLib::Add(f, box);
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    // A box from (0, 0, 0) to (2, 3, 6) gives the centre (1, 1.5, 3) and, as the size, the
    // diagonal 7.
    out.point = Pt{(x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2};
    out.size1 = gp_Pnt(x0, y0, z0).Distance(gp_Pnt(x1, y1, z1));
    double u0, u1, v0, v1;
    BRepTools::UVBounds(f, u0, u1, v0, v1);
    gp_Pnt p;
    gp_Vec du, dv;
    // The middle of the face's parameter bounds may fall in a hole or outside its trimmed outline;
    // the surface can still be evaluated there.
    surface.D1((u0 + u1) / 2, (v0 + v1) / 2, p, du, dv);
    gp_Vec n = du.Crossed(dv);
    // Where the two derivatives vanish or run parallel there is no normal, and the direction is
    // left as it came in.
    if (n.Magnitude() > 1e-14) {
      n.Normalize();
      if (reversed) n.Reverse();
      out.direction = ToPt(n.XYZ());
    }
    return Outcome{};
  });
}

Outcome EdgePointAndTangent(const Ref& edge, double fraction, Pt& point, Pt& tangent) {
  return WithEdgeCurve(edge, [&](const BRepAdaptor_Curve& curve, bool reversed) -> Outcome {
    // A fraction outside 0 to 1 is taken to the nearer end, so 1.3 gives the edge's end.
    PointTangent(curve, reversed, std::clamp(fraction, 0.0, 1.0), point, tangent);
    return {};
  });
}

Outcome EdgeLength(const Ref& edge, double& length) {
  return WithEdgeCurve(edge, [&](const BRepAdaptor_Curve& curve, bool) -> Outcome {
    length = GCPnts_AbscissaPoint::Length(curve);
    return {};
  });
}

Outcome EdgeFractionAtLength(const Ref& edge, double distance, double& fraction) {
  return WithEdgeCurve(edge, [&](const BRepAdaptor_Curve& curve, bool reversed) -> Outcome {
    const double length = GCPnts_AbscissaPoint::Length(curve);
    const double d = std::clamp(distance, 0.0, length);
    const double start = reversed ? curve.LastParameter() : curve.FirstParameter();
    // Arc length is walked from the edge's start, with a negative sign when that is the curve's
    // last parameter. On a reversed line with range 0 to 10, a distance of 3 walks from 10 to 7,
    // and the fraction is (10 - 7) / 10 = 0.3.
    GCPnts_AbscissaPoint at(curve, reversed ? -d : d, start);
    if (!at.IsDone()) return Fail(err::NotDone);
    const double first = curve.FirstParameter(), last = curve.LastParameter();
    const double span = last - first;
    fraction = span > 0 ? (reversed ? (last - at.Parameter()) / span : (at.Parameter() - first) / span) : 0;
    return {};
  });
}

Outcome EdgeFractionsAtLengths(const Ref& edge, const std::vector<double>& distances, std::vector<double>& fractions) {
  return WithEdgeCurve(edge, [&](const BRepAdaptor_Curve& curve, bool reversed) -> Outcome {
    const double length = GCPnts_AbscissaPoint::Length(curve);
    const double first = curve.FirstParameter(), last = curve.LastParameter();
    const double span = last - first;
    std::vector<double> out;
    out.reserve(distances.size());
    // The arc length walked so far, and below it the curve parameter it led to; the two must move
    // together.
    double reached = 0;
    double at = reversed ? last : first;
    for (double distance : distances) {
      const double d = std::clamp(distance, 0.0, length);
      // Distances are compared after clamping: on an edge of length 10, 12 followed by 11 passes
      // as 10 twice, while 5 followed by 3 is refused.
      if (d < reached) return Fail(err::BadArgument);
      if (d > reached) {
        // Only the stretch since the last distance is measured: 2, 5, 5 takes steps of 2 and 3,
        // and the repeat reuses the parameter.
        GCPnts_AbscissaPoint step(curve, reversed ? reached - d : d - reached, at);
        if (!step.IsDone()) return Fail(err::NotDone);
        at = step.Parameter();
        reached = d;
      }
      out.push_back(span > 0 ? (reversed ? (last - at) / span : (at - first) / span) : 0);
    }
    // Handed over only when every distance has succeeded, so a failure leaves the caller's list
    // untouched.
    fractions = std::move(out);
    return {};
  });
}

namespace {

// The nearest points of one face: the search grids of its surface and of
// its edges' curves are built on the first question and then reused.
struct FaceProjector {
  explicit FaceProjector(const TopoDS_Face& f) : face(f) {
    inside.Initialize(face);
    // The maps ignore orientation, so a seam edge that the face uses twice is entered once.
    TopTools_IndexedMapOfShape vertexMap, edgeMap;
    TopExp::MapShapes(face, TopAbs_VERTEX, vertexMap);
    TopExp::MapShapes(face, TopAbs_EDGE, edgeMap);
    for (int i = 1; i <= vertexMap.Extent(); ++i) vertices.push_back(BRep_Tool::Pnt(TopoDS::Vertex(vertexMap(i))));
    for (int i = 1; i <= edgeMap.Extent(); ++i) {
      const TopoDS_Edge& edge = TopoDS::Edge(edgeMap(i));
      // Without a curve in space there is nothing to project onto; the vertices of such an edge
      // are still offered as corners.
      if (BRep_Tool::Degenerated(edge) || !BRep_Tool::IsGeometric(edge)) continue;
      Edge e;
      e.edge = edge;
      e.projector = std::make_unique<BRepExtrema_ExtPC>();
      e.projector->Initialize(edge);
      TopoDS_Vertex first, last;
      TopExp::Vertices(edge, first, last);
      // An edge may lack a vertex at an end. The infinite value then matches no parameter found,
      // so no point is mistaken for that end.
      e.ends[0] = first.IsNull() ? Precision::Infinite() : BRep_Tool::Parameter(first, edge);
      e.ends[1] = last.IsNull() ? Precision::Infinite() : BRep_Tool::Parameter(last, edge);
      edges.push_back(std::move(e));
    }
  }
  struct Edge {
    TopoDS_Edge edge;
    // Held by pointer, so the projector stays where it is when its Edge moves within the vector.
    std::unique_ptr<BRepExtrema_ExtPC> projector;
    double ends[2] = {0, 0};
  };
  TopoDS_Face face;
  BRepExtrema_ExtPF inside;
  std::vector<gp_Pnt> vertices;
  std::vector<Edge> edges;
};

struct FaceHit {
  double distance = std::numeric_limits<double>::max();
  gp_Pnt point;
  // Only when this is set do u and v hold surface parameters; corner and edge hits pass zeros.
  bool inFace = false;
  double u = 0, v = 0;
};

// The nearest point of the face: a corner, a point inside an edge or inside
// the face, the first of these in that order among those equally near.
bool NearestOnFace(FaceProjector& p, const gp_Pnt& at, FaceHit& hit) {
  const double same = Precision::Confusion();
  bool found = false;
  auto offer = [&](double distance, const gp_Pnt& point, bool inFace, double u, double v) {
    // A later candidate must be nearer by more than the tolerance. That keeps a corner ahead of an
    // edge or face point that is nearer by rounding alone.
    if (found && !(distance < hit.distance - same)) return;
    hit = FaceHit{distance, point, inFace, u, v};
    found = true;
  };
  for (const gp_Pnt& corner : p.vertices) offer(at.Distance(corner), corner, false, 0, 0);
  const TopoDS_Vertex vertex = BRepBuilderAPI_MakeVertex(at).Vertex();
  for (FaceProjector::Edge& e : p.edges) {
    e.projector->Perform(vertex);
    if (!e.projector->IsDone()) continue;
    for (int i = 1; i <= e.projector->NbExt(); ++i) {
      const double t = e.projector->Parameter(i);
      // A solution at an end of the edge is a corner, already offered from the vertices.
      if (std::fabs(t - e.ends[0]) <= Precision::PConfusion() || std::fabs(t - e.ends[1]) <= Precision::PConfusion())
        continue;
      offer(std::sqrt(e.projector->SquareDistance(i)), e.projector->Point(i), false, 0, 0);
    }
  }
  // This yields feet of perpendiculars that fall within the face, which is why corners and edges
  // are searched separately.
  p.inside.Perform(vertex, p.face);
  if (p.inside.IsDone())
    for (int i = 1; i <= p.inside.NbExt(); ++i) {
      double u = 0, v = 0;
      p.inside.Parameter(i, u, v);
      offer(std::sqrt(p.inside.SquareDistance(i)), p.inside.Point(i), true, u, v);
    }
  return found;
}

// The boxes and projectors of a body's faces in kernel order, kept while
// the body's shape stays the same so that many nearest-face questions on it
// measure the boxes once and build each face's grids once.
struct FaceCache {
  // Used only as an address to compare, never followed.
  const Body* body = nullptr;
  std::uint64_t generation = 0;
  std::vector<Bnd_Box> boxes;
  std::vector<std::unique_ptr<FaceProjector>> projectors;
};

FaceCache& FacesOf(Body& body) {
  thread_local FaceCache cache;
  const auto& faces = Data(body).Map(TopAbs_FACE);
  // A generation of 0 never counts as a match, so such a body has its boxes measured afresh on
  // every call.
  if (cache.body == &body && cache.generation == body.Generation() && body.Generation() != 0 &&
      cache.boxes.size() == static_cast<std::size_t>(faces.Extent()))
    return cache;
  cache.boxes.assign(static_cast<std::size_t>(faces.Extent()), Bnd_Box());
  // The last argument keeps any mesh out of the box. Chords of a mesh can lie inside a curved
  // face, and too small a box would overstate the least distance.
  for (int i = 1; i <= faces.Extent(); ++i) BRepBndLib::Add(faces(i), cache.boxes[static_cast<std::size_t>(i - 1)], false);
  cache.projectors.clear();
  // The slots start empty and ProjectorOf fills them on demand, so faces that are never searched
  // cost no grids.
  cache.projectors.resize(static_cast<std::size_t>(faces.Extent()));
  cache.body = &body;
  cache.generation = body.Generation();
  return cache;
}

FaceProjector& ProjectorOf(FaceCache& cache, Body& body, int index) {
  // Kernel indices count from 1, the slots from 0.
  std::unique_ptr<FaceProjector>& slot = cache.projectors[static_cast<std::size_t>(index - 1)];
  if (!slot) slot = std::make_unique<FaceProjector>(TopoDS::Face(Data(body).Map(TopAbs_FACE)(index)));
  return *slot;
}

// No point of the box is nearer than this to the point.
double LeastDistance(const Bnd_Box& box, const gp_Pnt& p) {
  if (box.IsVoid()) return std::numeric_limits<double>::max();
  double x0, y0, z0, x1, y1, z1;
  box.Get(x0, y0, z0, x1, y1, z1);
  // Each axis gives the gap to the box, or 0 within its span. For a unit cube at the origin and
  // the point (4, 5, 0.5) the gaps are 3, 4 and 0, so the distance is 5.
  const double dx = std::max({x0 - p.X(), 0.0, p.X() - x1});
  const double dy = std::max({y0 - p.Y(), 0.0, p.Y() - y1});
  const double dz = std::max({z0 - p.Z(), 0.0, p.Z() - z1});
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

Outcome NearestFace(Body& body, const Pt& point, Ref& face, Pt& nearest, double& u, double& v) {
  return Guard([&]() -> Outcome {
    const gp_Pnt at(point.x, point.y, point.z);
    const auto& faces = Data(body).Map(TopAbs_FACE);
    FaceCache& cache = FacesOf(body);
    // Faces by how near their boxes come; a face whose box lies farther off
    // than the best distance found cannot be nearer.
    std::vector<std::pair<double, int>> order;
    order.reserve(cache.boxes.size());
    for (std::size_t i = 0; i < cache.boxes.size(); ++i)
      order.emplace_back(LeastDistance(cache.boxes[i], at), static_cast<int>(i) + 1);
    std::sort(order.begin(), order.end());
    double best = std::numeric_limits<double>::max();
    int bestIndex = 0;
    for (const auto& [least, i] : order) {
      // The order is rising, so every later box is too far as well. An equal distance goes on,
      // since a face with a lower index may still tie.
      if (least > best) break;
      FaceHit hit;
      if (!NearestOnFace(ProjectorOf(cache, body, i), at, hit)) continue;
      // Of two faces equally near, the earlier in kernel order.
      if (hit.distance > best || (hit.distance == best && i > bestIndex)) continue;
      best = hit.distance;
      bestIndex = i;
      face = MakeRef(body, TopAbs_FACE, i);
      nearest = ToPt(hit.point.XYZ());
      if (hit.inFace) {
        u = hit.u;
        v = hit.v;
      } else {
        // On an edge or corner of the face: the parameters of that point.
        GeomAPI_ProjectPointOnSurf projection(hit.point, BRep_Tool::Surface(TopoDS::Face(faces(i))));
        // The hit already lies on the surface, so its nearest projection gives the parameters of
        // that same point.
        if (projection.NbPoints() > 0) projection.LowerDistanceParameters(u, v);
      }
    }
    // The index stays 0 when no face was searched with success.
    return bestIndex > 0 ? Outcome{} : Fail(err::NotDone, "The body has no faces.");
  });
}

std::vector<Ref> FaceEdges(const Ref& face) {
  std::vector<Ref> out;
  const TopoDS_Shape shape = Resolve(face);
  // A reference that cannot be used gives an empty list, not an error.
  if (shape.IsNull() || face.kind != RefKind::Face || !face.owner) return out;
  const auto& edges = Data(*face.owner).Map(TopAbs_EDGE);
  TopTools_IndexedMapOfShape seen;
  for (TopExp_Explorer ex(shape, TopAbs_EDGE); ex.More(); ex.Next()) {
    // The explorer visits an edge once per use, so a seam would otherwise be listed twice.
    if (seen.Contains(ex.Current())) continue;
    seen.Add(ex.Current());
    const int index = edges.FindIndex(ex.Current());
    if (index > 0) out.push_back(MakeRef(*face.owner, TopAbs_EDGE, index));
  }
  return out;
}

}  // namespace kern
