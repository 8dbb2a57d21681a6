#include "cad_entities/surfaces/SurfaceClosestPoint.h"

#include "acis/AcisPicks.h"
#include "acis/FaceEvaluation.h"
#include "cad_entities/core/EntData.h"

bool SurfaceClosestPointNormal(EntData* entity, const Pt3D& point, Pt3D* closest, Pt3D* normal) {
  if (!entity || entity->Header.Kind != EntKind::kKernelSurface || !closest || !normal) return false;
  Pt3D nearest;
  double u = 0, v = 0;
  int face = -1;
  if (!ClosestPointOnEntityFaces(entity, point, &nearest, &u, &v, &face)) return false;
  // The face found is evaluated, not the body's first one.
  return EvaluateEntityFace(entity, face, u, v, closest, normal) != 0;
}
