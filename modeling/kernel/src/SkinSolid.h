#pragma once
// What the skins and lofts share: the faces they make sewn into one checked
// solid turned outward.
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern::detail {

// How near a side fitted through points of its sections (see TangentLoft.h)
// is sewn to their edges.
constexpr double kFittedSideGap = 1e-4;

// The shape's solids turned outward (a skin may come out inside out).
TopoDS_Shape Outward(const TopoDS_Shape& shape);

// The end faces and the sides sewn within the tolerance into one closed
// solid turned outward that passes the body check. With remakeCurves, the
// curves of the shell's edges on their faces are made again to follow the
// edges within the tolerance before the check: where two faces' edges are
// sewn into one, the curve on one face may lag the edge by more than its
// tolerance where the edge leaves a corner at no speed; and where the
// check still rejects a face, the curves the sewing projected onto it are
// made again by following their edges over it.
Outcome SewSolid(const std::vector<TopoDS_Face>& faces, BodyPtr& out, double tolerance = 1e-6,
                 bool remakeCurves = false);

}  // namespace kern::detail
