#pragma once
// The circle page (diameter and centre of full circles), the arc page
// (diameter, end angles and end points of circular arcs) and the ellipse
// page (axes, end angles and centre of ellipses) of the Edit Object dialog.
#include <cstdint>

#include "dialogs/EntEditPage.h"
#include "dialogs/EntEditPageControls.h"

class zolCircleEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 13;
  enum ControlId : std::int32_t { kDiameter = 350, kX = 351, kY = 352, kZ = 353 };

  zolCircleEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
  bool FillControls() override;
  void ResetValues() override;
  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;
  // The construction subtypes of full circles.
  static bool TakesSubType(std::uint8_t subType);

 private:
  FoldedValue diameter;
  PointFieldGroup centre{0};
};

class zolArcEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 14;
  enum ControlId : std::int32_t {
    kDiameter = 400, kStartAngle = 401, kStartX = 402, kStartY = 403, kStartZ = 404, kEndAngle = 405,
    kEndX = 406, kEndY = 407, kEndZ = 408
  };

  zolArcEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
  bool FillControls() override;
  void ResetValues() override;
  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;
  static bool TakesSubType(std::uint8_t subType);

 private:
  FoldedValue diameter, startAngle, endAngle;
  PointFieldGroup start{0}, end{0};
};

class zolEllipseEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 15;
  enum ControlId : std::int32_t {
    kMajor = 450, kMinor = 451, kStartAngle = 452, kEndAngle = 453, kX = 454, kY = 455, kZ = 456
  };

  zolEllipseEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
  bool FillControls() override;
  void ResetValues() override;
  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

 private:
  FoldedValue major, minor, startAngle, endAngle;
  PointFieldGroup centre{0};
};
