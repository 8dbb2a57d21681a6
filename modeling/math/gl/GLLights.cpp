#include <GL/gl.h>

#include "display/GLCaps.h"
#include "display/LightClass.h"
#include "math/gl/GLModuleState.h"
#include "math/gl/GLState.h"

namespace {

void SetLightCommon(GLenum light, const GLfloat colour[4], short attenuation) {
  glLightfv(light, GL_DIFFUSE, colour);
  glLightfv(light, GL_SPECULAR, colour);
  // Codes other than 1 to 5 leave the light's attenuation as it was.
  float constant = -1, linear = -1, quadratic = -1;
  GL_LightAttenuation(attenuation, &constant, &linear, &quadratic);
  if (constant < 0) return;
  glLightf(light, GL_CONSTANT_ATTENUATION, constant);
  glLightf(light, GL_LINEAR_ATTENUATION, linear);
  glLightf(light, GL_QUADRATIC_ATTENUATION, quadratic);
}

void SetPosition(GLenum light, const Pt3D& p, float w) {
  const GLfloat position[4] = {static_cast<GLfloat>(p.x), static_cast<GLfloat>(p.y), static_cast<GLfloat>(p.z), w};
  glLightfv(light, GL_POSITION, position);
}

void SetSpotDirection(GLenum light, const Pt3D& d) {
  const GLfloat direction[3] = {static_cast<GLfloat>(d.x), static_cast<GLfloat>(d.y), static_cast<GLfloat>(d.z)};
  glLightfv(light, GL_SPOT_DIRECTION, direction);
}

// Ambient off, enabled and counted.
void Commit(GLContextState& st, GLenum light) {
  const GLfloat none[4] = {0, 0, 0, 0};
  glLightfv(light, GL_AMBIENT, none);
  GL_EnableCap(light);
  ++st.lightCount;
}

void SetPointLight(GLenum light, const Pt3D& position) {
  SetPosition(light, position, 1);
  glLightf(light, GL_SPOT_CUTOFF, 180);
}

}  // namespace

int GL_MaxLights() {
  if (!GL_3DOn()) return 0;
  GLContextState& st = GL_ModuleState();
  if (st.maxLights < 0) {
    GLint n = 0;
    glGetIntegerv(GL_MAX_LIGHTS, &n);
    st.maxLights = n;
  }
  return st.maxLights;
}

void GL_LightsOff() {
  if (!GL_3DOn()) return;
  GLContextState& st = GL_ModuleState();
  const int n = GL_MaxLights();
  for (int i = 0; i < n; ++i) GL_DisableCap(GL_LIGHT0 + i);
  st.lightCount = 0;
  const GLfloat none[4] = {0, 0, 0, 0};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
}

void GL_LightAttenuation(short code, float* constant, float* linear, float* quadratic) {
  float c, l, q;
  switch (code) {
    case 1:
      c = 1, l = 0, q = 0;
      break;
    case 2:
    case 4:
      c = 0, l = 1, q = 0;
      break;
    case 3:
    case 5:
      c = 0, l = 0, q = 1;
      break;
    default:
      return;
  }
  if (constant) *constant = c;
  if (linear) *linear = l;
  if (quadratic) *quadratic = q;
}

short GL_AddLight(const LightClass* light) {
  if (!GL_3DOn() || !light) return 0;
  GLContextState& st = GL_ModuleState();
  RGBColor rgb;
  light->GetColor(&rgb);
  const auto k = static_cast<GLfloat>(light->intensity);
  const GLfloat colour[4] = {rgb.r / 255.0f * k, rgb.g / 255.0f * k, rgb.b / 255.0f * k, 1};
  short result = 0;
  if (light->subtype == LightClass::kAmbient) {
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, colour);
    result = 1;
  } else if (st.lightCount < static_cast<unsigned>(GL_MaxLights())) {
    const GLenum gl = GL_LIGHT0 + st.lightCount;
    Pt3D first, last;
    if (light->GetNumDefPoints() > 0) {
      light->GetPts(&first, 0);
      light->GetPts(&last, light->GetNumDefPoints() - 1);
    }
    result = 1;
    switch (light->subtype) {
      case LightClass::kDistant: {
        SetLightCommon(gl, colour, light->attenuation);
        Pt3D d;
        light->GetDirection(&d);
        SetPosition(gl, d.Negated(), 0);
        glLightf(gl, GL_SPOT_CUTOFF, 180);
        break;
      }
      case LightClass::kPoint:
        SetLightCommon(gl, colour, light->attenuation);
        SetPointLight(gl, first);
        break;
      case LightClass::kSpot: {
        SetLightCommon(gl, colour, light->attenuation);
        SetPosition(gl, first, 1);
        Pt3D d;
        light->GetDirection(&d);
        SetSpotDirection(gl, d);
        glLightf(gl, GL_SPOT_CUTOFF, static_cast<GLfloat>(light->coneAngle / 2));
        glLightf(gl, GL_SPOT_EXPONENT, static_cast<GLfloat>(light->exponent));
        break;
      }
      case LightClass::kLine:
        SetLightCommon(gl, colour, light->attenuation);
        SetPointLight(gl, first);
        Commit(st, gl);
        if (st.lightCount < static_cast<unsigned>(GL_MaxLights())) {
          const GLenum other = GL_LIGHT0 + st.lightCount;
          SetLightCommon(other, colour, light->attenuation);
          SetPointLight(other, last);
          Commit(st, other);
        }
        break;
      case LightClass::kArea: {
        SetLightCommon(gl, colour, light->attenuation);
        Pt3D corner2;
        if (light->GetNumDefPoints() > 2) light->GetPts(&corner2, 2);
        SetPosition(gl, 0.5 * (first + corner2), 1);
        glLightf(gl, GL_SPOT_CUTOFF, 90);
        SetSpotDirection(gl, light->areaDirection);
        break;
      }
      default:
        result = 0;
        break;
    }
    if (result && light->subtype != LightClass::kLine) Commit(st, gl);
  }
  if (result == 1) GL_EnableCap(GL_LIGHTING);
  return result;
}
