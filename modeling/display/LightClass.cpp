#include "display/LightClass.h"

#include "base/msglog.h"
#include "math/gl/GLState.h"

void LightClass::GetColor(RGBColor* out) const {
  if (out) *out = pen.GetColor();
}

void LightClass::GetPts(Pt3D* out, int index) const {
  if (!out) return;
  if (index < 0 || index >= GetNumDefPoints()) {
    AssertFailed("GetPts: Index Out of Range", __FILE__, __LINE__);
    *out = Pt3D{};
    return;
  }
  *out = points[static_cast<std::size_t>(index)];
}

void LightClass::GetDirection(Pt3D* out) const {
  if (!out) return;
  Pt3D position;
  if (!points.empty()) position = points.front();
  *out = (targetPoint - position).Normalized();
}

GLLight LightClass::ToGLLight() const {
  GLLight light;
  light.kind = subtype;
  GetColor(&light.color);
  light.intensity = intensity;
  light.attenuation = attenuation;
  light.coneAngle = coneAngle;
  light.exponent = exponent;
  light.points = points;
  GetDirection(&light.direction);
  light.areaDirection = areaDirection;
  return light;
}

short GL_AddLight(const LightClass* light) { return light ? GL_AddLight(light->ToGLLight()) : 0; }

void SetupGLLights(short on) {
  if (on != 1) return;
  GL_LightsOff();
  // Drawing windows hold no document yet, so there are no light entities to
  // collect; the default ambient light stands in for a document without one.
  LightClass ambient;
  ambient.subtype = LightClass::kAmbient;
  ambient.pen.SetColor({255, 255, 255});
  ambient.intensity = 0.3;
  GL_AddLight(&ambient);
}
