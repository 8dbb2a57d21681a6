#include <GL/gl.h>

#include "math/gl/GLCaps.h"
#include "math/gl/GLDraw.h"
#include "math/gl/GLModuleState.h"
#include "math/gl/GLState.h"

void GL_SetClipPlane(int index, const double plane[4], short on) {
  GL_FlushLines();
  GLContextState& st = GL_ModuleState();
  if (on) {
    if (index < 0 || index > 5 || !plane) return;
    ClipPlaneSlot& slot = st.clipPlanes[index];
    for (int k = 0; k < 4; ++k) slot.plane[k] = plane[k];
    slot.state = 0;
    glClipPlane(GL_CLIP_PLANE0 + index, slot.plane);
    return;
  }
  for (int i = 0; i < 6; ++i) {
    st.clipPlanes[i] = ClipPlaneSlot{};
    glClipPlane(GL_CLIP_PLANE0 + i, st.clipPlanes[i].plane);
    GL_DisableCap(GL_CLIP_PLANE0 + i);
  }
}

bool GL_IsClipPlaneEnabled(int index) {
  GL_FlushLines();
  GLboolean on = GL_FALSE;
  glGetBooleanv(GL_CLIP_PLANE0 + index, &on);
  return on == GL_TRUE;
}

void GL_EnableClipPlane(int index) { GL_FlushLines(); glEnable(GL_CLIP_PLANE0 + index); }

void GL_DisableClipPlane(int index) { GL_FlushLines(); glDisable(GL_CLIP_PLANE0 + index); }

int GL_MaxClipPlanes() {
  GL_FlushLines();
  GLint n = 0;
  glGetIntegerv(GL_MAX_CLIP_PLANES, &n);
  return n;
}
