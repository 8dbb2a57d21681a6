/*
 * Makes a solid by lofting a closed polygon through the base points to a single vertex at the
 * apex, after the number of base points and their coordinates have been checked.
 */
#include "kernel/CornerPiece.h"

#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <gp_Pnt.hxx>

#include <cmath>

#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

Outcome CornerPiece(const Pt& apex, const std::vector<Pt>& base, BodyPtr& out) {
  if (base.size() < 3) return Fail(err::BadArgument, "A corner cut needs three points.");
  for (const Pt& p : base)
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return Fail(err::BadArgument);
  return Guard([&]() -> Outcome {
    BRepBuilderAPI_MakePolygon polygon;
    for (const Pt& p : base) polygon.Add(gp_Pnt(p.x, p.y, p.z));
    // Adds the side from the last point back to the first, so three points give three sides.
    polygon.Close();
    if (!polygon.IsDone()) return Fail(err::NotDone, "The corner points do not make a polygon.");
    // The first flag asks for a solid rather than a shell, the second for ruled sides, straight
    // from the base to the apex.
    BRepOffsetAPI_ThruSections loft(Standard_True, Standard_True);
    loft.AddWire(polygon.Wire());
    loft.AddVertex(BRepBuilderAPI_MakeVertex(gp_Pnt(apex.x, apex.y, apex.z)).Vertex());
    loft.CheckCompatibility(Standard_False);
    loft.Build();
    if (!loft.IsDone() || loft.Shape().IsNull()) return Fail(err::NotDone, "The corner cut could not be made.");
    out = MakeBody(loft.Shape());
    return {};
  });
}

}  // namespace kern
