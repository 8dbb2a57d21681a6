#pragma once
// What entity drawing asks of a clipping surface (a surface of subtype 10):
// the OpenGL clip plane it occupies while both its clip flags are on. The
// surface entities install the query.
#include "math/pt3d.h"

class EntData;

// The plane index, or -1 when the surface does not clip.
using ClipSurfacePlaneFn = int (*)(const EntData* surface);
void SetClipSurfacePlaneQuery(ClipSurfacePlaneFn fn);
int ClipSurfacePlane(const EntData* surface);

// What the redraw asks of a clipping surface while it sets up the planes of
// a scene: whether its clip switch is on, with its direction (the plane's
// normal is the direction reversed), and where to keep the plane index it
// was given. The surface entities install them; until then no surface
// clips.
struct ClipSurfaceSetup {
  bool (*clips)(const EntData* surface, Pt3D* direction) = nullptr;
  void (*storeIndex)(EntData* surface, int index) = nullptr;
};
void SetClipSurfaceSetup(const ClipSurfaceSetup& setup);
const ClipSurfaceSetup& GetClipSurfaceSetup();
