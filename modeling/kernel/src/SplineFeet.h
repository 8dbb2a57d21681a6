#pragma once
// Feet of a point on a B-spline curve: the points where the line from the
// point meets the curve at a right angle, the nearest of them answered.
// Each curve's spans and the boxes of their control points are prepared
// once and kept while the curve stays as it is, so that a foot asked for
// again and again (a drag) examines only the spans that can hold it.
#include <Geom_BSplineCurve.hxx>
#include <gp_Pnt.hxx>

namespace kern::detail {

enum class FootSearch {
  kFound,
  kNone,         // the line from the point meets the curve nowhere at a right angle
  kUnsupported,  // periodic curves and weights that are not positive
};

// The parameter of the nearest foot. Ends of the curve count only where
// they are feet themselves, as for the kernel's full projection.
FootSearch NearestBSplineFoot(const Handle(Geom_BSplineCurve)& curve, const gp_Pnt& point, double& u);

}  // namespace kern::detail
