/*
 * Edits the unit basis of a tolerance: none, per length or per area. All changes go to the member
 * working; the caller's basis is written only when the accept button finds valid fields. A radio
 * click sets the kind and calls UpdateBasisFields, which enables and fills the length fields and
 * ends in ValidateBasis; typing calls ValidateBasis directly. That method both reads the lengths
 * into working and switches the accept button.
 */
#include "dialogs/zolUnitBasisDlgC.h"

#include "base/LanguageText.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/zolGDTCtlPage.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kUnitBasisDlgCaptionText = 3705, kUnitBasisDlgKindText = 3706, kUnitBasisDlgNoneText = 3691,
                        kUnitBasisDlgLengthText = 3707, kAreaText = 3708, kUnitBasisDlgAcceptText = 2159;
constexpr const char* kUnitBasisDlgSettingsName = "Unit Basis";
constexpr std::int16_t kUnitBasisDlgLengthPlaces = 8;

}  // namespace

zolUnitBasisDlgC::zolUnitBasisDlgC(zolUserObj* parent, double toleranceShown, GDTUnitBasis* basis, std::uint32_t value,
                                   std::uint32_t style)
    : zolDialog(parent, kIdDialog, LanguageText(kUnitBasisDlgCaptionText).c_str(), DialogRect(0, 0, 385, 79),
                style | (parent ? 0 : DialogOwnerFlag()), nullptr, kUnitBasisDlgSettingsName),
      tolerance(toleranceShown),
      caller(basis),
      working(basis ? *basis : GDTUnitBasis{}) {
  (void)value;
  if (!sysObj) return;
  LoadLayout(0x10000000, 0);
  AddGroupBox(this, kKindGroup, DialogRect(4, 2, 300, 40), LanguageText(kUnitBasisDlgKindText).c_str());
  // The group style on the first radio button alone makes the three one group.
  new zolRadioBtnControl(this, kNone, kCtlGroup, LanguageText(kUnitBasisDlgNoneText).c_str(),
                         DialogRect(10, 18, 90, 36));
  new zolRadioBtnControl(this, kPerLength, 0, LanguageText(kUnitBasisDlgLengthText).c_str(),
                         DialogRect(94, 18, 194, 36));
  new zolRadioBtnControl(this, kPerArea, 0, LanguageText(kAreaText).c_str(), DialogRect(198, 18, 296, 36));
  // The text is a placeholder; opening the dialog replaces it with the tolerance passed in.
  AddStaticText(this, kTolerance, DialogRect(4, 52, 80, 70), "0.001", 0x4);
  AddStaticText(this, kSlash, DialogRect(84, 52, 96, 70), "/", 0x2);
  new zolEditControl(this, kFirstLength, 0, "", DialogRect(100, 49, 180, 71));
  AddStaticText(this, kTimes, DialogRect(184, 52, 196, 70), "X", 0x2);
  new zolEditControl(this, kSecondLength, 0, "", DialogRect(200, 49, 280, 71));
  new zolPushBtnControl(this, kIdApply, 1, LanguageText(kUnitBasisDlgAcceptText).c_str(), DialogRect(306, 8, 380, 30));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(306, 36, 380, 58));
}

zolUnitBasisDlgC::~zolUnitBasisDlgC() {
  if (sysObj) SaveLayout();
}

void zolUnitBasisDlgC::UpdateBasisFields() {
  // Kind 1 uses the first length, kind 2 uses both, and any other value, such as -1 for none, uses
  // neither.
  const bool perLength = working.Kind == 1 || working.Kind == 2;
  const bool perArea = working.Kind == 2;
  EnableControl(kSlash, perLength ? 1 : 0);
  EnableControl(kFirstLength, perLength ? 1 : 0);
  EnableControl(kTimes, perArea ? 1 : 0);
  EnableControl(kSecondLength, perArea ? 1 : 0);
  // An unused field is blanked, but its length stays in working. Going from per area to none and
  // back therefore shows both lengths again.
  const auto show = [this](std::int32_t id, double inches, bool on) {
    if (on)
      gdtdlg::ShowLength(this, id, inches, kUnitBasisDlgLengthPlaces);
    else
      SetControlText(id, "");
  };
  show(kFirstLength, working.FirstSize, perLength);
  show(kSecondLength, working.SecondSize, perArea);
  // Change events from text set by the program are ignored in DoDialog, so the check has to be
  // called here, once both fields are filled.
  ValidateBasis();
}

// Reads only the fields the current kind uses, so none is valid at once. Each good length is
// stored even if the other fails: with 10 and 0 per area, 10 is taken, the second length keeps its
// old value and the button is disabled.
bool zolUnitBasisDlgC::ValidateBasis() {
  bool valid = true;
  // A unit length of zero or less would be written as a division by it.
  const auto take = [this, &valid](std::int32_t id, double& length) {
    double inches = 0;
    if (gdtdlg::ReadLength(this, id, &inches) && inches > 0)
      length = inches;
    else
      valid = false;
  };
  if (working.Kind == 1 || working.Kind == 2) take(kFirstLength, working.FirstSize);
  if (working.Kind == 2) take(kSecondLength, working.SecondSize);
  EnableControl(kIdApply, valid ? 1 : 0);
  return valid;
}

void zolUnitBasisDlgC::FocusField(std::int32_t id) {
  if (auto* field = dynamic_cast<zolEditControl*>(FindControlById(id))) {
    field->SetFocus(1);
    // With the whole text selected, typing replaces the old length.
    field->SelectAll();
  }
}

void zolUnitBasisDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  const auto radioOn = [this, controlId] {
    zolControl* c = FindControlById(controlId);
    return c && c->GetRadioCheck();
  };
  if (controlId == kIdDialog && event->reason == DLG_OPENED) {
    SetControlNumber(kTolerance, tolerance, 0);
    // The two arrays run in parallel: each radio button stands for the kind at the same position.
    const std::int32_t radios[3] = {kNone, kPerLength, kPerArea};
    const std::int16_t kinds[3] = {-1, 1, 2};
    for (int i = 0; i < 3; ++i)
      if (zolControl* c = FindControlById(radios[i])) c->SetRadioCheck(working.Kind == kinds[i] ? 1 : 0);
    // Comes before the focus is set, because it enables the field that is to receive it.
    UpdateBasisFields();
    if (working.Kind == 1)
      FocusField(kFirstLength);
    else if (working.Kind == 2)
      FocusField(kSecondLength);
    else if (zolControl* none = FindControlById(kNone))
      none->SetFocus(1);
    event->handled = 1;
  } else if (controlId == kIdDialog && event->reason == DLG_CLOSEREQ) {
    EndDialog(0);
    event->handled = 1;
  } else if (event->reason == RADIO_CLICKED && controlId >= kNone && controlId <= kPerArea) {
    // Only the button that is now on decides the kind; an event from one that is off is ignored.
    if (!radioOn()) return;
    working.Kind = controlId == kNone ? -1 : controlId == kPerLength ? 1 : 2;
    UpdateBasisFields();
    if (controlId == kPerLength) FocusField(kFirstLength);
    if (controlId == kPerArea) FocusField(kSecondLength);
    event->handled = 1;
  } else if (event->reason == EDIT_TEXTCHANGE && (controlId == kFirstLength || controlId == kSecondLength)) {
    // UpdateBasisFields writes the fields one after the other; reacting to the first would
    // validate while the second still has its old text.
    if (zolControl* c = FindControlById(controlId); !c || c->IsSettingText()) return;
    ValidateBasis();
    event->handled = 1;
  } else if (event->reason == BTN_CLICKED && controlId == kIdApply) {
    // Reads the fields once more, so that what is copied to the caller matches what they show; if
    // one fails, the dialog stays open.
    if (!ValidateBasis()) return;
    if (caller) *caller = working;
    EndDialog(1);
    event->handled = 1;
  } else if (event->reason == BTN_CLICKED && controlId == kIdCancel) {
    EndDialog(0);
    event->handled = 1;
  }
}
