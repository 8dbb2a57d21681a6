#include <GL/gl.h>

#include "cad_entities/core/AppContext.h"
#include "display/view/View.h"
#include "display/view/WindowData.h"
#include "drafting/EnvMapSettings.h"
#include "drafting/PictClass.h"
#include "math/gl/GLDraw.h"

bool GL_EnableWindowEnvMapTexture() {
  GL_FlushLines();
  if (!globals || globals->CurDrawWindow < 0 || !gCurView) return false;
  const WindowAnalysisSettings* settings = ViewClass::GetDisplaySettings(gCurView);
  PictClass* picture = settings && settings->EnvMap ? settings->EnvMap->GetPicture() : nullptr;
  if (!picture) return false;
  // Without a bound texture the sphere map would shade with no picture at all.
  if (!picture->PrepareTexture()) return false;
  glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
  glEnable(GL_TEXTURE_GEN_S);
  glEnable(GL_TEXTURE_GEN_T);
  glEnable(GL_TEXTURE_2D);
  return true;
}

bool GL_DisableWindowEnvMapTexture() {
  GL_FlushLines();
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  glDisable(GL_TEXTURE_2D);
  return true;
}
