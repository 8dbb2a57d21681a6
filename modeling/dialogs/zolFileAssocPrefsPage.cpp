#include "dialogs/zolFileAssocPrefsPage.h"

#include <string>

#include "base/LanguageText.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kBoxText = 5330, kRegisterText = 5329, kFileAssocPrefsPageTitleText = 5328;
// The boxes from the top: .pn, .tv, .ul, .tw, .qm6 (indexes into the types).
constexpr int kShownOrder[] = {0, 2, 1, 3, 4};

}  // namespace

zolFileAssocPrefsPage::zolFileAssocPrefsPage(zolFileAssocPrefsGroup* group, zolDialog* dialog)
    : zolPrefsCtlPage(group, dialog, 0), group_(group) {
  const auto& types = zolFileAssocPrefsGroup::Types();
  Add(AddGroupBox(dialog, -1, DialogRect(0, 2, 236, 110), LanguageText(kBoxText).c_str()));
  int top = 18;
  for (int i : kShownOrder) {
    const auto& type = types[static_cast<std::size_t>(i)];
    Add(new zolCheckBtnControl(dialog, type.checkBox, 0, type.label, DialogRect(12, top, 224, top + 14), nullptr));
    top += 18;
  }
  Add(new zolPushBtnControl(dialog, kRegister, 0, LanguageText(kRegisterText).c_str(), DialogRect(4, 118, 160, 138)));
  LoadSettings();
}

void zolFileAssocPrefsPage::LoadSettings() {
  if (group_) flags_ = group_->Flags;
  UpdateControls();
}

void zolFileAssocPrefsPage::SetDefaults() {
  flags_.fill(1);
  UpdateControls();
}

void zolFileAssocPrefsPage::UpdateControls() {
  const auto& types = zolFileAssocPrefsGroup::Types();
  for (std::size_t i = 0; i < types.size(); ++i)
    if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(types[i].checkBox)))
      box->SetChecked(flags_[i] ? 1 : 0);
}

void zolFileAssocPrefsPage::SaveSettings() {
  if (!group_) return;
  const auto& types = zolFileAssocPrefsGroup::Types();
  for (std::size_t i = 0; i < types.size(); ++i) {
    auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(types[i].checkBox));
    if (box) group_->Flags[i] = box->IsChecked() > 0 ? 1 : 0;
  }
  zolPrefsCtlPage::SaveSettings();
}

void zolFileAssocPrefsPage::OnRegisterPressed() {
  SaveSettings();
  if (!group_) return;
  const DesktopAssociationResult result = group_->RegisterAssociations();
  if (result.ok || !GetDialog()) return;
  std::string text;
  for (const std::string& line : result.failures) text += (text.empty() ? "" : "\n") + line;
  GetDialog()->MessageBox(kDialogBoxWarning, text.c_str(), LanguageText(kFileAssocPrefsPageTitleText).c_str());
}

void zolFileAssocPrefsPage::HandleEvent(std::int32_t controlId, zolEvent* event) {
  if (!event || controlId != kRegister || event->reason != BTN_CLICKED) return;
  OnRegisterPressed();
  event->handled = 1;
}

void InstallFileAssocPrefsPage() { RegisterPrefsPage<zolFileAssocPrefsPage, zolFileAssocPrefsGroup>(); }
