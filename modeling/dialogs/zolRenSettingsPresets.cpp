// The preset row of the render settings dialog: the list of the preset
// file's sections, choosing one, and saving, renaming and deleting.
#include <string>
#include <vector>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "dialogs/RenderDlgRun.h"
#include "dialogs/renderdlg/zolSavePresetDlgC.h"
#include "dialogs/zolRenSettingsDlgC.h"
#include "rurarivadev/RenderSettingsPresets.h"
#include "ui/DialogParts.h"
#include "ui/zolControl.h"

namespace {

constexpr int kMostPresetText = 256;
constexpr std::uint32_t kPresetNameTitle = 5744;

zolBaseListControl* PresetList(const zolDialog& dialog) {
  return dynamic_cast<zolBaseListControl*>(dialog.FindControlById(zolRenSettingsDlgC::kPresets));
}

// The name typed into the preset-name dialog, or nothing on Cancel.
bool AskPresetName(const std::string& proposed, std::string* typed) {
  zolSaveRenderPresetDlgC ask(LanguageText(kPresetNameTitle).c_str(), RenderSettingsPresetsPath());
  ask.SetProposedName(proposed);
  if (RunRenderDlg(ask) != 1) return false;
  *typed = ask.TypedName();
  return true;
}

constexpr std::uint32_t kPresetFileTitle = 2883;

}  // namespace

void zolRenSettingsDlgC::FillPresetList() {
  zolBaseListControl* list = PresetList(*this);
  if (!list) return;
  for (const std::string& name : SortedRenderSettingsPresets()) list->AddItem(name.c_str());
  // A damaged preset file is told when its list is made, once per opening.
  if (const std::string damage = PresetFileDamageText(); !damage.empty() && !presetFileTold_) {
    presetFileTold_ = true;
    ShowMessageBox(kMessageBoxOkCancel, damage.c_str(), LanguageText(kPresetFileTitle).c_str());
  }
}

void zolRenSettingsDlgC::RefillPresets(const std::string& selected) {
  if (zolBaseListControl* list = PresetList(*this)) list->Clear();
  FillPresetList();
  SelectPreset(selected);
}

std::string zolRenSettingsDlgC::SelectedPreset() {
  zolBaseListControl* list = PresetList(*this);
  char text[kMostPresetText] = {};
  std::int32_t at = -1;
  if (!list || !list->GetSelection(&at, nullptr, 0) || at < 0) return std::string();
  list->GetSelectedText(text, sizeof text);
  return text;
}

void zolRenSettingsDlgC::SelectPreset(const std::string& name) {
  zolBaseListControl* list = PresetList(*this);
  if (!list || list->SelectText(name.c_str())) return;
  // The working preset is shown before its section is first written.
  if (name == WorkingPresetName()) {
    list->AddItem(name.c_str());
    list->SelectText(name.c_str());
  }
}

void zolRenSettingsDlgC::UpdatePresetButtons() {
  if (!GetSysObj()) return;
  const std::string selected = SelectedPreset();
  const bool factory = selected == kFactoryPresetName;
  const bool working = selected == WorkingPresetName();
  EnableControl(kSavePreset, factory ? 0 : 1);
  EnableControl(kDeletePreset, factory || working ? 0 : 1);
  EnableControl(kRenamePreset, factory || working ? 0 : 1);
}

void zolRenSettingsDlgC::OnPresetSelected() {
  const std::string selected = SelectedPreset();
  const std::string working = WorkingPresetName();
  if (selected != working) {
    // The values changed under the working preset are kept there before
    // another preset replaces them.
    if (presetName_ == working) SavePreset(working);
    LoadPreset(selected);
    FillControls();
    presetName_ = selected;
  } else {
    presetName_ = working;
    LoadPreset(working);
    FillControls();
  }
  SelectPreset(presetName_);
}

void zolRenSettingsDlgC::OnSavePreset() {
  const std::string selected = SelectedPreset();
  if (selected.empty()) return;
  std::string typed;
  if (!AskPresetName(selected == WorkingPresetName() ? std::string() : selected, &typed)) return;
  SavePreset(typed);
  presetName_ = typed;
  RefillPresets(typed);
}

void zolRenSettingsDlgC::OnRenamePreset() {
  if (presetName_ == WorkingPresetName() || presetName_ == kFactoryPresetName) return;
  const std::string old = presetName_;
  std::string typed;
  // Nothing is taken out of the file until a new name is given: Cancel
  // leaves the preset, and every key of its section, as it was.
  if (!AskPresetName(old, &typed) || typed == old) return;
  LoadPreset(old);
  FillControls();
  CopyRenderSettingsPreset(old, typed);
  DeleteRenderSettingsPreset(old);
  SavePreset(typed);
  presetName_ = typed;
  RefillPresets(typed);
}

void zolRenSettingsDlgC::OnDeletePreset() {
  const std::string working = WorkingPresetName();
  if (presetName_ == working || presetName_ == kFactoryPresetName) return;
  DeleteRenderSettingsPreset(presetName_);
  // Only the dialog's values go back to the factory ones: the model's
  // switches are not the preset's.
  const std::int16_t sun = values_.useSunLight, envMap = values_.useEnvMap, wireframe = values_.renderWireframe;
  LoadFactoryDefaults();
  values_.useSunLight = sun;
  values_.useEnvMap = envMap;
  values_.renderWireframe = wireframe;
  presetName_ = working;
  RefillPresets(working);
  LoadPreset(working);
  FillControls();
}
