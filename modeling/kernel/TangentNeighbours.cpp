#include "kernel/src/TangentNeighbours.h"

#include "kernel/src/FaceRefinement.h"
#include "kernel/src/HeldStop.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepTools.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <ElSLib.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_Surface.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <Geom2d_Curve.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>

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
// How many times coarser one tangent neighbour's samples must be (its
// slack) than the other's (its reach) for the band beside their edge to be
// taken as set by the coarser one (see MeetOnlyAlong).
constexpr double kCoarser = 4.0;
// Narrowest angle between faces meeting at an angle (between their
// half-planes across the edge) that is told apart here.
constexpr double kOpen = 0.3;
// The share of half that angle a face's normal may turn within the band.
constexpr double kTurnShare = 0.8;
// The band beside a crease, in the two faces' reaches over the least rate
// at which the faces part there.
constexpr double kCreaseBandWidth = 2.0;
// The least share of its distance from a crease by which a face's point
// must lie on its own side of it (the share of a plane's).
constexpr double kCreaseRise = 0.5;
// Narrowest angle between the plane parting two faces that share only a
// corner and either face's directions away from it there.
constexpr double kCornerApart = 0.1;

// An axis-aligned box of points. It is met in the innermost loops of the
// neighbours' tests, so it reads points by X(), Y() and Z() and compares
// two numbers at a time: the library's Coord(axis) checks its index, and
// the largest of a list is sought, in calls that are not inlined.
struct PointBox {
  double low[3]{1e300, 1e300, 1e300}, high[3]{-1e300, -1e300, -1e300};
  PointBox() = default;
  PointBox(const gp_Pnt& a, const gp_Pnt& b) {
    const double pa[3] = {a.X(), a.Y(), a.Z()}, pb[3] = {b.X(), b.Y(), b.Z()};
    for (int axis = 0; axis < 3; ++axis) {
      low[axis] = std::min(pa[axis], pb[axis]);
      high[axis] = std::max(pa[axis], pb[axis]);
    }
  }
  void Add(const gp_Pnt& p) {
    const double q[3] = {p.X(), p.Y(), p.Z()};
    for (int axis = 0; axis < 3; ++axis) {
      low[axis] = std::min(low[axis], q[axis]);
      high[axis] = std::max(high[axis], q[axis]);
    }
  }
  // How far the point lies outside the box (0 inside it), along the axis
  // where it lies farthest out: no point in the box is nearer.
  double Gap(const gp_Pnt& p) const {
    const double q[3] = {p.X(), p.Y(), p.Z()};
    double gap = 0;
    for (int axis = 0; axis < 3; ++axis) gap = std::max(std::max(gap, low[axis] - q[axis]), q[axis] - high[axis]);
    return gap;
  }
};

// How far a distance to p may be off by rounding alone.
double Rounding(const gp_Pnt& p) { return 1e-9 * (1 + std::fabs(p.X()) + std::fabs(p.Y()) + std::fabs(p.Z())); }

// Sorted points are passed over this many at a time where the box of all
// they lead to lies too far off.
constexpr size_t kBlock = 16;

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
  std::vector<PointBox> measuredBlocks;  // the box of each kBlock of them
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
      // A point on the box's sides lies on the face's edges or off the
      // face, so the edges' own points stand for it (a point of a cell
      // beside it still lies within reach of one); and classifying a point
      // on an edge takes the classifier's slowest way.
      const bool side = i == 0 || i == nu || j == 0 || j == nv;
      if (!side && s->classifier->Perform(gp_Pnt2d(u, v)) != TopAbs_OUT) s->inside.push_back(sample);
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
  s->measuredBlocks.resize((s->measured.size() + kBlock - 1) / kBlock);
  for (size_t i = 0; i < s->measured.size(); ++i) s->measuredBlocks[i / kBlock].Add(s->measured[i]);
  return s;
}

// Whether one of the face's measured points lies within `radius` of `p`
// (those of a block whose box lies farther off, by more than rounding,
// not measured one by one).
bool AnyWithin(const FaceSamples& f, const gp_Pnt& p, double radius) {
  const std::vector<gp_Pnt>& points = f.measured;
  const double rounding = Rounding(p);
  size_t i = std::lower_bound(points.begin(), points.end(), p.X() - radius,
                              [](const gp_Pnt& q, double x) { return q.X() < x; }) -
             points.begin();
  for (; i < points.size() && points[i].X() <= p.X() + radius; ++i) {
    if (i % kBlock == 0 && f.measuredBlocks[i / kBlock].Gap(p) > radius + rounding) {
      i += kBlock - 1;
      continue;
    }
    if (points[i].SquareDistance(p) <= radius * radius) return true;
  }
  return false;
}

// Whether the face lies farther than `distance` from the point, as its
// samples show: a plane face by the point's distance from its plane where
// that is farther or the point lies over the face (else the face's
// nearest point is on its edges).
bool FartherThan(const FaceSamples& f, const gp_Pnt& p, double distance) {
  if (f.plane) {
    if (f.plane->Distance(p) > distance) return true;
    double u = 0, v = 0;
    ElSLib::Parameters(*f.plane, p, u, v);
    if (f.classifier->Perform(gp_Pnt2d(u, v)) == TopAbs_IN) return f.plane->Distance(p) > distance;
    return !AnyWithin(f, p, distance + f.edgeReach);
  }
  return !AnyWithin(f, p, distance + f.reach);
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

// A point of an edge two faces share at an angle: the faces' normals, the
// direction `side` across the edge towards the first face's side (away
// from the second's), how far either face's normal may turn near it, and
// the sine of half the angle between the faces there; the edge's
// direction (as its parameter runs) and the directions square to it into
// either face.
struct CreasePoint {
  gp_Pnt p;
  gp_Dir na, nb, side, along, intoA, intoB;
  double turn = 0, halfSine = 0;
};

// The plane through an end of a crease parting what lies ahead of the end
// there (`side` its normal, towards the first face), the sines of its
// least angles to either face's part ahead, and how far the end's corner
// may lie from the crease's point.
struct CreaseEnd {
  gp_Dir side;
  double sineA = 0, sineB = 0, slack = 0;
};

// A shared edge as points along it, and how far the edge may lie from
// the chords between them (its tolerance, the chords' sag); the planes
// parting the faces ahead of its first and last points, where found.
struct Crease {
  std::vector<CreasePoint> points;
  double slack = 0;
  std::optional<CreaseEnd> ends[2];
};

// The face's point and normal at the edge's parameter `t` on it, and the
// direction into the face across the edge (found by which side of the
// edge's curve on the face lies in the face, tried a quarter step inside
// the edge's ends).
struct EdgeFrame {
  gp_Pnt p;
  gp_Dir n;
  gp_Vec along, inward;
};

std::optional<EdgeFrame> FrameAt(const FaceSamples& f, const BRepAdaptor_Surface& surface,
                                 const Handle(Geom2d_Curve)& onFace, double first, double last, double t,
                                 double step) {
  gp_Pnt2d uv;
  gp_Vec2d d2;
  onFace->D1(t, uv, d2);
  EdgeFrame frame;
  gp_Vec du, dv;
  surface.D1(uv.X(), uv.Y(), frame.p, du, dv);
  const gp_Vec normal = du.Crossed(dv);
  if (normal.Magnitude() < 1e-12 || d2.Magnitude() < 1e-12) return std::nullopt;
  frame.n = gp_Dir(normal);
  if (f.face.Orientation() == TopAbs_REVERSED) frame.n.Reverse();
  frame.along = du * d2.X() + dv * d2.Y();
  // Sideways in the parameters, as far as a quarter step along the edge.
  const double inside = std::clamp(t, first + step / 4, last - step / 4);
  gp_Pnt2d at;
  gp_Vec2d atD;
  onFace->D1(inside, at, atD);
  if (atD.Magnitude() < 1e-12) return std::nullopt;
  const gp_Vec2d across = gp_Vec2d(-atD.Y(), atD.X()) * (step / 4);
  const auto in = [&](double sign) {
    return f.classifier->Perform(gp_Pnt2d(at.X() + sign * across.X(), at.Y() + sign * across.Y())) == TopAbs_IN;
  };
  const bool left = in(1), right = in(-1);
  if (left == right) return std::nullopt;
  const gp_Vec2d into = (left ? 1.0 : -1.0) * gp_Vec2d(-d2.Y(), d2.X());
  frame.inward = du * into.X() + dv * into.Y();
  if (frame.along.Magnitude() < 1e-12 || frame.inward.Magnitude() < 1e-12) return std::nullopt;
  return frame;
}

// The edge as a crease between the faces: at every point they open no
// narrower than kOpen (tangent there or not), else nothing.
std::optional<Crease> CreaseAlong(const FaceSamples& a, const FaceSamples& b, const TopoDS_Edge& edge, double gap) {
  double firstA = 0, lastA = 0, firstB = 0, lastB = 0;
  const Handle(Geom2d_Curve) onA = BRep_Tool::CurveOnSurface(edge, a.face, firstA, lastA);
  const Handle(Geom2d_Curve) onB = BRep_Tool::CurveOnSurface(edge, b.face, firstB, lastB);
  if (onA.IsNull() || onB.IsNull()) return std::nullopt;
  const BRepAdaptor_Surface surfaceA(a.face, Standard_False), surfaceB(b.face, Standard_False);
  const int n = std::max(kEdgePoints, static_cast<int>(std::ceil(GCPnts_AbscissaPoint::Length(BRepAdaptor_Curve(edge)) / gap)));
  Crease crease;
  double sag = 0;
  for (int k = 0; k <= n; ++k) {
    const double ta = firstA + (lastA - firstA) * k / n, tb = firstB + (lastB - firstB) * k / n;
    const auto fa = FrameAt(a, surfaceA, onA, firstA, lastA, ta, (lastA - firstA) / n);
    const auto fb = FrameAt(b, surfaceB, onB, firstB, lastB, tb, (lastB - firstB) / n);
    if (!fa || !fb) return std::nullopt;
    const gp_Dir along(fa->along);
    const gp_Vec inA = fa->inward - gp_Vec(along) * fa->inward.Dot(along);
    const gp_Vec inB = fb->inward - gp_Vec(along) * fb->inward.Dot(along);
    if (inA.Magnitude() < 1e-12 || inB.Magnitude() < 1e-12) return std::nullopt;
    const gp_Dir da(inA), db(inB);
    const double open = da.Angle(db);
    if (open < kOpen) return std::nullopt;
    CreasePoint point;
    point.p = fa->p;
    point.na = fa->n;
    point.nb = fb->n;
    point.side = gp_Dir(gp_Vec(da) - gp_Vec(db));
    point.along = along;
    point.intoA = da;
    point.intoB = db;
    // Within half the opening, each face stays a graph over the plane
    // through the edge that bisects the two.
    point.turn = std::min(kBandTurn, kTurnShare * open / 2);
    point.halfSine = std::sin(open / 2);
    if (k > 0) {
      const gp_Pnt mid = surfaceA.Value(onA->Value(ta - (lastA - firstA) / (2 * n)).X(),
                                        onA->Value(ta - (lastA - firstA) / (2 * n)).Y());
      const gp_XYZ chord = (crease.points.back().p.XYZ() + point.p.XYZ()) / 2;
      sag = std::max(sag, mid.Distance(gp_Pnt(chord)));
    }
    crease.points.push_back(point);
  }
  crease.slack = 2 * sag + 2 * BRep_Tool::Tolerance(edge) + Precision::Confusion();
  return crease;
}

// Whether every point of `a` lies apart from `b`, as its samples show:
// those farther than the band from the creases by their distance from b;
// those within it by lying on a's side of the creases (across each,
// farther as the angle between the faces allows) with a's normal turning
// little from its normal at the crease, so that near the creases a and b
// lie over either side of the plane bisecting them there.
bool ApartAcross(const FaceSamples& a, const FaceSamples& b, const std::vector<Crease>& creases, bool aFirst) {
  double widest = 0, narrowest = 1;
  struct Ref {
    double x;
    size_t crease, point;
  };
  std::vector<Ref> refs;
  for (size_t i = 0; i < creases.size(); ++i)
    for (size_t k = 0; k < creases[i].points.size(); ++k) {
      const CreasePoint& c = creases[i].points[k];
      refs.push_back({c.p.X(), i, k});
      if (k > 0) widest = std::max(widest, c.p.Distance(creases[i].points[k - 1].p));
      // Beside an edge where the faces open wider than a right angle, a
      // point's nearest of the other face is on the edge.
      narrowest = std::min(narrowest, c.halfSine >= std::sqrt(0.5) ? 1.0 : 2 * c.halfSine * std::sqrt(1 - c.halfSine * c.halfSine));
    }
  std::sort(refs.begin(), refs.end(), [](const Ref& x, const Ref& y) { return x.x < y.x; });
  // The box of the chords each block of refs leads to.
  std::vector<PointBox> blocks((refs.size() + kBlock - 1) / kBlock);
  for (size_t i = 0; i < refs.size(); ++i) {
    const std::vector<CreasePoint>& points = creases[refs[i].crease].points;
    for (size_t k = refs[i].point > 0 ? refs[i].point - 1 : 0; k <= refs[i].point + 1 && k < points.size(); ++k)
      blocks[i / kBlock].Add(points[k].p);
  }
  const double band = kCreaseBandWidth * (a.reach + Slack(b)) / narrowest;
  const auto check = [&](const Sample& s) {
    // The creases' chord nearest, within the band.
    double nearest = band;
    const CreasePoint* at = nullptr;
    gp_Vec off;
    double slack = 0;
    bool end = false;
    const CreaseEnd* ahead = nullptr;
    // A chord whose box lies farther off than the nearest so far (by more
    // than the foot's rounding) holds no nearer foot: skipped unmeasured.
    const double rounding = Rounding(s.p);
    const size_t from = std::lower_bound(refs.begin(), refs.end(), s.p.X() - band - widest,
                                         [](const Ref& r, double x) { return r.x < x; }) -
                        refs.begin();
    for (size_t i = from; i < refs.size() && refs[i].x <= s.p.X() + band + widest; ++i) {
      if (i % kBlock == 0 && blocks[i / kBlock].Gap(s.p) > nearest + rounding) {
        i += kBlock - 1;
        continue;
      }
      const Ref* it = &refs[i];
      const std::vector<CreasePoint>& points = creases[it->crease].points;
      for (size_t k : {it->point, it->point + 1}) {
        if (k == 0 || k >= points.size()) continue;
        const gp_Pnt& p0 = points[k - 1].p;
        if (PointBox(p0, points[k].p).Gap(s.p) > nearest + rounding) continue;
        const gp_Vec chord(p0, points[k].p);
        const double length2 = chord.SquareMagnitude();
        const double along = length2 > 0 ? gp_Vec(p0, s.p).Dot(chord) / length2 : 0.0;
        const double lambda = std::clamp(along, 0.0, 1.0);
        const gp_Pnt foot = p0.Translated(chord * lambda);
        if (const double d = foot.Distance(s.p); d <= nearest) {
          nearest = d;
          at = lambda < 0.5 ? &points[k - 1] : &points[k];
          off = gp_Vec(foot, s.p);
          slack = creases[it->crease].slack;
          end = (k == 1 && along < 0) || (k + 1 == points.size() && along > 1);
          const std::optional<CreaseEnd>& parting = creases[it->crease].ends[along < 0 ? 0 : 1];
          ahead = end && parting ? &*parting : nullptr;
        }
      }
    }
    if (!at) return FartherThan(b, s.p, a.reach);
    if (ahead) {
      // Ahead of a crease's end, each face on its own side of the plane
      // parting their parts ahead there.
      const double rise = kCreaseRise * nearest * (aFirst ? ahead->sineA : ahead->sineB);
      if (off.Dot(gp_Vec(ahead->side)) * (aFirst ? 1 : -1) < rise - std::max(slack, ahead->slack)) return false;
      return !s.n || s.n->Angle(aFirst ? at->na : at->nb) <= at->turn;
    }
    // Past a crease's end, the face may run on along its line (its corner
    // there as wide as a straight angle), but not across it: there the
    // other face's corner lies across the line.
    const double across = off.Dot(gp_Vec(at->side)) * (aFirst ? 1 : -1);
    if (across < (end ? 0.0 : kCreaseRise * nearest * at->halfSine) - slack) return false;
    return !s.n || s.n->Angle(aFirst ? at->na : at->nb) <= at->turn;
  };
  return std::all_of(a.inside.begin(), a.inside.end(), check) && std::all_of(a.edges.begin(), a.edges.end(), check);
}

// Where a face leaves a corner: the directions of its two edges away
// from it, spanning the face's tangent wedge there, and its normal. A
// corner as wide as a straight angle (the face's edge running on through
// it) is kept as the line of its edges and the direction into the face.
struct Wedge {
  gp_Pnt p;
  gp_Dir n, first, second, inward;
  bool straight = false;
};

std::optional<Wedge> WedgeAt(const FaceSamples& f, const TopoDS_Vertex& corner) {
  std::vector<std::pair<gp_Pnt2d, gp_Vec2d>> leaving;
  for (TopExp_Explorer it(f.face, TopAbs_EDGE); it.More(); it.Next()) {
    const TopoDS_Edge& edge = TopoDS::Edge(it.Current());
    TopoDS_Vertex v0, v1;
    TopExp::Vertices(edge, v0, v1);
    const bool atFirst = v0.IsSame(corner), atLast = v1.IsSame(corner);
    if (!atFirst && !atLast) continue;
    // A face closing on itself or shrinking to the corner.
    if ((atFirst && atLast) || BRep_Tool::Degenerated(edge)) return std::nullopt;
    double first = 0, last = 0;
    const Handle(Geom2d_Curve) onFace = BRep_Tool::CurveOnSurface(edge, f.face, first, last);
    if (onFace.IsNull()) return std::nullopt;
    gp_Pnt2d uv;
    gp_Vec2d d;
    onFace->D1(atFirst ? first : last, uv, d);
    if (d.Magnitude() < 1e-12) return std::nullopt;
    leaving.emplace_back(uv, atFirst ? d : -d);
  }
  if (leaving.size() != 2) return std::nullopt;
  const gp_Pnt2d uv = leaving[0].first;
  const gp_Vec2d d1 = leaving[0].second, d2 = leaving[1].second;
  if (uv.Distance(leaving[1].first) > 1e-6 * (1 + std::abs(uv.X()) + std::abs(uv.Y()))) return std::nullopt;
  // The corner's angle in the parameters: a linear map of it, the wedge is
  // as convex.
  const double angle = std::abs(std::atan2(d1.Crossed(d2), d1.Dot(d2)));
  if (angle < 0.02) return std::nullopt;
  const bool straight = angle > M_PI - 0.05;
  gp_Vec2d between = d1.Normalized() + d2.Normalized();
  if (straight) between = gp_Vec2d(d2.Y() - d1.Y(), d1.X() - d2.X());
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  BRepTools::UVBounds(f.face, u0, u1, v0, v1);
  between = between.Normalized() * (1e-3 * std::hypot(u1 - u0, v1 - v0));
  const auto in = [&](double sign) {
    return f.classifier->Perform(gp_Pnt2d(uv.X() + sign * between.X(), uv.Y() + sign * between.Y())) == TopAbs_IN;
  };
  // The face lies in the narrower of the two angles between its edges, or
  // on one side of their line.
  const bool plus = in(1), minus = in(-1);
  if (plus == minus || (minus && !straight)) return std::nullopt;
  if (minus) between.Reverse();
  const BRepAdaptor_Surface surface(f.face, Standard_False);
  Wedge wedge;
  gp_Vec du, dv;
  surface.D1(uv.X(), uv.Y(), wedge.p, du, dv);
  const gp_Vec normal = du.Crossed(dv), t1 = du * d1.X() + dv * d1.Y(), t2 = du * d2.X() + dv * d2.Y();
  if (normal.Magnitude() < 1e-12 || t1.Magnitude() < 1e-12 || t2.Magnitude() < 1e-12) return std::nullopt;
  wedge.n = gp_Dir(normal);
  if (f.face.Orientation() == TopAbs_REVERSED) wedge.n.Reverse();
  wedge.first = gp_Dir(t1);
  wedge.second = gp_Dir(t2);
  wedge.straight = straight;
  if (straight) {
    const gp_Vec line = gp_Vec(wedge.first) - gp_Vec(wedge.second), into = du * between.X() + dv * between.Y();
    if (line.Magnitude() < 1e-9) return std::nullopt;
    const gp_Dir along(line);
    const gp_Vec across = into - gp_Vec(along) * into.Dot(along);
    if (across.Magnitude() < 1e-12) return std::nullopt;
    wedge.first = along;
    wedge.second = along.Reversed();
    wedge.inward = gp_Dir(across);
  }
  return wedge;
}

// A corner two faces share and nothing else near it: the plane through it
// parting their wedges there (`side` its normal, towards the first face),
// the sines of the least angles between that plane and each wedge (none
// for a wedge as wide as a straight angle, whose line the plane holds),
// the faces' normals, and how far the corner may lie from its point.
struct Corner {
  gp_Pnt p;
  gp_Dir side, na, nb;
  double sineA = 0, sineB = 0, slack = 0;
};

// The plane parting the wedges widest: the centre of the least cap of
// directions holding the first wedge's edges and the reverse of the
// second's (set by two or three of them); where one wedge is straight,
// the plane through its line widest from the other wedge.
std::optional<Corner> CornerBetween(const Wedge& a, const Wedge& b, double tolerance) {
  if (a.straight && b.straight) return std::nullopt;
  const Wedge& straight = a.straight ? a : b;
  const Wedge& other = a.straight ? b : a;
  // Towards `other`, and the sines of its angles from the plane.
  const gp_Vec g[] = {gp_Vec(other.first), gp_Vec(other.second)};
  gp_Vec best;
  double sine = -1;
  const auto consider = [&](const gp_Vec& m) {
    if (m.Magnitude() < 1e-9) return;
    const gp_Vec unit = m.Normalized();
    double s = std::min(unit.Dot(g[0]), unit.Dot(g[1]));
    if (a.straight || b.straight) {
      // The straight face on the plane's other side.
      if (-unit.Dot(gp_Vec(straight.inward)) < std::sin(kCornerApart)) return;
    } else {
      s = std::min({s, -unit.Dot(gp_Vec(b.first)), -unit.Dot(gp_Vec(b.second))});
    }
    if (s > sine) sine = s, best = unit;
  };
  if (a.straight || b.straight) {
    // Within the plane square to the straight wedge's line.
    const gp_Vec line(straight.first);
    const auto flat = [&](const gp_Vec& d) {
      const gp_Vec q = d - line * d.Dot(line);
      return q.Magnitude() < 1e-12 ? q : q.Normalized();
    };
    const gp_Vec q1 = flat(g[0]), q2 = flat(g[1]), w = -gp_Vec(straight.inward);
    for (const gp_Vec& m : {q1 + q2, q1 + w, q2 + w}) consider(m);
  } else {
    const gp_Vec h[] = {g[0], g[1], -gp_Vec(b.first), -gp_Vec(b.second)};
    for (int i = 0; i < 4; ++i)
      for (int j = i + 1; j < 4; ++j) {
        consider(h[i] + h[j]);
        for (int k = j + 1; k < 4; ++k) {
          const gp_Vec m = (h[j] - h[i]).Crossed(h[k] - h[i]);
          consider(m);
          consider(-m);
        }
      }
  }
  if (sine < std::sin(kCornerApart)) return std::nullopt;
  Corner corner;
  corner.p = a.p;
  corner.side = gp_Dir(a.straight ? -best : best);
  corner.na = a.n;
  corner.nb = b.n;
  corner.sineA = a.straight ? 0.0 : sine;
  corner.sineB = b.straight ? 0.0 : sine;
  corner.slack = 2 * tolerance + 2 * a.p.Distance(b.p) + Precision::Confusion();
  return corner;
}

// Where a face lies ahead of a crease's end, in its tangent plane there
// (`ahead` along the crease's line past the end, `into` square to it into
// the face): between its other edge leaving the end and `into` where that
// edge runs on ahead, else its whole corner between the crease and that
// edge. Nothing where the face's corner there is wider than three right
// angles or more than one edge leaves the end (seams aside).
std::optional<Wedge> AheadOf(const TopoDS_Face& face, const TopoDS_Edge& crease, const TopoDS_Vertex& vertex,
                             const gp_Pnt& p, const gp_Dir& n, const gp_Dir& ahead, const gp_Dir& into) {
  std::optional<gp_Dir> other;
  for (TopExp_Explorer it(face, TopAbs_EDGE); it.More(); it.Next()) {
    const TopoDS_Edge& edge = TopoDS::Edge(it.Current());
    // A seam bounds the face's parameters only: the face runs on across it.
    if (edge.IsSame(crease) || BRep_Tool::IsClosed(edge, face)) continue;
    TopoDS_Vertex v0, v1;
    TopExp::Vertices(edge, v0, v1);
    const bool atFirst = v0.IsSame(vertex), atLast = v1.IsSame(vertex);
    if (!atFirst && !atLast) continue;
    if ((atFirst && atLast) || BRep_Tool::Degenerated(edge) || other) return std::nullopt;
    const BRepAdaptor_Curve curve(edge);
    gp_Pnt q;
    gp_Vec d;
    curve.D1(atFirst ? curve.FirstParameter() : curve.LastParameter(), q, d);
    if (d.Magnitude() < 1e-12) return std::nullopt;
    other = gp_Dir(atFirst ? d : -d);
  }
  if (!other) return std::nullopt;
  Wedge wedge;
  wedge.p = p;
  wedge.n = n;
  if (other->Dot(ahead) > 0) {
    wedge.first = *other;
    wedge.second = into;
  } else if (other->Dot(into) > 0) {
    wedge.first = ahead.Reversed();
    wedge.second = *other;
  } else {
    return std::nullopt;
  }
  return wedge;
}

// The plane through a crease's end parting the two faces' parts ahead of
// it (see AheadOf), as for faces sharing only a corner, where the faces'
// corners there leave room for one: a face curving on past the end leaves
// the crease's line beside it, so that the line itself cannot part them.
std::optional<CreaseEnd> EndBetween(const FaceSamples& a, const FaceSamples& b, const TopoDS_Edge& edge,
                                    const CreasePoint& end, const gp_Dir& ahead) {
  TopoDS_Vertex v0, v1;
  TopExp::Vertices(edge, v0, v1);
  if (v0.IsNull() || v1.IsNull() || v0.IsSame(v1)) return std::nullopt;
  const TopoDS_Vertex& vertex = BRep_Tool::Pnt(v0).Distance(end.p) <= BRep_Tool::Pnt(v1).Distance(end.p) ? v0 : v1;
  const std::optional<Wedge> wa = AheadOf(a.face, edge, vertex, end.p, end.na, ahead, end.intoA);
  const std::optional<Wedge> wb = AheadOf(b.face, edge, vertex, end.p, end.nb, ahead, end.intoB);
  if (!wa || !wb) return std::nullopt;
  const std::optional<Corner> corner = CornerBetween(*wa, *wb, BRep_Tool::Tolerance(vertex));
  if (!corner) return std::nullopt;
  CreaseEnd parting;
  parting.side = corner->side;
  parting.sineA = corner->sineA;
  parting.sineB = corner->sineB;
  parting.slack = corner->slack;
  return parting;
}

// Whether `a` lies apart from `b` away from the shared edges: a's points by
// their distance from b where that shows them apart, the others by lying
// all on one side of b's surface, measured square to it at their foot on
// it (sought over the whole surface, which holds all of b: a face lying on
// one side of it meets none of b). A point on b's surface within its
// tolerance must lie on the edges (no farther from one of their points,
// sorted by x, than `spacing`, the widest step between them).
bool OnOneSideOf(const FaceSamples& a, const FaceSamples& b, const std::vector<SharedPoint>& shared, double spacing) {
  const Handle(Geom_Surface) surface = BRep_Tool::Surface(b.face);
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  BRepTools::UVBounds(b.face, u0, u1, v0, v1);
  // A surface running on without end is sought as far again as the face
  // reaches on either side: still a surface holding all of b.
  double su0 = 0, su1 = 0, sv0 = 0, sv1 = 0;
  surface->Bounds(su0, su1, sv0, sv1);
  const double du = u1 - u0, dv = v1 - v0;
  u0 = Precision::IsInfinite(su0) ? u0 - du : su0;
  u1 = Precision::IsInfinite(su1) ? u1 + du : su1;
  v0 = Precision::IsInfinite(sv0) ? v0 - dv : sv0;
  v1 = Precision::IsInfinite(sv1) ? v1 + dv : sv1;
  GeomAPI_ProjectPointOnSurf onB;
  // Many points are projected: the tree finds the grid cell nearest each
  // sooner than measuring them all.
  onB.Init(surface, u0, u1, v0, v1, Extrema_ExtAlgo_Tree);
  const double tolerance = BRep_Tool::Tolerance(b.face);
  const auto onEdges = [&](const gp_Pnt& p) {
    auto it = std::lower_bound(shared.begin(), shared.end(), p.X() - spacing,
                               [](const SharedPoint& e, double x) { return e.p.X() < x; });
    for (; it != shared.end() && it->p.X() <= p.X() + spacing; ++it)
      if (it->p.Distance(p) <= spacing) return true;
    return false;
  };
  int side = 0;
  const auto check = [&](const Sample& s) {
    if (FartherThan(b, s.p, a.reach)) return true;
    onB.Perform(s.p);
    if (!onB.IsDone() || onB.NbPoints() == 0) return false;
    double u = 0, v = 0;
    onB.LowerDistanceParameters(u, v);
    gp_Pnt foot;
    gp_Vec du, dv;
    surface->D1(u, v, foot, du, dv);
    const gp_Vec normal = du.Crossed(dv);
    if (normal.Magnitude() < 1e-12) return false;
    const double off = gp_Vec(foot, s.p).Dot(gp_Vec(gp_Dir(normal)));
    if (std::fabs(off) <= Rounding(s.p) + tolerance) return onEdges(s.p);
    const int here = off > 0 ? 1 : -1;
    if (side == 0) side = here;
    return here == side;
  };
  return std::all_of(a.inside.begin(), a.inside.end(), check) && std::all_of(a.edges.begin(), a.edges.end(), check);
}

bool MeetOnlyAlong(const FaceSamples& a, const FaceSamples& b, const std::vector<TopoDS_Edge>& edges) {
  std::vector<SharedPoint> shared;
  const double gap = std::min(a.reach, b.reach) / kEdgeDensity;
  bool tangent = true, folded = true;
  double spacing = 0;
  for (const TopoDS_Edge& edge : edges) {
    const TopAbs_Orientation inA = OrientationIn(a.face, edge), inB = OrientationIn(b.face, edge);
    if (inA > TopAbs_REVERSED || inB > TopAbs_REVERSED || inA == inB) return false;
    std::vector<Sample> onA, onB;
    const double widest = EdgeSamples(a.face, edge, gap, onA);
    if (widest < 0 || EdgeSamples(b.face, edge, gap, onB) < 0 || onA.size() != onB.size()) return false;
    spacing = std::max(spacing, widest);
    for (size_t k = 0; k < onA.size() && (tangent || folded); ++k) {
      // The edge's curves on both faces run the same way.
      if (!onA[k].n || !onB[k].n) return false;
      const double angle = onA[k].n->Angle(*onB[k].n);
      tangent = tangent && angle <= kTangent;
      folded = folded && angle >= M_PI - kTangent;
      shared.push_back({onA[k].p, *onA[k].n, *onB[k].n});
    }
  }
  const FaceSamples& finer = a.reach <= b.reach ? a : b;
  const FaceSamples& coarser = a.reach <= b.reach ? b : a;
  if (folded) {
    // Folded onto each other, one lying against the other beside the
    // edges and parting only as the square of the distance from them: over
    // a strip beside the edges the two lie within their tolerance of each
    // other, where they may cross each other by less than it (fitted
    // faces, chamfers' at a peak's tongue, by up to a tenth of it, a few
    // ten-thousandths from the edge) and the library's section of the two
    // may stray off the edges. That is where they meet along the edges, as
    // a sample lying on the other's surface within its tolerance near them
    // does (see OnOneSideOf); bodies so made cut, section and mesh as any.
    // As for tangent faces below, the finer face lying on one side of the
    // coarser one's surface meets none of it. The coarser face's samples
    // could pass over where the finer one crosses it, and where the
    // coarser face runs on past the end of the finer one's surface, its
    // points there lie beside that surface, on neither side of it: their
    // feet on it are at its border, in any direction from them.
    std::sort(shared.begin(), shared.end(), [](const SharedPoint& x, const SharedPoint& y) { return x.p.X() < y.p.X(); });
    return OnOneSideOf(finer, coarser, shared, spacing);
  }
  if (!tangent) {
    // Faces meeting at an angle along the edges they share (along some
    // of them, or some of their length).
    std::vector<Crease> creases;
    for (const TopoDS_Edge& edge : edges) {
      std::optional<Crease> crease = CreaseAlong(a, b, edge, gap);
      if (!crease) return false;
      crease->ends[0] = EndBetween(a, b, edge, crease->points.front(), crease->points.front().along.Reversed());
      crease->ends[1] = EndBetween(a, b, edge, crease->points.back(), crease->points.back().along);
      creases.push_back(std::move(*crease));
    }
    return ApartAcross(a, b, creases, true) && ApartAcross(b, a, creases, false);
  }
  std::sort(shared.begin(), shared.end(), [](const SharedPoint& x, const SharedPoint& y) { return x.p.X() < y.p.X(); });
  if (ApartFrom(a, b, shared, true) && ApartFrom(b, a, shared, false)) return true;
  // A face curving away from the edges sooner than the band beside them
  // turns farther than a band allows. Where the band is set by a neighbour
  // sampled far coarser, the finer face is told apart by lying on one side
  // of the coarser one's surface, which then holds none of it, so one way
  // is enough; the other way round, the coarser face's samples could pass
  // over where the finer one crosses it. Between faces sampled alike the
  // library's intersection is sooner than projecting every point.
  return Slack(coarser) >= kCoarser * finer.reach && OnOneSideOf(finer, coarser, shared, spacing);
}

// Whether every point of `a` lies apart from `b`, as its samples show:
// those farther than the ball about each corner by their distance from b;
// those within it by lying on a's side of the plane parting the faces
// there (farther as the plane's angle to the wedges allows), with a's
// normal turning little from its normal at the corner.
bool ApartAround(const FaceSamples& a, const FaceSamples& b, const std::vector<Corner>& corners, bool aFirst) {
  double narrowest = 1;
  for (const Corner& c : corners) {
    // The wedges lie apart by at least the plane's angles to each.
    const double apart = std::asin(std::min(1.0, c.sineA)) + std::asin(std::min(1.0, c.sineB));
    narrowest = std::min(narrowest, apart >= M_PI / 2 ? 1.0 : std::sin(apart));
  }
  const double ball = kCreaseBandWidth * (a.reach + Slack(b)) / narrowest;
  const auto check = [&](const Sample& s) {
    const Corner* at = nullptr;
    double nearest = ball;
    for (const Corner& c : corners)
      if (const double d = c.p.Distance(s.p); d <= nearest) nearest = d, at = &c;
    if (!at) return FartherThan(b, s.p, a.reach);
    const double across = gp_Vec(at->p, s.p).Dot(gp_Vec(at->side)) * (aFirst ? 1 : -1);
    if (across < kCreaseRise * nearest * (aFirst ? at->sineA : at->sineB) - at->slack) return false;
    return !s.n || s.n->Angle(aFirst ? at->na : at->nb) <= kBandTurn;
  };
  return std::all_of(a.inside.begin(), a.inside.end(), check) && std::all_of(a.edges.begin(), a.edges.end(), check);
}

bool MeetOnlyAt(const FaceSamples& a, const FaceSamples& b, const std::vector<TopoDS_Vertex>& shared) {
  std::vector<Corner> corners;
  for (const TopoDS_Vertex& vertex : shared) {
    const std::optional<Wedge> wa = WedgeAt(a, vertex), wb = WedgeAt(b, vertex);
    if (!wa || !wb) return false;
    const std::optional<Corner> corner = CornerBetween(*wa, *wb, BRep_Tool::Tolerance(vertex));
    if (!corner) return false;
    corners.push_back(*corner);
  }
  return ApartAround(a, b, corners, true) && ApartAround(b, a, corners, false);
}

}  // namespace

std::vector<std::pair<TopoDS_Shape, TopoDS_Shape>> ApartNeighbours(const TopoDS_Shape& shape) {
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
  // The pairs that share corners and no edge (of any number of faces).
  std::set<std::pair<int, int>> alongEdges;
  for (int k = 1; k <= edgeFaces.Extent(); ++k) {
    std::vector<int> along;
    for (const TopoDS_Shape& face : edgeFaces(k)) along.push_back(faces.FindIndex(face));
    for (size_t i = 0; i < along.size(); ++i)
      for (size_t j = i + 1; j < along.size(); ++j)
        alongEdges.emplace(std::min(along[i], along[j]), std::max(along[i], along[j]));
  }
  TopTools_IndexedDataMapOfShapeListOfShape vertexFaces;
  TopExp::MapShapesAndUniqueAncestors(shape, TopAbs_VERTEX, TopAbs_FACE, vertexFaces);
  std::map<std::pair<int, int>, std::vector<TopoDS_Vertex>> cornerPairs;
  for (int k = 1; k <= vertexFaces.Extent(); ++k) {
    std::vector<int> around;
    for (const TopoDS_Shape& face : vertexFaces(k))
      if (const int index = faces.FindIndex(face); index != 0) around.push_back(index);
    for (size_t i = 0; i < around.size(); ++i)
      for (size_t j = i + 1; j < around.size(); ++j) {
        const std::pair<int, int> pair{std::min(around[i], around[j]), std::max(around[i], around[j])};
        if (pair.first != pair.second && alongEdges.count(pair) == 0)
          cornerPairs[pair].push_back(TopoDS::Vertex(vertexFaces.FindKey(k)));
      }
  }
  // The two faces' samples, unless both are planes, cylinders, cones,
  // spheres or tori, which the library intersects in closed form sooner
  // than they could be sampled.
  using Both = std::pair<const FaceSamples*, const FaceSamples*>;
  const auto bothSampled = [&](const std::pair<int, int>& indices) -> Both {
    if (!IsFreeFormSurface(TopoDS::Face(faces(indices.first))) &&
        !IsFreeFormSurface(TopoDS::Face(faces(indices.second))))
      return {nullptr, nullptr};
    const FaceSamples* a = samples(indices.first);
    const FaceSamples* b = samples(indices.second);
    if (!a || !b) return {nullptr, nullptr};
    return {a, b};
  };
  // Once the user asked to stop, no more pairs are shown apart: the library
  // then stops as soon as it is asked.
  std::vector<std::pair<TopoDS_Shape, TopoDS_Shape>> apart;
  for (const auto& [indices, vertices] : cornerPairs) {
    if (MeasuringStops()) return apart;
    if (const auto [a, b] = bothSampled(indices); a && MeetOnlyAt(*a, *b, vertices))
      apart.emplace_back(a->face, b->face);
  }
  for (const auto& [indices, edges] : pairs) {
    if (MeasuringStops()) return apart;
    if (const auto [a, b] = bothSampled(indices); a && MeetOnlyAlong(*a, *b, edges))
      apart.emplace_back(a->face, b->face);
  }
  return apart;
}

}  // namespace kern::detail
