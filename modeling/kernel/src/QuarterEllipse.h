#pragma once
// The quarter ellipse of an elliptical blend's section.
#include <Geom_BezierCurve.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <gp_Pnt.hxx>

#include <cmath>

namespace kern::detail {

// The arc from one contact to the other tangent there to the lines towards
// the pole: the affine image of a quarter circle, a rational quadratic.
inline Handle(Geom_BezierCurve) QuarterEllipse(const gp_Pnt& from, const gp_Pnt& pole, const gp_Pnt& to) {
  TColgp_Array1OfPnt poles(1, 3);
  poles(1) = from;
  poles(2) = pole;
  poles(3) = to;
  TColStd_Array1OfReal weights(1, 3);
  weights(1) = 1;
  weights(2) = std::sqrt(0.5);
  weights(3) = 1;
  return new Geom_BezierCurve(poles, weights);
}

}  // namespace kern::detail
