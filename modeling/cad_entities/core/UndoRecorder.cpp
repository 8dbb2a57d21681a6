/*
 * Defines the shared recorder pointer, which starts null, so nothing is recorded.
 */
#include "cad_entities/core/UndoRecorder.h"

UndoRecorder* gUndoRecorder = nullptr;
