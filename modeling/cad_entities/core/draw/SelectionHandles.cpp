#include "cad_entities/core/draw/SelectionHandles.h"

#include <cmath>
#include <string>

#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/SnapCache.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/EllipseClass.h"
#include "display/DrawUtil.h"
#include "display/view/View.h"
#include "drafting/PictClass.h"
#include "math/gl/GLDraw.h"
#include "preferences/ColorPrefs.h"

namespace {

constexpr std::uint8_t kClipPlaneSurface = 10;
constexpr std::uint8_t kPolygonOpenSubtype = 5;
constexpr short kHandleSize = 5;
// The drafting assistant's group of an entity's own key points.
constexpr short kKeyPointKind = 13;

bool DefPoint(const EntData* e, int i, Pt3D* out) {
  if (!e->Pts || i < 0 || i >= e->NumDefPts) return false;
  *out = e->Pts[i];
  return true;
}

bool DispPoint(const EntData* e, int i, Pt3D* out) {
  if (!e->DispPts || i < 0 || i >= e->NumDispPts) return false;
  out->FromFloat(e->DispPts[i]);
  return true;
}

// Display point 0 and n - 1, else defining point 0 and n - 1.
void GeneralEnds(const EntData* e, bool allowDefining, bool* hasStart, Pt3D* start, bool* hasEnd, Pt3D* end) {
  if (e->DispPts && e->NumDispPts > 0) {
    *hasStart = DispPoint(e, 0, start);
    *hasEnd = DispPoint(e, e->NumDispPts - 1, end);
  } else if (allowDefining && e->Pts && e->NumDefPts > 0) {
    *hasStart = DefPoint(e, 0, start);
    *hasEnd = DefPoint(e, e->NumDefPts - 1, end);
  }
}

// A display-point x that holds a point count, as a whole number; -1 for
// anything that is no count of the points there are.
int CountAt(float x, int available) {
  if (!(x >= 1) || x > static_cast<float>(available)) return -1;
  return static_cast<int>(x);
}

// The centre of a circle swept exactly 360 degrees or an ellipse from
// exactly 0 to exactly 360.
bool WholeCurveCentre(const EntData* e, Pt3D* centre) {
  if (const auto* circle = dynamic_cast<const CircleClass*>(e)) {
    if (circle->GetAngle() != 360.0) return false;
    circle->GetCenter(centre);
    return true;
  }
  if (const auto* ellipse = dynamic_cast<const EllipseClass*>(e)) {
    if (ellipse->GetStartAngle() != 0.0 || ellipse->GetEndAngle() != 360.0) return false;
    ellipse->GetCenter(centre);
    return true;
  }
  return false;
}

KeyPointCacheBuilder gKeyPointCacheBuilder = nullptr;

bool Agree(const Pt3D& a, const Pt3D& b) {
  return std::fabs(a.x - b.x) <= 1e-6 && std::fabs(a.y - b.y) <= 1e-6 && std::fabs(a.z - b.z) <= 1e-6;
}

}  // namespace

int GetSelectionHandlePoints(EntData* entity, Pt3D* start, Pt3D* end) {
  if (!entity || !start || !end) return 0;
  bool hasStart = false, hasEnd = false;
  const int kind = entity->Header.Kind;
  const int n = entity->NumDefPts;
  switch (kind) {
    case EntKind::kSurface:
      if (entity->Header.SubType == kClipPlaneSurface) {
        hasStart = DefPoint(entity, 0, start);
      } else if (entity->DispPts && entity->NumDispPts > 1) {
        hasStart = DispPoint(entity, 2, start);
        hasEnd = DispPoint(entity, CountAt(entity->DispPts[1].x, entity->NumDispPts) - 1, end);
      }
      break;
    case EntKind::kSolid:
    case EntKind::kKernelSurface:
      // Their handles sit at the drafting assistant's key points
      // (DrawKeyPointMarkers), not at two ends.
      return 0;
    case EntKind::kText:
    case 6:
    case EntKind::kPoint:
    case EntKind::kSymbol:
      hasStart = DefPoint(entity, 0, start);
      break;
    case EntKind::kPolygon:
      hasStart = DefPoint(entity, 0, start);
      hasEnd = DefPoint(entity, entity->Header.SubType == kPolygonOpenSubtype ? n - 2 : n - 1, end);
      break;
    case EntKind::kLine:
      if (n > 2) {
        hasStart = DefPoint(entity, 0, start);
        hasEnd = DefPoint(entity, n - 2, end);
      }
      break;
    case EntKind::kCircle:
    case EntKind::kEllipse:
      // A whole circle or ellipse shows its centre and where its outline
      // starts; open arcs take the general ends.
      if (WholeCurveCentre(entity, start)) {
        hasStart = true;
        hasEnd = DispPoint(entity, 0, end);
      }
      break;
    case EntKind::kPicture:
      hasStart = DefPoint(entity, 0, start);
      if (const auto* picture = dynamic_cast<const PictClass*>(entity); picture && picture->Scaled == 1)
        hasEnd = DefPoint(entity, 1, end);
      break;
    default:
      break;
  }
  if (!hasStart && !hasEnd)
    GeneralEnds(entity, kind != EntKind::kSolid && kind != EntKind::kKernelSurface, &hasStart, start, &hasEnd, end);
  if (!hasStart && hasEnd) {
    *start = *end;
    hasStart = true;
    hasEnd = false;
  }
  if (hasStart && hasEnd && Agree(*start, *end)) hasEnd = false;
  return (hasStart ? 1 : 0) + (hasEnd ? 1 : 0);
}

void DrawHandleMarker(const Pt3D& point, short mode) {
  if (!gCurView) return;
  const bool fillBackground = mode == 0;
  const bool fill = mode == 1;
  const bool invert = mode == 2 || mode == -2 || mode == 10 || mode == -10;
  if (!fillBackground && !fill && !invert) return;
  short sx = 0, sy = 0;
  ViewClass::ModelToScreen(gCurView, point, &sx, &sy);
  if (sx <= gCurView->screenLeft || sx >= gCurView->screenRight || sy <= gCurView->screenTop ||
      sy >= gCurView->screenBottom)
    return;
  if (!globals || !globals->DrawingInGL) {
    static bool reported = false;
    if (!reported) Log::Warning("Selection handles cannot be drawn: the 2D drawing device is not available");
    reported = true;
    return;
  }
  // Through OpenGL the inverting square is drawn in the current (selection)
  // colour.
  if (fillBackground) SetPenColor(gColorPrefs ? *gColorPrefs->GetBackgroundColor() : zolColorPrefsGroup{}.Background);
  GL_DrawPointMarker(kHandleSize, point);
}

void SetKeyPointCacheBuilder(KeyPointCacheBuilder build) { gKeyPointCacheBuilder = build; }

int DrawKeyPointMarkers(EntData* entity, short mode) {
  if (!entity) return 0;
  if (!entity->SnapCache && gKeyPointCacheBuilder) gKeyPointCacheBuilder(entity);
  int n = 0;
  const Pt3D* points = FindSnapGroup(entity->SnapCache, kKeyPointKind, &n);
  for (int i = 0; points && i < n; ++i) DrawHandleMarker(points[i], mode);
  return points ? n : 0;
}

void DrawSelectionHandles(EntData* entity, short mode) {
  if (!entity || entity->Header.ParentSubType != 0) return;
  if (entity->Header.Kind == EntKind::kSolid || entity->Header.Kind == EntKind::kKernelSurface) {
    DrawKeyPointMarkers(entity, mode);
    return;
  }
  Pt3D start, end;
  const int count = GetSelectionHandlePoints(entity, &start, &end);
  if (count >= 1) DrawHandleMarker(start, mode);
  if (count == 2) DrawHandleMarker(end, mode);
}
