#pragma once
// The Edit Object page of ribs (subtype 227): thicknesses, draft angle, side
// mode, the extend option and the direction. A rib keeps its draft angle in
// the second parameter double, but in the third when it is two-sided, where
// the second holds thickness 2.
#include <cstdint>

#include "dialogs/EntEditSolidPage.h"

class zolCheckBtnControl;
class zolDropDownControl;
class zolFloatControl;

class zolSolRibEditPage : public zolSolidEditPage {
 public:
  static constexpr std::int32_t kPageId = 92;
  enum ControlId : std::int32_t {
    kThickness1 = 4220,
    kThickness2 = 4221,
    kSide = 4222,
    kExtend = 4223,
    kDraft = 4224,
    kDirX = 4225,
    kDirY = 4226,
    kDirZ = 4227
  };
  static constexpr std::int16_t kTwoSided = 2;

  zolSolRibEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);

  bool FillControls() override;
  bool AddEntity(EntData* entity) override;
  void HandleControlEvent(std::int32_t controlId, zolEvent* event) override;
  void ApplyChanges() override;

  // Sets the side mode of a rib, moving its draft angle to the double the
  // new mode reads it from (thickness 2 waits in the other one).
  static void SetSideMode(SolidClass* rib, std::int16_t mode);

 private:
  zolFloatControl* AddFloat(std::int32_t id, int row);

  zolFloatControl* thickness1 = nullptr;
  zolFloatControl* thickness2 = nullptr;
  zolFloatControl* draft = nullptr;
  zolDropDownControl* side = nullptr;
  zolCheckBtnControl* extend = nullptr;
  zolFloatControl* axes[3] = {};
  int loadedOption = 0;
  int loadedIndex = -1;
};
