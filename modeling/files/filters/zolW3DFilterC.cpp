#include "files/filters/zolW3DFilterC.h"

#include <string>

#include "base/CLocaleNumbers.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "files/ExchangeReaders.h"
#include "files/filters/FilterImport.h"
#include "files/filters/FilterPage.h"

namespace {

constexpr std::uint32_t kQualityText = 4485, kLogText = 4493;
constexpr float kDefaultQuality = 0.9f;

std::string Quality(float q) { return CFormatText("%.2f", static_cast<double>(q)); }

}  // namespace

zolW3DFilterC::zolW3DFilterC(FilterPage* page, std::int32_t layout, const char* description)
    : zolFileFilterC(page, kFileTypeW3d, description, "w3d", 0, 1, 0), layout_(layout) {
  LoadOptions();
  Build();
  HideOptionsPage();
}

void zolW3DFilterC::Build() {
  if (!page_ || built_) return;
  const int d = layout_ ? 250 : 0;
  page_->AddControl({kQualityLabel, FilterControlKind::StaticText, 160, 31 + d, 277, 48 + d, LanguageText(kQualityText), {}});
  FilterControlSpec slider{kQualitySlider, FilterControlKind::Slider, 160, 49 + d, 247, 72 + d, "", {}};
  slider.minimum = 0, slider.maximum = 1, slider.steps = 100, slider.lineValue = 0.01, slider.pageValue = 0.05;
  slider.value = GeomQuality;
  page_->AddControl(slider);
  page_->AddControl({kQualityValue, FilterControlKind::StaticText, 250, 49 + d, 277, 66 + d, "0.9", {}});
  page_->SetControlText(kQualityValue, Quality(GeomQuality));
  page_->AddControl({kLogCheck, FilterControlKind::CheckBox, 160, 95 + d, 277, 112 + d, LanguageText(kLogText), {}});
  built_ = true;
}

std::int16_t zolW3DFilterC::Import(FileSpec*) { return 0; }

std::int16_t zolW3DFilterC::Export(FileSpec& file) {
  std::string reason;
  const std::int16_t written = ExportW3d(file, reason);
  if (!written) ReportFilterFailure(file, reason, false);
  return written;
}

std::int16_t zolW3DFilterC::CreateOptionsPage(bool forImport) {
  const std::int16_t base = zolFileFilterC::CreateOptionsPage(forImport);
  if (forImport || !page_ || !built_) return base;
  for (int key : {kQualityLabel, kQualitySlider, kQualityValue, kLogCheck}) page_->ShowControl(key, true);
  page_->SetChecked(kLogCheck, CreateLogFile != 0);
  return 1;
}

bool zolW3DFilterC::HideOptionsPage() {
  if (!page_ || !built_) return false;
  for (int key : {kQualityLabel, kQualitySlider, kQualityValue, kLogCheck}) page_->ShowControl(key, false);
  return true;
}

void zolW3DFilterC::HandleOptionsEvent(int key, int code) {
  if (!page_ || !built_ || pageForImport_) return;
  if (key == kFilterCommitKey && code == kFilterEventCommit) {
    CreateLogFile = page_->IsChecked(kLogCheck) ? 1 : 0;
  } else if (key == kQualitySlider && code >= kFilterEventSliderFirst && code <= kFilterEventSliderLast) {
    GeomQuality = static_cast<float>(page_->SliderValue(kQualitySlider));
    page_->SetControlText(kQualityValue, Quality(GeomQuality));
  }
}

void zolW3DFilterC::SaveOptions() {
  const std::string path = SettingsFilePath();
  if (path.empty()) return;
  IniFile ini(path);
  ini.SetBool(OptionsSection(), "CreateLogFile", CreateLogFile != 0);
  ini.SetDFLOAT(OptionsSection(), "GeomQuality", GeomQuality);
}

void zolW3DFilterC::LoadOptions() {
  const std::string path = SettingsFilePath();
  if (path.empty()) return;
  IniFile ini(path, false);
  CreateLogFile = ini.GetBool(OptionsSection(), "CreateLogFile", false) ? 1 : 0;
  const float q = ini.GetDFLOAT(OptionsSection(), "GeomQuality", kDefaultQuality);
  GeomQuality = q >= 0.0f && q <= 1.0f ? q : kDefaultQuality;
}

std::int16_t ExportW3d(FileSpec& file, std::string& reason) {
  reason = FormatUnavailableText("W3D");
  Log::Warning(reason + " (" + file.Name() + ")");
  return 0;
}
