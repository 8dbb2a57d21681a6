#include "cad_entities/curves/PlanarDisks.h"

#include "cad_entities/core/EntData.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "kernel/Discs.h"

namespace {

constexpr double kNoArea = 1e-9;

}  // namespace

bool PlaneSurfaceFrame(const EntData* entity, Pt3D* centre, Pt3D* normal) {
  if (!entity || entity->Header.Kind != EntKind::kSurface || entity->Header.SubType != SurfClass::kClipPlaneSubType ||
      !entity->Pts || entity->NumDefPts < 1)
    return false;
  const Pt3D& origin = entity->Pts[0];
  Pt3D found = static_cast<const SurfClass*>(entity)->Normal;
  for (int i = 2; i < entity->NumDefPts; ++i) {
    const Pt3D across = Pt3DCross(entity->Pts[i - 1] - origin, entity->Pts[i] - origin);
    if (across.Length() <= kNoArea) continue;
    found = across;
    break;
  }
  if (found.Length() <= kNoArea) return false;
  if (centre) *centre = origin;
  if (normal) *normal = found.Normalized();
  return true;
}

kern::BodyPtr MakePlanarDiskBody(const EntData* entity, double radius) {
  Pt3D centre, normal;
  kern::BodyPtr disk;
  if (!PlaneSurfaceFrame(entity, &centre, &normal) ||
      !kern::Disc({centre.x, centre.y, centre.z}, {normal.x, normal.y, normal.z}, radius, disk).ok())
    return nullptr;
  return disk;
}
