#include "base/msglog.h"
#include "cad_entities/core/IdMapper.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LayerNotify.h"
#include "cad_entities/core/LayerStreamChecks.h"
#include "cad_entities/core/LayerTexts.h"

void LayerClass::ClearPresets() {
  presets.clear();
  currentPresetName.clear();
}

void LayerClass::AddDefaultPreset() {
  LayerPreset preset(LayerText(kTextDefaultPreset));
  CapturePreset(preset);
  presets.push_back(preset);
  currentPresetName = preset.GetName();
}

void LayerClass::AddPreset(const LayerPreset& preset) { presets.push_back(preset); }

int LayerClass::FindPreset(const std::string& name) const {
  if (name.empty()) return -1;
  for (size_t i = 0; i < presets.size(); ++i)
    if (presets[i].GetName() == name) return static_cast<int>(i);
  return -1;
}

void LayerClass::ErasePreset(const std::string& name) {
  const int index = FindPreset(name);
  if (index < 0) return;
  const bool several = presets.size() >= 2;
  const bool wasCurrent = presets[static_cast<size_t>(index)].GetName() == currentPresetName;
  presets.erase(presets.begin() + index);
  // Another preset erased leaves the current one current.
  if (several && wasCurrent) currentPresetName = presets.front().GetName();
}

void LayerClass::RenamePreset(const std::string& oldName, const std::string& newName) {
  const int index = FindPreset(oldName);
  if (index < 0) return;
  presets[static_cast<size_t>(index)].SetName(newName);
  // A preset renamed while another one is current stays a preset like the
  // others: taking its name as the current one would store a foreign view
  // in it at the next switch.
  if (currentPresetName == oldName) currentPresetName = newName;
}

void LayerClass::ReplacePreset(const std::string& name, const LayerPreset& preset) {
  const int index = FindPreset(name);
  if (index >= 0) presets[static_cast<size_t>(index)] = preset;
}

void LayerClass::CapturePreset(LayerPreset& preset) const {
  preset.Clear();
  for (int i = 0; i < items.Count(); ++i) {
    const LayerId id = static_cast<LayerId>(i);
    if (!LayerExists(id)) continue;
    if (TestLayerState(id, LAYER_SHOWN) || IsLayerShown(id)) preset.SetShown(id, true);
  }
  preset.SetCurrentLayer(currentLayer);
  ViewData view;
  if (GetLayerHost().GetCurrentView(view)) preset.SetView(view);
}

void LayerClass::SwitchLayerPreset(const std::string& name, bool redraw) {
  if (presets.empty()) {
    AssertFailed("Layer Preset List is empty", __FILE__, __LINE__);
    return;
  }
  if (name == currentPresetName) return;
  const int current = FindPreset(currentPresetName);
  int target = name.empty() ? 0 : FindPreset(name);
  if (current == target) target = current + 1;
  if (target >= static_cast<int>(presets.size())) {
    AssertFailed("New Layer Preset index is invalid (> size)", __FILE__, __LINE__);
    return;
  }
  if (target == -1) {
    AssertFailed("Layer Preset index is invalid (= -1)", __FILE__, __LINE__);
    return;
  }
  LayerHost& host = GetLayerHost();
  ViewData view;
  if (current != -1 && host.GetCurrentView(view))
    presets[static_cast<size_t>(current)].SetView(view);
  else
    AssertFailed("Current Layer Preset index is invalid (< 1) OR curDrawView == 0", __FILE__, __LINE__);
  // An empty name stands for the first (default) preset.
  currentPresetName = presets[static_cast<size_t>(target)].GetName();
  LayerPreset& preset = presets[static_cast<size_t>(target)];
  preset.Purge();
  for (int i = 0; i < items.Count(); ++i) {
    const LayerId id = static_cast<LayerId>(i);
    if (LayerExists(id)) SetLayerState(id, preset.IsShown(id), LAYER_SHOWN);
  }
  SetCurrentLayer(preset.CurrentLayer());
  host.RestoreView(preset.GetView(), redraw);
}

bool LayerClass::StoreCurrentPreset(bool onlyDefault) {
  int index = -1;
  if (onlyDefault) {
    // The default preset is the first one, whatever language named it.
    index = FindPreset(currentPresetName);
    if (index != 0) return false;
  } else {
    index = FindPreset(currentPresetName);
    if (index < 0) return false;
  }
  CapturePreset(presets[static_cast<size_t>(index)]);
  return true;
}

bool LayerClass::WritePresets(ModelStream* file, short kind) {
  if (!file) return false;
  ModelWriteStdString(file, kind, currentPresetName);
  ModelWriteInt(file, kind, static_cast<std::int32_t>(presets.size()));
  bool ok = true;
  for (LayerPreset& preset : presets) {
    preset.Purge();
    ok = preset.Write(file, kind) && ok;
  }
  return ok;
}

// A preset record that cannot be read, or a count that the rest of the file
// cannot hold, fails the whole block: nothing after it could be trusted.
bool LayerClass::ReadPresets(ModelStream* file, short kind, const IdMapper& mapper) {
  if (!file) return false;
  ClearPresets();
  if (!ModelReadStdString(file, kind, currentPresetName)) return false;
  if (currentPresetName.empty()) currentPresetName = LayerText(kTextDefaultPreset);
  const std::int32_t count = ModelReadInt(file, kind);
  if (!StreamIsSound(file, kind) || !StreamCanHold(file, count, kMinPresetRecordBytes)) return false;
  for (std::int32_t i = 0; i < count; ++i) {
    LayerPreset preset;
    if (!preset.Read(file, kind, mapper)) return false;
    presets.push_back(preset);
  }
  return true;
}
