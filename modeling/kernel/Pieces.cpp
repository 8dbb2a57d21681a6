/*
 * Makes free-standing bodies, either by copying one face, edge or vertex out of its owner or from
 * a bare position. The copying route resolves the reference to a shape, duplicates it, wraps it in
 * a body of the matching kind and then carries the attributes over. Both routes assign the result
 * only once the body exists.
 */
#include "kernel/Pieces.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepTools_History.hxx>
#include <TopoDS.hxx>

#include <cmath>

#include "kernel/src/BodyData.h"
#include "kernel/src/Carry.h"
#include "kernel/src/Guard.h"
#include "kernel/src/OneFaceSheet.h"

namespace kern {

using namespace detail;

Outcome PieceBody(const Ref& item, BodyPtr& out) {
  if (item.IsNull() || !IsValid(item)) return Fail(err::StaleReference);
  if (item.kind != RefKind::Face && item.kind != RefKind::Edge && item.kind != RefKind::Vertex)
    return Fail(err::BadArgument, "Only a face, an edge or a vertex makes a body of its own.");
  return Guard([&]() -> Outcome {
    const TopoDS_Shape part = Resolve(item);
    if (part.IsNull()) return Fail(err::StaleReference);
    // The geometry is duplicated as well, so the piece shares no curves or surfaces with its
    // owner; the mesh is left behind.
    BRepBuilderAPI_Copy copier(part, Standard_True, Standard_False);
    if (!copier.IsDone()) return Fail(err::NotDone);
    TopTools_ListOfShape arguments;
    arguments.Append(part);
    BRepTools_History history(arguments, copier);
    TopoDS_Shape shape = copier.Shape();
    BodyKind kind = BodyKind::Body;
    if (item.kind == RefKind::Face) {
      shape = OneFaceSheetShape(shape);
    } else {
      kind = item.kind == RefKind::Edge ? BodyKind::Edge : BodyKind::Point;
    }
    BodyPtr piece = MakeBody(shape, kind);
    // The history pairs the part and its boundary with their copies. This step has to follow
    // MakeBody, whose data receives the attributes.
    CarryAttributes({&Data(*item.owner)}, &history, Data(*piece));
    out = std::move(piece);
    return {};
  });
}

Outcome PointBody(const Pt& at, BodyPtr& out) {
  if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z))
    return Fail(err::BadArgument, "The point is not a finite position.");
  return Guard([&]() -> Outcome {
    out = MakeBody(BRepBuilderAPI_MakeVertex(gp_Pnt(at.x, at.y, at.z)).Vertex(), BodyKind::Point);
    return {};
  });
}

}  // namespace kern
