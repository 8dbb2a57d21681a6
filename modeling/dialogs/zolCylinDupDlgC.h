#pragma once
// The Cylindrical Duplicate dialog: copies of the selection around an axis
// in rings stacked along it: the copies per ring about a centre, the angle
// as a total or per copy, the rings and their spacing, the turn of each ring
// against the one before, and the Hexagon option, which turns every second
// ring by half a step instead (shown, locked, in the turn angle field).
#include <cstdint>
#include <memory>

#include "dialogs/AngularDupDlg.h"

class zolInputSetAngle;
class zolInputSetLength;
class zolInputSetXYZ;

class zolCylinDupDlgC : public AngularDupDlg<zolCylinDupDlgC, CylinDupValues> {
 public:
  static constexpr std::int32_t kCopiesGroup = 101, kNumCopiesLabel = 102, kNumCopies = 103, kCenterXLabel = 104,
                                kCenterX = 105, kCenterYLabel = 106, kCenterY = 107, kCenterZLabel = 108,
                                kCenterZ = 109, kTurnAngleLabel = 110, kTurnAngle = 111, kAngleGroup = 112,
                                kAngleLabel = 113, kAngle = 114, kAngleTotal = 115, kAnglePerCopy = 116,
                                kAssocDups = 117, kRingGroup = 118, kRingsLabel = 119, kSpacingLabel = 120,
                                kNumRings = 121, kSpacing = 122, kHexagon = 123;
  static constexpr const char* kSection = "Cylindrical Duplicate";

  // offerAssoc 0 keeps the linked-copies box out of sight.
  zolCylinDupDlgC(std::uint32_t value, std::uint32_t style, std::int16_t offerAssoc);
  ~zolCylinDupDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  // The OK test over the fields as they stand.
  bool IsValid();

  double GetStepAngle() const { return PositionStep(record_); }
  double GetTotalAngle() const { return PositionTotal(record_); }
  void SetStepAngle(double angle);
  void SetTotalAngle(double angle);
  double GetTurnAngle() const { return record_.turnAngle; }
  void SetTurnAngle(double angle) { record_.turnAngle = ClampDuplicateAngle(angle); }
  std::int64_t GetNumRings() const { return record_.numRings; }
  // 0 is kept as 1.
  void SetNumRings(std::int64_t rings) { record_.numRings = rings < 1 ? 1 : rings; }
  double GetSpacing() const { return record_.spacing; }
  // Only a spacing above 0 is kept.
  void SetSpacing(double spacing);
  std::int16_t GetDoGrid() const { return record_.doGrid; }
  void SetDoGrid(std::int16_t on) { record_.doGrid = on ? 1 : 0; }

  static std::uint32_t Check(const CylinDupValues& values) { return CheckCylinDupValues(values); }
  static void ClampAngles(CylinDupValues* values) {
    values->angle = ClampDuplicateAngle(values->angle);
    values->turnAngle = ClampDuplicateAngle(values->turnAngle);
  }
  void WriteSettings();
  void LockCentre();

 private:
  void LoadSettings();
  void OnOpen();
  // The Hexagon option applied to the controls; `showHalfStep` writes the
  // half step (on) or 0 (off) into the turn angle field.
  void ApplyHexagon(bool showHalfStep);
  bool FieldsToRecord(CylinDupValues* out);

  std::unique_ptr<zolInputSetXYZ> centreSet_;
  std::unique_ptr<zolInputSetAngle> angleSet_;
  std::unique_ptr<zolInputSetLength> spacingSet_;
};
