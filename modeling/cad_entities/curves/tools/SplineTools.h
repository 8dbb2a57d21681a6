#pragma once
// The point-driven spline tools: a through-point B-spline, a control-point
// (vector) curve and a Bezier curve, built point by point from clicks or
// points typed into the bar, rebuilt after every point and entered in the
// undo history point by point.
#include <cstdint>
#include <vector>

#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

class BSplClass;
class PopUpClass;

constexpr short kBSplineTool = 0;
constexpr short kVectorSplineTool = 1;
constexpr short kBezierSplineTool = 2;
// A curve takes at most this many clicked or typed points.
constexpr int kMaxSplinePoints = 200;

// The curve of the running pass; null until it has enough points.
extern BSplClass* gPointSplineCurve;
// Set by each click of the through-point tool: a typed point then moves the
// clicked point instead of adding one.
extern bool gReplaceLastPoint;

extern PopUpClass* gSplinePalette;
// The helix tool's starting lengths (gHelixPitch, gHelixDiameter,
// gHelixHeight) are in SplineEditTools.h: 2, 10 and 20 mm in metric
// documents, else 0.1, 0.25 and 1 inch.

// The palette, built once at start-up, and its dispatcher, which runs the
// selected tool until the tool changes.
void RegisterSplineToolPopup();
void SplineToolDispatch();

void BSplineTool();
void VectorSplineTool();
void BezierSplineTool();

// A pass of one tool, for the tool loops and scripted use: the points so
// far and the curve they make.
void BeginSplinePass(short tool);
// A clicked point (code 1) or the pressed point dragged (code 2, the
// through-point tool only): the points and the curve follow it. Points past
// the 200th and a point equal to the one before the last are ignored.
void SplinePointClicked(const Pt3D& point, short code);
// A typed point: moves the last clicked point (see gReplaceLastPoint) or is
// added; 0 when it repeats the last point or there is no room.
short SplinePointTyped(const Pt3D& point);
// Ends the pass: a through-point curve whose last point lies on its first
// is closed with equal slopes at the seam. The curve stays in the model,
// selected, its inverting drawing taken away.
void EndSplinePass();
const std::vector<Pt3D>& SplinePassPoints();

// Anchors followed by one handle point per anchor: the handle runs along
// the tangent of the smooth curve through the anchors, half the shorter
// chord to a neighbouring anchor long. Empty for fewer than two anchors.
std::vector<Pt3D> BezierFromAnchors(const std::vector<Pt3D>& anchors);

// The bar's handler while a spline tool runs: X, Y and Z of a point.
void OnSplinePointTyped(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t field,
                        std::int16_t quiet);
