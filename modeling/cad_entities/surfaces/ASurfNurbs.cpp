// The NURBS data of body-only surfaces: their control points become the
// defining points, and moved defining points build the body again.
#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "cad_entities/core/EntSeams.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/NurbSurfData.h"
#include "cad_entities/surfaces/SplineFaces.h"
#include "cad_entities/surfaces/SurfaceNurbs.h"

namespace {

// Carries a surface's shape both ways between its NURBS record and its defining points.
// MakeNurbData fills the record from the surface and copies the net to the points;
// ApplyControlPoints sends edited points back through the record. Drawing makes a missing record
// first.
constexpr std::uint8_t kShowControlNet = 1;

// The record is attached only after its net proves complete (4 by 5 needs exactly 20 points), so a
// failed conversion leaves NurbData unchanged.
bool MakeNurbData(ASurfClass* surface) {
  auto record = std::unique_ptr<NurbSurfData>(new (std::nothrow) NurbSurfData);
  if (!record || !SurfaceEntityToNurbData(surface, record.get(), nullptr)) return false;
  const auto count = static_cast<std::size_t>(record->countU) * static_cast<std::size_t>(record->countV);
  if (count == 0 || record->controlPoints.size() != count) return false;
  surface->AssignPoints(record->controlPoints.data(), static_cast<int>(count));
  surface->NurbData = std::move(record);
  return true;
}

}  // namespace

// The old record is dropped before the new one is made. If that fails, a surface with a body still
// succeeds, but without NurbData.
bool ASurfClass::UpdateNurbData() {
  if (NurbData || (Header.DisplayFlags & kShowControlNet)) {
    NurbData.reset();
    if (MakeNurbData(this)) return true;
  }
  return Body != nullptr;
}

// Data already present gives false, so callers test NurbData itself.
bool ASurfClass::EnsureNurbData() {
  return Header.SubType == ASURF_BODY && !NurbData && MakeNurbData(this);
}

// Only indices present in both arrays are copied: with 20 net points and 16 defining points, the
// last four keep their values.
bool ASurfClass::ApplyControlPoints() {
  if (Header.SubType != ASURF_BODY || !NurbData || !Pts) return false;
  const std::size_t count = std::min(NurbData->controlPoints.size(), static_cast<std::size_t>(std::max(NumDefPts, 0)));
  for (std::size_t i = 0; i < count; ++i) NurbData->controlPoints[i] = Pts[i];
  if (!NurbDataToSurfaceEntity(NurbData.get(), this)) return false;
  // State 0 keeps EnsureRegenerated from returning early, so the display is made again.
  BuildState = 0;
  return true;
}

void ASurfClass::DrawControlPolygon() {
  const auto polyline = GetEntityDrawing().polyline;
  if (Header.SubType != ASURF_BODY || !polyline) return;
  if (!NurbData) EnsureNurbData();
  if (!NurbData) return;
  const int countU = NurbData->countU, countV = NurbData->countV;
  // The defining points, which the user may have moved, when they still
  // stand for the whole net.
  const bool moved = Pts && NumDefPts == countU * countV;
  std::vector<Pt3D> row(static_cast<std::size_t>(std::max(countV, 0)));
  for (int i = 0; i < countU && countV >= 2; ++i) {
    for (int j = 0; j < countV; ++j) {
      // V runs fastest: with countV 5, i 2 and j 3 give index 13.
      const auto at = static_cast<std::size_t>(i) * static_cast<std::size_t>(countV) + static_cast<std::size_t>(j);
      if (at >= NurbData->controlPoints.size()) return;
      row[static_cast<std::size_t>(j)] = moved ? Pt3D(&Pts[at]) : NurbData->controlPoints[at];
    }
    polyline(countV, row.data());
  }
}
