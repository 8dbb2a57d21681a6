/*
 * Shows one preference as a check box and copies it between the control and the settings group.
 * The group changes only in SaveSettings; the other two methods just refill the box.
 */
#include "dialogs/zolMousePrefsPage.h"

#include "base/LanguageText.h"
#include "ui/DialogParts.h"
#include "ui/zolControl.h"

namespace {

constexpr std::uint32_t kMousePrefsPageInvertText = 5247;

}  // namespace

zolMousePrefsPage::zolMousePrefsPage(zolMousePrefsGroup* group, zolDialog* dialog)
    : zolPrefsCtlPage(group, dialog, 0), group_(group) {
  Add(new zolCheckBtnControl(dialog, kInvertMouse, 0, LanguageText(kMousePrefsPageInvertText).c_str(),
                             DialogRect(4, 0, 232, 14), nullptr));
  // Follows Add, since SetBox looks the check box up by id.
  RevertSettings();
}

void zolMousePrefsPage::SetBox(std::uint8_t on) {
  if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kInvertMouse))) box->SetChecked(on ? 1 : 0);
}

void zolMousePrefsPage::RevertSettings() {
  if (group_) invert_ = group_->InvertMouse;
  SetBox(invert_);
}

void zolMousePrefsPage::FactorySettings() {
  invert_ = 0;
  SetBox(0);
}

// Takes the state from the box, not from invert_, which does not follow the user's clicks.
void zolMousePrefsPage::SaveSettings() {
  auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kInvertMouse));
  if (box && group_) group_->InvertMouse = box->IsChecked() > 0 ? 1 : 0;
  zolPrefsCtlPage::SaveSettings();
}

void InstallMousePrefsPage() { RegisterPrefsPage<zolMousePrefsPage, zolMousePrefsGroup>(); }
