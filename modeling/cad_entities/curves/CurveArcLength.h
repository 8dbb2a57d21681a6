#pragma once
// Curves made over so that their parameter runs with arc length: the
// importers' curves, whose parametrisation the readers take as it is.
class EntData;

// A new curve entity running along the curve, parametrised by arc length
// within the tolerance, at display level 2; the curve is not changed. 1
// with the entity in *out (the caller owns it), else 0.
short ArcLengthCurveEntity(EntData* curve, double tolerance, EntData** out);
