#include "math/gl/GLCaps.h"

#include <GL/gl.h>

#include "math/gl/GLDraw.h"

bool GL_EnableCap(unsigned int cap) {
  GL_FlushLines();
  const bool was = glIsEnabled(cap) == GL_TRUE;
  if (!was) glEnable(cap);
  return was;
}

bool GL_DisableCap(unsigned int cap) {
  GL_FlushLines();
  const bool was = glIsEnabled(cap) == GL_TRUE;
  if (was) glDisable(cap);
  return was;
}
