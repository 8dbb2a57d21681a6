#pragma once
// A blend's section turned round the axis of a circular edge.
#include <TopoDS_Shape.hxx>
#include <gp_Ax1.hxx>

namespace kern::detail {

// The section (a flat face in a plane through the axis) turned about the
// axis by the angle, as one solid or several. A section reaching across
// the axis (a distance past the centre of a bend tighter than itself) is
// cut there and each side is turned on its own: together they are the
// union of the section at every turn, creased where the side past the axis
// meets the rest. False when a piece cannot be turned.
bool TurnedSection(const TopoDS_Shape& section, const gp_Ax1& axis, double angle, TopoDS_Shape& out);

}  // namespace kern::detail
