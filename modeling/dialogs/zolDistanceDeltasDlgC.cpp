/*
 * Shows a distance and its three components in read-only fields, in one of two modes chosen by the
 * constructor's value. ShowDistanceDeltas passes 1 and fills the fields from measured numbers
 * before the loop runs. RunDistanceDeltasDlg passes 0, and a length input set owned by the dialog
 * is tied to the same fields while the user picks points. Either way the dialog runs modally and
 * ends with 1.
 */
#include "dialogs/zolDistanceDeltasDlgC.h"

#include <string>
#include <utility>

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/Log.h"
#include "base/UnitLabels.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolInputSets.h"

namespace {

constexpr std::uint32_t kDistanceDeltasDlgCaptionText = 4322, kMeasuredCaptionText = 2972, kDistanceText = 236,
                        kDeltasText = 2754, kFirstAxisText = 150, kDistanceDeltasDlgOkText = 128;
constexpr const char* kDistanceDeltasDlgSettingsName = "DistanceDeltasDlg";

// Stays in force until replaced; setting an empty function brings the real dialog back.
DistanceDeltasAnswerer gDistanceDeltasDlgAnswerer;

std::string GroupTitle(std::uint32_t text) {
  char unit[128] = {};
  FormatUnitValue(kDocumentUnit, 2, unit, sizeof unit, true);
  return LanguageText(text) + " (" + unit + ")";
}

}  // namespace

zolDistanceDeltasDlgC::zolDistanceDeltasDlgC(const char* caption, std::uint32_t value, std::uint32_t style)
    : zolDialog(kIdDialog, caption ? caption : LanguageText(kDistanceDeltasDlgCaptionText).c_str(),
                DialogRect(291, 85, 431, 259), style | DialogOwnerFlag(), nullptr, kDistanceDeltasDlgSettingsName) {
  // Without a window no controls are built. Both openers test GetSysObj() before they run the
  // loop.
  if (!sysObj) return;
  LoadLayout(0x10000000, 0);
  AddGroupBox(this, kDistanceGroup, DialogRect(5, 5, 135, 45), GroupTitle(kDistanceText).c_str());
  new zolFloatControl(this, kDistance, kEditReadOnly, 0.0, DialogRect(12, 20, 128, 40));
  AddGroupBox(this, kDeltaGroup, DialogRect(5, 50, 135, 140), GroupTitle(kDeltasText).c_str());
  for (int i = 0; i < 3; ++i) {
    const int top = 66 + 24 * i;
    // Labels and fields alternate, so the field id is the label id plus one. For i = 2 the label
    // is 108, the field 109 and the top 114.
    const auto label = kXLabel + 2 * i;
    AddStaticText(this, label, DialogRect(12, top + 2, 30, top + 20),
                  LanguageText(kFirstAxisText + static_cast<std::uint32_t>(i)).c_str());
    new zolFloatControl(this, label + 1, kEditReadOnly, 0.0, DialogRect(32, top, 128, top + 20));
  }
  new zolPushBtnControl(this, kIdOk, 1, LanguageText(kDistanceDeltasDlgOkText).c_str(), DialogRect(40, 146, 100, 170));
  // Only the picking mode gets an input set. The dialog keeps ownership and registers a plain
  // pointer.
  if (value == 0) {
    set_ = std::make_unique<zolInputSetLength>(this, 1, kDistanceGroup, kDistanceGroup, kDistance, kXLabel, kX, kYLabel,
                                               kY, kZLabel, kZ);
    AddInputSet(set_.get(), 1);
  }
}

zolDistanceDeltasDlgC::~zolDistanceDeltasDlgC() {
  SaveLayout();
  // The set is deactivated here because set_ is destroyed after this body, and the dialog would
  // otherwise still point to it.
  if (set_) SetActiveInputSet(nullptr);
}

void zolDistanceDeltasDlgC::SetDeltas(const DistanceDeltas& deltas) {
  deltas_ = deltas;
  // The ids follow the order of DistanceDeltas: distance first, then X, Y and Z.
  const std::int32_t ids[] = {kDistance, kX, kY, kZ};
  for (std::size_t i = 0; i < deltas_.size(); ++i)
    if (auto* field = dynamic_cast<zolFloatControl*>(FindControlById(ids[i]))) field->SetInitialValue(deltas_[i]);
}

void zolDistanceDeltasDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  // The button and closing the window give the same result, as there is nothing to cancel.
  if ((event->reason == BTN_CLICKED && controlId == kIdOk) ||
      (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog))
    EndDialog(1);
}

void SetDistanceDeltasAnswerer(DistanceDeltasAnswerer answerer) { gDistanceDeltasDlgAnswerer = std::move(answerer); }

// Returns 0 for null deltas or when no window could be made. An answerer replaces the dialog
// completely, so no window is created then.
std::int16_t ShowDistanceDeltas(const DistanceDeltas* deltas) {
  if (!deltas) return 0;
  if (gDistanceDeltasDlgAnswerer) return gDistanceDeltasDlgAnswerer(*deltas);
  zolDistanceDeltasDlgC dialog(LanguageText(kMeasuredCaptionText).c_str(), 1, kDlgModal);
  if (!dialog.GetSysObj()) {
    Log::Warning("The distance dialog is not available.");
    return 0;
  }
  dialog.SetDeltas(*deltas);
  return dialog.RunLoop();
}

std::int16_t RunDistanceDeltasDlg() {
  zolDistanceDeltasDlgC dialog(nullptr, 0, kDlgModal);
  if (!dialog.GetSysObj()) {
    Log::Warning("The distance dialog is not available.");
    return 0;
  }
  return dialog.RunLoop();
}
