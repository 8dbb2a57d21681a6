/*
 * Puts up two read-only number fields and connects them to a three-point angle input set, which
 * works on them through their control ids. The dialog does no calculation itself; it builds the
 * controls, activates the set and waits for OK or a close request, both of which end it with 1.
 */
#include "dialogs/zolVerify3PtAngleDlgC.h"

#include "base/LanguageText.h"
#include "base/Log.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolInputSets.h"

namespace {

constexpr std::uint32_t kVerify3PtAngleDlgCaptionText = 9032, kVerify3PtAngleDlgGroupText = 9033,
                        kVerify3PtAngleDlgFirstText = 9034, kVerify3PtAngleDlgSecondText = 9035,
                        kVerify3PtAngleDlgOkText = 128;
constexpr const char* kVerify3PtAngleDlgSettingsName = "Verify3PtAngleDlg";

}  // namespace

zolVerify3PtAngleDlgC::zolVerify3PtAngleDlgC(std::uint32_t value, std::uint32_t style)
    : zolDialog(kIdDialog, LanguageText(kVerify3PtAngleDlgCaptionText).c_str(), DialogRect(291, 85, 431, 188),
                style | DialogOwnerFlag(), nullptr, kVerify3PtAngleDlgSettingsName) {
  (void)value;
  if (!sysObj) return;
  LoadLayout(0x10000000, 0);
  AddGroupBox(this, kGroup, DialogRect(5, 5, 135, 66), LanguageText(kVerify3PtAngleDlgGroupText).c_str());
  AddStaticText(this, kFirstLabel, DialogRect(12, 22, 62, 40), LanguageText(kVerify3PtAngleDlgFirstText).c_str());
  new zolFloatControl(this, kFirst, kEditReadOnly, 0.0, DialogRect(64, 20, 128, 40));
  AddStaticText(this, kSecondLabel, DialogRect(12, 46, 62, 64), LanguageText(kVerify3PtAngleDlgSecondText).c_str());
  new zolFloatControl(this, kSecond, kEditReadOnly, 0.0, DialogRect(64, 44, 128, 64));
  new zolPushBtnControl(this, kIdOk, 1, LanguageText(kVerify3PtAngleDlgOkText).c_str(), DialogRect(40, 72, 100, 96));
  // The set is given the ids of the group, labels and fields, so it is made after them. The dialog
  // owns it through set_, and AddInputSet gets only a plain pointer.
  set_ = std::make_unique<zolInputSetAngle3Pt>(this, 1, kGroup, kFirstLabel, kFirst, kSecondLabel, kSecond);
  AddInputSet(set_.get(), 1);
}

zolVerify3PtAngleDlgC::~zolVerify3PtAngleDlgC() {
  SaveLayout();
  // Deactivates the set while it still exists: set_ is destroyed after this body, and the active
  // pointer would otherwise dangle.
  SetActiveInputSet(nullptr);
}

void zolVerify3PtAngleDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if ((event->reason == BTN_CLICKED && controlId == kIdOk) ||
      (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog))
    EndDialog(1);
}

std::int16_t RunVerify3PtAngleDlg() {
  zolVerify3PtAngleDlgC dialog(0, kDlgModal);
  // Without a window the constructor has returned early, so there are no controls and no input set
  // to run with.
  if (!dialog.GetSysObj()) {
    Log::Warning("The verify angle dialog is not available.");
    return 0;
  }
  return dialog.RunLoop();
}
