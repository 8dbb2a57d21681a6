// The recording operations: each creates one action in the newest group.
#include <cstring>
#include <exception>
#include <new>
#include <utility>
#include <vector>

#include "base/Memory.h"
#include "base/msglog.h"
#include "cad_entities/core/ActiveContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SheetViews.h"
#include "display/view/StoredViews.h"
#include "display/view/View.h"
#include "display/view/ViewData.h"
#include "undo/UndoLinkTake.h"
#include "undo/UndoManager.h"
#include "undo/UndoUserViews.h"

UndoActionRecord* UndoManager::NewAction(std::int32_t type, EntData* entity) {
  if (!topUndoCmd) return nullptr;
  UndoActionRecord* action = topUndoCmd->MakeAction(type);
  if (!action) return nullptr;
  action->entity = entity;
  topUndoCmd->NoteAction(action);
  return action;
}

bool UndoManager::RecordPoints(EntData* entity) {
  if (!entity) {
    AssertFailed("theEnt", __FILE__, __LINE__);
    return false;
  }
  if (!topUndoCmd) return false;
  // The whole array: a class may report fewer points than it keeps (a
  // midpoint line reports its two ends), and a replay puts back what was
  // saved.
  const int count = entity->NumDefPts;
  if (!entity->Pts || count <= 0) return true;
  UndoActionRecord* action = NewAction(UNDO_PTS, entity);
  if (!action) return false;
  action->KeepPoints(entity->Pts, count);
  return true;
}

bool UndoManager::RecordChange(EntData* entity) {
  if (!entity) {
    AssertFailed("theEnt", __FILE__, __LINE__);
    return false;
  }
  UndoActionRecord* action = NewAction(UNDO_FLAGS, entity);
  if (!action) return false;
  action->data = new (std::nothrow) EntHeader(entity->Header);
  if (action->data) action->release = [](void* data) { delete static_cast<EntHeader*>(data); };
  return true;
}

bool UndoManager::RecordCreate(EntData* entity, int mode) {
  if (!entity) {
    AssertFailed("theEnt", __FILE__, __LINE__);
    return false;
  }
  UndoActionRecord* action = NewAction(UNDO_REMOVE, entity);
  if (!action) return false;
  action->secondEntity = entity;
  action->subType = static_cast<std::int16_t>(mode);
  // What is made while a drawing view is edited (curves, texts, dimensions,
  // symbols) becomes part of the view.
  AttachToActiveView(entity);
  if (mode & (UndoCreate::kNoPenScale | UndoCreate::kQuiet)) return true;
  const int kind = entity->Header.Kind;
  const bool linework = entity->HasCurveBlock() == 1 || kind == EntKind::kPolygon || kind == EntKind::kText ||
                        kind == 6 || kind == EntKind::kDimension || kind == EntKind::kAuxView ||
                        kind == EntKind::kHatch;
  if (linework && !entity->Header.TestBits(EntBits::kNotSheetScaled, 0) &&
      FollowDrawingScale(entity, GetDrawingScale(nullptr), true)) {
    if (entity->IsVisible()) entity->Draw(5);
    entity->Regenerate();
    if (entity->IsVisible()) entity->Draw(5);
  }
  return true;
}

bool UndoManager::RecordFlag(EntData* entity, int subType) {
  if (!entity) {
    AssertFailed("theEnt", __FILE__, __LINE__);
    return false;
  }
  UndoActionRecord* action = NewAction(UNDO_FLAG, entity);
  if (!action) return false;
  action->subType = static_cast<std::int16_t>(subType);
  EntHeader& h = entity->Header;
  switch (subType) {
    case UndoFlag::kDelete:
    case UndoFlag::kMakeMember:
    case UndoFlag::kHide:
    case UndoFlag::kShow: ApplyBatchFlag(entity, subType); break;
    case UndoFlag::kReleaseMember:
      entity->SetPointRefs(0, nullptr, 0);
      h.Selected = 0;
      h.Member = 0;
      break;
    case UndoFlag::kUnselect: h.Selected = 0; break;
    case UndoFlag::kShowPoints: h.DisplayFlags |= 0x01; break;
    case UndoFlag::kHidePoints: h.DisplayFlags &= ~0x01; break;
    case UndoFlag::kSubType: action->value = h.SubType; break;
    case UndoFlag::kLayer: action->value = h.LayerId; break;
    case UndoFlag::kSetBit4: h.DisplayFlags |= 0x04; break;
    case UndoFlag::kClearBit4: h.DisplayFlags &= ~0x04; break;
    case UndoFlag::kTransparency: action->value = entity->ExtraFlag; break;
    case UndoFlag::kSetBit2: h.DisplayFlags |= 0x02; break;
    case UndoFlag::kClearBit2: h.DisplayFlags &= ~0x02; break;
    default: break;
  }
  return true;
}

namespace {

bool IsBatchFlag(int subType) {
  return subType == UndoFlag::kDelete || subType == UndoFlag::kMakeMember || subType == UndoFlag::kHide ||
         subType == UndoFlag::kShow;
}

void ReleaseEntityList(void* data) { delete static_cast<std::vector<EntData*>*>(data); }

// Makes a new flag action the holder of a list of entities.
bool HoldEntityList(UndoActionRecord* action, int subType, std::vector<EntData*> entities) {
  action->subType = subType;
  auto* list = new (std::nothrow) std::vector<EntData*>(std::move(entities));
  if (!MemCheckPtr(list, "Undo Flag Batch")) return false;
  action->data = list;
  action->release = ReleaseEntityList;
  action->NoteOwned();
  action->count = static_cast<std::int32_t>(list->size());
  return true;
}

}  // namespace

bool UndoManager::RecordFlagBatch(EntData* entity, int subType, UndoActionRecord** batch) {
  if (!entity || !batch || !IsBatchFlag(subType)) {
    AssertFailed("theEnt", __FILE__, __LINE__);
    return false;
  }
  if (!topUndoCmd) return false;
  if (!*batch || (*batch)->command != topUndoCmd || (*batch)->subType != subType) {
    UndoActionRecord* action = NewAction(UNDO_FLAG, nullptr);
    if (!action || !HoldEntityList(action, subType, {})) return false;
    *batch = action;
  }
  static_cast<std::vector<EntData*>*>((*batch)->data)->push_back(entity);
  ++(*batch)->count;
  ApplyBatchFlag(entity, subType);
  return true;
}

bool UndoManager::RecordAppliedFlagBatch(std::vector<EntData*> entities, int subType) {
  if (!IsBatchFlag(subType)) {
    AssertFailed("subType", __FILE__, __LINE__);
    return false;
  }
  if (entities.empty()) return true;
  if (!topUndoCmd) return false;
  UndoActionRecord* action = NewAction(UNDO_FLAG, nullptr);
  return action && HoldEntityList(action, subType, std::move(entities));
}

bool UndoManager::RecordXform(EntData* surface) {
  if (!surface) {
    AssertFailed("theEnt", __FILE__, __LINE__);
    return false;
  }
  if (!topUndoCmd) return false;
  if (topUndoCmd->HasAction(UNDO_XFORM, surface)) return true;
  return NewAction(UNDO_XFORM, surface) != nullptr;
}

bool UndoManager::RecordSurfaceChange(EntData* surface) { return RecordXform(surface); }

bool UndoManager::RecordCustom(EntData* entity, const void* data, int length, UndoRestoreFn restore,
                               UndoReleaseFn release, UndoCaptureFn capture) {
  if (!entity) {
    AssertFailed("theEnt", __FILE__, __LINE__);
    return false;
  }
  UndoActionRecord* action = NewAction(UNDO_MISC_DATA, entity);
  if (!action) return false;
  auto* custom = new (std::nothrow) UndoCustomData;
  if (!MemCheckPtr(custom, "Undo Misc Data")) return true;
  action->data = custom;
  action->release = [](void* saved) { delete static_cast<UndoCustomData*>(saved); };
  custom->restore = restore;
  custom->release = release;
  custom->capture = capture;
  if (length > 0 && data) {
    custom->block = MemAlloc(length, kMemTagGeneral);
    if (MemCheckPtr(custom->block, "Undo Misc Data")) {
      std::memcpy(custom->block, data, static_cast<std::size_t>(length));
      custom->length = length;
    }
  }
  return true;
}

namespace {

// The links action of the group the next recorded chain joins; null when
// memory ran out. Entities whose links are recorded one after the other
// share one action; any other action between them starts a new one, so that
// the replay keeps the recorded order.
UndoActionRecord* LinkActionOf(UndoCommand* group) {
  UndoActionRecord* action = group->lastAction;
  if (action && action->type == UNDO_LINKS && !action->entity && action->data) return action;
  action = group->MakeAction(UNDO_LINKS);
  if (!action) return nullptr;
  auto* set = new (std::nothrow) UndoLinkSet;
  action->data = set;
  if (!MemCheckPtr(action->data, "Undo Links")) return nullptr;
  action->release = [](void* data) { delete static_cast<UndoLinkSet*>(data); };
  // Room for the entries a step announced; without it the entries grow as
  // they come.
  try {
    set->entries.reserve(group->TakeExpectedLinks());
  } catch (const std::exception&) {
  }
  return action;
}

}  // namespace

bool UndoManager::RecordLinks(EntData* entity) {
  if (!entity) {
    AssertFailed("theEnt", __FILE__, __LINE__);
    return false;
  }
  if (!topUndoCmd) return false;
  if (!topUndoCmd->NoteLinksOnce(entity)) return true;
  UndoActionRecord* action = LinkActionOf(topUndoCmd);
  if (!action) {
    topUndoCmd->ForgetLinks(entity);
    return false;
  }
  auto* set = static_cast<UndoLinkSet*>(action->data);
  try {
    set->entries.push_back({entity, nullptr});
  } catch (const std::bad_alloc&) {
    topUndoCmd->ForgetLinks(entity);
    return MemCheckPtr(nullptr, "Undo Links");
  }
  set->entries.back().saved = LINK_CopyChain(entity->Links);
  ++action->count;
  return true;
}

bool TakeLinksForUndo(UndoManager& undo, EntData* entity) {
  UndoCommand* group = undo.TopUndoCmd();
  if (!entity || !group) return false;
  if (!group->NoteLinksOnce(entity)) {
    // The chain recorded first is the one a replay puts back.
    LINK_FreeChain(entity->Links);
    entity->Links = nullptr;
    return true;
  }
  UndoActionRecord* action = LinkActionOf(group);
  if (!action) {
    group->ForgetLinks(entity);
    return false;
  }
  auto* set = static_cast<UndoLinkSet*>(action->data);
  try {
    set->entries.push_back({entity, entity->Links});
  } catch (const std::bad_alloc&) {
    group->ForgetLinks(entity);
    return false;
  }
  entity->Links = nullptr;
  ++action->count;
  return true;
}

void UndoManager::ExpectLinkRecords(std::size_t entities) {
  if (topUndoCmd) topUndoCmd->ReserveLinks(entities);
}

bool UndoManager::RecordUngroup(EntData* group, EntData* member) {
  if (!group || !member) {
    AssertFailed("theEnt", __FILE__, __LINE__);
    return false;
  }
  UndoActionRecord* action = NewAction(UNDO_UNGROUP, group);
  if (!action) return false;
  action->secondEntity = member;
  return true;
}

bool UndoManager::RecordReplace(EntData* entity, EntData* replacement) {
  if (!entity || !replacement) {
    AssertFailed("theEnt", __FILE__, __LINE__);
    return false;
  }
  UndoActionRecord* action = NewAction(UNDO_REPLACE_LINKS, entity);
  if (!action) return false;
  action->secondEntity = replacement;
  return true;
}

bool UndoManager::RecordView() {
  const ViewClass* view = WindowView();
  if (!view || !topUndoCmd) return false;
  UndoActionRecord* action = NewAction(UNDO_VIEW, nullptr);
  if (!action) return false;
  auto* saved = new ViewData(CaptureView(*view, view->name));
  saved->subType = view->subType;
  action->value = view->subType;
  action->data = saved;
  action->release = [](void* data) { delete static_cast<ViewData*>(data); };
  return true;
}

bool UndoManager::RecordLayerVisible(std::int16_t layerId) {
  UndoActionRecord* action = NewAction(UNDO_LAYER_VISIBLE, nullptr);
  if (!action) return false;
  action->layerId = layerId;
  return true;
}

bool UndoManager::RecordLayerWork(std::int16_t layerId) {
  UndoActionRecord* action = NewAction(UNDO_LAYER_WORK, nullptr);
  if (!action) return false;
  action->layerId = layerId;
  return true;
}

bool UndoManager::RecordLayerRemove(std::int16_t layerId) {
  UndoActionRecord* action = NewAction(UNDO_LAYER_REMOVE, nullptr);
  if (!action) return false;
  action->layerId = layerId;
  return true;
}

bool UndoManager::RecordLayerVisibility() {
  if (!gLayers || !topUndoCmd) return false;
  for (LayerId id = gLayers->FirstLayer(kUserLayers, true, kNoLayer); id != kNoLayer;
       id = gLayers->NextLayer(id, kUserLayers, true, kNoLayer))
    if (gLayers->IsLayerShown(id) && !RecordLayerVisible(static_cast<std::int16_t>(id))) return false;
  return RecordLayerWork(static_cast<std::int16_t>(gLayers->CurrentLayerId()));
}

bool UndoManager::RecordUserViewsAdded(std::vector<ViewData> views) {
  if (views.empty()) return true;
  if (!topUndoCmd) return false;
  auto* added = new (std::nothrow) UndoUserViews;
  if (!MemCheckPtr(added, "Undo User Views")) return false;
  UndoActionRecord* action = NewAction(UNDO_USER_VIEWS, nullptr);
  if (!action) {
    delete added;
    return false;
  }
  added->views = std::move(views);
  action->data = added;
  action->release = [](void* data) { delete static_cast<UndoUserViews*>(data); };
  action->count = static_cast<std::int32_t>(added->views.size());
  return true;
}

bool UndoManager::RecordCurveCopy(EntData* curve) {
  if (!curve) {
    AssertFailed("theCurve", __FILE__, __LINE__);
    return false;
  }
  if (!topUndoCmd) return false;
  EntData* copy = curve->Copy(Xform3D().SetIdentity());
  if (!copy) {
    AssertFailed("theCurve", __FILE__, __LINE__);
    return false;
  }
  UndoActionRecord* action = NewAction(UNDO_ACURVE_COPY, curve);
  if (!action) {
    delete copy;
    return false;
  }
  action->secondEntity = copy;
  return true;
}
