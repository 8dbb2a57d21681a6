#pragma once
// The Verify menu (menu 137): its dispatcher, its menu states and the
// measuring commands on the selection.
#include <cstdint>

class EntData;
struct Pt3D;

// Runs the command of a Verify menu item; items without one do nothing.
void VerifyMenuCommand(std::int16_t item);
// Whether the item has a command of its own here.
bool VerifyMenuItemBuilt(std::int16_t item);
// Check marks and enabled items of the Verify menu from the selection.
void VerifyUpdateMenu();

void VerifyMinDistance();
void VerifyLength();
void VerifyDirection();
void VerifyCurvature();

// The two nearest points of a pair of entities: a point's own position
// against a point or curve, otherwise the kernel's minimum distance. False
// when the pair has no answer.
bool MinDistancePoints(EntData* a, EntData* b, Pt3D* p1, Pt3D* p2);
// Length of a curve over its whole range.
double CurveLength(EntData* curve);
// The picked edge's length, or the sum of all edges of a solid or kernel
// surface picked whole or by a face; -1 when nothing was measured.
double SolidEdgeLength(EntData* entity);
