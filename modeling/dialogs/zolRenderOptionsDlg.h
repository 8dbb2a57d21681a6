#pragma once
// The Shade Options dialog on the display options' values, in this order.
// On OK every value is written back and the answer is 1; on Cancel 0. The
// two transparency sliders show their value in the drawing at once; the
// caller puts the stored values back after any answer but 1.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/zolDialog.h"

class EnvMapSettings;

short RunRenderOptionsDialog(std::uint8_t* staticMode, std::uint8_t* dynamicMode, std::uint8_t* nowMode,
                             std::uint8_t* flipNormals, std::uint8_t* antiAlias, std::uint8_t* zBufCurves,
                             std::uint8_t* eyeClip, std::uint8_t* facetEdges, std::uint8_t* useTransparency,
                             std::uint8_t* useClipPlanes, float* transparencyIntensity, std::int16_t* transparencyOn,
                             std::uint8_t* useEnvironmentMap, EnvMapSettings* envMap,
                             float* clipPlaneTransparencyIntensity, std::string* renderPreset);

class zolRenderOptionsDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kStaticList = 101, kDynamicList = 102, kNowList = 103, kFlipNormals = 104,
                                kAntiAlias = 105, kZBufCurves = 106, kEyeClip = 107, kFacetEdges = 108,
                                kUseTransparency = 109, kUseClipPlanes = 110, kFaceSwitch = 111, kUseEnvMap = 112,
                                kTransparencyText = 113, kTransparencySlider = 114, kClipText = 115,
                                kClipSlider = 116, kClipLabel = 117, kEditEnvMap = 3;
  // The first place of the now list's render modes (21 ... 26) and of its
  // user presets (mode 27).
  static constexpr int kFirstRenderModeRow = 8, kFirstPresetRow = 14;
  static constexpr int kPresetNameSize = 256;

  // The values as the dialog edits them: modes as list indexes (the mode
  // minus 1; 20 ... 25 for modes 21 ... 26, 26 for a user preset).
  struct Values {
    std::int16_t staticModeIndex = -1, dynamicModeIndex = -1, nowModeIndex = -1;
    std::int16_t flipNormals = 0, antiAlias = 0, zBufCurves = 1, eyeClip = 0, facetEdges = 0, useTransparency = 0,
                 useClipPlanes = 0, faceSwitch = 1, useEnvironmentMap = 0;
    float transparencyIntensity = 20, clipPlaneTransparencyIntensity = 75;
    std::string presetName;
  };

  explicit zolRenderOptionsDlgC(const Values& values, const EnvMapSettings* envMap = nullptr);
  ~zolRenderOptionsDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  const Values& GetValues() const { return values_; }
  const EnvMapSettings* EnvMap() const { return envMap_.get(); }
  const std::vector<std::string>& PresetNames() const { return presetNames_; }

  // The steps of the dialog (public for the tests and the runner).
  void Opened();
  void Ok();
  void SliderMoved(std::int32_t slider);

 private:
  void CreateControls();
  std::int16_t Checked(std::int32_t id) const;
  void SetChecked(std::int32_t id, std::int16_t on);
  void ShowNumber(std::int32_t id, double value);
  double SliderValue(std::int32_t id) const;
  void SetSlider(std::int32_t id, double value);

  Values values_;
  std::unique_ptr<EnvMapSettings> envMap_;
  std::vector<std::string> presetNames_;
};

// The user presets of RenderPresets.ini: its section names, sorted without
// regard to letter case.
std::vector<std::string> ShadeOptionsPresetNames();
// The drawing redrawn in a display mode while a slider moves; the shell
// installs it (none redraws nothing).
void SetShadeOptionsRedraw(void (*redraw)(short displayMode));
// Tests answer the dialog in place of its modal loop: it is opened, the
// answerer acts on it and returns the result (1 runs OK's road).
using ShadeOptionsAnswerer = std::int16_t (*)(zolRenderOptionsDlgC& dialog);
void SetShadeOptionsAnswerer(ShadeOptionsAnswerer answerer);
