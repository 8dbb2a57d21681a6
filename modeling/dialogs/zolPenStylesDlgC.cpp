#include "dialogs/zolPenStylesDlgC.h"

#include <string>
#include <utility>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/zolInputStrDlgC.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kPenStylesDlgCaptionText = 5075, kNameGroupText = 5076, kColorGroupText = 5077,
                        kWeightGroupText = 5078, kPatternGroupText = 5079, kFirstPatternText = 5080,
                        kPenStylesDlgScaleText = 9821, kPenStylesDlgApplyText = 2159, kPenStylesDlgOkText = 128;
constexpr const char* kPenStylesDlgSettingsName = "Pen Style";
constexpr std::int32_t kNameGroup = 110, kColorGroup = 111, kWeightGroup = 112, kPatternGroup = 113;

PenStylesAnswerer gPenStylesDlgAnswerer;

zolDropDownControl* PenStylesDlgList(zolDialog* dialog, std::int32_t id) {
  return dynamic_cast<zolDropDownControl*>(dialog->FindControlById(id));
}

void FillTexts(zolDropDownControl* list, const std::vector<std::string>& texts, int selected) {
  if (!list) return;
  for (const std::string& text : texts) list->AddItem(text.c_str());
  if (selected >= 0) list->SetSelection(selected);
}

int PenStylesDlgSelected(zolDialog* dialog, std::int32_t id) {
  zolDropDownControl* list = PenStylesDlgList(dialog, id);
  std::int32_t index = PenStyleForm::kNoRow;
  if (!list || !list->GetSelection(&index, nullptr, 0)) return PenStyleForm::kNoRow;
  return index;
}

}  // namespace

zolPenStylesDlgC::zolPenStylesDlgC(int styleNumber)
    : zolDialog(kIdDialog, LanguageText(kPenStylesDlgCaptionText).c_str(), DialogRect(0, 0, 175, 282),
                kDlgModal | DialogOwnerFlag(), nullptr, kPenStylesDlgSettingsName),
      form_(styleNumber) {
  if (!sysObj) return;
  LoadLayout(0x10000000, 0);
  AddGroupBox(this, kNameGroup, DialogRect(4, 2, 171, 42), LanguageText(kNameGroupText).c_str());
  AddGroupBox(this, kColorGroup, DialogRect(4, 46, 171, 86), LanguageText(kColorGroupText).c_str());
  AddGroupBox(this, kWeightGroup, DialogRect(4, 90, 171, 130), LanguageText(kWeightGroupText).c_str());
  AddGroupBox(this, kPatternGroup, DialogRect(4, 134, 171, 214), LanguageText(kPatternGroupText).c_str());
  new zolEditControl(this, kName, 0, form_.name.c_str(), DialogRect(12, 16, 163, 36));
  new zolDropDownControl(this, kColor, 0, DialogRect(12, 60, 163, 80));
  new zolDropDownControl(this, kWeight, 0, DialogRect(12, 104, 163, 124));
  new zolDropDownControl(this, kPattern, 0, DialogRect(12, 148, 163, 168));
  AddStaticText(this, kScaleLabel, DialogRect(12, 181, 90, 199), LanguageText(kPenStylesDlgScaleText).c_str());
  new zolEditControl(this, kScale, 0, "", DialogRect(92, 178, 163, 200));
  const bool editing = form_.styleNumber > 0;
  if (editing)
    new zolPushBtnControl(this, kApply, 1, LanguageText(kPenStylesDlgApplyText).c_str(), DialogRect(50, 222, 126, 244));
  new zolPushBtnControl(this, kIdOk, editing ? 0 : 1, LanguageText(kPenStylesDlgOkText).c_str(),
                        DialogRect(10, 252, 86, 276));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(92, 252, 168, 276));

  std::vector<std::string> texts;
  for (const PenStyleForm::ColorRow& row : form_.colors) texts.push_back(row.name);
  FillTexts(PenStylesDlgList(this, kColor), texts, form_.colorRow);
  texts.clear();
  for (const PenStyleForm::WeightRow& row : form_.weights) texts.push_back(row.name);
  FillTexts(PenStylesDlgList(this, kWeight), texts, form_.weightRow);
  texts.clear();
  for (int i = 0; i < PenStyleForm::kPatterns; ++i) texts.push_back(LanguageText(kFirstPatternText + i));
  FillTexts(PenStylesDlgList(this, kPattern), texts, form_.patternRow);
  SetControlNumber(kScale, form_.scale, 0);
}

zolPenStylesDlgC::~zolPenStylesDlgC() { SaveLayout(); }

bool zolPenStylesDlgC::ApplyFields() {
  char text[256] = {};
  GetControlText(kName, text, sizeof text);
  form_.name = text;
  form_.colorRow = PenStylesDlgSelected(this, kColor);
  form_.weightRow = PenStylesDlgSelected(this, kWeight);
  form_.patternRow = PenStylesDlgSelected(this, kPattern);
  char number[64] = {};
  GetControlText(kScale, number, sizeof number);
  double scale = 0;
  if (!ReadInputValue(number, &scale)) return false;
  form_.scale = scale;
  return form_.Apply();
}

void zolPenStylesDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (event->reason == BTN_CLICKED && controlId == kIdOk) {
    if (ApplyFields()) EndDialog(1);
  } else if (event->reason == BTN_CLICKED && controlId == kApply) {
    ApplyFields();
  } else if (event->reason == BTN_CLICKED && controlId == kIdCancel) {
    EndDialog(0);
  } else if (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog) {
    EndDialog(0);
  }
}

void SetPenStylesAnswerer(PenStylesAnswerer answerer) { gPenStylesDlgAnswerer = std::move(answerer); }

std::int16_t RunPenStylesDlg(int styleNumber) {
  if (gPenStylesDlgAnswerer) {
    PenStyleForm form(styleNumber);
    if (!gPenStylesDlgAnswerer(form)) return 0;
    return form.Apply() ? 1 : 0;
  }
  zolPenStylesDlgC dialog(styleNumber);
  if (!dialog.GetSysObj()) {
    Log::Warning("The pen style dialog is not available.");
    return 0;
  }
  return dialog.RunLoop() == 1 ? 1 : 0;
}
