#pragma once
// Edits of free-form curves that the spline tools run: a defining point
// added or removed through the curve's own operation, the degree raised by
// one in a new control-point kernel curve, and the control-point curve a
// curve is faired as.
#include "math/pt3d.h"

class ACurveClass;
class EntData;

// Splines, kernel curves and B-splines insert or remove the point their own
// way; other curves are left alone. 1 when the curve changed.
short InsertCurvePoint(EntData* curve, const Pt3D& point);
short RemoveCurvePoint(EntData* curve, const Pt3D& point);
// How many defining points the curve must have for one to be removed; a
// very large count for curves that never lose one.
int LeastPointsForRemoval(EntData* curve);

// The highest degree a curve may have and still be raised.
constexpr int kMostElevatedDegree = 21;
// A new control-point kernel curve (not listed) of the curve's shape, one
// degree higher, in *out: 1; -1 when the curve's degree is above 21; 0 when
// the curve has no NURBS form or the raise failed.
short ElevateCurveDegree(EntData* curve, ACurveClass** out);

// True for the curves fairing works on: control-point B-splines and
// control-point kernel curves.
bool IsControlPointCurve(EntData* curve);
// A new control-point kernel curve (not listed) of the curve's NURBS form,
// regenerated; null when there is none or it cannot be built.
ACurveClass* ControlPointCurveOf(EntData* curve);
