#pragma once
// The curve utilities: the "CrvUtls:" palette hung off item 11 of the main
// tool palette, its dispatcher with the table of the items' tools, and the
// tools that make new curves out of picked ones: offset copies (one by
// distance and side, or through a point; several curves offset as one
// joined chain), copies moved along a vector with side lines at their ends,
// and copies revolved step by step about an axis with arcs at their ends.
// What a tool made last is kept by entity id, so a value typed into the bar
// afterwards replaces it only while it is still the latest undo step.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/LengthUnits.h"
#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

class EntData;
class PopUpClass;

extern PopUpClass* gCurveUtilPalette;

// Lengths the tools share for the program's run: 1.0, or 10 mm or 1 cm in
// metric documents from start-up on.
extern double gCurveOffsetDistance;
extern Pt3D gExtrudeVector;
extern double gExtrudeLength;
// How the chain offset closes its gaps: 1, or 2 while Ctrl is held.
extern std::int16_t gOffsetGapMode;
// Instances of a revolved curve (the curve itself included) and the angle
// they span, in degrees.
extern std::int16_t gRevolveCount;
extern double gRevolveAngle;

// Palette items, in palette order; kApproximate has no button.
enum class CurveUtilItem : short {
  kOffset = 0,
  kExtrude = 1,
  kRevolve = 2,
  kProject = 3,
  kExplode = 4,
  kApproximate = 8,
};
constexpr short kCurveUtilItems = 16;

// The tool an item runs; items without one wait for the next tool choice.
using CurveUtilToolFn = void (*)();
void SetCurveUtilTool(short item, CurveUtilToolFn tool);
CurveUtilToolFn GetCurveUtilTool(short item);

void RegisterCurveUtilPopup();
// The shared lengths' defaults for the unit.
void SetCurveUtilUnitDefaults(LengthUnit unit);
// Runs the palette's current item once.
void CurveUtilToolCommand();

// --- Offset Curve
void OffsetCurveTool();
// One pick and click of the mode: 1 when offsets were made.
short OffsetByDistanceOnce();
short OffsetThroughPointOnce();
// Offsets the curves on the side of the point (byDistance 1: by
// gCurveOffsetDistance; 0: through the point) and selects what it made; the
// number of curves made.
int OffsetCurves(const std::vector<EntData*>& curves, const Pt3D& point, short byDistance);
// The curves as one joined chain offset by the distance on the side of the
// point; -1 when they make no chain the offset can take (the caller offsets
// them one by one), else the number of curves made.
int OffsetCurveChain(const std::vector<EntData*>& curves, double distance, const Pt3D& point);
// The smallest distance from the point to the curves and the foot on the
// nearest; the default without curves.
double ClosestCurveDistance(const std::vector<EntData*>& curves, const Pt3D& point, double fallback,
                            Pt3D* closest);
// Asks whether picked surface edges are to be offset within their surface
// and, on Yes, makes the curves at gCurveOffsetDistance across each surface from
// its picked edge in one undo step: 1 when at least one was made.
short OffsetSurfaceEdges();
// The curves of the last offset that still exist; the curves made for the
// edges of solids among them are held in kept.
std::vector<EntData*> LastOffsetCurves(std::vector<std::unique_ptr<EntData>>* kept);
void OnOffsetDistanceValue(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                           std::int16_t flag);
short OnOffsetCtrlKey(short state);

// --- Extrude Curve
void ExtrudeCurveTool();
short ExtrudeCurveOnce();
// The moved copies and side lines in one undo group titled by the text;
// the group's number, 0 when nothing was made.
std::int32_t ExtrudeCurveCopies(const std::vector<EntData*>& curves, const Pt3D points[2], std::uint32_t title);
std::vector<EntData*> LastExtrudedCurves();
void OnExtrudeBarValues(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                        std::int16_t flag);

// --- Revolve Curve
void RevolveCurveTool();
short RevolveCurveOnce();
// The rotated copies (steps of them, each angle / steps further) and the
// arcs the curve's ends sweep, appended and recorded in the open undo
// group; the number of entities made, -1 when the steps or angle are
// refused.
int RevolveCurve(EntData* curve, const Pt3D axis[2], double angle, int steps);
// A count from a typed number: its whole part within 1 .. 32767; 0 for
// anything else.
std::int16_t RevolveCountFrom(double typed);
void OnRevolveBarValues(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                        std::int16_t flag);
