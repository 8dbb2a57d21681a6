#pragma once
// The curve editing tools of the trim palette: Break Location (a picked
// curve split at a clicked point), Divide (picked curves cut into pieces of
// equal length) and Join Curve (curve ends moved onto each other, or with
// Ctrl two curves merged into one). Each runs until the tool changes; each
// change is one undo group.
#include <cstdint>
#include <vector>

#include "cad_entities/core/EntPick.h"
#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

class EntData;

// The number of pieces of Divide, kept for the program run.
extern std::int16_t DivideCount;
// The merge tolerance of Join Curve, inches.
extern double JoinTolerance;
// 0 joining ends, 1 merging while Ctrl is held.
extern std::int16_t gJoinMode;

namespace curveedit {
constexpr int kDivideCountLabel = 415;
constexpr int kDividePrompt = 416;
constexpr int kSplitUndo = 417;
constexpr int kBreakPickPrompt = 418;
constexpr int kBreakLocationPrompt = 419;
constexpr int kJoinUndo = 420;
constexpr int kJoinTitle = 421;
constexpr int kMergePrompt = 422;
constexpr int kJoinPrompt = 423;
constexpr int kToleranceLabel = 740;
constexpr int kNoDefiningPoints = 5039;
// Ends closer than this are closed when many curves are joined at once.
constexpr double kNearbyEnds = 0.005;
}  // namespace curveedit

void BreakLocationTool();
void DivideCurveTool();
void JoinCurveTool();

// The curves-only request of the three tools, made from the selection mask.
SelectRequest CurveEditRequest();

// Breaks the curve at the location in one undo group; the number of pieces.
int BreakCurveInGroup(EntData* curve, const Pt3D& location);
// Divides each curve by DivideCount in one undo group (none when nothing
// changed) and marks the division points; the number of pieces made.
int DivideCurvesInGroup(const std::vector<EntData*>& curves);
// A count typed into Divide's field: below 1 or above 32767 beeps and keeps
// the count; else the count is the number truncated toward zero.
void OnDivideCountEntered(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                          std::int16_t flag);
// A negative tolerance beeps and is refused; 0 is taken.
void OnJoinToleranceEntered(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                            std::int16_t flag);
short JoinCtrlKeyHook(short state);

// Moves the nearer end (by pick point) of the second curve onto the nearer
// end of the first in one undo group; the curve moved must have defining
// points (the two swap when only the first has). 1 when a curve changed;
// 0, with a message when neither has defining points.
std::int16_t JoinPickedEnds(EntData* first, const Pt3D& firstPick, EntData* second, const Pt3D& secondPick,
                            std::int16_t beep);
// Every pair of ends of the curves within the tolerance closed in one undo
// group; the number of curves changed.
int JoinNearbyEnds(const std::vector<EntData*>& curves, double tolerance);
// The two curves replaced by one merged within the tolerance, in one undo
// group; the new curve, or null with nothing changed.
EntData* MergePickedCurves(EntData* first, EntData* second, double tolerance);
