/*
 * Lets the user pick a skin, an icon set and a press effect, and hands the choices to the group
 * when the page is saved. The members hold what was last loaded, defaulted or saved, not what is
 * being edited; the controls hold the edits until SaveSettings reads them. UpdateControls goes
 * from members to controls, and SaveSettings goes from controls to group and then back to the
 * members.
 */
#include "dialogs/zolSkinPrefsPage.h"

#include "base/LanguageText.h"
#include "base/msglog.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolDropDownControl.h"
#include "windows/system/Window.h"

namespace {

constexpr std::uint32_t kSkinText = 5291, kIconsText = 5542, kPressEffectText = 5551;
constexpr int kSkinPrefsPageTextSize = 1024;

}  // namespace

zolSkinPrefsPage::zolSkinPrefsPage(zolSkinPrefsGroup* group, zolDialog* dialog)
    : zolPrefsCtlPage(group, dialog, 0), group_(group) {
  // Without a dialog no controls are made and nothing is loaded, so the members stay empty.
  if (!dialog) return;
  auto* skins = Add(new zolDropDownControl(dialog, kSkinList, 0, DialogRect(118, 2, 232, 140)));
  Add(AddStaticText(dialog, kSkinLabel, DialogRect(4, 6, 114, 20), LanguageText(kSkinText).c_str()));
  Add(AddStaticText(dialog, kIconsLabel, DialogRect(4, 32, 114, 46), LanguageText(kIconsText).c_str()));
  auto* icons = Add(new zolDropDownControl(dialog, kIconsList, 0, DialogRect(118, 28, 232, 100)));
  Add(new zolCheckBtnControl(dialog, kPressEffect, 0, LanguageText(kPressEffectText).c_str(),
                             DialogRect(4, 56, 232, 70), nullptr));
  // "None" first, so that a skin can be given up again on the page.
  skins->AddItem(zolSkinPrefsGroup::kNoSkin);
  // A listed skin with the same name as the entry above is left out, so that it does not appear
  // twice.
  if (group_)
    for (const std::string& name : group_->SkinList())
      if (name != zolSkinPrefsGroup::kNoSkin) skins->AddItem(name.c_str());
  icons->AddItem("Classic");
  icons->AddItem("Modern");
  // Comes after the entries are added, because UpdateControls selects them by name.
  LoadSettings();
}

void zolSkinPrefsPage::UpdateControls() {
  if (auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kSkinList))) list->SelectText(skinName_.c_str());
  if (auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kIconsList))) list->SelectText(iconsName_.c_str());
  if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kPressEffect))) box->SetChecked(pressEffect_ ? 1 : 0);
}

void zolSkinPrefsPage::LoadSettings() {
  if (group_) {
    skinName_ = group_->SkinName;
    iconsName_ = group_->IconsName;
    pressEffect_ = group_->PressEffect;
  }
  UpdateControls();
}

// iconsName_ is not changed, so the icon list returns to the set last loaded or saved, even if
// another was picked since.
void zolSkinPrefsPage::SetDefaults() {
  if (group_) skinName_ = group_->DefaultSkinName();
  pressEffect_ = 0;
  UpdateControls();
}

void zolSkinPrefsPage::SaveSettings() {
  if (!group_) return;
  char text[kSkinPrefsPageTextSize] = {};
  if (auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kIconsList));
      list && list->GetSelectedText(text, sizeof text) && *text)
    group_->SetIconsName(text, true);
  // The buffer still holds the icon name, which must not be taken for a skin.
  text[0] = 0;
  if (auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kSkinList));
      list && list->GetSelectedText(text, sizeof text) && *text) {
    // SetSkin gets a copy so that text keeps the name that was asked for; a difference afterwards
    // is reported as a failed assertion.
    std::string name = text;
    group_->SetSkin(name, true);
    if (name != text) AssertFailed("sBefore == sAfter", "prefsskins", __LINE__);
  }
  // Also when nothing changed: what the skin draws shows everywhere.
  Window::RedrawAll(1);
  if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kPressEffect))) {
    const std::int16_t on = box->IsChecked() > 0 ? 1 : 0;
    // The cached pictures are dropped just when the effect really changes. Both sides are 0 or 1
    // for this comparison to hold.
    if (on != group_->PressEffect) {
      group_->PressEffect = on;
      ClearSkinPictCache();
    }
  }
  zolPrefsCtlPage::SaveSettings();
  // What was saved is what the page starts from now.
  skinName_ = group_->SkinName;
  iconsName_ = group_->IconsName;
  pressEffect_ = group_->PressEffect;
}

void InstallSkinPrefsPage() { RegisterPrefsPage<zolSkinPrefsPage, zolSkinPrefsGroup>(); }
