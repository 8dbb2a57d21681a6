// The preset controls of the Layer Manager page: the list of the layer
// table's presets and the new, delete, update and rename buttons. The first
// preset is the default one, whatever language named it.
#include <string>
#include <vector>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/LayerClass.h"
#include "dialogs/DELayerMgrCtlPg.h"
#include "dialogs/zolInputStrDlgC.h"
#include "ui/zolButtons.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolTreeControl.h"

namespace {

constexpr std::uint32_t kPromptText = 6050, kDefaultNotDeletedText = 6052,
                        kEmptyNameText = 6053, kNameUsedText = 6058, kDefaultNotRenamedText = 6061;
constexpr const char* kErrorTitle = "Error";
constexpr const char* kNewNameUsedText = "This name is already used by another Preset";
constexpr int kNameSize = 1024;

void Error(const std::string& text) { RunMessageBoxDlg(text.c_str(), kErrorTitle, 1); }

bool DefaultIsCurrent() { return !gLayers || gLayers->FindPreset(gLayers->CurrentPresetName()) <= 0; }

// Asks for a name; false when the user cancels.
bool AskName(std::string* name) {
  std::vector<char> buffer(kNameSize, '\0');
  name->copy(buffer.data(), buffer.size() - 1);
  if (!RunInputStrBuffer(LanguageText(kPromptText).c_str(), buffer.data(), kNameSize)) return false;
  *name = buffer.data();
  return true;
}

}  // namespace

zolPushBtnControl* zolDELayerMgrCtlPgC::PresetButton(std::int32_t id) const {
  switch (id) {
    case kNewPresetId:
      return newPreset_;
    case kDeletePresetId:
      return deletePreset_;
    case kUpdatePresetId:
      return updatePreset_;
    case kRenamePresetId:
      return renamePreset_;
    default:
      return nullptr;
  }
}

std::string zolDELayerMgrCtlPgC::ChosenPreset() const {
  if (!presetList_) return {};
  std::int32_t index = -1;
  char name[kNameSize] = {};
  if (!presetList_->GetSelection(&index, name, sizeof name) || index < 0) return {};
  return name;
}

void zolDELayerMgrCtlPgC::FillPresetList() {
  if (!presetList_) return;
  presetList_->Clear();
  if (gLayers) {
    for (const LayerPreset& preset : gLayers->Presets()) presetList_->AddItem(preset.GetName().c_str());
    presetList_->SelectText(gLayers->CurrentPresetName().c_str());
  }
  UpdatePresetButtons(0);
}

void zolDELayerMgrCtlPgC::UpdatePresetButtons(std::int16_t changed) {
  const bool named = !DefaultIsCurrent();
  if (deletePreset_) deletePreset_->SetEnabled(named ? 1 : 0);
  if (renamePreset_) renamePreset_->SetEnabled(named ? 1 : 0);
  if (updatePreset_) updatePreset_->SetEnabled(named && changed ? 1 : 0);
}

void zolDELayerMgrCtlPgC::ChoosePreset() {
  const std::string name = ChosenPreset();
  if (!gLayers || name.empty() || name == gLayers->CurrentPresetName() || gLayers->FindPreset(name) < 0) return;
  gLayers->StoreCurrentPreset(true);
  gLayers->SwitchLayerPreset(gLayers->FindPreset(name) == 0 ? std::string() : name, true);
  if (tree_) {
    tree_->Repaint(1);
    tree_->UpdateScrollBars(1);
    tree_->SetFocus(1);
  }
  UpdatePresetButtons(0);
}

void zolDELayerMgrCtlPgC::NewPreset() {
  if (!gLayers) return;
  std::string name;
  if (!AskName(&name)) return;
  if (name.empty()) return Error(LanguageText(kEmptyNameText));
  if (gLayers->FindPreset(name) >= 0) return Error(kNewNameUsedText);
  LayerPreset preset(name);
  gLayers->CapturePreset(preset);
  gLayers->AddPreset(preset);
  gLayers->SwitchLayerPreset(name, true);
  FillPresetList();
}

void zolDELayerMgrCtlPgC::DeletePreset() {
  const std::string name = ChosenPreset();
  if (!gLayers || name.empty()) return;
  const int index = gLayers->FindPreset(name);
  if (index < 0) return;
  if (index == 0) return Error(LanguageText(kDefaultNotDeletedText));
  if (name == gLayers->CurrentPresetName()) gLayers->SwitchLayerPreset(std::string(), true);
  gLayers->ErasePreset(name);
  if (tree_) {
    tree_->Repaint(1);
    tree_->UpdateScrollBars(1);
    tree_->SetFocus(1);
  }
  FillPresetList();
}

void zolDELayerMgrCtlPgC::UpdatePreset() {
  if (!gLayers) return;
  gLayers->StoreCurrentPreset(false);
  if (updatePreset_) updatePreset_->SetEnabled(0);
}

void zolDELayerMgrCtlPgC::RenamePreset() {
  const std::string old = ChosenPreset();
  if (!gLayers || old.empty()) return;
  const int index = gLayers->FindPreset(old);
  if (index < 0) return;
  if (index == 0) return Error(LanguageText(kDefaultNotRenamedText));
  std::string name = old;
  if (!AskName(&name)) return;
  if (name.empty()) return Error(LanguageText(kEmptyNameText));
  if (gLayers->FindPreset(name) >= 0) return Error(LanguageText(kNameUsedText));
  gLayers->RenamePreset(old, name);
  FillPresetList();
}
