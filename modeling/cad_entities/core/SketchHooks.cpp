/*
 * Gives the sketch hooks bodies that read no argument, so null is accepted everywhere and no state
 * changes; the two that return a value give constants, 1 from SketchHookConstraintDone and true
 * from ReturnTrue, and a caller that branches on them takes the same path each time.
 */
#include "cad_entities/core/SketchHooks.h"

void SketchHookAfterConstraint(EntData*) {}
short SketchHookConstraintDone(EntData*) { return 1; }
bool ReturnTrue(std::intptr_t) { return true; }
void SketchHookMenu(std::intptr_t) {}
void SketchHookToolEvent(std::intptr_t, std::intptr_t) {}
void SketchHookDimension(std::intptr_t, std::intptr_t) {}
void SketchHookEquationEntity(EntData*) {}
void SketchHookCurveUtility() {}
void SketchHookEntityList(std::intptr_t) {}
void SketchHookEquationValue(EntData*, double) {}
void SketchHookPalette() {}
void SketchHookEntityChanged(EntData*) {}
void SketchHookDrafting(std::intptr_t, std::intptr_t, std::intptr_t) {}
void SketchHookCurveTool(std::intptr_t, std::intptr_t) {}
void SketchHookCurveTool2(std::intptr_t, std::intptr_t) {}
void SketchHookTransform(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t) {}
void SketchHookLineTool(std::intptr_t) {}
void SketchHookEntityAdded(std::intptr_t) {}
