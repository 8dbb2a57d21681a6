#pragma once
// Freehand strokes made into curves: the stroke's points refitted at even
// spacing, built as a control-point kernel curve and faired to a tolerance
// tied to the view's width; or laid onto a solid or kernel surface along the
// viewing direction.
#include <span>

#include "math/pt3d.h"

class ACurveClass;
class BSplClass;
class CurveClass;
class EntData;

// A stroke holds at most this many points; fewer than the least make no
// curve in space.
constexpr int kMostSketchPoints = 4000;
constexpr int kFewestSketchPoints = 5;
// Fairing handles at most 1000 control points, and a through curve has two
// more control points than it has samples.
constexpr int kMostSketchSamples = 998;

// How many even samples a stroke of the length gets: 40 per view width,
// truncated, but at least 2 and at most kMostSketchSamples. 0 when the
// length or the width is not a positive number.
int SketchSampleCount(double length, double viewWidth);

// Refits the through-point spline through evenly spaced points along it,
// its exact last point kept. False (the spline unchanged) when it has no
// length or the refit fails.
bool ResampleSketchSpline(BSplClass* spline, double viewWidth);

// The control-point kernel curve of a stroke (not listed), faired by
// 0.008 view widths; a closed stroke repeats its first point at the end
// and has its seam evened. Null for fewer than 5 points or when no curve
// can be built.
ACurveClass* SketchToCurve(std::span<const Pt3D> stroke, bool close, double viewWidth);

// Evens the tangents at the seam of a closed control-point kernel curve:
// the control points beside the seam are drawn towards each other and moved
// so that their midpoint lies on the seam. False for any other curve.
bool SmoothClosedSketch(ACurveClass* curve);

// Why a stroke could not be laid onto an entity.
enum class SketchProjection {
  kMade,
  // A stroke point's line along the view misses the entity.
  kMissed,
  // The stroke runs over more than one face of a solid.
  kCrossesFaces,
  // Fewer than two points were laid on the entity.
  kTooFew,
};

// The stroke laid onto the faces of a solid or kernel surface: each point
// moved along the viewing direction onto the face nearest the eye, the
// curve through them (closed when asked) projected onto the entity's faces. The new
// curve (not listed) in *out; the spline through the points when the
// projection onto the face cannot be made.
SketchProjection ProjectSketchOntoSurface(EntData* entity, std::span<const Pt3D> stroke, bool close,
                                          const Pt3D& eye, const Pt3D& viewDirection, CurveClass** out);
