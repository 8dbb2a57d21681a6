#include "cad_entities/core/LayerNotify.h"

#include <algorithm>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"

namespace {

LayerHost gDefaultHost;
LayerHost* gHost = &gDefaultHost;

constexpr short kMaskRefresh = 2;
constexpr short kMaskReload = 7;
constexpr short kMaskTotal = 8;

int gBatchDepth = 0;
bool gPending = false;
LayerChangeEffects gPendingEffects;

void SendLayerChange(const LayerChangeEffects& effects) {
  if (effects.unselectHidden && gLayers) gLayers->UnselectOnHiddenLayers();
  if (effects.refreshEntities) RefreshVisibleEntities();
  if (globals) globals->ModelBoundsValid = 0;
  GetLayerHost().LayerTableChanged(effects);
}

}  // namespace

LayerHost& GetLayerHost() { return *gHost; }

void SetLayerHost(LayerHost* host) { gHost = host ? host : &gDefaultHost; }

LayerChangeEffects LayerChangeEffectsOf(short kind, bool total) {
  LayerChangeEffects e;
  e.kind = kind;
  e.selectMaskCode = kMaskReload;
  switch (kind) {
    case kLayerCreated:
      e.refreshEntities = true;
      e.selectMaskCode = kMaskRefresh;
      e.editDialogFlag = 1;
      e.modified = true;
      break;
    case kLayerDeleted:
      e.refreshEntities = true;
      e.editDialogFlag = 0;
      e.modified = true;
      break;
    case kLayerEdited:
      e.selectMaskCode = kMaskRefresh;
      e.editDialogFlag = 1;
      e.modified = true;
      break;
    case kLayerShownChanged:
      e.unselectHidden = true;
      e.refreshEntities = true;
      e.editDialogFlag = 0;
      e.layerManager = true;
      e.modified = true;
      break;
    case kLayersLocked:
    case kLayersUnlocked:
    case kLayerManagerChange:
      e.modified = true;
      break;
    default:
      break;
  }
  if (total) e.selectMaskCode = static_cast<short>(e.selectMaskCode + kMaskTotal);
  return e;
}

LayerChangeEffects MergedLayerChangeEffects(const LayerChangeEffects& a, const LayerChangeEffects& b) {
  LayerChangeEffects e;
  e.kind = static_cast<short>(a.kind | b.kind);
  e.unselectHidden = a.unselectHidden || b.unselectHidden;
  e.refreshEntities = a.refreshEntities || b.refreshEntities;
  // A reload of the mask covers a refresh; a total one covers both.
  const bool total = a.selectMaskCode >= kMaskTotal || b.selectMaskCode >= kMaskTotal;
  const short plainA = static_cast<short>(a.selectMaskCode % kMaskTotal);
  const short plainB = static_cast<short>(b.selectMaskCode % kMaskTotal);
  e.selectMaskCode = static_cast<short>(std::max(plainA, plainB) + (total ? kMaskTotal : 0));
  e.editDialogFlag = std::max(a.editDialogFlag, b.editDialogFlag);
  e.layerManager = a.layerManager || b.layerManager;
  e.modified = a.modified || b.modified;
  return e;
}

namespace {
int gPassingHolds = 0;
}  // namespace

PassingLayerChanges::PassingLayerChanges() { ++gPassingHolds; }
PassingLayerChanges::~PassingLayerChanges() { --gPassingHolds; }

void NotifyLayerChange(short kind, bool total) {
  const LayerChangeEffects effects = LayerChangeEffectsOf(kind, total);
  if (gPassingHolds > 0) {
    if (effects.refreshEntities) RefreshVisibleEntities();
    if (globals) globals->ModelBoundsValid = 0;
    return;
  }
  if (gBatchDepth > 0) {
    gPendingEffects = gPending ? MergedLayerChangeEffects(gPendingEffects, effects) : effects;
    gPending = true;
    return;
  }
  SendLayerChange(effects);
}

LayerNotifyBatch::LayerNotifyBatch() { ++gBatchDepth; }

LayerNotifyBatch::~LayerNotifyBatch() {
  if (--gBatchDepth > 0 || !gPending) return;
  gPending = false;
  SendLayerChange(gPendingEffects);
}

void RefreshVisibleEntities() {
  if (!gEntList) return;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    if (!entity || !entity->IsVisible()) continue;
    // Entities on hidden layers may never have built their display points.
    if (entity->HasCurveBlock() == 1 && entity->NumDispPts <= 0) entity->BuildDisplayPoints(1, 0, 0);
    entity->ComputeExtents(17);
  }
}
