/*
 * Builds the dialog's fields and buttons and turns what they hold into construction lines.
 * RunConstLineDlg creates the dialog on the stack and hands it either to a stored answerer or to
 * the dialog's own loop. Button presses arrive in DoDialog: kMake goes through MakeLine and
 * FieldValue to AddConstructionLineFromValues, while kClose or a close request calls EndDialog.
 * The values read last stay in the members and serve as fallbacks for the next press.
 */
#include "dialogs/zolConstLineDlgC.h"

#include <utility>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "cad_entities/curves/ConstructionLines.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolInputSets.h"

namespace {

constexpr std::uint32_t kConstLineDlgCaptionText = 2158, kConstLineDlgAngleText = 2160, kOffsetText = 2161,
                        kConstLineDlgXText = 2162, kConstLineDlgYText = 2163, kCloseText = 2221, kMakeText = 2159;
constexpr const char* kConstLineDlgSettingsName = "Construction Line";

ConstLineDlgAnswerer gConstLineDlgAnswerer;

}  // namespace

zolConstLineDlgC::zolConstLineDlgC(std::uint32_t value, std::uint32_t style)
    : zolDialog(kIdDialog, LanguageText(kConstLineDlgCaptionText).c_str(), DialogRect(0, 0, 189, 132),
                style | DialogOwnerFlag(), nullptr, kConstLineDlgSettingsName) {
  (void)value;
  if (!sysObj) return;
  LoadLayout(0x10000000, 0);
  AddStaticText(this, kAngleLabel, DialogRect(2, 6, 70, 19), LanguageText(kConstLineDlgAngleText).c_str());
  auto* angleField = new zolFloatControl(this, kAngle, 0, angle_, DialogRect(76, 3, 143, 24));
  angleField->SetAngleMode(1);
  AddStaticText(this, kOffsetLabel, DialogRect(2, 32, 70, 45), LanguageText(kOffsetText).c_str());
  new zolFloatControl(this, kOffset, 0, offset_, DialogRect(76, 29, 143, 50));
  AddStaticText(this, kXLabel, DialogRect(2, 58, 70, 71), LanguageText(kConstLineDlgXText).c_str());
  new zolFloatControl(this, kX, 0, x_, DialogRect(76, 56, 143, 77));
  AddStaticText(this, kYLabel, DialogRect(2, 79, 70, 92), LanguageText(kConstLineDlgYText).c_str());
  new zolFloatControl(this, kY, 0, y_, DialogRect(76, 79, 143, 100));
  new zolPushBtnControl(this, kMake, 1, LanguageText(kMakeText).c_str(), DialogRect(10, 105, 88, 128));
  new zolPushBtnControl(this, kClose, 0, LanguageText(kCloseText).c_str(), DialogRect(99, 105, 177, 128));
  // The sets are owned by the members, and AddInputSet below gets raw pointers to them, so they
  // must stay alive for as long as the dialog may use them.
  angleSet_ = std::make_unique<zolInputSetAngle>(this, 1, 0, kAngleLabel, kAngle, 0, 0);
  offsetSet_ = std::make_unique<zolInputSetLength>(this, 1, 0, kOffsetLabel, kOffset, 0, 0, 0, 0, 0, 0);
  pointSet_ = std::make_unique<zolInputSetXYZ>(this, 1, 0, kXLabel, kX, kYLabel, kY, 0, 0);
  pointSet_->SetPlaneCoords(1);
  AddInputSet(angleSet_.get(), 0);
  AddInputSet(offsetSet_.get(), 0);
  AddInputSet(pointSet_.get(), 0);
}

zolConstLineDlgC::~zolConstLineDlgC() {
  SaveLayout();
  // The input sets are members, destroyed after this body but before the zolDialog base, so the
  // active one is let go while it still exists.
  if (sysObj) SetActiveInputSet(nullptr);
}

double zolConstLineDlgC::FieldValue(std::int32_t id, double fallback) const {
  double value = fallback;
  // A missing control, or one of another type, fails the cast and leaves the fallback in value.
  if (auto* field = dynamic_cast<zolFloatControl*>(FindControlById(id))) field->GetDoubleValue(&value);
  return value;
}

bool zolConstLineDlgC::MakeLine() {
  angle_ = FieldValue(kAngle, angle_);
  offset_ = FieldValue(kOffset, offset_);
  x_ = FieldValue(kX, x_);
  y_ = FieldValue(kY, y_);
  return AddConstructionLineFromValues(angle_, offset_, x_, y_) != nullptr;
}

void zolConstLineDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  // MakeLine's result is not used here: the press counts as handled and the dialog stays open
  // whether or not a line was made.
  if (event->reason == BTN_CLICKED && controlId == kMake) {
    MakeLine();
    event->handled = 1;
  } else if ((event->reason == BTN_CLICKED && controlId == kClose) ||
             (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog)) {
    EndDialog(0);
    event->handled = 1;
  }
}

std::int16_t RunConstLineDlg() {
  zolConstLineDlgC dialog(0, kDlgModal);
  if (!dialog.GetSysObj()) {
    Log::Warning("The construction line dialog is not available.");
    return 0;
  }
  // With an answerer set RunLoop is not entered, and the answerer's return value takes the place
  // of the loop's.
  if (gConstLineDlgAnswerer) return gConstLineDlgAnswerer(dialog);
  return dialog.RunLoop();
}

void SetConstLineDlgAnswerer(ConstLineDlgAnswerer answerer) { gConstLineDlgAnswerer = std::move(answerer); }
