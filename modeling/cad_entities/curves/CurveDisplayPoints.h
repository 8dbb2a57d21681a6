#pragma once
// Display points of kernel-backed curves (kernel curves, B-splines, conics,
// ellipses and splines) from their kernel edges (or, for the kinds that know
// their shape, from that shape in the same way): the kernel's faceter within
// a chord height that follows the display level, else the curve's own
// sampler, which picks its count from the curve's length and a chord test.
// Every point passes through the application's shared point buffer, whose
// size no count ever passes.
#include <functional>

#include "kernel/Body.h"
#include "math/pt3d.h"

class EntData;

// The faceting tolerance of a display level: 1 0.075, 2 0.05, 3 0.01, 4
// 0.001, 5 0.005, any other level 0.001; a helix's tolerance (a kernel curve
// of subtype 10) is five times finer except at level 4.
double CurveDisplayTolerance(int level, bool helix);

// The chord height the curve's points are faceted with: its level's, or a
// quarter of a pixel of the current view when that is finer, so that the
// curve looks smooth however far the view is zoomed in.
double CurveFacetTolerance(const EntData* curve);

// The own sampler's count from the count asked for: a negative count is
// taken as it stands (its magnitude); short curves get 10, 20 or 30 points
// by length band (0.1, 0.25, 0.5), three times as many below a tolerance of
// 0.002 and twice as many below 0.006; other curves take the count asked for
// times the ratio of the chord height (chordHeight(count) for the first two
// steps of that count) to the tolerance, 3997 past 4000. Always 2 ... 4000.
int DisplaySampleCount(int requested, double length, double tolerance,
                       const std::function<double(int count)>& chordHeight);

// The edge's points from the own sampler into points (room for 4000): by arc
// length when byLength is set, else by parameter. *count is the count asked
// for on entry, the count written on return. 1 done; 0 when the edge has no
// curve.
short SampleCurveEdge(const kern::Ref& edge, Pt3D* points, int* count, double tolerance, short evaluationHint,
                      short byLength);
// The edge's points from the kernel's faceter (the own sampler when asked
// for, or when the faceter fails or needs more than the shared buffer holds
// even at twice the tolerance) into points (room for the shared buffer's
// size). *count is the sampler's count on entry, the count written on
// return. 1 done; 0 when the edge has no curve.
short FacetCurveEdge(const kern::Ref& edge, Pt3D* points, int* count, double tolerance, short evaluationHint,
                     short ownSampling);

// Fills the curve's display points (kind polyline) with the tolerance
// CurveFacetTolerance gives: from the curve's own shape where it knows it
// (CurveShapeFacets.h) and is not sampled, else from its edge. 0 when the
// curve has neither or the points cannot be stored; 1 otherwise (the old
// points left in place when the edge has no curve).
short BuildCurveDisplayPoints(EntData* curve);
