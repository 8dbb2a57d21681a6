#include "kernel/src/TangentNeighbours.h"

#include "kernel/src/FaceRefinement.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepTools.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <ElSLib.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <Geom2d_Curve.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

namespace kern::detail {

namespace {

// Points of the grid over each face's parameters, its cells about square.
constexpr int kGridPoints = 2048;
// Points along each edge for each grid spacing.
constexpr int kEdgeDensity = 4;
// Fewest points along an edge.
constexpr int kEdgePoints = 16;
// Largest angle between the faces' normals along an edge they share.
constexpr double kTangent = 1e-2;
// Largest angle a face may turn from its normal at the shared edge within
// the band beside it, where the faces are told apart by lying on either
// side of the edge rather than by their distance.
constexpr double kBandTurn = 1.0;
// The band's width, in the two faces' reaches (see FaceSamples).
constexpr double kBandWidth = 1.5;

struct Sample {
  gp_Pnt p;
  std::optional<gp_Dir> n;
};

// Points of a face: those of a grid over its parameters inside it, and
// points along its edges. Every point of the face lies within `reach` of
// one of them, every point of its edges within `edgeReach` of one of the
// edges' own.
struct FaceSamples {
  TopoDS_Face face;
  std::vector<Sample> inside, edges;
  // The points measured to: the edges' on a plane, else all; by x.
  std::vector<gp_Pnt> measured;
  double reach = 0, edgeReach = 0;
  std::optional<gp_Pln> plane;
  std::unique_ptr<BRepTopAdaptor_FClass2d> classifier;
};

std::optional<gp_Dir> NormalAt(const BRepAdaptor_Surface& surface, const TopoDS_Face& face, double u, double v,
                               gp_Pnt& p) {
  gp_Vec du, dv;
  surface.D1(u, v, p, du, dv);
  const gp_Vec n = du.Crossed(dv);
  if (n.Magnitude() < 1e-12) return std::nullopt;
  gp_Dir d(n);
  if (face.Orientation() == TopAbs_REVERSED) d.Reverse();
  return d;
}

// Points along an edge of the face no farther apart than `gap`, with the
// face's normal there; the largest gap between neighbours.
double EdgeSamples(const TopoDS_Face& face, const TopoDS_Edge& edge, double gap, std::vector<Sample>& out) {
  double first = 0, last = 0;
  const Handle(Geom2d_Curve) onFace = BRep_Tool::CurveOnSurface(edge, face, first, last);
  if (onFace.IsNull()) return -1;
  const BRepAdaptor_Surface surface(face, Standard_False);
  const BRepAdaptor_Curve curve(edge);
  const double length = GCPnts_AbscissaPoint::Length(curve);
  const int n = std::max(kEdgePoints, static_cast<int>(std::ceil(length / gap)));
  double widest = 0;
  gp_Pnt previous;
  for (int k = 0; k <= n; ++k) {
    const gp_Pnt2d uv = onFace->Value(first + (last - first) * k / n);
    Sample s;
    s.n = NormalAt(surface, face, uv.X(), uv.Y(), s.p);
    if (k > 0) widest = std::max(widest, s.p.Distance(previous));
    previous = s.p;
    out.push_back(s);
  }
  return widest;
}

std::unique_ptr<FaceSamples> Sampled(const TopoDS_Face& face) {
  auto s = std::make_unique<FaceSamples>();
  s->face = face;
  const BRepAdaptor_Surface surface(face, Standard_False);
  if (surface.GetType() == GeomAbs_Plane) s->plane = surface.Plane();
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  s->classifier = std::make_unique<BRepTopAdaptor_FClass2d>(face, Precision::PConfusion());
  // The face's lengths across its parameters, to share the grid's points
  // between them.
  const auto length = [&](bool alongU) {
    double longest = 0;
    for (int i = 0; i <= 2; ++i) {
      double sum = 0;
      gp_Pnt previous;
      for (int k = 0; k <= 8; ++k) {
        const double a = static_cast<double>(k) / 8, b = i / 2.0;
        const gp_Pnt p = alongU ? surface.Value(u0 + (u1 - u0) * a, v0 + (v1 - v0) * b)
                                : surface.Value(u0 + (u1 - u0) * b, v0 + (v1 - v0) * a);
        if (k > 0) sum += p.Distance(previous);
        previous = p;
      }
      longest = std::max(longest, sum);
    }
    return longest;
  };
  const double lu = std::max(length(true), 1e-9), lv = std::max(length(false), 1e-9);
  const int nu = std::clamp(static_cast<int>(std::lround(std::sqrt(kGridPoints * lu / lv))), 4, kGridPoints / 4);
  const int nv = std::max(4, kGridPoints / nu);
  // The whole grid: a cell's diagonals bound how far its points lie from
  // its corners.
  std::vector<gp_Pnt> grid((nu + 1) * (nv + 1));
  for (int i = 0; i <= nu; ++i)
    for (int j = 0; j <= nv; ++j) {
      const double u = u0 + (u1 - u0) * i / nu, v = v0 + (v1 - v0) * j / nv;
      Sample sample;
      sample.n = NormalAt(surface, face, u, v, sample.p);
      grid[i * (nv + 1) + j] = sample.p;
      if (s->classifier->Perform(gp_Pnt2d(u, v)) != TopAbs_OUT) s->inside.push_back(sample);
    }
  double diagonal = 0;
  for (int i = 0; i < nu; ++i)
    for (int j = 0; j < nv; ++j) {
      const auto at = [&](int di, int dj) { return grid[(i + di) * (nv + 1) + j + dj]; };
      diagonal = std::max({diagonal, at(0, 0).Distance(at(1, 1)), at(1, 0).Distance(at(0, 1))});
    }
  for (TopExp_Explorer it(face, TopAbs_EDGE); it.More(); it.Next()) {
    if (BRep_Tool::Degenerated(TopoDS::Edge(it.Current()))) continue;
    const double widest = EdgeSamples(face, TopoDS::Edge(it.Current()), diagonal / kEdgeDensity, s->edges);
    if (widest < 0) return nullptr;
    s->edgeReach = std::max(s->edgeReach, widest);
  }
  // A point in a cell the edges cut lies within a diagonal of the edge
  // crossing it, and that within an edge gap of an edge's point.
  s->reach = diagonal + s->edgeReach;
  for (const std::vector<Sample>* samples : {&s->edges, s->plane ? nullptr : &s->inside})
    if (samples)
      for (const Sample& sample : *samples) s->measured.push_back(sample.p);
  std::sort(s->measured.begin(), s->measured.end(), [](const gp_Pnt& x, const gp_Pnt& y) { return x.X() < y.X(); });
  return s;
}

// Whether one of the points (sorted by x) lies within `radius` of `p`.
bool AnyWithin(const std::vector<gp_Pnt>& points, const gp_Pnt& p, double radius) {
  auto it = std::lower_bound(points.begin(), points.end(), p.X() - radius,
                             [](const gp_Pnt& q, double x) { return q.X() < x; });
  for (; it != points.end() && it->X() <= p.X() + radius; ++it)
    if (it->SquareDistance(p) <= radius * radius) return true;
  return false;
}

// Whether the face lies farther than `distance` from the point, as its
// samples show: a plane face by the point's distance from its plane where
// the point lies over it (else the face's nearest point is on its edges).
bool FartherThan(const FaceSamples& f, const gp_Pnt& p, double distance) {
  if (f.plane) {
    double u = 0, v = 0;
    ElSLib::Parameters(*f.plane, p, u, v);
    if (f.classifier->Perform(gp_Pnt2d(u, v)) == TopAbs_IN) return f.plane->Distance(p) > distance;
    return !AnyWithin(f.measured, p, distance + f.edgeReach);
  }
  return !AnyWithin(f.measured, p, distance + f.reach);
}

// How far a face's points may lie from the other face's samples nearest
// them (its edges' on a plane).
double Slack(const FaceSamples& f) { return f.plane ? f.edgeReach : f.reach; }

struct SharedPoint {
  gp_Pnt p;
  gp_Dir na, nb;
};

// Whether every point of `a` farther than the band from the shared edges
// (sorted by x) lies apart from `b`, and a's points within the band turn little from
// its normal at the shared edges (so that a runs away from the edges on
// its own side, as b does on the other).
bool ApartFrom(const FaceSamples& a, const FaceSamples& b, const std::vector<SharedPoint>& shared, bool aFirst) {
  const double band = kBandWidth * (a.reach + Slack(b));
  const auto check = [&](const Sample& s) {
    // The shared edges' point nearest, within the band.
    double nearest = band * band;
    const SharedPoint* at = nullptr;
    auto it = std::lower_bound(shared.begin(), shared.end(), s.p.X() - band,
                               [](const SharedPoint& e, double x) { return e.p.X() < x; });
    for (; it != shared.end() && it->p.X() <= s.p.X() + band; ++it)
      if (const double d = it->p.SquareDistance(s.p); d <= nearest) nearest = d, at = &*it;
    if (at) return !s.n || s.n->Angle(aFirst ? at->na : at->nb) <= kBandTurn;
    return FartherThan(b, s.p, a.reach);
  };
  return std::all_of(a.inside.begin(), a.inside.end(), check) && std::all_of(a.edges.begin(), a.edges.end(), check);
}

// The edge's orientation within the face (as the shell holds it).
TopAbs_Orientation OrientationIn(const TopoDS_Shape& face, const TopoDS_Shape& edge) {
  for (TopExp_Explorer it(face, TopAbs_EDGE); it.More(); it.Next())
    if (it.Current().IsSame(edge)) return it.Current().Orientation();
  return TopAbs_INTERNAL;
}

bool MeetOnlyAlong(const FaceSamples& a, const FaceSamples& b, const std::vector<TopoDS_Edge>& edges) {
  std::vector<SharedPoint> shared;
  const double gap = std::min(a.reach, b.reach) / kEdgeDensity;
  for (const TopoDS_Edge& edge : edges) {
    const TopAbs_Orientation inA = OrientationIn(a.face, edge), inB = OrientationIn(b.face, edge);
    if (inA > TopAbs_REVERSED || inB > TopAbs_REVERSED || inA == inB) return false;
    std::vector<Sample> onA, onB;
    if (EdgeSamples(a.face, edge, gap, onA) < 0 || EdgeSamples(b.face, edge, gap, onB) < 0 || onA.size() != onB.size())
      return false;
    for (size_t k = 0; k < onA.size(); ++k) {
      // The edge's curves on both faces run the same way.
      if (!onA[k].n || !onB[k].n || onA[k].n->Angle(*onB[k].n) > kTangent) return false;
      shared.push_back({onA[k].p, *onA[k].n, *onB[k].n});
    }
  }
  std::sort(shared.begin(), shared.end(), [](const SharedPoint& x, const SharedPoint& y) { return x.p.X() < y.p.X(); });
  return ApartFrom(a, b, shared, true) && ApartFrom(b, a, shared, false);
}

}  // namespace

std::vector<std::pair<TopoDS_Shape, TopoDS_Shape>> ApartTangentNeighbours(const TopoDS_Shape& shape) {
  TopTools_IndexedMapOfShape faces;
  TopExp::MapShapes(shape, TopAbs_FACE, faces);
  TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
  TopExp::MapShapesAndUniqueAncestors(shape, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
  // The edges each pair of faces shares. Where they meet along an edge of
  // a third face too, the samples there come too near for them to be told
  // apart: the library meets them.
  std::map<std::pair<int, int>, std::vector<TopoDS_Edge>> pairs;
  for (int k = 1; k <= edgeFaces.Extent(); ++k) {
    const TopoDS_Edge& edge = TopoDS::Edge(edgeFaces.FindKey(k));
    if (BRep_Tool::Degenerated(edge) || edgeFaces(k).Extent() != 2) continue;
    int a = faces.FindIndex(edgeFaces(k).First()), b = faces.FindIndex(edgeFaces(k).Last());
    if (a == 0 || b == 0 || a == b) continue;
    pairs[{std::min(a, b), std::max(a, b)}].push_back(edge);
  }
  std::map<int, std::unique_ptr<FaceSamples>> sampled;
  const auto samples = [&](int index) -> const FaceSamples* {
    auto [it, made] = sampled.try_emplace(index);
    if (made) it->second = Sampled(TopoDS::Face(faces(index)));
    return it->second.get();
  };
  std::vector<std::pair<TopoDS_Shape, TopoDS_Shape>> apart;
  for (const auto& [indices, edges] : pairs) {
    // Two faces of planes, cylinders, cones, spheres or tori the library
    // intersects in closed form, sooner than they could be sampled.
    if (!IsFreeFormSurface(TopoDS::Face(faces(indices.first))) &&
        !IsFreeFormSurface(TopoDS::Face(faces(indices.second))))
      continue;
    const FaceSamples* a = samples(indices.first);
    const FaceSamples* b = samples(indices.second);
    if (a && b && MeetOnlyAlong(*a, *b, edges)) apart.emplace_back(a->face, b->face);
  }
  return apart;
}

}  // namespace kern::detail
