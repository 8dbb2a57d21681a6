#pragma once
// The colour and intensity of the ambient light: the colour by its palette
// name or by red, green and blue (0 to 255, each a field and a slider that
// follow each other), the intensity by a field and a slider over 0 to 1
// (typed values above 1 are kept). A swatch shows the colour. Only OK
// writes the caller's values.
#include <array>
#include <cstdint>

#include "math/RGBColor.h"
#include "ui/zolDialog.h"
#include "ui/zolRect.h"

class zolDropDownControl;
class zolEditControl;
class zolFloatControl;
class zolSliderControl;

class zolLightSourcePropsDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kNames = 101, kRed = 103, kGreen = 106, kBlue = 109, kIntensityLabel = 111,
                                kIntensity = 112, kIntensitySlider = 113;
  static constexpr int kPaletteNames = 256;

  zolLightSourcePropsDlgC(RGBColor* colour, double* intensity, std::uint32_t flags);
  ~zolLightSourcePropsDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;

  void _SelectColorName();
  const RGBColor& WorkingColour() const { return working_; }
  // OK is offered while the intensity text is not negative.
  bool IntensityAcceptable();
  // The palette index shown at each place of the name list.
  const std::array<std::int32_t, kPaletteNames>& NameOrder() const { return order_; }

 private:
  void Open();
  void NameChosen();
  void ComponentTyped(int k);
  void ComponentSlid(int k, std::int16_t reason, std::int32_t position);
  void IntensityTyped();
  void IntensitySlid(double value);
  void ShowComponent(int k);
  void RepaintSwatch();
  void PaintSwatch();

  RGBColor* colour_;
  double* intensity_;
  RGBColor working_{255, 255, 255};
  zolRect swatch_;
  std::array<std::int32_t, kPaletteNames> order_{};
  zolDropDownControl* names_ = nullptr;
  zolEditControl* fields_[3] = {};
  zolSliderControl* sliders_[3] = {};
  std::int16_t echo_[3] = {};
  zolFloatControl* intensityField_ = nullptr;
  zolSliderControl* intensitySlider_ = nullptr;
  std::int16_t intensityEcho_ = 0;
};

// Runs the dialog on the caller's values: 1 after OK, when they hold the
// edit, else 0.
std::int16_t RunLightSourcePropsDlg(RGBColor* colour, double* intensity);
