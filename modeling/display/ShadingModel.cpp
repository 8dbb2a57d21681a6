/*
 * Computes lit colours in plain arithmetic from the display lights. FromDisplayLights copies the
 * usable lights into a ShadingLights value, and Shade then adds up their diffuse and highlight
 * parts for a point. Many points of one colour can go through ByteColor once and ShadeByteColor
 * after that. ShadePoint gathers the lights anew on each call and also writes the shared material,
 * so it suits single points.
 */
#include "display/ShadingModel.h"

#include <algorithm>

#include "cad_entities/core/EntData.h"
#include "display/LightClass.h"

ShadingMaterial& SharedShadingMaterial() {
  static ShadingMaterial material;
  return material;
}

void SetShadingMaterial(const double color[3]) {
  ShadingMaterial& m = SharedShadingMaterial();
  // Set back to the defaults first, so nothing of an earlier material remains.
  m = ShadingMaterial{};
  for (int i = 0; i < 3; ++i) m.DiffuseColor[i] = color[i];
}

void SetMaterialFromEntity(const EntData* entity, ShadingMaterial* material) {
  if (!material) return;
  *material = ShadingMaterial{};
  const RGBColor c = entity ? entity->GetColor() : RGBColor{};
  if (c.r == 0 && c.g == 0 && c.b == 0) {
    for (double& v : material->DiffuseColor) v = 0.5;
    return;
  }
  material->DiffuseColor[0] = c.r / 255.0;
  material->DiffuseColor[1] = c.g / 255.0;
  material->DiffuseColor[2] = c.b / 255.0;
}

ShadingLights ShadingLights::FromDisplayLights() {
  // Ties the array size in the header to the limit of the loop below, so that count_ cannot run
  // past the array.
  static_assert(std::tuple_size_v<decltype(lights_)> == kMaxDisplayLights);
  ShadingLights found;
  for (int i = 0; i < gDisplayLightCount && i < kMaxDisplayLights; ++i) {
    const LightClass* light = gDisplayLights[i];
    if (!light) continue;
    Light resolved;
    const RGBColor lc = light->GetColor();
    resolved.colour[0] = lc.r / 255.0;
    resolved.colour[1] = lc.g / 255.0;
    resolved.colour[2] = lc.b / 255.0;
    resolved.intensity = light->Block.Intensity;
    // Ambient lights have no direction to look up and keep the default kind.
    if (light->Kind() != LightKind::kAmbient) {
      // Lights of no one direction (line, area, or without a place) light nothing.
      Pt3D towards;
      if (GetDisplayLightDirection(static_cast<short>(i), Pt3D(0, 0, 0), &towards) <= 0.0001) continue;
      if (light->Kind() == LightKind::kDistant) {
        resolved.kind = Kind::Distant;
        resolved.towards = towards;
      } else {
        resolved.kind = Kind::Point;
        // The place is kept instead of a direction, because the direction differs from point to
        // point.
        resolved.place = light->Pts[0];
      }
    }
    found.lights_[static_cast<std::size_t>(found.count_++)] = resolved;
  }
  return found;
}

void ShadingLights::ByteColor(const double color[3], double out[3]) {
  // The product is cut off, not rounded: 0.5 gives 127.5, then 127, and comes out as about 0.498.
  for (int k = 0; k < 3; ++k) out[k] = static_cast<int>(std::clamp(color[k], 0.0, 1.0) * 255.0) / 255.0;
}

void ShadingLights::Shade(const Pt3D& point, const Pt3D& normal, const Pt3D& toViewer, const double color[3],
                          double out[3]) const {
  double byteColor[3];
  ByteColor(color, byteColor);
  ShadeByteColor(point, normal, toViewer, byteColor, out);
}

void ShadingLights::ShadeByteColor(const Pt3D& point, const Pt3D& normal, const Pt3D& toViewer,
                                   const double byteColor[3], double out[3]) const {
  const ShadingMaterial m;
  const double m2 = m.Roughness * m.Roughness;
  double diffuse[3] = {0, 0, 0}, specular[3] = {0, 0, 0};
  for (int i = 0; i < count_; ++i) {
    const Light& light = lights_[static_cast<std::size_t>(i)];
    const double* l = light.colour;
    const double intensity = light.intensity;
    if (light.kind == Kind::Ambient) {
      for (int k = 0; k < 3; ++k) diffuse[k] += intensity * l[k];
      continue;
    }
    const Pt3D t = light.kind == Kind::Distant ? light.towards : (light.place - point).Normalized();
    const double c = Pt3DDot(t, normal);
    // The light is behind the surface and adds neither diffuse light nor a highlight.
    if (c <= 0) continue;
    for (int k = 0; k < 3; ++k) diffuse[k] += l[k] * c * intensity;
    // The direction to the light mirrored about the normal; a light straight above the surface
    // gives the normal itself.
    const Pt3D r = (2.0 * c) * normal - t;
    const double rv = Pt3DDot(r, toViewer);
    if (rv <= 0) continue;
    // With the default roughness m2 is 0.25. Looking straight along the mirrored ray, rv is 1 and
    // s equals the intensity; at rv 0.5 it falls to about 0.15 of it.
    const double s = intensity * m2 * rv / ((m2 - 1.0) * rv * rv + 1.0);
    for (int k = 0; k < 3; ++k) specular[k] += l[k] * s;
  }
  for (int k = 0; k < 3; ++k)
    out[k] = std::min(1.0, specular[k] * m.Specular + (diffuse[k] + m.Ambient) * byteColor[k]);
  // The exact comparison works because the limit above yields 1.0 itself for any larger sum.
  if (out[0] == 1.0 && out[1] == 1.0 && out[2] == 1.0) out[0] = out[1] = out[2] = 0.9;
}

void ShadePoint(const Pt3D& point, const Pt3D& normal, const Pt3D& toViewer, const double color[3], double out[3]) {
  SetShadingMaterial(color);
  ShadingLights::FromDisplayLights().Shade(point, normal, toViewer, color, out);
}

void DraftRampColor(double x, double out[3]) {
  if (x < 0.5) {
    out[0] = 1.0 - x;
    out[1] = x;
    out[2] = 0.0;
  } else {
    out[0] = 0.0;
    out[1] = x;
    out[2] = 1.0 - x;
  }
}
