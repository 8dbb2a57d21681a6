#include "cad_entities/core/LayerPreset.h"

#include <utility>

#include "base/msglog.h"
#include "cad_entities/core/IdMapper.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LayerStreamChecks.h"

LayerPreset::LayerPreset(std::string presetName) : name(std::move(presetName)) {}

void LayerPreset::SetShown(LayerId id, bool on) {
  if (id == kNoLayer) return;
  if (on)
    shownLayers.insert(id);
  else
    shownLayers.erase(id);
}

void LayerPreset::SetCurrentLayer(LayerId id) {
  if (id == currentLayer) return;
  shownLayers.erase(currentLayer);
  currentLayer = id;
  SetShown(id, true);
}

void LayerPreset::Clear() {
  shownLayers.clear();
  currentLayer = kNoLayer;
}

void LayerPreset::Purge() {
  if (!gLayers) return;
  bool currentGone = false;
  for (auto it = shownLayers.begin(); it != shownLayers.end();) {
    if (gLayers->LayerExists(*it)) {
      ++it;
      continue;
    }
    currentGone = currentGone || *it == currentLayer;
    it = shownLayers.erase(it);
  }
  if (currentGone) {
    currentLayer = gLayers->CurrentLayerId();
    SetShown(currentLayer, true);
  }
}

bool LayerPreset::Write(ModelStream* file, short kind) const {
  if (!file) return false;
  ModelWriteShort(file, kind, 1);
  ModelWriteStdString(file, kind, name);
  ModelWriteLong(file, kind, currentLayer);
  ModelWriteInt(file, kind, static_cast<std::int32_t>(shownLayers.size()));
  for (LayerId id : shownLayers) ModelWriteLong(file, kind, id);
  return view.Write(file, kind) != 0;
}

bool LayerPreset::Read(ModelStream* file, short kind, const IdMapper& mapper) {
  Clear();
  if (!file) return false;
  if (ModelReadShort(file, kind) < 1) {
    AssertFailed("Layer Preset version is invalid (< 1)", __FILE__, __LINE__);
    return false;
  }
  if (!ModelReadStdString(file, kind, name)) return false;
  currentLayer = mapper.TranslateOrKeep(static_cast<LayerId>(ModelReadLong(file, kind)));
  const std::int32_t count = ModelReadInt(file, kind);
  if (!StreamCanHold(file, count, kMinLayerIdBytes)) return false;
  for (std::int32_t i = 0; i < count; ++i)
    SetShown(mapper.TranslateOrKeep(static_cast<LayerId>(ModelReadLong(file, kind))), true);
  if (!view.Read(file, kind)) return false;
  return StreamIsSound(file, kind);
}
