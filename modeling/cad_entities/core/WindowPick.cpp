/*
 * Turns a pick rectangle or a click square into changes of the selection held by gSelect. Both
 * kinds of pick walk the current list from its tail, filter with AdmitsForPick and let an entity
 * test itself into a slot of gSelect's Candidates. A window pick reuses slot 0 and applies a hit
 * at once, while a click gathers candidates, drops hidden ones, reduces the list and then marks or
 * applies what is left. AddPicked, UnpickSub and ToggleReferences keep the selection records, the
 * Selected byte and the entity's references in step. AddPicked does nothing while CandidateCount
 * is 0, so callers set the count first.
 */
#include "cad_entities/core/WindowPick.h"

#include <algorithm>
#include <vector>

#include "base/Log.h"
#include "cad_entities/core/ActiveContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/SeenCandidates.h"
#include "cad_entities/core/SketchKinds.h"
#include "display/view/View.h"
#include "math/Pt3DGeometry.h"
#include "preferences/DrawingPrefs.h"

namespace {

// Limit for the search for the nearest candidate: a hit at this distance from the eye or farther
// never wins.
constexpr double kWindowPickFarAway = 1e7;
// A bit of Header.DisplayFlags. AddPicked turns hits on defining points into references only while
// it is set and the set is in sub-item mode.
constexpr std::uint8_t kPointEditBit = 0x01;
constexpr short kRepaint = 5;
constexpr short kDrawPlain = 0;

bool IsBody(const EntData* e) {
  return e->Header.Kind == EntKind::kSolid || e->Header.Kind == EntKind::kKernelSurface;
}

bool IsFeatureSolid(const EntData* e) {
  return e->Header.Kind == EntKind::kSolid && e->Header.SubType == kSolidSubtypeSketchSolid;
}

bool AsksEdges(const SelectRequest& r) { return (r.PickFlags & (kPickEdges | kPickEdgesAndFaces)) != 0; }
bool AsksFaces(const SelectRequest& r) { return (r.PickFlags & (kPickFaces | kPickEdgesAndFaces)) != 0; }

// Only the id is compared, not the kind the reference was stored with.
bool HasReference(const EntData* e, std::int32_t id) {
  for (int i = 0; i < e->NumPointRefs; ++i)
    if (e->PointRefs[i].index == id) return true;
  return false;
}

void MakeDrawingTarget() {
  if (const auto target = GetPickLoopHooks().drawingTarget) target();
}

// Walks the current list from the most recently created entity.
template <class Visit>
void ForEachFromTail(Visit visit) {
  // The link to the previous element is read after the visit, so a visitor may change the
  // selection but must not take the current element off the list. Returning false ends the walk,
  // true goes on.
  if (!gEntList) return;
  for (EntListElement* el = gEntList->Tail(); el; el = el->Prev())
    if (EntData* e = el->GetEnt(); e && !visit(e)) return;
}

void WindowPickWhole(const double rect[4], const SelectRequest& request) {
  SelectSet& set = *gSelect;
  ForEachFromTail([&](EntData* e) {
    if (request.SelectValue == 2 && e->Header.Selected == 1) return true;
    if (!AdmitsForPick(e, request)) return true;
    PickRecord& candidate = set.Candidates[0];
    if (PickEntity(&request, e, rect, &candidate)) {
      // AddPicked returns at once on a count of 0, so the count has to be set before the call.
      set.CandidateCount = 1;
      AddPicked(request, e, candidate, 1);
    }
    return true;
  });
}

// Two tests decide: PickEntity first, then the entity's own Pick. The record is initialised again
// between them so that nothing the failed first test wrote mixes with the second result.
void WindowPickCrossing(const double rect[4], const SelectRequest& request) {
  SelectSet& set = *gSelect;
  ForEachFromTail([&](EntData* e) {
    if (!AdmitsForPick(e, request)) return true;
    PickRecord& candidate = set.Candidates[0];
    PickRecord::Init(&candidate);
    bool hit = PickEntity(&request, e, rect, &candidate) != 0;
    if (!hit) {
      PickRecord::Init(&candidate);
      // Defining points inside alone do not make a crossing.
      hit = e->Pick(&request, rect, &candidate) != 0 && candidate.Kind != kHitDefiningPoints;
    }
    if (hit) {
      set.CandidateCount = 1;
      AddPicked(request, e, candidate, 0);
    }
    return true;
  });
}

void WindowPickPoints(const double rect[4], const SelectRequest& request) {
  SelectSet& set = *gSelect;
  SelectRequest points = request;
  // Works on a copy, so that switching geometry off for this pass leaves the caller's request as
  // it was.
  points.PickGeometry = 0;
  ForEachFromTail([&](EntData* e) {
    if (e->Header.Kind == EntKind::kPoint || e->Header.Selected) return true;
    if (!AdmitsForPick(e, points)) return true;
    PickRecord& candidate = set.Candidates[0];
    PickRecord::Init(&candidate);
    if (!e->Pick(&points, rect, &candidate) || candidate.Kind != kHitDefiningPoints) return true;
    // An entity with all its points covered is left out, unless it has just one. With 4 defining
    // points, 2 hits go on to become references and 4 hits are skipped; 1 hit of 1 goes on.
    if (candidate.HitCount >= e->NumDefPts && e->NumDefPts != 1) return true;
    // A record is added only when at least one id was new; if the call merely removed references,
    // there is nothing to record.
    if (ToggleReferences(e, candidate.HitCount, candidate.Hits.data(), 0)) set.AddRecord(candidate, 0, 0);
    return true;
  });
}

// The candidate whose first hit point lies nearest the eye moves to the
// front; of equals the first stays.
void KeepNearest(SelectSet& set) {
  // Without a current view there is no eye to measure from, and the candidates stay as they are.
  if (!gCurView) return;
  const Pt3D eye = gCurView->eye;
  int best = 0;
  double bestDistance = kWindowPickFarAway;
  for (int i = 0; i < set.CandidateCount; ++i) {
    const double d = Pt3DDistance(set.Candidates[i].HitPoints[0], eye);
    // The strict comparison keeps the earlier of two equals: distances 50, 20, 20 choose index 1.
    // If no hit is nearer than the limit, slot 0 stays.
    if (d < kWindowPickFarAway && d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  if (best != 0) PickRecord::Copy(set.Candidates[best], &set.Candidates[0]);
  set.CandidateCount = 1;
}

// A solid or kernel surface picked by faces keeps only its first face.
void KeepFirstFace(const SelectRequest& request, PickRecord& candidate) {
  const EntData* e = candidate.Entity;
  if (!e || !IsBody(e) || !(request.PickFlags & kPickFaces)) return;
  if (candidate.Kind == kHitFaces && candidate.HitCount > 1) candidate.HitCount = 1;
}

// Each further hit of a multi-hit candidate becomes a candidate of its own
// while there is room.
void SplitHits(SelectSet& set, int i) {
  PickRecord& c = set.Candidates[i];
  // HitCount can be larger than the number of ids the record stores, so it is capped before Hits
  // is indexed. With 8 of 10 slots used, a record of 4 hits fills slots 8 and 9 and its last hit
  // is not offered.
  const std::int32_t n = std::min(c.HitCount, c.HitCapacity());
  for (std::int32_t j = 1; j < n && set.CandidateCount < SelectSet::kCandidateCount; ++j) {
    PickRecord& split = set.Candidates[set.CandidateCount++];
    PickRecord::Init(&split);
    split.Entity = c.Entity;
    split.Kind = c.Kind;
    split.ClickPick = 1;
    split.HitParams[0] = c.HitParams[0];
    split.HitParams[1] = c.HitParams[1];
    split.Hits[0] = c.Hits[static_cast<std::size_t>(j)];
    // Fewer points than hits may be stored; a hit past the last stored point borrows the first
    // one.
    split.HitPoints[0] = j < PickRecord::kHitPoints ? c.HitPoints[j] : c.HitPoints[0];
    split.HitCount = 1;
  }
  if (c.HitCount > 1) c.HitCount = 1;
}

void SplitMultiHitCandidates(SelectSet& set, const SelectRequest& request) {
  const std::uint32_t flags = request.PickFlags;
  if (!(flags & (kPickFaces | kPickEdges | kPickEdgesAndFaces))) return;
  for (const std::uint8_t kind : {kHitFaces, kHitEdges}) {
    // The count is read anew for each kind and then held, so slots appended by SplitHits are not
    // visited in the same round. In the next round they are passed over, as they hold a single
    // hit.
    const int before = set.CandidateCount;
    for (int i = 0; i < before; ++i) {
      const PickRecord& c = set.Candidates[i];
      if (!c.Entity || c.Kind != kind || c.HitCount <= 1) continue;
      const int k = c.Entity->Header.Kind;
      // Solids are split for both kinds, kernel surfaces only for edge hits when edges are asked.
      // Face hits of a kernel surface stay together in one record.
      if (k == EntKind::kSolid || (k == EntKind::kKernelSurface && kind == kHitEdges && AsksEdges(request)))
        SplitHits(set, i);
    }
  }
}

int CountEntries(const SelectSet& set, const SelectRequest& request) {
  int entries = 0;
  for (int i = 0; i < set.CandidateCount; ++i) {
    const PickRecord& c = set.Candidates[i];
    if (!c.Entity) continue;
    if (c.Entity->HasCurveBlock() == 1) {
      // A curve that already has references counts as nothing. When the total stays at 0,
      // ChooseCandidate takes the click as a request to unpick.
      entries += c.Entity->NumPointRefs == 0 ? 1 : 0;
    } else if ((c.Kind == kHitEdges && AsksEdges(request)) || (c.Kind == kHitFaces && AsksFaces(request))) {
      // A split solid gives 1 for each of its slots. An unsplit kernel surface with 3 face hits
      // gives 3 from one slot, which is enough to bring up the chooser.
      entries += c.HitCount;
    } else {
      entries += 1;
    }
  }
  return entries;
}

// A curve also offers the first feature solid linked to it.
int AddLinkedFeatures(SelectSet& set) {
  int added = 0;
  // Only the candidates present at the start are searched for links; the features appended here
  // are not.
  const int before = set.CandidateCount;
  for (int i = 0; i < before && set.CandidateCount < SelectSet::kCandidateCount; ++i) {
    const PickRecord& c = set.Candidates[i];
    if (!c.Entity || c.Entity->HasCurveBlock() != 1) continue;
    EntData* linked = nullptr;
    // Links are numbered from 1, and the walk ends when the lookup finds no further one. Deleted
    // features are passed over, so a later live one can still be offered.
    for (int n = 1; LINK_GetCLink(c.Entity->Links, LINK_SKETCH, n, &linked); ++n) {
      if (!linked || !IsFeatureSolid(linked) || linked->Header.Deleted) continue;
      PickRecord& f = set.Candidates[set.CandidateCount++];
      PickRecord::Init(&f);
      const double middle[2] = {0.5, 0.5};
      // The feature was not hit itself, so its record takes the curve's hit point, face id 0 and
      // 0.5 for both parameters.
      PickAddHit(&f, linked, 0, c.HitPoints[0], middle, kHitFaces);
      f.ClickPick = 1;
      ++added;
      break;
    }
  }
  return added;
}

void SetFeatureSolidsNoPick(SelectSet& set, std::uint8_t value) {
  for (int i = 0; i < set.CandidateCount; ++i)
    if (EntData* e = set.Candidates[i].Entity; e && IsFeatureSolid(e)) e->Header.Locked = value;
}

// The index of the candidate to take, -1 for none. Asks the chooser when
// the click is ambiguous or a chooser was asked for; *asked tells whether it
// was shown.
int ChooseCandidate(SelectSet& set, const SelectRequest& request, std::int32_t chooserFlag, const char* title,
                    bool* asked) {
  *asked = false;
  // The order matters: splitting comes before counting, so that entries are counted on the final
  // slots, and linked features come after, adding their own number to the total.
  SplitMultiHitCandidates(set, request);
  int entries = CountEntries(set, request);
  if (request.LinkedFeatures) entries += AddLinkedFeatures(set);
  // Feature solids are unlocked while the chooser runs and locked again afterwards. A return
  // placed between the two calls would leave them pickable.
  SetFeatureSolidsNoPick(set, 0);
  int chosen = set.CandidateCount > 0 ? 0 : -1;
  const PickLoopHooks hooks = GetPickLoopHooks();
  if ((entries >= 2 || chooserFlag) && set.CandidateCount > 0) {
    if (hooks.chooser) {
      if (hooks.waitButtonsUp) hooks.waitButtonsUp();
      chosen = hooks.chooser(set.Candidates, set.CandidateCount, &request, chooserFlag ? title : nullptr);
      // An index outside the list counts as no choice, so the callers can use any other answer as
      // a slot number.
      if (chosen < 0 || chosen >= set.CandidateCount) chosen = -1;
      *asked = true;
      set.ChooserShown = 1;
    } else {
      Log::Info("No chooser is available: the most recently created entity under the click is taken");
    }
  }
  SetFeatureSolidsNoPick(set, 1);
  if (entries == 0) {
    // No entry means that no candidate offers anything new: curves that hold references lose the
    // hit one, and nothing is picked in exchange.
    for (int i = 0; i < set.CandidateCount; ++i)
      if (EntData* e = set.Candidates[i].Entity; e && e->NumPointRefs > 0) UnpickSub(e, set.Candidates[i].FirstHit());
    chosen = -1;
  }
  return chosen;
}

// Candidates that a shaded face in front hides leave the list, the others
// keeping their order.
void DropHiddenCandidates(SelectSet& set) {
  std::vector<ClickHit> hits;
  for (int i = 0; i < set.CandidateCount; ++i) {
    const PickRecord& c = set.Candidates[i];
    // One hit is pushed for each candidate in slot order, so seen[i] answers for slot i below.
    hits.push_back({c.Entity, c.HitPoints[0], c.Kind});
  }
  const std::vector<bool> seen = SeenClickHits(hits);
  int kept = 0;
  for (int i = 0; i < set.CandidateCount; ++i) {
    if (!seen[static_cast<std::size_t>(i)]) continue;
    if (kept != i) {
      // The target slot is always below the source, so no unread candidate is overwritten. With
      // the answers no, yes, yes, slot 1 moves to 0, slot 2 to 1, and the count becomes 2.
      PickRecord::Copy(set.Candidates[i], &set.Candidates[kept]);
      set.Candidates[kept].ClickPick = 1;
    }
    ++kept;
  }
  set.CandidateCount = kept;
}

// The chosen candidate goes first and is the only one.
void ResolveChoice(SelectSet& set, int chosen) {
  if (chosen < 0) {
    set.CandidateCount = 0;
    return;
  }
  if (chosen != 0) PickRecord::Copy(set.Candidates[chosen], &set.Candidates[0]);
  set.CandidateCount = 1;
}

}  // namespace

bool UnderPickPoint(const EntExtents& x, int px, int py, int h) {
  // A horizontal or vertical line has an empty screen rectangle in one direction, so this quick
  // test must not reject it.
  if (x.ScreenMaxX == x.ScreenMinX || x.ScreenMaxY == x.ScreenMinY) return true;
  // The bounds themselves are outside. For a rectangle from 100 to 120 and h 4, px passes from 97
  // to 123, and 96 fails.
  return x.ScreenMinX - h < px && px < x.ScreenMaxX + h && x.ScreenMinY - h < py && py < x.ScreenMaxY + h;
}

void ScreenRectToPick(const ViewClass* view, short x1, short y1, short x2, short y2, double rect[4]) {
  double ax = 0, ay = 0, bx = 0, by = 0;
  ViewClass::ScreenToPlane(view, x1, y1, &ax, &ay, nullptr);
  ViewClass::ScreenToPlane(view, x2, y2, &bx, &by, nullptr);
  // Sorted after the conversion, not before: the order of two corners on the screen need not be
  // their order in the view plane.
  rect[kPickLeft] = std::min(ax, bx);
  rect[kPickRight] = std::max(ax, bx);
  rect[kPickBottom] = std::min(ay, by);
  rect[kPickTop] = std::max(ay, by);
}

bool AdmitsForPick(const EntData* e, const SelectRequest& request) {
  // This test has to stay first, as everything after it reads the entity.
  if (!e || e->Header.Deleted) return false;
  if (!e->Header.Shown && !request.AllowHidden) return false;
  if (e->Header.Member && !request.AllowMembers) return false;
  if (!PassesPickFilter(e, request, request.PickLocked)) return false;
  if (e->Header.Locked && !request.PickLocked) return false;
  if (!EntLayerShown(e->Header.LayerId)) return false;
  return IsEntityInActiveContext(e);
}

void WindowPick(const double rect[4], const SelectRequest& request) {
  if (!gSelect || !rect) return;
  MakeDrawingTarget();
  if (CurrentSelectPrefs().EntireExtents)
    WindowPickWhole(rect, request);
  else
    WindowPickCrossing(rect, request);
  // The point pass runs last because it skips entities with a Selected byte: what the first pass
  // has selected as a whole is not taken again by its points.
  if (request.PickPoints && gSelect->SubItemMode) WindowPickPoints(rect, request);
}

void PointPick(short x, short y, const double rect[4], const SelectRequest& request, std::int16_t selectValue,
               std::int32_t chooserFlag, const char* title) {
  if (!gSelect || !rect) return;
  SelectSet& set = *gSelect;
  MakeDrawingTarget();
  // Half the pick square moves the given corner to the centre and also widens the entity
  // rectangles. A box of 9 at (100, 50) gives h 4 and the centre (104, 54).
  const int h = CurrentSelectPrefs().PickBoxSize / 2;
  const int px = x + h, py = y + h;
  set.CandidateCount = 0;
  ForEachFromTail([&](EntData* e) {
    if (set.CandidateCount >= SelectSet::kCandidateCount) return false;
    if (selectValue == 2 && e->Header.Selected == 1) return true;
    // Extents is dereferenced on the next line, so an entity whose extents cannot be had is
    // skipped here.
    if (!AdmitsForPick(e, request) || !e->EnsureExtents()) return true;
    if (!UnderPickPoint(*e->Extents, px, py, h)) return true;
    PickRecord& candidate = set.Candidates[set.CandidateCount];
    PickRecord::Init(&candidate);
    candidate.ClickPick = 1;
    // The count grows only on a hit. After a miss the next entity gets the same slot, which is why
    // the slot is initialised at each turn.
    if (e->Pick(&request, rect, &candidate)) {
      candidate.Entity = e;
      ++set.CandidateCount;
    }
    return true;
  });
  DropHiddenCandidates(set);
  // The entities are remembered before the list is cut down, because the slots are overwritten
  // below while all of these still need restoring or redrawing.
  std::vector<EntData*> gathered;
  for (int i = 0; i < set.CandidateCount; ++i) gathered.push_back(set.Candidates[i].Entity);

  if (request.NearestCandidate && set.CandidateCount > 0) {
    KeepNearest(set);
  } else if (CurrentSelectPrefs().AmbPopup) {
    // The Selected bytes are put back after the chooser, so that whatever it leaves in them cannot
    // sway the choice between adding and unpicking below.
    std::vector<std::uint8_t> saved;
    for (EntData* e : gathered) saved.push_back(e->Header.Selected);
    bool asked = false;
    const int chosen = ChooseCandidate(set, request, chooserFlag, title, &asked);
    if (asked) {
      for (std::size_t i = 0; i < gathered.size(); ++i) {
        gathered[i]->Header.Selected = saved[i];
        gathered[i]->Draw(kRepaint);
      }
    }
    ResolveChoice(set, chosen);
    if (set.CandidateCount == 1) KeepFirstFace(request, set.Candidates[0]);
    // An entity chosen in the chooser is taken, never toggled off: one that
    // is selected as a whole already stays as it is.
    if (asked && set.CandidateCount == 1) {
      const EntData* e = set.Candidates[0].Entity;
      if (e && e->Header.Selected && IsHitPicked(e, set.Candidates[0].FirstHit(), request) == 1) set.CandidateCount = 0;
    }
  } else if (set.CandidateCount > 0) {
    // Slots were filled from the tail of the list, so slot 0 holds the most recently created
    // entity that is left.
    set.CandidateCount = 1;
    KeepFirstFace(request, set.Candidates[0]);
  }

  // Marking only writes the byte, 4 for an unselected entity and 5 for a selected one, so the
  // earlier state can be told apart later. It returns before AddPicked, and no selection record is
  // added or removed.
  if (selectValue == kMarkValue) {
    for (int i = 0; i < set.CandidateCount; ++i) {
      EntData* e = set.Candidates[i].Entity;
      e->Header.Selected = e->Header.Selected ? kMarkedSelected : kMarkValue;
      set.MarkSlot(i, set.Candidates[i].Kind, set.Candidates[i].FirstHit());
    }
    return;
  }
  if (set.CandidateCount > 0) AddPicked(request, set.Candidates[0].Entity, set.Candidates[0], 0);
  for (EntData* e : gathered) e->Draw(kRepaint);
  if (const auto track = GetPickLoopHooks().trackMouse) track();
}

std::int16_t IsHitPicked(const EntData* entity, std::int32_t hit, const SelectRequest& request) {
  if (!entity) return 0;
  // The Selected byte is not read here. Callers test it first, because an unselected entity that
  // is no body would also get 1.
  if (!(request.PickFlags & (kPickEdges | kPickFaces)) || !IsBody(entity)) return 1;
  if (!gSelect) return 0;
  for (const PickRecord& r : gSelect->SelList())
    if (r.Entity == entity && r.HitCount > 0 && r.FirstHit() == hit) return 2;
  return 0;
}

void AddPicked(const SelectRequest& request, EntData* entity, const PickRecord& candidate, std::int16_t markWhole) {
  if (!entity || !gSelect || gSelect->CandidateCount == 0) return;
  SelectSet& set = *gSelect;
  std::int16_t s = entity->Header.Selected;
  // -1 stands for the entity as a whole. A recorded face 12 gives s 2 and t 12 and is unpicked
  // even when repicks are allowed; a new face 13 of the same solid gives s 0 and is added; a
  // selected curve gives s 1 and is unpicked unless repicks are allowed.
  std::int32_t t = -1;
  if (s) {
    s = IsHitPicked(entity, candidate.FirstHit(), request);
    if (s == 2) t = candidate.FirstHit();
  }
  if ((s && !request.AllowRepick) || t != -1) {
    UnpickSub(entity, t);
    return;
  }
  if (candidate.Kind == kHitDefiningPoints && (entity->Header.DisplayFlags & kPointEditBit) && set.SubItemMode) {
    if (entity->Header.Kind == EntKind::kPoint) {
      // A point entity is recorded as itself. For other kinds the ids are toggled, and a record
      // follows only if one was added.
      set.AddRecord(candidate, request.SelectValue, 0);
    } else if (ToggleReferences(entity, candidate.HitCount, candidate.Hits.data(), 0)) {
      set.AddRecord(candidate, 0, 0);
    }
    return;
  }
  // The count before and after shows whether the record was really taken, so a refused one leaves
  // no references on the body.
  const std::int32_t before = set.Count();
  set.AddRecord(candidate, request.SelectValue, 0);
  if (markWhole) entity->Header.BitFlags |= EntBits::kSelectedByAll;
  // A picked face or edge of a body is kept among its references too.
  if (set.Count() > before && IsBody(entity) && (candidate.Kind == kHitFaces || candidate.Kind == kHitEdges)) {
    const std::int32_t n = std::min(candidate.HitCount, candidate.HitCapacity());
    for (std::int32_t i = 0; i < n; ++i) entity->AddPointRef(candidate.Hits[static_cast<std::size_t>(i)], candidate.Kind);
  }
}

std::int16_t UnpickSub(EntData* entity, std::int32_t hit) {
  if (!entity || !gSelect || !gSelect->RemoveRecord(entity, hit)) return 0;
  if (entity->Header.Kind == EntKind::kGroup) UnselectGroupMembers(entity);
  // Cleared first and set again if other records remain. With faces 3 and 7 recorded, unpicking 3
  // leaves the record of 7 and the solid stays selected. The check must follow RemoveRecord, or it
  // would find the record being removed.
  entity->Header.Selected = 0;
  RemoveEntityReference(entity, hit);
  if (hit != -1 && gSelect->Contains(entity)) entity->Header.Selected = 1;
  if (hit == -1) {
    entity->Draw(kRepaint);
    return 1;
  }
  // The face or edge is drawn again in the entity's own colour.
  if (const auto draw = GetPickLoopHooks().drawTopology) {
    // The hook takes no colour argument, so the shared selection colour is swapped for the call
    // and must be restored right after it.
    zolSelectPrefsGroup* prefs = gSelectPrefs;
    const RGBColor kept = prefs ? prefs->SelectColor : RGBColor{};
    if (prefs) prefs->SelectColor = entity->GetColor();
    draw(hit, entity, 1);
    if (prefs) prefs->SelectColor = kept;
  }
  return 1;
}

std::int16_t RemoveEntityReference(EntData* entity, std::int32_t id) {
  if (!entity || entity->NumPointRefs <= 0 || !entity->PointRefs) return 0;
  for (int i = 0; i < entity->NumPointRefs; ++i) {
    if (entity->PointRefs[i].index != id) continue;
    // The kind comes from the entry found, so callers need only the id. The loop ends here because
    // the removal changes the array it walks.
    entity->RemovePointRef(id, entity->PointRefs[i].kind);
    return 1;
  }
  return 0;
}

std::int16_t ToggleReferences(EntData* entity, std::int32_t count, const std::int32_t* ids, std::int16_t redraw) {
  if (!entity || !ids) return 0;
  std::int16_t added = 0;
  // Ids are handled one at a time against the current references: with 2 and 5 present, the ids 5
  // and 8 remove 5 and add 8, and the answer is 1. An id given twice is added and removed again.
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t id = ids[i];
    if (!HasReference(entity, id)) {
      entity->AddPointRef(id, kHitDefiningPoints);
      added = 1;
    } else {
      if (gSelect) gSelect->RemoveRecord(entity, id);
      RemoveEntityReference(entity, id);
    }
  }
  if (redraw) entity->Draw(kDrawPlain);
  return added;
}
