#pragma once
// The Polar Duplicate dialog: copies of the selection on a circle about a
// centre, over an angle given as a total or per copy, turning with the
// circle or kept in orientation about a reference point, and a grid mode of
// concentric rings at a fixed spacing (the tool then derives each ring's
// copies, so the copy count and the per-copy choice are disabled).
#include <cstdint>
#include <memory>

#include "dialogs/AngularDupDlg.h"

class zolInputSetAngle;
class zolInputSetLength;
class zolInputSetXYZ;

class zolPolarDupDlgC : public AngularDupDlg<zolPolarDupDlgC, PolarDupValues> {
 public:
  static constexpr std::int32_t kCopiesGroup = 101, kNumCopiesLabel = 102, kNumCopies = 103, kCenterXLabel = 104,
                                kCenterX = 105, kCenterYLabel = 106, kCenterY = 107, kCenterZLabel = 108,
                                kCenterZ = 109, kKeepOrientation = 110, kRefXLabel = 111, kRefX = 112,
                                kRefYLabel = 113, kRefY = 114, kRefZLabel = 115, kRefZ = 116, kAngleGroup = 117,
                                kAngleLabel = 118, kAngle = 119, kAngleTotal = 120, kAnglePerCopy = 121,
                                kAssocDups = 122, kRingGroup = 123, kRingsLabel = 124, kSpacingLabel = 125,
                                kNumRings = 126, kSpacing = 127, kDoGrid = 128;
  static constexpr const char* kSection = "Polar Duplicate";

  // offerAssoc 0 keeps the linked-copies box out of sight.
  zolPolarDupDlgC(std::uint32_t value, std::uint32_t style, std::int16_t offerAssoc);
  ~zolPolarDupDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  // The OK test over the fields as they stand.
  bool IsValid();

  double GetStepAngle() const { return PositionStep(record_); }
  double GetTotalAngle() const { return PositionTotal(record_); }
  void SetStepAngle(double angle);
  void SetTotalAngle(double angle);
  std::int64_t GetNumRings() const { return record_.numRings; }
  // 0 is kept as 1.
  void SetNumRings(std::int64_t rings) { record_.numRings = rings < 1 ? 1 : rings; }
  double GetSpacing() const { return record_.spacing; }
  // Only a spacing above 0 is kept.
  bool SetSpacing(double spacing);
  std::int16_t GetDoGrid() const { return record_.doGrid; }
  void SetDoGrid(std::int16_t on) { record_.doGrid = on ? 1 : 0; }

  static std::uint32_t Check(const PolarDupValues& values) { return CheckPolarDupValues(values); }
  static void ClampAngles(PolarDupValues* values) { values->angle = ClampDuplicateAngle(values->angle); }
  void WriteSettings();
  void LockCentre();

 private:
  void LoadSettings();
  void OnOpen();
  void UpdateGridMode();
  // The record as OK would take it from the fields; false when a field it
  // needs does not evaluate.
  bool FieldsToRecord(PolarDupValues* out);

  std::unique_ptr<zolInputSetXYZ> centreSet_, refSet_;
  std::unique_ptr<zolInputSetAngle> angleSet_;
  std::unique_ptr<zolInputSetLength> spacingSet_;
};
