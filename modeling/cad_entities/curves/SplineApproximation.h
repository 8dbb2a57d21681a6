#pragma once
// Interpolating splines that approximate other curves.
class EntData;
class SplineClass;

// A new interpolating spline through points of the curve, in no list; null
// when none could be made. The approximation engine is not part of the
// program yet: it logs that and answers null.
SplineClass* FitSplineToCurve(EntData* curve);
