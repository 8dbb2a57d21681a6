/*
 * Holds the state shared by the transform tools: NoteXformStep sets LastStep to 3, and
 * TypedEntryReplacesLastStep answers true until it changes.
 */
#include "cad_entities/core/XformState.h"

std::int16_t gXformItem = 0;
std::int16_t CopyFlag = 0;
std::int16_t LastWasCopy = 0;
std::int16_t LastStep = 0;

std::int32_t GetCopyType() { return gCopyType; }

void NoteXformStep() {
  LastWasCopy = CopyFlag;
  LastStep = kLastStepReplaceable;
}

bool TypedEntryReplacesLastStep() { return LastStep == kLastStepReplaceable; }
