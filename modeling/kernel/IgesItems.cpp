/*
 * Sorts a body into an item kind by the outermost topological type of its shape, so a compound
 * holding one face still counts as a body.
 */
#include "kernel/Iges.h"

#include "kernel/src/BodyData.h"

namespace kern {

using namespace detail;

IgesItemKind IgesItemKindOf(const Body& item) {
  const BodyData& data = Data(item);
  if (data.shape.IsNull()) return IgesItemKind::Other;
  switch (data.shape.ShapeType()) {
    case TopAbs_COMPOUND:
    case TopAbs_COMPSOLID:
    case TopAbs_SOLID:
    case TopAbs_SHELL: return IgesItemKind::Body;
    case TopAbs_FACE: return IgesItemKind::Face;
    case TopAbs_WIRE: return IgesItemKind::Wire;
    case TopAbs_EDGE: return IgesItemKind::Edge;
    // Both kinds hold a vertex shape, so the body's own kind tells them apart.
    case TopAbs_VERTEX: return data.kind == BodyKind::Point ? IgesItemKind::Point : IgesItemKind::Vertex;
    case TopAbs_SHAPE: break;
  }
  return IgesItemKind::Other;
}

}  // namespace kern
