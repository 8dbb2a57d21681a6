/*
 * Asks for a preset name in a small dialog whose OK button follows the text as it is typed. The
 * text lives in name_: the constructor seeds it, each text change overwrites it, and both the
 * state of OK and the click on it are decided by testing it with IsNameValid. A click must also
 * pass ConfirmName, so the dialog ends with 1 only for a valid name that is new or may be
 * replaced. Cancelling or closing ends it with 0.
 */
#include "dialogs/zolRenderPresetNameDlgC.h"

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "rurarivadev/RenderSettingsPresets.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kTitleText = 5744, kReplaceText = 5745, kReplaceCaption = 5746, kOkText = 128,
                        kCancelText = 129;
constexpr const char* kSettingsName = "PresetDlg";
constexpr int kFieldLimit = 256;

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx). An "é" is stored as C3 A9;
// only C3 counts, so the result is 1 although size() is 2.
std::size_t Characters(const std::string& text) {
  std::size_t n = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

zolRenderPresetNameDlgC::zolRenderPresetNameDlgC(const std::string& proposed, std::uint32_t flags)
    : zolDialog(kIdDialog, LanguageText(kTitleText).c_str(), DialogRect(0, 0, 330, 70), flags, nullptr,
                kSettingsName),
      name_(proposed) {
  if (!GetSysObj()) return;
  LoadLayout(0x20000082, 0);
  new zolEditControl(this, kName, 0, "", DialogRect(10, 10, 320, 30));
  new zolPushBtnControl(this, kIdOk, 1, LanguageText(kOkText).c_str(), DialogRect(166, 40, 240, 62));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(246, 40, 320, 62));
  // OK starts disabled even for a valid proposed name; the opening event in DoDialog gives it its
  // real state.
  EnableControl(kIdOk, 0);
}

zolRenderPresetNameDlgC::~zolRenderPresetNameDlgC() {
  if (GetSysObj()) SaveLayout();
}

bool zolRenderPresetNameDlgC::IsNameValid(const std::string& name) {
  if (name.empty() || name.front() == ' ' || name.back() == ' ') return false;
  if (name == kFactoryPresetName || name == LanguageText(kWorkingPresetText)) return false;
  if (Characters(name) > kMostCharacters) return false;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    // A section name ends at "]", and "[" or "=" would read back as
    // something else.
    if (u < 0x20 || u == 0x7f || c == '[' || c == ']' || c == '=') return false;
  }
  return true;
}

bool zolRenderPresetNameDlgC::ConfirmName() {
  if (!RenderSettingsPresetExists(name_)) return true;
  return ShowMessageBox(2, LanguageText(kReplaceText).c_str(), LanguageText(kReplaceCaption).c_str());
}

void zolRenderPresetNameDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  const std::int16_t reason = event->reason;
  if (reason == DLG_OPENED && controlId == kIdDialog) {
    if (auto* field = dynamic_cast<zolEditControl*>(FindControlById(kName))) {
      field->SetLimit(kFieldLimit);
      if (!name_.empty()) field->SetText(name_.c_str());
      if (name_.empty()) {
        field->SetFocus(1);
        static_cast<zolEventDlg*>(event)->focusSet = 1;
      }
    }
  } else if (reason == EDIT_TEXTCHANGE && controlId == kName) {
    // Room for 256 characters of up to four UTF-8 bytes each, plus the closing null: 1025 bytes.
    char text[4 * kFieldLimit + 1] = {};
    GetControlText(kName, text, sizeof text);
    name_ = text;
  } else if (reason == BTN_CLICKED && controlId == kIdOk) {
    if (IsNameValid() && ConfirmName()) EndDialog(1);
  } else if ((reason == BTN_CLICKED && controlId == kIdCancel) ||
             (reason == DLG_CLOSEREQ && event->group == kGroupDialog)) {
    EndDialog(0);
  } else {
    return;
  }
  event->handled = 1;
  // A branch above may have ended the dialog, so the window is checked before OK is touched.
  if (GetSysObj()) EnableControl(kIdOk, IsNameValid() ? 1 : 0);
}
