#include "math/gl/GLState.h"

#include <GL/gl.h>

#include "cad_entities/core/AppContext.h"
#include "math/gl/GLCaps.h"
#include "math/gl/GLModuleState.h"
#include "display/view/ShadedRenderOptions.h"

void GL_PushMatrix() { glPushMatrix(); }
void GL_PopMatrix() { glPopMatrix(); }

void GL_SetDepthTest(short on) {
  if (!GL_3DOn()) return;
  if (on)
    GL_EnableCap(GL_DEPTH_TEST);
  else
    GL_DisableCap(GL_DEPTH_TEST);
}

bool GL_SetDepthWrite(bool on) {
  if (!GL_3DOn()) return true;
  GLboolean was = GL_TRUE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &was);
  glDepthMask(on ? GL_TRUE : GL_FALSE);
  return was == GL_TRUE;
}

short GL_SetLineStipple(short on) {
  if (!GL_3DOn()) return 0;
  if (on == 1)
    GL_EnableCap(GL_LINE_STIPPLE);
  else
    GL_DisableCap(GL_LINE_STIPPLE);
  return 1;
}

short GL_SetLineWidth(short width) {
  GLContextState& st = GL_ModuleState();
  const short previous = st.lineWidth;
  st.lineWidth = width;
  if (!GL_3DOn()) return 0;
  glLineWidth(width);
  return previous;
}

short GL_SetLightingForMode(short mode) {
  if (!GL_3DOn()) return 0;
  switch (mode) {
    case 1:
    case 7:
    case 8:
    case 9:
      GL_DisableCap(GL_LIGHTING);
      return 1;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
      GL_EnableCap(GL_LIGHTING);
      return 1;
    default:
      return 0;
  }
}

short GL_Translate(void*, const Pt3D& point, std::uint8_t forward) {
  if (!GL_3DOn()) return 0;
  if (forward)
    glTranslated(point.x, point.y, point.z);
  else
    glTranslated(-point.x, -point.y, -point.z);
  return 1;
}

bool GL_SetColor(RGBColor color) {
  if (!GL_3DOn()) return false;
  GLContextState& st = GL_ModuleState();
  glColor4ub(color.r, color.g, color.b, st.currentAlpha);
  st.currentColor = color;
  return true;
}

std::uint8_t GL_AlphaOfPercent(float percent) {
  return static_cast<std::uint8_t>((1.0 - static_cast<double>(percent) / 100.0) * 255.0);
}

void GL_SetObjectTransparencyPercent(float percent) {
  GLContextState& st = GL_ModuleState();
  st.objectAlpha = GL_AlphaOfPercent(percent);
  st.currentAlpha = st.objectAlpha;
}

void GL_UseObjectTransparency() { GL_ModuleState().currentAlpha = GL_ModuleState().objectAlpha; }

void GL_SetSPTransparencyPercent(float percent) { GL_ModuleState().spAlpha = GL_AlphaOfPercent(percent); }

float GL_GetSPTransparencyAlpha() { return GL_ModuleState().spAlpha; }

void GL_UseSPTransparency() { GL_ModuleState().currentAlpha = GL_ModuleState().spAlpha; }

void GL_SetTransparencyPercent(float percent) { GL_ModuleState().clipPlaneAlpha = GL_AlphaOfPercent(percent); }

void GL_UseClipPlaneTransparency() { GL_ModuleState().currentAlpha = GL_ModuleState().clipPlaneAlpha; }

std::uint8_t GL_GetCurrentAlpha() { return GL_ModuleState().currentAlpha; }

RGBColor GL_GetCurrentColor() { return GL_ModuleState().currentColor; }

void GL_SetBlending(std::uint8_t opaque) {
  if (!GL_3DOn() || globals->DrawingInGL != 1) return;
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  if (opaque == 0) {
    GL_EnableCap(GL_BLEND);
    GL_EnableCap(GL_ALPHA_TEST);
  } else {
    GL_DisableCap(GL_BLEND);
    GL_DisableCap(GL_ALPHA_TEST);
  }
  glDepthMask(opaque ? GL_TRUE : GL_FALSE);
}

void GL_SetLineSmoothing(short on) {
  if (!gShadedOptions || !gShadedOptions->AntiAlias) return;
  const GLContextState& st = GL_ModuleState();
  const RGBColor c = st.currentColor;
  if (on) {
    GL_EnableCap(GL_LINE_SMOOTH);
    GL_EnableCap(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glHint(GL_LINE_SMOOTH_HINT, GL_DONT_CARE);
    glColor4ub(c.r, c.g, c.b, 255);
  } else {
    GL_DisableCap(GL_LINE_SMOOTH);
    GL_DisableCap(GL_BLEND);
    glColor4ub(c.r, c.g, c.b, st.currentAlpha);
  }
}
