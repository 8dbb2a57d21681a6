#pragma once
// A four-sided patch through given sides that also takes the derivative
// across each side that it is given: tangent planes along its sides are
// those of the data, so that patches built from the same tangent planes on
// either side of a shared side meet smoothly.
#include <Geom_BSplineSurface.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <functional>
#include <vector>

namespace kern::detail {

// One side of the patch on the unit square: its points and the patch's
// derivative across it, both as functions of the side's own parameter (0 to
// 1). Across is d/dt on the sides t = 0 and t = 1, d/ds on s = 0 and s = 1.
// A side that another patch also has may instead take `shared`, directions
// across it that both patches are given: the derivatives across are then
// those directions scaled by one factor (the one nearest `across`), so
// that the two meet tangentially all along, exactly.
struct PatchSide {
  std::function<gp_Pnt(double)> at;
  std::function<gp_Vec(double)> across;
  std::function<gp_Vec(double)> shared = {};
};

// The bicubic B-spline of `spans` equal spans each way whose sides are the
// sides given, in the order t = 0 (s rising), s = 1 (t rising), t = 1 (s
// rising), s = 0 (t rising), fitted to their points and derivatives by
// least squares (the corners exactly); its inside is fitted to the shape
// `inside` gives on the unit square (least squares). Null where a fit fails.
Handle(Geom_BSplineSurface) HermitePatch(const PatchSide sides[4], const std::function<gp_Pnt(double, double)>& inside,
                                         int spans);

}  // namespace kern::detail
