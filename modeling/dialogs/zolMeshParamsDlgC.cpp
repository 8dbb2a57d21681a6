#include "dialogs/zolMeshParamsDlgC.h"

#include <cmath>
#include <utility>

#include "base/CLocaleNumbers.h"
#include "base/EvalValueText.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "files/filters/StlExport.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

MeshParamsDlgAnswerer gAnswerer;

constexpr std::uint32_t kTitleText = 6883, kOkText = 128, kCancelText = 129;
constexpr std::uint32_t kLabelTexts[] = {6884, 6885, 6886, 6887, 6888};
constexpr std::int32_t kFields[] = {zolMeshParamsDlgC::kAspectField, zolMeshParamsDlgC::kSurfaceField,
                                    zolMeshParamsDlgC::kNormalField, zolMeshParamsDlgC::kEdgeField,
                                    zolMeshParamsDlgC::kIntegerField};
constexpr const char* kSettingsName = "Mesh Parameters";

double* Slot(FacetSettings& s, int i) {
  double* slots[] = {&s.gridAspectRatio, &s.surfaceTolerance, &s.normalTolerance, &s.maxEdgeLength, &s.extra};
  return slots[i];
}

}  // namespace

void SetMeshParamsDlgAnswerer(MeshParamsDlgAnswerer answerer) { gAnswerer = std::move(answerer); }

zolMeshParamsDlgC::zolMeshParamsDlgC(EntData* entity, int, int)
    : zolDialog(kIdDialog, LanguageText(kTitleText).c_str(), DialogRect(0, 0, 300, 160),
                kDlgModal | DialogOwnerFlag(), nullptr, kSettingsName),
      entity_(entity) {
  if (!sysObj) return;
  LoadLayout(0, 0);
  for (int i = 0; i < 5; ++i) {
    const int top = 8 + 24 * i;
    AddStaticText(this, 200 + i, DialogRect(8, top + 2, 150, top + 18), LanguageText(kLabelTexts[i]).c_str());
    new zolEditControl(this, kFields[i], 0, "", DialogRect(154, top, 210, top + 20));
  }
  new zolPushBtnControl(this, kIdOk, 0, LanguageText(kOkText).c_str(), DialogRect(218, 8, 292, 32));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(218, 38, 292, 62));
}

zolMeshParamsDlgC::~zolMeshParamsDlgC() { SaveLayout(); }

double zolMeshParamsDlgC::RealValue(int i) const {
  FacetSettings copy = Values;
  return i >= 0 && i < 4 ? *Slot(copy, i) : 0.0;
}

void zolMeshParamsDlgC::Show() {
  for (int i = 0; i < 4; ++i) SetControlText(kFields[i], CFormatText("%g", *Slot(Values, i)).c_str());
  SetControlText(kIntegerField, CFormatText("%d", static_cast<int>(Values.extra)).c_str());
}

// False, with the settings as they were, when a field holds no number.
bool zolMeshParamsDlgC::Take() {
  FacetSettings read = Values;
  for (int i = 0; i < 5; ++i) {
    char text[64] = {};
    GetControlText(kFields[i], text, sizeof text);
    double value = 0;
    const char* end = nullptr;
    if (!EvalValueText(text, &end, &value, 0) || !std::isfinite(value)) return false;
    *Slot(read, i) = i == 4 ? std::trunc(value) : value;
  }
  Values = read;
  return true;
}

void zolMeshParamsDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  switch (event->reason) {
    case DLG_OPENED:
      if (controlId == kIdDialog) Show();
      return;
    case BTN_CLICKED:
      if (controlId == kIdOk) {
        if (Take()) EndDialog(1);
      } else if (controlId == kIdCancel) {
        EndDialog(0);
      }
      return;
    default: return;
  }
}

bool RunMeshParamsDlg(EntData* entity, FacetSettings& settings) {
  if (gAnswerer) return gAnswerer(entity, settings);
  zolMeshParamsDlgC dialog(entity, 0, 1);
  if (!dialog.GetSysObj()) {
    Log::Warning("The mesh parameters dialog is not available.");
    return false;
  }
  dialog.Values = settings;
  if (dialog.RunLoop() == 0) return false;
  settings = dialog.Values;
  return true;
}

void InstallMeshParamsDlg() { SetMeshParamsAsker(RunMeshParamsDlg); }
