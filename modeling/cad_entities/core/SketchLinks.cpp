/*
 * Walks the links between a sketch's solid, curves, dimensions and constraints, and carries
 * deletions along them. LinkSource and LinkDependant fetch the n-th link of a kind, counted from
 * 1, and a null result ends a walk. The collectors append to the caller's list without clearing
 * it. PropagateSketchChange and the two functions that delete constraints use these walks and
 * change entities through DeleteOrSet, which either records the deletion for undo or writes the
 * state directly.
 */
#include "cad_entities/core/SketchLinks.h"

#include <algorithm>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/DCMClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SketchKinds.h"
#include "cad_entities/core/UndoRecorder.h"

namespace {

constexpr std::uint8_t kSketchConstructionPen = 4;

bool Live(const EntData* e) { return e && e->Header.Deleted == 0; }
bool SketchLinksIsCurve(const EntData* e) { return e && GeometryClass(e) == 1; }
bool IsCurveOrPoint(const EntData* e) { return SketchLinksIsCurve(e) || (e && e->Header.Kind == EntKind::kPoint); }

// A dimension's n-th measured geometry: by LINK_DIMENSION, else LINK_DIM_TEXT.
EntData* MeasuredSource(EntData* dimension, int n) {
  EntData* source = LinkSource(dimension, LINK_DIMENSION, n);
  return source ? source : LinkSource(dimension, LINK_DIM_TEXT, n);
}

// The live sketch solid among the entity's first dependant of the kind.
EntData* SketchDependant(EntData* e, std::uint8_t kind) {
  EntData* d = LinkDependant(e, kind, 1);
  return Live(d) && IsSketchSolid(d) ? d : nullptr;
}

// With useUndo and a recorder the deletion goes into the open undo group,
// which applies it; otherwise the state is written. Only a live entity is
// recorded: undoing the group revives whatever it recorded.
void DeleteOrSet(EntData* e, std::uint8_t state, bool useUndo) {
  if (useUndo && gUndoRecorder) {
    // State 0 or an entity already deleted passes through here with nothing done, and the number
    // in state is not recorded.
    if (state != 0 && e->Header.Deleted == 0) gUndoRecorder->RecordFlag(e, UndoFlag::kDelete);
    return;
  }
  e->Header.Deleted = state;
}

void Repaint(EntData* e) { e->Draw(5); }

}  // namespace

// Folds the curve kinds into 1 and returns any other kind unchanged, so a caller can compare the
// result with 1 or with an EntKind value; null gives 0.
int GeometryClass(const EntData* entity) {
  if (!entity) return 0;
  const int kind = entity->Header.Kind;
  const bool curve = (kind >= EntKind::kLine && kind <= EntKind::kEllipse) || kind == EntKind::kKernelCurve ||
                     kind == EntKind::kBSpline;
  return curve ? 1 : kind;
}

bool IsSketchSolid(const EntData* entity) {
  return entity && entity->Header.Kind == EntKind::kSolid && entity->Header.SubType == kSolidSubtypeSketchSolid;
}

EntData* LinkSource(EntData* entity, std::uint8_t kind, int n) {
  EntData* out = nullptr;
  return entity && LINK_GetPLink(entity->Links, kind, n, &out) ? out : nullptr;
}

EntData* LinkDependant(EntData* entity, std::uint8_t kind, int n) {
  EntData* out = nullptr;
  return entity && LINK_GetCLink(entity->Links, kind, n, &out) ? out : nullptr;
}

void CollectAttachedDimensions(EntData* entity, EntityList& list) {
  // The walk stops at the first n that neither link kind has. A deleted dimension is stepped over
  // and does not end it.
  for (int n = 1;; ++n) {
    EntData* d = LinkDependant(entity, LINK_DIMENSION, n);
    if (!d) d = LinkDependant(entity, LINK_DIM_TEXT, n);
    if (!d) return;
    if (Live(d)) AddUnique(list, d);
  }
}

int AddUnique(EntityList& list, EntData* item) {
  if (std::find(list.begin(), list.end(), item) != list.end()) return 0;
  list.push_back(item);
  return 1;
}

EntData* FindDrivenSolid(EntData* entity) {
  EntData* e = entity;
  if (!e) return nullptr;
  if (e->Header.Kind == EntKind::kDimension) {
    // Once e is a curve or point its kind ends the loop, so the first measured geometry wins and
    // the second is tried only when the first is neither.
    for (int n = 1; n <= 2 && e->Header.Kind == EntKind::kDimension; ++n) {
      EntData* source = MeasuredSource(entity, n);
      if (IsCurveOrPoint(source)) e = source;
    }
  }
  if (e->Header.Kind == EntKind::kConstraint) {
    EntData* first = LinkSource(e, LINK_CONSTRAINTS, 1);
    EntData* second = LinkSource(e, LINK_CONSTRAINTS, 2);
    if (SketchLinksIsCurve(first)) e = first;
    // With curves at both ends the second one decides; points are not followed from a constraint.
    if (SketchLinksIsCurve(second)) e = second;
  }
  if (e->Header.Kind == EntKind::kSurface && e->Header.SubType == kSurfaceSubtypeSketchPlane)
    if (EntData* sketch = SketchDependant(e, LINK_SKETCH)) return sketch;
  if (!IsCurveOrPoint(e)) return nullptr;
  if (EntData* sketch = SketchDependant(e, LINK_SKETCH)) return sketch;
  // Reached by a curve or point with no live sketch solid as its first LINK_SKETCH dependant, such
  // as a line attached through the axis link.
  return SketchDependant(e, LINK_SKETCH_AXIS);
}

void CollectConstraints(EntData* entity, std::int16_t type, EntityList& list, bool unique, bool includeDeleted) {
  for (int n = 1;; ++n) {
    EntData* c = LinkDependant(entity, LINK_CONSTRAINTS, n);
    if (!c) return;
    if (c->Header.Kind != EntKind::kConstraint || (!includeDeleted && !Live(c))) continue;
    const auto* constraint = dynamic_cast<const DCMClass*>(c);
    // A constraint that is not a DCMClass has no code to compare, so it is taken only when any
    // type is asked for.
    if (type != kAnyConstraintType && (!constraint || constraint->ConstraintCode != type)) continue;
    // Without unique, a constraint linked twice to the entity is listed twice.
    if (unique)
      AddUnique(list, c);
    else
      list.push_back(c);
  }
}

// For a constraint between A and B, A gives B and B gives A. If both ends are the entity, or the
// other is missing, the result is null.
EntData* OtherConstraintEnd(EntData* constraint, EntData* entity) {
  EntData* second = LinkSource(constraint, LINK_CONSTRAINTS, 2);
  if (second && second != entity) return second;
  EntData* first = LinkSource(constraint, LINK_CONSTRAINTS, 1);
  return first && first != entity ? first : nullptr;
}

EntData* CollectSketchMembers(EntityList& list, EntData* entity) {
  if (!entity) return nullptr;
  EntData* reached = entity;
  EntData* sketch = nullptr;
  if (reached->Header.Kind == EntKind::kDimension) {
    reached = sketch = FindDrivenSolid(reached);
    if (!reached) return nullptr;
  }
  // If no live solid depends on the entity, reached stays the entity itself: its own LINK_SKETCH
  // sources are gathered and the result is null.
  if (reached->Header.Kind != EntKind::kSolid) {
    EntData* d = LinkDependant(reached, LINK_SKETCH, 1);
    if (Live(d) && d->Header.Kind == EntKind::kSolid) reached = sketch = d;
  } else {
    sketch = reached;
  }
  for (int n = 1;; ++n) {
    EntData* s = LinkSource(reached, LINK_SKETCH, n);
    if (!s) break;
    if (Live(s) && !s->Header.Member && IsCurveOrPoint(s)) AddUnique(list, s);
  }
  return sketch;
}

void CollectSketchDimensions(EntData* sketch, const EntityList& curves, EntityList& list) {
  // If this finds no sketch either, the first walk is skipped and only dimensions attached to the
  // curves are collected.
  if (!sketch && !curves.empty()) sketch = FindDrivenSolid(curves.front());
  for (int n = 1; sketch; ++n) {
    EntData* s = LinkSource(sketch, LINK_SKETCH, n);
    if (!s) break;
    if (Live(s) && !s->Header.Member && GeometryClass(s) == EntKind::kDimension) AddUnique(list, s);
  }
  for (EntData* curve : curves) CollectAttachedDimensions(curve, list);
}

void CollectSketchSolids(EntityList& list) {
  if (!gEntList) return;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (EntData* x = e->GetEnt(); Live(x) && IsSketchSolid(x)) list.push_back(x);
}

// Pairs the lists by position: with originals A, B, C and copies a, b, entity B gives b, while C
// gives null because the copies are shorter.
EntData* MapToCopy(const EntityList& originals, const EntityList& copies, const EntData* entity) {
  const auto at = std::find(originals.begin(), originals.end(), entity);
  if (at == originals.end()) return nullptr;
  const auto index = static_cast<std::size_t>(at - originals.begin());
  return index < copies.size() ? copies[index] : nullptr;
}

short PropagateSketchChange(EntData* entity, std::uint8_t state, bool useUndo) {
  // Most entities of a large deletion take part in no sketch.
  if (!entity || !entity->Links) return 1;
  const int geometry = GeometryClass(entity);
  if (geometry == EntKind::kDimension || geometry == 1) {
    EntityList constraints;
    // Gathered in full before any state changes; constraints already deleted are left out and keep
    // their state.
    CollectConstraints(entity, kAnyConstraintType, constraints, false, false);
    for (EntData* c : constraints) {
      Repaint(c);
      DeleteOrSet(c, state, useUndo);
    }
    // The dimension's variable goes with the equations, which keep none yet.
    // A restored curve's dimensions come back through their own undo
    // actions; one deleted before the curve stays deleted.
    if (geometry == EntKind::kDimension || state == 0) return 1;
    for (std::uint8_t kind : {LINK_DIMENSION, LINK_DIM_TEXT})
      for (int n = 1;; ++n) {
        // Dimensions are changed while the walk goes on, so n stays right only as long as deleting
        // one leaves its links in place.
        EntData* d = LinkDependant(entity, kind, n);
        if (!d) break;
        Repaint(d);
        DeleteOrSet(d, state, useUndo);
      }
    return 1;
  }
  if (!IsSketchSolid(entity)) return 1;
  EntityList gathered;
  for (int n = 1;; ++n) {
    EntData* s = LinkSource(entity, LINK_SKETCH, n);
    if (!s) break;
    AddUnique(gathered, s);
    // Deleted constraints are asked for too, because the loop below changes only entities that
    // already carry a deletion state.
    CollectConstraints(s, kAnyConstraintType, gathered, true, true);
  }
  for (EntData* e : gathered) {
    Repaint(e);
    // Deleting puts the sketch mark on members already deleted and leaves live ones alone. With
    // state 0 only marked entities go to DeleteOrSet, so a member with another deletion state
    // keeps it.
    if (state != 0 && e->Header.Deleted != 0)
      e->Header.Deleted = kDeletedWithSketch;
    else if (e->Header.Deleted == kDeletedWithSketch)
      DeleteOrSet(e, state, useUndo);
  }
  return 1;
}

void DeleteConstraintsOf(EntData* entity, bool useUndo) {
  EntityList constraints;
  CollectConstraints(entity, kAnyConstraintType, constraints, true, false);
  for (EntData* c : constraints) {
    Repaint(c);
    DeleteOrSet(c, 1, useUndo);
  }
}

void DeleteConstraintsOfType(EntData* entity, std::int16_t type, bool useUndo) {
  EntityList constraints;
  CollectConstraints(entity, type, constraints, true, false);
  // Written directly, the state is 2 here and 1 in DeleteConstraintsOf; with a recorder both
  // record the same flag. Nothing is repainted here.
  for (EntData* c : constraints) DeleteOrSet(c, 2, useUndo);
}

short SketchPickFilter(const EntData* entity, short mode) {
  if (mode != 1 || !entity || !globals || !globals->SketchMode) return 1;
  // The comparison binds before the conditional: a locked entity whose third pen value is 1 gives
  // 0 and is refused, while a locked one with 4, or any unlocked one, gives 1.
  return entity->Header.Locked && entity->Header.Pen.GetValue3() != kSketchConstructionPen ? 0 : 1;
}
