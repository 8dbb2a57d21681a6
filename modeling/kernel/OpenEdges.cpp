/*
 * Collects, for each edge, the faces whose boundary walk meets it, then reports the edges met
 * fewer than two times.
 */
#include "kernel/OpenEdges.h"

#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>

#include "kernel/src/BodyData.h"

namespace kern {

using namespace detail;

std::vector<Ref> FreeEdges(Body& body) {
  std::vector<Ref> free;
  BodyData& data = Data(body);
  if (data.shape.IsNull()) return free;
  TopTools_IndexedDataMapOfShapeListOfShape uses;
  for (TopExp_Explorer face(data.shape, TopAbs_FACE); face.More(); face.Next())
    for (TopExp_Explorer e(face.Current(), TopAbs_EDGE); e.More(); e.Next()) {
      if (!uses.Contains(e.Current())) uses.Add(e.Current(), TopTools_ListOfShape());
      // The map ignores orientation, so two neighbouring faces that run through an edge in
      // opposite directions share one entry. A seam is met twice in its own face and so counts as
      // 2.
      uses.ChangeFromKey(e.Current()).Append(face.Current());
    }
  const auto& edges = data.Map(TopAbs_EDGE);
  for (int i = 1; i <= edges.Extent(); ++i) {
    const TopoDS_Edge& edge = TopoDS::Edge(edges(i));
    if (BRep_Tool::Degenerated(edge)) continue;
    if (!uses.Contains(edge) || uses.FindFromKey(edge).Extent() < 2) free.push_back(MakeRef(body, TopAbs_EDGE, i));
  }
  return free;
}

}  // namespace kern
