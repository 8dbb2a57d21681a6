#include <algorithm>
#include <new>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/SheetViews.h"
#include "display/view/View.h"

namespace {

constexpr short kFullExtents = 17;
constexpr short kRecomputeModelBox = 0x01 | 0x02;
constexpr short kRecomputeViewBox = 0x01 | 0x02 | 0x04;
constexpr short kProjectThroughView = 0x10;

struct ResolutionRow {
  int kind;
  short levels[6];
};

constexpr ResolutionRow kResolution[] = {
    {EntKind::kSurface, {10, 2, 20, 40, 75, 40}},       {EntKind::kMesh, {10, 1, 20, 50, 70, 50}},
    {EntKind::kSolid, {10, 4, 30, 75, 125, 75}},        {EntKind::kPolygon, {10, 15, 30, 55, 80, 55}},
    {EntKind::kConic, {10, 15, 30, 55, 80, 55}},        {EntKind::kEllipse, {10, 15, 30, 55, 80, 55}},
    {EntKind::kLine, {2, 2, 2, 2, 2, 2}},               {EntKind::kCircle, {10, 10, 45, 80, 100, 80}},
    {EntKind::kSpline, {10, 2, 50, 105, 300, 105}},     {EntKind::kKernelSurface, {10, 2, 30, 75, 125, 75}},
};

void Widen(const Pt3D& p, short flags, Pt3D* min, Pt3D* max) {
  Pt3D q = p;
  if (flags & kProjectThroughView) ViewClass::Project(gCurView, 1, &q, 0);
  min->x = std::min(min->x, q.x);
  min->y = std::min(min->y, q.y);
  min->z = std::min(min->z, q.z);
  max->x = std::max(max->x, q.x);
  max->y = std::max(max->y, q.y);
  max->z = std::max(max->z, q.z);
}

bool Same(const Pt3D& a, const Pt3D& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

void SetUnset(Pt3D* min, Pt3D* max) {
  *min = {kExtentsUnset, kExtentsUnset, kExtentsUnset};
  *max = {-kExtentsUnset, -kExtentsUnset, -kExtentsUnset};
}

}  // namespace

short EntData::GetDisplayResolution() const {
  const int level = Header.DisplayLevel;
  if (level > 5) return 0;
  for (const ResolutionRow& row : kResolution)
    if (row.kind == Header.Kind) return row.levels[level];
  return 0;
}

void EntData::SetDisplayLevel(short level) {
  // Solids and kernel surfaces drop their kernel facets here once bodies
  // carry them.
  Header.DisplayLevel = static_cast<std::uint8_t>(level >= 0 && level <= 5 ? level : 2);
}

void EntData::GetExtents(short flags, Pt3D* min, Pt3D* max) {
  if (!min || !max) return;
  if (Pts && ((Header.DisplayFlags & 0x01) || !DispPts || NumDispPts <= 0))
    for (int i = 0; i < NumDefPts; ++i) Widen(Pts[i], flags, min, max);
  if (!DispPts) return;
  if (flags & kProjectThroughView) {
    for (int i = 0; i < NumDispPts; ++i) Widen(Pt3D(&DispPts[i]), flags, min, max);
    return;
  }
  // The model box of many display points: the bounds kept in locals.
  Pt3D low = *min, high = *max;
  for (int i = 0; i < NumDispPts; ++i) {
    const double x = DispPts[i].x, y = DispPts[i].y, z = DispPts[i].z;
    low.x = std::min(low.x, x);
    low.y = std::min(low.y, y);
    low.z = std::min(low.z, z);
    high.x = std::max(high.x, x);
    high.y = std::max(high.y, y);
    high.z = std::max(high.z, z);
  }
  *min = low;
  *max = high;
}

bool EntData::GetOwnExtents(short flags, Pt3D* min, Pt3D* max) {
  if (!min || !max) return false;
  SetUnset(min, max);
  GetExtents(flags, min, max);
  return min->x <= max->x && min->y <= max->y && min->z <= max->z;
}

void EntData::ComputeExtents(short flags) {
  // An entity of a sheet is measured through the sheet's view.
  const bool sheetView = gCurView && gCurView->auxiliary;
  CurrentViewScope view(Header.Owner && !sheetView ? FindOwnerSheetView(this) : nullptr);
  if (!Extents) {
    Extents = new (std::nothrow) EntExtents;
    if (!Extents) return;
    flags = kFullExtents;
  }
  if ((flags & kRecomputeModelBox) || Extents->IsUnset()) {
    const Pt3D oldMin = Extents->Min, oldMax = Extents->Max;
    SetUnset(&Extents->Min, &Extents->Max);
    GetExtents(2, &Extents->Min, &Extents->Max);
    Extents->ViewBoxCamera = 0;
    // The model box holds as long as no entity's box changes; an entity
    // without points is measured again at every refresh and stays unset.
    if (globals && !(Same(Extents->Min, oldMin) && Same(Extents->Max, oldMax))) globals->ModelBoundsValid = 0;
  }
  if (flags & kRecomputeViewBox) {
    if (Extents->IsUnset()) {
      SetUnset(&Extents->ViewMin, &Extents->ViewMax);
      Extents->ViewBoxCamera = 0;
    } else if (gCurView) {
      // Panning and zooming move the view window, not the camera: a box
      // projected flat through this camera already stays as it is.
      const std::uint64_t camera = gCurView->perspective ? 0 : gCurView->CameraId();
      if (camera == 0 || camera != Extents->ViewBoxCamera) {
        if (camera != 0 &&
            ViewClass::ProjectBoxFlat(gCurView, Extents->Min, Extents->Max, &Extents->ViewMin, &Extents->ViewMax)) {
          Extents->ViewBoxCamera = camera;
        } else {
          ViewClass::ProjectBox(gCurView, Extents->Min, Extents->Max, &Extents->ViewMin, &Extents->ViewMax);
          Extents->ViewBoxCamera = 0;
        }
      }
    }
  }
  if (!gCurView) return;
  ViewClass::ViewBoxToScreen(gCurView, Extents->ViewMin, Extents->ViewMax, &Extents->ScreenMinX,
                             &Extents->ScreenMinY, &Extents->ScreenMaxX, &Extents->ScreenMaxY);
}

bool EntData::EnsureExtents() {
  if (!Extents) ComputeExtents(kFullExtents);
  return Extents != nullptr;
}

short EntData::Pick(const SelectRequest* request, const double rect[4], PickRecord* record) {
  if (!request || !rect || !record) return 0;
  const bool hasDisplayPoints = DispPts && NumDispPts > 0;
  if (request->PickPoints || !hasDisplayPoints) {
    if (PickEntPoints(this, request, rect, record)) return 1;
  }
  if (request->PickGeometry) return PickEntDisplayPoints(this, request, rect, record);
  return 0;
}

bool EntData::PickScreenRect(short x, short y, short size) {
  if (!EnsureExtents()) return false;
  const int half = size / 2;
  return x >= Extents->ScreenMinX - half && x <= Extents->ScreenMaxX + half && y >= Extents->ScreenMinY - half &&
         y <= Extents->ScreenMaxY + half;
}
