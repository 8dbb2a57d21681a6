/*
 * Runs a modal dialog that edits a copy of the caller's sketch options. RunSketchDlg builds the
 * dialog, checks that its controls exist, runs the loop and copies the options back if the loop
 * ended with 1. The constructor fills the controls from options, and DoDialog reads them back when
 * OK is clicked. The length is held in inches and converted to the document unit just for the
 * field.
 */
#include "dialogs/zolSketchDlgC.h"

#include <cmath>

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/Log.h"
#include "dialogs/DialogConstants.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

// The label of choice i is text kFirstChoiceText + i, so the four labels take 5159 to 5162 without
// a gap.
constexpr std::uint32_t kSketchDlgCaptionText = 4586, kSketchDlgLengthText = 236, kSketchDlgGroupText = 5158,
                        kFirstChoiceText = 5159, kSketchDlgOkText = 128;
constexpr std::int32_t kGroup = -1;
constexpr int kChoices = 4;
constexpr int kChoiceTops[kChoices] = {71, 90, 109, 130};
constexpr int kChoiceBottoms[kChoices] = {87, 106, 126, 146};

}  // namespace

zolSketchDlgC::zolSketchDlgC(const SketchOptions& given)
    : zolDialog(kIdDialog, LanguageText(kSketchDlgCaptionText).c_str(), DialogRect(251, 129, 426, 364),
                kDlgModal | DialogOwnerFlag(), nullptr, "Sketch"),
      options(given) {
  // Without a system object no controls are made; RunSketchDlg tests for this before it runs the
  // loop.
  if (!sysObj) return;
  LoadLayout(kPlaceSavedOrCentred, 0);
  AddStaticText(this, kLengthLabel, DialogRect(5, 28, 100, 48), LanguageText(kSketchDlgLengthText).c_str());
  new zolFloatControl(this, kLength, 0, InchesToUnit(options.length, kDocumentUnit), DialogRect(103, 28, 160, 48));
  AddGroupBox(this, kGroup, DialogRect(5, 50, 170, 155), LanguageText(kSketchDlgGroupText).c_str());
  // Choice i gets control id kFirstChoice + i, that is 103 to 106, and both DoDialog and Complete
  // count on this run of ids.
  for (int i = 0; i < kChoices; ++i) {
    const auto text = LanguageText(kFirstChoiceText + static_cast<std::uint32_t>(i));
    new zolRadioBtnControl(this, kFirstChoice + i, 0, text.c_str(),
                           DialogRect(11, kChoiceTops[i], 150, kChoiceBottoms[i]));
    if (zolControl* c = FindControlById(kFirstChoice + i)) c->SetRadioCheck(options.choices[static_cast<std::size_t>(i)]);
  }
  new zolPushBtnControl(this, kIdOk, 1, LanguageText(kSketchDlgOkText).c_str(), DialogRect(23, 200, 85, 220));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(90, 200, 153, 220));
}

bool zolSketchDlgC::Complete() const {
  // Walks the ids 102 to 106, which works because kLength comes directly before kFirstChoice. A
  // control placed between them would be checked too.
  for (std::int32_t id = kLength; id < kFirstChoice + kChoices; ++id)
    if (!FindControlById(id)) return false;
  return true;
}

void zolSketchDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  // Covers the ids 103 to 105. Clicking 104 clears 103 and 105 and sets 104, whatever was marked
  // before.
  if (event->reason == RADIO_CLICKED && controlId >= kFirstChoice && controlId < kFirstChoice + 3) {
    // The first three exclude each other; the fourth is a choice of its own.
    for (std::int32_t id = kFirstChoice; id < kFirstChoice + 3; ++id)
      if (zolControl* c = FindControlById(id)) c->SetRadioCheck(id == controlId ? 1 : 0);
    event->handled = 1;
  } else if (event->reason == BTN_CLICKED && controlId == kIdOk) {
    // The radio buttons are read here and not as they are clicked, so Cancel has nothing to undo.
    for (int i = 0; i < kChoices; ++i)
      if (const zolControl* c = FindControlById(kFirstChoice + i))
        options.choices[static_cast<std::size_t>(i)] = c->GetRadioCheck() ? 1 : 0;
    if (auto* field = dynamic_cast<zolFloatControl*>(FindControlById(kLength))) {
      // Starting from kNoValue means that a field that yields nothing is noticed below, and the
      // length stays as it was given.
      double value = zolFloatControl::kNoValue;
      field->GetDoubleValue(&value);
      if (std::isfinite(value) && value != zolFloatControl::kNoValue)
        options.length = UnitToInches(value, kDocumentUnit);
    }
    event->handled = 1;
    EndDialog(1);
  } else if (event->reason == BTN_CLICKED && controlId == kIdCancel) {
    event->handled = 1;
    EndDialog(0);
  } else if (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog) {
    EndDialog(0);
  }
}

bool RunSketchDlg(SketchOptions* options) {
  if (!options) return false;
  zolSketchDlgC dialog(*options);
  // Checked before the loop, since a missing field or choice would otherwise be skipped in silence
  // and OK would return its old value.
  if (!dialog.GetSysObj() || !dialog.Complete()) {
    Log::Warning("The sketch options dialog is not available.");
    return false;
  }
  // Any other result, such as the 0 of Cancel or a close request, leaves the caller's options
  // untouched.
  if (dialog.RunLoop() != 1) return false;
  *options = dialog.options;
  return true;
}
