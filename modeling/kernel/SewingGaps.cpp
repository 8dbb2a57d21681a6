/*
 * Looks for a boundary edge that lies too far from all the others for sewing to join it. The edges
 * that belong to one face are gathered once, each with its own tolerance and an enlarged box. The
 * middle of each sufficiently long edge is then measured against the other edges, and the box
 * check comes first because it is cheaper than a projection. Only that one point is tested, so a
 * false result does not prove that the whole edge will close.
 */
#include "kernel/src/SewingGaps.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBndLib.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_Curve.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <vector>

namespace kern::detail {

namespace {

struct BoundaryEdge {
  TopoDS_Edge edge;
  Bnd_Box box;  // widened by what a partner may be away
  double tolerance = 0;
};

// Edges are matched by shared topology, not by position: two coincident edges that the faces do
// not share both come out as boundaries.
std::vector<BoundaryEdge> BoundaryEdges(const TopoDS_Shape& faces, double tolerance) {
  TopTools_IndexedDataMapOfShapeListOfShape owners;
  TopExp::MapShapesAndAncestors(faces, TopAbs_EDGE, TopAbs_FACE, owners);
  std::vector<BoundaryEdge> found;
  for (int i = 1; i <= owners.Extent(); ++i) {
    const TopoDS_Edge& edge = TopoDS::Edge(owners.FindKey(i));
    if (owners(i).Extent() != 1 || BRep_Tool::Degenerated(edge)) continue;
    // A seam bounds its face from both sides and so needs no partner.
    if (BRep_Tool::IsClosed(edge, TopoDS::Face(owners(i).First()))) continue;
    BoundaryEdge boundary{edge, {}, BRep_Tool::Tolerance(edge)};
    BRepBndLib::Add(edge, boundary.box);
    boundary.box.Enlarge(2 * tolerance + boundary.tolerance);
    found.push_back(boundary);
  }
  return found;
}

double DistanceToEdge(const gp_Pnt& point, const TopoDS_Edge& edge) {
  double first = 0, last = 0;
  const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
  if (curve.IsNull()) return 0;  // unknown: as good as touching
  // The projection finds only perpendicular feet within the range. For an edge from x = 0 to x =
  // 10 and a point at x = 12 there is none, and the end gives the distance 2.
  double distance = std::min(point.Distance(curve->Value(first)), point.Distance(curve->Value(last)));
  GeomAPI_ProjectPointOnCurve projection(point, curve, first, last);
  if (projection.NbPoints() > 0) distance = std::min(distance, projection.LowerDistance());
  return distance;
}

}  // namespace

bool LeavesUnsewableGap(const TopoDS_Shape& faces, double tolerance, double shortest) {
  const std::vector<BoundaryEdge> edges = BoundaryEdges(faces, tolerance);
  for (const BoundaryEdge& edge : edges) {
    const BRepAdaptor_Curve curve(edge.edge);
    // Short edges are not tested themselves but still count as partners for longer ones.
    if (GCPnts_AbscissaPoint::Length(curve) <= shortest) continue;
    const gp_Pnt middle = curve.Value((curve.FirstParameter() + curve.LastParameter()) / 2);
    // Sewing at its widest: its tolerance and both edges' own.
    const auto reaches = [&](const BoundaryEdge& other) {
      // Comparing addresses works because both references point into the same vector. With a
      // tolerance of 0.01 and edges of 0.001 each, the reach is 0.022.
      return &other != &edge && !other.box.IsOut(middle) &&
             DistanceToEdge(middle, other.edge) <= 2 * tolerance + edge.tolerance + other.tolerance;
    };
    if (std::none_of(edges.begin(), edges.end(), reaches)) return true;
  }
  return false;
}

}  // namespace kern::detail
