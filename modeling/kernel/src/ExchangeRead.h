#pragma once
// What the exchange readers share once a file was read and transferred.
#include <TopoDS_Shape.hxx>

#include <vector>

#include "kernel/Body.h"

namespace kern::detail {

// The shapes (mended first when repair is set) as bodies: one per solid and
// one for whatever else they held; empty when they held nothing.
std::vector<BodyPtr> BodiesOfShapes(const std::vector<TopoDS_Shape>& shapes, bool repair);

}  // namespace kern::detail
