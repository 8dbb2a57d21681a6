#pragma once
// The Cylindrical Duplicate dialog: copies of the selection around an axis
// in rings stacked along it: the copies per ring about a centre, the angle
// as a total or per copy, the rings and their spacing, the turn of each ring
// against the one before, and the Hexagon option, which turns every second
// ring by half a step instead (shown, locked, in the turn angle field).
#include <cstdint>

#include "dialogs/AngularDupDlg.h"

class zolCylinDupDlgC : public RingDupDlg<zolCylinDupDlgC, CylinDupValues> {
 public:
  static constexpr std::int32_t kTurnAngleLabel = 110, kTurnAngle = 111, kAngleGroup = 112, kAngleLabel = 113,
                                kAngle = 114, kAngleTotal = 115, kAnglePerCopy = 116, kAssocDups = 117,
                                kRingGroup = 118, kRingsLabel = 119, kSpacingLabel = 120, kNumRings = 121,
                                kSpacing = 122, kHexagon = 123;
  static constexpr const char* kSection = "Cylindrical Duplicate";

  // offerAssoc 0 keeps the linked-copies box out of sight.
  zolCylinDupDlgC(std::uint32_t value, std::uint32_t style, std::int16_t offerAssoc);

  void DoDialog(std::int32_t controlId, zolEvent* event) override;

  double GetTurnAngle() const { return record_.turnAngle; }
  void SetTurnAngle(double angle) { record_.turnAngle = ClampDuplicateAngle(angle); }

  static std::uint32_t Check(const CylinDupValues& values) { return CheckCylinDupValues(values); }
  static bool CountsSuffice(const CylinDupValues& v) { return v.numCopies > 1 && v.numRings >= 1; }
  static void ClampAngles(CylinDupValues* values) {
    values->angle = ClampDuplicateAngle(values->angle);
    values->turnAngle = ClampDuplicateAngle(values->turnAngle);
  }
  void WriteSettings();

 private:
  friend class AngularDupDlg<zolCylinDupDlgC, CylinDupValues>;

  void LoadSettings();
  void OnOpen();
  // The Hexagon option applied to the controls; `showHalfStep` writes the
  // half step (on) or 0 (off) into the turn angle field.
  void ApplyHexagon(bool showHalfStep);
  bool FieldsToRecord(CylinDupValues* out);
};
