#include "cad_entities/curves/PlanarDisks.h"

#include "cad_entities/surfaces/SurfClass.h"
#include "kernel/Discs.h"

kern::BodyPtr MakePlanarDiskBody(EntData* entity, double radius) {
  const SurfClass* plane = AsClipPlaneSurface(entity);
  if (!plane || plane->GetNumDefPoints() < 1) return nullptr;
  Pt3D centre;
  plane->GetPts(&centre, 0);
  const Pt3D& n = plane->PlaneNormal;
  kern::BodyPtr disk;
  if (!kern::Disc({centre.x, centre.y, centre.z}, {n.x, n.y, n.z}, radius, disk).ok()) return nullptr;
  return disk;
}
