#pragma once
// Whether a solid's edges each join just two faces.
#include <BRep_Tool.hxx>
#include <NCollection_DataMap.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shape.hxx>

namespace kern::detail {

// Every edge of the shape but the degenerate ones bounds its faces twice
// (two faces once each, or one face along its seam). The shells' closure
// counts an edge's uses in pairs, leaving out those lying inside a face,
// and the checker looks at each face on its own: both pass an edge where
// four faces meet, or two meet on an edge lying inside a third (a cut may
// leave either where the walls of a peak's tongue meet), which no solid
// has and which the exchange formats cannot carry.
inline bool EveryEdgeJoinsTwoFaces(const TopoDS_Shape& shape) {
  NCollection_DataMap<TopoDS_Shape, int, TopTools_ShapeMapHasher> uses;
  for (TopExp_Explorer face(shape, TopAbs_FACE); face.More(); face.Next())
    for (TopExp_Explorer it(face.Current(), TopAbs_EDGE); it.More(); it.Next()) {
      if (BRep_Tool::Degenerated(TopoDS::Edge(it.Current()))) continue;
      if (int* counted = uses.ChangeSeek(it.Current())) ++*counted;
      else uses.Bind(it.Current(), 1);
    }
  for (NCollection_DataMap<TopoDS_Shape, int, TopTools_ShapeMapHasher>::Iterator it(uses); it.More(); it.Next())
    if (it.Value() != 2) return false;
  return true;
}

}  // namespace kern::detail
