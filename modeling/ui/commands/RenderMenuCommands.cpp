#include "ui/commands/RenderMenuCommands.h"

#include <string>
#include <vector>

#include "base/FileTables.h"
#include "base/IString.h"
#include "base/IniFile.h"
#include "base/Log.h"
#include "base/MenuState.h"
#include "dialogs/DesignExplorer.h"
#include "dialogs/rendermaterialdlg/zolRenderMaterialDlgC.h"
#include "dialogs/sketchsettingsdlg/zolSketchSettingsDlgC.h"
#include "dialogs/zolSaveLastImageDlgC.h"
#include "base/FileSpec.h"
#include "base/document/FileDialog.h"
#include "drafting/PictClass.h"
#include "display/view/ShadedRenderOptions.h"
#include "rurarivadev/RenderExecution.h"
#include "rurarivadev/RenderParams.h"
#include "rurarivadev/RenderStylePresets.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/SunLightSettings.h"
#include "rurarivadev/WireframeGeometrySettings.h"
#include "rurarivadev/zolRenderProps.h"
#include "rurarivadev/zolRenderWorld.h"
#include "ui/commands/MenuBars.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/RenderCommand.h"
#include "ui/commands/RenderMenus.h"
#include "ui/commands/ViewToolPalette.h"
#include "ui/commands/ViewWindowMenus.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuBar.h"
#include "ui/zolMenuItem.h"
#include "windows/system/Window.h"

namespace {

constexpr short kRefreshItem = 11, kSaveLastImageItem = 12, kSunItem = 14, kEnvironmentItem = 15,
                kRenderFlagItem = 16;
constexpr short kCurrentStyleItem = 28;
constexpr short kRenderMenuCommandsFirstPresetItem = 31, kStyleSettingsItem = 30, kLastMenuItem = 255;
constexpr std::uint32_t kCurrentStyleText = 6039, kStyleSettingsText = 6038;
constexpr short kSketchMode = 14, kPhotorealisticSettings = -1;
constexpr int kImageNotSavedText = 10163;
constexpr const char* kProposedImageName = "Rendering";

RenderMenuCommandHooks gRenderMenuCommandsHooks;
std::vector<std::string> gStylePresets;

std::string RenderMenuCommandsText(std::uint32_t id) {
  const LocalString text(id);
  return text.c_str() ? text.c_str() : "";
}

void Render(std::int16_t mode, std::int16_t toFile, std::int16_t region) {
  if (gRenderMenuCommandsHooks.render)
    gRenderMenuCommandsHooks.render(mode, toFile, region);
  else
    ren2_MenuRender(mode, toFile, region);
}

// Every top-level menu of the bar on or off; the number of menus.
int EnableTopMenus(bool on) {
  zolMenu* root = gMenuBar ? gMenuBar->GetMenu() : nullptr;
  if (!root) return 0;
  const int count = root->GetItemCount();
  for (int i = 1; i <= count; ++i) root->EnableItem(i, on ? 1 : 0);
  gMenuBar->Redraw();
  return count;
}

void FullWindowDrawing(bool on) {
  if (gRenderMenuCommandsHooks.fullWindowDrawing) gRenderMenuCommandsHooks.fullWindowDrawing(on);
}

std::int16_t RefreshRenderWindow() {
  return gRenderMenuCommandsHooks.refreshRenderWindow ? gRenderMenuCommandsHooks.refreshRenderWindow() : 0;
}

void CheckRenderItem(short item, bool on) { MenuCheckItem(kRenderMenuId, item, on); }

void RenderMenuCommandsMarkModified() { Window::SetModified(1); }

std::int16_t EditSurrounding(zolShaderInfo* shader) { return RunRenderShaderDlg(shader); }

// A name as a menu shows it: its own '&' doubled.
std::string MenuName(const std::string& name) {
  std::string out;
  for (char c : name) {
    out += c;
    if (c == '&') out += '&';
  }
  return out;
}

std::int16_t ChooseImageType() {
  if (gRenderMenuCommandsHooks.chooseImageType) return gRenderMenuCommandsHooks.chooseImageType();
  zolSaveLastImageDlgC dialog(0, 1);
  if (!dialog.GetSysObj() || dialog.RunLoop() != 1) return 0;
  return dialog.GetChosenType();
}

std::string ChooseImageFile(std::int16_t type) {
  if (gRenderMenuCommandsHooks.chooseImageFile) return gRenderMenuCommandsHooks.chooseImageFile(type);
  FileSpec spec("", kProposedImageName);
  if (!FileDialog::Save(type, spec)) return {};
  const char* path = spec.GetFullPath();
  return path ? path : "";
}

std::int16_t OpenStyleSettings(std::intptr_t, std::intptr_t) { return RunSketchSettings(); }

}  // namespace

void SetRenderMenuCommandHooks(const RenderMenuCommandHooks& hooks) { gRenderMenuCommandsHooks = hooks; }
const RenderMenuCommandHooks& GetRenderMenuCommandHooks() { return gRenderMenuCommandsHooks; }

std::int16_t RND2_RenderFromMenu(std::intptr_t mode, std::intptr_t region) {
  FullWindowDrawing(true);
  const int menus = EnableTopMenus(false);
  Render(static_cast<std::int16_t>(mode), 0, region ? 1 : 0);
  DesignExplorerNotifyAndRefresh();
  EnableTopMenus(true);
  FullWindowDrawing(false);
  RefreshRenderWindow();
  return menus > 0 ? 1 : 0;
}

std::int16_t RND2_RenderToFileFromMenu(std::intptr_t kind, std::intptr_t) {
  const int menus = EnableTopMenus(false);
  Render(static_cast<std::int16_t>(kind), 1, 0);
  EnableTopMenus(true);
  return menus > 0 ? 1 : 0;
}

std::int16_t RND2_RefreshRenderWindow(std::intptr_t, std::intptr_t) {
  if (!REN2_pRenderWorld) return 0;
  return gRenderMenuCommandsHooks.refreshRenderWindow ? gRenderMenuCommandsHooks.refreshRenderWindow()
                                                      : REN2_pRenderWorld->ShowLastPicture();
}

std::int16_t RND2_SaveLastImage(std::intptr_t, std::intptr_t) {
  const PictClass* picture = REN2_pRenderWorld ? REN2_pRenderWorld->LastPicture() : nullptr;
  if (!picture) {
    MenuEnableItem(kRenderMenuId, kSaveLastImageItem, false);
    return 0;
  }
  const std::int16_t type = ChooseImageType();
  if (!type) return 0;
  const std::string path = ChooseImageFile(type);
  if (path.empty()) return 0;
  if (picture->SaveToFile(path.c_str())) return 1;
  ShowStatusText(1, kImageNotSavedText);
  Log::Warning("The last rendered picture could not be saved as \"" + path + "\".");
  return 0;
}

std::int16_t RND2_ToggleSunlight(std::intptr_t, std::intptr_t) {
  if (SunLightSettings* sun = RENU_GetModelSunLight(1)) {
    sun->is_on = sun->is_on ? 0 : 1;
    CheckRenderItem(kSunItem, sun->is_on != 0);
    RenderMenuCommandsMarkModified();
    RedrawCurrentView(gRenderOptions ? gRenderOptions->StaticMode : 1);
  }
  return 1;
}

std::int16_t RND2_ToggleEnvironment(std::intptr_t, std::intptr_t) {
  if (RenderParams* environment = RENU_GetModelRenderParams(1)) {
    environment->is_on = environment->is_on ? 0 : 1;
    CheckRenderItem(kEnvironmentItem, environment->is_on != 0);
    RenderMenuCommandsMarkModified();
  }
  return 1;
}

std::int16_t RND2_ToggleRenderFlag(std::intptr_t, std::intptr_t) {
  if (WireframeGeometrySettings* flags = RENU_GetModelRenderFlags(1)) {
    flags->_is_on = flags->_is_on ? 0 : 1;
    CheckRenderItem(kRenderFlagItem, flags->_is_on != 0);
    RenderMenuCommandsMarkModified();
  }
  return 1;
}

bool RND2_ShowProgressSwitch() { return RND2_GetRenderFlag() != 0; }

std::int16_t RND2_ToggleShowProgress(std::intptr_t, std::intptr_t) {
  const bool on = !RND2_ShowProgressSwitch();
  CheckRenderItem(kRenderProgressItem, on);
  RND2_SetRenderFlag(on ? 1 : 0);
  RND2_WriteShowProgress(on ? 1 : 0);
  return 1;
}

std::int16_t RND2_EditModelForeground(std::intptr_t, std::intptr_t) {
  zolModelRenderProps* model = RENU_GetModelRenderProps(1);
  zolShaderInfo* foreground = model ? model->GetForeground(1) : nullptr;
  if (!foreground) return 0;
  const std::int16_t accepted = EditSurrounding(foreground);
  if (accepted) RenderMenuCommandsMarkModified();
  return accepted;
}

std::int16_t RND2_EditModelBackground(std::intptr_t, std::intptr_t) {
  zolModelRenderProps* model = RENU_GetModelRenderProps(1);
  zolShaderInfo* background = model ? model->GetBackground(1) : nullptr;
  if (!background) return 0;
  const std::int16_t accepted = EditSurrounding(background);
  if (accepted) {
    RENU_SetModelRenderValue(0);
    RenderMenuCommandsMarkModified();
  }
  return accepted;
}

const std::string* RND2_StyleMenuPreset(std::intptr_t item) {
  const std::intptr_t index = item - kRenderMenuCommandsFirstPresetItem;
  if (index < 0 || index >= static_cast<std::intptr_t>(gStylePresets.size())) return nullptr;
  return &gStylePresets[static_cast<std::size_t>(index)];
}

std::int16_t RND2_RenderSketchPreset(std::intptr_t item, std::intptr_t region) {
  // The item stands for the preset it was built with, wherever that file
  // has moved in the folder since; a preset that is gone leaves the current
  // one as it was.
  const std::string* name = RND2_StyleMenuPreset(item);
  if (name && REN2_pRenderWorld && RND2_ChooseSketchPreset(*REN2_pRenderWorld, *name)) RND2_RefreshStyleMenu();
  return RND2_RenderFromMenu(kSketchMode, region);
}

void RND2_RefreshStyleMenu(zolMenu* renderMenu, zolMenu* styleMenu) {
  const std::string current = REN2_pRenderWorld ? REN2_pRenderWorld->SketchPreset() : std::string();
  if (renderMenu)
    if (zolMenuItem* item = renderMenu->FindItem(kRenderMenuId * 256 + kCurrentStyleItem))
      item->SetText(
          MenuEntryText((RenderMenuCommandsText(kCurrentStyleText) + " [" + MenuName(current) + "]").c_str()).c_str());
  if (!styleMenu) return;
  while (styleMenu->GetItemCount() > 0 && styleMenu->DeleteItem(1)) {
  }
  gStylePresets = RND2_PresetNames(kSketchPresetFolder);
  const std::size_t room = kLastMenuItem - kRenderMenuCommandsFirstPresetItem + 1;
  if (gStylePresets.size() > room) gStylePresets.resize(room);
  const std::int32_t base = kRenderStylesMenuId * 256;
  zolMenuItem* checked = nullptr;
  for (std::size_t i = 0; i < gStylePresets.size(); ++i) {
    const std::intptr_t item = kRenderMenuCommandsFirstPresetItem + static_cast<std::intptr_t>(i);
    auto* entry = new zolMenuItem(MenuTextWithMnemonic(gStylePresets[i]).c_str(), base + static_cast<std::int32_t>(item), 0, 0,
                                  RND2_RenderSketchPreset, item, 0);
    styleMenu->AddItem(entry);
    if (gStylePresets[i] == current) checked = entry;
  }
  styleMenu->AddSeparator();
  styleMenu->AddItem(new zolMenuItem(MenuEntryText(RenderMenuCommandsText(kStyleSettingsText).c_str()).c_str(),
                                     base + kStyleSettingsItem, 0, 0, OpenStyleSettings, 0, 0));
  if (checked) checked->SetChecked(1);
}

void RND2_RefreshStyleMenu() {
  zolMenu* root = gMenuBar ? gMenuBar->GetMenu() : nullptr;
  if (!root) return;
  zolMenu* renderMenu = root->FindSubMenu(kRenderMenuId);
  RND2_RefreshStyleMenu(renderMenu, renderMenu ? renderMenu->FindSubMenu(kRenderStylesMenuId) : nullptr);
}

bool RND2_RenderFromOptionsItem(short item) {
  if (item < 27 || item > 32) return false;
  RND2_RenderFromMenu(item - 26, 1);
  return true;
}

bool RND2_RenderFromMovieItem(short item) {
  static constexpr std::int16_t kObjectMovie = 29, kPanoramicMovie = 28;
  if (item != 4 && item != 5) return false;
  RND2_RenderToFileFromMenu(item == 4 ? kObjectMovie : kPanoramicMovie, 0);
  return true;
}

std::int16_t RND2_RenderModeOfDisplayMode(short displayMode) {
  if (displayMode >= 21 && displayMode <= 26) return static_cast<std::int16_t>(displayMode - 20);
  return displayMode == 27 ? kPhotorealisticSettings : 0;
}

void RND2_RenderDisplayMode(short displayMode) {
  if (const std::int16_t mode = RND2_RenderModeOfDisplayMode(displayMode)) Render(mode, 0, 0);
}
