#include "math/gl/GLCaps.h"

#include <GL/gl.h>

bool GL_EnableCap(unsigned int cap) {
  const bool was = glIsEnabled(cap) == GL_TRUE;
  if (!was) glEnable(cap);
  return was;
}

bool GL_DisableCap(unsigned int cap) {
  const bool was = glIsEnabled(cap) == GL_TRUE;
  if (was) glDisable(cap);
  return was;
}
