#pragma once
// The photorealistic render settings: ray-tracing limits, sampling,
// clipping, ambient light, shadows, anti-aliasing and texture quality, with
// named presets of them kept in "RenderPresets.ini", and the current
// model's sun light, environment map and wireframe switches. Every change
// makes the values the working preset's; OK saves the working preset and
// hands the values to the render world.
#include <cstdint>
#include <string>

#include "dialogs/ColourList.h"
#include "rurarivadev/RenderSettingsPresets.h"
#include "ui/zolDialog.h"

class zolRenSettingsDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kPresetLabel = 151, kPresets = 152, kSavePreset = 153, kDeletePreset = 154,
                                kRenamePreset = 155, kGlobalReflections = 103, kCutoff = 105, kCutoffSlider = 106,
                                kFeatureFollow = 107, kTransparentShadows = 108, kUseClip = 109, kClipNear = 111,
                                kClipFar = 113, kUseMaterials = 114, kUseAmbient = 115, kAmbientIntensity = 117,
                                kAmbientColour = 119, kAllowShadows = 122, kAntiAliasing = 123, kAntiAliasEdges = 124,
                                kAntiAliasShadows = 125, kAntiAliasReflections = 126, kTextureQuality = 128,
                                kOversampling = 130, kTransparency = 131, kReflections = 132, kRayBounces = 134,
                                kRayContribution = 136, kOverrideBounces = 137, kMaxReflections = 139,
                                kMaxRefractions = 141, kUseSunLight = 143, kSunLightSettings = 144, kUseEnvMap = 146,
                                kEnvMapSettings = 147, kRenderWireframe = 149, kWireframeSettings = 150;

  zolRenSettingsDlgC(std::uint32_t flags, std::int16_t perspective);
  ~zolRenSettingsDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  void HandleEvent(std::int32_t controlId, zolEvent* event);

  RenSettingsValues& Values() { return values_; }
  void SetPresetName(const std::string& name) { presetName_ = name; }
  std::string GetPresetName() const { return presetName_; }
  void SetAmbientColor(RGBColor colour) { values_.ambientColour = colour; }
  RGBColor GetAmbientColor() const { return values_.ambientColour; }

  // The record against its files; the controls are filled afterwards.
  void LoadFactoryDefaults();
  void LoadPreset(const std::string& name);
  void SavePreset(const std::string& name);

  void FillControls();
  void UpdateOkButton();
  bool ValuesAcceptable() const;

  void FillPresetList();
  void UpdatePresetButtons();
  void OnPresetSelected();
  void OnSavePreset();
  void OnRenamePreset();
  void OnDeletePreset();

  static std::string WorkingPresetName();

 private:
  void OnDialogOpened();
  void MarkWorkingPreset();
  std::string SelectedPreset();
  void SelectPreset(const std::string& name);
  void RefillPresets(const std::string& selected);
  void ReadEdit(std::int32_t id);
  void SwitchChanged(std::int32_t id);
  void ModelSwitchChanged(std::int32_t id);
  void AmbientColourChosen();
  void EnableGroups();
  bool Checked(std::int32_t id) const;
  void Check(std::int32_t id, std::int16_t on);
  void ShowReal(std::int32_t id, double value);
  void ShowWhole(std::int32_t id, std::uint32_t value);

  RenSettingsValues values_;
  // The damage of the preset file was told while the dialog is open.
  bool presetFileTold_ = false;
  ColourList ambientColours_;
  std::int32_t ambientIndex_ = -1;
  std::string presetName_;
  std::int16_t skipCutoffText_ = 0;
  std::int16_t perspective_ = 0;
};

// The settings of the render world copied in and, on OK, back; the
// world's preset name and the shaded options' "RenderPreset" become the
// dialog's preset. 1.
std::int16_t RunRenSettingsDlg();
