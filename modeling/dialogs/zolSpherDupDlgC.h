#pragma once
// The Spherical Duplicate dialog: copies of the selection on a sphere in a
// vertical and a horizontal direction, each with its count and its angle as
// a total or per copy, and the three points (centre, reference and
// meridian) from which the tool sets up its two rotations. Points on one
// line are the tool's to refuse after OK.
#include <cstdint>

#include "dialogs/AngularDupDlg.h"

class zolSpherDupDlgC : public AngularDupDlg<zolSpherDupDlgC, SpherDupValues> {
 public:
  // The three column headings share 106; the centre's X label has an id
  // of its own so that the centre lock can reach it.
  static constexpr std::int32_t kPointsGroup = 101, kVerNumCopiesLabel = 102, kVerNumCopies = 103,
                                kHorNumCopiesLabel = 104, kHorNumCopies = 105, kHeading = 106, kCenterX = 107,
                                kCenterYLabel = 108, kCenterY = 109, kCenterZLabel = 110, kCenterZ = 111,
                                kRefXLabel = 112, kRefX = 113, kRefYLabel = 114, kRefY = 115, kRefZLabel = 116,
                                kRefZ = 117, kMerXLabel = 118, kMerX = 119, kMerYLabel = 120, kMerY = 121,
                                kMerZLabel = 122, kMerZ = 123, kVerGroup = 124, kHorGroup = 125,
                                kVerAngleLabel = 126, kVerAngle = 127, kHorAngleLabel = 128, kHorAngle = 129,
                                kVerTotal = 130, kVerPerCopy = 131, kHorTotal = 132, kHorPerCopy = 133,
                                kAssocDups = 134, kCenterXLabel = 135;
  static constexpr const char* kSection = "Spherical Duplicate";

  // offerAssoc 0 keeps the linked-copies box out of sight.
  zolSpherDupDlgC(std::uint32_t value, std::uint32_t style, std::int16_t offerAssoc);

  void DoDialog(std::int32_t controlId, zolEvent* event) override;

  double GetVerStepAngle() const { return RowStep(record_); }
  double GetHorStepAngle() const { return RowPositionStep(record_); }
  void SetVerStepAngle(double angle);
  void SetHorStepAngle(double angle);

  static std::uint32_t Check(const SpherDupValues& values) { return CheckSpherDupValues(values); }
  static bool CountsSuffice(const SpherDupValues& v) { return v.verNumCopies > 1 && v.horNumCopies >= 1; }
  static void ClampAngles(SpherDupValues* values) {
    values->verAngle = ClampDuplicateAngle(values->verAngle);
    values->horAngle = ClampDuplicateAngle(values->horAngle);
  }
  void WriteSettings();
  void LockCentre();

 private:
  friend class AngularDupDlg<zolSpherDupDlgC, SpherDupValues>;

  void LoadSettings();
  void OnOpen();
  bool FieldsToRecord(SpherDupValues* out);

  zolInputSetXYZ* centreSet_ = nullptr;
  zolInputSetAngle *verSet_ = nullptr, *horSet_ = nullptr;
};
