/*
 * Both pages gather a selection through AddEntity and write it back in ApplyChanges; their control
 * pointers stay null when the constructor gets no usable owner, so the methods test them.
 */
#pragma once
// The Edit Object pages of hatches (pattern scale and angle) and of
// pictures (whether a pick finds the picture by its outline).
#include <cstdint>

#include "dialogs/EntEditPage.h"

class zolCheckBtnControl;
class zolFloatControl;

class zolHatchEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 75;
  enum ControlId : std::int32_t { kScaleLabel = 3450, kScale = 3451, kAngleLabel = 3452, kAngle = 3453 };

  zolHatchEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

 private:
  zolFloatControl* scale = nullptr;
  zolFloatControl* angle = nullptr;
};

class zolImageEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 64;
  static constexpr std::int32_t kOutlinePick = 2901;
  // Lies outside 0 and 1, so it differs from both states of the box.
  static constexpr std::uint8_t kMixed = 255;

  zolImageEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
  void Activate(std::int16_t show, std::int16_t focus) override;
  bool FillControls() override;
  void ResetValues() override;
  void HandleControlEvent(std::int32_t controlId, zolEvent* event) override;
  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

 private:
  // The flag of the first picture, 0 or 1, until FillControls replaces it with kMixed for a mixed
  // selection.
  std::uint8_t value = 0;
  std::uint8_t differs = 0;
  zolCheckBtnControl* box = nullptr;
};
