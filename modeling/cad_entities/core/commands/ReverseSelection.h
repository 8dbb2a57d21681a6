#pragma once
// The Reverse command: flips the direction of the visible selected entities
// (curves, surfaces, meshes, polygons, kernel surfaces and lights) as one
// undoable step.
class EntData;

// 0 when no visible entity was selected (status message 696, no undo group).
short ReverseSelection();
void ReverseSelectedEntities();
// Reverses the kernel surface and rebuilds the decals hanging on it.
void ReverseKernelSurface(EntData* surface);
// Records and reverses one emitting parent of a surface light.
void ReverseLightSource(EntData* source);
