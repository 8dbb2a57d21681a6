#include "cad_entities/core/EntPick.h"

#include <algorithm>
#include <cmath>

#include "cad_entities/core/EntData.h"
#include "display/view/View.h"

namespace {

struct ScreenPt {
  double x = 0, y = 0;
};

ScreenPt ToScreen(const Pt3D& p) {
  ScreenPt s;
  ViewClass::ModelToScreenPtD(gCurView, p, &s.x, &s.y);
  return s;
}

double HalfAperture(const SelectRequest& r) { return r.Aperture / 2; }

bool InSquare(const SelectRequest& r, const ScreenPt& s) {
  const double h = HalfAperture(r);
  return std::fabs(s.x - r.X) <= h && std::fabs(s.y - r.Y) <= h;
}

// Parameter of the screen point on segment a-b nearest the cursor, and the
// squared pixel distance there.
double NearestOnSegment(const SelectRequest& r, const ScreenPt& a, const ScreenPt& b, double* dist2) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((r.X - a.x) * dx + (r.Y - a.y) * dy) / len2 : 0.0;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  const double px = a.x + t * dx - r.X, py = a.y + t * dy - r.Y;
  *dist2 = px * px + py * py;
  return t;
}

// Whether the segment a-b passes within half the pick square's side of the
// cursor on screen; *on is then its model point nearest the cursor.
bool SegmentHit(const SelectRequest& r, const Pt3D& a, const Pt3D& b, Pt3D* on) {
  const double h = HalfAperture(r);
  double d2 = 0;
  const double t = NearestOnSegment(r, ToScreen(a), ToScreen(b), &d2);
  if (d2 > h * h) return false;
  Pt3DLerp(t, a, b, on);
  return true;
}

void Fill(PickResult* result, EntData* entity, int index, const Pt3D& point) {
  if (!result) return;
  result->entity = entity;
  result->index = index;
  result->point = point;
}

}  // namespace

short PickEntPoints(EntData* entity, const SelectRequest* request, short hit, PickResult* result) {
  if (!entity || !request || !gCurView || !entity->Pts) return hit;
  for (int i = 0; i < entity->NumDefPts; ++i) {
    if (!InSquare(*request, ToScreen(entity->Pts[i]))) continue;
    Fill(result, entity, i, entity->Pts[i]);
    return 1;
  }
  return hit;
}

short PickEntDisplayPoints(EntData* entity, const SelectRequest* request, short hit, PickResult* result) {
  if (!entity || !request || !gCurView || !entity->DispPts || entity->NumDispPts <= 0) return hit;
  const bool pairs = entity->DispPtsKind == 2 || entity->DispPtsKind == 6;
  const int n = entity->NumDispPts;
  if (n == 1) {
    const Pt3D p(&entity->DispPts[0]);
    if (!InSquare(*request, ToScreen(p))) return hit;
    Fill(result, entity, 0, p);
    return 1;
  }
  for (int i = 0; i + 1 < n; i += pairs ? 2 : 1) {
    Pt3D p;
    if (!SegmentHit(*request, Pt3D(&entity->DispPts[i]), Pt3D(&entity->DispPts[i + 1]), &p)) continue;
    Fill(result, entity, i, p);
    return 1;
  }
  return hit;
}

short PickEntSegments(EntData* entity, const SelectRequest* request, short hit, PickResult* result, int step) {
  if (!entity || !request || !gCurView || !entity->Pts || entity->NumDefPts <= 0) return hit;
  const int n = std::min(entity->GetNumDefPoints(), static_cast<int>(entity->NumDefPts));
  step = step < 1 ? 1 : step;
  for (int i = 0; i == 0 || i + 1 < n; i += step) {
    Pt3D p;
    if (!SegmentHit(*request, entity->Pts[i], entity->Pts[n > 1 ? i + 1 : i], &p)) continue;
    Fill(result, entity, i, p);
    return 1;
  }
  return hit;
}

namespace {

// Barycentric weights of the cursor in the screen triangle a, b, c; false
// when the cursor lies outside it or the triangle has no area on screen.
bool InTriangle(const SelectRequest& r, const ScreenPt& a, const ScreenPt& b, const ScreenPt& c, double w[3]) {
  const double det = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
  if (std::fabs(det) < 1e-12) return false;
  w[0] = ((b.y - c.y) * (r.X - c.x) + (c.x - b.x) * (r.Y - c.y)) / det;
  w[1] = ((c.y - a.y) * (r.X - c.x) + (a.x - c.x) * (r.Y - c.y)) / det;
  w[2] = 1 - w[0] - w[1];
  constexpr double kEdge = -1e-9;
  return w[0] >= kEdge && w[1] >= kEdge && w[2] >= kEdge;
}

}  // namespace

short PickFacet(EntData* entity, const SelectRequest* request, const Pt3D* corners, int count, int faceIndex,
                short hit, PickResult* result) {
  if (!entity || !request || !gCurView || !corners || count < 3) return hit;
  const ScreenPt first = ToScreen(corners[0]);
  for (int i = 1; i + 1 < count; ++i) {
    double w[3];
    if (!InTriangle(*request, first, ToScreen(corners[i]), ToScreen(corners[i + 1]), w)) continue;
    const Pt3D& a = corners[0];
    const Pt3D& b = corners[i];
    const Pt3D& c = corners[i + 1];
    Fill(result, entity, faceIndex,
         Pt3D{w[0] * a.x + w[1] * b.x + w[2] * c.x, w[0] * a.y + w[1] * b.y + w[2] * c.y,
              w[0] * a.z + w[1] * b.z + w[2] * c.z});
    return 1;
  }
  for (int i = 0; i < count; ++i) {
    Pt3D p;
    if (!SegmentHit(*request, corners[i], corners[(i + 1) % count], &p)) continue;
    Fill(result, entity, faceIndex, p);
    return 1;
  }
  return hit;
}
