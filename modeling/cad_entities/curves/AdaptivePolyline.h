#pragma once
// The display polyline of any curve, built from its point evaluation alone:
// samples at both ends (and at a quarter and three quarters of a closed
// curve), refined recursively wherever the curve departs from the chord
// between its neighbouring samples by more than a tolerance that follows the
// entity's display level and the curve's size, and never exceeds a quarter
// of a pixel of the current view, so that the curve looks smooth at every
// zoom. Last, every interval whose curve strays from its chord at a quarter,
// the middle or three quarters is halved until none does (or the arrays are
// full), so that a bend the parameter runs fast through keeps no long chord.
#include <cstdint>

#include "math/pt3d.h"

class EntData;

// Samples one polyline holds at most; the arrays given to the sample
// functions below hold that many.
constexpr int kPolylineSampleCapacity = 4000;

// Builds and stores the curve's display polyline; with size 0 the size is
// CurveDisplaySize. False, with the display points left as they were, when
// the curve cannot be evaluated at its ends.
bool BuildAdaptivePolyline(EntData* curve, double size);
// The diagonal of the box of the curve's defining points, kept within
// [0.01, 1000]; 0 for fewer than two points.
double CurveDisplaySize(const EntData* curve);
// The chord tolerance for a display level (1 to 5) and a size: relative to
// the size when it is not 0, else absolute; 0.01 for other levels.
double AdaptivePolylineTolerance(int level, double size);
// A quarter of a pixel of the current view in model units; 0 without a
// view or when its window has no width.
double ViewChordTolerance();
// The tolerance the curve's polyline is built with: its level's, or the
// view's when that is finer.
double CurveChordTolerance(const EntData* curve, double size);
// Builds the display polyline again when the current view asks for a
// tolerance more than twice finer or coarser than the one it was built with
// (the view was zoomed); true when it did.
bool FitAdaptivePolylineToView(EntData* curve);

// Puts a sample in parameter order: 1 inserted; 0 refused (within 1e-5 of a
// present parameter, outside the present range, or the arrays full). The
// parameters are kept ascending; the search below relies on it.
std::int16_t InsertPolylineSample(double t, const Pt3D* point, Pt3D* points, double* params, int* count);
// Probes the curve at t and, when it lies farther than the tolerance from
// its interval's chord, inserts it and probes t - delta and t + delta with
// half the step. 1 when a sample was added.
std::int16_t RefinePolylineAt(EntData* curve, double t, double delta, double tolerance, Pt3D* points,
                              double* params, int* count);
// The i with params[i] < t < params[i + 1] in ascending parameters, else 0.
std::int16_t FindSampleInterval(double t, const double* params, int count);
