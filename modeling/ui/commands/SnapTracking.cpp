// Cursor tracking: each cursor motion in the current drawing window becomes
// one snapped point with its kind and the entities and curves under it.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "acis/AcisPicks.h"
#include "cad_entities/core/ActiveContext.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/ListExtents.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/SketchState.h"
#include "cad_entities/curves/CurveIntersect.h"
#include "cad_entities/curves/CurveSnapOps.h"
#include "cad_entities/solids/SolidClass.h"
#include "display/view/View.h"
#include "preferences/DrawingPrefs.h"
#include "ui/commands/DraftingAssistant.h"

namespace {

constexpr std::uint8_t kSnapTrackingGroupMemberLink = 34;
// The key value that means no key was pressed; only with it can TrackCursor drop a repeated
// motion.
constexpr char kNoKeyChar = '~';

// The last tracked position, held once for the whole program and not per assistant. ForgetCursor
// sets both to -1, which no absolute x can equal, so the next motion is searched even at the same
// pixel.
short gLastTrackX = -1, gLastTrackY = -1;

// Folds the curve kinds into class 1 and returns the kind itself for the rest; a result of 1 is
// what the callers take to mean a curve.
int GeometryClass(const EntData* e) {
  const int k = e->Header.Kind;
  if ((k >= EntKind::kLine && k <= EntKind::kEllipse) || k == EntKind::kKernelCurve || k == EntKind::kBSpline) return 1;
  return k;
}

bool IsLineOrCircle(const EntData* e) { return e->Header.Kind == EntKind::kLine || e->Header.Kind == EntKind::kCircle; }

bool LayerShown(const EntData* e) { return !gLayers || gLayers->IsLayerShown(e->Header.LayerId); }

// Climbs from a member to its group, and on through nested groups, and fails at the first that is
// hidden, deleted or on a hidden layer. A member without a group link counts as shown. The limit
// of 64 levels ends the walk if the links form a ring.
bool OwnerChainShown(const EntData* e) {
  for (int depth = 0; e && e->Header.Member == 2 && depth < 64; ++depth) {
    EntData* group = nullptr;
    if (!LINK_GetCLink(e->Links, kSnapTrackingGroupMemberLink, 1, &group) || !group) return true;
    if (!group->Header.Shown || group->Header.Deleted || !LayerShown(group)) return false;
    e = group;
  }
  return true;
}

void SnapTrackingToScreen(const Pt3D& p, short* sx, short* sy) {
  *sx = *sy = 0;
  if (gCurView) gCurView->ModelToScreenPt(p.x, p.y, p.z, sx, sy);
}

// The point of the polyline (model points) nearest the cursor as the view
// shows it.
bool ClosestOnPolylineInView(const Pt3D* pts, int n, short x, short y, bool pairs, Pt3D* out) {
  // With pairs set the points are separate segments, 0 to 1 and 2 to 3, with no connection between
  // 1 and 2; otherwise they form one connected run.
  if (!gCurView || n < 2) return false;
  double best = -1;
  for (int i = 0; i + 1 < n; i += pairs ? 2 : 1) {
    double ax = 0, ay = 0, bx = 0, by = 0;
    gCurView->ModelToScreenPtD(pts[i].x, pts[i].y, pts[i].z, &ax, &ay);
    gCurView->ModelToScreenPtD(pts[i + 1].x, pts[i + 1].y, pts[i + 1].z, &bx, &by);
    const double ex = bx - ax, ey = by - ay, len = ex * ex + ey * ey;
    // t is the foot of the cursor on the segment in screen space, held to the ends. For a segment
    // from (0,0) to (10,0) and the cursor at (4,3), t is 0.4 and the squared distance 9. A segment
    // seen end on has no length on screen and uses its first point.
    const double t = len > 1e-12 ? std::clamp(((x - ax) * ex + (y - ay) * ey) / len, 0.0, 1.0) : 0.0;
    const double px = ax + t * ex - x, py = ay + t * ey - y;
    const double d = px * px + py * py;
    if (best < 0 || d < best) {
      best = d;
      Pt3DLerp(t, pts[i], pts[i + 1], out);
    }
  }
  return best >= 0;
}

// The curve point nearest the cursor in the view: lines along their
// segments, circles through the cursor's line of sight met with their plane.
bool ClosestEntityPoint(const EntData* e, short x, short y, const Pt3D& cursor, Pt3D* out) {
  if (e->Header.Kind == EntKind::kLine && e->HasPoints())
    return ClosestOnPolylineInView(e->Pts, e->GetNumDefPoints(), x, y, e->Header.SubType == 2, out);
  CircleShape c;
  if (GetCircleShape(e, &c)) {
    Pt3D q = cursor;
    if (gCurView) {
      const Pt3D dir = gCurView->ViewDirection();
      const double dn = Pt3DDot(dir, c.Normal);
      // Slides the cursor's point along the view direction into the circle's plane. With normal
      // (0,0,1), direction (0,0,-1), the centre at z 0 and the cursor at z 5, the factor is -5 /
      // -1 = 5, which brings z to 0. When the circle is seen edge on there is no such crossing,
      // and the cursor's point is used as it is.
      if (std::fabs(dn) > 1e-9) q = cursor + (Pt3DDot(c.Center - cursor, c.Normal) / dn) * dir;
    }
    return SnapCurveClosestPoint(e, q, out, nullptr);
  }
  return false;
}

}  // namespace

void SCData::ForgetCursor() { gLastTrackX = gLastTrackY = -1; }

// inside tells whether the point is in the square aperture, while the returned squared distance
// ranks the points; callers need both.
int SCData::SquaredPixels(short x, short y, const Pt3D& p, bool* inside) const {
  short sx = 0, sy = 0;
  SnapTrackingToScreen(p, &sx, &sy);
  const int dx = std::abs(sx - x), dy = std::abs(sy - y);
  if (inside) *inside = dx < HitRadius && dy < HitRadius;
  return dx * dx + dy * dy;
}

// The common gate of the searches. A face search leaves out two tests: AcceptsEntity, and whether
// the owning groups are shown.
bool SCData::PassesFilter(EntData* e, short x, short y, bool faceSearch) const {
  if (!e) return false;
  // An entity counts as marked when it is selected or has points referenced. PickMode 1 admits
  // only unmarked entities and PickMode 2 only marked ones.
  const bool marked = e->Header.Selected != 0 || e->NumPointRefs > 0;
  if (PickMode == 1 && marked) return false;
  if (PickMode == 2 && !marked) return false;
  if (!faceSearch && !AcceptsEntity(e)) return false;
  if (!e->Header.Shown || e->Header.Deleted) return false;
  if (e->Header.Member != 0 && e->Header.Member != 2) return false;
  if (!LayerShown(e)) return false;
  if (gSelect && !gSelect->Admits(e)) return false;
  if (!IsEntityInActiveContext(e)) return false;
  if (!e->PickScreenRect(x, y, HitRadius)) return false;
  return faceSearch || OwnerChainShown(e);
}

// Keeps the two latest hits, once among all entities and once among curves only. With which 1 the
// new hit moves the former first to second place; with another value it can fill only the second
// place and never displaces the first.
void SCData::RecordHit(short which, EntData* e, bool isCurve) {
  if (!e) return;
  auto place = [&](EntData*& first, EntData*& second) {
    if (which == 1) {
      // A repeated hit on the first entity must not push it into second place too, or the pair
      // would name one entity twice.
      if (first == e) return;
      if (first) second = first;
      first = e;
    } else if (first != e) {
      second = e;
    }
  };
  place(HitEnt1, HitEnt2);
  if (isCurve) place(HitCurve1, HitCurve2);
}

void SCData::RecordEntity(EntData* e) { RecordHit(1, e, GeometryClass(e) == 1); }

// Runs the searches from the most specific to the least: points, then curves, special points,
// crossings, alignments, grid and faces. run carries the best squared pixel distance and the kinds
// hit from one stage to the next, so changing the order changes which snap wins.
void SCData::TrackCursor(short* x, short* y, short eventKind, char key) {
  if (!x || !y) return;
  TrackRun run;
  run.best = eventKind != 0 ? 520000 : 620000;
  if (!gEntList) return;
  // The stored x has its sign removed, so the new one is compared the same way. An event with
  // another kind or a real key is always searched.
  if (eventKind == 0 && std::abs(*x) == gLastTrackX && *y == gLastTrackY && key == kNoKeyChar) return;
  if (*x < 0) *x = static_cast<short>(-*x);
  // Reset before the switches are tested, so that with tracking off the caller finds the bare
  // cursor point and no entities from an earlier motion.
  Snap.Kind = 0;
  Snap.Point = CursorPoint(*x, *y, false);
  Snap.CursorX = *x;
  Snap.CursorY = *y;
  HitEnt1 = HitEnt2 = HitCurve1 = HitCurve2 = nullptr;
  // Without a view nothing can be measured in pixels: the tool gets the
  // cursor's point alone.
  if (!TrackOn || !AssistOn || !gCurView) return;
  if (globals && globals->ViewChanged) RefreshScreenExtents(1);
  gLastTrackX = *x;
  gLastTrackY = *y;
  // Only the new guides are cleared; those on screen are kept in ShownLines, from which
  // UpdateFeedback(0) erases them.
  Align.Lines.Count = 0;

  short found = SearchEntityPoints(*x, *y, run);
  // Runs even after a point was found, so that the edges' points compete with the entities' points
  // for the same best distance. Curves are searched only when neither gave a point.
  if (SearchSupportEdges(*x, *y, run, true)) found = 1;
  if (!found) found = SearchCurves(*x, *y, run);
  if (!found) found = SearchSupportEdges(*x, *y, run, false);
  if (found) AcquireHitCentre();
  if (ActiveFlags[SnapKind::kToolPoint]) SnapToSpecialPoints(*x, *y, run);
  // Counted again from run.hits, because the special points add hits without touching found.
  found = std::any_of(run.hits.begin(), run.hits.end(), [](short h) { return h != 0; }) ? 1 : 0;
  // Two curves under the cursor: their crossing, when there is one near,
  // takes the place of what was found; without one the earlier result stays.
  if (ActiveFlags[SnapKind::kIntersect] && HitCurve1 && HitCurve2 && SnapToIntersection(*x, *y, run)) found = 1;
  if (!found) found = FindAlignments(*x, *y);
  if (UserFlags[SnapKind::kGrid]) SnapToGridPoint(found, *x, *y, run);
  // Comes after the point searches because it weighs the depth of the face against the point
  // already snapped.
  Snap.FaceFound = ActiveFlags[SnapKind::kOnFace] ? SearchFaces(*x, *y) : 0;
  if (DropToPlane) ProjectSnapToWorkPlane();
  // Feedback is drawn at these pixels, so they are computed once the point has its final place,
  // after the projection to the work plane.
  SnapTrackingToScreen(Snap.Point, &Snap.ScreenX, &Snap.ScreenY);
  // The old feedback is erased from ShownSnap before the new one is drawn from Snap and copied to
  // ShownSnap. Drawing is inverting, so the erase must come first.
  UpdateFeedback(0);
  UpdateFeedback(1);
  // Set only after drawing: the marker and hint show the kind found beneath the face, and
  // ShownSnap keeps that kind for erasing the same picture later.
  if (Snap.FaceFound) Snap.Kind = SnapKind::kOnFace;
}

short SCData::SearchEntityPoints(short x, short y, TrackRun& run) {
  // SnapToCachedPoints accepts only points nearer to the eye than Snap.Point, so the cursor's
  // point is set aside for the search and put back when nothing was hit.
  const Pt3D kept = Snap.Point;
  // Far behind everything: any candidate is nearer to the eye.
  if (gCurView) Snap.Point = gCurView->eye - 1e9 * gCurView->ViewDirection();
  short any = 0;
  for (EntListElement* el = gEntList->Head(); el; el = el->Next()) {
    EntData* e = el->GetEnt();
    // The loop does not stop at a hit, as a later entity may hold a closer point.
    if (PassesFilter(e, x, y, false) && SnapEntityPoints(x, y, e, run)) any = 1;
  }
  if (!any) Snap.Point = kept;
  return any;
}

short SCData::SnapEntityPoints(short x, short y, EntData* e, TrackRun& run) {
  short kinds[SnapKind::kSlots] = {};
  short r = SnapToCachedPoints(x, y, e, kinds, run.pts.data(), &run.best);
  // run.hits is indexed by snap kind and later tells TrackCursor what was found.
  if (r) run.hits[static_cast<std::size_t>(r)] = 1;
  EntData* winner = e;
  const int cls = GeometryClass(e);
  if (cls == EntKind::kSurface) {
    // The picked point of a surface: the defining point snapped to, or none.
    int index = -1;
    if (r && e->HasPoints())
      for (int i = 0; i < e->GetNumDefPoints(); ++i) {
        const Pt3D d = e->Pts[i] - run.pts[static_cast<std::size_t>(r)];
        // The winning point is matched to a defining point by its coordinates, since the cache
        // does not keep the index.
        if (std::fabs(d.x) < 1e-6 && std::fabs(d.y) < 1e-6 && std::fabs(d.z) < 1e-6) {
          index = i;
          break;
        }
      }
    // Written for each surface tested, so that a surface without a hit loses its earlier mark and
    // reads -1.
    e->Header.MarkedPoint = static_cast<std::int16_t>(index);
  }
  // Each entity is recorded once, the one whose point won first.
  if (r) RecordHit(1, winner, cls == 1);
  return r;
}

short SCData::SearchCurves(short x, short y, TrackRun& run) {
  short any = 0;
  for (EntListElement* el = gEntList->Head(); el; el = el->Next()) {
    EntData* e = el->GetEnt();
    if (!PassesFilter(e, x, y, false)) continue;
    short r = 0;
    // Also tried when only crossings are wanted: SnapToIntersection needs the two curves recorded
    // here.
    if (ActiveFlags[SnapKind::kOnCurve] || ActiveFlags[SnapKind::kIntersect]) r = SnapToCurve(x, y, e, run);
    if (!r) r = SnapToPolygon(x, y, e, run);
    if (r) any = 1;
  }
  return any;
}

// An edge's ends and middle: the points a drawing is measured from.
void SCData::CacheEdgePoints(EntData* curve) {
  // Starts an empty cache and fills it with the points at parameters 0, 1 and 0.5. The ends are
  // stored only when both evaluate; the middle is independent of them.
  SnapCacheRecord* c = GetSnapCache(curve, 1);
  if (!c) return;
  Pt3D ends[2], middle, tangent;
  int n = 2;
  if (CurveClass::Evaluate(curve, 0, 2, &ends[0], &tangent) && CurveClass::Evaluate(curve, 1, 2, &ends[1], &tangent))
    AddCandidateGroup(c, SnapKind::kEnd, ends, &n);
  n = 1;
  if (CurveClass::Evaluate(curve, 0.5, 2, &middle, &tangent)) AddCandidateGroup(c, SnapKind::kMid, &middle, &n);
}

short SCData::SearchSupportEdges(short x, short y, TrackRun& run, bool points) {
  // While a sketch is drawn on a solid's face the solid's edges are snapped
  // to as curves: the hit is the solid, its curve the edge, so that what is
  // measured or constrained to it follows the solid's edge.
  if (!SketchModeActive()) return 0;
  // A support that is not a solid gives null here, and the search ends without a hit.
  auto* solid = dynamic_cast<SolidClass*>(CurrentSketchState().SupportEntity);
  if (!solid || !solid->IsVisible() || !IsEntityInActiveContext(solid)) return 0;
  short any = 0;
  for (const auto& edge : solid->data.edgeCurves) {
    EntData* curve = edge.get();
    if (!curve || curve->Header.Deleted) continue;
    short r = 0;
    if (points) {
      // Has to happen before SnapToCachedPoints, which would otherwise have the cache built by
      // AddCandidate with the groups of the edge's kind. Once filled, the cache is reused on later
      // motions.
      if (!curve->SnapCache) CacheEdgePoints(curve);
      short kinds[SnapKind::kSlots] = {};
      r = SnapToCachedPoints(x, y, curve, kinds, run.pts.data(), &run.best);
      if (r) {
        run.hits[static_cast<std::size_t>(r)] = 1;
        RecordHit(1, curve, true);
      }
    } else if (ActiveFlags[SnapKind::kOnCurve] || ActiveFlags[SnapKind::kIntersect]) {
      r = SnapToCurve(x, y, curve, run);
    }
    // Only the entity slots are turned into the solid; HitCurve1 and HitCurve2 keep the edge for
    // crossings and centres.
    if (HitEnt1 == curve) HitEnt1 = solid;
    if (HitEnt2 == curve) HitEnt2 = solid;
    if (r) any = 1;
  }
  return any;
}

// Handles lines and circles only. The result is the kind snapped, or 0 when the curve is out of
// reach or an earlier snap stays.
short SCData::SnapToCurve(short x, short y, EntData* e, TrackRun& run) {
  if (GeometryClass(e) != 1 || !IsLineOrCircle(e)) return 0;
  Pt3D onCurve;
  if (!ClosestEntityPoint(e, x, y, Snap.Point, &onCurve)) return 0;
  bool inside = false;
  const int d = SquaredPixels(x, y, onCurve, &inside);
  if (!inside) return 0;
  // A curve in the aperture but clearly farther than the best is no snap, yet it is noted as
  // second curve so that a crossing with the first can be found.
  if (d > run.best + 2) {
    RecordHit(2, e, true);
    return 0;
  }
  run.best = d;
  run.hits[SnapKind::kOnCurve] = 1;
  // With on-curve snapping off, the curve is recorded and counted as a hit, but Snap keeps its
  // point.
  if (!ActiveFlags[SnapKind::kOnCurve]) {
    RecordHit(1, e, true);
    return SnapKind::kOnCurve;
  }
  // SnapFromReference writes to Snap directly, so the earlier snap is saved and restored below
  // when it lies nearer to the eye.
  const Pt3D previous = Snap.Point;
  const short previousKind = Snap.Kind;
  const short kind = SnapFromReference(x, y, e, onCurve);
  if (previousKind == 0 || IsNearerToEye(&Snap.Point, &previous)) {
    run.pts[SnapKind::kOnCurve] = Snap.Point;
    RecordHit(1, e, true);
    return kind;
  }
  Snap.Point = previous;
  Snap.Kind = previousKind;
  return 0;
}

short SCData::SnapToPolygon(short x, short y, EntData* e, TrackRun& run) {
  if (e->Header.Kind != EntKind::kPolygon || !e->DispPts || e->NumDispPts < 2) return 0;
  std::vector<Pt3D> display(static_cast<std::size_t>(e->NumDispPts));
  for (int i = 0; i < e->NumDispPts; ++i) display[static_cast<std::size_t>(i)] = Pt3D(&e->DispPts[i]);
  Pt3D onPolygon;
  if (!ClosestOnPolylineInView(display.data(), e->NumDispPts, x, y, false, &onPolygon)) return 0;
  bool inside = false;
  // The aperture alone decides here; the distance is not compared with run.best.
  SquaredPixels(x, y, onPolygon, &inside);
  if (!inside) return 0;
  run.hits[SnapKind::kOnCurve] = 1;
  RecordHit(1, e, false);
  if (!ActiveFlags[SnapKind::kOnCurve]) return SnapKind::kOnCurve;
  Snap.Point = onPolygon;
  Snap.Kind = SnapKind::kOnCurve;
  run.pts[SnapKind::kOnCurve] = onPolygon;
  return SnapKind::kOnCurve;
}

// Tries the foot of the perpendicular from the reference point first, then the tangent points, and
// falls back to the plain curve point. The kTangent flag opens both of the first two, and each
// must lie in the aperture.
short SCData::SnapFromReference(short x, short y, EntData* curve, const Pt3D& onCurve) {
  if (RefSet && ActiveFlags[SnapKind::kTangent]) {
    Pt3D foot;
    if (SnapCurveClosestPoint(curve, RefPoint, &foot, nullptr) && IsInAperture(x, y, &foot)) {
      Snap.Point = foot;
      Snap.Kind = SnapKind::kPerpendicular;
      return Snap.Kind;
    }
    Pt3D touching[10];
    const int n = SnapCurveTangentPoints(curve, RefPoint, touching, 10);
    for (int i = 0; i < n; ++i)
      if (IsInAperture(x, y, &touching[i])) {
        Snap.Point = touching[i];
        Snap.Kind = SnapKind::kTangent;
        return Snap.Kind;
      }
  }
  Snap.Point = onCurve;
  Snap.Kind = SnapKind::kOnCurve;
  return Snap.Kind;
}

short SCData::SnapToSpecialPoints(short x, short y, TrackRun& run) {
  short result = 0;
  auto tryPoint = [&](const Pt3D& p, short kind) {
    bool inside = false;
    const int d = SquaredPixels(x, y, p, &inside);
    // A tie keeps the earlier snap, because the distance must be strictly smaller than the best.
    if (!inside || d >= run.best) return false;
    run.best = d;
    run.hits[static_cast<std::size_t>(kind)] = 1;
    run.pts[static_cast<std::size_t>(kind)] = p;
    Snap.Point = p;
    Snap.Kind = kind;
    result = kind;
    return true;
  };
  if (CurrentGeneralPrefs().AxisShown) {
    const Pt3D origin{0, 0, 0};
    if (tryPoint(origin, SnapKind::kOrigin)) AddRecentSnap(&origin, nullptr);
  }
  if (gWorkPlane && gWorkPlane->GetDisplayMode() != 0) {
    const Pt3D origin = gWorkPlane->GetOrigin();
    if (tryPoint(origin, SnapKind::kOrigin)) AddRecentSnap(&origin, nullptr);
  }
  // The first tool point that beats the best distance ends the loop, even if a later one is
  // closer.
  for (int i = 0; i < ToolPtCount; ++i)
    if (tryPoint(ToolPts[static_cast<std::size_t>(i)], SnapKind::kToolPoint)) break;
  return result;
}

short SCData::SnapToIntersection(short x, short y, TrackRun& run) {
  // Lines of sub-type 2 are left out; elsewhere their points are read as separate pairs, not as
  // one connected line.
  auto usable = [](const EntData* e) {
    return e && (GeometryClass(e) == 1 || e->Header.Kind == EntKind::kPolygon) &&
           !(e->Header.Kind == EntKind::kLine && e->Header.SubType == 2);
  };
  if (!usable(HitCurve1) || !usable(HitCurve2)) return 0;
  Pt3D points[50];
  const int n = IntersectCurves(HitCurve1, HitCurve2, 0, points, 50);
  for (int i = 0; i < n; ++i) {
    bool inside = false;
    const int d = SquaredPixels(x, y, points[i], &inside);
    // Near a curve any crossing within the aperture will do.
    const bool onCurve = Snap.Kind == SnapKind::kOnCurve || run.hits[SnapKind::kOnCurve];
    // Takes the first crossing in the aperture, not the nearest. If no curve was hit, it must also
    // beat the best distance.
    if (!inside || (!onCurve && d >= run.best)) continue;
    run.best = d;
    Snap.Point = points[i];
    Snap.Kind = SnapKind::kIntersect;
    run.hits[SnapKind::kIntersect] = 1;
    run.pts[SnapKind::kIntersect] = points[i];
    return SnapKind::kIntersect;
  }
  return 0;
}

void SCData::SnapToGridPoint(short found, short x, short y, TrackRun& run) {
  if (!gWorkPlane) return;
  const Pt3D grid = CursorPoint(x, y, true);
  const int g = SquaredPixels(x, y, grid, nullptr);
  // A round limit, unlike the square aperture: with HitRadius 5, a grid point at a squared
  // distance of 25 is still taken and one at 26 is not.
  if (g > HitRadius * HitRadius) return;
  // A real snap holds only if strictly closer: best 16 against grid 25 stays, while equal
  // distances go to the grid. An alignment always gives way.
  if (found && Snap.Kind != SnapKind::kAlign && run.best < g) return;
  Snap.Point = grid;
  Snap.Kind = SnapKind::kGrid;
  // The point no longer lies on the guides, so they are not drawn.
  Align.Lines.Count = 0;
}

short SCData::SearchFaces(short x, short y) {
  short hit = 0;
  for (EntListElement* el = gEntList->Head(); el; el = el->Next()) {
    EntData* e = el->GetEnt();
    if (e && (e->Header.Kind == EntKind::kSolid || e->Header.Kind == EntKind::kKernelSurface) &&
        PassesFilter(e, x, y, true) && RayTestFace(x, y, e))
      hit = 1;
  }
  if (!hit) return 0;
  const auto takeFace = [&]() {
    // The whole record is replaced by the face hit, so the cursor position has to be carried over.
    const short cx = Snap.CursorX, cy = Snap.CursorY;
    Snap = FaceHit;
    Snap.CursorX = cx;
    Snap.CursorY = cy;
    Snap.FaceFound = 1;
  };
  if (Snap.Kind == 0) {
    takeFace();
    return 1;
  }
  if (!gCurView) return 0;
  const Pt3D toward = gCurView->ViewDirection();
  // Depth below the eye along the view axis; the smaller value is nearer. A face at 40 hides a
  // point at 55, while a point at 30 stands in front of it and keeps the snap.
  const double face = Pt3DDot(gCurView->eye - FaceHit.Point, toward);
  const double point = Pt3DDot(gCurView->eye - Snap.Point, toward);
  // At the same depth the point is taken to lie on the face: the face data is added and the guides
  // stay.
  if (std::fabs(face - point) < 0.001) {
    takeFace();
    return 1;
  }
  if (face < point) {
    takeFace();
    // The guides belong to the point now hidden behind the face.
    Align.Lines.Count = 0;
    return 1;
  }
  return 0;
}

short SCData::RayTestFace(short x, short y, EntData* e) {
  if (!gCurView) return 0;
  // The tolerance of the ray is the model distance between two opposite corners of a box HitRadius
  // pixels wide around the cursor, so it follows the zoom.
  const double h = HitRadius / 2.0;
  Pt3D a, b;
  gCurView->ScreenToPlaneD(x - h, y - h, &a.x, &a.y, &a.z);
  gCurView->ScreenToPlaneD(x + h, y + h, &b.x, &b.y, &b.z);
  const double radius = Pt3DDistance(a, b);
  const Pt3D dir = gCurView->target - gCurView->eye;
  const double distance = dir.Length();
  if (distance <= 0) return 0;
  // The ray runs through the snapped point, not the raw cursor, and starts one eye-to-target
  // distance in front of it.
  const Pt3D start = Snap.Point - dir;
  Pt3D out, normal;
  double u = 0, v = 0;
  int faceId = 0;
  if (!RayTestAcisEntity(e, 1, dir.x, dir.y, dir.z, start, radius, &out, &normal, &u, &v, &faceId)) return 0;
  FaceHit.HitParam1 = u;
  FaceHit.HitParam2 = v;
  FaceHit.Point = out;
  FaceHit.Direction = normal;
  FaceHit.FaceId = faceId;
  // Keeps the kind found so far, because SearchFaces may copy this record over Snap.
  FaceHit.Kind = Snap.Kind;
  RecordHit(1, e, false);
  return SnapKind::kOnFace;
}

void SCData::ProjectSnapToWorkPlane() {
  // Grid points are left alone, and so is the bare cursor point when nothing was snapped.
  if (!gWorkPlane || Snap.Kind == 0 || Snap.Kind == SnapKind::kGrid) return;
  const Pt3D o = gWorkPlane->GetOrigin(), n = gWorkPlane->GetNormal();
  // Takes away the part along the normal, which must have unit length. With the origin at zero and
  // normal (0,0,1), (3,4,5) becomes (3,4,0).
  Snap.Point = Snap.Point - Pt3DDot(Snap.Point - o, n) * n;
}

void SCData::AcquireHitCentre() {
  // The curve slot comes first because it still holds the edge when the entity slot names the
  // solid. Curves without a circle shape acquire nothing.
  EntData* curve = HitCurve1;
  if (!curve && HitEnt1 && GeometryClass(HitEnt1) == 1) curve = HitEnt1;
  CircleShape c;
  if (curve && GetCircleShape(curve, &c)) AcquireCentre(&c.Center);
}
