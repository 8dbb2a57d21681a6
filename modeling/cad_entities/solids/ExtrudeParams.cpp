/*
 * Reads and writes the depth and direction an extruded solid keeps in its parameters, and makes
 * new extrusion solids with both filled in.
 */
#include "cad_entities/solids/ExtrudeParams.h"

#include <cmath>
#include <cstdint>
#include <new>

#include "cad_entities/solids/SolidClass.h"

namespace {

constexpr double kZero = 1e-8;

}  // namespace

double ExtrudeGetDepth(const SolidClass* solid) { return solid ? solid->data.params[0] : 0; }

void ExtrudeSetDepth(SolidClass* solid, double depth) {
  // Only the magnitude is tested, so a negative depth is stored as given.
  if (!solid || !std::isfinite(depth) || std::fabs(depth) < kZero) return;
  solid->data.params[0] = depth;
}

Pt3D ExtrudeGetDirection(const SolidClass* solid) {
  if (!solid) return {0, 0, 0};
  const auto& p = solid->data.params;
  const Pt3D d{p[4], p[5], p[6]};
  const double length = d.Length();
  // Written as a negated comparison so that a NaN length is refused too.
  if (!(length >= kZero) || !std::isfinite(length)) return {0, 0, 0};
  return {d.x / length, d.y / length, d.z / length};
}

void ExtrudeSetDirection(SolidClass* solid, const Pt3D& direction) {
  const double length = direction.Length();
  if (!solid || !std::isfinite(length) || length < kZero) return;
  auto& p = solid->data.params;
  p[4] = direction.x;
  p[5] = direction.y;
  p[6] = direction.z;
}

SolidClass* ExtrusionSolidFromVector(const Pt3D& d, double draft) {
  auto* solid = new (std::nothrow) SolidClass();
  if (!solid) return nullptr;
  constexpr std::uint8_t kExtrusionSubtype = 4;
  solid->Header.SetSubType(kExtrusionSubtype);
  // The vector (0, 3, 4) gives depth 5 and direction (0, 0.6, 0.8). The fields are written
  // directly, so a depth below the setter's limit is stored here; a near-zero vector is not
  // normalised, which avoids dividing by its length.
  solid->data.params[0] = d.Length();
  solid->data.params[1] = draft;
  solid->data.auxIndex = 0;
  const Pt3D unit = d.Length() < 1e-14 ? Pt3D{} : d.Normalized();
  solid->data.params[4] = unit.x;
  solid->data.params[5] = unit.y;
  solid->data.params[6] = unit.z;
  return solid;
}
