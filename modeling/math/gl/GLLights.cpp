#include <GL/gl.h>

#include "math/gl/GLCaps.h"
#include "math/gl/GLDraw.h"
#include "math/gl/GLModuleState.h"
#include "math/gl/GLState.h"

namespace {

void SetLightCommon(GLenum light, const GLfloat colour[4], short attenuation) {
  glLightfv(light, GL_DIFFUSE, colour);
  glLightfv(light, GL_SPECULAR, colour);
  // Codes other than 1 to 5 leave the light's attenuation as it was.
  float constant = -1, linear = -1, quadratic = -1;
  GL_AttenuationFactors(attenuation, &constant, &linear, &quadratic);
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

double GL_SpotCutOff(double coneAngle) {
  // OpenGL takes 0 to 90 degrees or exactly 180; a cone of 180 degrees or
  // more lights the whole half space and beyond, as an unlimited light does.
  const double half = coneAngle / 2;
  if (!(half > 0)) return 0;
  if (half >= 90) return 180;
  return half;
}

double GL_SpotExponent(double beamDistribution) {
  if (!(beamDistribution > 0)) return 0;
  return beamDistribution > 128 ? 128 : beamDistribution;
}

int GL_MaxLights() {
  GL_FlushLines();
  if (!GL_3DOn()) return 0;
  GLContextState& st = GL_ModuleState();
  if (st.maxLights < 0) {
    GLint n = 0;
    glGetIntegerv(GL_MAX_LIGHTS, &n);
    st.maxLights = n;
  }
  return st.maxLights;
}

void GL_ResetLights() {
  GL_FlushLines();
  if (!GL_3DOn()) return;
  GLContextState& st = GL_ModuleState();
  const int n = GL_MaxLights();
  for (int i = 0; i < n; ++i) GL_DisableCap(GL_LIGHT0 + i);
  st.lightCount = 0;
  const GLfloat none[4] = {0, 0, 0, 0};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
}

void GL_TwoSidedLighting(bool on) {
  GL_FlushLines();
  if (!GL_3DOn()) return;
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, on ? GL_TRUE : GL_FALSE);
  glColorMaterial(on ? GL_FRONT_AND_BACK : GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
  // The material takes the colour at the next colour sent, also an
  // unchanged one.
  GLContextState& st = GL_ModuleState();
  glColor4ub(st.currentColor.r, st.currentColor.g, st.currentColor.b, st.currentAlpha);
  if (!on) return;
  // The back shines as the front does.
  GLfloat specular[4] = {0, 0, 0, 1};
  GLfloat shininess = 0;
  glGetMaterialfv(GL_FRONT, GL_SPECULAR, specular);
  glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
  glMaterialfv(GL_BACK, GL_SPECULAR, specular);
  glMaterialf(GL_BACK, GL_SHININESS, shininess);
}

void GL_AttenuationFactors(short code, float* constant, float* linear, float* quadratic) {
  GL_FlushLines();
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

short GL_AddLight(const GLLight& light) {
  GL_FlushLines();
  if (!GL_3DOn()) return 0;
  GLContextState& st = GL_ModuleState();
  const RGBColor rgb = light.color;
  const auto k = static_cast<GLfloat>(light.intensity);
  const GLfloat colour[4] = {rgb.r / 255.0f * k, rgb.g / 255.0f * k, rgb.b / 255.0f * k, 1};
  short result = 0;
  if (light.kind == GLLight::kAmbient) {
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, colour);
    result = 1;
  } else if (st.lightCount < static_cast<unsigned>(GL_MaxLights())) {
    const GLenum gl = GL_LIGHT0 + st.lightCount;
    Pt3D first, last;
    if (!light.points.empty()) {
      first = light.points.front();
      last = light.points.back();
    }
    result = 1;
    switch (light.kind) {
      case GLLight::kDistant: {
        SetLightCommon(gl, colour, light.attenuation);
        SetPosition(gl, light.direction.Negated(), 0);
        glLightf(gl, GL_SPOT_CUTOFF, 180);
        break;
      }
      case GLLight::kPoint:
        SetLightCommon(gl, colour, light.attenuation);
        SetPointLight(gl, first);
        break;
      case GLLight::kSpot: {
        SetLightCommon(gl, colour, light.attenuation);
        SetPosition(gl, first, 1);
        SetSpotDirection(gl, light.direction);
        glLightf(gl, GL_SPOT_CUTOFF, static_cast<GLfloat>(GL_SpotCutOff(light.coneAngle)));
        glLightf(gl, GL_SPOT_EXPONENT, static_cast<GLfloat>(GL_SpotExponent(light.BeamDistribution)));
        break;
      }
      case GLLight::kLine:
        SetLightCommon(gl, colour, light.attenuation);
        SetPointLight(gl, first);
        Commit(st, gl);
        if (st.lightCount < static_cast<unsigned>(GL_MaxLights())) {
          const GLenum other = GL_LIGHT0 + st.lightCount;
          SetLightCommon(other, colour, light.attenuation);
          SetPointLight(other, last);
          Commit(st, other);
        }
        break;
      case GLLight::kArea: {
        SetLightCommon(gl, colour, light.attenuation);
        const Pt3D corner2 = light.points.size() > 2 ? light.points[2] : Pt3D{};
        SetPosition(gl, 0.5 * (first + corner2), 1);
        glLightf(gl, GL_SPOT_CUTOFF, 90);
        SetSpotDirection(gl, light.areaDirection);
        break;
      }
      default:
        result = 0;
        break;
    }
    if (result && light.kind != GLLight::kLine) Commit(st, gl);
  }
  if (result == 1) GL_EnableCap(GL_LIGHTING);
  return result;
}

namespace {

GLLightSetupFn gLightSetup = nullptr;

}  // namespace

void GL_SetLightSetup(GLLightSetupFn setup) { gLightSetup = setup; }

void GL_SetupLights(short on) {
  GL_FlushLines();
  if (gLightSetup) gLightSetup(on);
}
