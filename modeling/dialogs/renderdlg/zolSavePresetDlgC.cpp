/*
 * Asks for a preset name and ends with 1 for an accepted name or 0 for Cancel. DoDialog copies the
 * field's text into typed_ on every change, and the subclasses judge that copy: IsNameValid
 * decides whether OK is enabled, and ConfirmName may still ask about a name in use. A proposed
 * name has to be set before the dialog opens, since it enters the field on DLG_OPENED.
 */
#include "dialogs/renderdlg/zolSavePresetDlgC.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/AsciiCase.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "rurarivadev/RenderStylePresets.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kNameText = 5701, kOkText = 128, kCancelText = 129, kSavePresetDlgReplaceText = 5745,
                        kSavePresetDlgReplaceCaption = 5746, kDefaultPresetText = 5739;
constexpr const char* kSettingsName = "PresetDlg";

}  // namespace

// Only the space character counts as a blank: a tab at either end passes here, but
// IsRenderPresetName refuses it as a control character.
bool IsPresetNameText(const std::string& text) {
  return !text.empty() && text.front() != ' ' && text.back() != ' ';
}

bool IsRenderPresetName(const std::string& name) {
  if (!IsPresetNameText(name)) return false;
  if (name == "Default" || name == LanguageText(kDefaultPresetText)) return false;
  std::size_t characters = 0;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so "é", stored as
    // C3 A9, adds one to the length and not two.
    if ((u & 0xC0) != 0x80) ++characters;
    // A section name ends at "]", and "[" or "=" would read back as
    // something else.
    if (u < 0x20 || u == 0x7F || c == '[' || c == ']' || c == '=') return false;
  }
  return characters <= kPresetNameMax;
}

zolSavePresetDlgC::zolSavePresetDlgC(const char* caption)
    : zolDialog(kIdDialog, caption ? caption : "", DialogRect(0, 0, 480, 37), kDlgModal | DialogOwnerFlag(),
                nullptr, kSettingsName) {
  // Without a window no controls are made, and the destructor saves no layout.
  if (!sysObj) return;
  LoadLayout(kPlaceSavedOrCentred, 0);
  AddStaticText(this, 101, DialogRect(4, 8, 59, 21), LanguageText(kNameText).c_str());
  new zolEditControl(this, kNameField, 0, "", DialogRect(63, 4, 313, 25));
  new zolPushBtnControl(this, kIdOk, 1, LanguageText(kOkText).c_str(), DialogRect(321, 4, 396, 27));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(400, 4, 475, 27));
}

zolSavePresetDlgC::~zolSavePresetDlgC() {
  if (sysObj) SaveLayout();
}

void zolSavePresetDlgC::SetProposedName(const std::string& name) {
  // Cut to 255 bytes, the most that the text buffer in DoDialog holds beside its terminator.
  proposed_ = name.substr(0, kNameSize - 1);
}

bool zolSavePresetDlgC::AskReplace() {
  return MessageBox(kDialogBoxQuestion, LanguageText(kSavePresetDlgReplaceText).c_str(),
                    LanguageText(kSavePresetDlgReplaceCaption).c_str()) == kIdYes;
}

// Opening, a text change and a refused OK run on to the end, where the OK button is set to match
// IsNameValid. Other events return early and stay unhandled. On OK, validity is tested before
// ConfirmName, so the user is not questioned about a name that cannot be taken.
void zolSavePresetDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  const std::int16_t reason = event->reason;
  auto* field = static_cast<zolEditControl*>(FindControlById(kNameField));
  if (controlId == kIdDialog && reason == DLG_OPENED) {
    if (field) {
      field->SetLimit(kNameSize);
      if (!proposed_.empty()) {
        field->SetText(proposed_.c_str());
        // Stored directly, so that the check at the end does not depend on SetText sending a
        // change notice.
        typed_ = proposed_;
      }
      if (typed_.empty()) field->SetFocus(1);
    }
    if (auto* opened = dynamic_cast<zolEventDlg*>(event)) opened->focusSet = 1;
  } else if (controlId == kNameField && reason == EDIT_TEXTCHANGE) {
    char text[kNameSize] = {};
    if (field) field->GetText(text, sizeof text);
    typed_ = text;
  } else if (controlId == kIdOk && reason == BTN_CLICKED) {
    // A name refused since the last check is never taken.
    if (IsNameValid() && ConfirmName()) {
      EndDialog(1);
      event->handled = 1;
      return;
    }
  } else if (controlId == kIdCancel && reason == BTN_CLICKED) {
    EndDialog(0);
    event->handled = 1;
    return;
  } else {
    return;
  }
  event->handled = 1;
  EnableControl(kIdOk, IsNameValid() ? 1 : 0);
}

bool zolSaveFilePresetDlgC::IsNameValid() { return RND2_IsValidPresetName(TypedName()); }

// A name not yet in the folder is accepted without a question; otherwise the answer to AskReplace
// decides.
bool zolSaveFilePresetDlgC::ConfirmName() {
  return !RND2_PresetExists(folder_, TypedName()) || AskReplace();
}

zolSavePhotorealisticPresetDlgC::zolSavePhotorealisticPresetDlgC(const char* caption)
    : zolSaveFilePresetDlgC(caption, kPhotorealisticPresetFolder) {}

zolSaveSketchPresetDlgC::zolSaveSketchPresetDlgC(const char* caption)
    : zolSaveFilePresetDlgC(caption, kSketchPresetFolder) {}

zolSaveRenderPresetDlgC::zolSaveRenderPresetDlgC(const char* caption, std::string presetFile)
    : zolSavePresetDlgC(caption), presetFile_(std::move(presetFile)) {}

bool zolSaveRenderPresetDlgC::IsNameValid() { return IsRenderPresetName(TypedName()); }

// The file is opened anew on each call, so the check does not rest on a section list from when the
// dialog opened.
bool zolSaveRenderPresetDlgC::ConfirmName() {
  // Sections are told apart by their exact name here: another case is
  // another preset.
  const IniFile ini(presetFile_, false);
  std::vector<std::string> sections;
  ini.GetSectionNames(sections);
  const std::string& name = TypedName();
  return std::find(sections.begin(), sections.end(), name) == sections.end() || AskReplace();
}
