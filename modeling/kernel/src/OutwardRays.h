#pragma once
// Which way a closed solid's faces face, told by rays cast from its faces:
// no measure of its volume.
#include <TopoDS_Shape.hxx>

#include <optional>

namespace kern::detail {

// Whether the solid's faces face inward, or nothing where the rays leave
// it in doubt (the shape is not one closed shell, a ray meets an edge or
// grazes a face, a ray's crossings do not alternate in and out, two rays
// disagree): the caller then asks its volume. Each ray leaves a face along
// its normal; past a face that faces outward it crosses the boundary an
// even number of times, in and out in turn.
std::optional<bool> InsideOutByRays(const TopoDS_Shape& shape);

}  // namespace kern::detail
