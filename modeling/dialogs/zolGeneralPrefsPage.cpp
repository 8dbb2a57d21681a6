#include "dialogs/zolGeneralPrefsPage.h"

#include <cmath>

#include "base/FoundationPrefs.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kSwitchesBoxText = 2634, kToolTipsText = 2635, kShortCutText = 2636, kCursorsText = 2637,
                        kAutoRegenText = 2638, kDlgPosText = 2639, kPalletPosText = 2640, kAxisText = 2642,
                        kTriadText = 2643, kLastToolText = 5706, kSaveLayoutText = 5765, kResetLayoutText = 5544,
                        kViewsBoxText = 2644, kStandardText = 2645, kAerospaceText = 2646, kNudgeText = 2647;

LengthUnit PreferredUnit() { return CurrentUnitPrefs().UnitType; }

}  // namespace

zolGeneralPrefsPage::zolGeneralPrefsPage(zolGeneralPrefsGroup* group, zolDialog* dialog)
    : zolPrefsCtlPage(group, dialog, 0), group_(group) {
  const auto text = [](std::uint32_t id) { return LanguageText(id); };
  const auto check = [&](std::int32_t id, std::uint32_t caption, int left, int top, int right) {
    Add(new zolCheckBtnControl(dialog, id, 0, text(caption).c_str(), DialogRect(left, top, right, top + 14), nullptr));
  };
  Add(AddGroupBox(dialog, -1, DialogRect(0, 0, 236, 188), text(kSwitchesBoxText).c_str()));
  check(kToolTips, kToolTipsText, 8, 14, 228);
  check(kShortCutKeys, kShortCutText, 8, 30, 228);
  check(kToolCursors, kCursorsText, 8, 46, 228);
  check(kAutoRegen, kAutoRegenText, 8, 62, 228);
  check(kSaveDlgPos, kDlgPosText, 8, 78, 228);
  check(kAxisOnStartup, kAxisText, 8, 94, 228);
  check(kTriadOnStartup, kTriadText, 8, 110, 228);
  check(kSaveLastToolOption, kLastToolText, 8, 126, 228);
  check(kSavePalletPos, kPalletPosText, 8, 142, 228);
  Add(new zolPushBtnControl(dialog, kSaveLayoutNow, 0, text(kSaveLayoutText).c_str(), DialogRect(16, 160, 120, 180)));
  Add(new zolPushBtnControl(dialog, kResetLayout, 0, text(kResetLayoutText).c_str(), DialogRect(124, 160, 228, 180)));
  Add(AddGroupBox(dialog, -1, DialogRect(0, 192, 236, 232), text(kViewsBoxText).c_str()));
  Add(new zolRadioBtnControl(dialog, kStandardViews, kCtlGroup, text(kStandardText).c_str(), DialogRect(8, 208, 116, 222)));
  Add(new zolRadioBtnControl(dialog, kAerospaceViews, 0, text(kAerospaceText).c_str(), DialogRect(120, 208, 228, 222)));
  Add(AddStaticText(dialog, kNudgeLabel, DialogRect(4, 244, 120, 258), text(kNudgeText).c_str()));
  Add(new zolEditControl(dialog, kNudge, 0, "", DialogRect(124, 240, 200, 260)));
  LoadSettings();
}

bool zolGeneralPrefsPage::Checked(std::int32_t id) const {
  auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(id));
  return box && box->IsChecked() > 0;
}

void zolGeneralPrefsPage::SetChecked(std::int32_t id, std::int16_t value) {
  if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(id))) box->SetChecked(value ? 1 : 0);
}

void zolGeneralPrefsPage::LoadSettings() {
  if (group_) {
    const zolGeneralPrefsGroup& g = *group_;
    shown_ = {g.ToolTips,      g.ShortCutKeys,   g.ToolCursors,       g.AutoRegen,     g.SaveDlgPos,
              g.SavePalletPos, g.AxisOnStartup, g.TriadOnStartup,     g.AerospaceViewDefs, g.NudgeDistance,
              g.SaveLastToolOption};
  }
  ShowSettings();
}

void zolGeneralPrefsPage::SetDefaults() {
  shown_ = Values{};
  ArrangeFactoryLayout();
  factoryLayoutShown_ = true;
  ShowSettings();
}

void zolGeneralPrefsPage::RevertSettings() {
  if (factoryLayoutShown_ && group_) group_->RestoreLayout(0);
  factoryLayoutShown_ = false;
  LoadSettings();
}

void zolGeneralPrefsPage::HandleEvent(std::int32_t controlId, zolEvent* event) {
  if (controlId == kSaveLayoutNow) OnSaveLayoutNow(controlId, event);
  if (controlId == kResetLayout) OnResetLayout(controlId, event);
}

void zolGeneralPrefsPage::OnSaveLayoutNow(std::int32_t, zolEvent* event) {
  if (!event || event->reason != BTN_CLICKED) return;
  if (group_) group_->SaveLayout();
  factoryLayoutShown_ = false;
  event->handled = 1;
}

void zolGeneralPrefsPage::OnResetLayout(std::int32_t, zolEvent* event) {
  if (!event || event->reason != BTN_CLICKED) return;
  if (group_) group_->ResetLayout();
  factoryLayoutShown_ = false;
  event->handled = 1;
}

void zolGeneralPrefsPage::ShowSettings() {
  SetChecked(kToolTips, shown_.ToolTips);
  SetChecked(kShortCutKeys, shown_.ShortCutKeys);
  SetChecked(kToolCursors, shown_.ToolCursors);
  SetChecked(kAutoRegen, shown_.AutoRegen);
  SetChecked(kSaveDlgPos, shown_.SaveDlgPos);
  SetChecked(kSavePalletPos, shown_.SavePalletPos);
  SetChecked(kAxisOnStartup, shown_.AxisOnStartup);
  SetChecked(kTriadOnStartup, shown_.TriadOnStartup);
  SetChecked(kSaveLastToolOption, shown_.SaveLastToolOption);
  if (zolControl* c = FindControlById(kAerospaceViews)) c->SetRadioCheck(shown_.AerospaceViewDefs ? 1 : 0);
  if (zolControl* c = FindControlById(kStandardViews)) c->SetRadioCheck(shown_.AerospaceViewDefs ? 0 : 1);
  if (zolControl* c = FindControlById(kNudge)) c->SetNumber(InchesToUnit(shown_.NudgeDistance, PreferredUnit()), 0, 0);
}

void zolGeneralPrefsPage::SaveSettings() {
  if (!group_) return;
  zolGeneralPrefsGroup& g = *group_;
  const auto take = [&](std::int32_t id, std::int16_t& field) {
    if (FindControlById(id)) field = Checked(id) ? 1 : 0;
  };
  take(kToolTips, g.ToolTips);
  take(kShortCutKeys, g.ShortCutKeys);
  take(kToolCursors, g.ToolCursors);
  take(kAutoRegen, g.AutoRegen);
  take(kSaveDlgPos, g.SaveDlgPos);
  take(kSavePalletPos, g.SavePalletPos);
  take(kAxisOnStartup, g.AxisOnStartup);
  take(kTriadOnStartup, g.TriadOnStartup);
  take(kSaveLastToolOption, g.SaveLastToolOption);
  if (zolControl* c = FindControlById(kAerospaceViews)) g.AerospaceViewDefs = c->GetRadioCheck() ? 1 : 0;
  if (zolControl* c = FindControlById(kNudge)) {
    double value = 0;
    if (c->GetExpressionValue(&value) && std::isfinite(value)) {
      const double inches = UnitToInches(value, PreferredUnit());
      if (std::isfinite(inches)) g.NudgeDistance = inches;
    }
  }
  zolPrefsCtlPage::SaveSettings();
  if (factoryLayoutShown_) g.SaveLayout();
  factoryLayoutShown_ = false;
}

void InstallGeneralPrefsPage() { RegisterPrefsPage<zolGeneralPrefsPage, zolGeneralPrefsGroup>(); }
