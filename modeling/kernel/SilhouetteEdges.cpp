/*
 * Turns the silhouette of a face, seen from an eye point towards a target, into edge bodies. The
 * silhouette arrives as loose two-point segments; Runs chains them into polylines and RunEdge
 * makes at most one edge from each. One gap, derived from the longest segment, decides in both
 * steps when two points count as the same.
 */
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <Geom_BSplineCurve.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>

#include <algorithm>
#include <cmath>
#include <deque>

#include "kernel/Isolines.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

namespace {

using SilhouetteSegment = std::array<Pt, 2>;

double Gap(const Pt& a, const Pt& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

// Runs of segments that meet end to end within the gap, in the order the
// segments came.
std::vector<std::deque<Pt>> Runs(std::vector<SilhouetteSegment> segments, double gap) {
  std::vector<std::deque<Pt>> runs;
  std::vector<bool> used(segments.size(), false);
  for (std::size_t first = 0; first < segments.size(); ++first) {
    if (used[first]) continue;
    used[first] = true;
    std::deque<Pt> run{segments[first][0], segments[first][1]};
    // Passes repeat until one adds nothing, because a segment skipped earlier may fit once the run
    // has grown. Segments before first are all used by now, so the search starts after it.
    for (bool grown = true; grown;) {
      grown = false;
      for (std::size_t i = first + 1; i < segments.size(); ++i) {
        if (used[i]) continue;
        const SilhouetteSegment& s = segments[i];
        // The segment's far end joins the run: a run ending at B takes segment (C, B) by appending
        // C.
        if (Gap(s[0], run.back()) <= gap) run.push_back(s[1]);
        else if (Gap(s[1], run.back()) <= gap) run.push_back(s[0]);
        else if (Gap(s[1], run.front()) <= gap) run.push_front(s[0]);
        else if (Gap(s[0], run.front()) <= gap) run.push_front(s[1]);
        else continue;
        used[i] = grown = true;
      }
    }
    runs.push_back(std::move(run));
  }
  return runs;
}

TopoDS_Edge RunEdge(const std::deque<Pt>& run, double gap, double fitTolerance) {
  auto at = [&](std::size_t i) { return gp_Pnt(run[i].x, run[i].y, run[i].z); };
  std::vector<gp_Pnt> points;
  for (std::size_t i = 0; i < run.size(); ++i)
    if (points.empty() || points.back().Distance(at(i)) > gap || i + 1 == run.size()) points.push_back(at(i));
  // The run's last point is always kept, so a close neighbour before it gives way: with a gap of
  // 1, points at 0, 5 and 5.5 along a line become 0 and 5.5. A run of 0 and 0.5 shrinks to one
  // point and gives a null edge.
  if (points.size() >= 2 && points[points.size() - 2].Distance(points.back()) <= gap) points.erase(points.end() - 2);
  if (points.size() < 2) return {};
  if (points.size() == 2) return BRepBuilderAPI_MakeEdge(points[0], points[1]).Edge();
  TColgp_Array1OfPnt poles(1, static_cast<int>(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i) poles.SetValue(static_cast<int>(i) + 1, points[i]);
  GeomAPI_PointsToBSpline fit(poles, 3, 8, GeomAbs_C2, fitTolerance);
  if (!fit.IsDone()) return {};
  BRepBuilderAPI_MakeEdge edge(fit.Curve());
  return edge.IsDone() ? edge.Edge() : TopoDS_Edge();
}

}  // namespace

Outcome SilhouetteEdges(const Ref& face, const Pt& eye, const Pt& target, bool perspective, std::vector<BodyPtr>& out) {
  out.clear();
  std::vector<SilhouetteSegment> segments;
  if (Outcome found = Silhouettes(face, eye, target, perspective, segments); !found.ok()) return found;
  if (segments.empty()) return {};
  return Guard([&]() -> Outcome {
    double size = 0;
    // A longest segment of 10 gives a gap of 1e-5 and a fit tolerance of 0.02; below a length of
    // 0.001 the gap's floor of 1e-9 takes over.
    for (const SilhouetteSegment& s : segments) size = std::max(size, Gap(s[0], s[1]));
    // Neighbouring cells find their shared crossing alike to rounding; the
    // fit may stray from the sampled points by a five hundredth of a segment.
    const double gap = std::max(size * 1e-6, 1e-9);
    for (const std::deque<Pt>& run : Runs(std::move(segments), gap)) {
      const TopoDS_Edge edge = RunEdge(run, gap, size * 0.002);
      if (!edge.IsNull()) out.push_back(MakeBody(edge, BodyKind::Edge));
    }
    return {};
  });
}

}  // namespace kern
