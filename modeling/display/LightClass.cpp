#include "display/LightClass.h"

#include <cmath>

#include "cad_entities/core/EntList.h"
#include "display/view/View.h"
#include "math/gl/GLState.h"
#include "math/XformBuilders.h"

namespace {

constexpr int kMostDisplayLights = 32;
constexpr double kDefaultAmbientIntensity = 0.2;
constexpr double kHeadLightTurn = -15.0;
constexpr double kHeadLightTurnOnAxis = -40.0;
constexpr double kAlongMainAxis = 0.9999;

// The head light shines along the view direction turned about the up axis,
// further when the view looks along a main axis, so that the faces square
// to that axis do not all take the same shade.
GLLight HeadLight(const ViewClass& view) {
  GLLight light;
  light.kind = GLLight::kDistant;
  light.color = {255, 255, 255};
  const Pt3D direction = (view.target - view.eye).Normalized();
  const bool onAxis = std::fabs(direction.x) > kAlongMainAxis || std::fabs(direction.y) > kAlongMainAxis ||
                      std::fabs(direction.z) > kAlongMainAxis;
  Xform3D turn;
  Xform3DRotation(view.target, view.up.Normalized(), onAxis ? kHeadLightTurnOnAxis : kHeadLightTurn, &turn);
  Pt3D from, to;
  Xform3D::TransformPoint(&from, view.target, turn);
  Xform3D::TransformPoint(&to, view.target + direction, turn);
  light.direction = (to - from).Normalized();
  light.points = {view.eye};
  return light;
}

GLLight DefaultAmbient() {
  GLLight light;
  light.kind = GLLight::kAmbient;
  light.color = {255, 255, 255};
  light.intensity = kDefaultAmbientIntensity;
  return light;
}

}  // namespace

GLLight ToGLLight(const LightClass& light) {
  GLLight gl;
  gl.kind = light.Kind();
  gl.color = light.GetColor();
  gl.intensity = light.Block.Intensity;
  gl.attenuation = light.Block.Attenuation;
  gl.coneAngle = light.Block.ConeAngle;
  gl.exponent = light.Block.BeamDistribution;
  if (light.Pts && light.NumDefPts > 0) {
    gl.points.assign(light.Pts, light.Pts + light.NumDefPts);
  } else if (light.DispPts) {
    for (int i = 0; i < light.NumDispPts; ++i)
      gl.points.push_back(Pt3D{light.DispPts[i].x, light.DispPts[i].y, light.DispPts[i].z});
  }
  light.GetDirection(&gl.direction);
  if (light.Block.AreaNormal.Length() > 0) gl.areaDirection = light.Block.AreaNormal;
  return gl;
}

short GL_AddLight(const LightClass* light) { return light ? GL_AddLight(ToGLLight(*light)) : 0; }

void SetupGLLights(short on) {
  if (on != 1) return;
  GL_LightsOff();
  int taken = 0;
  bool ambient = false, directed = false;
  for (EntListElement* e = gEntList ? gEntList->Head() : nullptr; e && taken < kMostDisplayLights;
       e = EntListElement::NextOf(e)) {
    const EntData* entity = e->GetEnt();
    if (!entity || entity->Header.Kind != EntKind::kLight || entity->Header.Deleted) continue;
    const auto* light = dynamic_cast<const LightClass*>(entity);
    if (!light || !light->Block.On) continue;
    // Ambient lights count even when hidden: they have no shape to hide.
    const bool isAmbient = light->Kind() == LightKind::kAmbient;
    if (!isAmbient && !light->IsVisible()) continue;
    GL_AddLight(light);
    ++taken;
    (isAmbient ? ambient : directed) = true;
  }
  if (!ambient && taken < kMostDisplayLights) {
    GL_AddLight(DefaultAmbient());
    ++taken;
  }
  if (!directed && taken < kMostDisplayLights && gCurView) GL_AddLight(HeadLight(*gCurView));
}
