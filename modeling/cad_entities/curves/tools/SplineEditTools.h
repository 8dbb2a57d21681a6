#pragma once
// The spline editing tools: helix, set slope, add and remove point, elevate
// curve and fair spline, each running until ToolChanged is set; and the
// parts of them that work without input, for the bar handlers and tests.
#include <cstdint>
#include <span>

#include "cad_entities/curves/HelixPoints.h"
#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

class ACurveClass;
class EntData;
struct PickRecord;

// Helix values kept while the program runs: pitch, diameter, height switch
// (positive: the helix runs the full axis; 0: a flat spiral) and taper.
extern double gHelixPitch;
extern double gHelixDiameter;
extern double gHelixHeight;
extern double gHelixTaper;
// 1 right-handed, 0 while Ctrl is held.
extern short gHelixHand;
// Largest move of a control point while fairing.
extern double gFairTolerance;

// The helix values of metric documents (2, 10 and 20 mm), set once when
// the palette is made; inch documents keep the built-in ones.
void SetHelixMetricDefaults();

void HelixTool();
void SetSlopeTool();
void AddPointTool();
void RemovePointTool();
void ElevateCurveTool();
void FairSplineTool();
// Item 10 of the spline palette, which has no button of its own.
void BridgeCurveTool();

// A new helix (not listed) around the axis from p0 to p1 with the current
// values, regenerated; null when the points coincide within 1e-6 or the
// winding cannot be built.
ACurveClass* MakeHelix(const Pt3D& p0, const Pt3D& p1);
// The values typed into the helix bar: ignored unless pitch and diameter
// are positive and |taper| < 90; a flat spiral gets a diameter of three
// pitches when it has too small a one. With flag 0 (Enter) the helix bound
// to the bar is replaced by a copy with them, in one undo group.
void OnHelixValuesTyped(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                        std::int16_t flag);
// Writes the current values into a helix and regenerates it.
bool ApplyHelixValues(ACurveClass* helix);

// One pass of set slope on a picked curve with the method (1 to 5; 2 asks
// for the direction's curve, 4 for the angle): one undo group recording
// the curve.
void ApplySlopeMethod(int method, EntData* curve, std::span<const PickRecord> records);

// Adds or removes a point in one undo group; removal is refused (false,
// no group) when the curve has too few points.
bool AddPointToCurve(EntData* curve, const Pt3D& point);
bool RemovePointFromCurve(EntData* curve, const Pt3D& point);
// Replaces the curve by its elevated form: 1 done, -1 degree too high, 0
// no NURBS form.
short ElevateCurve(EntData* curve);
// Fairs a control-point curve in place, or a converted copy that replaces
// the curve (convert: whether the user agreed to the conversion). The
// faired curve; null when nothing was done.
EntData* FairCurveEntity(EntData* curve, double tolerance, bool convert);
// Joins the ends of a and b nearer the hit points with a bridge and its
// reshaped form, in one undo group: how many curves were made (0, with no
// group left behind, when the ends cannot be bridged).
short BridgeCurves(EntData* a, const Pt3D& hitA, EntData* b, const Pt3D& hitB);
// The fair tolerance bar: a positive typed value is kept.
void OnFairToleranceTyped(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                          std::int16_t flag);
