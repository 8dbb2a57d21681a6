#include <array>
#include <cstdint>
#include <cstdio>

#include "base/Log.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/IdMapper.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LayerTexts.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SketchKinds.h"
#include "cad_entities/core/SolidHooks.h"

namespace {

constexpr int kNameSize = 256;

LayerId LayerLoadEntitiesLayerOf(const EntData* entity) { return static_cast<LayerId>(entity->GetLayer()); }

void PutOnLayer(EntData* entity, LayerId id) { entity->SetLayer(static_cast<short>(id), nullptr); }

// Entities whose layer is not in the file go to layers gathered under one
// "lost layers" layer below the load's parent, one per old id.
class LostLayers {
 public:
  LostLayers(LayerClass& table, LayerId parent) : table_(table), parent_(parent) {}

  LayerId LayerFor(LayerId oldId) {
    if (!tried_) {
      tried_ = true;
      const char* name = table_.UniqueLayerName(-1, LayerText(kTextLostLayers), kUserLayers, false, parent_, nullptr);
      lost_ = table_.CreateLayer(name, parent_, false);
      if (lost_ != kNoLayer) Beep(0);
    }
    if (lost_ == kNoLayer) return table_.CurrentLayerId();
    char name[kNameSize];
    std::snprintf(name, sizeof name, "%s_%s_%lu", LayerText(kTextLostLayers), LayerText(kTextLayer),
                  static_cast<unsigned long>(oldId));
    LayerId id = table_.FindLayerByName(name, false, lost_);
    if (id == kNoLayer) id = table_.CreateLayer(name, lost_, false);
    return id != kNoLayer ? id : lost_;
  }

 private:
  LayerClass& table_;
  LayerId parent_;
  bool tried_ = false;
  LayerId lost_ = kNoLayer;
};

}  // namespace

bool RemapSolidLayerIds(EntData* entity, const IdMapper& mapper) {
  if (!entity || entity->Header.Kind != EntKind::kSolid || entity->Header.SubType != kSolidSubtypeSketchSolid) return true;
  std::array<std::int16_t, 4>* ids = SketchLayerIdsOf(entity);
  if (!ids) {
    Log::Warning("The layers of a sketch-driven solid cannot be translated: solids are not available");
    return false;
  }
  // A layer the file did not hold is dropped; the sketch makes it again
  // when it is next edited.
  bool all = true;
  for (std::int16_t& id : *ids) {
    if (id == 0) continue;
    std::uint16_t mapped = 0;
    const bool found = mapper.Translate(static_cast<std::uint16_t>(id), &mapped);
    id = found ? static_cast<std::int16_t>(mapped) : 0;
    all = all && found;
  }
  if (!all) Log::Warning("A sketch's layer was not in the file; the sketch makes it again when it is edited");
  return all;
}

void LayerClass::SettleLoadedEntities(EntData* firstEntity, LayerId parent, const IdMapper& mapper, int fileCurrent,
                                      int fileDimension, bool remap) {
  EntListElement* first = gEntList ? gEntList->NextAfter(firstEntity) : nullptr;
  if (firstEntity && !first) return;
  if (parent == kRootLayer) SettleCurrentLayer(mapper, fileCurrent, fileDimension);
  LostLayers lost(*this, parent);
  bool dimensionsLeft = false;
  for (EntListElement* e = first; e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    if (!entity) continue;
    if (!remap) {
      PutOnLayer(entity, gLayers ? gLayers->CurrentLayerId() : currentLayer);
      continue;
    }
    RemapSolidLayerIds(entity, mapper);
    std::uint16_t mapped = 0;
    const EntHeader& h = entity->Header;
    if (mapper.Translate(LayerLoadEntitiesLayerOf(entity), &mapped)) {
      PutOnLayer(entity, mapped);
    } else if (h.Member || h.Deleted) {
      PutOnLayer(entity, parent != kRootLayer ? parent : currentLayer);
    } else if (h.Kind == EntKind::kDimension && entity->GetLayer() == 0 && h.Owner != 0) {
      // Takes the layer of the view it belongs to once every layer is known.
      dimensionsLeft = true;
    } else {
      PutOnLayer(entity, lost.LayerFor(LayerLoadEntitiesLayerOf(entity)));
    }
  }
  if (!dimensionsLeft) return;
  for (EntListElement* e = first; e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    EntData* view = nullptr;
    if (entity && LINK_GetCLink(entity->Links, LINK_AUXVIEW_DIMENSION, 1, &view) && view &&
        LayerExists(LayerLoadEntitiesLayerOf(view)))
      PutOnLayer(entity, LayerLoadEntitiesLayerOf(view));
  }
}
