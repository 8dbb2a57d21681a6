#pragma once
// The sun of photorealistic renders: the place (a city of the cities file or
// typed coordinates and zone), the date and time, the model's orientation,
// the sun's colour, its intensity and the sky. The dialog edits a copy of
// the model's settings; its runners write them back on OK.
#include <cstdint>
#include <set>
#include <string>

#include "rurarivadev/SunLightSettings.h"
#include "ui/zolDialog.h"
#include "ui/zolRect.h"

class zolBaseListControl;

class zolSunLightSettingsDlgC : public zolDialog {
 public:
  // Mode 0 edits the settings, mode 1 the start and end of a render to file.
  // The text that says the sun gives no light at the place and time.
  static constexpr std::int32_t kBelowHorizonText = 181;

  zolSunLightSettingsDlgC(std::uint32_t flags, std::uint8_t mode, const SunLightSettings& values);
  ~zolSunLightSettingsDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;

  const SunLightSettings& Values() const { return values_; }
  bool OkEnabled() const { return okEnabled_; }
  bool UseEndTime() const { return values_.use_time_line != 0; }
  std::uint8_t Mode() const { return mode_; }
  const RGBColor& SwatchColour() const { return swatch_; }
  // Whether the dialog says that the sun is below the horizon.
  bool SaysBelowHorizon() const { return belowHorizon_; }

  // The handlers, as the controls call them.
  void Edited(std::int32_t id);
  void SetNow(bool end);
  void SetNowAt(bool end, std::int64_t moment);
  void ChooseCity(std::int32_t position);
  void AddCity(const std::string& name, double latitude, double longitude, std::int32_t zone);
  void DeleteCity();
  void ChooseColourSource(std::int32_t source);
  void ChoosePreset(std::int32_t position);
  void SlideTemperature(std::int32_t kelvin);
  void ChooseSkyParameter(std::int32_t position);
  void Validate();
  void UpdateSunColor();

  // Where the cities are (tests point it elsewhere; empty restores the default).
  static void SetCitiesPath(const std::string& path);
  static std::string CitiesPath();

 private:
  void Open();
  void AddColourGroup();
  void AddIntensityAndSkyGroups();
  void ShowPlace();
  void ShowDates(bool end);
  void ShowTemperature();
  void EnableColourSource();
  void EnablePlace();
  void FillCityList();
  void LoadCity(const std::string& name);
  void OpenColourGroups();
  void ShowSkyParameter();
  void PaintSwatch();
  void RunOrientation();
  void RunAddCity();
  void RunColourChooser();
  double* SkyField(std::int32_t position);
  void ShowNumber(std::int32_t id, double value);
  std::int32_t Selection(std::int32_t id) const;
  zolBaseListControl* ListOf(std::int32_t id) const;
  void PaintScale();
  std::string ColourSourceText() const;

  std::uint8_t mode_;
  SunLightSettings values_;
  std::set<std::int32_t> bad_;  // edits whose text does not give a valid value
  std::int32_t sky_ = 0;
  bool okEnabled_ = false;
  bool showing_ = false;
  bool belowHorizon_ = false;
  RGBColor swatch_{0, 0, 0};
  zolRect swatchRect_, scaleRect_;
  int colourTop_ = 330;
};

// The Add City dialog: a name and a place in bounds.
class zolAddCitySunLightSettingsDlgC : public zolDialog {
 public:
  explicit zolAddCitySunLightSettingsDlgC(std::uint32_t flags);
  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  void Edited(std::int32_t id);
  bool OkEnabled() const;

  std::string name;
  double latitude = -100, longitude = -200;
  std::int32_t zone = -100;
};

// The model's orientation on the earth: north and east.
class zolOrientationSunLightDlgC : public zolDialog {
 public:
  zolOrientationSunLightDlgC(std::uint32_t flags, const Pt3D& north, const Pt3D& up);
  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  void Edited(std::int32_t id);
  bool OkEnabled() const;

  Pt3D north, east;
};

// Writes an accepted orientation into the model's settings as one undo step
// and marks the drawing modified.
void ApplySunOrientation(const Pt3D& north, const Pt3D& east);

// The runners: the settings, and the start and end of a render to file.
// Both answer 1.
std::int16_t RunSunLightSettingsDlg();
std::int16_t RunSunLightSettingsDlgForRenderFile();
// Stands in for the modal loop in tests: given the open dialog, answers
// OK (1) or Cancel (0); null restores the loop.
using SunLightDlgAnswerer = std::int16_t (*)(zolDialog& dialog);
void SetSunLightDlgAnswerer(SunLightDlgAnswerer answerer);
