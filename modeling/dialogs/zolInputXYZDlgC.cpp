/*
 * Prompts for three numbers together and hands them back through the caller's pointers only when
 * all three are acceptable. RunInputXYZDlg either lets the answerer edit copies or builds the
 * dialog, gives it the optional text for X and runs it. On opening, DoDialog fills the fields from
 * the doubles; on OK it reads them all before it stores one. Each text is read by the one-line
 * prompt's ReadInputValue, so both prompts accept the same input.
 */
#include "dialogs/zolInputXYZDlgC.h"

#include <array>
#include <string>
#include <utility>

#include "base/FoundationPrefs.h"
#include "base/IString.h"
#include "base/SystemLanguage.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/zolInputStrDlgC.h"
#include "plat/screen.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kInputXYZDlgTitleText = 2711, kInputXYZDlgGroupText = 2271, kInputXYZDlgXText = 2521,
                        kInputXYZDlgYText = 2522, kInputXYZDlgZText = 2523, kInputXYZDlgOkText = 128;
constexpr std::int32_t kInputXYZDlgGroupId = 101;
// The longest text that OK reads from a field; the buffer there adds one for the terminator.
constexpr int kFieldChars = 64;

InputXYZDlgAnswerer gInputXYZDlgAnswerer;

std::string InputXYZDlgCaption(std::uint32_t id) {
  const LocalString text(id);
  return text.c_str() ? text.c_str() : "";
}

// A null text counts as blank, as does one of spaces and tabs only.
bool IsBlank(const char* text) {
  for (; text && *text; ++text)
    if (*text != ' ' && *text != '\t') return false;
  return true;
}

}  // namespace

bool ReadInputXYZField(const char* text, double* value) {
  if (!value) return false;
  // True here leaves *value unwritten, so the caller must put the value to keep there beforehand.
  if (IsBlank(text)) return true;
  return ReadInputValue(text, value);
}

zolInputXYZDlgC::zolInputXYZDlgC(const char* prompt, double* x, double* y, double* z, void* clientData,
                                 std::uint32_t flags)
    : zolDialog(nullptr, kIdDialog, InputXYZDlgCaption(kInputXYZDlgTitleText).c_str(), DialogRect(302, 97, 475, 223),
                flags, clientData, "Input XYZ"),
      x_(x),
      y_(y),
      z_(z) {
  if (!sysObj) return;
  // Centred in the work area only when LoadLayout reports failure.
  if (!LoadLayout(0, 0)) {
    plat::Rect screen;
    zolRect rect;
    if (plat::WorkArea(&screen) && GetRect(rect, 0))
      SetPosition({static_cast<std::int16_t>(screen.left + (screen.Width() - rect.Width()) / 2),
                   static_cast<std::int16_t>(screen.top + (screen.Height() - rect.Height()) / 2)},
                  1);
  }
  AddGroupBox(this, kInputXYZDlgGroupId, DialogRect(4, 4, 107, 93), InputXYZDlgCaption(kInputXYZDlgGroupText).c_str());
  AddStaticText(this, -1, DialogRect(13, 24, 31, 37), InputXYZDlgCaption(kInputXYZDlgXText).c_str());
  new zolEditControl(this, kXId, 0, "", DialogRect(40, 21, 98, 40));
  AddStaticText(this, -1, DialogRect(13, 46, 31, 59), InputXYZDlgCaption(kInputXYZDlgYText).c_str());
  new zolEditControl(this, kYId, 0, "", DialogRect(40, 43, 98, 63));
  AddStaticText(this, -1, DialogRect(13, 69, 31, 82), InputXYZDlgCaption(kInputXYZDlgZText).c_str());
  new zolEditControl(this, kZId, 0, "", DialogRect(40, 66, 98, 85));
  new zolPushBtnControl(this, kIdOk, kDefaultButtonFlag, InputXYZDlgCaption(kInputXYZDlgOkText).c_str(),
                        DialogRect(115, 11, 169, 34));
  new zolPushBtnControl(this, kIdCancel, 0, InputXYZDlgCaption(kCancelText).c_str(), DialogRect(115, 38, 169, 61));
  AddStaticText(this, kPromptId, DialogRect(10, 103, 163, 116), prompt ? prompt : "");
  new zolBoxControl(this, -1, 0, DialogRect(4, 97, 169, 121));
}

zolInputXYZDlgC::~zolInputXYZDlgC() { SaveLayout(); }

void zolInputXYZDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  // Pairs each field with its double. The order also decides which field is reported first when
  // several hold bad text.
  const std::array<std::pair<std::int32_t, double*>, 3> fields = {{{kXId, x_}, {kYId, y_}, {kZId, z_}}};
  if (event->reason == DLG_OPENED && controlId == kIdDialog) {
    const std::int16_t places = CurrentUnitPrefs().DisplayDecimalDigits;
    for (const auto& [id, value] : fields)
      if (value) SetControlNumber(id, *value, places);
    // Runs after the numbers are set, so that the typed start replaces the X just shown. For "-5"
    // the caret goes to position 2, and the next key continues the number instead of replacing a
    // selection.
    if (!startX_.empty()) {
      SetControlText(kXId, startX_.c_str());
      if (auto* field = dynamic_cast<zolEditControl*>(FindControlById(kXId))) {
        const int end = static_cast<int>(startX_.size());
        field->SetFocus(1);
        field->SetSelection(end, end);
        if (auto* opened = dynamic_cast<zolEventDlg*>(event)) opened->focusSet = 1;
      }
    }
    return;
  }
  if (event->reason != BTN_CLICKED) return;
  if (controlId == kIdOk) {
    event->handled = 1;
    // Values gather here first, so a refusal part way changes nothing for the caller. With "1" in
    // X and "abc" in Y, read[0] is already 1 when Y fails, yet *x_ still has its old value.
    std::array<double, 3> read{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
      char text[kFieldChars + 1] = {};
      GetControlText(fields[i].first, text, sizeof text);
      // The current value goes in first because ReadInputXYZField leaves it alone for a blank
      // field.
      read[i] = fields[i].second ? *fields[i].second : 0;
      if (!ReadInputXYZField(text, &read[i])) {
        // A typing slip would otherwise be taken as the old value.
        BeepTimes(1);
        // The focus goes to the refused field, and returning without EndDialog keeps the dialog
        // open for a correction.
        if (zolControl* field = FindControlById(fields[i].first)) field->SetFocus(1);
        return;
      }
    }
    // Reached only when every field was accepted.
    for (std::size_t i = 0; i < fields.size(); ++i)
      if (fields[i].second) *fields[i].second = read[i];
    EndDialog(1);
  } else if (controlId == kIdCancel) {
    event->handled = 1;
    EndDialog(0);
  }
}

std::int16_t RunInputXYZDlg(const char* prompt, double* x, double* y, double* z, const char* typedX) {
  // All three pointers are required here, although the dialog itself skips a null one.
  if (!x || !y || !z) return 0;
  if (gInputXYZDlgAnswerer) {
    // The answerer works on copies, so whatever it wrote before answering 0 is dropped. It is not
    // given typedX.
    double typed[3] = {*x, *y, *z};
    if (!gInputXYZDlgAnswerer(prompt ? prompt : "", &typed[0], &typed[1], &typed[2])) return 0;
    *x = typed[0];
    *y = typed[1];
    *z = typed[2];
    return 1;
  }
  zolInputXYZDlgC dialog(prompt, x, y, z, nullptr, kDlgModal | DialogOwnerFlag());
  if (!dialog.GetSysObj()) return 0;
  // Must come before RunLoop, since the text is used when the dialog opens.
  dialog.StartXWith(typedX);
  return dialog.RunLoop() == 1 ? 1 : 0;
}

void SetInputXYZDlgAnswerer(InputXYZDlgAnswerer answerer) { gInputXYZDlgAnswerer = std::move(answerer); }
