#pragma once
// The Verify menu (menu 137): its dispatcher, its menu states and the
// measuring commands on the selection.
#include <cstdint>

class EntData;
struct Pt3D;
struct PickRecord;

// Runs the command of a Verify menu item; items without one do nothing.
void VerifyMenuCommand(std::int16_t item);
// Whether the item has a command of its own here.
bool VerifyMenuItemBuilt(std::int16_t item);
// Check marks and enabled items of the Verify menu from the selection.
void VerifyUpdateMenu();

void VerifyXYZ();
void VerifyMinDistance();
void VerifyLength();
void VerifyDirection();
void VerifyCurvature();
void VerifyAngle();
void VerifyDistance();
void VerifyCurvatureSettings();
void VerifyObjectCounts();
// Only with a selection.
void VerifyCheckObject();

// The two nearest points of a pair of entities: a point's own position
// against a point or curve, otherwise the kernel's minimum distance. False
// when the pair has no answer.
bool MinDistancePoints(EntData* a, EntData* b, Pt3D* p1, Pt3D* p2);
// The point Verify xyz shows for a selection record and whether it may be
// edited; false when the record names no point (a bad index among them).
bool VerifyShownPoint(const PickRecord& record, Pt3D* point, bool* editable);
// Moves the very point VerifyShownPoint showed for the record; false, with
// nothing changed, when the record names no point of the entity.
bool VerifyMovePoint(const PickRecord& record, const Pt3D& point);
// Length of a curve over its whole range.
double CurveLength(EntData* curve);
// The picked edge's length, or the sum of all edges of a solid or kernel
// surface picked whole or by a face; -1 when nothing was measured.
double SolidEdgeLength(EntData* entity);
