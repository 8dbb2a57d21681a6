#include "undo/UndoAction.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "base/Memory.h"
#include "base/msglog.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntListLookahead.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/ListExtents.h"
#include "cad_entities/core/SheetViews.h"
#include "cad_entities/core/SketchLinks.h"
#include "display/view/StoredViews.h"
#include "display/view/View.h"
#include "display/view/ViewData.h"
#include "undo/UndoManager.h"
#include "undo/UndoUserViews.h"

// The actions of a large group lie side by side: one a cache line.
static_assert(sizeof(UndoActionRecord) <= 64);

namespace {

constexpr double kPointTolerance = 1e-6;

void TraceUndoAction(const char* message) { MSGLOG_Trace("Trace_Undo", message, __FILE__, __LINE__); }

const char* TypeName(std::int32_t type) {
  static const char* const kNames[] = {
      "",           "UNDO_PTS",          "UNDO_FLAGS",         "UNDO_REMOVE",       "UNDO_XFORM",
      "UNDO_FLAG",  "UNDO_MISC_DATA",    "UNDO_LINKS",         "UNDO_UNGROUP",      "UNDO_REPLACE_LINKS",
      "UNDO_VIEW",  "UNDO_REDO_DELETE",  "UNDO_LAYER_VISIBLE", "UNDO_LAYER_WORK",   "UNDO_LAYER_REMOVE",
      "UNDO_ACURVE_COPY", "UNDO_USER_VIEWS"};
  return type > UNDO_MIN_ACTION_TYPE && type < UNDO_MAX_ACTION_TYPE ? kNames[type] : "Default <Ignored>";
}

// The model box, its view box and its screen rectangle.
constexpr short kExtentsWhole = 17;

void Erase(EntData* e) {
  if (e && e->IsVisible()) e->Draw(5);
}

void Redraw(EntData* e) { Erase(e); }

void MarkDrawn(EntData* e) {
  if (e) e->Header.Drawn = 1;
}

bool InGroup(EntData* e) {
  EntData* group = nullptr;
  return e && LINK_GetCLink(e->Links, LINK_GROUP, 1, &group);
}

bool SamePoints(const UndoActionRecord& a, const EntData& e) {
  if (a.count != e.NumDefPts) return false;
  for (int i = 0; i < a.count; ++i) {
    const Pt3D& p = a.points[i];
    const Pt3D& q = e.Pts[i];
    if (std::fabs(p.x - q.x) >= kPointTolerance || std::fabs(p.y - q.y) >= kPointTolerance ||
        std::fabs(p.z - q.z) >= kPointTolerance)
      return false;
  }
  return true;
}

UndoPointsRestoredHook gPointsRestored = nullptr;

void SwapPoints(UndoActionRecord* a) {
  EntData* e = a->entity;
  if (!e) return;
  if (a->count == 0 && !e->Pts) return;
  if (a->points && e->Pts && SamePoints(*a, *e)) return;
  if (e->IsVisible() || InGroup(e)) Erase(e);
  if (a->points && e->Pts && a->count == e->NumDefPts) {
    // As many points as the entity holds: the two arrays trade contents in
    // place, without a new block for each entity of a large group.
    std::swap_ranges(a->points, a->points + a->count, e->Pts);
    e->SetPointArray(e->Pts, a->count);
    if (gPointsRestored) gPointsRestored(e);
  } else if (a->points) {
    const int currentCount = e->Pts ? e->NumDefPts : 0;
    Pt3D* current = nullptr;
    if (currentCount > 0) {
      current = static_cast<Pt3D*>(MemAlloc(currentCount * static_cast<int>(sizeof(Pt3D)), kMemTagGeneral));
      if (!MemCheckPtr(current, "Undo Points")) return;
      std::memcpy(current, e->Pts, static_cast<std::size_t>(currentCount) * sizeof(Pt3D));
    }
    e->AssignPoints(a->points, a->count);
    a->AdoptPoints(current, currentCount);
    if (gPointsRestored) gPointsRestored(e);
  }
  // What is drawn and where it lies follow the points back, so that picks
  // and window selection find the entity where it now is. Curve data of
  // splines and history surfaces is rebuilt by their classes' Regenerate
  // once they exist.
  if (a->points && (e->DispPts || e->Extents)) {
    e->BuildDisplayPoints(0, 0, 0);
    e->ComputeExtents(kExtentsWhole);
  }
  const std::uint8_t deleted = e->Header.Deleted;
  e->Header.Deleted = 0;
  LINK_MarkOutOfDate(1, e);
  e->Header.Deleted = deleted;
  Redraw(e);
  MarkDrawn(e);
}

void SwapHeader(UndoActionRecord* a) {
  EntData* e = a->entity;
  EntHeader* saved = SavedHeader(a);
  if (!e || !saved) return;
  Erase(e);
  const EntHeader current = e->Header;
  e->SetLayer(saved->LayerId, e);
  saved->Selected = 0;
  e->Header = *saved;
  *saved = current;
  if (e->Header.DisplayLevel != current.DisplayLevel) e->SetDisplayLevel(e->Header.DisplayLevel);
  const RGBColor color = e->Header.Pen.Color;
  if (color != current.Pen.Color && e->Header.Kind != EntKind::kGroup) {
    e->Header.Pen.Color = current.Pen.Color;
    const std::uint8_t style = e->Header.Pen.StyleIndex;
    e->SetColor(color);
    e->Header.Pen.StyleIndex = style;
  }
  if (e->IsVisible() || e->Header.ParentSubType) Redraw(e);
  MarkDrawn(e);
}

// Dependants reached through flag-1 and flag-4 links, each once.
void CollectDependants(EntData* e, std::vector<EntData*>& out) {
  for (LinkRecord* r = e->Links; r; r = r->next) {
    if (r->direction != LinkDirection::kToChild || !r->other) continue;
    if (r->flag != LinkFlag::kDependency && r->flag != LinkFlag::kFeatureHistory) continue;
    bool seen = false;
    for (EntData* o : out) seen = seen || o == r->other;
    if (seen) continue;
    out.push_back(r->other);
    CollectDependants(r->other, out);
  }
}

void UndoCreate(UndoActionRecord* a) {
  EntData* e = a->secondEntity;
  if (!e) return;
  e->SetPointRefs(0, nullptr, 0);
  Erase(e);
  e->Header.Deleted = 2;
  PropagateSketchChange(e, 2, false);
  if (a->subType & (UndoCreate::kKeepDependants | UndoCreate::kNoPenScale | UndoCreate::kQuiet)) return;
  LINK_VisitLinks(e, false, false);
  // The dependants' redo actions are added once; later undos reuse them.
  if (a->dependantsRecorded || !a->command) return;
  a->dependantsRecorded = true;
  std::vector<EntData*> dependants;
  CollectDependants(e, dependants);
  for (EntData* d : dependants) {
    UndoActionRecord* redo = a->command->MakeAction(UNDO_REDO_DELETE);
    if (!redo) break;
    redo->entity = d;
  }
}

void Show(EntData* e) {
  if (!e) return;
  e->Header.Deleted = 0;
  PropagateSketchChange(e, 0, false);
  Redraw(e);
}

void ReplayFlag(UndoActionRecord* a, bool undo) {
  EntData* e = a->entity;
  if (!e) return;
  EntHeader& h = e->Header;
  auto setBit = [&](std::uint8_t bit, bool on) {
    if (on) {
      h.DisplayFlags |= bit;
    } else {
      Erase(e);
      h.DisplayFlags &= static_cast<std::uint8_t>(~bit);
    }
  };
  switch (a->subType) {
    case UndoFlag::kDelete:
      if (undo) {
        h.Deleted = 0;
        Redraw(e);
        MarkDrawn(e);
      } else {
        Erase(e);
        h.Deleted = 2;
      }
      PropagateSketchChange(e, undo ? 0 : 2, false);
      break;
    case UndoFlag::kMakeMember:
      if (undo) {
        h.Member = 0;
        Redraw(e);
        MarkDrawn(e);
      } else {
        Erase(e);
        h.Member = 1;
      }
      break;
    case UndoFlag::kHide:
    case UndoFlag::kShow: {
      const bool show = (a->subType == UndoFlag::kHide) == undo;
      if (show) {
        h.Shown = 1;
        Redraw(e);
        MarkDrawn(e);
      } else {
        Erase(e);
        h.Shown = 0;
      }
      break;
    }
    case UndoFlag::kReleaseMember:
      if (undo) {
        Erase(e);
        h.Member = 1;
        h.Drawn = 0;
      } else {
        h.Member = 0;
        h.Drawn = 1;
        Redraw(e);
      }
      break;
    case UndoFlag::kUnselect:
      // The selection follows the byte once it exists.
      h.Selected = undo ? 1 : 0;
      break;
    case UndoFlag::kShowPoints:
    case UndoFlag::kHidePoints:
      setBit(0x01, (a->subType == UndoFlag::kShowPoints) != undo);
      if (h.DisplayFlags & 0x01) Redraw(e);
      MarkDrawn(e);
      break;
    case UndoFlag::kReverse:
      e->ReverseDirection();
      e->Regenerate();
      e->Draw(5);
      break;
    case UndoFlag::kSubType: {
      const std::int32_t current = h.SubType;
      h.SubType = static_cast<std::uint8_t>(a->value);
      a->value = current;
      break;
    }
    case UndoFlag::kLayer: {
      const std::int32_t current = h.LayerId;
      h.LayerId = static_cast<std::int16_t>(a->value);
      a->value = current;
      Redraw(e);
      MarkDrawn(e);
      break;
    }
    case UndoFlag::kSetBit4:
    case UndoFlag::kClearBit4:
      setBit(0x04, (a->subType == UndoFlag::kSetBit4) != undo);
      if (h.DisplayFlags & 0x04) Redraw(e);
      MarkDrawn(e);
      break;
    case UndoFlag::kTransparency: {
      const std::int32_t current = e->ExtraFlag;
      e->ExtraFlag = static_cast<std::uint8_t>(a->value);
      a->value = current;
      e->Draw(5);
      break;
    }
    case UndoFlag::kSurfaceDisplay:
      // The surface class keeps the display byte; inverting is its own undo.
      e->SetDisplayMode(-1);
      e->Draw(5);
      break;
    case UndoFlag::kSetBit2:
    case UndoFlag::kClearBit2:
      setBit(0x02, (a->subType == UndoFlag::kSetBit2) != undo);
      if (h.DisplayFlags & 0x02) Redraw(e);
      MarkDrawn(e);
      break;
    default:
      break;
  }
}

void SwapMiscData(UndoActionRecord* a) {
  TraceUndoAction("RestoreMiscData");
  EntData* e = a->entity;
  if (!e) {
    AssertFailed("saveEnt", __FILE__, __LINE__);
    return;
  }
  auto* custom = static_cast<UndoCustomData*>(a->data);
  if (a->spent || !custom) return;
  e->Draw(5);
  if (!custom->restore) {
    // The data is the entity's own misc-data block: swap the two blocks.
    auto* saved = static_cast<std::uint8_t*>(custom->block);
    const int savedLength = custom->length;
    custom->block = e->MiscData;
    custom->length = e->MiscData ? e->MiscDataLen : 0;
    e->MiscData = saved;
    e->MiscDataLen = saved ? savedLength : 0;
  } else {
    void* current = nullptr;
    int currentLength = 0;
    const bool captured = custom->capture && custom->capture(e, &current, &currentLength);
    if (custom->block) custom->restore(e, custom->block, custom->length);
    if (custom->release && custom->block) custom->release(custom->block);
    if (!custom->release) MemFree(custom->block);
    custom->block = captured ? current : nullptr;
    custom->length = captured ? currentLength : 0;
    // Without a way to take the current data the action serves one replay.
    if (!captured) a->spent = true;
  }
  e->Draw(5);
  MarkDrawn(e);
}

void SwapLinkSet(UndoLinkSet* set) {
  const std::size_t n = set->entries.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kEntityLookahead < n) PrefetchEntity(set->entries[i + kEntityLookahead].entity);
    UndoLinkSet::Entry& entry = set->entries[i];
    if (!entry.entity) continue;
    std::swap(entry.entity->Links, entry.saved);
    MarkDrawn(entry.entity);
  }
}

void Regroup(UndoActionRecord* a) {
  EntData* group = a->entity;
  EntData* member = a->secondEntity;
  if (!group || !member) return;
  LINK_AddLink(member, group, LINK_GROUP, 0, LinkFlag::kDependency);
  member->Header.ParentSubType = group->Header.SubType;
  member->Header.Selected = 0;
  member->Header.Member = 2;
}

void Ungroup(UndoActionRecord* a) {
  EntData* group = a->entity;
  EntData* member = a->secondEntity;
  if (!group || !member) return;
  while (LinkRecord* r = LINK_FindLink(group, member, LINK_GROUP)) {
    const std::int16_t id = r->linkId;
    LINK_Unchain(member, r);
    delete[] r->data;
    delete r;
    for (LinkRecord* p = group->Links; p; p = p->next) {
      if (p->kind == LINK_GROUP && p->other == member && p->linkId == id) {
        LINK_Unchain(group, p);
        delete[] p->data;
        delete p;
        break;
      }
    }
  }
  member->Header.Member = 0;
  member->Header.ParentSubType = 0;
}

void ReplaceLinks(UndoActionRecord* a) {
  LINK_ReplaceEntity(a->secondEntity, a->entity);
  std::swap(a->entity, a->secondEntity);
}

void ReplayLayer(UndoActionRecord* a, bool undo) {
  if (a->layerId == 0) return;
  if (!gEntLayers) {
    AssertFailed("gEntLayers", __FILE__, __LINE__);
    return;
  }
  switch (a->type) {
    case UNDO_LAYER_VISIBLE:
      // Undo shows the layer; redo puts back the switch the undo found, so
      // that a layer still shown after the recorded change stays shown.
      if (undo) {
        a->value = gEntLayers->IsLayerOwnShown(a->layerId) ? 1 : 0;
        gEntLayers->SetLayerShown(a->layerId, true);
      } else {
        gEntLayers->SetLayerShown(a->layerId, a->value != 0);
      }
      break;
    case UNDO_LAYER_WORK: {
      const std::int16_t current = gEntLayers->CurrentLayerId();
      gEntLayers->SetCurrentLayer(a->layerId);
      a->layerId = current;
      break;
    }
    case UNDO_LAYER_REMOVE:
      if (undo) gEntLayers->DeleteLayer(a->layerId);
      break;
    default:
      break;
  }
}

void SwapCurveCopy(UndoActionRecord* a) {
  EntData* curve = a->entity;
  if (!curve || !a->secondEntity) return;
  Erase(curve);
  EntData* current = curve->Copy(Xform3D().SetIdentity());
  curve->ClearCurveCache(a->secondEntity);
  Redraw(curve);
  MarkDrawn(curve);
  delete a->secondEntity;
  a->secondEntity = current;
  if (!current) a->spent = true;
}

void CheckTop(UndoActionRecord* a, bool undo) {
  UndoCommand* c = a->command;
  if (!c || !c->List()) return;
  if (undo && c != c->List()->TopUndoCmd())
    AssertFailed("command == command->List()->TopUndoCmd()", __FILE__, __LINE__);
  if (!undo && c != c->List()->TopRedoCmd())
    AssertFailed("command == command->List()->TopRedoCmd()", __FILE__, __LINE__);
}

// The window view and the one the action saved change places, so that the
// same action serves undo and redo.
void SwapView(UndoActionRecord* a) {
  auto* saved = static_cast<ViewData*>(a->data);
  ViewClass* view = WindowView();
  if (!saved || !view) return;
  ViewData shown = CaptureView(*view, view->name);
  shown.subType = view->subType;
  if (!ApplyStoredView(*saved, view)) return;
  *saved = shown;
  a->value = shown.subType;
  SetViewChanged(1);
  WindowViewSwitched();
}

// Undoing takes the step's user views out of the document's list, redoing
// lists them again, so that the menus listing them follow.
void ReplayUserViews(UndoActionRecord* a, bool undo) {
  auto* added = static_cast<UndoUserViews*>(a->data);
  if (!added) return;
  if (undo)
    for (auto it = added->views.rbegin(); it != added->views.rend(); ++it) TakeOutUserView(*it);
  else
    // A name the user gave a view meanwhile makes the step's view take
    // another, by which the next undo finds it.
    for (ViewData& view : added->views) view = ListUserViewAgain(view);
  StoredViewsChanged();
}

void ReplayOne(UndoActionRecord* a, bool* repaintNeeded, bool undo, bool traced) {
  if (traced) TraceUndoAction(undo ? "UndoAction..." : "RedoAction...");
  if (!a) {
    AssertFailed("action", __FILE__, __LINE__);
    return;
  }
  if (!repaintNeeded) AssertFailed("repaintNeeded", __FILE__, __LINE__);
  CheckTop(a, undo);
  if (traced) TraceUndoAction(TypeName(a->type));
  switch (a->type) {
    case UNDO_PTS: SwapPoints(a); break;
    case UNDO_FLAGS: SwapHeader(a); break;
    case UNDO_REMOVE:
      if (undo)
        UndoCreate(a);
      else
        Show(a->secondEntity);
      break;
    case UNDO_XFORM:
      if (a->entity && a->command) {
        Erase(a->entity);
        a->entity->Transform(XformRequest{kXformAllPoints, a->command->transform});
        a->entity->BuildDisplayPoints(1, 0, 0);
        Redraw(a->entity);
        MarkDrawn(a->entity);
      }
      break;
    case UNDO_FLAG:
      if (!a->command) AssertFailed("command", __FILE__, __LINE__);
      if (a->entity) {
        ReplayFlag(a, undo);
      } else if (auto* batch = static_cast<std::vector<EntData*>*>(a->data)) {
        // A batch replays as its entities' own actions would, last first
        // when undoing. Its flags and what drawing asks lie in the front of
        // each entity: only that is fetched.
        const std::size_t n = batch->size();
        const auto one = [&](std::size_t i, std::size_t ahead) {
          if (ahead < n) PrefetchEntityFront((*batch)[ahead]);
          a->entity = (*batch)[i];
          ReplayFlag(a, undo);
        };
        if (undo)
          for (std::size_t i = n; i-- > 0;) one(i, i >= kEntityLookahead ? i - kEntityLookahead : n);
        else
          for (std::size_t i = 0; i < n; ++i) one(i, i + kEntityLookahead);
        a->entity = nullptr;
      }
      break;
    case UNDO_MISC_DATA: SwapMiscData(a); break;
    case UNDO_LINKS:
      // An empty saved chain is a state like any other: the entity had no
      // links.
      if (a->data) SwapLinkSet(static_cast<UndoLinkSet*>(a->data));
      break;
    case UNDO_UNGROUP:
      if (undo)
        Regroup(a);
      else
        Ungroup(a);
      break;
    case UNDO_REPLACE_LINKS: ReplaceLinks(a); break;
    case UNDO_VIEW:
      if (repaintNeeded) *repaintNeeded = true;
      SwapView(a);
      break;
    case UNDO_REDO_DELETE:
      if (!undo) Show(a->entity);
      break;
    case UNDO_LAYER_VISIBLE:
    case UNDO_LAYER_WORK:
    case UNDO_LAYER_REMOVE: ReplayLayer(a, undo); break;
    case UNDO_ACURVE_COPY: SwapCurveCopy(a); break;
    case UNDO_USER_VIEWS: ReplayUserViews(a, undo); break;
    default: break;
  }
}

}  // namespace

void SetUndoPointsRestoredHook(UndoPointsRestoredHook hook) { gPointsRestored = hook; }

UndoActionRecord::UndoActionRecord(UndoCommand* owner, std::int32_t actionType)
    : type(static_cast<std::uint8_t>(actionType)) {
  if (!(UNDO_MIN_ACTION_TYPE < actionType && actionType < UNDO_MAX_ACTION_TYPE))
    AssertFailed("UNDO_MIN_ACTION_TYPE < type && type < UNDO_MAX_ACTION_TYPE", __FILE__, __LINE__);
  if (!owner) {
    AssertFailed("cmd", __FILE__, __LINE__);
    return;
  }
  owner->AddAction(this);
  // Saved points and flag batches say so when they take memory; every
  // other kind that can hold something counts as holding it from the start.
  switch (type) {
    case UNDO_PTS:
    case UNDO_FLAG:
    case UNDO_REMOVE:
    case UNDO_XFORM:
    case UNDO_UNGROUP:
    case UNDO_REPLACE_LINKS:
    case UNDO_REDO_DELETE:
    case UNDO_LAYER_VISIBLE:
    case UNDO_LAYER_WORK:
    case UNDO_LAYER_REMOVE: break;
    default: NoteOwned(); break;
  }
}

void UndoActionRecord::NoteOwned() {
  if (owns) return;
  owns = true;
  if (command) ++command->owningActions;
}

UndoActionRecord::~UndoActionRecord() = default;

bool UndoActionRecord::CanReplayAgain() const { return !spent && type != UNDO_LAYER_REMOVE; }

void UndoActionRecord::Replay(UndoActionRecord* action, bool* repaintNeeded, bool undo, bool traced) {
  ReplayOne(action, repaintNeeded, undo, traced);
}

UndoLinkSet::~UndoLinkSet() {
  for (Entry& entry : entries) LINK_FreeChain(entry.saved);
}

UndoCustomData::~UndoCustomData() {
  if (!block) return;
  if (release)
    release(block);
  else
    MemFree(block);
}

bool UndoTraceWanted() { return Log::Wanted(Log::Level::Trace); }

namespace {

// Releases what the action saved and ends its life; answers its group.
UndoCommand* ReleaseAction(UndoActionRecord* action, bool traced) {
  if (traced) TraceUndoAction("DeleteAction");
  if (!action) {
    AssertFailed("action", __FILE__, __LINE__);
    return nullptr;
  }
  if (action->data) {
    if (action->release)
      action->release(action->data);
    else
      MemFree(action->data);
  }
  action->DropPoints();
  if (action->type == UNDO_ACURVE_COPY) delete action->secondEntity;
  UndoCommand* owner = action->command;
  action->~UndoActionRecord();
  return owner;
}

}  // namespace

void DeleteAction(UndoActionRecord* action) {
  if (UndoCommand* owner = ReleaseAction(action, UndoTraceWanted())) owner->actionRoom_.Give(action);
}

void DeleteActions(UndoActionRecord* first) {
  const bool traced = UndoTraceWanted();
  while (first) {
    UndoActionRecord* next = first->next;
    if (UndoCommand* owner = ReleaseAction(first, traced)) owner->actionRoom_.Give(first);
    first = next;
  }
}

bool UndoActionRecord::KeepPoints(const Pt3D* from, int n) {
  if (type != UNDO_PTS) {
    AssertFailed("type == UNDO_PTS", __FILE__, __LINE__);
    return false;
  }
  DropPoints();
  if (!from || n <= 0) return true;
  const bool own = n > kPointsInRecord || !command;
  Pt3D* to = own ? static_cast<Pt3D*>(MemAlloc(n * static_cast<int>(sizeof(Pt3D)), kMemTagGeneral))
                 : command->TakePointRoom(n);
  if (!MemCheckPtr(to, "Undo Points")) return false;
  std::memcpy(to, from, static_cast<std::size_t>(n) * sizeof(Pt3D));
  points = to;
  count = n;
  pointsOwned = own;
  if (own) NoteOwned();
  return true;
}

void UndoActionRecord::AdoptPoints(Pt3D* block, int n) {
  if (type != UNDO_PTS) {
    AssertFailed("type == UNDO_PTS", __FILE__, __LINE__);
    MemFree(block);
    return;
  }
  DropPoints();
  if (!block || n <= 0) {
    MemFree(block);
    return;
  }
  // A block adopted on a replay stays the action's: taking room of the
  // group's instead would let the group grow with every undo and redo.
  points = block;
  count = n;
  pointsOwned = true;
  NoteOwned();
}

void UndoActionRecord::DropPoints() {
  if (type != UNDO_PTS) return;
  if (pointsOwned) MemFree(points);
  points = nullptr;
  count = 0;
  pointsOwned = false;
}
