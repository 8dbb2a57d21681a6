// The snap points each entity offers, computed once per entity and kept in
// its snap cache, and the search over one entity's cache.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "acis/SurfaceOps.h"
#include "base/Memory.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SnapCache.h"
#include "cad_entities/curves/CurveSnapOps.h"
#include "cad_entities/solids/SolidClass.h"
#include "display/view/View.h"
#include "ui/commands/DraftingAssistant.h"

namespace {

constexpr std::uint8_t kGroupMemberLink = 34;

// Gate for the defining points in AddCandidate: with the bit clear, several kinds offer fewer
// points or none, and some fall back to ends computed from the curve.
bool PointsShown(const EntData* e) { return (e->Header.DisplayFlags & 0x01) != 0; }

// Zero when the entity has no points and never negative, so the result can serve directly as a
// loop bound and as the upper limit in the clamps below.
int PointCount(const EntData* e) { return e->HasPoints() ? std::max(0, e->GetNumDefPoints()) : 0; }

// The kinds for which AddPercentPoints measures a length; for other kinds it adds an empty percent
// group.
bool IsCurveKind(int kind) { return (kind >= EntKind::kLine && kind <= EntKind::kEllipse) || kind == 16 || kind == 17; }

// Appends points [from, from + count) of e's defining points, cut to room.
void SnapCandidatesAddRange(SnapCacheRecord* c, short kind, const EntData* e, int from, int count, int room) {
  // Callers may pass raw arithmetic such as n - 2, since the range is cut here. A spline with one
  // point asks for from 1 and count -1: from stays 1, the count becomes 0, and a group with a
  // header and no points is written.
  const int n = PointCount(e);
  from = std::clamp(from, 0, n);
  // from has to be clamped first: only then is n - from at least 0 and a valid upper bound. room
  // must not be negative.
  count = std::clamp(count, 0, std::min(n - from, room));
  SCData::AddCandidateGroup(c, kind, count > 0 ? e->Pts + from : nullptr, &count);
}

void AddPoints(SnapCacheRecord* c, short kind, std::initializer_list<Pt3D> points) {
  std::vector<Pt3D> list(points);
  int n = static_cast<int>(list.size());
  SCData::AddCandidateGroup(c, kind, list.data(), &n);
}

void AddList(SnapCacheRecord* c, short kind, const std::vector<Pt3D>& list) {
  int n = static_cast<int>(list.size());
  SCData::AddCandidateGroup(c, kind, list.data(), &n);
}

// The branch must match the one in CurvePointAt, so that the length and the distances walked along
// the curve come from the same routines.
double CurveLength(EntData* e) {
  if (e->Header.Kind == EntKind::kLine || e->Header.Kind == EntKind::kCircle) return SnapCurveLength(e);
  return CurveClass::GetLength(e);
}

bool CurvePointAt(EntData* e, double d, Pt3D* out) {
  if (e->Header.Kind == EntKind::kLine || e->Header.Kind == EntKind::kCircle) return SnapCurvePointAtDistance(e, d, out);
  return CurveClass::PointAtDistance(e, d, out, nullptr);
}

// Ends are taken at parameters 0 and 1, and both must evaluate. On a false result a may already
// have been written, so callers use neither point then.
bool CurveEnds(EntData* e, Pt3D* a, Pt3D* b) {
  if (e->Header.Kind == EntKind::kCircle) return CircleArcEnds(e, a, b);
  // The evaluation answers only with a place for the tangent too.
  Pt3D tangent;
  return CurveClass::Evaluate(e, 0, 2, a, &tangent) && CurveClass::Evaluate(e, 1, 2, b, &tangent);
}

// Link callback for groups; data carries the SCData. Top-level entities (Member 0) are passed over
// here, and AddCandidate narrows the rest to Member 2.
short CandidateForMember(EntData* member, void* data) {
  if (member && member->Header.Member != 0) static_cast<SCData*>(data)->AddCandidate(member);
  return 1;
}

}  // namespace

// With fresh set, the old record is dropped and an empty one takes its place, so pointers into the
// earlier points must not be kept across the call. Without it the cache is filled on first demand
// through AddCandidate, which calls back here with fresh set. The result is null when allocation
// fails or the kind offers no points.
SnapCacheRecord* SCData::GetSnapCache(EntData* e, short fresh) {
  if (!e) return nullptr;
  if (fresh) {
    DropSnapCache(e);
    e->SnapCache = new (std::nothrow) SnapCacheRecord;
    return e->SnapCache;
  }
  if (!e->SnapCache) AddCandidate(e);
  return e->SnapCache;
}

// Groups lie one after another in a single array: a header point holding the count in x and the
// kind in y, then that many points. Readers can find the next header only by that count.
void SCData::AddCandidateGroup(SnapCacheRecord* c, short kind, const Pt3D* points, int* n) {
  if (!c || !n) return;
  const int count = std::max(0, *n);
  // The extra element is the header. An empty cache given 2 ends grows to 3 elements; a group of 1
  // midpoint then puts its header at index 3 and its point at index 4, for a total of 5.
  const int total = c->count + count + 1;
  auto* grown = static_cast<Pt3D*>(MemRealloc(c->points, total * static_cast<int>(sizeof(Pt3D)), kMemTagGeneral));
  // When memory runs out the new group is left out, and the array and count stay as they were, so
  // the cache can still be walked.
  if (!grown) return;
  c->points = grown;
  grown[c->count] = Pt3D{static_cast<double>(count), static_cast<double>(kind), 0.0};
  if (points && count > 0) std::copy(points, points + count, grown + c->count + 1);
  c->count = total;
}

const Pt3D* SCData::FindCandidateGroup(const SnapCacheRecord* c, short kind, int* n) {
  return FindSnapGroup(c, kind, n);
}

// buffer is the caller's scratch list and is cleared on entry, so whatever it held must already
// have been stored in a group.
void SCData::AddPercentPoints(EntData* e, SnapCacheRecord* c, std::vector<Pt3D>& buffer) const {
  buffer.clear();
  if (PercentStep > 0 && IsCurveKind(e->Header.Kind)) {
    const double length = CurveLength(e);
    if (length > 0.0001) {
      const double step = PercentStep * length;
      // PercentStep is a fraction of the length, and the end itself is excluded. With 0.25 on a
      // curve of length 8 the step is 2 and the points lie at 2, 4 and 6. The size test bounds the
      // work when the fraction is tiny.
      for (double d = step; d < length && static_cast<int>(buffer.size()) < kCandidateBuffer; d += step) {
        Pt3D p;
        if (CurvePointAt(e, d, &p)) buffer.push_back(p);
      }
    }
  }
  AddList(c, SnapKind::kPercent, buffer);
}

// Rebuilds one entity's cache from its kind and sub-type. A return after fresh() leaves an empty
// record, which still counts as a cache, so GetSnapCache does not build it again on the next
// query. A return before fresh() leaves an earlier cache as it was.
void SCData::AddCandidate(EntData* e) {
  if (!e || (e->Header.Member != 0 && e->Header.Member != 2)) return;
  const int kind = e->Header.Kind;
  const int n = PointCount(e);
  const bool shown = PointsShown(e);
  const int sub = e->Header.SubType;
  std::vector<Pt3D> buffer;
  auto fresh = [&]() { return GetSnapCache(e, 1); };
  switch (kind) {
    case EntKind::kLine: {
      SnapCacheRecord* c = fresh();
      if (!c || n <= 0) return;
      // Sub-types 3 and 6 offer neither midpoints nor percent points, and sub-type 2 lacks only
      // the midpoints.
      if (sub != 3 && sub != 6) {
        if (sub != 2) {
          // One midpoint for each pair of neighbouring points, so 4 points give 3 midpoints and a
          // single point gives none.
          for (int i = 0; i + 1 < n; ++i) {
            Pt3D m;
            Pt3DLerp(0.5, e->Pts[i], e->Pts[i + 1], &m);
            buffer.push_back(m);
          }
          // Stored before the percent points are computed, because AddPercentPoints clears the
          // same buffer.
          AddList(c, SnapKind::kMid, buffer);
        }
        AddPercentPoints(e, c, buffer);
      }
      // Sub-type 6 offers just its first point as an end.
      SnapCandidatesAddRange(c, SnapKind::kEnd, e, 0, sub == 6 ? 1 : n, kCandidateBuffer);
      return;
    }
    case EntKind::kCircle: {
      SnapCacheRecord* c = fresh();
      CircleShape shape;
      if (!c || !GetCircleShape(e, &shape)) return;
      AddPoints(c, SnapKind::kCentre, {shape.Center});
      // A full circle has no ends to offer.
      if (shape.Sweep != 360.0) {
        Pt3D a, b;
        CircleArcEnds(e, &a, &b);
        AddPoints(c, SnapKind::kEnd, {a, b});
      }
      Pt3D quads[4];
      const int q = CircleQuadrantPoints(e, quads);
      AddList(c, SnapKind::kQuadrant, std::vector<Pt3D>(quads, quads + q));
      AddPercentPoints(e, c, buffer);
      // Which defining points are added depends on the sub-type: the second alone here, the first
      // three for sub-type 3 and the first two for sub-type 7.
      if (sub == 2 || sub == 8 || sub == 10) SnapCandidatesAddRange(c, SnapKind::kPoint, e, 1, 1, kCandidateBuffer);
      if (sub == 3) SnapCandidatesAddRange(c, SnapKind::kPoint, e, 0, 3, kCandidateBuffer);
      if (sub == 7) SnapCandidatesAddRange(c, SnapKind::kPoint, e, 0, 2, kCandidateBuffer);
      return;
    }
    case EntKind::kConic: {
      SnapCacheRecord* c = fresh();
      if (!c) return;
      Pt3D a, b;
      // The defining points stand in for the ends while they are shown; otherwise the ends are
      // evaluated from the curve, and nothing is added if that fails.
      if (shown)
        SnapCandidatesAddRange(c, SnapKind::kEnd, e, 0, n, kCandidateBuffer);
      else if (CurveEnds(e, &a, &b))
        AddPoints(c, SnapKind::kEnd, {a, b});
      AddPercentPoints(e, c, buffer);
      return;
    }
    case EntKind::kSpline: {
      SnapCacheRecord* c = fresh();
      if (!c || n <= 0) return;
      // The first and last points count as ends and those between as plain points. With a single
      // point both ends coincide and the inner range is empty.
      AddPoints(c, SnapKind::kEnd, {e->Pts[0], e->Pts[n - 1]});
      SnapCandidatesAddRange(c, SnapKind::kPoint, e, 1, n - 2, kCandidateBuffer);
      AddPercentPoints(e, c, buffer);
      return;
    }
    case EntKind::kKernelCurve: {
      SnapCacheRecord* c = fresh();
      if (!c) return;
      Pt3D a, b;
      // Sub-type 2 gives up its last two points while the points are hidden. With only one or two
      // points that leaves an empty group, not a fall back to the evaluated ends.
      if (sub == 2 && n > 0)
        SnapCandidatesAddRange(c, SnapKind::kPoint, e, 0, shown ? n : n - 2, kCandidateBuffer);
      else if (sub == 20 && shown)
        SnapCandidatesAddRange(c, SnapKind::kPoint, e, 0, n, kCandidateBuffer);
      else if (CurveEnds(e, &a, &b))
        AddPoints(c, SnapKind::kEnd, {a, b});
      AddPercentPoints(e, c, buffer);
      return;
    }
    case EntKind::kBSpline: {
      // Tested before fresh(), so other sub-types get no new record here and keep a cache they
      // already have.
      if (sub != 1 && sub != 3 && sub != 4) return;
      SnapCacheRecord* c = fresh();
      // Four points are the least for which the index arithmetic below holds: n - 3 is then at
      // least 1 and n - 4 is not negative.
      if (!c || n < 4) return;
      // In sub-type 1 the last two points are kept apart from the run of curve points. With n = 6
      // the ends are points 0 and 3, the inner points 1 and 2, and points 5 and 4 are added only
      // while shown.
      if (sub == 1) {
        AddPoints(c, SnapKind::kEnd, {e->Pts[0], e->Pts[n - 3]});
        SnapCandidatesAddRange(c, SnapKind::kPoint, e, 1, n - 4, kCandidateBuffer);
        if (shown) AddPoints(c, SnapKind::kPoint, {e->Pts[n - 1], e->Pts[n - 2]});
      } else if (sub == 3) {
        AddPoints(c, SnapKind::kEnd, {e->Pts[0], e->Pts[n - 1]});
        if (shown) SnapCandidatesAddRange(c, SnapKind::kPoint, e, 1, n - 2, kCandidateBuffer);
      } else {
        // The list is split in halves: with 8 points, 0 to 3 are offered as ends and 4 to 7 as
        // plain points while shown.
        SnapCandidatesAddRange(c, SnapKind::kEnd, e, 0, n / 2, kCandidateBuffer);
        if (shown) SnapCandidatesAddRange(c, SnapKind::kPoint, e, n / 2, n / 2, kCandidateBuffer);
      }
      AddPercentPoints(e, c, buffer);
      return;
    }
    case EntKind::kPolygon: {
      SnapCacheRecord* c = fresh();
      const int d = e->DispPts ? e->NumDispPts : 0;
      // Outside 1 to 74 display points the polygon keeps an empty record and offers nothing.
      if (!c || d < 1 || d > 74) return;
      std::vector<Pt3D> display(static_cast<std::size_t>(d));
      for (int i = 0; i < d; ++i) display[static_cast<std::size_t>(i)] = Pt3D(&e->DispPts[i]);
      // Midpoints come from neighbouring display points only; no segment is added from the last
      // point back to the first.
      for (int i = 0; i + 1 < d; ++i) {
        Pt3D m;
        Pt3DLerp(0.5, display[static_cast<std::size_t>(i)], display[static_cast<std::size_t>(i + 1)], &m);
        buffer.push_back(m);
      }
      AddList(c, SnapKind::kMid, buffer);
      AddList(c, SnapKind::kEnd, display);
      // This makes a second group of the end kind, which the searches over the cache handle
      // because they walk every group.
      if (sub != 5) SnapCandidatesAddRange(c, SnapKind::kEnd, e, 0, n, kCandidateBuffer);
      return;
    }
    case EntKind::kPoint:
    case EntKind::kPicture:
    case EntKind::kHotButton:
    case EntKind::kAuxView: {
      if (SnapCacheRecord* c = fresh()) SnapCandidatesAddRange(c, SnapKind::kPoint, e, 0, n, kCandidateBuffer);
      return;
    }
    case EntKind::kSurface: {
      if (SnapCacheRecord* c = fresh())
        SnapCandidatesAddRange(c, SnapKind::kPoint, e, 0, sub == 73 ? 1 : n, kCandidateBuffer);
      return;
    }
    case EntKind::kSolid: {
      SnapCacheRecord* c = fresh();
      // A solid that is no primitive keeps an empty record here; AddSolidFacePoint can later give
      // it a face point.
      if (c && SolidClass::IsPrimitive(e)) SnapCandidatesAddRange(c, SnapKind::kPoint, e, 0, n, kCandidateBuffer);
      return;
    }
    case EntKind::kKernelSurface: {
      SnapCacheRecord* c = fresh();
      if (c && shown && n > 0) SnapCandidatesAddRange(c, SnapKind::kPoint, e, 0, n, kCandidateBuffer - 1);
      return;
    }
    case EntKind::kSymbol: {
      SnapCacheRecord* c = fresh();
      if (c && shown) SnapCandidatesAddRange(c, SnapKind::kPoint, e, 0, n, kCandidateBuffer);
      return;
    }
    case EntKind::kGroup: {
      // Members get their caches through their group, since RebuildCandidates visits only entities
      // with Member 0. A member that is itself a group passes the call on to its own members.
      LINK_ForEachPLink(e, kGroupMemberLink, CandidateForMember, this);
      SnapCacheRecord* c = fresh();
      if (c && shown) SnapCandidatesAddRange(c, SnapKind::kPoint, e, 0, n, kCandidateBuffer);
      return;
    }
    case EntKind::kLight: {
      if (n <= 0) return;
      SnapCacheRecord* c = fresh();
      if (!c) return;
      // Sub-type 5 offers all its points and sub-type 6 none. The others offer the first as a
      // point and, while shown, the second as a centre.
      if (sub == 5) {
        SnapCandidatesAddRange(c, SnapKind::kPoint, e, 0, n, kCandidateBuffer);
      } else if (sub != 6) {
        SnapCandidatesAddRange(c, SnapKind::kPoint, e, 0, 1, kCandidateBuffer);
        if (shown) SnapCandidatesAddRange(c, SnapKind::kCentre, e, 1, 1, kCandidateBuffer);
      }
      return;
    }
    case EntKind::kDimension: {
      SnapCacheRecord* c = fresh();
      if (!c) return;
      if (sub == 82) {
        const int d = e->DispPts ? e->NumDispPts : 0;
        if (d <= 0) return;
        AddPoints(c, SnapKind::kCentre, {Pt3D(&e->DispPts[0])});
        // The index test lets a shorter display list give fewer ends: with 11 display points only
        // 9 and 10 are added.
        for (int i = 9; i <= 12 && i < d; ++i) buffer.push_back(Pt3D(&e->DispPts[i]));
        AddList(c, SnapKind::kEnd, buffer);
      } else {
        SnapCandidatesAddRange(c, SnapKind::kPoint, e, 0, n, kCandidateBuffer);
      }
      return;
    }
    case EntKind::kRenderDecal: {
      if (n <= 0) return;
      if (SnapCacheRecord* c = fresh()) {
        SnapCandidatesAddRange(c, SnapKind::kPoint, e, 0, 1, kCandidateBuffer);
        if (shown) SnapCandidatesAddRange(c, SnapKind::kCentre, e, 1, 1, kCandidateBuffer);
      }
      return;
    }
    case EntKind::kHatch: {
      SnapCacheRecord* c = fresh();
      if (c && n >= 2) SnapCandidatesAddRange(c, SnapKind::kPoint, e, 0, n, kCandidateBuffer);
      return;
    }
    default:
      return;
  }
}

// Replaces the caches of top-level entities that are not deleted; group members follow through
// their groups.
void SCData::RebuildCandidates() {
  if (!gEntList) return;
  for (EntListElement* el = gEntList->Head(); el; el = el->Next()) {
    EntData* e = el->GetEnt();
    if (e && e->Header.Member == 0 && !e->Header.Deleted) AddCandidate(e);
  }
}

void RebuildAllCandidates() {
  if (gSCData) gSCData->RebuildCandidates();
}

// Copies the ends and plain points of the cache to the recent snaps, building the cache first if
// needed. The result is 0 in every case.
short SCData::AddEntityRecentSnaps(EntData* e) {
  const SnapCacheRecord* c = GetSnapCache(e, 0);
  if (!c || !c->points) return 0;
  for (int i = 0; i < c->count;) {
    const int count = static_cast<int>(c->points[i].x);
    const short k = static_cast<short>(c->points[i].y);
    if (k == SnapKind::kEnd || k == SnapKind::kPoint)
      for (int j = 0; j < count; ++j) AddRecentSnap(&c->points[i + 1 + j], e);
    // Steps over the group's points and its header to the next header.
    i += count + 1;
  }
  return 0;
}

// The fresh cache replaces all the solid offered before, so afterwards it holds the face's centre
// or nothing. With offer 0 the call only empties it.
void SCData::AddSolidFacePoint(EntData* e, int faceId, short offer) {
  if (!e || e->Header.Kind != EntKind::kSolid) return;
  SnapCacheRecord* c = GetSnapCache(e, 1);
  if (!c || !offer) return;
  Pt3D point, direction;
  double size1 = 0, size2 = 0;
  int faces = 0;
  if (GetFaceReferenceFrame(e, faceId, &point, &direction, &size1, &size2, &faces) == 3)
    AddPoints(c, SnapKind::kCentre, {point});
}

// The aperture is an open square around the cursor: with HitRadius 5, offsets up to 4 pixels in x
// and in y are inside.
short SCData::IsInAperture(short x, short y, const Pt3D* p) const {
  if (!p || !gCurView) return 0;
  short sx = 0, sy = 0;
  gCurView->ModelToScreenPt(p->x, p->y, p->z, &sx, &sy);
  return std::abs(sx - x) < HitRadius && std::abs(sy - y) < HitRadius ? 1 : 0;
}

// Picks one point of the entity's cache and writes it to Snap, returning its kind or 0. best is
// the smallest squared pixel distance so far; the caller passes the same value on from entity to
// entity, so that they all compete.
short SCData::SnapToCachedPoints(short x, short y, EntData* e, short kinds[SnapKind::kSlots],
                                 Pt3D pts[SnapKind::kSlots], int* best) {
  const SnapCacheRecord* c = GetSnapCache(e, 0);
  if (!c || !c->points || !best || !gCurView) return 0;
  int b = *best;
  const Pt3D* choice = nullptr;
  short choiceKind = 0;
  const Pt3D planeOrigin = gWorkPlane ? gWorkPlane->GetOrigin() : Pt3D{};
  const Pt3D planeNormal = gWorkPlane ? gWorkPlane->GetNormal() : Pt3D{0, 0, 1};
  for (int i = 0; i < c->count;) {
    const int count = static_cast<int>(c->points[i].x);
    const short k = static_cast<short>(c->points[i].y);
    // The kind comes out of the cached header, so it is checked before it is used as an index.
    const bool enabled = IsValidKind(k) && ActiveFlags[static_cast<std::size_t>(k)];
    for (int j = 0; enabled && j < count && i + 1 + j < c->count; ++j) {
      const Pt3D* p = &c->points[i + 1 + j];
      // With the filter on, points more than 0.0001 off the work plane are ignored.
      if (PlaneFilter && std::fabs(Pt3DDot(*p - planeOrigin, planeNormal)) > 0.0001) continue;
      short sx = 0, sy = 0;
      gCurView->ModelToScreenPt(p->x, p->y, p->z, &sx, &sy);
      const int dx = std::abs(sx - x), dy = std::abs(sy - y);
      if (dx >= HitRadius || dy >= HitRadius) continue;
      const int d = dx * dx + dy * dy;
      // Points that fall on almost the same pixel should be decided by depth, hence the slack of 2
      // squared pixels. With b at 10, a point at 12 still competes and one at 13 does not.
      if (d > b + 2) continue;
      if (choice && !IsNearerToEye(p, choice)) continue;
      choice = p;
      choiceKind = k;
      // A point accepted within the slack does not raise the limit, so the slack cannot add up
      // over many points.
      if (d <= b) b = *best = d;
    }
    i += count + 1;
  }
  // The point already in Snap takes part as well: a winner here must also lie nearer to the eye.
  // The caller therefore decides by its starting value of Snap.Point what can be beaten.
  if (!choice || !IsNearerToEye(choice, &Snap.Point)) return 0;
  Snap.Point = *choice;
  Snap.Kind = choiceKind;
  AddRecentSnap(choice, e);
  if (kinds) kinds[choiceKind] = choiceKind;
  if (pts) pts[choiceKind] = *choice;
  return choiceKind;
}
