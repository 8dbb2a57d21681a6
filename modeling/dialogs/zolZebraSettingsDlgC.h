#pragma once
// The stripe settings of the reflection-line and highlight-line displays,
// edited while the view shows them: the count (a negative count sets the
// dark share of a stripe, -25 a quarter), the axis and the two colours. The
// values reach the stripes one second after the last change, and at the
// latest when the dialog goes.
#include <cstdint>
#include <vector>

#include "dialogs/zolUpdateTimerDlgC.h"
#include "math/pt3d.h"
#include "math/RGBColor.h"
#include "ui/zolRect.h"

class EntData;
class ZebraSettings;

class zolZebraSettingsDlgC : public zolUpdateTimerDlgC {
 public:
  static constexpr std::int32_t kCount = 102, kFirstAxis = 104, kFirstColour = 108, kPalette = 110, kRed = 112,
                                kGreen = 115, kBlue = 118;
  // Each component's slider sits right after its number field.
  static constexpr std::int32_t kRedSlider = kRed + 1, kGreenSlider = kGreen + 1, kBlueSlider = kBlue + 1;

  zolZebraSettingsDlgC(std::uint32_t titleText, ZebraSettings& settings, std::vector<EntData*> targets,
                       std::uint32_t value, std::uint32_t style);
  // Applies what is still pending, so that no change is lost.
  ~zolZebraSettingsDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  // Writes the pending values into the record and redraws; nothing when
  // none are pending.
  int Apply(short flag) override;

  // The user's changes, as the controls give them.
  void TypeCount(int count);
  void ChooseAxis(int axis);
  void ChooseColour(int which);
  // A component (0 red, 1 green, 2 blue) of the colour edited, clamped to 0..255.
  void TypeComponent(int component, int value);
  // A slider of a component moved: while it is dragged the swatch follows and
  // the view waits; its final value counts as a change.
  void SlideComponent(int component, int value, bool final);
  // The palette colour at a position of the drop-down (sorted by name).
  void ChoosePaletteEntry(int position);

  // The palette entry (0..255) at each position of the drop-down.
  const std::vector<int>& PaletteOrder() const { return paletteOrder_; }
  // The drop-down position whose name is the edited colour's, -1 for none.
  int MatchedPaletteEntry() const { return matched_; }

  bool Pending() const { return pending_; }
  int Count() const { return count_; }
  double Radius() const { return radius_; }
  double RadiusOf(int axis) const { return axisRadius_[axis < 0 || axis > 2 ? 0 : axis]; }
  const Pt3D& Centre() const { return centre_; }
  const RGBColor& Colour(int which) const { return which ? colour2_ : colour1_; }

  // How the view is redrawn (tests replace it; null restores the default).
  using RedrawFn = void (*)();
  static void SetRedraw(RedrawFn fn);

 private:
  void Changed();
  void ShowCount();
  void ShowColour();
  void PaintSwatches();
  void FillPalette();
  void MatchPalette();
  void ShowComponents();
  void RepaintSwatch();

  ZebraSettings& record_;
  std::vector<EntData*> targets_;
  int count_;
  int axis_;
  int edited_ = 0;
  double radius_;
  Pt3D centre_;
  double ratio_;
  double axisRadius_[3];
  RGBColor colour1_, colour2_;
  zolRect swatch1_, swatch2_;
  std::vector<int> paletteOrder_;
  int matched_ = -1;
  bool pending_ = true;
  bool showing_ = false;
};
