#include "dialogs/zolAddMaterialToLibDlgC.h"

#include <filesystem>
#include <system_error>

#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/zolRenderLibraryDlgC.h"
#include "rurarivadev/RenderEntityMaterials.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr const char* kAddMaterialToLibDlgSection = "AddMatToLib";
constexpr std::uint32_t kAddMaterialToLibDlgTitleText = 4765, kAddMaterialToLibDlgCategoryText = 2590,
                        kAddMaterialToLibDlgNameText = 2128, kAddMaterialToLibDlgOkText = 128,
                        kAddMaterialToLibDlgSystemText = 4766, kAddMaterialToLibDlgSystemCaption = 4767,
                        kAddMaterialToLibDlgReplaceText = 4768, kAddMaterialToLibDlgReplaceCaption = 4769;
constexpr int kInformStyle = 1, kYesNoStyle = 4;

zolRenderSpecDB* Materials() { return GetLibraryMaterials(); }

}  // namespace

zolAddMaterialToLibDlgC::zolAddMaterialToLibDlgC(std::int16_t, std::uint32_t style)
    : zolDialog(kIdDialog, LanguageText(kAddMaterialToLibDlgTitleText).c_str(), DialogRect(0, 0, 400, 57),
                style | kDlgModal | DialogOwnerFlag(), nullptr, kAddMaterialToLibDlgSection) {
  const IniFile settings(DialogSettingsFilePath());
  SetCategory(settings.GetString(kAddMaterialToLibDlgSection, "Category", ""));
  if (!sysObj) return;
  LoadLayout(0x10000000, 0);
  AddStaticText(this, kCategoryLabel, DialogRect(5, 8, 70, 22), LanguageText(kAddMaterialToLibDlgCategoryText).c_str());
  new zolEditControl(this, kCategoryField, 0, "", DialogRect(75, 5, 190, 25));
  list_ = new zolDropDownControl(this, kCategoryList, 0, DialogRect(195, 5, 310, 25));
  AddStaticText(this, kNameLabel, DialogRect(5, 34, 70, 48), LanguageText(kAddMaterialToLibDlgNameText).c_str());
  new zolEditControl(this, kNameField, 0, "", DialogRect(75, 31, 310, 51));
  new zolPushBtnControl(this, kIdOk, 0, LanguageText(kAddMaterialToLibDlgOkText).c_str(), DialogRect(320, 5, 395, 25));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(320, 31, 395, 51));
  if (zolRenderSpecDB* library = Materials()) {
    int position = -1;
    for (const char* c = library->FirstCategory(nullptr, 0, &position); c;
         c = library->NextCategory(nullptr, 0, &position))
      list_->AddItem(c);
  }
}

zolAddMaterialToLibDlgC::~zolAddMaterialToLibDlgC() {
  if (sysObj) SaveLayout();
}

bool zolAddMaterialToLibDlgC::OkAllowed() const {
  if (category_.empty() || name_.empty()) return false;
  std::int32_t count = 0;
  if (list_) list_->GetCount(&count);
  if (count > 0 || GetRenderLibraryDlg()) return true;
  // Without a library the folder on disk decides whether the first
  // material has a place.
  std::error_code error;
  const std::string folder = FILE_GetFolderPath(11, "");
  return !folder.empty() && std::filesystem::is_directory(folder, error);
}

void zolAddMaterialToLibDlgC::UpdateOK() { EnableControl(kIdOk, OkAllowed() ? 1 : 0); }

void zolAddMaterialToLibDlgC::SelectListEntry() {
  if (!list_) return;
  std::int32_t found = -1;
  if (category_.empty() || !list_->FindText(category_.c_str(), &found) || found < 0)
    list_->SetSelection(-1);
  else
    list_->SetSelection(found);
}

void zolAddMaterialToLibDlgC::Opened(zolEvent* event) {
  if (auto* field = dynamic_cast<zolEditControl*>(FindControlById(kCategoryField))) field->SetLimit(kCategoryChars);
  if (auto* field = dynamic_cast<zolEditControl*>(FindControlById(kNameField))) field->SetLimit(kNameChars);
  setting_ = true;
  SetControlText(kCategoryField, category_.c_str());
  SetControlText(kNameField, name_.c_str());
  setting_ = false;
  SelectListEntry();
  if (zolControl* focus = FindControlById(category_.empty() ? kCategoryField : kNameField)) focus->SetFocus(1);
  if (auto* dlg = dynamic_cast<zolEventDlg*>(event)) dlg->focusSet = 1;
  event->handled = 1;
}

void zolAddMaterialToLibDlgC::Ok() {
  if (zolRenderSpecDB* library = Materials()) {
    if (const zolRenderSpec* held = library->FindSpec(category_.c_str(), name_.c_str())) {
      if (held->IsSysDefined()) {
        RunMessageBoxDlg(LanguageText(kAddMaterialToLibDlgSystemText).c_str(),
                         LanguageText(kAddMaterialToLibDlgSystemCaption).c_str(), kInformStyle);
        return;
      }
      if (!RunMessageBoxDlg(LanguageText(kAddMaterialToLibDlgReplaceText).c_str(),
                            LanguageText(kAddMaterialToLibDlgReplaceCaption).c_str(), kYesNoStyle))
        return;
    }
  }
  IniFile settings(DialogSettingsFilePath());
  settings.SetString(kAddMaterialToLibDlgSection, "Category", category_.c_str());
  EndDialog(1);
}

void zolAddMaterialToLibDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  char text[128] = {};
  switch (controlId) {
    case kIdDialog:
      if (event->reason == DLG_OPENED) Opened(event);
      break;
    case kCategoryList:
      if (event->reason != LIST_SELCHANGE || !list_) return;
      list_->GetSelectedText(text, kCategoryChars + 1);
      category_ = text;
      setting_ = true;
      SetControlText(kCategoryField, category_.c_str());
      setting_ = false;
      event->handled = 1;
      break;
    case kCategoryField:
      if (event->reason != EDIT_TEXTCHANGE) return;
      if (!setting_) {
        GetControlText(kCategoryField, text, kCategoryChars + 1);
        category_ = text;
        SelectListEntry();
      }
      event->handled = 1;
      break;
    case kNameField:
      if (event->reason != EDIT_TEXTCHANGE) return;
      if (!setting_) {
        GetControlText(kNameField, text, kNameChars + 1);
        name_ = text;
      }
      event->handled = 1;
      break;
    case kIdOk:
      if (event->reason != BTN_CLICKED) return;
      Ok();
      event->handled = 1;
      break;
    default: return;
  }
  UpdateOK();
}

std::int16_t RunAddMaterialToLibDlg(zolRenderSpec* material) {
  if (!material) return 0;
  zolAddMaterialToLibDlgC dialog(0, 1);
  if (dialog.RunLoop() != 1) return 0;
  const std::string path = RENU_MaterialLibraryPath(dialog.Category().c_str(), dialog.Name().c_str());
  if (path.empty() || !RENU_AddMaterialToLib(material, dialog.Category().c_str(), dialog.Name().c_str())) return 0;
  return RenderLibraryAddMaterialFile(path.c_str());
}
