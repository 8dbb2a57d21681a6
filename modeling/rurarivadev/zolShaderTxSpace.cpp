#include "rurarivadev/zolShaderTxSpace.h"

#include <cmath>
#include <cstring>

#include "math/pt3d.h"

namespace {

struct Placement {
  const char* name;
  int code;
};
constexpr Placement kPlacements[] = {
    {"uv", zolShaderTxSpace::kUV},
    {"x plane", zolShaderTxSpace::kXPlane},
    {"y plane", zolShaderTxSpace::kYPlane},
    {"z plane", zolShaderTxSpace::kZPlane},
    {"auto axis", zolShaderTxSpace::kAutoAxis},
    {"spherical", zolShaderTxSpace::kSpherical},
    {"cylindrical", zolShaderTxSpace::kCylindrical},
    {"arbitrary plane", zolShaderTxSpace::kArbitraryPlane},
};

bool Usable(double scale) { return std::isfinite(scale) && scale != 0.0; }

}  // namespace

int zolShaderTxSpace::PrototypeHash(const char* name) const {
  char held[kShaderNameSize] = {};
  if (!name) {
    if (!GetPrototypeName(held, sizeof held)) return 0;
    name = held;
  }
  for (const Placement& p : kPlacements)
    if (std::strcmp(p.name, name) == 0) return p.code;
  return 0;
}

std::int16_t zolShaderTxSpace::SetOrigin(const Pt3D& point) {
  switch (PrototypeHash()) {
    case kSpherical:
    case kCylindrical:
    case kArbitraryPlane: return SetPoint("origin", point);
    default: return 0;
  }
}

std::int16_t zolShaderTxSpace::SetCentre(const Pt3D& point) {
  switch (PrototypeHash()) {
    case kSpherical:
    case kCylindrical: return SetPoint("centre point", point);
    case kArbitraryPlane: {
      Pt3D origin;
      if (!GetPoint("origin", origin)) return 0;
      Pt3D normal(origin.x - point.x, origin.y - point.y, origin.z - point.z);
      normal.Normalize();
      return SetVector("normal vector", normal);
    }
    default: return 0;
  }
}

std::int16_t zolShaderTxSpace::SetAxis(const Pt3D& vector) {
  switch (PrototypeHash()) {
    case kSpherical:
    case kCylindrical: return SetVector("axis direction", vector);
    case kArbitraryPlane: return SetVector("up", vector);
    default: return 0;
  }
}

std::int16_t zolShaderTxSpace::SetUScale(double scale) {
  switch (PrototypeHash()) {
    case kUV: return SetValue("u scale", scale);
    case kXPlane:
    case kYPlane:
    case kZPlane:
    case kAutoAxis: return SetValue("scale", scale);
    case kSpherical: return SetValue("longitude scale", scale);
    case kCylindrical: return SetValue("scale along axis", scale);
    case kArbitraryPlane: {
      double vScale = 0;
      if (!Usable(scale) || !GetDouble("scale", vScale) || !Usable(vScale)) return 0;
      return SetValue("aspect ratio", scale / vScale);
    }
    default: return 0;
  }
}

std::int16_t zolShaderTxSpace::SetVScale(double scale) {
  switch (PrototypeHash()) {
    case kUV: return SetValue("v scale", scale);
    case kXPlane:
    case kYPlane:
    case kZPlane:
    case kAutoAxis: return SetValue("scale", scale);
    case kSpherical: return SetValue("latitude scale", scale);
    case kCylindrical: return SetValue("scale around axis", scale);
    case kArbitraryPlane: {
      double aspect = 0, old = 0;
      if (!Usable(scale) || !GetDouble("aspect ratio", aspect) || !GetDouble("scale", old)) return 0;
      const double uScale = old * aspect;
      if (!SetValue("scale", scale)) return 0;
      return SetValue("aspect ratio", uScale / scale);
    }
    default: return 0;
  }
}
