/*
 * Fills a language list and a decimal comma box from the preferences group and writes them back on
 * save. Values travel from the group into comma_ and language_, and from there UpdateControls
 * pushes them to the controls; SaveSettings reads the controls themselves, not the members. The
 * page tolerates a null group: it then shows its defaults and saves nothing.
 */
#include "dialogs/zolLocalPrefsPage.h"

#include "base/LanguageText.h"
#include "ui/DialogParts.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"

namespace {

constexpr std::uint32_t kLocalPrefsPageLabelText = 5314, kCommaText = 2664, kNote1Text = 5315, kNote2Text = 5316;
constexpr const char* kLocalPrefsPageAuto = "Auto";

}  // namespace

zolLocalPrefsPage::zolLocalPrefsPage(zolLocalPrefsGroup* group, zolDialog* dialog)
    : zolPrefsCtlPage(group, dialog, 0), group_(group) {
  const auto text = [](std::uint32_t id) { return LanguageText(id); };
  auto* list = Add(new zolDropDownControl(dialog, kLanguage, 0, DialogRect(90, 4, 232, 160)));
  Add(AddStaticText(dialog, kLanguageLabel, DialogRect(4, 8, 86, 22), text(kLocalPrefsPageLabelText).c_str()));
  Add(new zolCheckBtnControl(dialog, kCommaAsDecimal, 0, text(kCommaText).c_str(), DialogRect(4, 34, 232, 48),
                             nullptr));
  Add(AddStaticText(dialog, kNote1, DialogRect(4, 60, 232, 100), text(kNote1Text).c_str()));
  Add(AddStaticText(dialog, kNote2, DialogRect(4, 104, 232, 144), text(kNote2Text).c_str()));
  // The list has to be filled before LoadSettings runs, because UpdateControls finds the language
  // by searching the items for its text.
  list->AddItem(kLocalPrefsPageAuto);
  if (group_)
    for (const std::string& name : group_->LanguageNames()) list->AddItem(name.c_str());
  LoadSettings();
  UpdateControls();
}

void zolLocalPrefsPage::LoadSettings() {
  if (group_) {
    comma_ = group_->CommaAsDecimal;
    language_ = group_->ChosenLanguage;
  }
  UpdateControls();
}

// Changes the page alone; the group keeps its old comma setting until SaveSettings runs.
void zolLocalPrefsPage::SetDefaults() {
  comma_ = 0;
  UpdateControls();
}

void zolLocalPrefsPage::UpdateControls() {
  if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kCommaAsDecimal))) box->SetChecked(comma_ ? 1 : 0);
  auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kLanguage));
  std::int32_t at = -1;
  // A language that is not installed selects nothing.
  if (list && list->FindText(language_.c_str(), &at) && at >= 0) list->SetSelection(at);
}

// The language is stored by its item text, so choosing the first entry stores "Auto" itself. With
// no selection, ChosenLanguage keeps its value, which preserves a language that is not in the
// list.
void zolLocalPrefsPage::SaveSettings() {
  if (!group_) return;
  auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kCommaAsDecimal));
  group_->CommaAsDecimal = box && box->IsChecked() > 0 ? 1 : 0;
  if (auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kLanguage))) {
    std::int32_t at = -1;
    char name[1025] = {};
    if (list->GetSelection(&at, name, sizeof name) && at >= 0) group_->ChosenLanguage = name;
  }
  zolPrefsCtlPage::SaveSettings();
}

void InstallLocalPrefsPage() { RegisterPrefsPage<zolLocalPrefsPage, zolLocalPrefsGroup>(); }
