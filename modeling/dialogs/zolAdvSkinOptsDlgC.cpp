#include "dialogs/zolAdvSkinOptsDlgC.h"

#include <string>
#include <utility>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/NumberText.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/zolInputStrDlgC.h"
#include "plat/window.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDialog.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "windows/system/ProgramWindows.h"

namespace {

constexpr std::uint32_t kAdvSkinOptsDlgOkText = 128, kAdvSkinOptsDlgGroupText = 2146, kAdvSkinOptsDlgTitleText = 3554;
constexpr std::uint32_t kStartAngleText = 2117, kEndAngleText = 2118;
constexpr const char* kAdvSkinOptsDlgSettingsName = "Advanced Skin Options";
constexpr std::uint32_t kAdvSkinOptsDlgRightAligned = 0x4;
constexpr int kAdvSkinOptsDlgRowHeight = 15, kFieldRowHeight = 21, kFieldPlaces = 6;

AdvSkinOptionsAnswerer gAdvSkinOptsDlgAnswerer;

bool AdvSkinOptsDlgHasFrame() { return FrameWindow() && plat::IsWindow(FrameWindow()); }

std::string AdvSkinOptsDlgAngleText(double value) {
  char text[64] = {};
  FormatNumber(value, text, static_cast<std::int16_t>(sizeof text), true, kFieldPlaces);
  return text;
}

}  // namespace

zolAdvSkinOptsDlgC::zolAdvSkinOptsDlgC(const AdvSkinOptions& options, int mode)
    : zolDialog(kIdDialog, LanguageText(kAdvSkinOptsDlgTitleText).c_str(), DialogRect(0, 0, 218, mode == 0 ? 225 : 210),
                kDlgModal | DialogOwnerFlag(), nullptr, kAdvSkinOptsDlgSettingsName),
      mode_(mode),
      options_(options) {
  if (!sysObj) return;
  LoadLayout(kSavedOrCentred, 0);
  const int shorter = HasClosedBox() ? 0 : kAdvSkinOptsDlgRowHeight;
  AddGroupBox(this, kGroup, DialogRect(4, 4, 214, 190 - shorter), LanguageText(kAdvSkinOptsDlgGroupText).c_str());
  const std::pair<std::int32_t, std::uint32_t> boxes[] = {{kClosedBox, 3555}, {kSimplifyBox, 3556},
                                                          {kAlignBox, 3557},  {kArcLengthBox, 3558},
                                                          {kNoTwistBox, 3559}, {kNormalBox, 4701},
                                                          {kDraftBox, 3980}};
  int top = 19;
  for (const auto& [id, text] : boxes) {
    if (id == kClosedBox && !HasClosedBox()) continue;
    new zolCheckBtnControl(this, id, kTabStop, LanguageText(text).c_str(),
                           DialogRect(16, top, 206, top + kAdvSkinOptsDlgRowHeight), nullptr);
    top += kAdvSkinOptsDlgRowHeight;
  }
  const std::pair<std::int32_t, std::int32_t> fields[] = {{kStartLabel, kStartAngle}, {kEndLabel, kEndAngle}};
  for (const auto& [label, edit] : fields) {
    const int bottom = top + kAdvSkinOptsDlgRowHeight + 6;
    AddStaticText(this, label, DialogRect(26, top, 106, bottom),
                  LanguageText(label == kStartLabel ? kStartAngleText : kEndAngleText).c_str(),
                  kAdvSkinOptsDlgRightAligned);
    new zolEditControl(this, edit, 0, "0.0", DialogRect(116, top, 196, bottom));
    top += kFieldRowHeight;
  }
  new zolPushBtnControl(this, kIdOk, kDefaultButton, LanguageText(kAdvSkinOptsDlgOkText).c_str(),
                        DialogRect(28, 198 - shorter, 103, 221 - shorter));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(),
                        DialogRect(115, 198 - shorter, 190, 221 - shorter));
}

zolAdvSkinOptsDlgC::~zolAdvSkinOptsDlgC() { SaveLayout(); }

zolCheckBtnControl* zolAdvSkinOptsDlgC::Box(std::int32_t id) const {
  return dynamic_cast<zolCheckBtnControl*>(FindControlById(id));
}

std::int16_t zolAdvSkinOptsDlgC::Checked(std::int32_t id) const {
  zolCheckBtnControl* box = Box(id);
  return box && box->IsChecked() == 1 ? 1 : 0;
}

void zolAdvSkinOptsDlgC::SetBox(std::int32_t id, std::int16_t on) {
  if (zolCheckBtnControl* box = Box(id)) box->SetChecked(on ? 1 : 0);
}

void zolAdvSkinOptsDlgC::EnableAngles() {
  EnableControl(kStartAngle, options_.draftAngles ? 1 : 0);
  EnableControl(kEndAngle, options_.draftAngles ? 1 : 0);
}

void zolAdvSkinOptsDlgC::ClosedToggled() {
  const bool active = !HasClosedBox() || !Checked(kClosedBox);
  const bool wasActive = Box(kArcLengthBox) && plat::IsWindowEnabled(Box(kArcLengthBox)->GetSysObj());
  if (!active && wasActive) {
    options_.arcLength = Checked(kArcLengthBox);
    options_.noTwist = Checked(kNoTwistBox);
  }
  SetBox(kArcLengthBox, active && options_.arcLength);
  SetBox(kNoTwistBox, active && options_.noTwist);
  EnableControl(kArcLengthBox, active ? 1 : 0);
  EnableControl(kNoTwistBox, active ? 1 : 0);
}

void zolAdvSkinOptsDlgC::ReadAngle(std::int32_t id, double& angle) {
  char text[128] = {};
  GetControlText(id, text, sizeof text);
  double value = 0;
  if (text[0] && ReadInputValue(text, &value)) angle = value;
}

void zolAdvSkinOptsDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (event->reason == DLG_OPENED && controlId == kIdDialog) {
    if (HasClosedBox()) SetBox(kClosedBox, options_.closed);
    SetBox(kNormalBox, options_.normalToProfiles);
    SetBox(kSimplifyBox, options_.simplify);
    SetBox(kAlignBox, options_.align);
    SetBox(kArcLengthBox, options_.arcLength);
    SetBox(kNoTwistBox, options_.noTwist);
    SetBox(kDraftBox, options_.draftAngles);
    SetControlText(kStartAngle, AdvSkinOptsDlgAngleText(options_.startAngle).c_str());
    SetControlText(kEndAngle, AdvSkinOptsDlgAngleText(options_.endAngle).c_str());
    EnableAngles();
    // The boxes' states are still those of the options, so greying them
    // keeps the options as they are.
    if (HasClosedBox() && options_.closed) ClosedToggled();
  } else if (event->reason == CHK_CLICKED && controlId == kClosedBox) {
    ClosedToggled();
  } else if (event->reason == CHK_CLICKED && controlId == kDraftBox) {
    options_.draftAngles = Checked(kDraftBox);
    EnableAngles();
  } else if (event->reason == BTN_CLICKED && controlId == kIdOk) {
    options_.closed = HasClosedBox() ? Checked(kClosedBox) : 0;
    options_.simplify = Checked(kSimplifyBox);
    options_.normalToProfiles = Checked(kNormalBox);
    options_.align = Checked(kAlignBox);
    options_.draftAngles = Checked(kDraftBox);
    if (options_.draftAngles) {
      ReadAngle(kStartAngle, options_.startAngle);
      ReadAngle(kEndAngle, options_.endAngle);
    }
    if (!options_.closed) {
      options_.arcLength = Checked(kArcLengthBox);
      options_.noTwist = Checked(kNoTwistBox);
    }
    accepted_ = true;
    EndDialog(1);
  } else if ((event->reason == BTN_CLICKED && controlId == kIdCancel) ||
             (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog)) {
    EndDialog(0);
  } else {
    return;
  }
  event->handled = 1;
}

void SetAdvSkinOptionsAnswerer(AdvSkinOptionsAnswerer answerer) { gAdvSkinOptsDlgAnswerer = std::move(answerer); }

bool RunAdvSkinOptionsDialog(AdvSkinOptions& options, int mode) {
  if (gAdvSkinOptsDlgAnswerer) return gAdvSkinOptsDlgAnswerer(options, mode);
  if (!AdvSkinOptsDlgHasFrame()) {
    Log::Warning("The skin options dialog is not available.");
    return false;
  }
  zolAdvSkinOptsDlgC dialog(options, mode);
  if (!dialog.GetSysObj()) return false;
  dialog.RunLoop();
  if (!dialog.Accepted()) return false;
  options = dialog.Options();
  return true;
}
