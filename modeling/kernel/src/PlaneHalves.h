#pragma once
// A solid cut in two by a plane.
#include <TopoDS_Shape.hxx>
#include <gp_Pln.hxx>

#include <vector>

#include "kernel/Outcome.h"

namespace kern::detail {

// The solids the plane divides the solid into (in one thread, fuzzy within
// the kernel's resolution, stopped by Esc): NotDone where it leaves fewer
// than two.
Outcome PlaneHalves(const TopoDS_Shape& solid, const gp_Pln& plane, std::vector<TopoDS_Shape>& halves);

}  // namespace kern::detail
