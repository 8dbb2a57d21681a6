/*
 * Turns a planar outline into a swept kernel body and puts it in place of the entity's old one.
 * The outline is reduced to distinct corners, then swept, checked and only then bound, so a
 * failure in the first three steps returns before the entity's body is replaced.
 */
#include "acis/SlabBodies.h"

#include <cmath>

#include "acis/AcisBinding.h"
#include "acis/AcisCheck.h"
#include "acis/AcisReport.h"
#include "kernel/Primitives.h"
#include "math/FinitePoint.h"
#include "math/PlaneQueries.h"

namespace {

constexpr double kClosingGap = 1e-3;

// The outline's corners without consecutive repeats and without a closing
// point; empty when they span no face.
std::vector<Pt3D> FaceCorners(const std::vector<Pt3D>& outline) {
  std::vector<Pt3D> corners = outline;
  for (const Pt3D& p : corners)
    if (!IsFinitePoint(p)) return {};
  int kept = static_cast<int>(corners.size());
  if (kept > 0) Pt3DRemoveDuplicates(corners.data(), kept, &kept);
  corners.resize(static_cast<std::size_t>(kept));
  // A square given as five points, the last equal to the first, is left with four corners here.
  // The size test comes first because front() and back() need a non-empty list.
  if (corners.size() >= 2 && Pt3DDistance(corners.front(), corners.back()) <= kClosingGap) corners.pop_back();
  Pt3D normal;
  if (corners.size() < 3 || !Pt3DPolygonNormal(corners.data(), static_cast<int>(corners.size()), &normal)) return {};
  return corners;
}

}  // namespace

short AcisSweepSlab(EntData* entity, const std::vector<Pt3D>& outline, const Pt3D& direction, double thickness,
                    double draftDegrees) {
  if (!entity) return 0;
  const std::vector<Pt3D> corners = FaceCorners(outline);
  if (corners.empty()) return 0;
  std::vector<kern::Pt> points;
  points.reserve(corners.size());
  for (const Pt3D& p : corners) points.push_back({p.x, p.y, p.z});
  // The sign moves from the thickness to the direction: -5 along (0, 0, 1) becomes 5 along (0, 0,
  // -1).
  const double sign = thickness < 0 ? -1.0 : 1.0;
  const kern::Pt along{sign * direction.x, sign * direction.y, sign * direction.z};
  kern::BodyPtr body;
  const kern::Outcome swept = kern::Slab(points, along, std::fabs(thickness), draftDegrees, body);
  if (!swept.ok()) {
    AcisReportOutcome(swept, entity, nullptr);
    return 0;
  }
  if (!CheckAcisEntitySimple(body.get())) return 0;
  return ReplaceAcisEntity(entity, body.release(), 0) ? 1 : 0;
}
