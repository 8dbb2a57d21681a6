/*
 * Finds geometric relations that already hold, within a tolerance, among the curves and points of
 * a list and turns them into constraints. The pairwise passes first gather the pairs already
 * linked by their constraint code, then test the pairs of the list and note each constraint made,
 * so that meeting the same pair in reverse order adds nothing. The per-curve pass keeps no such
 * set and asks about each line's constraints as it goes. Its perpendicular step looks only at
 * curves joined to the line by coincident constraints, so the coincident pass has to run before
 * it.
 */
#include "cad_entities/curves/AutoConstraints.h"

#include <cmath>
#include <unordered_set>

#include "base/LanguageText.h"
#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/DCMClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/ListExtents.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/ConstraintPlacement.h"
#include "cad_entities/curves/CurveIntersect.h"
#include "undo/UndoAction.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kCoincidentUndoText = 4868;
// The cosine of about 15 degrees: directions 10 degrees apart (0.985) count as tangent, 20 degrees
// apart (0.940) do not.
constexpr double kParallelCosine = 0.9659;
constexpr double kAxisCosine = 0.9999999;
constexpr double kPerpendicularCosine = 0.00001;
constexpr double kSameCircle = 0.001;
constexpr int kCurveClass = 1;

// The constraints of one code among the geometries of a pass, by the pairs
// (and single geometries) they link: a pass asks it instead of walking the
// links of both geometries for every pair it tries.
class ConstraintPairs {
 public:
  ConstraintPairs(const EntityList& list, std::int16_t code) {
    EntityList found;
    for (EntData* e : list) CollectConstraints(e, code, found, false, false);
    for (EntData* c : found) Add(c);
  }
  bool Allowed(const EntData* a, const EntData* b) const { return !pairs_.contains(KeyOf(a, b)); }
  // A constraint with three sources A, B and C blocks AB, AC and BC; one with a single source
  // blocks no pair. Null is accepted, so a creation that gave nothing leaves its pair open for the
  // reverse visit.
  void Add(EntData* constraint) {
    if (!constraint) return;
    EntData* sources[3] = {};
    for (int n = 0; n < 3; ++n) sources[n] = LinkSource(constraint, LINK_CONSTRAINTS, n + 1);
    for (int i = 0; i < 3; ++i)
      for (int j = i + 1; j < 3; ++j)
        if (sources[i] && sources[j]) pairs_.insert(KeyOf(sources[i], sources[j]));
  }

 private:
  struct Key {
    const EntData* low;
    const EntData* high;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const noexcept {
      const std::hash<const void*> h;
      return h(k.low) * 31u ^ h(k.high);
    }
  };
  // Ordering the two addresses gives (a, b) and (b, a) the same key.
  static Key KeyOf(const EntData* a, const EntData* b) { return a < b ? Key{a, b} : Key{b, a}; }
  std::unordered_set<Key, KeyHash> pairs_;
};

bool IsKind(const EntData* e, int kind) { return e && e->Header.Kind == kind; }
bool IsCurveOrPoint(const EntData* e) {
  const int k = e ? GeometryClass(e) : 0;
  return k == kCurveClass || k == EntKind::kPoint;
}

// The selection is put into the caller's own list, so later passes given that list work on the
// same entities.
void FillFromSelection(EntityList& list) {
  if (list.empty()) CollectSelection(1, &list);
}

void RecordForUndo(const EntityList& list) {
  for (EntData* e : list) {
    e->UndoAction(UNDO_MISC_DATA, 0);
    e->UndoAction(UNDO_PTS, 0);
  }
}

// A zero vector comes back unchanged rather than divided by zero; its cosine with anything is then
// 0.
Pt3D Normalised(const Pt3D& v) {
  const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return length > 0 ? Pt3D{v.x / length, v.y / length, v.z / length} : v;
}
// The sign is dropped because a curve's direction of travel does not matter: (1,0,0) and (-2,0,0)
// give 1.
double AbsCosine(const Pt3D& a, const Pt3D& b) {
  const Pt3D u = Normalised(a), v = Normalised(b);
  return std::fabs(u.x * v.x + u.y * v.y + u.z * v.z);
}

Pt3D LineDirection(const EntData* line) {
  return Normalised(Pt3D{line->Pts[1].x - line->Pts[0].x, line->Pts[1].y - line->Pts[0].y,
                         line->Pts[1].z - line->Pts[0].z});
}
bool IsUsableLine(const EntData* e) { return IsKind(e, EntKind::kLine) && e->Pts && e->NumDefPts >= 2; }

// The unit tangent of the curve at its point nearest to p.
bool TangentNear(EntData* geometry, const Pt3D& p, Pt3D* tangent) {
  auto* curve = dynamic_cast<CurveClass*>(geometry);
  if (!curve) return false;
  Pt3D foot;
  double t = 0;
  *tangent = Pt3D{};
  curve->ClosestPoint(0, p, &foot, tangent, &t);
  // A zero tangent is refused because its cosine of 0 would pass for a right angle.
  return tangent->x != 0 || tangent->y != 0 || tangent->z != 0;
}

bool TangentAt(EntData* a, EntData* b, const Pt3D& p) {
  Pt3D ta, tb;
  return TangentNear(a, p, &ta) && TangentNear(b, p, &tb) && AbsCosine(ta, tb) > kParallelCosine;
}

void AutoAxis(EntData* curve, bool x) {
  if (!ConstraintAllowed(curve, nullptr, ConstraintCode::kOffset) || !IsUsableLine(curve)) return;
  const Pt3D axis = WorkPlaneAxis(x);
  if (AbsCosine(LineDirection(curve), axis) > kAxisCosine) x ? ApplyHorizontal(curve) : ApplyVertical(curve);
}

void AutoPerpendicular(EntData* curve) {
  for (const std::int16_t code : {ConstraintCode::kOffset, ConstraintCode::kPerpendicularLines,
                                  ConstraintCode::kPerpendicular, ConstraintCode::kHorizontal,
                                  ConstraintCode::kVertical})
    if (!ConstraintAllowed(curve, nullptr, code)) return;
  if (!IsUsableLine(curve)) return;
  EntityList coincident;
  // Only geometries sharing a coincident constraint with the line are candidates; a curve that
  // merely crosses it is not considered.
  CollectConstraints(curve, ConstraintCode::kCoincident, coincident, true, false);
  const Pt3D direction = LineDirection(curve);
  for (EntData* c : coincident) {
    EntData* other = OtherConstraintEnd(c, curve);
    Pt3D tangent;
    if (!other || GeometryClass(other) != kCurveClass || !TangentNear(other, curve->Pts[0], &tangent)) continue;
    // The angle may miss 90 degrees by only about 0.0006 degrees, and neither of the two
    // perpendicular codes may be refused for the pair.
    if (AbsCosine(tangent, direction) < kPerpendicularCosine &&
        ConstraintAllowed(curve, other, ConstraintCode::kPerpendicular) &&
        ConstraintAllowed(curve, other, ConstraintCode::kPerpendicularLines))
      CreatePerpendicular(curve, other, 0, 0);
  }
}

bool SameCentre(CircleClass* a, CircleClass* b) {
  Pt3D ca, cb;
  return a->GetCenter(&ca) && b->GetCenter(&cb) && Pt3DDistance(ca, cb) < kSameCircle;
}

// Every ordered pair of different circles of the list.
template <typename Fn>
void ForCirclePairs(const EntityList& list, Fn fn) {
  for (EntData* i : list)
    for (EntData* j : list) {
      auto* a = IsKind(i, EntKind::kCircle) ? dynamic_cast<CircleClass*>(i) : nullptr;
      auto* b = IsKind(j, EntKind::kCircle) ? dynamic_cast<CircleClass*>(j) : nullptr;
      if (a && b && a != b) fn(a, b);
    }
}

}  // namespace

double AutoTolerance(const EntityList& list) {
  zolList entities;
  for (EntData* e : list) entities.Add(e);
  double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
  GetListExtents(&entities, 1, &x0, &y0, &z0, &x1, &y1, &z1);
  // An inverted box holds nothing to measure. Otherwise a box of 30 by 40 by 0 has a diagonal of
  // 50 and gives a tolerance of 0.5.
  if (x0 > x1 || y0 > y1 || z0 > z1) return 0;
  return kAutoToleranceFactor * std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0) + (z1 - z0) * (z1 - z0));
}

void CoincidentPass(EntityList& list, bool recordUndo, double tolerance) {
  FillFromSelection(list);
  // This must follow the filling, so that a list taken from the selection is measured with its
  // entities in it.
  if (tolerance == kAutoTolerance) tolerance = AutoTolerance(list);
  // Without an undo manager, both the recording and the group are skipped even when recordUndo is
  // set.
  UndoManager* undo = recordUndo ? static_cast<UndoManager*>(gUndo) : nullptr;
  if (undo) {
    RecordForUndo(list);
    undo->BeginGroup(LanguageText(kCoincidentUndoText).c_str(), 1);
  }
  ConstraintPairs made(list, ConstraintCode::kCoincident);
  for (EntData* i : list)
    for (EntData* j : list) {
      if (i == j || !IsCurveOrPoint(i) || !IsCurveOrPoint(j)) continue;
      if (CurveTouchPoint(i, j, nullptr, tolerance, nullptr, nullptr) && made.Allowed(i, j))
        made.Add(CreateCoincidentAuto(i, j, tolerance));
    }
  if (undo) undo->CloseGroup();
}

void PerCurvePass(EntityList& list) {
  FillFromSelection(list);
  for (EntData* curve : list) {
    AutoAxis(curve, true);
    AutoAxis(curve, false);
    AutoPerpendicular(curve);
  }
}

void TangentPass(EntityList& list, bool recordUndo) {
  FillFromSelection(list);
  if (recordUndo) RecordForUndo(list);
  ConstraintPairs made(list, ConstraintCode::kTangent);
  for (EntData* i : list)
    for (EntData* j : list) {
      EntData* a = ResolveGeometry(i, 0);
      EntData* b = ResolveGeometry(j, 0);
      // Two lines are left out because any nearly parallel pair that touches would pass as
      // tangent. Entries resolving to the same geometry are skipped too.
      if (!a || !b || a == b || (IsKind(a, EntKind::kLine) && IsKind(b, EntKind::kLine))) continue;
      Pt3D p;
      // The touch test comes first because it supplies p, where both tangents are compared.
      // Geometry is tested on the resolved curves, but the constraint and its pair use the list's
      // own entries.
      if (CurveTouchPoint(a, b, nullptr, kTouchTolerance, nullptr, &p) && made.Allowed(i, j) && TangentAt(a, b, p))
        made.Add(CreateTangent(i, j, 0, 0));
    }
}

void ConcentricPass(EntityList& list, bool recordUndo) {
  FillFromSelection(list);
  if (recordUndo) RecordForUndo(list);
  ConstraintPairs made(list, ConstraintCode::kConcentric);
  ForCirclePairs(list, [&](CircleClass* a, CircleClass* b) {
    if (made.Allowed(a, b) && SameCentre(a, b)) made.Add(CreateConcentric(a, b, 0, 0));
  });
}

void EqualRadiusPass(EntityList& list) {
  FillFromSelection(list);
  ConstraintPairs made(list, ConstraintCode::kEqualRadius);
  ForCirclePairs(list, [&](CircleClass* a, CircleClass* b) {
    // Radii 5 and 5.0005 count as equal, 5 and 5.002 do not. Pairs are judged singly, so three
    // equal circles can receive three constraints.
    if (!made.Allowed(a, b) || std::fabs(a->GetRadius() - b->GetRadius()) >= kSameCircle) return;
    made.Add(AddConstraint(new DCMClass(ConstraintCode::kEqualRadius), {a, b}, true));
  });
}

void RunAutoPasses(EntityList& list) {
  const double tolerance = AutoTolerance(list);
  // Zero is taken literally here, unlike kAutoTolerance: exact contacts are constrained first, and
  // the second run adds pairs that meet only within the wider tolerance.
  CoincidentPass(list, false, 0);
  CoincidentPass(list, false, tolerance);
  PerCurvePass(list);
  TangentPass(list, false);
  ConcentricPass(list, false);
  EqualRadiusPass(list);
}
