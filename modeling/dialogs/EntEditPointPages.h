#pragma once
// The point page (position and point style of point entities) and the line
// page (length, angle and both end points of lines) of the Edit Object
// dialog.
#include <cstdint>

#include "dialogs/EntEditPage.h"

class zolPointEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 11;
  enum ControlId : std::int32_t { kX = 250, kY = 251, kZ = 252, kStyle = 253 };
  // The point styles the drop list names, item 0 first.
  static constexpr std::uint8_t kFirstStyle = 10, kLastStyle = 13;

  zolPointEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);

  bool FillControls() override;
  void ResetValues() override;
  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

 private:
  PointFieldGroup point{0};
  std::int16_t style = 0;
  bool styleMixed = false;
  // The item FillControls selected; -1 for none.
  int styleShown = -1;
};

class zolLineEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 12;
  enum ControlId : std::int32_t {
    kLength = 300, kAngle = 301, kStartX = 302, kStartY = 303, kStartZ = 304, kEndX = 305, kEndY = 306, kEndZ = 307
  };

  zolLineEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);

  bool FillControls() override;
  void ResetValues() override;
  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

 private:
  double length = 0;
  double angle = 0;
  bool lengthMixed = false, angleMixed = false;
  PointFieldGroup start{0}, end{0};
};
