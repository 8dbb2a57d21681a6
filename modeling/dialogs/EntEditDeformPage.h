#pragma once
// The Edit Object page of deformed-face solids (subtype 244): the pressure,
// the stretch and bend weights and the refinement of the deformation, the
// last three each coupled with a slider, and the neighbour option held in
// the second and fourth shorts.
#include <cstdint>

#include "dialogs/EntEditSolidPage.h"
#include "ui/zolButtons.h"

class zolFloatControl;
class zolSliderControl;

class zolSolDeformEditPage : public zolSolidEditPage {
 public:
  static constexpr std::int32_t kPageId = 70;
  enum ControlId : std::int32_t {
    kPressure = 3201, kStretch = 3203, kStretchSlider = 3204, kBend = 3206, kBendSlider = 3207, kRefinement = 3209,
    kRefinementSlider = 3210, kFirstOption = 3211, kLastOption = 3216
  };
  static constexpr std::uint32_t kTextNegative = 6843, kTextRefinement = 6844, kTextTitle = 2388;
  static constexpr double kLargestRefinement = 32767;

  // The button a solid's second and fourth shorts stand for, and back.
  static std::int32_t OptionOf(std::int16_t second, std::int16_t fourth);
  static void PairOf(std::int32_t option, std::int16_t* second, std::int16_t* fourth);

  zolSolDeformEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);

  bool FillControls() override;
  bool AddEntity(EntData* entity) override;
  void HandleControlEvent(std::int32_t controlId, zolEvent* event) override;
  void ApplyChanges() override;

  const zolRadioBtnSet& Options() const { return options; }

 private:
  zolFloatControl* AddFloat(std::int32_t id, std::uint32_t flags, int left, int top, int right);
  void Refuse(std::uint32_t text) const;

  zolFloatControl* pressure = nullptr;
  zolFloatControl* fields[3] = {};  // stretch, bend, refinement
  zolSliderControl* sliders[3] = {};
  zolRadioBtnSet options;
};
