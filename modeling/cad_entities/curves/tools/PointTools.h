#pragma once
// The point tools: single points by click or typed coordinates ("XYZ"),
// points spaced evenly along picked curves ("Along Curve"), grids of points
// on picked kernel surfaces ("On Surface") and layer-step button points
// ("HOT Button"). They run as one group, `PointToolGroup`, which keeps its
// choice in the status line and in `LastPointSelect`. Ctrl in the first
// three opens the point-style dialog.
#include <cstdint>
#include <vector>

#include "cad_entities/curves/PointClass.h"
#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

class EntData;
class PointClass;
class PopUpClass;

// Points per curve of "Along Curve" (1 .. kMaxAlongCurveCount).
constexpr int kMaxAlongCurveCount = 255;
// Grid counts of "On Surface" (kMinGridCount .. kMaxGridCount).
constexpr int kMinGridCount = 2;
constexpr int kMaxGridCount = 254;

extern PopUpClass* gPointToolPopup;
extern std::int16_t gAlongCurveCount;
extern double gSurfaceGridU;
extern double gSurfaceGridV;
// The curves of the last "Along Curve" pick, by entity id, and the undo
// group that made their point sets (0 when none is on record).
extern std::vector<std::int32_t> gAlongCurveList;
extern std::int32_t gAlongCurveStep;

void RegisterPointToolPopup();
// Runs the tool chosen in the status line until the tool changes.
void PointToolGroup();
void PlacePointsTool();
void PointsAlongCurveTool();
void PointsOnSurfaceTool();
void HotButtonPointTool();
// One clicked point of "XYZ" (subtype 0) or "HOT Button" (subtype 51),
// appended, recorded as one undo step and bound to the bar; null when no
// point came or it could not be made.
PointClass* PlacePointOnce(std::uint8_t subType);

// Ctrl opens the point-style dialog on the default marker style.
short PointStyleCtrlHook(short state);
// The point marker dialog on the style: the chosen style, or the given one
// when cancelled, when no dialog can be shown or when the answer is no style.
std::uint8_t ShowPointStyleDialog(std::uint8_t style);

// The handlers of the data-entry bar (flag 0: Enter in the bar).
void PointEntryHandler(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                       std::int16_t flag);
void AlongCurveCountHandler(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                            std::int16_t flag);
void SurfaceGridCountHandler(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                             std::int16_t flag);
// "HOT Button": typed X, Y, Z move the hot button or point bound to the
// bar; with neither bound they make a new hot button there, then bound.
void HotButtonEntryHandler(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                           std::int16_t flag);

// Shows the point's coordinates in the X, Y, Z fields.
void ShowPointCoordinates(const Pt3D& point);
// Typed coordinates then move the point, with undo.
void BindPointToEntryBar(PointClass* point);

// N points spaced evenly along each curve of the list (by entity id), one
// owner point per curve, in one undo group titled by the text (0: the
// usual title). 1 when made, 0 when nothing was made.
short CreatePointsAlongCurves(const std::vector<std::int32_t>& curveIds, int n, std::uint32_t title);
// An n x m grid of points on the kernel surface under one owner point;
// nothing (0) when a count lies outside kMinGridCount .. kMaxGridCount or
// the surface cannot be evaluated.
short CreateSurfaceGridPoints(EntData* surface, int n, int m);

// The count a typed number gives, or 0 when it is refused: points along a
// curve are clamped into 1 .. 255 (beeping when clamped); grid counts must
// lie within the grid bounds. Non-finite numbers are refused.
int AlongCurveCountFrom(double typed, bool* clamped);
int GridCountFrom(double typed);
