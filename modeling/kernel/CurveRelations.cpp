/*
 * Finds where an edge meets another edge, a plane or the faces of a body, and classifies how an
 * edge touches a body. Each function first resolves its edges through EdgeShape and then works in
 * model space. Edge against edge gathers candidates from several searches, drops repeats and
 * merges those on one contact, while the plane and face versions sort their hits along the edge's
 * own direction. The relation test measures the distance first and samples the edge only when it
 * is within the tolerance.
 */
#include "kernel/CurveRelations.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GeomAPI_ExtremaCurveCurve.hxx>
#include <GeomAPI_IntCS.hxx>
#include <IntCurvesFace_ShapeIntersector.hxx>
#include <Geom_Plane.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Geom_Curve.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <cmath>
#include <utility>

#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/PointConvert.h"

namespace kern {

using namespace detail;

namespace {

// SampleEdge along an edge for the relation: enough to tell a shared stretch
// from a crossing.
constexpr int kRelationSamples = 25;

// A meeting found, with how far apart the two curves are there.
struct Meeting {
  gp_Pnt point;
  double gap = 0;
};

// The first meeting stored at a place wins, even over a later one with a smaller gap, so the order
// in which the searches run decides which point stays.
void AddOnce(const gp_Pnt& p, double gap, double tolerance, std::vector<Meeting>& points) {
  for (const Meeting& q : points)
    if (q.point.Distance(p) <= tolerance) return;
  points.push_back({p, gap});
}

Outcome EdgeShape(const Ref& ref, TopoDS_Edge& out) {
  const TopoDS_Shape shape = Resolve(ref);
  if (shape.IsNull()) return Fail(err::StaleReference);
  // TopoDS::Edge raises an exception on a shape of another type, so the type is tested before the
  // cast.
  if (ref.kind != RefKind::Edge || shape.ShapeType() != TopAbs_EDGE) return Fail(err::BadArgument);
  out = TopoDS::Edge(shape);
  if (BRep_Tool::Degenerated(out)) return Fail(err::BadArgument, "The edge has no curve.");
  return {};
}

// The distance from the point to the shape; negative when it cannot be measured.
double PointDistance(const gp_Pnt& p, const TopoDS_Shape& shape) {
  const TopoDS_Vertex v = BRepBuilderAPI_MakeVertex(p).Vertex();
  BRepExtrema_DistShapeShape dist(v, shape);
  // Callers must test for the negative value before comparing with a tolerance, since -1 would
  // otherwise pass as lying on the shape.
  return dist.IsDone() && dist.NbSolution() > 0 ? dist.Value() : -1.0;
}

// Points along the edge at even steps of its parameter, ends included.
std::vector<gp_Pnt> SampleEdge(const TopoDS_Edge& edge, int count) {
  // The points follow the curve's parameter and ignore the edge's orientation. The count must be
  // at least 2, because the step divides by count - 1.
  const BRepAdaptor_Curve curve(edge);
  const double first = curve.FirstParameter(), last = curve.LastParameter();
  std::vector<gp_Pnt> out;
  for (int i = 0; i < count; ++i) out.push_back(curve.Value(first + (last - first) * i / (count - 1)));
  return out;
}

// Which samples lie on the shape; the longest run of them in a row.
int LongestRunOn(const std::vector<gp_Pnt>& samples, const TopoDS_Shape& shape, double tolerance, int* on) {
  // Samples that are on, on, off, on give a count of 3 and a longest run of 2. A distance that
  // cannot be measured breaks the run like a miss.
  int run = 0, best = 0;
  *on = 0;
  for (const gp_Pnt& p : samples) {
    const double d = PointDistance(p, shape);
    if (d >= 0 && d <= tolerance) {
      ++*on;
      best = std::max(best, ++run);
    } else {
      run = 0;
    }
  }
  return best;
}

// Two meetings on one stretch of contact (a touch, where the curves stay
// within the tolerance for a while): the curves stay together between them.
bool OneContact(const Meeting& a, const Meeting& b, const TopoDS_Edge& ea, const TopoDS_Edge& eb, double tolerance,
                double reach) {
  if (a.point.Distance(b.point) > reach) return false;
  // The probes lie on the straight chord, which leaves a curved contact slightly, hence the limit
  // of ten tolerances. With a tolerance of 0.001, a chord of 0.1 on a circle of radius 1 is off by
  // 0.00125 at its middle and still counts as one contact.
  for (double f : {0.25, 0.5, 0.75}) {
    const gp_Pnt p(a.point.XYZ() * (1 - f) + b.point.XYZ() * f);
    const double da = PointDistance(p, ea), db = PointDistance(p, eb);
    if (da < 0 || db < 0 || da > 10 * tolerance || db > 10 * tolerance) return false;
  }
  return true;
}

// Each stretch of contact gives its closest meeting only.
void MergeContacts(std::vector<Meeting>& points, const TopoDS_Edge& ea, const TopoDS_Edge& eb, double tolerance) {
  // Meetings farther apart than a twentieth of the shorter curve are
  // always separate.
  const double reach = 0.05 * std::min(GCPnts_AbscissaPoint::Length(BRepAdaptor_Curve(ea)),
                                       GCPnts_AbscissaPoint::Length(BRepAdaptor_Curve(eb)));
  // After an erase the next meeting slides into place j, so j advances only when nothing was
  // merged. If the closer meeting replaces entry i, the following comparisons use its point.
  for (std::size_t i = 0; i < points.size(); ++i)
    for (std::size_t j = i + 1; j < points.size();) {
      if (!OneContact(points[i], points[j], ea, eb, tolerance, reach)) {
        ++j;
        continue;
      }
      if (points[j].gap < points[i].gap) points[i] = points[j];
      points.erase(points.begin() + static_cast<std::ptrdiff_t>(j));
    }
}

}  // namespace

Outcome IntersectCurves(const Ref& a, const Ref& b, double tolerance, std::vector<Pt>& out) {
  out.clear();
  TopoDS_Edge ea, eb;
  if (Outcome o = EdgeShape(a, ea); !o.ok()) return o;
  if (Outcome o = EdgeShape(b, eb); !o.ok()) return o;
  if (!(tolerance > 0)) return Fail(err::BadArgument, "The tolerance must be positive.");
  return Guard([&]() -> Outcome {
    std::vector<Meeting> points;
    // Every meeting at the smallest distance, ends included.
    BRepExtrema_DistShapeShape nearest(ea, eb);
    // This search reports only places at the overall smallest distance; a second crossing with a
    // slightly larger gap is left to the extrema below.
    if (nearest.IsDone() && nearest.NbSolution() > 0 && nearest.Value() <= tolerance) {
      for (int i = 1; i <= nearest.NbSolution(); ++i) {
        const gp_XYZ mid = (nearest.PointOnShape1(i).XYZ() + nearest.PointOnShape2(i).XYZ()) / 2;
        AddOnce(gp_Pnt(mid), nearest.PointOnShape1(i).Distance(nearest.PointOnShape2(i)), tolerance, points);
      }
    }
    // Further crossings lie at local extrema of the distance; curves that
    // share a stretch have none to give.
    double fa = 0, la = 0, fb = 0, lb = 0;
    // An edge without a 3D curve skips the extrema, but its ends are still tested further down.
    const Handle(Geom_Curve) ca = BRep_Tool::Curve(ea, fa, la);
    const Handle(Geom_Curve) cb = BRep_Tool::Curve(eb, fb, lb);
    if (!ca.IsNull() && !cb.IsNull()) {
      GeomAPI_ExtremaCurveCurve extrema(ca, cb, fa, la, fb, lb);
      if (!extrema.Extrema().IsParallel()) {
        for (int i = 1; i <= extrema.NbExtrema(); ++i) {
          // Extrema include the places where the curves are locally farthest apart, and near
          // passes that do not touch.
          if (extrema.Distance(i) > tolerance) continue;
          gp_Pnt pa, pb;
          extrema.Points(i, pa, pb);
          AddOnce(gp_Pnt((pa.XYZ() + pb.XYZ()) / 2), extrema.Distance(i), tolerance, points);
        }
      }
    }
    // An end of one lying on the other (a stretch shared, or a touch the
    // extrema missed).
    for (const auto& [from, to] : {std::pair{&ea, &eb}, std::pair{&eb, &ea}}) {
      // A count of 2 gives just the two ends.
      const std::vector<gp_Pnt> ends = SampleEdge(*from, 2);
      for (const gp_Pnt& p : ends) {
        const double d = PointDistance(p, *to);
        if (d >= 0 && d <= tolerance) AddOnce(p, d, tolerance, points);
      }
    }
    // Merging waits until all searches have added their points. For straight edges covering x = 0
    // .. 10 and 6 .. 16 on one line, the reach is 0.5, so the ends of the shared stretch at 6 and
    // 10 both stay.
    MergeContacts(points, ea, eb, tolerance);
    // The points come out in the order they were found, not in order along either edge.
    for (const Meeting& m : points) out.push_back(ToPt(m.point));
    return {};
  });
}

Outcome EdgePlaneHits(const Ref& edge, const Pt& planePoint, const Pt& planeNormal, std::vector<Pt>& out) {
  out.clear();
  TopoDS_Edge e;
  if (Outcome o = EdgeShape(edge, e); !o.ok()) return o;
  const gp_Vec n(planeNormal.x, planeNormal.y, planeNormal.z);
  // gp_Dir normalises the vector, so any length will do except one near zero, from which no
  // direction can be made.
  if (n.Magnitude() < 1e-12) return Fail(err::BadArgument, "The plane has no normal.");
  return Guard([&]() -> Outcome {
    double first = 0, last = 0;
    const Handle(Geom_Curve) carrier = BRep_Tool::Curve(e, first, last);
    if (carrier.IsNull()) return Fail(err::NotDone);
    // The carrier may run on beyond the edge, as a line does; trimming it keeps hits outside the
    // edge out of the result.
    const Handle(Geom_TrimmedCurve) piece = new Geom_TrimmedCurve(carrier, first, last);
    const Handle(Geom_Plane) plane = new Geom_Plane(gp_Pnt(planePoint.x, planePoint.y, planePoint.z), gp_Dir(n));
    GeomAPI_IntCS hits(piece, plane);
    if (!hits.IsDone()) return Fail(err::NotDone);
    std::vector<std::pair<double, gp_Pnt>> found;
    for (int i = 1; i <= hits.NbPoints(); ++i) {
      double u = 0, v = 0, w = 0;
      // u and v are parameters on the plane; w is the one on the curve and the key for sorting.
      hits.Parameters(i, u, v, w);
      found.emplace_back(w, hits.Point(i));
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Parameters 2, 5, 8 are given as 8, 5, 2 for a reversed edge, so the list starts at the
    // edge's own start.
    if (e.Orientation() == TopAbs_REVERSED) std::reverse(found.begin(), found.end());
    for (const auto& f : found) out.push_back(ToPt(f.second));
    return {};
  });
}

Outcome EdgeFaceIntersect(const Ref& edge, const Body& body, int room, std::vector<Pt>& out) {
  out.clear();
  TopoDS_Edge e;
  if (Outcome o = EdgeShape(edge, e); !o.ok()) return o;
  const TopoDS_Shape target = Data(body).shape;
  if (target.IsNull()) return Fail(err::EmptyBody);
  // No room is not an error, but the edge and the body have been checked by now.
  if (room <= 0) return {};
  return Guard([&]() -> Outcome {
    const Handle(BRepAdaptor_Curve) curve = new BRepAdaptor_Curve(e);
    IntCurvesFace_ShapeIntersector hits;
    hits.Load(target, Precision::Confusion());
    hits.Perform(curve, curve->FirstParameter(), curve->LastParameter());
    if (!hits.IsDone()) return Fail(err::NotDone);
    std::vector<Meeting> found;
    std::vector<double> along;
    for (int i = 1; i <= hits.NbPnt(); ++i) {
      const gp_Pnt p = hits.Pnt(i);
      bool seen = false;
      // A hit on the border between two faces can be reported once for each face; points within
      // the confusion distance are taken as one.
      for (const Meeting& m : found) seen = seen || m.point.Distance(p) <= Precision::Confusion();
      if (seen) continue;
      found.push_back({p, 0});
      along.push_back(hits.WParameter(i));
    }
    // Sorting indices instead of the points keeps found and along matched entry by entry.
    std::vector<std::size_t> order(found.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return along[a] < along[b]; });
    if (e.Orientation() == TopAbs_REVERSED) std::reverse(order.begin(), order.end());
    for (std::size_t i : order) {
      // The cut comes after sorting, so the hits nearest the edge's start are the ones kept. Hits
      // at 8, 2 and 5 with room for 2 give 2 and 5, or 8 and 5 on a reversed edge.
      if (static_cast<int>(out.size()) >= room) break;
      out.push_back(ToPt(found[i].point));
    }
    return {};
  });
}

Outcome EdgeRelation(const Ref& edge, const Body& other, double tolerance, EdgeRelationRecord& out) {
  out = EdgeRelationRecord{};
  TopoDS_Edge e;
  if (Outcome o = EdgeShape(edge, e); !o.ok()) return o;
  const TopoDS_Shape target = Data(other).shape;
  if (target.IsNull()) return Fail(err::EmptyBody);
  if (!(tolerance > 0)) return Fail(err::BadArgument, "The tolerance must be positive.");
  return Guard([&]() -> Outcome {
    BRepExtrema_DistShapeShape nearest(e, target);
    if (!nearest.IsDone() || nearest.NbSolution() == 0) return Fail(err::NotDone);
    out.distance = nearest.Value();
    out.samples = kRelationSamples;
    // Beyond the tolerance the contact keeps its default value and samplesOn is not filled in; the
    // distance and the sample count are already set.
    if (out.distance > tolerance) return {};
    int on = 0;
    const int run = LongestRunOn(SampleEdge(e, kRelationSamples), target, tolerance, &on);
    out.samplesOn = on;
    if (on == kRelationSamples) {
      out.contact = EdgeContact::Within;
      return {};
    }
    // Two neighbouring samples on the body mean a stretch of about 1/24 of the parameter range or
    // more; a lone sample may be a mere crossing.
    if (run >= 2) {
      out.contact = EdgeContact::Stretch;
      return {};
    }
    out.contact = EdgeContact::Points;
    // A short edge lying on this one: its points lie on this edge in a row.
    if (Data(other).kind == BodyKind::Edge) {
      // On a straight edge 100 long the samples are about 4.2 apart, so an edge of length 2 lying
      // on it catches one at most. Sampling that short edge against this one finds a full run and
      // gives Stretch, while samplesOn keeps the count from the first test.
      for (TopExp_Explorer x(target, TopAbs_EDGE); x.More(); x.Next()) {
        const TopoDS_Edge& o = TopoDS::Edge(x.Current());
        if (BRep_Tool::Degenerated(o)) continue;
        int otherOn = 0;
        if (LongestRunOn(SampleEdge(o, kRelationSamples), e, tolerance, &otherOn) >= 2) {
          out.contact = EdgeContact::Stretch;
          break;
        }
      }
    }
    return {};
  });
}

}  // namespace kern
