#include "dialogs/zolBOMOptsDlgC.h"

#include <cmath>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "drafting/bom/BomSeams.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr const char* kBOMOptsDlgSettingsName = "BOM Settings";
constexpr std::uint32_t kBOMOptsDlgTextCaption = 5051, kBOMOptsDlgTextHeight = 5052, kTextCorner = 5053,
                        kTextTopLeft = 5054, kTextTopRight = 5055, kTextBottomLeft = 5056, kTextBottomRight = 5057,
                        kTextRowOrder = 5059, kBOMOptsDlgTextOk = 128, kBOMOptsDlgTextCancel = 129;
struct Corner {
  std::int32_t id;
  std::int16_t code;
};
// In the order OK tests them.
constexpr Corner kCorners[] = {{zolBOMOptsDlgC::kTopLeft, 1},
                               {zolBOMOptsDlgC::kTopRight, 2},
                               {zolBOMOptsDlgC::kBottomRight, 3},
                               {zolBOMOptsDlgC::kBottomLeft, 4}};

// The field's text as a value; false when it does not read.
bool TypedHeight(zolDialog& dialog, double* value) {
  auto* field = dynamic_cast<zolEditControl*>(dialog.FindControlById(zolBOMOptsDlgC::kHeight));
  double typed = 0;
  if (!field || !field->GetExpressionValue(&typed) || !std::isfinite(typed)) return false;
  *value = typed;
  return true;
}

}  // namespace

zolBOMOptsDlgC::zolBOMOptsDlgC(double startHeight, std::int16_t startOption, std::int16_t startCorner)
    : zolDialog(kIdDialog, LanguageText(kBOMOptsDlgTextCaption).c_str(), DialogRect(0, 0, 218, 200),
                kDlgModal | DialogOwnerFlag(), nullptr, kBOMOptsDlgSettingsName),
      height(startHeight),
      option(startOption),
      corner(startCorner) {
  if (!sysObj) return;
  LoadLayout(0x10000000, 0);
  AddStaticText(this, kHeightLabel, DialogRect(8, 10, 100, 26), LanguageText(kBOMOptsDlgTextHeight).c_str());
  new zolEditControl(this, kHeight, 0, "0.0", DialogRect(104, 6, 210, 28));
  AddGroupBox(this, 107, DialogRect(4, 36, 214, 110), LanguageText(kTextCorner).c_str());
  new zolRadioBtnControl(this, kTopLeft, 0, LanguageText(kTextTopLeft).c_str(), DialogRect(10, 54, 108, 76));
  new zolRadioBtnControl(this, kTopRight, 0, LanguageText(kTextTopRight).c_str(), DialogRect(110, 54, 210, 76));
  new zolRadioBtnControl(this, kBottomLeft, 0, LanguageText(kTextBottomLeft).c_str(), DialogRect(10, 82, 108, 104));
  new zolRadioBtnControl(this, kBottomRight, 0, LanguageText(kTextBottomRight).c_str(),
                         DialogRect(110, 82, 210, 104));
  new zolCheckBtnControl(this, kRowOrder, 0, LanguageText(kTextRowOrder).c_str(), DialogRect(10, 118, 210, 140),
                         nullptr);
  new zolPushBtnControl(this, kIdOk, 0, LanguageText(kBOMOptsDlgTextOk).c_str(), DialogRect(20, 160, 100, 186));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kBOMOptsDlgTextCancel).c_str(),
                        DialogRect(118, 160, 198, 186));
  // A code outside 1 to 4 switches none on.
  for (const Corner& c : kCorners)
    if (zolControl* button = FindControlById(c.id)) button->SetRadioCheck(c.code == corner ? 1 : 0);
}

zolBOMOptsDlgC::~zolBOMOptsDlgC() { SaveLayout(); }

void zolBOMOptsDlgC::OnOpen() {
  if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kRowOrder))) box->SetChecked(option ? 1 : 0);
  if (zolControl* field = FindControlById(kHeight)) field->SetNumber(height, 0, 0);
  UpdateOkButton();
}

void zolBOMOptsDlgC::UpdateOkButton() {
  double typed = 0;
  EnableControl(kIdOk, !TypedHeight(*this, &typed) || typed > 0 ? 1 : 0);
}

void zolBOMOptsDlgC::OnOk() {
  double typed = 0;
  const bool read = TypedHeight(*this, &typed);
  if (read && !(typed > 0)) return;
  auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kRowOrder));
  option = box && box->IsChecked() == 1 ? 1 : 0;
  for (const Corner& c : kCorners) {
    zolControl* button = FindControlById(c.id);
    if (button && button->GetRadioCheck()) {
      corner = c.code;
      break;
    }
  }
  if (read) height = typed;
  EndDialog(1);
}

void zolBOMOptsDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (event->reason == DLG_OPENED && controlId == kIdDialog) {
    OnOpen();
  } else if (event->reason == EDIT_TEXTCHANGE && controlId == kHeight) {
    UpdateOkButton();
  } else if (event->reason == BTN_CLICKED && controlId == kIdOk) {
    OnOk();
    event->handled = 1;
  } else if (event->reason == BTN_CLICKED && controlId == kIdCancel) {
    EndDialog(0);
    event->handled = 1;
  }
}

bool RunBomSettingsDlg(BomSettings* values) {
  if (!values) return false;
  zolBOMOptsDlgC dialog(values->textHeight, static_cast<std::int16_t>(values->rowOrder),
                        static_cast<std::int16_t>(values->cornerMode));
  if (!dialog.GetSysObj()) {
    Log::Warning("The BOM Settings dialog cannot be shown.");
    return false;
  }
  if (dialog.RunLoop() != 1) return false;
  values->rowOrder = dialog.option;
  values->cornerMode = dialog.corner;
  values->textHeight = dialog.height;
  return true;
}

void InstallBomSettingsDlg() {
  BomSeams seams = SetBomSeams(BomSeams{});
  seams.settings = RunBomSettingsDlg;
  SetBomSeams(seams);
}
