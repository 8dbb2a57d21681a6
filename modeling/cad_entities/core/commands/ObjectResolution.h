#pragma once
// The Object Resolution command: how finely the selected curves, solids,
// polygons and kernel surfaces are shown. Only the values the user changed
// in the dialog are written, all in one undo group.
class EntData;

// Answers the number of entities changed (0 when the dialog was cancelled,
// nothing was changed or nothing selected takes part).
int ObjectResolutionCommand();
// 1 for curves, solids, polygons and kernel surfaces, with the entity's
// HasCurveBlock value in *block; 0 otherwise and for null.
short IsResolutionTarget(const EntData* entity, short* block);
