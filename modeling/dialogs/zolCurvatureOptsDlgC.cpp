#include "dialogs/zolCurvatureOptsDlgC.h"

#include <cmath>
#include <string>
#include <utility>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/NumberText.h"
#include "cad_entities/core/AppContext.h"
#include "dialogs/zolInputStrDlgC.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "windows/system/ProgramWindows.h"

namespace {

constexpr std::uint32_t kCurvatureOptsDlgCaptionText = 4646, kSamplesText = 4647, kScaleText = 873,
                        kCurvatureOptsDlgApplyText = 2159, kSamplesHelpText = 5205, kScaleHelpText = 5206,
                        kRangeText = 2851, kCurvatureOptsDlgOkText = 128;
constexpr const char* kCurvatureOptsDlgSettingsName = "Curvature Settings";

CurvatureOptsAnswerer gCurvatureOptsDlgAnswerer;

std::string Limit(double value) {
  char text[32] = {};
  FormatNumber(value, text, static_cast<std::int16_t>(sizeof text), true, 4);
  return text;
}

std::string CountText(double samples) { return std::to_string(static_cast<unsigned long>(samples)); }

std::string FieldText(std::int32_t, double value, int places) {
  char text[64] = {};
  FormatNumber(value, text, static_cast<std::int16_t>(sizeof text), true, static_cast<std::int16_t>(places));
  return text;
}

bool Evaluate(const char* text, double* out) {
  return ReadInputValue(text, out);
}

}  // namespace

bool CurvatureCombSettings::Valid() const {
  return samples >= kMinSamples && samples <= kMaxSamples && scale >= kMinScale && scale <= kMaxScale;
}

CurvatureCombSettings CurvatureCombSettings::Current() {
  CurvatureCombSettings s;
  if (globals) {
    s.samples = std::trunc(globals->CurvatureDensity);
    s.scale = globals->CurvatureScale;
  }
  return s;
}

void CurvatureCombSettings::Apply() const {
  if (!globals) return;
  globals->CurvatureScale = scale;
  globals->CurvatureDensity = samples;
  // The whole view redraws, combs included.
  InvalidateViewRect(globals->CurDrawWindow, 0, 0, -1, -1);
}

bool ReadCombSamples(const char* text, double* samples) {
  double value = 0;
  if (!Evaluate(text, &value) || std::fabs(value) >= 4294967296.0) return false;
  *samples = std::trunc(std::fabs(value));
  return true;
}

bool ReadCombScale(const char* text, double* scale) { return Evaluate(text, scale); }

zolCurvatureOptsDlgC::zolCurvatureOptsDlgC(std::uint32_t value, std::uint32_t style)
    : zolDialog(kIdDialog, LanguageText(kCurvatureOptsDlgCaptionText).c_str(), DialogRect(0, 0, 244, 59),
                style | DialogOwnerFlag(), nullptr, kCurvatureOptsDlgSettingsName) {
  (void)value;
  if (!sysObj) return;
  LoadLayout(0x10000000, 0);
  const CurvatureCombSettings now = CurvatureCombSettings::Current();
  AddStaticText(this, kSamplesLabel, DialogRect(5, 7, 90, 26), LanguageText(kSamplesText).c_str());
  new zolEditControl(this, kSamples, 0, CountText(now.samples).c_str(), DialogRect(92, 5, 160, 26));
  AddStaticText(this, kScaleLabel, DialogRect(5, 33, 90, 52), LanguageText(kScaleText).c_str());
  new zolEditControl(this, kScale, 0, FieldText(kScale, now.scale, 16).c_str(), DialogRect(92, 31, 160, 52));
  new zolPushBtnControl(this, kIdOk, 0, LanguageText(kCurvatureOptsDlgOkText).c_str(), DialogRect(170, 5, 238, 26));
  new zolPushBtnControl(this, kIdApply, 1, LanguageText(kCurvatureOptsDlgApplyText).c_str(),
                        DialogRect(170, 31, 238, 52));
  const std::string range = LanguageText(kRangeText);
  const std::string samplesHelp = LanguageText(kSamplesHelpText) + " / " + range + ": " +
                                  std::to_string(CurvatureCombSettings::kMinSamples) + " --> " +
                                  std::to_string(CurvatureCombSettings::kMaxSamples);
  const std::string scaleHelp = LanguageText(kScaleHelpText) + " / " + range + ": " +
                                Limit(CurvatureCombSettings::kMinScale) + " --> " +
                                Limit(CurvatureCombSettings::kMaxScale);
  for (const auto& [id, help] : {std::pair{kSamplesLabel, samplesHelp}, std::pair{kSamples, samplesHelp},
                                 std::pair{kScaleLabel, scaleHelp}, std::pair{kScale, scaleHelp}})
    if (zolControl* c = FindControlById(id)) c->SetHelpText(help.c_str(), 0);
  Validate();
}

zolCurvatureOptsDlgC::~zolCurvatureOptsDlgC() { SaveLayout(); }

bool zolCurvatureOptsDlgC::ReadFields(CurvatureCombSettings* out) {
  char samples[128] = {}, scale[128] = {};
  GetControlText(kSamples, samples, sizeof samples);
  GetControlText(kScale, scale, sizeof scale);
  return ReadCombSamples(samples, &out->samples) && ReadCombScale(scale, &out->scale) && out->Valid();
}

bool zolCurvatureOptsDlgC::Validate() {
  CurvatureCombSettings s;
  const bool valid = ReadFields(&s);
  EnableControl(kIdOk, valid ? 1 : 0);
  EnableControl(kIdApply, valid ? 1 : 0);
  return valid;
}

void zolCurvatureOptsDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (event->reason == EDIT_TEXTCHANGE && (controlId == kSamples || controlId == kScale)) {
    if (zolControl* c = FindControlById(controlId); c && c->IsSettingText()) return;
    Validate();
  } else if (event->reason == BTN_CLICKED && (controlId == kIdApply || controlId == kIdOk)) {
    CurvatureCombSettings s;
    if (!ReadFields(&s)) return;
    s.Apply();
    if (controlId == kIdOk) EndDialog(1);
  } else if (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog) {
    EndDialog(0);
  }
}

void SetCurvatureOptsAnswerer(CurvatureOptsAnswerer answerer) { gCurvatureOptsDlgAnswerer = std::move(answerer); }

std::int16_t RunCurvatureOptsDlg() {
  if (gCurvatureOptsDlgAnswerer) {
    const CurvatureCombSettings now = CurvatureCombSettings::Current();
    CurvatureFieldTexts texts{CountText(now.samples), FieldText(0, now.scale, 16)};
    const std::int16_t result = gCurvatureOptsDlgAnswerer(texts);
    CurvatureCombSettings s;
    if (result == 1 && ReadCombSamples(texts.samples.c_str(), &s.samples) &&
        ReadCombScale(texts.scale.c_str(), &s.scale) && s.Valid())
      s.Apply();
    return result;
  }
  zolCurvatureOptsDlgC dialog(0, 0x8000001);
  if (!dialog.GetSysObj()) {
    Log::Warning("The curvature settings dialog is not available.");
    return 0;
  }
  return dialog.RunLoop();
}
