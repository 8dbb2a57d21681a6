#include "dialogs/zolAddMaterialDlgC.h"

#include "base/EvalValueText.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MaterialDB.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/MassPropTexts.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kCentred = 0x2;
constexpr std::int32_t kCategoryText = 101, kAddMaterialDlgNameText = 104;
constexpr std::size_t kTextBytes = 255;
constexpr std::uint32_t kCentredOnParent = 0x10;

std::string ControlText(zolDialog* dialog, std::int32_t id) {
  char text[kTextBytes + 1] = {};
  dialog->GetControlText(id, text, sizeof text);
  return text;
}

}  // namespace

zolAddMaterialDlgC::zolAddMaterialDlgC(zolUserObj* parent, const MaterialRecord* current,
                                       const std::string& densityLabel)
    : zolDialog(parent, kIdDialog, LanguageText(MassPropText::kAddCaption).c_str(), DialogRect(0, 0, 480, 80),
                kDlgModal | DialogOwnerFlag()) {
  if (!sysObj) return;
  if (parent) PlaceRelative(kCentredOnParent, parent->GetSysObj());
  new zolPlainControl(this, kTypeText, kCategoryText,
                      CreateStaticWindow(GetSysObj(), kCategoryText, DialogRect(4, 6, 100, 22), kAlignRight,
                                         LanguageText(MassPropText::kCategoryLabel).c_str()));
  new zolEditControl(this, kCategory, 0, "", DialogRect(104, 4, 234, 24));
  auto* categories = new zolDropDownControl(this, kCategories, 0, DialogRect(238, 4, 384, 26));
  new zolPlainControl(this, kTypeText, kAddMaterialDlgNameText,
                      CreateStaticWindow(GetSysObj(), kAddMaterialDlgNameText, DialogRect(4, 30, 100, 46), kAlignRight,
                                         LanguageText(MassPropText::kNameLabel).c_str()));
  new zolEditControl(this, kName, 0, "", DialogRect(104, 28, 384, 48));
  new zolPlainControl(this, kTypeText, kDensityLabel,
                      CreateStaticWindow(GetSysObj(), kDensityLabel, DialogRect(4, 54, 100, 70), kCentred,
                                         LanguageText(MassPropText::kAddDensity).c_str()));
  if (!densityLabel.empty()) SetControlText(kDensityLabel, densityLabel.c_str());
  new zolEditControl(this, kDensity, 0, "", DialogRect(104, 52, 234, 72));
  new zolPushBtnControl(this, kIdOk, 1, LanguageText(MassPropText::kOk).c_str(), DialogRect(392, 4, 474, 26));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(MassPropText::kCancel).c_str(), DialogRect(392, 32, 474, 54));

  const IniFile file(MaterialFilePath(), false);
  std::vector<std::string> names;
  file.GetSectionEntries("_Categories", names);
  for (const std::string& name : names) categories->AddItem(name.c_str());
  if (current) {
    category_ = current->GetCategory();
    SetControlText(kCategory, category_.c_str());
    categories->SelectText(category_.c_str());
  }
  UpdateOk();
}

bool zolAddMaterialDlgC::CanAccept() const { return !category_.empty() && !name_.empty() && density_ >= 0; }

void zolAddMaterialDlgC::UpdateOk() { EnableControl(kIdOk, CanAccept() ? 1 : 0); }

void zolAddMaterialDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  const std::int16_t reason = event->reason;
  zolControl* control = FindControlById(controlId);
  if (reason == EDIT_TEXTCHANGE && controlId == kCategory) {
    if (!control || control->IsSettingText()) return;
    category_ = ControlText(this, kCategory);
    if (auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kCategories)))
      if (category_.empty() || !list->SelectText(category_.c_str())) list->SetSelection(-1);
  } else if (reason == LIST_SELCHANGE && controlId == kCategories) {
    char text[kTextBytes + 1] = {};
    auto* list = dynamic_cast<zolDropDownControl*>(control);
    if (!list || !list->GetSelectedText(text, sizeof text)) return;
    category_ = text;
    SetControlText(kCategory, text);
  } else if (reason == EDIT_TEXTCHANGE && controlId == kName) {
    name_ = ControlText(this, kName);
  } else if (reason == EDIT_TEXTCHANGE && controlId == kDensity) {
    density_ = 0;
    const std::string text = ControlText(this, kDensity);
    double value = 0;
    const char* end = nullptr;
    if (!text.empty() && EvalValueText(text.c_str(), &end, &value, 0)) density_ = value;
  } else if (reason == BTN_CLICKED && controlId == kIdOk) {
    if (CanAccept()) EndDialog(1);
  } else if ((reason == BTN_CLICKED && controlId == kIdCancel) ||
             (reason == DLG_CLOSEREQ && event->group == kGroupDialog)) {
    EndDialog(0);
  } else {
    return;
  }
  event->handled = 1;
  UpdateOk();
}

bool RunAddMaterialDialog(zolUserObj* parent, const MaterialRecord* current, const std::string& densityLabel,
                          AddMaterialAnswer* answer) {
  zolAddMaterialDlgC dialog(parent, current, densityLabel);
  if (!dialog.GetSysObj()) {
    Log::Warning("The add-material dialog is not available.");
    return false;
  }
  if (dialog.RunLoop() != 1) return false;
  if (answer) *answer = {dialog.Category(), dialog.Name(), dialog.Density()};
  return true;
}
