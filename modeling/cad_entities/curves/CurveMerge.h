#pragma once
// Two curves that meet end to end made into one new curve entity: touching
// collinear two-point lines into one line, lines and polylines into one
// polyline joined at their nearest ends, any other pair by the fitted join.
// The two curves are read only; the new curve is not listed, the caller
// owns it.
#include <cstdint>

class EntData;

// The general join of the curve entities: a and b fitted into one curve
// when an end of one lies within the tolerance (at least 0.0001) of an end
// of the other. 1 with the new curve in *out, else 0.
std::int16_t JoinCurvesIntoCurve(EntData* a, EntData* b, double tolerance, EntData** out, std::int16_t smoothOnly);

// Two lines: the collinear merge, then the polyline merge; any other pair,
// or lines whose points do not fit the point buffer: the general join.
std::int16_t MergeTwoCurves(EntData* a, EntData* b, double tolerance, EntData** out);
// As MergeTwoCurves, but two lines never fall back to the general join.
std::int16_t MergeTwoCurvesStrict(EntData* a, EntData* b, double tolerance, EntData** out);
// Two two-point lines on one line with a pair of ends within 0.0001: one
// two-point line between their free ends.
std::int16_t MergeCollinearLines(EntData* a, EntData* b, EntData** out);
// One polyline through the points of both lines, joined at the nearest
// pair of ends whatever their distance; 0 when the point total exceeds
// the capacity (the point buffer's by default).
std::int16_t MergePolylines(EntData* a, EntData* b, EntData** out, int capacity = -1);
