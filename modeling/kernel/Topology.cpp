/*
 * Lists the parts of a body and answers questions about them from the indexed maps kept in its
 * BodyData. A part's index in the map of its type goes into its Ref, and the same index later
 * picks its row in the adjacency lists. Queries that take a Ref resolve it first, and give an
 * empty list, a failure or 0 when it no longer resolves.
 */
#include "kernel/Topology.h"

#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>

#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/ShapeBox.h"

namespace kern {

using namespace detail;

namespace {

std::vector<Ref> List(Body& body, TopAbs_ShapeEnum type) {
  std::vector<Ref> out;
  const auto& map = Data(body).Map(type);
  out.reserve(static_cast<size_t>(map.Extent()));
  // The kernel's maps count from 1, so the loop includes Extent() and the Ref at position 0 has
  // index 1.
  for (int i = 1; i <= map.Extent(); ++i) out.push_back(MakeRef(body, type, i));
  return out;
}

}  // namespace

std::vector<Ref> Faces(Body& body) { return List(body, TopAbs_FACE); }
std::vector<Ref> Edges(Body& body) { return List(body, TopAbs_EDGE); }
std::vector<Ref> Vertices(Body& body) { return List(body, TopAbs_VERTEX); }
std::vector<Ref> Shells(Body& body) { return List(body, TopAbs_SHELL); }
std::vector<Ref> Lumps(Body& body) { return List(body, TopAbs_SOLID); }

Ref FirstEdge(Body& body) {
  return Data(body).Map(TopAbs_EDGE).Extent() > 0 ? MakeRef(body, TopAbs_EDGE, 1) : Ref{};
}

std::vector<Ref> Wires(Body& body) {
  BodyData& data = Data(body);
  // Gathers the wires of all faces, to be left out below. Lookup ignores orientation, so a wire is
  // found whichever way its face uses it. The rest keep their index in the full map: if wires 1
  // and 3 of three bound faces, the result is one Ref with index 2.
  TopTools_IndexedMapOfShape faceWires;
  for (TopExp_Explorer ex(data.shape, TopAbs_FACE); ex.More(); ex.Next())
    TopExp::MapShapes(ex.Current(), TopAbs_WIRE, faceWires);
  std::vector<Ref> out;
  const auto& wires = data.Map(TopAbs_WIRE);
  for (int i = 1; i <= wires.Extent(); ++i)
    if (!faceWires.Contains(wires(i))) out.push_back(MakeRef(body, TopAbs_WIRE, i));
  return out;
}

namespace {

// The items of the given type that contain the part, in kernel order.
std::vector<Ref> Holders(const Ref& part, RefKind partKind, TopAbs_ShapeEnum type) {
  std::vector<Ref> out;
  // The owner is dereferenced only after the part has resolved.
  if (part.kind != partKind || Resolve(part).IsNull()) return out;
  Body& body = *part.owner;
  const BodyData& data = Data(body);
  // The rows hold indices into the map of the holding type, so the type passed in must fit the
  // list chosen here: faces for an edge, edges for a vertex.
  const auto& lists = partKind == RefKind::Edge ? data.EdgeFaceLists() : data.VertexEdgeLists();
  for (const int i : lists[static_cast<std::size_t>(part.index)]) out.push_back(MakeRef(body, type, i));
  return out;
}

}  // namespace

std::vector<Ref> EdgeFaces(const Ref& edge) { return Holders(edge, RefKind::Edge, TopAbs_FACE); }

std::vector<Ref> VertexEdges(const Ref& vertex) { return Holders(vertex, RefKind::Vertex, TopAbs_EDGE); }

bool IsClosed(Body& body) {
  BodyData& data = Data(body);
  if (data.Map(TopAbs_FACE).Extent() == 0) return false;
  // One entry is appended per occurrence, not per distinct face, so a seam met twice in one face
  // gets two.
  TopTools_IndexedDataMapOfShapeListOfShape uses;
  for (TopExp_Explorer face(data.shape, TopAbs_FACE); face.More(); face.Next())
    for (TopExp_Explorer e(face.Current(), TopAbs_EDGE); e.More(); e.Next()) {
      if (!uses.Contains(e.Current())) uses.Add(e.Current(), TopTools_ListOfShape());
      uses.ChangeFromKey(e.Current()).Append(face.Current());
    }
  const auto& edges = data.Map(TopAbs_EDGE);
  for (int i = 1; i <= edges.Extent(); ++i) {
    const TopoDS_Edge& edge = TopoDS::Edge(edges(i));
    // A degenerate edge, as at a sphere's pole, has one use and no neighbour to share it. Counting
    // it would make a whole sphere look open.
    if (BRep_Tool::Degenerated(edge)) continue;
    if (!uses.Contains(edge) || uses.FindFromKey(edge).Extent() < 2) return false;
  }
  return true;
}

Outcome BodyBox(const Body& body, bool tight, Box& out) {
  return Guard([&]() -> Outcome {
    out = Box{};
    const TopoDS_Shape& shape = Data(body).shape;
    if (shape.IsNull()) return Fail(err::EmptyBody);
    out = ShapeBox(shape, tight);
    return {};
  });
}

Outcome VertexPosition(const Ref& vertex, Pt& out) {
  const TopoDS_Shape shape = Resolve(vertex);
  // Tested before the kind, so a stale Ref of another kind is reported as stale.
  if (shape.IsNull()) return Fail(err::StaleReference);
  if (vertex.kind != RefKind::Vertex) return Fail(err::BadArgument);
  const gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(shape));
  out = Pt{p.X(), p.Y(), p.Z()};
  return {};
}

double EdgeTolerance(const Ref& edge) {
  if (edge.kind != RefKind::Edge) return 0;
  const TopoDS_Shape shape = Resolve(edge);
  return shape.IsNull() ? 0 : BRep_Tool::Tolerance(TopoDS::Edge(shape));
}

}  // namespace kern
