/*
 * Edits the copy modes for dragging solids and surfaces together with the settings for confirming
 * moves. The page works on its own copies: RevertSettings loads them from the group,
 * FactorySettings resets them, and only SaveSettings writes them back. One set of radio buttons
 * serves both object types, so the shown type's mode lives in the radios until StoreShownMode or
 * SaveSettings reads it. SynchControls goes the other way and redraws the controls from the
 * copies, which is why a pending radio choice must be stored before it is called.
 */
#include "dialogs/zolCopyingPrefsPage.h"

#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/msglog.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kObjTypeLabelText = 2605, kSolidText = 2176, kSurfaceText = 1579, kMethodsText = 5293,
                        kMode0Text = 5294, kMode2Text = 5295, kMode1Text = 5296, kConfirmBoxText = 5388,
                        kConfirmText = 5385, kPercentLabelText = 5386, kMinLengthLabelText = 5387;
constexpr const char* kSource = "modeling/preferences/prefscopying";
// This table, kPercentTexts and the cases of PercentIndex share one order; a new percentage has to
// be added to all three at the same position.
constexpr std::uint32_t kPercents[] = {100, 200, 300, 500, 750, 1000};
constexpr const char* kPercentTexts[] = {"100%", "200%", "300%", "500%", "750%", "1000%"};
constexpr int kOtherPercentIndex = 2;
// Room for 64 characters and the terminating null.
constexpr int kTypeTextSize = 65;

// The settings file and section of the preferences dialog.
std::string DialogSection(zolDialog* dialog) {
  // "Preferences" stands in both for a missing dialog and for a dialog without a section name.
  const char* name = dialog ? dialog->GetIniSectionName() : nullptr;
  return name ? name : "Preferences";
}

// Both 300 and values outside the table give index 2, so a stored 400 is shown as 300%. Only the
// shown item falls back; percent_ itself is not changed here.
int PercentIndex(std::uint32_t percent) {
  switch (percent) {
    case 100: return 0;
    case 200: return 1;
    case 500: return 3;
    case 750: return 4;
    case 1000: return 5;
    default: return kOtherPercentIndex;
  }
}

}  // namespace

zolCopyingPrefsPage::zolCopyingPrefsPage(zolCopyingPrefsGroup* group, zolDialog* dialog)
    : zolPrefsCtlPage(group, dialog, 0), group_(group) {
  const auto text = [](std::uint32_t id) { return LanguageText(id); };
  Add(AddStaticText(dialog, kLabel, DialogRect(4, 6, 90, 20), text(kObjTypeLabelText).c_str()));
  auto* types = Add(new zolDropDownControl(dialog, kObjType, kCtlTabStop, DialogRect(94, 2, 230, 80)));
  Add(AddGroupBox(dialog, -1, DialogRect(0, 28, 236, 110), ("Ctrl" + text(kMethodsText)).c_str()));
  Add(new zolRadioBtnControl(dialog, kMode0, kCtlGroup | kCtlTabStop, text(kMode0Text).c_str(),
                             DialogRect(8, 46, 228, 60)));
  Add(new zolRadioBtnControl(dialog, kMode2, 0, text(kMode2Text).c_str(), DialogRect(8, 86, 228, 100)));
  Add(AddGroupBox(dialog, -1, DialogRect(0, 116, 236, 196), text(kConfirmBoxText).c_str()));
  Add(new zolCheckBtnControl(dialog, kConfirmMove, kCtlTabStop, text(kConfirmText).c_str(),
                             DialogRect(8, 132, 228, 146), nullptr));
  auto* percents = Add(new zolDropDownControl(dialog, kMovePercent, kCtlTabStop, DialogRect(24, 150, 90, 260)));
  Add(AddStaticText(dialog, kLabel, DialogRect(94, 154, 228, 168), text(kPercentLabelText).c_str()));
  Add(AddStaticText(dialog, kLabel, DialogRect(24, 176, 110, 190), text(kMinLengthLabelText).c_str()));
  Add(new zolEditControl(dialog, kMinLength, kCtlTabStop, "", DialogRect(114, 172, 180, 192)));
  Add(new zolRadioBtnControl(dialog, kMode1, 0, text(kMode1Text).c_str(), DialogRect(8, 66, 228, 80)));

  // The order of these items matters, since the selected index is used directly as objType_ and
  // compared with kSolid and kSurface.
  types->AddItem(text(kSolidText).c_str());
  types->AddItem(text(kSurfaceText).c_str());
  for (const char* percent : kPercentTexts) percents->AddItem(percent);

  // The type shown last; one of another language's list opens on the first.
  const IniFile settings(DialogSettingsFilePath(), false);
  char last[kTypeTextSize] = {};
  settings.GetString(DialogSection(dialog).c_str(), kLastObjTypeKey, "", last, sizeof last);
  std::int32_t index = -1;
  // The type is remembered by its visible text, so an empty entry or one that is not in the list
  // falls back to kSolid.
  if (!*last || !types->FindText(last, &index) || index < 0) index = kSolid;
  objType_ = static_cast<int>(index);
  types->SetSelection(objType_);
  // Comes after objType_ is set, because SynchControls, called from there, uses it to choose which
  // mode the radios show.
  RevertSettings();
}

// Falls back to kPlainCopy when neither of the other two radios is checked or found. The constants
// must agree with SynchControls, which uses the mode as an index into kMode0, kMode1 and kMode2.
std::uint32_t zolCopyingPrefsPage::ModeFromRadios() const {
  const zolControl* mode1 = FindControlById(kMode1);
  const zolControl* mode2 = FindControlById(kMode2);
  if (mode1 && mode1->GetRadioCheck()) return zolCopyingPrefsGroup::kPlainCopyToo;
  if (mode2 && mode2->GetRadioCheck()) return zolCopyingPrefsGroup::kLinkedCopy;
  return zolCopyingPrefsGroup::kPlainCopy;
}

void zolCopyingPrefsPage::SynchControls() {
  zolControl* radios[] = {FindControlById(kMode0), FindControlById(kMode1), FindControlById(kMode2)};
  if (radios[0] && radios[1] && radios[2] && FindControlById(kObjType)) {
    // All three are cleared first, so a mode above 2 or an unknown type leaves no radio checked
    // instead of an old one.
    for (zolControl* radio : radios) radio->ClearRadioCheck();
    bool known = true;
    std::uint32_t mode = 0;
    if (objType_ == kSolid) {
      mode = solidMode_;
    } else if (objType_ == kSurface) {
      mode = surfaceMode_;
    } else {
      AssertFailed("zolCopyingPrefsPage::_SynchControls: undefined _ObjTypeNdx", kSource, 685);
      known = false;
    }
    if (known) {
      if (mode <= 2)
        radios[mode]->SetRadioCheck(1);
      else
        AssertFailed("zolCopyingPrefsPage::_SynchControls: undefined CopyMode", kSource,
                     objType_ == kSolid ? 666 : 679);
    }
  }
  auto* percents = dynamic_cast<zolDropDownControl*>(FindControlById(kMovePercent));
  auto* confirm = dynamic_cast<zolCheckBtnControl*>(FindControlById(kConfirmMove));
  zolDialog* dialog = GetDialog();
  // These controls show settings common to both object types, so they are refreshed whatever
  // objType_ is.
  if (percents && confirm && dialog && FindControlById(kMinLength)) {
    percentIndex_ = PercentIndex(percent_);
    percents->SetSelection(percentIndex_);
    confirm->SetChecked(confirm_ ? 1 : 0);
    dialog->SetControlNumber(kMinLength, minLength_, 0);
  }
}

// Copies the radios into the mode of the type now shown, so it must run before objType_ changes.
void zolCopyingPrefsPage::StoreShownMode() {
  if (objType_ == kSolid)
    solidMode_ = ModeFromRadios();
  else if (objType_ == kSurface)
    surfaceMode_ = ModeFromRadios();
  else
    AssertFailed("zolCopyingPrefsPage::evtDD_ObjType: undefined _ObjTypeNdx", kSource, 511);
}

void zolCopyingPrefsPage::OnObjType() {
  auto* types = dynamic_cast<zolDropDownControl*>(FindControlById(kObjType));
  std::int32_t index = -1;
  // Choosing the type already shown ends here, so the radios are not redrawn.
  if (!types || !types->GetSelection(&index, nullptr, 0) || index == objType_) return;
  // With Solid shown and the kMode2 radio checked, choosing Surface first puts kLinkedCopy into
  // solidMode_, then switches objType_, then shows surfaceMode_. Storing after the switch would
  // put the solid's choice into the surface's mode.
  StoreShownMode();
  objType_ = static_cast<int>(index);
  SynchControls();
}

void zolCopyingPrefsPage::OnMovePercent() {
  auto* percents = dynamic_cast<zolDropDownControl*>(FindControlById(kMovePercent));
  std::int32_t index = -1;
  // percentIndex_ is the item shown last, so choosing it again changes nothing.
  if (!percents || !percents->GetSelection(&index, nullptr, 0) || index == percentIndex_) return;
  if (index >= 0 && index < static_cast<std::int32_t>(std::size(kPercents)))
    percent_ = kPercents[static_cast<std::size_t>(index)];
  else
    AssertFailed("zolCopyingPrefsPage::evtDD_MovePercent: undefined _PercentNdx", kSource, 586);
  percentIndex_ = static_cast<int>(index);
  // The radios are shown again from the modes: the one chosen is kept first.
  StoreShownMode();
  SynchControls();
}

// Radio clicks need no case here: their state is read when the type or percentage changes and when
// the settings are saved. The two drop-down cases return without marking the event handled, while
// the check box and the length field go on to the line that does.
void zolCopyingPrefsPage::HandleEvent(std::int32_t controlId, zolEvent* event) {
  if (!event || event->group == kGroupDialog) return;
  switch (controlId) {
    case kObjType:
      if (event->reason == LIST_SELCHANGE) OnObjType();
      return;
    case kMovePercent:
      if (event->reason == LIST_SELCHANGE) OnMovePercent();
      return;
    case kConfirmMove:
      if (event->reason != CHK_CLICKED) return;
      if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kConfirmMove)))
        confirm_ = box->IsChecked() > 0 ? 1 : 0;
      break;
    case kMinLength: {
      if (event->reason != EDIT_TEXTCHANGE) return;
      double typed = 0;
      // Set before the text is read, so a field that yields no number counts as 1.0 and not as the
      // last good length.
      minLength_ = 1.0;
      if (GetDialog() && GetDialog()->GetControlValue(kMinLength, &typed)) minLength_ = typed;
      break;
    }
    default:
      return;
  }
  event->handled = 1;
}

void zolCopyingPrefsPage::SaveSettings() {
  auto* types = dynamic_cast<zolDropDownControl*>(FindControlById(kObjType));
  // The group is written only if the type list and all three radios exist; otherwise
  // ModeFromRadios would report kPlainCopy for controls that are not there.
  if (group_ && types && FindControlById(kMode0) && FindControlById(kMode1) && FindControlById(kMode2)) {
    // The shown type's mode comes from the radios, which may be newer than the member; the hidden
    // type's mode was stored when the type was last switched.
    if (objType_ == kSolid) {
      group_->SolidDragCopyMode = ModeFromRadios();
      group_->SurfaceDragCopyMode = surfaceMode_;
    } else if (objType_ == kSurface) {
      group_->SolidDragCopyMode = solidMode_;
      group_->SurfaceDragCopyMode = ModeFromRadios();
    } else {
      AssertFailed("zolCopyingPrefsPage::SaveSettings: undefined _ObjTypeNdx", kSource, 412);
    }
    group_->ConfirmMove = confirm_;
    group_->MovePercent = percent_;
    group_->MinLength = minLength_;
    char shown[kTypeTextSize] = {};
    // An empty selection text is not written, so the type remembered earlier stays.
    if (types->GetSelectedText(shown, sizeof shown) > 0 && *shown)
      IniFile(DialogSettingsFilePath()).SetString(DialogSection(GetDialog()).c_str(), kLastObjTypeKey, shown);
  }
  // Called in every case, and after the group has received the new values.
  zolPrefsCtlPage::SaveSettings();
}

void zolCopyingPrefsPage::RevertSettings() {
  // Without a group the page keeps its present copies and only redraws them.
  if (group_) {
    solidMode_ = group_->SolidDragCopyMode;
    surfaceMode_ = group_->SurfaceDragCopyMode;
    confirm_ = group_->ConfirmMove;
    percent_ = group_->MovePercent;
    minLength_ = group_->MinLength;
  }
  SynchControls();
}

void zolCopyingPrefsPage::FactorySettings() {
  // Changes the page's copies and controls only; the group keeps its values until SaveSettings.
  solidMode_ = surfaceMode_ = zolCopyingPrefsGroup::kPlainCopy;
  confirm_ = 0;
  percent_ = 100;
  minLength_ = 1.0;
  SynchControls();
}

void InstallCopyingPrefsPage() { RegisterPrefsPage<zolCopyingPrefsPage, zolCopyingPrefsGroup>(); }
