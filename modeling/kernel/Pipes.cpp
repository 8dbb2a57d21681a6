/*
 * Builds wires and sweeps discs along them into rods and tubes. A pipe reads its path's start and
 * tangent once and uses them for both the outer disc and the bore, so the two are concentric; each
 * disc goes from circle wire to covered face to swept body. Separately, loose edges can be chained
 * into a single wire body. The first step that fails ends the work with its outcome.
 */
#include "kernel/Pipes.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>

#include <cmath>
#include <vector>

#include "kernel/Booleans.h"
#include "kernel/Kernel.h"
#include "kernel/Sweeps.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/PointConvert.h"

namespace kern {

using namespace detail;

namespace {

// The disc of the radius across the path's start, swept along the path.
Outcome SweptDisc(const Body& path, const Pt& start, const Pt& tangent, double radius, BodyPtr& out) {
  BodyPtr circle, disc;
  if (Outcome made = MakeCircleWire(start, tangent, radius, circle); !made.ok()) return made;
  if (Outcome covered = CoverWireFacing(*circle, tangent, disc); !covered.ok()) return covered;
  return SweepAlongPath(*disc, path, SweepOptions{}, out);
}

struct PathEdge {
  TopoDS_Edge edge;
  // In the edge's direction of travel, start then finish, since the vertices are read with the
  // orientation heeded.
  gp_Pnt ends[2];
  bool used = false;
};

// The comparison is inclusive, so a tolerance of 0 still joins ends that coincide exactly.
bool Meets(const PathEdge& e, const gp_Pnt& p, double tolerance) {
  return e.ends[0].Distance(p) <= tolerance || e.ends[1].Distance(p) <= tolerance;
}

// How many other edges an end of the edge meets.
int Neighbours(const std::vector<PathEdge>& edges, std::size_t self, const gp_Pnt& end, double tolerance) {
  int n = 0;
  // The edge itself is skipped, so a single closed edge such as a full circle has no neighbours
  // and counts as a chain of one.
  for (std::size_t i = 0; i < edges.size(); ++i)
    if (i != self && Meets(edges[i], end, tolerance)) ++n;
  return n;
}

}  // namespace

Outcome ChainPath(const std::vector<const Body*>& pieces, double tolerance, BodyPtr& out) {
  if (!std::isfinite(tolerance) || tolerance < 0) return Fail(err::BadArgument);
  return Guard([&]() -> Outcome {
    std::vector<PathEdge> edges;
    for (const Body* piece : pieces) {
      if (!piece || Data(*piece).shape.IsNull()) continue;
      for (TopExp_Explorer ex(Data(*piece).shape, TopAbs_EDGE); ex.More(); ex.Next()) {
        PathEdge e;
        e.edge = TopoDS::Edge(ex.Current());
        TopoDS_Vertex first, last;
        TopExp::Vertices(e.edge, first, last, Standard_True);
        // An edge unbounded at either end has no vertex there and cannot be chained, so it is left
        // out.
        if (first.IsNull() || last.IsNull()) continue;
        e.ends[0] = BRep_Tool::Pnt(first);
        e.ends[1] = BRep_Tool::Pnt(last);
        edges.push_back(e);
      }
    }
    if (edges.empty()) return Fail(err::BadArgument, "The path has no edges.");
    // An open chain starts at an edge with a free end; a closed one anywhere.
    std::size_t start = 0;
    bool startReversed = false;
    // Given B-C then A-B, the first edge's start B meets the other edge but its finish C is free,
    // so the chain starts there reversed, running C to B, and its open end is B. If no end is
    // free, edge 0 is used as it stands.
    for (std::size_t i = 0; i < edges.size(); ++i) {
      if (Neighbours(edges, i, edges[i].ends[0], tolerance) == 0) {
        start = i;
        break;
      }
      if (Neighbours(edges, i, edges[i].ends[1], tolerance) == 0) {
        start = i;
        startReversed = true;
        break;
      }
    }
    BRepBuilderAPI_MakeWire made;
    edges[start].used = true;
    made.Add(startReversed ? TopoDS::Edge(edges[start].edge.Reversed()) : edges[start].edge);
    if (!made.IsDone()) return Fail(err::NotDone, "The path could not be made.");
    gp_Pnt end = edges[start].ends[startReversed ? 0 : 1];
    // Each pass must place one more edge, so an edge left unconnected makes the whole call fail
    // instead of being dropped.
    for (std::size_t added = 1; added < edges.size(); ++added) {
      std::size_t next = edges.size();
      for (std::size_t i = 0; i < edges.size() && next == edges.size(); ++i)
        if (!edges[i].used && Meets(edges[i], end, tolerance)) next = i;
      if (next == edges.size()) return Fail(err::BadArgument, "The path curves do not join end to end.");
      PathEdge& e = edges[next];
      e.used = true;
      // The chain's end moves to the far side of the new edge, whichever way that edge runs: with
      // the end at B, adding A-B moves it to A.
      end = e.ends[0].Distance(end) <= tolerance ? e.ends[1] : e.ends[0];
      made.Add(e.edge);
      // The wire builder joins edges by its own vertex tolerances, so it can refuse a gap that
      // passed the check above.
      if (!made.IsDone()) return Fail(err::BadArgument, "The path curves do not join end to end.");
    }
    out = MakeBody(made.Wire());
    return {};
  });
}

Outcome MakeCircleWire(const Pt& centre, const Pt& normal, double radius, BodyPtr& out) {
  // Cleared before any check, so a failed call leaves no earlier body behind.
  out.reset();
  if (!std::isfinite(radius) || !(radius > 0)) return Fail(err::BadArgument, "The circle has no radius.");
  if (!Finite(centre) || !Finite(normal)) return Fail(err::BadArgument);
  const gp_Vec n(normal.x, normal.y, normal.z);
  // A direction cannot be formed from a vector of no length, so near-zero normals are turned away
  // before gp_Dir normalises it.
  if (!(n.Magnitude() > 1e-12)) return Fail(err::BadArgument, "The circle has no normal.");
  return Guard([&]() -> Outcome {
    const gp_Ax2 frame(gp_Pnt(centre.x, centre.y, centre.z), gp_Dir(n));
    BRepBuilderAPI_MakeEdge edge(gp_Circ(frame, radius));
    if (!edge.IsDone()) return Fail(err::NotDone, "The circle could not be made.");
    BRepBuilderAPI_MakeWire wire(edge.Edge());
    if (!wire.IsDone()) return Fail(err::NotDone, "The circle could not be made.");
    out = MakeBody(wire.Wire());
    return {};
  });
}

Outcome PipeAlongPath(const Body& path, double outerRadius, double innerRadius, BodyPtr& out) {
  if (!std::isfinite(outerRadius) || !std::isfinite(innerRadius)) return Fail(err::BadArgument);
  if (!(outerRadius > 0)) return Fail(err::BadArgument, "The pipe has no radius.");
  // Checked before any sweeping: an inner radius equal to the outer would leave no wall.
  if (innerRadius >= outerRadius)
    return Fail(err::BadArgument, "The inner radius of a tube must be smaller than its outer radius.");
  Pt start, tangent;
  if (Outcome found = PathStart(path, start, tangent); !found.ok()) return found;
  BodyPtr pipe;
  if (Outcome swept = SweptDisc(path, start, tangent, outerRadius, pipe); !swept.ok()) return swept;
  // An inner radius of 0 or less means a solid rod, and the bore is skipped.
  if (innerRadius > 0) {
    BodyPtr bore;
    if (Outcome swept = SweptDisc(path, start, tangent, innerRadius, bore); !swept.ok()) return swept;
    if (Outcome hollowed = Subtract(*bore, *pipe); !hollowed.ok()) return hollowed;
  }
  // The caller's body is replaced only here, so a failed sweep or subtraction leaves it as it was.
  out = std::move(pipe);
  return {};
}

}  // namespace kern
