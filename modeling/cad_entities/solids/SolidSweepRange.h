#pragma once
// The stretch of a sweep's path between its two defining points (extent 3):
// each point is kept as a path curve and a parameter on it, so that the
// portion follows the path when the path changes. The curve is held as its
// place among the path curves, counted from 1, in L1 (point 0) and L2
// (point 1); 0 names the first curve. The parameters are params[5] and
// params[6].
#include <vector>

class EntData;
class SolidClass;

// Points farther than this from every path curve keep no parameter.
inline constexpr double kSweepRangeReach = 0.001;

// The path curves of a sweep, in link order: the kind-30 sources after the
// profile, a group standing for its members; solids other than sketch
// solids and kernel surfaces (the bound of a sweep up to a body) left out.
std::vector<EntData*> SweepPathCurves(SolidClass* solid);

// For each of the solid's first two defining points, the path curve passing
// within kSweepRangeReach and the parameter of the point on it; a later
// curve that also passes near the point takes its place. A point near no
// curve keeps parameter 0 on the first curve.
void SetSweepPathRange(SolidClass* solid, const std::vector<EntData*>& path);

// Moves the two defining points onto their curves at their parameters.
// False, with the points unchanged, when a named curve is missing or cannot
// be evaluated.
bool PlaceSweepRangePoints(SolidClass* solid, const std::vector<EntData*>& path);
