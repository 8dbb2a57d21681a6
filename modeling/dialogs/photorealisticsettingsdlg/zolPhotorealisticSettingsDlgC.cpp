// The photorealistic settings dialog's controls, its page sets per render
// style prototype and the events of the preset row and the buttons.
#include "dialogs/photorealisticsettingsdlg/zolPhotorealisticSettingsDlgC.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "base/FolderList.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/ShellOpen.h"
#include "base/msglog.h"
#include "dialogs/photorealisticsettingsdlg/RaytracedMultiCtlPage.h"
#include "dialogs/renderdlg/RenderStyleFile.h"
#include "dialogs/renderdlg/RenderStyleMultiCtlPage.h"
#include "rurarivadev/RenderStylePresets.h"
#include "rurarivadev/RenderStyleShaderInfo.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kPresetGroupText = 6042, kPresetLabel = 6043, kSaveAsText = 3582, kRenameText = 5742,
                        kResetText = 6044, kRemoveText = 5743, kPreviewGroupText = 2843, kAutoUpdateText = 2850,
                        kUpdateText = 2837, kOkText = 128, kCancelText = 129;
constexpr std::uint32_t kShapeTexts[] = {2844, 2845, 2846, 5261, 2848};
constexpr const char* kCaption = "Photorealistic Settings";
constexpr const char* kDialogName = "PhotorealisticRenSettings";
constexpr const char* kPhotorealisticSettingsDlgSource = "modeling/dialogs/photorealisticsettingsdlg";
// Used both as the left inset of the preset group and as the gap kept below the page set when the
// dialog's height is worked out.
constexpr int kMargin = 5;

// The buffer starts zeroed, so a shader that yields no name gives an empty string, which
// _MakeStylePages takes as "not a preset".
std::string Prototype(const zolShaderInfo& shader) {
  char name[kShaderNameSize] = {};
  shader.GetPrototypeName(name, sizeof name);
  return name;
}

// Matches the exact prototype name. An unknown one is asserted and gives null; the caller then
// adds no page set, though the preset's name is already in the list.
std::unique_ptr<RenderStyleMultiCtlPage> MakePageSet(zolRenderDlgC* dialog, const std::string& prototype,
                                                     std::int32_t pageId) {
  if (prototype == "simple shaded") return std::make_unique<SimpleShadedMultiCtlPage>(dialog, pageId);
  if (prototype == "scanline") return std::make_unique<ScanlineMultiCtlPage>(dialog, pageId);
  if (prototype == "ray traced") return std::make_unique<RaytracedMultiCtlPage>(dialog, pageId);
  AssertFailed("zolPhotorealisticSettingsDlgC::Unexpected render style in _MakeStylePages()",
               kPhotorealisticSettingsDlgSource, __LINE__);
  return nullptr;
}

}  // namespace

// The order of the body matters: the drop-down has to exist before _MakeStylePages looks it up by
// kPresetList and fills it, and the list has to be filled before its first entry is selected.
zolPhotorealisticSettingsDlgC::zolPhotorealisticSettingsDlgC()
    : zolRenderDlgC(nullptr, kIdDialog, kCaption, DialogRect(0, 0, kWidth, kHeight), 0x8000001 | DialogOwnerFlag(),
                    nullptr, kDialogName),
      presets_(*this, kPhotorealisticPresetFamily) {
  presets_.SetFollowups({[this] { AfterPresetChosen(); }, [this] { _RefreshForCurrentPreset(); },
                         [this] { OnDefaultsReset(); }});
  // The layout is loaded only if the dialog has a window; the destructor saves it under the same
  // condition.
  if (GetSysObj()) LoadLayout(kPlaceSavedOrCentred, 0);
  AddGroupBox(this, -1, DialogRect(kMargin, 5, 707, 84), LanguageText(kPresetGroupText).c_str());
  AddStaticText(this, kPresetText, DialogRect(10, 26, 85, 42), LanguageText(kPresetLabel).c_str());
  new zolDropDownControl(this, kPresetList, 0, DialogRect(85, 24, 215, 244));
  _MakeStylePages();
  presets_.SelectFirstListed();
  CreateButtons();
}

zolPhotorealisticSettingsDlgC::~zolPhotorealisticSettingsDlgC() {
  if (GetSysObj()) SaveLayout();
}

void zolPhotorealisticSettingsDlgC::CreateButtons() {
  new zolPushBtnControl(this, kSaveAs, 0, LanguageText(kSaveAsText).c_str(), DialogRect(171, 52, 256, 74));
  new zolPushBtnControl(this, kRename, 0, LanguageText(kRenameText).c_str(), DialogRect(266, 52, 351, 74));
  new zolPushBtnControl(this, kReset, 0, LanguageText(kResetText).c_str(), DialogRect(361, 52, 446, 74));
  new zolPushBtnControl(this, kRemove, 0, LanguageText(kRemoveText).c_str(), DialogRect(456, 52, 541, 74));
  new zolPushBtnControl(this, kHelp, 0, "?", DialogRect(680, 21, 702, 43));
  // The preview group has no behaviour in this dialog.
  AddGroupBox(this, -1, DialogRect(412, 89, 707, 309), LanguageText(kPreviewGroupText).c_str());
  auto* shapes = new zolDropDownControl(this, kShapeList, 0, DialogRect(420, 107, 530, 250));
  // The item order follows kShapeTexts, so the selection set below is the text at index 0.
  for (std::uint32_t id : kShapeTexts) shapes->AddItem(LanguageText(id).c_str());
  shapes->SetSelection(0);
  new zolCheckBtnControl(this, kAutoUpdate, 0, LanguageText(kAutoUpdateText).c_str(), DialogRect(535, 109, 626, 125),
                         nullptr);
  new zolPushBtnControl(this, kUpdate, 0, LanguageText(kUpdateText).c_str(), DialogRect(630, 105, 700, 127));
  new zolPushBtnControl(this, kIdOk, 0, LanguageText(kOkText).c_str(), DialogRect(470, 341, 555, 363));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(565, 341, 650, 363));
  // Help starts disabled; UpdateHelpButton enables it once the current preset turns out to have a
  // help page.
  DisableControl(kHelp);
}

// Lists every usable preset file but makes one page set per prototype, numbered after the first
// file that needs it. If sorted files 0 and 1 are "scanline" and file 2 is "ray traced", the list
// gets three names and the page sets get ids 1 and 3.
void zolPhotorealisticSettingsDlgC::_MakeStylePages() {
  auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kPresetList));
  zolFolder folder(kPresetFolder, "", "*.tws", 1, kSearchAll);
  folder.Refresh(true);
  // Sorting comes before the loop because the index i decides both the order of the list and the
  // page ids.
  folder.Sort(true);
  for (int i = 0; i < folder.Count(); ++i) {
    std::string path, name;
    // An unreadable entry is skipped but still uses up its index, so page ids can have gaps.
    if (!folder.GetEntry(i, path) || !folder.GetName(i, name)) continue;
    IniFile file(path, false);
    RenderStyleShaderInfo style(file);
    // Only a shader of the render style class is a preset of a style.
    const bool usable = style.GetShader() && zolShaderInfo::ShaderClassId(style.GetShader()) == kShaderClassRenderStyle;
    // The name is copied into a string here because the style is released on the next line, before
    // the name is used.
    const std::string prototype = usable ? Prototype(style) : std::string();
    style.Release();
    if (prototype.empty()) continue;
    if (list) list->AddItem(RND2_PresetNameOfFile(name).c_str());
    // Tested only after the name was added, so a second preset of a known prototype is listed and
    // shares the existing page set.
    if (FindStylePage(prototype)) continue;
    if (auto pages = MakePageSet(this, prototype, i + 1)) AddStylePage(prototype, std::move(pages));
  }
}

// Null when the dialog has no shader info or holds one of another type; callers test for it.
RenderStyleShaderInfo* zolPhotorealisticSettingsDlgC::CurrentStyle() const {
  return dynamic_cast<RenderStyleShaderInfo*>(GetShaderInfo());
}

RenderStyleMultiCtlPage* zolPhotorealisticSettingsDlgC::ShownPages() const {
  return dynamic_cast<RenderStyleMultiCtlPage*>(GetCurrentPage());
}

// HelpPage is asked again at each call, since the answer depends on the preset that is current at
// that moment.
void zolPhotorealisticSettingsDlgC::UpdateHelpButton() {
  EnableControl(kHelp, presets_.HelpPage(kHelpFolder).empty() ? 0 : 1);
}

void zolPhotorealisticSettingsDlgC::OnArgChanged() { presets_.WriteBack(); }

// Acts on the opening event alone. A style must be current before the refresh, which picks the
// page set from it; one that was set before the dialog opened is kept.
void zolPhotorealisticSettingsDlgC::OnDialogEvent(zolEvent* event) {
  if (event->reason != DLG_OPENED) return;
  if (!CurrentStyle()) presets_.OpenCurrentOrListed();
  UpdateHelpButton();
  _RefreshForCurrentPreset();
}

void zolPhotorealisticSettingsDlgC::AfterPresetChosen() {
  UpdateHelpButton();
  _RefreshForCurrentPreset();
}

// Brings the dialog in line with the current style: the old page set is hidden, the set of the
// style's prototype becomes current, the dialog is resized, and the new set is shown. It also runs
// when both presets share a prototype, so the same set is then hidden and shown again.
void zolPhotorealisticSettingsDlgC::_RefreshForCurrentPreset() {
  // Without a preset name the text selected in the list is taken. If that is missing too, the
  // return leaves buttons, pages and height as they were.
  if (!*GetPresetName()) {
    auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kPresetList));
    char text[kPresetNameMax + 1] = {};
    if (!list || !list->GetSelectedText(text, sizeof text) || !text[0]) return;
    SetStyleName(text);
  }
  presets_.UpdateButtons();
  // Has to precede SetCurrentPage: ShownPages reads the current page, so afterwards the old set
  // could no longer be reached this way to hide it.
  if (RenderStyleMultiCtlPage* shown = ShownPages()) shown->Activate(0, 1);
  const RenderStyleShaderInfo* style = CurrentStyle();
  // Stays null without a style, without a shader or for a prototype that has no page set; the
  // dialog then shows no pages at its least height.
  auto* pages = style && style->GetShader() ? dynamic_cast<RenderStyleMultiCtlPage*>(FindStylePage(Prototype(*style)))
                                            : nullptr;
  SetCurrentPage(pages);
  // A page set ending at 400 gives 405; one ending at 340 gives 345, which is raised to 368. The
  // value is kept even when there is no window to resize.
  clientHeight_ = static_cast<std::int16_t>(std::max<int>(kLeastHeight, pages ? pages->GetBottom() + kMargin : 0));
  if (GetSysObj()) SetSize(zolSize{kWidth, clientHeight_});
  if (pages) pages->Activate(1, 1);
}

// The first matching branch takes the event, with the preset row asked before Help and OK. Every
// non-null event then goes on to the base class, handled or not.
void zolPhotorealisticSettingsDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (controlId == kIdDialog) {
    OnDialogEvent(event);
  } else if (presets_.HandleEvent(controlId, event)) {
    // The preset row and its buttons.
  } else if (controlId == kHelp && event->reason == BTN_CLICKED) {
    // The click counts as handled even if no page is found and nothing is opened.
    if (const std::string page = presets_.HelpPage(kHelpFolder); !page.empty()) ShellOpen(page);
    event->handled = 1;
  } else if (controlId == kIdOk && event->reason == BTN_CLICKED) {
    EndDialog(1);
    event->handled = 1;
  }
  zolRenderDlgC::DoDialog(controlId, event);
}
