#include "display/LightClass.h"

#include "cad_entities/core/EntList.h"
#include "math/gl/GLState.h"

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
  int lights = 0;
  for (EntListElement* e = gEntList ? gEntList->Head() : nullptr; e; e = EntListElement::NextOf(e)) {
    const EntData* entity = e->GetEnt();
    if (!entity || entity->Header.Kind != EntKind::kLight) continue;
    const auto* light = dynamic_cast<const LightClass*>(entity);
    if (!light || light->Header.Deleted || !light->Header.Shown || !light->Block.On) continue;
    GL_AddLight(light);
    ++lights;
  }
  if (lights > 0) return;
  LightClass ambient;
  ambient.Header.SubType = LightKind::kAmbient;
  ambient.Block.Intensity = 0.3;
  GL_AddLight(&ambient);
}
