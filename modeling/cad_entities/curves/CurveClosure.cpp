/*
 * Tests whether curve ends meet, and builds closed chains on that test. One internal check does
 * the work for the public closure tests, which differ in whether open ends are drawn, turned into
 * marker entities or ignored. Splitting into loops repeats a cycle on the curves still unplaced:
 * order them, snap small gaps if asked, keep the curves whose ends met, and test those again among
 * themselves. The cycle shares the ChainMark field with the tests, which set it on open curves but
 * do not clear it, so the splitter resets it before and between uses.
 */
#include "cad_entities/curves/CurveClosure.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "base/ProgressReport.h"
#include "cad_entities/core/EntClasses.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CurveChain.h"

namespace {

constexpr double kCurveClosureSameCoordinate = 1e-6;
constexpr double kSortAllTolerance = 0.001;

// Null until a drawer is installed, and while it is null open ends are not drawn.
OpenEndMarkerDrawer gMarkerDrawer = nullptr;

bool IsCurve(const EntData* e) { return e && e->HasCurveBlock() == 1; }

EntData* CurveClosureAt(zolList* list, int i) { return static_cast<EntData*>(list->Get(i)); }

// Compares axis by axis, so the tolerance bounds a box rather than the distance; a difference
// equal to it still counts as the same.
bool CurveClosureSameWithin(const Pt3D& a, const Pt3D& b, double tolerance) {
  return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance && std::abs(a.z - b.z) <= tolerance;
}

// The ends of the list's curves, each worked out once: a closure test
// compares every end with every other.
struct KnownEnds {
  EntData* curve;
  Pt3D start, end;
};
// Entries that are not curves, or whose ends cannot be worked out, are left out and so can close
// nothing. The entity pointers are borrowed from the list.
std::vector<KnownEnds> EndsOf(zolList* list) {
  std::vector<KnownEnds> known;
  known.reserve(static_cast<std::size_t>(list->Count()));
  for (int i = 0; i < list->Count(); ++i) {
    EntData* e = CurveClosureAt(list, i);
    Pt3D s, t;
    if (IsCurve(e) && CurveEnds(e, &s, &t)) known.push_back(KnownEnds{e, s, t});
  }
  return known;
}
bool Near(const Pt3D& a, const Pt3D& b) {
  const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  // Compares squares to spare a square root for every pair of ends. The limit itself does not
  // count as meeting.
  return dx * dx + dy * dy + dz * dz < CurveChain::kEndMeets * CurveChain::kEndMeets;
}
// As CurveChain::EndMeetsOther over the ends known.
bool MeetsOther(const Pt3D& point, const std::vector<KnownEnds>& known, const EntData* self) {
  // A curve is told apart by its pointer, so the same entity listed twice does not meet itself,
  // while two separate entities lying on each other do.
  for (const KnownEnds& k : known)
    if (k.curve != self && (Near(point, k.start) || Near(point, k.end))) return true;
  return false;
}

// The group's members put end to end.
zolList ChainedMembers(EntData* group) {
  zolList members, ordered;
  EntData* member = nullptr;
  // Links are numbered from 1, and the first number that yields no link ends the walk.
  for (int n = 1; LINK_GetPLink(group->Links, LINK_GROUP, n, &member); ++n) members.Add(member);
  CurveChain::Sort(&members, &ordered, CurveChain::kSingleClosed, 0);
  return ordered;
}

// What to do with each open end: draw it, make a marker of it, or nothing.
struct OpenEnds {
  bool draw = false;
  zolList* markers = nullptr;

  void Report(const Pt3D& p) const {
    if (draw) DrawOpenEndMarker(p);
    if (markers)
      if (EntData* marker = MakeOpenEndMarker(p)) markers->Add(marker);
  }
};

// The closure test of both forms. keepOthers: entities that are neither
// curves nor groups go to out.
short Check(zolList* list, zolList* out, const OpenEnds& ends, bool keepOthers) {
  // Nothing to check counts as closed, so an empty group does not make its list open.
  if (!list || list->Count() == 0) return 1;
  if (list->Count() == 1) {
    EntData* e = CurveClosureAt(list, 0);
    if (!IsCurve(e)) return 1;
    Pt3D s, t;
    // The negated comparison also treats a distance that is not a number as open.
    if (!CurveEnds(e, &s, &t) || !(Pt3DDistance(s, t) < CurveChain::kSingleClosed)) {
      e->ChainMark = 1;
      ends.Report(t);
      ends.Report(s);
      return 0;
    }
    if (out) out->Add(e);
    return 1;
  }
  short closed = 1;
  // The ends are worked out once and stay valid through the loop, since the test moves no curve.
  const std::vector<KnownEnds> known = EndsOf(list);
  for (int i = 0; i < list->Count(); ++i) {
    EntData* e = CurveClosureAt(list, i);
    if (!e) continue;
    if (IsCurve(e)) {
      Pt3D s, t;
      bool metStart = false, metEnd = false;
      if (CurveEnds(e, &s, &t)) {
        // Within a longer list a curve closes on itself only to 1e-6 per axis. A curve with a gap
        // of 0.00008 therefore passes when it is alone in the list, but here needs another curve
        // at its ends.
        const bool self = CurveClosureSameWithin(s, t, kCurveClosureSameCoordinate);
        metStart = self || MeetsOther(s, known, e);
        metEnd = self || MeetsOther(t, known, e);
        if (!metStart) ends.Report(s);
        if (!metEnd) ends.Report(t);
      }
      if (metStart && metEnd) {
        if (out) out->Add(e);
      } else {
        // The loop goes on after the first open curve, so that the remaining open ends are
        // reported too. A curve whose ends could not be worked out is open as well, but has no
        // points to report.
        closed = 0;
        e->ChainMark = 1;
      }
    } else if (e->Header.Kind == EntKind::kGroup) {
      zolList members = ChainedMembers(e);
      // Members are tested only against each other. They reach the same drawing and marker
      // outputs, but do not go to out.
      if (!Check(&members, nullptr, ends, keepOthers)) closed = 0;
    } else if (keepOthers && out) {
      out->Add(e);
    }
  }
  return closed;
}

void Busy() { ReportProgress(kProgressBusyCursor, nullptr, 0, 0, 0); }

void SetLinePoint(EntData* line, int index, const Pt3D& p) {
  if (line->HasPoints() && index >= 0 && index < line->GetNumDefPoints()) line->Pts[index] = p;
}

// Moves an end of a B-spline onto the point; a through point with a slope
// point of its own takes the slope point along.
bool MoveBSplineEnd(EntData* curve, bool atEnd, const Pt3D& p) {
  // The number of defining points includes slope points, so the last point on the curve depends on
  // the subtype. With eight points and slopes the ends are 0 and 3, their slope points 4 and 7;
  // with six in the default layout the ends are 0 and 3, and 4 and 5 are slope slots.
  const int n = curve->GetNumDefPoints();
  if (!curve->HasPoints() || n < 2) return false;
  int index = 0, slope = -1;
  switch (curve->Header.SubType) {
    case BSplSubType::kControlPoints:
      index = atEnd ? n - 1 : 0;
      break;
    case BSplSubType::kThroughWithSlopes:
      index = atEnd ? n / 2 - 1 : 0;
      slope = index + n / 2;
      break;
    default:  // through points, then two slope slots
      if (n < 3) return false;
      index = atEnd ? n - 3 : 0;
      break;
  }
  const Pt3D shift = p - curve->Pts[index];
  curve->Pts[index] = p;
  // Shifting the slope point by the same amount keeps its offset from the end, and so the slope
  // there.
  if (slope >= 0 && slope < n) curve->Pts[slope] = curve->Pts[slope] + shift;
  return true;
}

// Moves the current curve's start (atEnd false) or end onto a; may move the
// previous line instead for circles defined by their end points.
bool SnapOne(EntData* previous, bool previousEnd, EntData* current, bool atEnd, const Pt3D& a) {
  switch (current->Header.Kind) {
    case EntKind::kLine:
      SetLinePoint(current, atEnd ? current->GetNumDefPoints() - 1 : 0, a);
      return true;
    case EntKind::kBSpline:
      return MoveBSplineEnd(current, atEnd, a);
    case EntKind::kCircle: {
      auto* circle = dynamic_cast<CircleClass*>(current);
      if (!circle) return false;
      if (!atEnd) {
        circle->SetStartPoint(&a);
        return true;
      }
      const auto sub = circle->Header.SubType;
      if (sub != 6 && sub != 9) {
        circle->SetEndPoint(&a);
        return true;
      }
      // These subtypes have their end in the third defining point. After a line, the line is
      // pulled onto that point and the circle stays as it is; after another curve the point itself
      // is moved.
      if (!circle->HasPoints() || circle->GetNumDefPoints() < 3) return false;
      if (previous->Header.Kind == EntKind::kLine) {
        SetLinePoint(previous, previousEnd ? previous->GetNumDefPoints() - 1 : 0, circle->Pts[2]);
        previous->Regenerate();
        return false;
      }
      circle->Pts[2] = a;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

void SetOpenEndMarkerDrawer(OpenEndMarkerDrawer drawer) { gMarkerDrawer = drawer; }

void DrawOpenEndMarker(const Pt3D& point) {
  if (gMarkerDrawer) gMarkerDrawer(point);
}

// The fallback to a plain entity lets a marker be made even when no entity of the point kind can
// be created. The new entity belongs to the caller.
EntData* MakeOpenEndMarker(const Pt3D& point) {
  EntData* marker = NewEntityOfKind(EntKind::kPoint);
  if (!marker) {
    marker = new (std::nothrow) EntData;
    if (!marker) return nullptr;
    marker->Header.SetKind(EntKind::kPoint);
  }
  marker->AssignPoints(&point, 1);
  marker->Header.Pen.SetValue2(static_cast<std::uint8_t>(kOpenEndMarkerStyle));
  marker->Regenerate();
  marker->Draw(1);
  return marker;
}

namespace CurveChain {

short Connect(zolList* list, zolList* markers) {
  return markers ? CollectOpenEnds(list, markers) : CheckClosed(list, nullptr, 0);
}

short CheckClosed(zolList* list, zolList* out, short draw) {
  OpenEnds ends;
  ends.draw = draw != 0;
  return Check(list, out, ends, true);
}

short CollectOpenEnds(zolList* list, zolList* markers) {
  OpenEnds ends;
  ends.markers = markers;
  return Check(list, nullptr, ends, false);
}

// Works the ends out afresh on each call, so it suits a single query better than testing a whole
// list.
short EndMeetsOther(const Pt3D& point, zolList* list, EntData* self) {
  if (!list) return 0;
  for (int i = 0; i < list->Count(); ++i) {
    EntData* e = CurveClosureAt(list, i);
    if (e == self || !IsCurve(e)) continue;
    Pt3D s, t;
    if (!CurveEnds(e, &s, &t)) continue;
    if (Pt3DDistance(point, s) < kEndMeets || Pt3DDistance(point, t) < kEndMeets) return 1;
  }
  return 0;
}

short SplitClosedLoops(zolList* list, std::vector<zolList>* chains, short* count, short loose) {
  if (count) *count = 0;
  if (!list || !chains || !count) return 0;
  // Curves of an ordering that closed nothing are set aside so that the
  // closed chains after them are still found.
  std::vector<EntData*> setAside;
  auto pending = [&] {
    zolList work;
    for (int i = 0; i < list->Count(); ++i) {
      EntData* e = CurveClosureAt(list, i);
      if (IsCurve(e) && e->ChainMark == 0 && std::find(setAside.begin(), setAside.end(), e) == setAside.end())
        work.Add(e);
    }
    return work;
  };
  // Marks left by an earlier closure test would hide curves from the first pass.
  for (int i = 0; i < list->Count(); ++i)
    if (IsCurve(CurveClosureAt(list, i))) CurveClosureAt(list, i)->ChainMark = 0;
  zolList work = pending();
  // Every pass places or sets aside at least one curve.
  const int passes = work.Count();
  for (int pass = 0; work.Count() > 0 && pass < passes; ++pass) {
    Busy();
    // Takes the reference only after growing the vector, which may move its elements. A failed
    // pass can leave an empty chain behind the counted ones, so callers must go by the count and
    // not by the vector's size.
    if (static_cast<int>(chains->size()) <= *count) chains->resize(static_cast<std::size_t>(*count) + 1);
    zolList& chain = (*chains)[static_cast<std::size_t>(*count)];
    chain.Clear();
    zolList ordered;
    Sort(&work, &ordered, loose ? kLooseLoopOrder : kLoopOrder, 1);
    // Snapping must come before the test, because ends meet only below 0.00005. A gap of 0.005 is
    // accepted by the loose ordering but would be found open if it were not closed first.
    if (loose) SnapEnds(&ordered);
    zolList met;
    // Only the list of met curves matters here, not the answer. For an open chain A-B-C-D it holds
    // B and C, and the second test then finds their outer ends open.
    CheckClosed(&ordered, &met, 0);
    // The curves whose ends met must close among themselves: the middle of
    // an open chain does not.
    zolList closedPart;
    const bool placed =
        met.Count() > 0 && CheckClosed(&met, &closedPart, 0) && closedPart.Count() == met.Count();
    // The two tests marked the open curves. Without this reset those would drop out of later
    // passes and keep a mark that stands for being placed.
    for (int i = 0; i < ordered.Count(); ++i) CurveClosureAt(&ordered, i)->ChainMark = 0;
    if (placed) {
      // Curves that were ordered but did not meet are neither marked nor set aside, so the next
      // pass tries them again.
      for (int i = 0; i < met.Count(); ++i) {
        chain.Add(met.Get(i));
        CurveClosureAt(&met, i)->ChainMark = 1;
      }
      ++*count;
    } else {
      for (int i = 0; i < ordered.Count(); ++i) setAside.push_back(CurveClosureAt(&ordered, i));
    }
    work = pending();
  }
  EndProgress(kProgressBusyCursor);
  return *count;
}

int SnapEnds(zolList* ordered) {
  if (!ordered || ordered->Count() == 0) return 0;
  for (int i = 0; i < ordered->Count(); ++i)
    if (!IsCurve(CurveClosureAt(ordered, i))) return 0;
  const int n = ordered->Count();
  int moved = 0;
  // Starting with the last curve makes the first pair the one that closes the chain. With a single
  // curve both are the same entity and nothing is moved.
  EntData* previous = CurveClosureAt(ordered, n - 1);
  for (int i = 0; i < n; ++i) {
    EntData* current = CurveClosureAt(ordered, i);
    if (current == previous) continue;
    Pt3D a0, a1, b0, b1;
    if (CurveEnds(previous, &a0, &a1) && CurveEnds(current, &b0, &b1)) {
      // Indices 2 and 3 use the previous curve's end, 1 and 3 the current curve's end. If the
      // previous curve ends at x = 10 and the current one starts at 10.004, index 2 is smallest
      // and the current start moves to 10.
      const double d[4] = {Pt3DDistance(a0, b0), Pt3DDistance(a0, b1), Pt3DDistance(a1, b0), Pt3DDistance(a1, b1)};
      int k = 0;
      for (int j = 1; j < 4; ++j)
        if (d[j] < d[k]) k = j;
      if (d[k] > 0 && d[k] < kSnapGap) {
        const bool previousEnd = k >= 2;
        const bool currentEnd = k == 1 || k == 3;
        if (SnapOne(previous, previousEnd, current, currentEnd, previousEnd ? a1 : a0)) {
          current->Regenerate();
          ++moved;
        }
      }
    }
    previous = current;
  }
  return moved;
}

short SortAll(zolList* in, zolList* out) {
  if (!in || !out) return 0;
  Sort(in, out, kSortAllTolerance, 1);
  // The ordering may leave entries out; appending those keeps the output complete.
  for (int i = 0; i < in->Count(); ++i)
    if (!out->Find(in->Get(i))) out->Add(in->Get(i));
  return 1;
}

}  // namespace CurveChain
