/*
 * Builds a flat circular face in steps, circle to edge to wire to face, after refusing unusable
 * numbers; out is assigned only once the last step has succeeded.
 */
#include "kernel/Discs.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>
#include <cmath>

#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"

namespace kern {

using detail::Guard;
using detail::MakeBody;

Outcome Disc(const Pt& centre, const Pt& normal, double radius, BodyPtr& out) {
  const double length = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
  // Tested ahead of gp_Dir, which throws on a zero vector and otherwise normalises: (0, 0, 5)
  // passes with length 5. Components so large that their squares overflow give an infinite length
  // and are refused too.
  if (!std::isfinite(length) || !(length > 1e-12)) return Fail(err::BadArgument, "The disc has no normal.");
  if (!std::isfinite(radius) || !(radius > ResAbs())) return Fail(err::BadArgument, "The radius must be positive.");
  if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(centre.z)) return Fail(err::BadArgument);
  return Guard([&]() -> Outcome {
    const gp_Ax2 frame(gp_Pnt(centre.x, centre.y, centre.z), gp_Dir(normal.x, normal.y, normal.z));
    BRepBuilderAPI_MakeEdge edge(gp_Circ(frame, radius));
    if (!edge.IsDone()) return Fail(err::NotDone);
    BRepBuilderAPI_MakeWire wire(edge.Edge());
    if (!wire.IsDone()) return Fail(err::NotDone);
    // The True accepts only a planar surface for the wire.
    BRepBuilderAPI_MakeFace face(wire.Wire(), Standard_True);
    if (!face.IsDone()) return Fail(err::NotDone);
    out = MakeBody(face.Face());
    return {};
  });
}

}  // namespace kern
