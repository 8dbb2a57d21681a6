#include "kernel/PlanarCover.h"

#include <BOPAlgo_Tools.hxx>
#include <BRep_Builder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS_Compound.hxx>

#include <deque>
#include <vector>

#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

namespace {

// The library covers every loop, nested ones too; of the faces it makes,
// those an even number of loops deep stay (the outermost regions, islands
// inside holes) and the holes go. A face with an edge no other face shares
// lies outermost; each face across a shared edge lies one loop deeper.
TopoDS_Shape KeepEvenDepths(const TopoDS_Shape& faces) {
  TopTools_IndexedMapOfShape all;
  TopExp::MapShapes(faces, TopAbs_FACE, all);
  TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
  TopExp::MapShapesAndAncestors(faces, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
  std::vector<int> depth(static_cast<std::size_t>(all.Extent()) + 1, -1);
  std::deque<int> next;
  for (int e = 1; e <= edgeFaces.Extent(); ++e) {
    const TopTools_ListOfShape& owners = edgeFaces(e);
    if (owners.Extent() != 1) continue;
    const int f = all.FindIndex(owners.First());
    if (depth[static_cast<std::size_t>(f)] < 0) {
      depth[static_cast<std::size_t>(f)] = 0;
      next.push_back(f);
    }
  }
  while (!next.empty()) {
    const int f = next.front();
    next.pop_front();
    for (TopExp_Explorer ex(all(f), TopAbs_EDGE); ex.More(); ex.Next())
      for (const TopoDS_Shape& other : edgeFaces.FindFromKey(ex.Current())) {
        const int g = all.FindIndex(other);
        if (depth[static_cast<std::size_t>(g)] >= 0) continue;
        depth[static_cast<std::size_t>(g)] = depth[static_cast<std::size_t>(f)] + 1;
        next.push_back(g);
      }
  }
  BRep_Builder builder;
  TopoDS_Compound kept;
  builder.MakeCompound(kept);
  for (int f = 1; f <= all.Extent(); ++f)
    if (depth[static_cast<std::size_t>(f)] % 2 == 0) builder.Add(kept, all(f));
  return kept;
}

}  // namespace

Outcome CoverPlanarEdges(const std::vector<const Body*>& pieces, BodyPtr& out) {
  if (pieces.empty()) return Fail(err::BadArgument, "There are no edges to cover.");
  return Guard([&]() -> Outcome {
    BRep_Builder builder;
    TopoDS_Compound edges;
    builder.MakeCompound(edges);
    int count = 0;
    for (const Body* piece : pieces) {
      if (!piece) return Fail(err::BadArgument);
      for (TopExp_Explorer ex(Data(*piece).shape, TopAbs_EDGE); ex.More(); ex.Next(), ++count)
        builder.Add(edges, ex.Current());
    }
    if (count == 0) return Fail(err::BadArgument, "There are no edges to cover.");
    TopoDS_Shape wires, faces;
    BOPAlgo_Tools::EdgesToWires(edges, wires);
    if (!BOPAlgo_Tools::WiresToFaces(wires, faces) || faces.IsNull() ||
        !TopExp_Explorer(faces, TopAbs_FACE).More())
      return Fail(err::NotDone, "The edges close no flat loop.");
    out = MakeBody(KeepEvenDepths(faces));
    return {};
  });
}

}  // namespace kern
