/*
 * Edits the drafting assistant's hit radius, angle lists, point percentage and snap switches.
 * Numbers and lists live in members, while the on/off choices live only in the controls and are
 * read from them when needed. RevertSettings or FactorySettings fills both and ends in
 * SynchControls, which writes the members to the fields and enables what the choices allow.
 * SaveSettings reads the fields, stores them in the group and, if the page's own settings are
 * chosen, passes them to the running assistant. The hit radius goes to the assistant directly
 * instead of through the group.
 */
#include "dialogs/zolDraftAsstPrefsPage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "base/NumberText.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kDraftAsstPrefsPageTitleText = 3500, kHitRadiusText = 2610, kAlignText = 2611,
                        kCreationText = 2612, kPercentText = 2613, kPercentRangeText = 2615, kBelowZeroText = 2616,
                        kAboveHundredText = 2617, kLastActiveText = 6064, kTheseText = 6065, kEnableText = 2568,
                        kToGridText = 4444, kPlaneOnlyText = 5216, kTooManyAnglesText = 6938,
                        kUnreadableAnglesText = 6939;
// Texts of the snap switches EndPoint to FaceOn and WorkPlane.
constexpr std::uint32_t kFirstSnapText = 2569;
constexpr int kSwitches = DraftAsstSwitch::kCount;
constexpr int kMaxAngles = zolDraftAsstPrefsGroup::kMaxAngles;
// The page's factory values switch on the first eight: Enable to EdgeOn.
constexpr int kFactorySwitchesOn = 8;

// For i from 1 up. The ordinary snaps have consecutive text ids, so switch 1 gives 2569 and switch
// 3 gives 2571, while the two exceptions have ids elsewhere. Switch 0 is the enable box, which the
// constructor labels itself.
std::uint32_t SwitchText(int i) {
  if (i == DraftAsstSwitch::kToGrid) return kToGridText;
  if (i == DraftAsstSwitch::kPlaneOnly) return kPlaneOnlyText;
  return kFirstSnapText + static_cast<std::uint32_t>(i - 1);
}

std::int32_t SwitchId(int i) { return zolDraftAsstPrefsPage::kFirstSwitch + i; }

}  // namespace

zolDraftAsstPrefsPage::zolDraftAsstPrefsPage(zolDraftAsstPrefsGroup* group, zolDialog* dialog)
    : zolPrefsCtlPage(group, dialog, 0), group_(group) {
  const auto text = [](std::uint32_t id) { return LanguageText(id); };
  Add(AddStaticText(dialog, kHitRadiusLabel, DialogRect(4, 6, 150, 20), text(kHitRadiusText).c_str()));
  Add(new zolEditControl(dialog, kHitRadius, kCtlTabStop, "", DialogRect(154, 2, 200, 22)));
  Add(new zolRadioBtnControl(dialog, kLastActive, kCtlGroup | kCtlTabStop, text(kLastActiveText).c_str(),
                             DialogRect(4, 28, 232, 42)));
  Add(new zolRadioBtnControl(dialog, kThese, 0, text(kTheseText).c_str(), DialogRect(4, 44, 232, 58)));
  Add(AddGroupBox(dialog, -1, DialogRect(0, 62, 236, 303), ""));
  Add(AddStaticText(dialog, kAlignLabel, DialogRect(8, 80, 124, 94), text(kAlignText).c_str()));
  Add(new zolEditControl(dialog, kAlignAngles, kCtlTabStop, "", DialogRect(128, 76, 230, 96)));
  Add(AddStaticText(dialog, kCreationLabel, DialogRect(8, 104, 124, 118), text(kCreationText).c_str()));
  Add(new zolEditControl(dialog, kCreationAngles, kCtlTabStop, "", DialogRect(128, 100, 230, 120)));
  Add(AddStaticText(dialog, kPercentLabel, DialogRect(8, 128, 124, 142), text(kPercentText).c_str()));
  Add(new zolEditControl(dialog, kPercent, kCtlTabStop, "", DialogRect(128, 124, 180, 144)));
  Add(new zolCheckBtnControl(dialog, kEnable, kCtlTabStop, text(kEnableText).c_str(), DialogRect(8, 150, 228, 164),
                             nullptr));
  Add(AddGroupBox(dialog, -1, DialogRect(4, 168, 232, 298), ""));
  // Six snap switches down the left column, five down the right.
  for (int i = 1; i < kSwitches; ++i) {
    // Switch 6 lands in row 5 of the left column at top 274, and switch 7 starts the right column
    // at row 0, top 184.
    const int row = (i - 1) % 6, column = (i - 1) / 6;
    const int left = column ? 122 : 12, top = 184 + 18 * row;
    Add(new zolCheckBtnControl(dialog, SwitchId(i), kCtlTabStop, text(SwitchText(i)).c_str(),
                               DialogRect(left, top, left + 106, top + 14), nullptr));
  }
  // Everything the page's own settings govern starts disabled. SynchControls enables it as needed,
  // but without a group RevertSettings returns early and this state remains.
  if (dialog) {
    for (std::int32_t id : {kAlignAngles, kCreationAngles, kPercent}) dialog->DisableControl(id);
    for (int i = 0; i < kSwitches; ++i) dialog->DisableControl(SwitchId(i));
  }
  RevertSettings();
}

// Serves check boxes and radio buttons alike: whatever is not a zolCheckBtnControl is treated as a
// radio button. IsChecked makes the same distinction.
void zolDraftAsstPrefsPage::SetChecked(std::int32_t id, bool on) {
  zolControl* control = FindControlById(id);
  if (!control) return;
  if (auto* box = dynamic_cast<zolCheckBtnControl*>(control))
    box->SetChecked(on ? 1 : 0);
  else
    control->SetRadioCheck(on ? 1 : 0);
}

bool zolDraftAsstPrefsPage::IsChecked(std::int32_t id) const {
  const zolControl* control = FindControlById(id);
  if (!control) return false;
  if (const auto* box = dynamic_cast<const zolCheckBtnControl*>(control)) return box->IsChecked() > 0;
  return control->GetRadioCheck() != 0;
}

// The fields are rewritten from the members, so text that should survive must be read first, as
// SaveSettings does. The two choices and the enable box go the other way, from controls to
// members.
void zolDraftAsstPrefsPage::SynchControls() {
  zolDialog* dialog = GetDialog();
  if (!dialog) return;
  dialog->SetControlByte(kHitRadius, hitRadius_);
  // The member is a fraction and the field a percentage, so 0.25 is shown as 25.
  dialog->SetControlNumber(kPercent, fraction_ * 100.0, 0);
  char list[kAngleTextSize + 1] = {};
  FormatAngleList(settings_.AlignAngles.data(), settings_.AlignAngleCount, list, sizeof list);
  dialog->SetControlText(kAlignAngles, list);
  FormatAngleList(settings_.CreationAngles.data(), settings_.CreationAngleCount, list, sizeof list);
  dialog->SetControlText(kCreationAngles, list);
  lastActiveOn_ = IsChecked(kLastActive);
  theseOn_ = IsChecked(kThese);
  enableOn_ = IsChecked(kEnable);
  // Two levels of enabling: the fields and the enable box need only the page's own settings to be
  // chosen, while the snap switches below also need the enable box checked.
  for (std::int32_t id : {kAlignAngles, kCreationAngles, kPercent, kEnable}) dialog->EnableControl(id, theseOn_);
  for (int i = 1; i < kSwitches; ++i) dialog->EnableControl(SwitchId(i), theseOn_ && enableOn_);
}

// Reacts to the two radio buttons and the enable box, since only these change what is enabled.
// Other events stay unhandled.
void zolDraftAsstPrefsPage::HandleEvent(std::int32_t controlId, zolEvent* event) {
  if (!event || event->group == kGroupDialog) return;
  const bool policy = (controlId == kLastActive || controlId == kThese) && event->reason == RADIO_CLICKED;
  const bool enable = controlId == kEnable && event->reason == CHK_CLICKED;
  if (!policy && !enable) return;
  SynchControls();
  event->handled = 1;
}

void zolDraftAsstPrefsPage::RevertSettings() {
  if (!group_) return;
  // The two flags exclude each other, so equal values, both clear or both set, name no choice and
  // the factory values are used instead.
  if (group_->LastActiveSettings == group_->TheseSettings) {
    FactorySettings();
    return;
  }
  SetChecked(kLastActive, group_->LastActiveSettings != 0);
  SetChecked(kThese, group_->TheseSettings != 0);
  for (int i = 0; i < kSwitches; ++i) SetChecked(SwitchId(i), group_->Switches[static_cast<std::size_t>(i)] != 0);
  // Taken from the running assistant, because ReadHitRadius puts it there and SaveSettings does
  // not store it in the group.
  hitRadius_ = DraftAsstCurrent().HitRadius;
  fraction_ = group_->PointFraction;
  settings_ = group_->Settings;
  SynchControls();
}

// Changes only the page's members and controls; the assistant and the group get the values at the
// next SaveSettings.
void zolDraftAsstPrefsPage::FactorySettings() {
  hitRadius_ = zolDraftAsstPrefsGroup::kDefaultHitRadius;
  fraction_ = 0;
  SetChecked(kLastActive, false);
  SetChecked(kThese, true);
  for (int i = 0; i < kSwitches; ++i) SetChecked(SwitchId(i), i < kFactorySwitchesOn);
  // The assistant's record with the built-in lists, however long its own.
  settings_ = DraftAsstCurrent().Angles;
  // The counts decide how much of each array is used, so angles left from a longer list are
  // ignored.
  settings_.AlignAngleCount = settings_.CreationAngleCount = 2;
  settings_.AlignAngles[0] = 0;
  settings_.AlignAngles[1] = 90;
  settings_.CreationAngles[0] = 45;
  settings_.CreationAngles[1] = -45;
  SynchControls();
}

void zolDraftAsstPrefsPage::Tell(const std::string& text) const {
  ShowMessageBox(kMessageBoxInformation, text.c_str(), LanguageText(kDraftAsstPrefsPageTitleText).c_str());
}

// A missing or non-finite entry keeps the old radius. Otherwise the sign is dropped and the value
// rounded, so -7.6 becomes 8 before the limits apply. Clamping comes before the cast because
// converting a double outside the byte's range is undefined.
void zolDraftAsstPrefsPage::ReadHitRadius() {
  double typed = 0;
  if (!GetDialog() || !GetDialog()->GetControlValue(kHitRadius, &typed) || !std::isfinite(typed)) return;
  const double radius = std::clamp(std::round(std::fabs(typed)), double{zolDraftAsstPrefsGroup::kMinHitRadius},
                                   double{zolDraftAsstPrefsGroup::kMaxHitRadius});
  hitRadius_ = static_cast<std::uint8_t>(radius);
  DraftAsstSetHitRadius(hitRadius_);
}

// Out-of-range entries are reported and then limited, not rejected: 250 gives a message and a
// fraction of 1. Only NaN is refused with the unreadable entries; an infinity is caught by the
// range tests.
void zolDraftAsstPrefsPage::ReadPercent() {
  double percent = 0;
  if (!GetDialog() || !GetDialog()->GetControlValue(kPercent, &percent) || std::isnan(percent)) return;
  const auto joined = [](std::uint32_t second) { return LanguageText(kPercentRangeText) + "\n" + LanguageText(second); };
  if (percent < 0) {
    Tell(joined(kBelowZeroText));
    percent = 0;
  } else if (percent > 100) {
    Tell(joined(kAboveHundredText));
    percent = 100;
  }
  fraction_ = percent / 100.0;
}

// The target array must have room for kMaxAngles values. It returns false, with angles and count
// untouched, if the text cannot be parsed. A list that is too long is reported, cut to its first
// kMaxAngles angles and still counts as success.
bool zolDraftAsstPrefsPage::ReadAngles(std::int32_t id, double* angles, std::int16_t* count) {
  zolDialog* dialog = GetDialog();
  if (!dialog) return false;
  char text[kAngleTextSize + 1] = {};
  dialog->GetControlText(id, text, sizeof text);
  // One more than a list holds, to tell a list that is too long.
  double read[kMaxAngles + 1] = {};
  std::int16_t found = 0;
  if (!ParseAngleList(text, read, kMaxAngles + 1, &found)) {
    Tell(LanguageText(kUnreadableAnglesText) + "\n" + text);
    return false;
  }
  if (found > kMaxAngles) {
    Tell(LanguageText(kTooManyAnglesText));
    found = kMaxAngles;
  }
  // Copied only after parsing succeeded, so a half-read list never reaches the settings.
  std::copy(read, read + found, angles);
  *count = found;
  return true;
}

void zolDraftAsstPrefsPage::SaveSettings() {
  ReadHitRadius();
  ReadPercent();
  // The result is not needed: after a failure settings_ still has the previous list, and the final
  // SynchControls puts it back in the field.
  ReadAngles(kAlignAngles, settings_.AlignAngles.data(), &settings_.AlignAngleCount);
  ReadAngles(kCreationAngles, settings_.CreationAngles.data(), &settings_.CreationAngleCount);
  DraftAsstSwitches switches{};
  for (int i = 0; i < kSwitches; ++i) switches[static_cast<std::size_t>(i)] = IsChecked(SwitchId(i)) ? 1 : 0;
  if (group_) {
    group_->Settings = settings_;
    group_->PointFraction = fraction_;
    group_->LastActiveSettings = IsChecked(kLastActive) ? 1 : 0;
    group_->TheseSettings = IsChecked(kThese) ? 1 : 0;
    group_->Switches = switches;
  }
  // With the last active settings chosen, the assistant keeps its present angles and switches;
  // only the hit radius has been changed.
  if (IsChecked(kThese)) {
    DraftAsstTakeSettings(fraction_, settings_, switches);
    DraftAsstRefreshSettingsDialog();
  }
  zolPrefsCtlPage::SaveSettings();
  // Runs after the assistant has its new radius and settings, so the candidates are built from
  // those.
  DraftAsstRebuildCandidates();
  // Shows what was really stored, such as a limited percentage or a shortened list, in place of
  // the typed text.
  SynchControls();
}

void InstallDraftAsstPrefsPage() { RegisterPrefsPage<zolDraftAsstPrefsPage, zolDraftAsstPrefsGroup>(); }
