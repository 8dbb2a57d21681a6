#include "acis/AcisColor.h"

#include <cmath>

#include "acis/AcisBinding.h"
#include "cad_entities/core/EntData.h"
#include "kernel/Attributes.h"

namespace {

std::uint8_t ToByte(double component) {
  if (!(component > 0)) return 0;
  if (component >= 1) return 255;
  return static_cast<std::uint8_t>(component * 255.0);
}

}  // namespace

bool GetAcisEntityColor(kern::Body* body, const kern::Ref& item, bool inherit, kern::Rgb& out) {
  std::optional<kern::Rgb> colour;
  if (!item.IsNull())
    colour = kern::GetColour(item, inherit);
  else if (body)
    colour = kern::BodyColour(*body);
  if (!colour) return false;
  out = *colour;
  return true;
}

bool GetAcisEntityColorBytes(kern::Body* body, const kern::Ref& item, bool inherit, std::uint8_t out[3]) {
  kern::Rgb colour;
  if (!GetAcisEntityColor(body, item, inherit, colour)) return false;
  out[0] = ToByte(colour.r);
  out[1] = ToByte(colour.g);
  out[2] = ToByte(colour.b);
  return true;
}

void SetAcisEntityColor(RGBColor color, kern::Body* body, const kern::Ref& item) {
  const kern::Rgb rgb{color.r / 255.0, color.g / 255.0, color.b / 255.0};
  if (!item.IsNull())
    kern::SetColour(item, rgb);
  else if (body)
    kern::SetBodyColour(*body, rgb);
}

void CopyEntityColorToBody(EntData* entity, kern::Body* body) {
  if (!entity) return;
  if (!body) body = GetAcisEntity(entity);
  if (body) SetAcisEntityColor(entity->GetColor(), body);
}

void CopyBodyColorToEntity(kern::Body* body, const kern::Ref& item, EntData* entity) {
  if (!entity || (!body && item.IsNull())) return;
  std::uint8_t bytes[3] = {0, 0, 0};
  GetAcisEntityColorBytes(body, item, true, bytes);
  entity->SetColor(bytes[0], bytes[1], bytes[2]);
}

Pt3D& Pt3DFromPosition(Pt3D& out, const kern::Pt& position) {
  out = Pt3D(position.x, position.y, position.z);
  return out;
}

Pt3D& Pt3DFromXYZ(Pt3D& out, double x, double y, double z) {
  out = Pt3D(x, y, z);
  return out;
}

kern::Pt& UnitVectorFromPt3D(kern::Pt& out, const Pt3D& vector) {
  const double length = std::sqrt(vector.x * vector.x + vector.y * vector.y + vector.z * vector.z);
  out = length < 1e-14 ? kern::Pt{} : kern::Pt{vector.x / length, vector.y / length, vector.z / length};
  return out;
}

kern::Pt PositionFromPt3D(const Pt3D& point) { return {point.x, point.y, point.z}; }
