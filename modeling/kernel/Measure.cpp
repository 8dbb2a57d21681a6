/*
 * Measures area by integrating over a shape's faces, with both Area overloads checking their own
 * input and then sharing one integration. No solid is needed, so sheets measure too; a 1 by 2 by 3
 * box gives 22.
 */
#include "kernel/Measure.h"

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>

#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

namespace {

Outcome SurfaceArea(const TopoDS_Shape& shape, double relativeAccuracy, double& area) {
  // Negated so that NaN is refused as well.
  if (!(relativeAccuracy > 0)) return Fail(err::BadArgument, "The accuracy must be positive.");
  return Guard([&]() -> Outcome {
    GProp_GProps props;
    BRepGProp::SurfaceProperties(shape, props, relativeAccuracy);
    area = props.Mass();
    return {};
  });
}

}  // namespace

Outcome Area(const Body& body, double relativeAccuracy, double& area) {
  const BodyData& data = Data(body);
  if (data.shape.IsNull()) return Fail(err::EmptyBody);
  return SurfaceArea(data.shape, relativeAccuracy, area);
}

Outcome Area(const Ref& face, double relativeAccuracy, double& area) {
  const TopoDS_Shape shape = Resolve(face);
  if (shape.IsNull()) return Fail(err::StaleReference);
  // Tested after resolving, so a dead reference of another kind reports as stale, not as a bad
  // argument.
  if (face.kind != RefKind::Face) return Fail(err::BadArgument);
  return SurfaceArea(shape, relativeAccuracy, area);
}

}  // namespace kern
