/*
 * Sweeps the edges of a wire about an axis into a sheet. Arguments are checked first, the revolve
 * then runs inside Guard, and out is assigned only once the result is known to hold a face.
 */
#include "kernel/WireRevolve.h"

#include <BRepPrimAPI_MakeRevol.hxx>
#include <TopExp_Explorer.hxx>
#include <gp_Ax1.hxx>

#include <cmath>
#include <numbers>
#include <optional>

#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/PointConvert.h"

namespace kern {

using namespace detail;

namespace {

constexpr double kRevolveFullTurn = 2 * std::numbers::pi;

}  // namespace

Outcome RevolveWireSheet(const Body& wire, const Pt& axisPoint, const Pt& axisDirection, double angleRadians,
                         BodyPtr& out) {
  const BodyData& source = Data(wire);
  if (source.shape.IsNull()) return Fail(err::EmptyBody);
  if (!TopExp_Explorer(source.shape, TopAbs_EDGE).More()) return Fail(err::BadArgument, "There is no edge to turn.");
  if (!Finite(axisPoint) || !Finite(axisDirection) || !std::isfinite(angleRadians)) return Fail(err::BadArgument);
  // gp_Dir cannot be built from a vector of no length, so this must come before the axis is made.
  if (!(std::hypot(axisDirection.x, axisDirection.y, axisDirection.z) > 1e-12))
    return Fail(err::BadArgument, "The axis has no direction.");
  if (!(std::abs(angleRadians) > 1e-9)) return Fail(err::BadArgument, "The revolve angle is zero.");
  return Guard([&]() -> Outcome {
    const gp_Ax1 axis(gp_Pnt(axisPoint.x, axisPoint.y, axisPoint.z),
                      gp_Dir(axisDirection.x, axisDirection.y, axisDirection.z));
    std::optional<BRepPrimAPI_MakeRevol> made;
    // From a full turn up, in either sense, the constructor without an angle makes the closed
    // ring: 7 radians gives the same ring as 2 pi, while -1.5 keeps its sign and sweeps backwards.
    // Standard_True asks for a copy of the source shape.
    if (std::abs(angleRadians) >= kRevolveFullTurn - 1e-9)
      made.emplace(source.shape, axis, Standard_True);
    else
      made.emplace(source.shape, axis, angleRadians, Standard_True);
    made->Build();
    if (!made->IsDone() || made->Shape().IsNull() || !TopExp_Explorer(made->Shape(), TopAbs_FACE).More())
      return Fail(err::NotDone, "The wire could not be revolved.");
    out = MakeBody(made->Shape());
    Data(*out).colour = source.colour;
    return {};
  });
}

}  // namespace kern
