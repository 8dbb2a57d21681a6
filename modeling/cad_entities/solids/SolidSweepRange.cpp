/*
 * Ties the two defining points of a sweep to its path, so that they can be put back after the path
 * has changed. SweepPathCurves flattens the linked sources into a list, SetSweepPathRange stores a
 * place in that list and a parameter for each point, and PlaceSweepRangePoints turns them back
 * into points. The stored places hold only while the list keeps its order, so both calls need a
 * path gathered in the same way.
 */
#include "cad_entities/solids/SolidSweepRange.h"

#include <cstdint>
#include <unordered_set>

#include "acis/ProfileBodies.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidSubtypes.h"

namespace {

EntData* SolidSweepRangeSource(EntData* entity, std::uint8_t kind, int n) {
  EntData* source = nullptr;
  return LINK_GetPLink(entity->Links, kind, n, &source) ? source : nullptr;
}

// The seen set is shared by all sources of one sweep, so an entity reached twice is listed once
// and groups that contain each other do not recurse forever. A deleted group hides its members.
void SolidSweepRangeGather(EntData* entity, std::vector<EntData*>& out, std::unordered_set<EntData*>& seen) {
  if (!entity || entity->Header.Deleted || !seen.insert(entity).second) return;
  const EntHeader& h = entity->Header;
  if (h.IsType(EntKind::kGroup)) {
    for (int n = 1;; ++n) {
      EntData* member = SolidSweepRangeSource(entity, LINK_GROUP, n);
      if (!member) break;
      SolidSweepRangeGather(member, out, seen);
    }
  } else if ((h.IsType(EntKind::kSolid) && h.SubType == kSolidSubtypeSketchSolid) ||
             (!h.IsType(EntKind::kSolid) && !h.IsType(EntKind::kKernelSurface))) {
    out.push_back(entity);
  }
}

// The curve a stored place names: 0 the first.
EntData* CurveAt(const std::vector<EntData*>& path, std::int32_t place) {
  // Places 0 and 1 both give index 0, place 3 gives index 2, and a place past the end gives null.
  const std::size_t index = place <= 0 ? 0 : static_cast<std::size_t>(place - 1);
  return index < path.size() ? path[index] : nullptr;
}

}  // namespace

std::vector<EntData*> SweepPathCurves(SolidClass* solid) {
  std::vector<EntData*> path;
  if (!solid) return path;
  std::unordered_set<EntData*> seen;
  // Counting starts at 2 because the first link is the profile.
  for (int n = 2;; ++n) {
    EntData* entity = SolidSweepRangeSource(solid, LINK_SOLID_SWEEP_PATH, n);
    if (!entity) break;
    SolidSweepRangeGather(entity, path, seen);
  }
  return path;
}

void SetSweepPathRange(SolidClass* solid, const std::vector<EntData*>& path) {
  if (!solid) return;
  SolidData& d = solid->data;
  const int points = solid->GetNumDefPoints() < 2 ? solid->GetNumDefPoints() : 2;
  for (int i = 0; i < points; ++i) {
    Pt3D point;
    solid->GetPts(&point, i);
    // The count includes entries that are not curves, so the stored places agree with CurveAt. A
    // point that lies on the third entry at 0.25 stores 3 and 0.25. If no curve is in reach, the
    // stored values stay as they were.
    for (std::size_t c = 0; c < path.size(); ++c) {
      auto* curve = dynamic_cast<CurveClass*>(path[c]);
      if (!curve) continue;
      Pt3D foot, tangent;
      double t = 0;
      curve->ClosestPoint(0, point, &foot, &tangent, &t);
      if ((foot - point).Length() >= kSweepRangeReach) continue;
      (i == 0 ? d.params[5] : d.params[6]) = t;
      (i == 0 ? d.L1 : d.L2) = static_cast<std::int32_t>(c + 1);
    }
  }
}

bool PlaceSweepRangePoints(SolidClass* solid, const std::vector<EntData*>& path) {
  if (!solid || solid->GetNumDefPoints() != 2) return false;
  const SolidData& d = solid->data;
  Pt3D moved[2], tangent;
  EntData* curves[2] = {CurveAt(path, d.L1), CurveAt(path, d.L2)};
  const double params[2] = {d.params[5], d.params[6]};
  // Both points are evaluated before either is assigned, so the solid never ends up with one moved
  // point.
  for (int i = 0; i < 2; ++i)
    if (!curves[i] || !CurveClass::Evaluate(curves[i], params[i], 2, &moved[i], &tangent)) return false;
  solid->AssignPoints(moved, 2);
  return true;
}
