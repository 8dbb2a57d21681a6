/*
 * Cuts two closed wires so that each gains an edge break in the directions, seen from its centre,
 * where the other has a corner. SplitAtEachOthersCorners flattens each wire into Runs and measures
 * its turn about its own centre in frames with common axes. It then turns the corner angles of one
 * wire into progress along the other. CutAt walks that progress, finds the matching curve
 * parameters and rebuilds the wire. A square and a triangle with no corner direction in common
 * both end up with 4 + 3 = 7 edges.
 */
#include "kernel/src/SectionSplits.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Curve.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kern::detail {

namespace {

// Samples per edge; between two of them the wire must turn less than half round, or the shortest
// turn taken in Measure has the wrong sign.
constexpr int kSteps = 256;

// Angle drops the part along the normal, so points off the plane are measured by their projection;
// the result lies between -pi and pi.
struct Frame {
  gp_Pnt centre;
  gp_Dir normal, x, y;
  double Angle(const gp_Pnt& p) const {
    const gp_Vec d(centre, p);
    return std::atan2(d.Dot(gp_Vec(y)), d.Dot(gp_Vec(x)));
  }
};

// For a reversed edge from is greater than to, so stepping from one to the other still follows the
// wire.
struct Run {
  TopoDS_Edge edge;
  Handle(Geom_Curve) curve;
  double from = 0, to = 0;  // in the wire's running direction
};

std::vector<Run> Runs(const TopoDS_Wire& wire) {
  std::vector<Run> runs;
  for (BRepTools_WireExplorer ex(wire); ex.More(); ex.Next()) {
    Run run;
    run.edge = ex.Current();
    double first = 0, last = 0;
    run.curve = BRep_Tool::Curve(run.edge, first, last);
    const bool back = run.edge.Orientation() == TopAbs_REVERSED;
    run.from = back ? last : first;
    run.to = back ? first : last;
    runs.push_back(run);
  }
  return runs;
}

// How far round its centre the wire has run at each step: its progress,
// growing from 0 at its start to 2 pi at its end; false unless it runs round
// once without turning back.
struct Progress {
  double start = 0;  // the start's angle in the frame
  double sense = 1;  // +1 when the wire runs anticlockwise in the frame
};

// Adds up the shortest signed turns between samples: 179 to -179 degrees counts as +2, not -358. A
// wire that leaves the centre outside sums to 0 and is refused.
bool Measure(const std::vector<Run>& runs, const Frame& frame, Progress& out) {
  out.start = frame.Angle(runs.front().curve->Value(runs.front().from));
  double angle = 0, previous = out.start;
  for (const Run& run : runs)
    for (int k = 1; k <= kSteps; ++k) {
      const double a = frame.Angle(run.curve->Value(run.from + (run.to - run.from) * k / kSteps));
      angle += std::remainder(a - previous, 2 * M_PI);
      previous = a;
    }
  if (std::fabs(std::fabs(angle) - 2 * M_PI) > 1e-6) return false;
  out.sense = angle > 0 ? 1 : -1;
  return true;
}

// Brings an angle to progress between 0 and 2 pi. With the start at 90 degrees and sense -1, angle
// 45 gives 45 and angle 135 gives -45, hence 315.
double ProgressAt(const Progress& progress, double angle) {
  const double p = std::remainder(progress.sense * (angle - progress.start), 2 * M_PI);
  return p < 0 ? p + 2 * M_PI : p;
}

// The wire cut where its progress reaches each of the targets.
bool CutAt(const std::vector<Run>& runs, const Frame& frame, const Progress& progress, std::vector<double> targets,
           TopoDS_Wire& out) {
  // Sorted, the targets can be used up by one cursor that runs on across all the edges.
  std::sort(targets.begin(), targets.end());
  std::size_t next = 0;
  double reached = 0;
  BRepBuilderAPI_MakeWire wire;
  for (const Run& run : runs) {
    const double span = std::max(1.0, std::fabs(run.to - run.from));
    const auto at = [&](double u, double near) {
      // Picks the turn nearest the last progress: at the wire's end, 0 seen after 358.6 degrees
      // reads as 360, so late targets are still reached.
      return near + std::remainder(ProgressAt(progress, frame.Angle(run.curve->Value(u))) - near, 2 * M_PI);
    };
    std::vector<double> cuts{run.from};
    double u0 = run.from, p0 = reached;
    for (int k = 1; k <= kSteps; ++k) {
      const double u1 = run.from + (run.to - run.from) * k / kSteps;
      const double p1 = at(u1, p0);
      while (next < targets.size() && targets[next] <= p1) {
        if (targets[next] < p0) {
          ++next;
          continue;
        }
        // lo is the end whose progress is below the target, not the smaller parameter, so the
        // halving also works on reversed edges.
        double lo = u0, hi = u1;
        for (int i = 0; i < 60; ++i) {
          const double mid = (lo + hi) / 2;
          (at(mid, p0) < targets[next] ? lo : hi) = mid;
        }
        const double u = (lo + hi) / 2;
        // A target at an existing corner or at the previous cut makes no new cut, which would
        // leave an edge of almost no length; it still counts as used.
        if (std::fabs(u - cuts.back()) > 1e-7 * span && std::fabs(u - run.to) > 1e-7 * span) cuts.push_back(u);
        ++next;
      }
      u0 = u1;
      p0 = p1;
    }
    reached = p0;
    cuts.push_back(run.to);
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
      // MakeEdge wants rising parameters, so cuts 5 then 3 become the edge over 3 to 5, reversed.
      const bool back = cuts[i] > cuts[i + 1];
      BRepBuilderAPI_MakeEdge piece(run.curve, std::min(cuts[i], cuts[i + 1]), std::max(cuts[i], cuts[i + 1]));
      if (!piece.IsDone()) return false;
      wire.Add(back ? TopoDS::Edge(piece.Edge().Reversed()) : piece.Edge());
      if (!wire.IsDone()) return false;
    }
  }
  out = wire.Wire();
  return true;
}

// Starts are enough: on a closed wire the end of each edge is the start of the next.
std::vector<double> CornerAngles(const std::vector<Run>& runs, const Frame& frame) {
  std::vector<double> angles;
  for (const Run& run : runs) angles.push_back(frame.Angle(run.curve->Value(run.from)));
  return angles;
}

}  // namespace

bool SplitAtEachOthersCorners(TopoDS_Wire& a, const gp_Pnt& ca, TopoDS_Wire& b, const gp_Pnt& cb,
                              const gp_Dir& normal) {
  const std::vector<Run> runsA = Runs(a), runsB = Runs(b);
  if (runsA.empty() || runsB.empty()) return false;
  const gp_Vec start(ca, runsA.front().curve->Value(runsA.front().from));
  gp_Vec inPlane = start - gp_Vec(normal) * start.Dot(gp_Vec(normal));
  // A start on the axis through the centre gives no direction for x, and gp_Dir throws on a zero
  // vector.
  if (inPlane.Magnitude() < 1e-9) return false;
  Frame fa{ca, normal, gp_Dir(inPlane), normal ^ gp_Dir(inPlane)};
  Frame fb{cb, normal, fa.x, fa.y};
  Progress pa, pb;
  if (!Measure(runsA, fa, pa) || !Measure(runsB, fb, pb)) return false;
  std::vector<double> intoA, intoB;
  for (const double angle : CornerAngles(runsB, fb)) intoA.push_back(ProgressAt(pa, angle));
  for (const double angle : CornerAngles(runsA, fa)) intoB.push_back(ProgressAt(pb, angle));
  TopoDS_Wire cutA, cutB;
  if (!CutAt(runsA, fa, pa, intoA, cutA) || !CutAt(runsB, fb, pb, intoB, cutB)) return false;
  // Assigned only once both cuts have succeeded, so on false the caller's wires are unchanged.
  a = cutA;
  b = cutB;
  return true;
}

}  // namespace kern::detail
