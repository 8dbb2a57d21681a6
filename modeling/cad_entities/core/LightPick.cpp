// The box a light's symbol takes and the pick test against it.
#include <algorithm>
#include <utility>
#include <vector>

#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/LightClass.h"
#include "cad_entities/core/LightSymbol.h"
#include "display/view/View.h"
#include "math/Pt3DGeometry.h"

namespace {

constexpr short kLightPickProjectThroughView = 0x10;
constexpr double kOpenBox = 1e12;

// rect holds the low x, low y, high x and high y. Boxes that only touch its edge count as
// overlapping, and z plays no part.
bool Overlaps(const Pt3D& min, const Pt3D& max, const double rect[4]) {
  return !(min.x > rect[2] || max.x < rect[0] || min.y > rect[3] || max.y < rect[1]);
}

// Flag bit 4 measures the points projected through the current view.
void Bounds(std::vector<Pt3D> points, short flags, Pt3D* min, Pt3D* max) {
  // With no points min and max keep the caller's values, which Pick relies on to recognise an
  // empty box.
  if (points.empty()) return;
  // Projection overwrites the points, which is why they are taken by value.
  if ((flags & kLightPickProjectThroughView) && gCurView)
    ViewClass::Project(gCurView, static_cast<int>(points.size()), points.data(), 0);
  Pt3DListBounds(points.data(), static_cast<int>(points.size()), 0, 0, min, max);
}

}  // namespace

void LightClass::GetExtents(short flags, Pt3D* min, Pt3D* max) {
  if (!min || !max) return;
  LightSymbol symbol = BuildLightSymbol(*this, LightSymbolViewWidth(), false);
  Bounds(std::move(symbol.extentPoints), flags, min, max);
}

// Tries the definition points first through EntData::Pick, then the symbol. Ambient lights and
// unknown kinds can't be picked.
short LightClass::Pick(const SelectRequest* request, const double rect[4], PickRecord* record) {
  if (!request || !rect || !record || Kind() == LightKind::kAmbient || !IsLightKind(Kind())) return 0;
  const bool aimed = Kind() == LightKind::kDistant || Kind() == LightKind::kPoint || Kind() == LightKind::kSpot;
  int points = NumDefPts;
  if (aimed) points = PointsShown() ? 2 : 1;
  if (Kind() == LightKind::kArea || (Kind() == LightKind::kLine && NumDefPts > 2)) points = 0;
  points = std::min(points, NumDefPts);
  const int count = NumDefPts;
  // NumDefPts is lowered for the base test so that only the points on show can be hit: a spot
  // light with its points hidden is tested with 1 instead of 2. The count must be put back before
  // any return, as the code below reads it.
  NumDefPts = points;
  const short byPoints = points > 0 ? EntData::Pick(request, rect, record) : 0;
  NumDefPts = count;
  if (byPoints) return byPoints;
  if (!Pts || NumDefPts <= 0) return 0;
  bool hit = false;
  const double s = kLightSymbolFraction * LightSymbolViewWidth();
  if (aimed) {
    Pt3D d;
    GetDirection(&d);
    // The target is a square reaching s to each side of a point one unit s along the light's
    // direction, not the full symbol.
    Pt3D q = Pts[0] + s * d;
    if (gCurView) ViewClass::Project(gCurView, 1, &q, 0);
    hit = !(q.x - s > rect[2] || q.x + s < rect[0] || q.y - s > rect[3] || q.y + s < rect[1]);
  } else if (Kind() == LightKind::kLine) {
    // The box starts inside out. If no point reaches it, min.x stays 1e12 and max.x -1e12, so the
    // test below reports no hit.
    Pt3D min{kOpenBox, kOpenBox, kOpenBox}, max{-kOpenBox, -kOpenBox, -kOpenBox};
    GetExtents(kLightPickProjectThroughView, &min, &max);
    hit = min.x <= max.x && Overlaps(min, max, rect);
  } else if (Kind() == LightKind::kArea && Faces) {
    Pt3D min{kOpenBox, kOpenBox, kOpenBox}, max{-kOpenBox, -kOpenBox, -kOpenBox};
    std::vector<Pt3D> vertices;
    for (const FaceRecord& face : Faces->Faces())
      for (const DPt3D& v : face.vertices) vertices.emplace_back(&v);
    Bounds(std::move(vertices), kLightPickProjectThroughView, &min, &max);
    hit = min.x <= max.x && Overlaps(min, max, rect);
  }
  if (!hit) return 0;
  record->Kind = 2;
  record->Entity = this;
  record->Hits[0] = 0;
  // The hit point is the light's first definition point, whichever part of the symbol was struck.
  record->HitPoints[0] = Pts[0];
  record->HitCount = 1;
  return 1;
}
