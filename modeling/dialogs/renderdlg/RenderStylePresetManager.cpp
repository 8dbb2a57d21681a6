#include "dialogs/renderdlg/RenderStylePresetManager.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "base/AsciiCase.h"
#include "base/FolderList.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/msglog.h"
#include "dialogs/renderdlg/RenderStyleFile.h"
#include "dialogs/renderdlg/zolRenderDlgC.h"
#include "dialogs/renderdlg/zolSavePresetDlgC.h"
#include "rurarivadev/RenderStylePresets.h"
#include "rurarivadev/RenderStyleShaderInfo.h"
#include "ui/zolDialog.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"
#include "windows/system/BitmapStreams.h"

namespace {

constexpr std::uint32_t kNameCaption = 5744, kReplaceText = 5745, kReplaceCaption = 5746;

std::string Cut(const std::string& name) { return name.substr(0, kPresetNameMax); }

// The name as the folder spells it when a preset of it exists in another
// letter case, so that replacing it never leaves a twin beside it.
std::string ListedSpelling(short folder, const std::string& name) {
  for (const std::string& listed : RND2_PresetNames(folder))
    if (AsciiEqualNoCase(listed, name)) return listed;
  return name;
}

}  // namespace

const RenderPresetFamily kPhotorealisticPresetFamily{kPhotorealisticPresetFolder, 103, 104, 106, 105, true,
                                                     "modeling/dialogs/photorealisticsettingsdlg"};
const RenderPresetFamily kSketchPresetFamily{kSketchPresetFolder, 103, 106, 104, 107, false,
                                             "modeling/dialogs/sketchsettingsdlg"};

RenderStylePresetManager::RenderStylePresetManager(zolRenderDlgC& dialog, const RenderPresetFamily& family)
    : dialog_(dialog), family_(family) {}

void RenderStylePresetManager::SetQuestions(Questions questions) { questions_ = std::move(questions); }

zolDropDownControl* RenderStylePresetManager::List() const {
  return dynamic_cast<zolDropDownControl*>(dialog_.FindControlById(kPresetList));
}

RenderStyleShaderInfo* RenderStylePresetManager::CurrentStyle() const {
  return dynamic_cast<RenderStyleShaderInfo*>(dialog_.GetShaderInfo());
}

std::optional<std::string> RenderStylePresetManager::AskName(const std::string& proposed) {
  if (questions_.askName) return questions_.askName(proposed);
  const std::string caption = LanguageText(kNameCaption);
  std::unique_ptr<zolSavePresetDlgC> ask;
  if (family_.folder == kSketchPresetFolder)
    ask = std::make_unique<zolSaveSketchPresetDlgC>(caption.c_str());
  else
    ask = std::make_unique<zolSavePhotorealisticPresetDlgC>(caption.c_str());
  if (!ask->GetSysObj()) return std::nullopt;
  ask->SetProposedName(proposed);
  if (ask->RunLoop() != 1) return std::nullopt;
  return ask->TypedName();
}

bool RenderStylePresetManager::ConfirmReplace() {
  if (questions_.confirmReplace) return questions_.confirmReplace();
  return dialog_.MessageBox(kDialogBoxQuestion, LanguageText(kReplaceText).c_str(),
                            LanguageText(kReplaceCaption).c_str()) == kIdYes;
}

std::string RenderStylePresetManager::_GetPresetFilePath(const char* name) {
  return name ? dialog_._GetIniFileName(family_.folder, name) : dialog_._GetIniFileName(family_.folder);
}

void RenderStylePresetManager::_FillPresetList() {
  zolDropDownControl* list = List();
  if (!list) return;
  list->Clear();
  for (const std::string& name : RND2_PresetNames(family_.folder)) list->AddItem(name.c_str());
}

const char* RenderStylePresetManager::GetPresetName() const { return dialog_.GetStyleName(); }

void RenderStylePresetManager::SetPresetName(const char* name) {
  if (!name || !*name) return;
  const std::string kept = Cut(name);
  dialog_.SetStyleName(kept.c_str());
  if (zolDropDownControl* list = List()) list->SelectText(kept.c_str());
}

void RenderStylePresetManager::UpdateButtons() {
  const RenderStyleShaderInfo* style = CurrentStyle();
  const std::int16_t own = style && !style->IsSysDefined() ? 1 : 0;
  dialog_.EnableControl(family_.renameButton, own);
  dialog_.EnableControl(family_.removeButton, own);
}

void RenderStylePresetManager::OnPresetSelected() {
  zolDropDownControl* list = List();
  char selected[kPresetNameMax + 1] = {};
  if (!list || !list->GetSelectedText(selected, sizeof selected) || !selected[0]) {
    dialog_.SetStyleName("");
    UpdateButtons();
    return;
  }
  const std::string before = GetPresetName();
  dialog_.SetStyleName(selected);
  const std::string path = _GetPresetFilePath();
  std::unique_ptr<RenderStyleShaderInfo> style;
  if (!path.empty()) {
    IniFile ini(path, false);
    style = OpenRenderStyle(ini);
  }
  // A file that makes no render style changes nothing: the preset chosen
  // before stays, with its name.
  if (!style || !style->GetShader() ||
      zolShaderInfo::ShaderClassId(style->GetShader()) != kShaderClassRenderStyle) {
    if (style) style->Release();
    MSGLOG_Warning(("The render style preset \"" + std::string(selected) + "\" cannot be read.").c_str(),
                   family_.logSource, __LINE__);
    dialog_.SetStyleName(before.c_str());
    if (!before.empty()) list->SelectText(before.c_str());
    UpdateButtons();
    return;
  }
  style->SetPresetFile(path);
  dialog_.SetShaderInfo(std::move(style));
  UpdateButtons();
  Run(followups_.chosen);
}

void RenderStylePresetManager::OnSaveAs() {
  const std::string current = GetPresetName();
  RenderStyleShaderInfo* style = CurrentStyle();
  if (current.empty() || !style) return;
  const std::optional<std::string> typed = AskName("");
  if (!typed || !RND2_IsValidPresetName(*typed)) return;
  if (AsciiEqualNoCase(*typed, current) && !ConfirmReplace()) return;
  const std::string name = ListedSpelling(family_.folder, *typed);
  const std::string source = _GetPresetFilePath();
  const std::string target = _GetPresetFilePath(name.c_str());
  if (!RND2_SavePresetAs(*style, target, source)) return;
  if (zolDropDownControl* list = List()) {
    std::int32_t at = -1;
    if (!list->FindText(name.c_str(), &at)) list->AddItem(name.c_str());
  }
  SetPresetName(name.c_str());
  UpdateButtons();
  Run(followups_.refresh);
}

void RenderStylePresetManager::OnRename() {
  const std::string current = GetPresetName();
  RenderStyleShaderInfo* style = CurrentStyle();
  if (current.empty() || !style || style->IsSysDefined()) return;
  const std::optional<std::string> typed = AskName(current);
  if (!typed || AsciiEqualNoCase(*typed, current) || !RND2_IsValidPresetName(*typed)) return;
  const std::string from = _GetPresetFilePath();
  const std::string to = _GetPresetFilePath(typed->c_str());
  if (from.empty() || to.empty() || !RenameFile(from, to)) {
    AssertFailed(("Could not rename file: " + to).c_str(), family_.logSource, __LINE__);
    return;
  }
  style->SetPresetFile(to);
  _FillPresetList();
  SetPresetName(typed->c_str());
}

void RenderStylePresetManager::OnRemove() {
  RenderStyleShaderInfo* style = CurrentStyle();
  if (!*GetPresetName() || !style || style->GetPresetFile().empty() || style->IsSysDefined()) return;
  const std::string path = _GetPresetFilePath();
  std::error_code error;
  if (path.empty() || !std::filesystem::remove(path, error)) {
    AssertFailed(("Could not remove file: " + path).c_str(), family_.logSource, __LINE__);
    return;
  }
  _FillPresetList();
  zolDropDownControl* list = List();
  std::int32_t count = 0;
  if (list && list->GetCount(&count) && count > 0) {
    list->SetSelection(0);
  } else {
    // Nothing is left to choose: the removed preset's style must not be
    // written back into a file of its name again.
    dialog_.SetShaderInfo(nullptr);
  }
  zolEvent selection(LIST_SELCHANGE, kGroupList, nullptr);
  HandleEvent(kPresetList, &selection);
}

void RenderStylePresetManager::OnResetDefaults() {
  if (!*GetPresetName() || !CurrentStyle() || CurrentStyle()->GetPresetFile().empty()) return;
  const std::string path = _GetPresetFilePath();
  if (path.empty()) return;
  IniFile ini(path);
  std::unique_ptr<zolShaderInfo> owned = dialog_.TakeShaderInfo();
  std::unique_ptr<RenderStyleShaderInfo> style(static_cast<RenderStyleShaderInfo*>(owned.release()));
  const bool reset = ResetRenderStyle(ini, style, family_.resetWritesSettings);
  dialog_.SetShaderInfo(std::move(style));
  if (!reset) return;
  UpdateButtons();
  Run(followups_.refresh);
  Run(followups_.reset);
}

bool RenderStylePresetManager::WriteBack() {
  RenderStyleShaderInfo* style = CurrentStyle();
  if (!style || style->GetPresetFile().empty()) return false;
  IniFile ini(style->GetPresetFile());
  return StoreRenderStyle(ini, *style, false);
}

void RenderStylePresetManager::SelectFirstListed() {
  zolDropDownControl* list = List();
  std::int32_t count = 0;
  if (list) list->GetCount(&count);
  if (count > 0) list->SetSelection(0);
  char text[kPresetNameMax + 1] = {};
  dialog_.SetStyleName(count > 0 && list->GetSelectedText(text, sizeof text) ? text : "");
}

bool RenderStylePresetManager::OpenCurrentOrListed() {
  zolDropDownControl* list = List();
  for (int attempt = 0; attempt < 2 && !CurrentStyle(); ++attempt) {
    if (attempt == 1) {
      char text[kPresetNameMax + 1] = {};
      if (!list || !list->GetSelectedText(text, sizeof text) || std::strcmp(text, GetPresetName()) == 0) break;
      dialog_.SetStyleName(text);
    }
    std::int32_t listed = -1;
    if (!list || !list->FindText(GetPresetName(), &listed)) continue;
    const std::string path = _GetPresetFilePath();
    if (path.empty()) continue;
    IniFile file(path, false);
    std::unique_ptr<RenderStyleShaderInfo> style = OpenRenderStyle(file);
    if (style && style->GetShader() &&
        zolShaderInfo::ShaderClassId(style->GetShader()) == kShaderClassRenderStyle) {
      style->SetPresetFile(path);
      dialog_.SetShaderInfo(std::move(style));
      list->SetSelection(listed);
    } else if (style) {
      style->Release();
    }
  }
  return CurrentStyle() != nullptr;
}

std::string RenderStylePresetManager::HelpPage(short helpFolder) const {
  const RenderStyleShaderInfo* style = CurrentStyle();
  std::string page;
  if (!style || !style->GetShader()) return page;
  char prototype[kShaderNameSize] = {};
  style->GetPrototypeName(prototype, sizeof prototype);
  if (!prototype[0]) return page;
  zolFolder help(static_cast<FolderID>(helpFolder), "", "*.html", 1, kSearchAll);
  help.Refresh(true);
  if (!help.Find(std::string(prototype) + ".html", page)) page.clear();
  return page;
}

bool RenderStylePresetManager::HandleEvent(std::int32_t controlId, zolEvent* event) {
  if (!event) return false;
  if (controlId == kPresetList && event->reason == LIST_SELCHANGE)
    OnPresetSelected();
  else if (event->reason != BTN_CLICKED)
    return false;
  else if (controlId == family_.saveAsButton)
    OnSaveAs();
  else if (controlId == family_.renameButton)
    OnRename();
  else if (controlId == family_.removeButton)
    OnRemove();
  else if (controlId == family_.resetButton)
    OnResetDefaults();
  else
    return false;
  event->handled = 1;
  return true;
}
