#pragma once
// The Polar Duplicate dialog: copies of the selection on a circle about a
// centre, over an angle given as a total or per copy, turning with the
// circle or kept in orientation about a reference point, and a grid mode of
// concentric rings at a fixed spacing (the tool then derives each ring's
// copies, so the copy count and the per-copy choice are disabled).
#include <cstdint>

#include "dialogs/AngularDupDlg.h"

class zolPolarDupDlgC : public RingDupDlg<zolPolarDupDlgC, PolarDupValues> {
 public:
  static constexpr std::int32_t kKeepOrientation = 110, kRefXLabel = 111, kRefX = 112, kRefYLabel = 113, kRefY = 114,
                                kRefZLabel = 115, kRefZ = 116, kAngleGroup = 117, kAngleLabel = 118, kAngle = 119,
                                kAngleTotal = 120, kAnglePerCopy = 121, kAssocDups = 122, kRingGroup = 123,
                                kRingsLabel = 124, kSpacingLabel = 125, kNumRings = 126, kSpacing = 127,
                                kDoGrid = 128;
  static constexpr const char* kSection = "Polar Duplicate";

  // offerAssoc 0 keeps the linked-copies box out of sight.
  zolPolarDupDlgC(std::uint32_t value, std::uint32_t style, std::int16_t offerAssoc);

  void DoDialog(std::int32_t controlId, zolEvent* event) override;

  static std::uint32_t Check(const PolarDupValues& values) { return CheckPolarDupValues(values); }
  static bool CountsSuffice(const PolarDupValues& v) { return v.numCopies > 1 && v.numRings >= 1; }
  static void ClampAngles(PolarDupValues* values) { values->angle = ClampDuplicateAngle(values->angle); }
  void WriteSettings();

 private:
  friend class AngularDupDlg<zolPolarDupDlgC, PolarDupValues>;

  void LoadSettings();
  void OnOpen();
  void UpdateGridMode();
  // The record as OK would take it from the fields; false when a field it
  // needs does not evaluate.
  bool FieldsToRecord(PolarDupValues* out);
};
