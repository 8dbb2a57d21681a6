#pragma once
// A curve run on straight from its ends until it meets a surface or solid:
// the rib profiles of the sweeps, drawn short of the walls.
#include "math/pt3d.h"

class EntData;

// How far behind each end the probes look for the surface.
inline constexpr double kExtensionReach = 100.0;

// The curve lengthened along its end tangents, at either end that meets the
// entity within kExtensionReach (the meeting nearest the end, in front of or
// behind it), joined into one new curve; the curve is not changed. 1 with
// the curve in *out (the caller owns it), 0 when neither end meets the
// entity or a join fails.
short ExtendCurveToSurface(EntData* curve, EntData* surface, EntData** out);

// The index of the point nearest to the given point (the first of equals),
// -1 when count is 0 or less or there are no points.
int NearestPointIndex(const Pt3D& point, const Pt3D* points, int count);
