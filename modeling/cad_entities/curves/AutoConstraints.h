#pragma once
// The automatic constraint passes over a list of geometries: coincident
// ends, horizontal, vertical and perpendicular lines, tangent curves and
// common circle centres and radii. An empty list is first filled with the
// selected entities. Each pass makes at most one constraint of its code
// between two geometries, counting those made before.
#include <cstdint>

#include "cad_entities/core/SketchLinks.h"

// The automatic tolerance: this part of the diagonal of the list's box.
constexpr double kAutoToleranceFactor = 0.01;
// Asks a pass for the automatic tolerance.
constexpr double kAutoTolerance = -1.0;

// With recordUndo every entity of the list records its data and points
// first, and the coincident pass makes its constraints in an undo group of
// its own.
void CoincidentPass(EntityList& list, bool recordUndo, double tolerance);
void PerCurvePass(EntityList& list);
void TangentPass(EntityList& list, bool recordUndo);
void ConcentricPass(EntityList& list, bool recordUndo);
void EqualRadiusPass(EntityList& list);
// The tolerance of the passes: kAutoToleranceFactor times the diagonal of
// the geometries' box (0 for an empty list).
double AutoTolerance(const EntityList& list);
// The passes in the order of the Auto tool: coincident at 0 then at the
// automatic tolerance, per curve, tangent, concentric, equal radius.
void RunAutoPasses(EntityList& list);
