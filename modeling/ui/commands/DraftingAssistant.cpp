/*
 * Keeps the drafting assistant's state: its switches, the current snap, alignment lines, recent
 * points and acquired centres. The per-kind switches exist twice: UserFlags holds the lasting
 * choice, ActiveFlags a working copy that Reset overwrites from it. Positive kind numbers address
 * the first and negative ones the second. Changes to the lasting set normally refresh the filter
 * dialog through a hook and then call Reset, so temporary overrides last only until the next such
 * change. Other code reaches the assistant through gSCData.
 */
#include "ui/commands/DraftingAssistant.h"

#include <algorithm>
#include <cmath>

#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntData.h"
#include "display/view/View.h"

namespace {

SCData gDefaultAssistant;

void InitSnapFlags(std::array<std::uint8_t, SnapKind::kSlots>& flags) {
  // Every kind starts on except snapping to faces. The kAllOff slot is a marker that
  // ToggleAllFlags sets, so it must start at 0, or the first toggle would restore instead of
  // switching off.
  flags.fill(1);
  flags[SnapKind::kOnFace] = 0;
  flags[SnapKind::kAllOff] = 0;
}

bool SamePoint(const Pt3D& a, const Pt3D& b) {
  // Compares axis by axis, not by distance, so points differing by just under 1e-6 on all three
  // axes still count as the same.
  return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6 && std::fabs(a.z - b.z) < 1e-6;
}

}  // namespace

// The target has static storage, so this pointer must not be deleted.
SCData* gSCData = &gDefaultAssistant;
namespace {
void (*gRefreshSnapFilters)() = nullptr;
}

void SetSnapFiltersRefreshHook(void (*hook)()) { gRefreshSnapFilters = hook; }
void RefreshSnapFiltersDlg() {
  // With no hook installed the refresh does nothing, so switches can change before the dialog
  // exists.
  if (gRefreshSnapFilters) gRefreshSnapFilters();
}
// One stack for the whole program, not one per SCData, so pushes and pops must be paired across
// all users.
std::vector<std::array<short, SnapKind::kSlots>> gSnapFlagStack;

SCData::SCData() {
  InitSnapFlags(UserFlags);
  SavedFlags = UserFlags;
  ActiveFlags = UserFlags;
  PickHits.Hits.assign(25, -1);
}

SCData::~SCData() { delete TempLine; }

// --- switches of the whole assistant

void SCData::SetOn(short which, short on) {
  // Zero selects tracking and any other value the assistant itself; only the latter refreshes the
  // dialog.
  if (which != 0) {
    AssistOn = on != 0 ? 1 : 0;
    RefreshSnapFiltersDlg();
  } else {
    TrackOn = on != 0 ? 1 : 0;
  }
}

short SCData::IsOn(short which) const { return which != 0 ? AssistOn : TrackOn; }

// --- per-kind switches

short SCData::SetFlag(short k, short on, short refresh) {
  const short slot = static_cast<short>(std::abs(static_cast<int>(k)));
  if (!IsValidKind(slot)) return 0;
  // A negative kind changes just the working copy, with no refresh and no Reset, since a Reset
  // would undo the override at once.
  if (k < 0) {
    const short previous = ActiveFlags[static_cast<std::size_t>(slot)];
    ActiveFlags[static_cast<std::size_t>(slot)] = on != 0 ? 1 : 0;
    return previous;
  }
  const short previous = UserFlags[static_cast<std::size_t>(k)];
  if (previous != on) {
    UserFlags[static_cast<std::size_t>(k)] = on != 0 ? 1 : 0;
    if (refresh) RefreshSnapFiltersDlg();
  }
  // Runs even when the value did not change, so setting any lasting switch drops all temporary
  // overrides.
  Reset();
  return previous;
}

short SCData::IsFlagSet(short k) const {
  if (k >= 0) return IsValidKind(k) && UserFlags[static_cast<std::size_t>(k)] ? 1 : 0;
  const int slot = -static_cast<int>(k);
  return slot < SnapKind::kSlots && ActiveFlags[static_cast<std::size_t>(slot)] ? 1 : 0;
}

void SCData::SetOnlyFlag(short k, short refresh) {
  if (k < 0) {
    // Slot 0 has no negative number of its own, so -100 stands for it. The lasting switches stay
    // untouched, and the next Reset ends this exclusive choice.
    const int slot = k == -100 ? 0 : -static_cast<int>(k);
    if (slot >= SnapKind::kSlots) return;
    ActiveFlags.fill(0);
    ActiveFlags[static_cast<std::size_t>(slot)] = 1;
    return;
  }
  if (!IsValidKind(k)) return;
  UserFlags.fill(0);
  UserFlags[static_cast<std::size_t>(k)] = 1;
  if (refresh) RefreshSnapFiltersDlg();
  Reset();
}

void SCData::ToggleFlag(short k) {
  if (k < 0 || !IsValidKind(k)) return;
  UserFlags[static_cast<std::size_t>(k)] = UserFlags[static_cast<std::size_t>(k)] ? 0 : 1;
  RefreshSnapFiltersDlg();
  Reset();
}

// The value 1 means invert, not on: Enable(1) turns a running assistant off, Enable(0) always
// turns it off, and any other value, such as 2, turns it on.
void SCData::Enable(short flip) { SetOn(1, flip == 1 ? (IsOn(1) ? 0 : 1) : flip ? 1 : 0); }

void SCData::ToggleAllFlags() {
  // The marker tells which half of the toggle is due. Kinds switched on while it is set are lost
  // on the next call, because the saved set replaces the whole array.
  if (UserFlags[SnapKind::kAllOff]) {
    UserFlags = SavedFlags;
    UserFlags[SnapKind::kAllOff] = 0;
  } else {
    SavedFlags = UserFlags;
    UserFlags.fill(0);
    UserFlags[SnapKind::kAllOff] = 1;
  }
  RefreshSnapFiltersDlg();
  Reset();
}

void SCData::ClearAllFlags() {
  for (short k = 0; k < SnapKind::kSlots; ++k) SetFlag(k, 0, 1);
}

void SCData::Reset() { ActiveFlags = UserFlags; }

void SCData::PushFlags() {
  std::array<short, SnapKind::kSlots> entry{};
  // Non-negative kinds read the lasting set, so temporary overrides are not saved. PopFlags writes
  // through SetFlag, which discards any that are active at that time.
  for (short k = 0; k < SnapKind::kSlots; ++k) entry[static_cast<std::size_t>(k)] = IsFlagSet(k);
  gSnapFlagStack.push_back(entry);
}

void SCData::PopFlags() {
  if (gSnapFlagStack.empty()) return;
  const auto entry = gSnapFlagStack.back();
  gSnapFlagStack.pop_back();
  for (short k = 0; k < SnapKind::kSlots; ++k) SetFlag(k, entry[static_cast<std::size_t>(k)], 1);
}

// --- settings

void SCData::ApplySettings(short enable, short end, short mid, short intersect, short tanPerp, short xyzAlign,
                           short onCurve, short onEdge, short onFace, short dropToPlane, short toGrid,
                           short planeFilter) {
  SetOn(1, enable);
  SetFlag(SnapKind::kEnd, end, 1);
  SetFlag(SnapKind::kMid, mid, 1);
  SetFlag(SnapKind::kIntersect, intersect, 1);
  SetFlag(SnapKind::kTangent, tanPerp, 1);
  SetFlag(SnapKind::kAlign, xyzAlign, 1);
  SetFlag(SnapKind::kOnCurve, onCurve, 1);
  SetFlag(SnapKind::kOnEdge, onEdge, 1);
  SetFlag(SnapKind::kOnFace, onFace, 1);
  DropToPlaneMode(dropToPlane);
  PlaneFilterMode(planeFilter);
  SetFlag(SnapKind::kGrid, toGrid, 1);
  // Mode 2 forgets the old snap, lines and centres without any drawing calls, as they were found
  // under the previous settings.
  ClearFeedback(2);
}

short SCData::DropToPlaneMode(short v) {
  // -1 only asks for the current value; anything else is stored as given. PlaneFilterMode follows
  // the same rule.
  if (v != -1) {
    DropToPlane = v;
    RefreshSnapFiltersDlg();
  }
  return DropToPlane;
}

short SCData::PlaneFilterMode(short v) {
  if (v != -1) {
    PlaneFilter = v;
    RefreshSnapFiltersDlg();
  }
  return PlaneFilter;
}

bool SCData::AcceptsEntity(EntData* e) const {
  // A null entity passes while the filter is off but is refused once it is on. Solids and kernel
  // surfaces pass without a check of their position, and without a work plane every entity passes.
  if (!PlaneFilter) return true;
  if (!e) return false;
  if (e->Header.Kind == EntKind::kSolid || e->Header.Kind == EntKind::kKernelSurface) return true;
  if (!gWorkPlane) return true;
  // Every defining point within 0.0001 of the work plane.
  const Pt3D o = gWorkPlane->GetOrigin(), n = gWorkPlane->GetNormal();
  const int count = e->HasPoints() ? e->GetNumDefPoints() : 0;
  // An entity without defining points cannot be shown to lie in the plane, so it is refused.
  if (count <= 0) return false;
  // With the plane at z = 5 and normal (0, 0, 1), a point at z = 5.00005 passes and one at 5.001
  // fails. Only the defining points are tested, not the shape between them.
  for (int i = 0; i < count; ++i)
    if (std::fabs(Pt3DDot(e->Pts[i] - o, n)) > 0.0001) return false;
  return true;
}

// --- snap results

Pt3D* SCData::GetPoint(Pt3D* out) const {
  if (out) *out = Snap.Point;
  return out;
}

short SCData::GetSnapFrame(Pt3D axes[3]) const {
  if (Snap.Kind != SnapKind::kOnFace || !axes) return 0;
  Pt3D n = Snap.Direction;
  if (n.Normalize() == 0) return 0;
  // Any unit vector across the normal, then the third one across both.
  const Pt3D helper = std::fabs(n.x) < 0.9 ? Pt3D{1, 0, 0} : Pt3D{0, 1, 0};
  // The helper switches to Y when the normal is close to X, because the cross product of
  // near-parallel vectors is almost zero and has no usable direction. For normal (0, 0, 1) the
  // helper is X, giving axes (0, -1, 0), (1, 0, 0) and (0, 0, 1), a right-handed frame.
  Pt3D a = Pt3DCross(helper, n);
  a.Normalize();
  axes[0] = a;
  axes[1] = Pt3DCross(n, a);
  axes[2] = Snap.Direction;
  return 1;
}

void SCData::SetReferencePoint(const Pt3D* p, char set) {
  // A null point keeps the stored one and changes only whether it counts as set.
  if (p) RefPoint = *p;
  RefSet = set != 0 ? 1 : 0;
}

void SCData::GetCursor(short* x, short* y) const {
  if (x) *x = Snap.CursorX;
  if (y) *y = Snap.CursorY;
}

Pt3D SCData::CursorPoint(short x, short y, bool grid) {
  // Without a view the window's pixels are model units, y up.
  Pt3D p{static_cast<double>(x), -static_cast<double>(y), 0.0};
  if (gCurView) ViewClass::ScreenToModel(gCurView, x, y, &p.x, &p.y, &p.z);
  if (gWorkPlane) {
    // Projecting along the view keeps the point under the cursor; grid rounding comes second so
    // that it starts from a point in the plane. Without a work plane the grid request has no
    // effect.
    gWorkPlane->ProjectAlongView(p, &p);
    if (grid) gWorkPlane->SnapToGrid(&p.x, &p.y, &p.z);
  }
  return p;
}

// --- recent snaps and alignment state

void SCData::AddRecentSnap(const Pt3D* p, EntData*) {
  if (!RecentSnapsOn || !p) return;
  // A repeated point keeps its old place in the list, so it is still dropped first when its turn
  // comes.
  for (int i = 0; i < RecentSnapCount; ++i)
    if (SamePoint(RecentSnaps[static_cast<std::size_t>(i)], *p)) return;
  if (RecentSnapCount >= kRecentSnaps) {
    // A full list loses its oldest entry: the rest move down one slot and the new point takes the
    // last.
    std::move(RecentSnaps.begin() + 1, RecentSnaps.end(), RecentSnaps.begin());
    RecentSnapCount = kRecentSnaps - 1;
  }
  RecentSnaps[static_cast<std::size_t>(RecentSnapCount++)] = *p;
}

short SCData::AddAlignLine(const Pt3D* from, const Pt3D* to, short hint, double angle) {
  if (!from || !to) return 0;
  SCGuideBlock& g = Align.Lines;
  // Lines are told apart by angle alone, compared exactly, so a second line at the same angle is
  // refused even from another point. A full block refuses new lines instead of dropping the
  // oldest.
  for (int i = 0; i < g.Count; ++i)
    if (g.Angle[static_cast<std::size_t>(i)] == angle) return 0;
  if (g.Count >= kMaxAlignLines) return 0;
  const auto i = static_cast<std::size_t>(g.Count);
  g.From[i] = *from;
  g.To[i] = *to;
  g.Hint[i] = hint;
  g.Angle[i] = angle;
  ++g.Count;
  return 1;
}

short SCData::SetAlignFrame(const Pt3D* origin, const Pt3D* dirA, const Pt3D* dirB) {
  if (!origin || !dirA || !dirB) return 0;
  Align.FrameOrigin = *origin;
  // The axes are kept as points, not directions: origin (1, 2, 0) with dirA (1, 0, 0) stores (2,
  // 2, 0).
  Align.FrameAxisA = *origin + *dirA;
  Align.FrameAxisB = *origin + *dirB;
  Align.FrameSet = 1;
  return 1;
}

// --- resetting

void SCData::ResetSnap() {
  // Lighter than ClearFeedback: recent snaps, acquired centres and the alignment frame survive,
  // and nothing is drawn.
  ToolPtCount = 0;
  PickHits.Entity = nullptr;
  PickHits.HitCount = 0;
  HitEnt1 = HitEnt2 = HitCurve1 = HitCurve2 = nullptr;
  Snap.ScreenX = Snap.ScreenY = -1;
  ShownSnap.ScreenX = ShownSnap.ScreenY = -1;
  Align.Lines.Count = 0;
}

void SCData::ClearFeedback(short mode) {
  // Modes 10 and 11 only touch the display and keep all state. Mode 2 clears the state silently,
  // and any other mode does both.
  if (mode == 11) {
    UpdateFeedback(0);
    return;
  }
  if (mode == 10) {
    UpdateFeedback(10);
    for (int i = 0; i < CentreCount; ++i) DrawSnapMarker(&Centres[static_cast<std::size_t>(i)], SnapKind::kAcquiredCentre);
    return;
  }
  if (mode != 2) UpdateFeedback(0);
  Snap.FaceFound = 0;
  ShownSnap.FaceFound = 0;
  RecentSnapCount = 0;
  Align.Lines.Count = 0;
  Align.Lines.Crossing = 0;
  ShownCrossing = 0;
  ShownSnap.ScreenX = -1;
  Snap.ScreenX = -1;
  ToolPtCount = 0;
  ShownLines.Count = 0;
  Align.FrameSet = 0;
  if (mode != 2)
    for (int i = 0; i < CentreCount; ++i) DrawSnapMarker(&Centres[static_cast<std::size_t>(i)], SnapKind::kAcquiredCentre);
  // The count is zeroed after the marker loop, which needs it to reach the centres.
  CentreCount = 0;
}

// --- helpers of the tracking

void SCData::SetRecentPoints(const Pt3D* points, int n) {
  if (!UseToolPts) return;
  if (!points || n <= 0) {
    ToolPtCount = 0;
    return;
  }
  // Keeps the last points when there are too many: with kToolPoints + 2 given, the first two are
  // skipped and the order of the rest is preserved.
  const int kept = std::min(n, kToolPoints);
  std::copy(points + (n - kept), points + n, ToolPts.begin());
  ToolPtCount = kept;
}

short SCData::AcquireCentre(const Pt3D* p) {
  if (!p) return 0;
  for (int i = 0; i < CentreCount; ++i)
    if (SamePoint(Centres[static_cast<std::size_t>(i)], *p)) return 0;
  if (CentreCount >= kCentres) {
    // The marker call for the oldest centre must come before the shift, which overwrites slot 0.
    DrawSnapMarker(&Centres[0], SnapKind::kAcquiredCentre);
    std::move(Centres.begin() + 1, Centres.end(), Centres.begin());
    CentreCount = kCentres - 1;
  }
  Centres[static_cast<std::size_t>(CentreCount++)] = *p;
  DrawSnapMarker(p, SnapKind::kAcquiredCentre);
  return 1;
}

short IsNearerToEye(const Pt3D* a, const Pt3D* b) {
  if (!a || !b) return 0;
  if (!gCurView) return a->z >= b->z ? 1 : 0;
  // Depth along the viewing direction, measured from the eye.
  const Pt3D toward = gCurView->ViewDirection();
  // The smaller depth wins and a tie goes to a. With the eye at (0, 0, 10) and direction (0, 0,
  // 1), points at z = 4 and z = 1 have depths 6 and 9, so the first is nearer.
  const double da = Pt3DDot(gCurView->eye - *a, toward), db = Pt3DDot(gCurView->eye - *b, toward);
  return da <= db ? 1 : 0;
}

