#pragma once
// The constraint tools of the sketch palette. Each repeats until the tool
// changes: it prompts, picks through a copy of the global request narrowed
// to what it takes, and makes its constraints in one undo group. Sketch
// mode tells of each made constraint through the hooks below.
#include <cstdint>

#include "misc/DataEntryBar.h"
#include "math/pt3d.h"

class EntData;
struct SelectRequest;

// How the tools pick and read points. Unset: the selection's pick loop and
// a planar input event.
using ConstraintPickRunner = bool (*)(const SelectRequest& request);
using ConstraintPointRunner = bool (*)(Pt3D* point);
void SetConstraintPickRunners(ConstraintPickRunner picks, ConstraintPointRunner points);

struct ConstraintToolHooks {
  // Told of one of the geometries after a tool's undo group is closed.
  void (*afterConstraint)(EntData* geometry) = nullptr;
  short (*constraintDone)(EntData* geometry) = nullptr;
};
void SetConstraintToolHooks(const ConstraintToolHooks& hooks);

// The distance a new offset constraint keeps (inches).
double& OffsetDefault();
// Sets the offset default once per session: 0.25 inches; 10 mm in a
// millimetre document, 1 cm in a centimetre one.
void InitOffsetDefault();
// The Offset tool's field: a number read the same in every locale (other
// text changes nothing) becomes the default and, unless only stored (flag
// 1), the distance of the offset the bar shows, whose sketch is then
// marked out of date.
void OffsetValueHandler(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                        std::int16_t flag);

void HorizontalTool();
void VerticalTool();
void FixedTool();
void TangentTool();
void ConcentricTool();
void SymmetricTool();
void ParallelTool();
void ColinearTool();
void PerpendicularTool();
void EqualTool();
void OffsetTool();
void CoincidentTool();
void AutoTool();
void AnimateTool();
