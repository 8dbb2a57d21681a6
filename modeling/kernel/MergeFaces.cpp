/*
 * Merges neighbouring faces through OpenCASCADE's same-domain unifier, after listing the edges and
 * vertices of free-form faces that it must leave alone. The merged shape and its carried
 * attributes are put together aside, and replace the body's own only when both are ready.
 */
#include "kernel/MergeFaces.h"

#include <BRepAdaptor_Surface.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>

#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Carry.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

namespace {

// The stored surface type decides, not the shape it happens to have: a flat B-spline patch counts
// as free-form and keeps its boundaries.
bool IsAnalytic(const TopoDS_Face& face) {
  switch (BRepAdaptor_Surface(face, Standard_False).GetType()) {
    case GeomAbs_Plane:
    case GeomAbs_Cylinder:
    case GeomAbs_Cone:
    case GeomAbs_Sphere:
    case GeomAbs_Torus: return true;
    default: return false;
  }
}

// The edges and vertices of free-form faces, which the merge must keep.
TopTools_MapOfShape FreeFormBoundaries(const TopoDS_Shape& shape) {
  TopTools_MapOfShape keep;
  TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
  TopExp::MapShapesAndAncestors(shape, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
  for (int i = 1; i <= edgeFaces.Extent(); ++i) {
    bool freeForm = false;
    // One free-form neighbour is enough to keep an edge, even when the face on its other side is
    // analytic.
    for (const TopoDS_Shape& face : edgeFaces(i)) freeForm = freeForm || !IsAnalytic(TopoDS::Face(face));
    if (!freeForm) continue;
    keep.Add(edgeFaces.FindKey(i));
    TopoDS_Vertex first, last;
    TopExp::Vertices(TopoDS::Edge(edgeFaces.FindKey(i)), first, last);
    if (!first.IsNull()) keep.Add(first);
    if (!last.IsNull()) keep.Add(last);
  }
  return keep;
}

}  // namespace

Outcome MergeFaces(Body& body) {
  BodyData& data = Data(body);
  if (data.shape.IsNull()) return Fail(err::EmptyBody);
  return Guard([&]() -> Outcome {
    ShapeUpgrade_UnifySameDomain unify(data.shape, Standard_True, Standard_True, Standard_False);
    unify.SetLinearTolerance(std::max(ResAbs(), 1e-7));
    // The kept shapes must be handed over before Build, which does the merging.
    unify.KeepShapes(FreeFormBoundaries(data.shape));
    unify.Build();
    const TopoDS_Shape merged = unify.Shape();
    if (merged.IsNull()) return Fail(err::NotDone, "Merging faces gave no shape.");
    BodyData result;
    result.SetShape(merged);
    // The old data must still be whole here, as attributes are carried from it through the
    // unifier's history; it is overwritten only afterwards.
    CarryAttributes({&data}, unify.History().get(), result);
    data.SetShape(result.shape);
    data.items = std::move(result.items);
    return {};
  });
}

}  // namespace kern
