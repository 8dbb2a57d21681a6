#pragma once
// The points where the constraint sketches would reach a constraint solver.
// No solver runs in this system: each hook does nothing beyond what its line
// says, and callers may rely on exactly that.
#include <cstdint>

class EntData;

// After a constraint command closed its undo group, and from the constraint
// animation.
void SketchHookAfterConstraint(EntData* entity);
// After a constraint command's change; 1.
short SketchHookConstraintDone(EntData* entity);
// Asked by the equations, the regeneration of out-of-date entities, a
// context-menu handler and undo; true.
bool ReturnTrue(std::intptr_t value);
void SketchHookMenu(std::intptr_t value);
void SketchHookToolEvent(std::intptr_t a, std::intptr_t b);
void SketchHookDimension(std::intptr_t a, std::intptr_t b);
void SketchHookEquationEntity(EntData* entity);
void SketchHookCurveUtility();
void SketchHookEntityList(std::intptr_t value);
void SketchHookEquationValue(EntData* entity, double value);
void SketchHookPalette();
void SketchHookEntityChanged(EntData* entity);
void SketchHookDrafting(std::intptr_t a, std::intptr_t b, std::intptr_t c);
void SketchHookCurveTool(std::intptr_t a, std::intptr_t b);
void SketchHookCurveTool2(std::intptr_t a, std::intptr_t b);
void SketchHookTransform(std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t d);
void SketchHookLineTool(std::intptr_t value);
void SketchHookEntityAdded(std::intptr_t value);
