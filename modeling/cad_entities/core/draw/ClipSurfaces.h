#pragma once
// What entity drawing asks of a clipping surface (a surface of subtype 10):
// the OpenGL clip plane it occupies while both its clip flags are on. The
// surface entities install the query.
class EntData;

// The plane index, or -1 when the surface does not clip.
using ClipSurfacePlaneFn = int (*)(const EntData* surface);
void SetClipSurfacePlaneQuery(ClipSurfacePlaneFn fn);
int ClipSurfacePlane(const EntData* surface);
