#pragma once
// The Smart Dimension tool (dimension palette item 0): one or two picks,
// and the tool chooses the dimension: a diameter or radius of a circle, an
// angle between two crossing lines, else a linear dimension whose subtype
// follows the cursor. The new dimension follows the cursor until a click
// places it; an interruption deletes it.
#include <cstdint>

#include "math/pt3d.h"

class DimenClass;
class EntData;

void SmartDimensionTool();
void ResolveSmartPick(EntData** entity, EntData** curve, Pt3D* point);
EntData* FindSolidEdgeCurveAt(EntData* solid, const Pt3D& point);
short PickedLinesCrossing(EntData* first, EntData* second);
DimenClass* SmartDimCircle(EntData* curve, const Pt3D points[2]);
DimenClass* SmartDimLinear(EntData* first, EntData* second, bool special1, bool special2, const Pt3D points[2]);
std::uint8_t LinearSubtypeAtCursor(const Pt3D& p0, const Pt3D& p1, const Pt3D& cursor);
DimenClass* SmartDimAngular(EntData* first, EntData* second, const Pt3D points[2]);
short SetPlacementPoint(Pt3D points[6], const Pt3D& placement);
std::uint8_t SetDragDisplayMode(std::uint8_t mode);
// The moves of a placing drag: the text point (or, for an angle, the
// placement point) follows the cursor point, projected onto the dimension's
// plane along the view. Used by the drag loop and its benchmark.
void SmartDragLinearStep(DimenClass* dimension, const Pt3D& p0, const Pt3D& p1, bool alignedForced,
                         const Pt3D& from, const Pt3D& to);
