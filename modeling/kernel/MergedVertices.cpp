#include "kernel/src/MergedVertices.h"

#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include <algorithm>

namespace kern::detail {

namespace {

// How many times the resolution a vertex's tolerance may grow to. Sound
// cuts of the level bevels tried left their widest at 5e-6 to 1.4e-5 at
// resolutions from 1e-5 to 1e-3; the bad ones 13 times their resolution and
// more.
constexpr double kMergeSpan = 5;

double WidestVertex(const TopoDS_Shape& shape) {
  TopTools_IndexedMapOfShape vertices;
  TopExp::MapShapes(shape, TopAbs_VERTEX, vertices);
  double widest = 0;
  for (int i = 1; i <= vertices.Extent(); ++i)
    widest = std::max(widest, BRep_Tool::Tolerance(TopoDS::Vertex(vertices(i))));
  return widest;
}

}  // namespace

bool MergedPastResolution(const TopoDS_Shape& before, const TopoDS_Shape& after, double resolution) {
  const double widest = WidestVertex(after);
  return widest > kMergeSpan * resolution && widest > WidestVertex(before);
}

}  // namespace kern::detail
