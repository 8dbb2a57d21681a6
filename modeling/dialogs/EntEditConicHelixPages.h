#pragma once
// The conic page (Rho and both end points of conics) and the helix page
// (diameter, pitch, height, taper and handedness of helices) of the Edit
// Object dialog.
#include <cstdint>

#include "dialogs/EntEditPage.h"
#include "dialogs/EntEditPageControls.h"

class zolCheckBtnControl;
class zolFloatControl;

class zolConicEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 48;
  enum ControlId : std::int32_t {
    kRho = 2100, kStartX = 2101, kStartY = 2102, kStartZ = 2103, kEndX = 2104, kEndY = 2105, kEndZ = 2106
  };

  zolConicEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
  bool FillControls() override;
  void ResetValues() override;
  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

 private:
  FoldedValue rho;
  PointFieldGroup start{0}, end{0};
};

class zolHelixEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 59;
  enum ControlId : std::int32_t { kDiameter = 2650, kPitch = 2651, kHeight = 2652, kTaper = 2653, kHand = 2655 };
  // A taper of this many degrees or more makes no helix.
  static constexpr double kMostTaper = 90;

  zolHelixEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
  bool FillControls() override;
  void ResetValues() override;
  void HandleControlEvent(std::int32_t controlId, zolEvent* event) override;
  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

 private:
  zolFloatControl* Number(std::int32_t id) const;

  std::int16_t hand = 0;
  bool handMixed = false;
};
