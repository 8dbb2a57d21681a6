#pragma once
// The curves of nets: a body's edges joined into one curve, and where two
// curves come nearest.
#include <Geom_BSplineCurve.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>

namespace kern::detail {

// The shape's edges end to end (in the order of its wire), as one B-spline;
// null when they do not join.
Handle(Geom_BSplineCurve) JoinedCurve(const TopoDS_Shape& shape, double tolerance);

// Where curve a of one family crosses curve b of the other: the parameter
// on each, the point halfway between the two curves there, and the gap.
struct Crossing {
  double ta = 0, tb = 0;
  gp_Pnt point;
  double gap = 0;
};

// The nearest points of the two curves.
Crossing Closest(const Handle(Geom_BSplineCurve)& a, const Handle(Geom_BSplineCurve)& b);

}  // namespace kern::detail
