#pragma once
// What the transform and duplicate tools share while the "XForm:" palette
// runs them: the item being run, the entities/features choice, the copy
// flag that Ctrl sets, and whether a typed entry may replace the last step.
#include <cstdint>

#include "base/LastToolOptions.h"

// The palette item the dispatcher is running (0 Translate ... 9 Align).
extern std::int16_t gXformItem;
// gCopyType, a last tool option: 0 transforms entities, 1 features (faces of
// one solid).
// 1 while Ctrl is held in a transform tool: the step copies instead of moving.
extern std::int16_t CopyFlag;
// CopyFlag of the last applied step.
extern std::int16_t LastWasCopy;
// kLastStepReplaceable right after a step that a typed entry may undo and
// apply again with the typed values; 0 otherwise (each tool clears it when
// it starts).
extern std::int16_t LastStep;
constexpr std::int16_t kLastStepReplaceable = 3;

std::int32_t GetCopyType();
// After a step: remembers whether it copied and lets a typed entry replace it.
void NoteXformStep();
// Whether a typed entry is to undo the last step and apply the typed values.
bool TypedEntryReplacesLastStep();
