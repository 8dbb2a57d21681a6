#include "dialogs/zolAddEnvMapToLibDlgC.h"

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "base/TextEncoding.h"
#include "dialogs/DialogConstants.h"
#include "rurarivadev/EnvMapLibraryEntry.h"
#include "rurarivadev/zolRenderSpecDB.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kAddEnvMapToLibDlgTitleText = 5700, kLabelText = 5701, kSystemText = 5702,
                        kSystemCaption = 5703, kReplaceText = 5704, kAddEnvMapToLibDlgReplaceCaption = 5705,
                        kAddEnvMapToLibDlgOkText = 128;
constexpr const char* kAddEnvMapToLibDlgSettingsName = "AddMapToLib";

EnvMapLibraryAccess gAccess = nullptr;

}  // namespace

void SetEnvMapLibraryAccess(EnvMapLibraryAccess access) { gAccess = access; }
zolEnvMapSpecDB* EnvMapLibraryForEntries() { return gAccess ? gAccess() : nullptr; }

zolAddEnvMapToLibDlgC::zolAddEnvMapToLibDlgC(const char* category, std::uint32_t flags)
    : zolDialog(kIdDialog, LanguageText(kAddEnvMapToLibDlgTitleText).c_str(), DialogRect(0, 0, 480, 37), flags, nullptr,
                kAddEnvMapToLibDlgSettingsName),
      category_(category ? category : "") {
  category_.resize(Utf8CutLength(category_, kSpecCategorySize - 1));
  if (!GetSysObj()) return;
  LoadLayout(kPlaceSavedOrCentred, 0);
  AddStaticText(this, kLabel, DialogRect(6, 10, 70, 28), LanguageText(kLabelText).c_str(), 0x4);
  new zolEditControl(this, kName, 0, "", DialogRect(74, 8, 304, 28));
  new zolPushBtnControl(this, kIdOk, 1, LanguageText(kAddEnvMapToLibDlgOkText).c_str(), DialogRect(314, 7, 388, 29));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(393, 7, 467, 29));
  EnableControl(kIdOk, 0);
}

zolAddEnvMapToLibDlgC::~zolAddEnvMapToLibDlgC() {
  if (GetSysObj()) SaveLayout();
}

bool zolAddEnvMapToLibDlgC::NameAcceptable(const std::string& name) {
  bool filled = false;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return false;
    if (c != ' ') filled = true;
  }
  return filled;
}

std::int16_t zolAddEnvMapToLibDlgC::CheckName() {
  if (!NameAcceptable(name_) || category_.empty()) return 0;
  add_ = 1;
  replaced_ = nullptr;
  zolRenderSpec* held = nullptr;
  if (zolEnvMapSpecDB* library = EnvMapLibraryForEntries()) held = library->FindSpec(category_.c_str(), name_.c_str());
  const EnvMapEntryOnDisk onDisk = FindEnvMapEntryOnDisk(EnvMapEntryFileName(category_, name_));
  if (!held && onDisk == EnvMapEntryOnDisk::kNone) return 1;
  if (held) add_ = 0;
  if ((held && held->IsSysDefined()) || onDisk == EnvMapEntryOnDisk::kSystemEntry) {
    ShowMessageBox(kMessageBoxInformation, LanguageText(kSystemText).c_str(), LanguageText(kSystemCaption).c_str());
    return 0;
  }
  if (!ShowMessageBox(kMessageBoxQuestion, LanguageText(kReplaceText).c_str(),
                      LanguageText(kAddEnvMapToLibDlgReplaceCaption).c_str()))
    return 0;
  replaced_ = held;
  return 1;
}

void zolAddEnvMapToLibDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  const std::int16_t reason = event->reason;
  if (reason == DLG_OPENED && controlId == kIdDialog) {
    if (auto* field = dynamic_cast<zolEditControl*>(FindControlById(kName))) {
      field->SetLimit(kNameBytes);
      if (name_.empty()) {
        field->SetFocus(1);
        static_cast<zolEventDlg*>(event)->focusSet = 1;
      }
    }
  } else if (reason == EDIT_TEXTCHANGE && controlId == kName) {
    char text[4 * kNameBytes + 1] = {};
    GetControlText(kName, text, sizeof text);
    name_ = text;
    name_.resize(Utf8CutLength(name_, kNameBytes));
  } else if (reason == BTN_CLICKED && controlId == kIdOk) {
    if (CheckName()) EndDialog(1);
  } else if ((reason == BTN_CLICKED && controlId == kIdCancel) ||
             (reason == DLG_CLOSEREQ && event->group == kGroupDialog)) {
    EndDialog(0);
  } else {
    return;
  }
  event->handled = 1;
  if (GetSysObj()) EnableControl(kIdOk, NameAcceptable(name_) ? 1 : 0);
}
