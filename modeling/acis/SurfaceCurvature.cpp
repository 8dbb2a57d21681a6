/*
 * Gives the principal curvatures of an entity's body, either at the feet of free points or on one
 * face chosen by id. Fractions are first mapped onto the face's parameter box and then take the
 * same path as plain parameters. Curvatures beyond the limit become 0 only for the free points;
 * the face queries pass the kernel's values on.
 */
#include "acis/SurfaceCurvature.h"

#include <cmath>
#include <utility>

#include "acis/KernelPoints.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/EntKernelBody.h"
#include "kernel/FaceQueries.h"
#include "kernel/Picks.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/SurfaceProbes.h"

namespace {

// Principal curvatures closer than this give no direction of their own.
constexpr double kUmbilicDifference = 1e-9;

double LimitedCurvature(double curvature) { return std::fabs(curvature) > kCurvatureLimit ? 0 : curvature; }

}  // namespace

void SurfaceCurvatureAtPoints(EntData* entity, int count, double* curvatures, const Pt3D* points,
                              const float* floatPoints, Pt3D* normals) {
  if ((!points && !floatPoints) || !curvatures || count <= 0) return;
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return;
  // Both entries of each point are marked before the loop, so a point skipped by continue keeps
  // the mark. Its entry in normals is then left as the caller had it.
  for (int i = 0; i < 2 * count; ++i) curvatures[i] = kCurvatureNotComputed;
  for (int b = 0; b < count; ++b) {
    // When both arrays are given, points is used and floatPoints is ignored.
    const kern::Pt at = points ? kern::Pt{points[b].x, points[b].y, points[b].z}
                               : kern::Pt{floatPoints[3 * b], floatPoints[3 * b + 1], floatPoints[3 * b + 2]};
    kern::Ref face;
    kern::Pt foot;
    double u = 0, v = 0;
    kern::Curvatures k;
    if (!kern::NearestFace(*body, at, face, foot, u, v).ok() || !kern::FaceCurvatures(face, u, v, foot, k).ok())
      continue;
    curvatures[2 * b] = LimitedCurvature(k.first);
    curvatures[2 * b + 1] = LimitedCurvature(k.second);
    if (normals) normals[b] = Pt3DCross(ToPt3D(k.firstDirection), ToPt3D(k.secondDirection));
  }
}

bool FaceCurvaturesAtParam(EntData* entity, std::int32_t faceId, double u, double v, double* first, double* second) {
  return FaceCurvaturesAtParam(entity, faceId, u, v, first, second, nullptr);
}

bool FaceCurvaturesAtParam(EntData* entity, std::int32_t faceId, double u, double v, double* first, double* second,
                           Pt3D* straightest) {
  // Cleared before the first return, so a failed call also leaves (0, 0, 0).
  if (straightest) *straightest = Pt3D(0, 0, 0);
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return false;
  const kern::Ref face = FindFaceById(body, faceId, false);
  kern::Pt point;
  kern::Curvatures k;
  if (face.IsNull() || !kern::FaceCurvatures(face, u, v, point, k).ok()) return false;
  // The product is negative only for opposite signs, so a cylinder, with one curvature 0, keeps
  // the kernel's order. The swap happens only when straightest is asked for; the shorter overload
  // can therefore give the same pair the other way round.
  if (straightest && k.first * k.second < 0) {
    // A saddle (a torus's inside): the curve that bends away from the
    // face's outside comes first, whatever their sizes.
    kern::Pt at, du, dv, outside;
    if (kern::FaceDerivatives(face, u, v, at, du, dv).ok() && kern::FaceNormalAt(face, u, v, outside).ok()) {
      // Positive when the face's outside agrees with du x dv, the surface's own normal, against
      // which the curvatures are signed.
      const double sense = Pt3DDot(ToPt3D(outside), Pt3DCross(ToPt3D(du), ToPt3D(dv)));
      // Bending towards the surface's normal is positive; away from the
      // outside is negative against the outside.
      const bool firstAway = (sense > 0 ? k.first : -k.first) < 0;
      // With sense above 0 and curvatures 0.5 and -0.2, the first does not bend away, so the pair
      // becomes -0.2 and 0.5. The directions must move along with the values, since the second
      // direction is read below.
      if (!firstAway) {
        std::swap(k.first, k.second);
        std::swap(k.firstDirection, k.secondDirection);
      }
    }
  }
  if (first) *first = k.first;
  if (second) *second = k.second;
  if (straightest && std::fabs(k.first - k.second) > kUmbilicDifference) {
    const Pt3D d = ToPt3D(k.secondDirection);
    if (d.Length() > 0.0) *straightest = (1.0 / d.Length()) * d;
  }
  return true;
}

bool FaceCurvatureAt(EntData* entity, std::int32_t faceId, double u, double v, double* first, double* second) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return false;
  const kern::Ref face = FindFaceById(body, faceId, false);
  kern::ParamBox box;
  if (face.IsNull() || !kern::FaceParamBox(face, box).ok()) return false;
  // For a box from 2 to 6 in u, the fraction 0.25 gives 3.
  return FaceCurvaturesAtParam(entity, faceId, box.uLow + (box.uHigh - box.uLow) * u,
                               box.vLow + (box.vHigh - box.vLow) * v, first, second);
}
