// Selections of curves: the chain of curves that meet end to end, the
// selected curves of the list, and the curves nearest to a click.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "cad_entities/core/ActiveContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "display/view/View.h"

namespace {

// Measured in model space, so whether curves touch does not depend on the zoom.
constexpr double kTouchTolerance = 1e-6;

bool IsCurve(const EntData* e) { return e && !e->Header.Deleted && e->HasCurveBlock() == 1; }

// Evaluates the curve at parameters 0 and 1. Evaluate also delivers a tangent, which is dropped.
bool Ends(EntData* curve, Pt3D* start, Pt3D* end) {
  Pt3D tangent;
  return CurveClass::Evaluate(curve, 0, 1, start, &tangent) && CurveClass::Evaluate(curve, 1, 1, end, &tangent);
}

bool SelectCurvesNear(const Pt3D& a, const Pt3D& b) {
  const Pt3D d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) <= kTouchTolerance;
}

// The screen point of a model point, depth dropped.
bool OnScreen(const Pt3D& p, double* x, double* y) {
  // Points that cannot be projected answer false, which ScreenDistance turns into infinity, so
  // they lose to points that can.
  if (!gCurView) return false;
  gCurView->ModelToScreenPtD(p.x, p.y, p.z, x, y);
  return std::isfinite(*x) && std::isfinite(*y);
}

double ScreenDistance(const Pt3D& p, double x, double y) {
  double sx = 0, sy = 0;
  if (!OnScreen(p, &sx, &sy)) return std::numeric_limits<double>::infinity();
  return std::hypot(sx - x, sy - y);
}

// Adds to the selection the first curve of the list that touches c and is
// not selected yet.
void AddTouchingCurve(SelectSet& set, EntData* c) {
  if (!gEntList) return;
  if (const PickLoopHooks hooks = GetPickLoopHooks(); hooks.drawingTarget) hooks.drawingTarget();
  for (EntListElement* el = gEntList->Head(); el; el = el->Next()) {
    EntData* e = el->GetEnt();
    if (!IsCurve(e) || e == c || !e->IsVisible() || e->Header.Member) continue;
    if (!IsEntityInActiveContext(e) || !PassesPickFilter(e, gCurrentRequest, 0)) continue;
    // Skipping curves already selected is what lets the walk in SelectConnectedCurves come to an
    // end.
    if (set.Contains(e) || !CurvesTouch(e, c)) continue;
    set.Select(e, 0, 1, 0);
    // One curve is added per call. Where 2 and 3 both touch 1, walking 1 adds 2, and 3 joins if it
    // touches 2 or a curve walked later.
    return;
  }
}

}  // namespace

bool CurvesTouch(EntData* a, EntData* b) {
  Pt3D a0, a1, b0, b1;
  if (!Ends(a, &a0, &a1) || !Ends(b, &b0, &b1)) return false;
  return SelectCurvesNear(a0, b0) || SelectCurvesNear(a0, b1) || SelectCurvesNear(a1, b0) || SelectCurvesNear(a1, b1);
}

std::int16_t SelectConnectedCurves() {
  if (!gSelect) return 1;
  RedrawBracket(1);
  // Curves added by the walk are walked in turn.
  for (std::int32_t i = 0; i < gSelect->Count(); ++i) {
    EntData* e = gSelect->SelList()[static_cast<std::size_t>(i)].Entity;
    if (IsCurve(e)) AddTouchingCurve(*gSelect, e);
  }
  RedrawBracket(2);
  return 1;
}

std::int16_t CollectSelectedCurves(std::int16_t includeTexts, std::vector<EntData*>* out) {
  std::int16_t result = 0;
  if (!gEntList) return result;
  for (EntListElement* el = gEntList->Head(); el; el = el->Next()) {
    EntData* e = el->GetEnt();
    if (!e || e->Header.Deleted || !e->IsVisible() || !e->Header.Selected) continue;
    const bool taken = IsCurve(e) || (includeTexts && e->Header.Kind == EntKind::kText);
    if (taken && out) out->push_back(e);
    result = taken ? 1 : 0;
  }
  return result;
}

// Gives the model point of the curve that lies nearest to (x, y) on the screen. The curve must not
// be null. A display polyline is searched segment by segment; otherwise the two ends compete. The
// zero point comes back when a polyline point cannot be projected or the ends cannot be evaluated.
Pt3D NearestCurvePoint(EntData* curve, double x, double y) {
  Pt3D best;
  double bestDistance = std::numeric_limits<double>::infinity();
  if (curve->DispPts && curve->NumDispPts > 0 && curve->DispPtsKind == kDispPolyline) {
    // The nearest point of each screen segment, taken back to the model
    // along the segment.
    Pt3D previous;
    double px = 0, py = 0;
    for (std::int32_t i = 0; i < curve->NumDispPts; ++i) {
      const DPt3D& d = curve->DispPts[i];
      const Pt3D p{d.x, d.y, d.z};
      double sx = 0, sy = 0;
      if (!OnScreen(p, &sx, &sy)) return Pt3D{};
      double t = 0;
      if (i > 0) {
        const double dx = sx - px, dy = sy - py, length = dx * dx + dy * dy;
        // Here length is the squared length. For a segment from (0, 0) to (10, 0) and a click at
        // (4, 3), t is 40 / 100 = 0.4 and the distance 3, so the point lies 0.4 along the model
        // segment. A segment seen end on has length 0 and uses its start.
        t = length > 0 ? std::clamp(((x - px) * dx + (y - py) * dy) / length, 0.0, 1.0) : 0.0;
        const double distance = std::hypot(px + t * dx - x, py + t * dy - y);
        if (distance < bestDistance) {
          bestDistance = distance;
          best = previous + t * (p - previous);
        }
      } else if (const double distance = std::hypot(sx - x, sy - y); distance < bestDistance) {
        bestDistance = distance;
        best = p;
      }
      previous = p;
      px = sx;
      py = sy;
    }
    return best;
  }
  Pt3D start, end;
  if (!Ends(curve, &start, &end)) return Pt3D{};
  // A tie goes to the start.
  return ScreenDistance(end, x, y) < ScreenDistance(start, x, y) ? end : start;
}

// Overwrites the entity and first hit point of slot i, leaving its other fields alone. A slot in
// use leaves the index under its old entity and returns under the new one; for a slot past the
// count, the caller does the indexing.
void SelectSet::PlaceCurve(std::int32_t i, EntData* curve, const Pt3D& point) {
  CatchUp();
  const bool inUse = i < count_;
  if (!inUse) ClearLeftovers();
  PickRecord& r = records_[static_cast<std::size_t>(i)];
  if (inUse) Unindex(r);
  // A slot not in use may join the list with it.
  Mark(curve);
  r.Entity = curve;
  r.HitPoints[0] = point;
  if (inUse) Index(r);
}

// Keeps the records sorted by screen distance. With distances 2, 5 and 9, a curve at 4 gets
// position 1, and 5 and 9 move up by one.
void SelectSet::InsertByDistance(EntData* curve, const Pt3D& nearest, double x, double y) {
  CatchUp();
  // With a maximum of 100 the list grows this way up to 98 records.
  const bool room = count_ < MaxRecords() - 2;
  const double d = ScreenDistance(nearest, x, y);
  std::int32_t at = count_;
  for (std::int32_t i = 0; i < count_; ++i) {
    // The strict comparison puts a new curve behind those equally far away.
    if (ScreenDistance(records_[static_cast<std::size_t>(i)].HitPoints[0], x, y) > d) {
      at = i;
      break;
    }
  }
  // Only the entity and the first hit point move; without room the last
  // record falls off.
  const std::int32_t last = room ? count_ : count_ - 1;
  // Runs from the end downwards so that each record is copied before it is overwritten.
  for (std::int32_t i = last; i > at; --i) {
    const PickRecord& from = records_[static_cast<std::size_t>(i - 1)];
    PlaceCurve(i, from.Entity, from.HitPoints[0]);
  }
  if (at >= MaxRecords()) return;
  PlaceCurve(at, curve, nearest);
  // With room, the slot at count_ was filled while not in use, so it is given its kind and an
  // empty hit list, indexed and counted here. Without room the count stays, and a curve farther
  // than all others remains outside the list.
  if (room && at <= count_ && CanIndexOneMore()) {
    PickRecord& added = records_[static_cast<std::size_t>(count_)];
    added.Kind = 2;
    added.Hits[0] = -1;
    added.HitCount = 0;
    Index(added);
    ++indexed_;
    ++count_;
  }
}

void SelectSet::CollectCurvesByDistance(double x, double y, const SelectRequest& request) {
  if (!gEntList) return;
  // Walking from the tail means that of two curves equally far from the click, the one later in
  // the list comes first.
  for (EntListElement* el = gEntList->Tail(); el; el = el->Prev()) {
    EntData* e = el->GetEnt();
    if (!IsCurve(e)) continue;
    if (!(e->IsVisible() || request.AllowHidden) || (e->Header.Member && !request.AllowMembers)) continue;
    if (!PassesPickFilter(e, request, 0) || !e->EnsureExtents()) continue;
    InsertByDistance(e, NearestCurvePoint(e, x, y), x, y);
  }
}
