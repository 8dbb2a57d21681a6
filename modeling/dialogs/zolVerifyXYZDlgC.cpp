/*
 * Shows the coordinates of a point in the document's unit and lets the user edit them. The
 * constructor converts from inches and remembers the text each field then displays; Accept
 * compares against those texts and converts only edited fields back into the caller's point. The
 * point is written on OK alone, while cancel and the close request end with 0 and leave it as it
 * was. RunVerifyXYZDlg reports a change only for result 1.
 */
#include "dialogs/zolVerifyXYZDlgC.h"

#include <utility>

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/Log.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/zolInputStrDlgC.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolInputSets.h"

namespace {

constexpr std::uint32_t kVerifyXYZDlgCaptionText = 2525, kPointText = 2271, kVerifyXYZDlgFirstAxisText = 2521,
                        kVerifyXYZDlgOkText = 128;
constexpr const char* kVerifyXYZDlgSettingsName = "Verify XYZ";

VerifyXYZAnswerer gVerifyXYZDlgAnswerer;

}  // namespace

zolVerifyXYZDlgC::zolVerifyXYZDlgC(Pt3D* point, const char* title, std::uint32_t value, std::uint32_t style)
    : zolDialog(kDialog, LanguageText(kVerifyXYZDlgCaptionText).c_str(), DialogRect(0, 0, 200, 90),
                style | DialogOwnerFlag(), nullptr, kVerifyXYZDlgSettingsName),
      point_(point) {
  (void)value;
  if (!sysObj) return;
  LoadLayout(0x10000000, 0);
  const std::string heading = title && *title ? title : LanguageText(kPointText);
  AddGroupBox(this, kGroup, DialogRect(5, 3, 125, 85), heading.c_str());
  // A null point shows as 0, 0, 0; Accept then has nothing to write and lets the dialog end.
  const double coords[3] = {point_ ? point_->x : 0, point_ ? point_->y : 0, point_ ? point_->z : 0};
  for (int i = 0; i < 3; ++i) {
    const int top = 18 + 21 * i;
    // Labels and fields alternate: the fields get kX, kX + 2 and kX + 4, each label the id just
    // below. The other methods look the fields up as kX, kY and kZ, so those constants must keep
    // this spacing.
    const auto label = kX - 1 + 2 * i;
    AddStaticText(this, label, DialogRect(12, top + 2, 30, top + 19),
                  LanguageText(kVerifyXYZDlgFirstAxisText + static_cast<std::uint32_t>(i)).c_str());
    auto* field = new zolFloatControl(this, label + 1, 0, 0.0, DialogRect(32, top, 118, top + 19));
    field->SetInitialValue(InchesToUnit(coords[i], kDocumentUnit));
    char text[128] = {};
    // The text is read back from the control rather than formatted again, so that it matches
    // exactly what an untouched field will return.
    GetControlText(label + 1, text, sizeof text);
    shown_[i] = text;
  }
  new zolPushBtnControl(this, kIdOk, 1, LanguageText(kVerifyXYZDlgOkText).c_str(), DialogRect(132, 8, 195, 30));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(132, 36, 195, 58));
  set_ = std::make_unique<zolInputSetXYZ>(this, 1, kGroup, kX - 1, kX, kY - 1, kY, kZ - 1, kZ);
  AddInputSet(set_.get(), 0);
}

zolVerifyXYZDlgC::~zolVerifyXYZDlgC() {
  SaveLayout();
  // The input set is a member and dies after this body, so it must no longer be the active one by
  // then.
  SetActiveInputSet(nullptr);
}

bool zolVerifyXYZDlgC::FieldValue(std::int32_t id, double* value) {
  char text[128] = {};
  GetControlText(id, text, sizeof text);
  return ReadInputValue(text, value);
}

bool zolVerifyXYZDlgC::AllFieldsRead() {
  double value = 0;
  for (std::int32_t id : {kX, kY, kZ})
    if (!FieldValue(id, &value)) return false;
  return true;
}

// All three fields are read before the first write, so one unreadable field leaves the whole point
// unchanged and the dialog open.
bool zolVerifyXYZDlgC::Accept() {
  if (!point_) return true;
  if (!AllFieldsRead()) return false;
  double* coords[3] = {&point_->x, &point_->y, &point_->z};
  const std::int32_t ids[3] = {kX, kY, kZ};
  for (int i = 0; i < 3; ++i) {
    char text[128] = {};
    GetControlText(ids[i], text, sizeof text);
    // An untouched field is skipped, which keeps the coordinate's full precision even if the field
    // shows fewer digits. The test compares text, so retyping the same number in another form
    // counts as a change.
    if (text == shown_[i]) continue;
    double value = 0;
    FieldValue(ids[i], &value);
    *coords[i] = UnitToInches(value, kDocumentUnit);
    changed_ = true;
  }
  return true;
}

void zolVerifyXYZDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (event->reason == BTN_CLICKED && controlId == kIdOk) {
    if (Accept()) EndDialog(1);
  } else if ((event->reason == BTN_CLICKED && controlId == kIdCancel) ||
             (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog)) {
    EndDialog(0);
  } else if (event->reason == EDIT_TEXTCHANGE && (controlId == kX || controlId == kY || controlId == kZ)) {
    zolControl* field = FindControlById(controlId);
    // Changes that come from the control setting its own text are passed over; other edits enable
    // OK only while all three fields can be read.
    if (!field || field->IsSettingText()) return;
    EnableControl(kIdOk, AllFieldsRead() ? 1 : 0);
  }
}

void SetVerifyXYZAnswerer(VerifyXYZAnswerer answerer) { gVerifyXYZDlgAnswerer = std::move(answerer); }

std::int16_t RunVerifyXYZDlg(Pt3D* point, const std::string& title, bool* changed) {
  // Cleared first, so the caller gets false on the early returns too, for a null point or a dialog
  // without a window.
  if (changed) *changed = false;
  if (!point) return 0;
  if (gVerifyXYZDlgAnswerer) {
    bool edited = false;
    const std::int16_t result = gVerifyXYZDlgAnswerer(*point, title, edited);
    if (changed) *changed = result == 1 && edited;
    return result;
  }
  zolVerifyXYZDlgC dialog(point, title.c_str(), 0, kDlgModal);
  if (!dialog.GetSysObj()) {
    Log::Warning("The verify XYZ dialog is not available.");
    return 0;
  }
  const std::int16_t result = dialog.RunLoop();
  // OK alone is not enough: a result of 1 with all texts as first shown still reports no change.
  if (changed) *changed = result == 1 && dialog.IsChanged();
  return result;
}
