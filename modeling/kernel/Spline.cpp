/*
 * Converts a body's geometry with its placement taken off, has CarryModified fill a new body from
 * the converter, then restores placement, tag and colour. The caller's out is assigned only at the
 * end, so a conversion that fails leaves it as it was.
 */
#include "kernel/Spline.h"

#include <BRepBuilderAPI_NurbsConvert.hxx>

#include "kernel/src/BodyData.h"
#include "kernel/src/Carry.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

Outcome ConvertToSpline(const Body& body, BodyPtr& out) {
  const BodyData& source = Data(body);
  if (source.shape.IsNull()) return Fail(err::EmptyBody);
  return Guard([&]() -> Outcome {
    const TopoDS_Shape unplaced = source.shape.Located(TopLoc_Location());
    // Standard_True makes the converter copy the geometry, so the result does not share it with
    // the source.
    BRepBuilderAPI_NurbsConvert converter(unplaced, Standard_True);
    if (!converter.IsDone()) return Fail(err::NotDone);
    BodyPtr result = MakeBody(TopoDS_Shape(), source.kind);
    BodyData& target = Data(*result);
    CarryModified(source, unplaced, converter, target);
    // Attributes are keyed by the items themselves, so placing the result
    // afterwards keeps them.
    target.SetShape(target.shape.Located(source.shape.Location()));
    target.tag = source.tag;
    target.colour = source.colour;
    out = std::move(result);
    return {};
  });
}

}  // namespace kern
