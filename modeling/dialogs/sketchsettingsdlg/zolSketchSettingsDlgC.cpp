// The sketch render settings dialog's controls, its pages per style
// prototype and the events of the preset row and the buttons.
#include "dialogs/sketchsettingsdlg/zolSketchSettingsDlgC.h"

#include <algorithm>
#include <cstring>

#include "base/FolderList.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/ShellOpen.h"
#include "base/winfutls.h"
#include "base/FileTables.h"
#include "rurarivadev/RenderStylePresets.h"
#include "dialogs/renderdlg/RenderStyleFile.h"
#include "dialogs/renderdlg/RenderStyleMultiCtlPage.h"
#include "dialogs/renderdlg/RenderStyleParamPages.h"
#include "drafting/RenderImage.h"
#include "rurarivadev/RenderStyleShaderInfo.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "rurarivadev/zolShaderKinds.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kCaption = 6041, kPresetGroupText = 6042, kPresetLabel = 6043, kSaveAsText = 6047,
                        kRemoveText = 6048, kPageGroupText = 6055, kSaveText = 2969, kRenameText = 5742,
                        kResetText = 6044, kPreviewGroupText = 2843, kAutoUpdateText = 2850,
                        kSketchSettingsDlgUpdateText = 2837, kRenderDrawingText = 5326, kOkText = 128,
                        kCancelText = 129;
constexpr std::uint32_t kShapeTexts[] = {2844, 2845, 2846, 5261, 2848};
constexpr const char* kDialogName = "SketchRenSettings";
constexpr std::int32_t kFloatType = 3, kBoolType = 6, kColorType = 7;
constexpr int kMargin = 5, kPageIndent = 10, kEmptySlotHeight = 22, kPageGap = 6;
constexpr int kDialogWidth = 505, kDialogHeight = 530;

std::uint32_t Origin(int x, int y) {
  return static_cast<std::uint32_t>(static_cast<std::uint16_t>(x)) |
         (static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16);
}

// Sections and entries the installed copy has and the user's copy lacks.
void MergeMissing(IniFile& into, const IniFile& from) {
  std::vector<std::string> sections;
  from.GetSectionNames(sections);
  for (const std::string& section : sections) {
    std::vector<std::string> entries;
    from.GetSectionEntries(section.c_str(), entries);
    for (const std::string& entry : entries) {
      const std::string missing = "\x01";
      if (into.GetString(section.c_str(), entry.c_str(), missing) == missing)
        into.SetString(section.c_str(), entry.c_str(), from.GetString(section.c_str(), entry.c_str()).c_str());
    }
  }
}

std::string Prototype(const zolShaderInfo& shader) {
  char name[kShaderNameSize] = {};
  shader.GetPrototypeName(name, sizeof name);
  return name;
}

}  // namespace

zolSketchSettingsDlgC::zolSketchSettingsDlgC()
    : zolRenderDlgC(nullptr, kIdDialog, LanguageText(kCaption).c_str(), DialogRect(0, 0, kDialogWidth, kDialogHeight),
                    0x8000001 | DialogOwnerFlag(), nullptr, kDialogName),
      presets_(*this, kSketchPresetFamily) {
  presets_.SetFollowups({[this] { AfterPresetChosen(); }, [this] { _RefreshForCurrentPreset(); },
                         [this] { UpdatePreview(0); }});
  if (GetSysObj()) LoadLayout(kPlaceSavedOrCentred, 0);
  CreateTopControls();
  _MakeStylePages();
  presets_.SelectFirstListed();
  CreateSideControls();
  _MakePreviewResources();
}

zolSketchSettingsDlgC::~zolSketchSettingsDlgC() {
  Timer().Activate(0);
  if (GetSysObj()) SaveLayout();
}

void zolSketchSettingsDlgC::CreateTopControls() {
  AddGroupBox(this, -1, DialogRect(kMargin, 2, 300, kPresetGroupBottom), LanguageText(kPresetGroupText).c_str());
  AddStaticText(this, kPresetText, DialogRect(12, 21, 70, 39), LanguageText(kPresetLabel).c_str());
  new zolDropDownControl(this, kPresetList, 0, DialogRect(72, 18, 292, 220));
  new zolPushBtnControl(this, kSaveAs, 0, LanguageText(kSaveAsText).c_str(), DialogRect(12, 44, 150, 68));
  new zolPushBtnControl(this, kRemove, 0, LanguageText(kRemoveText).c_str(), DialogRect(154, 44, 292, 68));
}

void zolSketchSettingsDlgC::CreateSideControls() {
  new zolPushBtnControl(this, kSave, 0, LanguageText(kSaveText).c_str(), DialogRect(310, 8, 406, 32));
  new zolPushBtnControl(this, kRename, 0, LanguageText(kRenameText).c_str(), DialogRect(410, 8, 498, 32));
  new zolPushBtnControl(this, kReset, 0, LanguageText(kResetText).c_str(), DialogRect(310, 36, 406, 60));
  new zolPushBtnControl(this, kHelp, 0, "?", DialogRect(410, 36, 440, 60));
  AddGroupBox(this, -1, DialogRect(310, 66, 498, kPreviewGroupBottom), LanguageText(kPreviewGroupText).c_str());
  auto* shapes = new zolDropDownControl(this, kShapeList, 0, DialogRect(320, 84, 489, 250));
  for (std::uint32_t id : kShapeTexts) shapes->AddItem(LanguageText(id).c_str());
  shapes->SetSelection(1);
  new zolCheckBtnControl(this, kAutoUpdate, 0, LanguageText(kAutoUpdateText).c_str(), DialogRect(320, 288, 489, 306),
                         nullptr);
  updateCaption_ = LanguageText(kSketchSettingsDlgUpdateText);
  new zolPushBtnControl(this, kUpdate, 0, updateCaption_.c_str(), DialogRect(320, 310, 489, 334));
  new zolPushBtnControl(this, kRenderDrawing, 0, LanguageText(kRenderDrawingText).c_str(),
                        DialogRect(320, 338, 489, 362));
  new zolPushBtnControl(this, kIdOk, 0, LanguageText(kOkText).c_str(), DialogRect(330, 490, 410, 516));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(416, 490, 496, 516));
  DisableControl(kHelp);
}

void zolSketchSettingsDlgC::_MakeStylePages() {
  auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kPresetList));
  zolFolder folder(kPresetFolder, "", "*.tws", 1, kSearchAll);
  folder.Refresh(true);
  folder.Sort(true);
  for (int i = 0; i < folder.Count(); ++i) {
    std::string path, name;
    if (!folder.GetEntry(i, path) || !folder.GetName(i, name)) continue;
    IniFile file(path, false);
    const std::string primary = FILE_GetFolderPath(kPresetFolder, name);
    if (!primary.empty() && primary != path && IsRegularFile(primary)) MergeMissing(file, IniFile(primary, false));
    RenderStyleShaderInfo style(file);
    const std::string prototype = style.GetShader() ? Prototype(style) : std::string();
    if (prototype.empty()) {
      style.Release();
      continue;
    }
    const std::size_t dot = name.rfind('.');
    if (list) list->AddItem((dot == std::string::npos ? name : name.substr(0, dot)).c_str());
    if (!FindStylePage(prototype)) {
      auto pages = std::make_unique<RenderStyleMultiCtlPage>(this, i + 1);
      std::vector<SketchStyleArg> args;
      char arg[kShaderNameSize] = {};
      int cursor = -1;
      for (bool more = style.FirstArg(arg, sizeof arg, &cursor); more; more = style.NextArg(arg, sizeof arg, &cursor)) {
        std::int32_t type = 0;
        if (!style.GetArgType(arg, type)) type = 0;
        args.push_back({arg, type});
      }
      OrderByAlignment(file, args);
      pageArgs_[prototype] = args;
      BuildPages(*pages, std::move(args));
      AddStylePage(prototype, std::move(pages));
    }
    style.Release();
  }
  AddGroupBox(this, kPageGroup, DialogRect(kMargin, kPresetGroupBottom + 5, 300, kPresetGroupBottom + 21),
              LanguageText(kPageGroupText).c_str());
}

void zolSketchSettingsDlgC::BuildPages(RenderStyleMultiCtlPage& pages, std::vector<SketchStyleArg> args) {
  int top = kPresetGroupBottom + 8;
  std::int32_t k = 0;
  for (const SketchStyleArg& arg : args) {
    ++k;
    const std::int32_t id = pages.GetId() * 256 + k;
    const std::uint32_t origin = Origin(kMargin + kPageIndent, top + 16);
    std::unique_ptr<RenderStyleParamCtlPage> page;
    if (!arg.name.empty() && arg.type == kFloatType)
      page = std::make_unique<FloatCtlRSPage>(this, id, origin, arg.name.c_str());
    else if (!arg.name.empty() && arg.type == kBoolType)
      page = std::make_unique<BoolCtlRSPage>(this, id, origin, arg.name.c_str());
    else if (!arg.name.empty() && arg.type == kColorType)
      page = std::make_unique<ColorCtlRSPage>(this, id, origin, arg.name.c_str());
    if (!page) {
      top += kEmptySlotHeight + kPageGap;
      continue;
    }
    const int height = page->GetHeight();
    page->SetArgName(arg.name);
    pages.AddPage(std::move(page));
    pages.SetBottom(static_cast<std::int16_t>(std::max<int>(pages.GetBottom(), top + height + 5)));
    top += height + kPageGap;
  }
}

RenderStyleShaderInfo* zolSketchSettingsDlgC::CurrentStyle() const {
  return dynamic_cast<RenderStyleShaderInfo*>(GetShaderInfo());
}

RenderStyleMultiCtlPage* zolSketchSettingsDlgC::ShownPages() const {
  return dynamic_cast<RenderStyleMultiCtlPage*>(GetCurrentPage());
}

const std::vector<SketchStyleArg>* zolSketchSettingsDlgC::PageArgs(const std::string& prototype) const {
  const auto it = pageArgs_.find(prototype);
  return it == pageArgs_.end() ? nullptr : &it->second;
}

void zolSketchSettingsDlgC::SetPresetName(const char* name) { presets_.SetPresetName(name); }

bool zolSketchSettingsDlgC::Checked(std::int32_t id) const {
  auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(id));
  return box && box->IsChecked() == 1;
}

void zolSketchSettingsDlgC::SetChecked(std::int32_t id, bool on) {
  if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(id))) box->SetChecked(on ? 1 : 0);
}

void zolSketchSettingsDlgC::UpdateHelpButton() {
  EnableControl(kHelp, presets_.HelpPage(kHelpFolder).empty() ? 0 : 1);
}

void zolSketchSettingsDlgC::Opened() {
  if (!CurrentStyle()) {
    presets_.OpenCurrentOrListed();
    UpdateHelpButton();
  }
  IniFile settings(DialogSettingsFilePath(), false);
  const std::uint32_t shape = settings.GetUINT32(kDialogName, "LastGeomShape", std::uint32_t{0});
  if (auto* shapes = dynamic_cast<zolDropDownControl*>(FindControlById(kShapeList))) {
    // A stored shape past the list leaves none chosen.
    std::int32_t count = 0;
    shapes->GetCount(&count);
    shapes->SetSelection(shape < static_cast<std::uint32_t>(count) ? static_cast<int>(shape) : -1);
  }
  _RefreshForCurrentPreset();
  UpdatePreview(0);
}

void zolSketchSettingsDlgC::Closing() {
  std::int32_t at = -1;
  if (auto* shapes = dynamic_cast<zolDropDownControl*>(FindControlById(kShapeList)))
    shapes->GetSelection(&at, nullptr, 0);
  IniFile settings(DialogSettingsFilePath());
  settings.SetUINT32(kDialogName, "LastGeomShape", static_cast<std::uint32_t>(std::max(at, 0)));
}

void zolSketchSettingsDlgC::Ok() { presets_.WriteBack(); }

void zolSketchSettingsDlgC::AfterPresetChosen() {
  UpdateHelpButton();
  _RefreshForCurrentPreset();
  SetPreviewStale(1);
  if (!Checked(kAutoUpdate)) RestartCountdown();
}

void zolSketchSettingsDlgC::_RefreshForCurrentPreset() {
  if (!*GetPresetName())
    if (auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kPresetList))) {
      char text[kPresetNameMax + 1] = {};
      if (list->GetSelectedText(text, sizeof text)) SetStyleName(text);
    }
  presets_.UpdateButtons();
  if (RenderStyleMultiCtlPage* shown = ShownPages()) shown->Activate(0, 1);
  const RenderStyleShaderInfo* style = CurrentStyle();
  auto* pages = style && style->GetShader() ? dynamic_cast<RenderStyleMultiCtlPage*>(FindStylePage(Prototype(*style)))
                                            : nullptr;
  SetCurrentPage(pages);
  const int bottom = std::max<int>(pages ? pages->GetBottom() : 0, kPreviewGroupBottom + 27) + 25;
  if (GetSysObj()) {
    zolSize size{static_cast<std::int16_t>(kDialogWidth), static_cast<std::int16_t>(bottom)};
    SetSize(size);
  }
  SetControlRect(kIdOk, DialogRect(330, bottom - 33, 410, bottom - 7));
  SetControlRect(kIdCancel, DialogRect(416, bottom - 33, 496, bottom - 7));
  SetControlRect(kPageGroup, DialogRect(kMargin, kPresetGroupBottom + 5, 300, bottom - 9));
  if (pages) pages->Activate(1, 1);
}

void zolSketchSettingsDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  const std::int16_t reason = event->reason;
  if (controlId == kIdDialog && reason == DLG_OPENED) {
    Opened();
  } else if (controlId == kIdDialog && reason == DLG_CLOSED) {
    Closing();
  } else if (controlId == kIdDialog && reason == DLG_PAINT) {
    PaintPreview();
  } else if (presets_.HandleEvent(controlId, event)) {
    // The preset row and its buttons.
  } else if (controlId == kSave && reason == BTN_CLICKED) {
    presets_.WriteBack();
    event->handled = 1;
  } else if (controlId == kHelp && reason == BTN_CLICKED) {
    if (const std::string page = presets_.HelpPage(kHelpFolder); !page.empty()) ShellOpen(page);
    event->handled = 1;
  } else if (controlId == kShapeList && reason == LIST_SELCHANGE) {
    SetPreviewStale(1);
    if (!Checked(kAutoUpdate)) RestartCountdown();
    event->handled = 1;
  } else if (controlId == kAutoUpdate && reason == CHK_CLICKED) {
    if (!Checked(kAutoUpdate))
      StopCountdown();
    else if (stale_)
      RestartCountdown();
    event->handled = 1;
  } else if ((controlId == kUpdate || controlId == kRenderDrawing) && reason == BTN_CLICKED) {
    StopCountdown();
    UpdatePreview(controlId == kRenderDrawing ? 1 : 0);
    event->handled = 1;
  } else if (controlId == kIdOk && reason == BTN_CLICKED) {
    Ok();
    EndDialog(1);
    event->handled = 1;
  }
  zolRenderDlgC::DoDialog(controlId, event);
}
