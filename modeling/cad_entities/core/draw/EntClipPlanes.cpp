/*
 * Saves, restores and switches off OpenGL clip planes around the drawing of entities, including
 * planes that belong to clipping surfaces. Which plane a surface uses is answered by an installed
 * query. The work on planes happens only while output goes to OpenGL.
 */
#include <algorithm>

#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/draw/ClipSurfaces.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "display/DrawOutput.h"
#include "math/gl/GLState.h"

namespace {

constexpr int kEntClipPlanesClipPlaneSlots = 6;
constexpr std::uint8_t kClipSurface = 10;

// There is one set of saved flags, shared by all entities: a second save before the restore
// overwrites the first.
bool gSavedEnabled[kEntClipPlanesClipPlaneSlots] = {};
ClipSurfacePlaneFn gClipSurfaceQuery = nullptr;
ClipSurfaceSetup gClipSurfaceSetup;

// Clip planes exist only inside an OpenGL drawing pass.
int PlaneCount() { return std::min(GL_MaxClipPlanes(), kEntClipPlanesClipPlaneSlots); }

}  // namespace

void SetClipSurfacePlaneQuery(ClipSurfacePlaneFn fn) { gClipSurfaceQuery = fn; }
void SetClipSurfaceSetup(const ClipSurfaceSetup& setup) { gClipSurfaceSetup = setup; }
const ClipSurfaceSetup& GetClipSurfaceSetup() { return gClipSurfaceSetup; }

int ClipSurfacePlane(const EntData* surface) {
  if (!surface) return -1;
  if (!gClipSurfaceQuery) {
    // The static flag limits the warning to the first call, since this can be reached for each
    // surface at each draw.
    static bool reported = false;
    if (!reported) Log::Warning("Clipping surfaces are not available: their clip planes stay as they are");
    reported = true;
    return -1;
  }
  return gClipSurfaceQuery(surface);
}

// Restoring only switches planes on; one that was off when saved is left as it is.
void EntData::SaveClipPlanes(bool save) {
  if (!DrawUtil::Output::InGL()) return;
  const int count = PlaneCount();
  for (int i = 0; i < count; ++i) {
    if (save)
      gSavedEnabled[i] = GL_IsClipPlaneEnabled(i);
    else if (gSavedEnabled[i])
      GL_EnableClipPlane(i);
  }
}

void EntData::DisableClipPlanes() {
  if (Header.Selected || !gEntList || !DrawUtil::Output::InGL()) return;
  const int count = PlaneCount();
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    const EntData* x = e->GetEnt();
    if (!x || x->Header.Kind != EntKind::kSurface || x->Header.SubType != kClipSurface || !x->IsVisible()) continue;
    const int plane = ClipSurfacePlane(x);
    // The range check also drops -1, the answer for a surface without a plane.
    if (plane >= 0 && plane < count) GL_DisableClipPlane(plane);
  }
}
