/*
 * Answers whether an edge runs on smoothly past one of its ends, by testing it against the other
 * edges of the shape that meet at that vertex until one leaves in the opposite direction.
 */
#include "kernel/src/RunsOnTangent.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Vec.hxx>

namespace kern::detail {

namespace {

// Of the angle between the tangents, where edges run on into one another.
constexpr double kTangentAngle = 1e-6;

// The edge's unit tangent at the vertex, pointing away from it along the
// edge; false where it has none there.
bool LeavingTangent(const TopoDS_Edge& edge, const TopoDS_Vertex& vertex, gp_Vec& out) {
  if (BRep_Tool::Degenerated(edge)) return false;
  BRepAdaptor_Curve curve(edge);
  const double first = curve.FirstParameter(), last = curve.LastParameter();
  const gp_Pnt at = BRep_Tool::Pnt(vertex);
  // The curve knows nothing of the edge's orientation, so the end is picked by distance to the
  // vertex.
  const bool fromFirst = curve.Value(first).Distance(at) <= curve.Value(last).Distance(at);
  gp_Pnt p;
  curve.D1(fromFirst ? first : last, p, out);
  // A vanishing derivative has no direction and could not be normalized.
  if (p.Distance(at) > BRep_Tool::Tolerance(vertex) + Precision::Confusion() || out.Magnitude() < 1e-12) return false;
  out.Normalize();
  // D1 points towards growing parameters, which at the last one is off the edge.
  if (!fromFirst) out.Reverse();
  return true;
}

bool Tangent(const TopoDS_Edge& a, const TopoDS_Edge& b, const TopoDS_Vertex& shared) {
  gp_Vec ta, tb;
  // Both tangents leave the vertex, so a smooth run gives a dot near -1; edges folding back on
  // each other give +1 and fail.
  return LeavingTangent(a, shared, ta) && LeavingTangent(b, shared, tb) && ta.Dot(tb) < -std::cos(kTangentAngle);
}

TopoDS_Vertex EndVertex(const TopoDS_Edge& edge, bool atEnd) {
  TopoDS_Vertex first, last;
  // With the orientation counted, a reversed edge swaps its ends.
  TopExp::Vertices(edge, first, last, Standard_True);
  return atEnd ? last : first;
}

}  // namespace

bool RunsOnTangent(const TopoDS_Shape& shape, const TopoDS_Edge& edge, bool atEnd) {
  const TopoDS_Vertex vertex = EndVertex(edge, atEnd);
  if (vertex.IsNull()) return false;
  TopTools_IndexedDataMapOfShapeListOfShape vertexEdges;
  TopExp::MapShapesAndUniqueAncestors(shape, TopAbs_VERTEX, TopAbs_EDGE, vertexEdges);
  const int index = vertexEdges.FindIndex(vertex);
  // Indices start at 1; 0 means the vertex is not in the shape.
  if (index == 0) return false;
  for (const TopoDS_Shape& other : vertexEdges(index))
    if (!other.IsSame(edge) && Tangent(edge, TopoDS::Edge(other), vertex)) return true;
  return false;
}

}  // namespace kern::detail
