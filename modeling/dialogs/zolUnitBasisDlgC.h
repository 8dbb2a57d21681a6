#pragma once
// The unit basis of one frame row: the tolerance applies per unit length
// or per unit area, given by one or two lengths. The dialog edits a copy and
// writes it back only on accept.
#include <cstdint>

#include "dimensions/GDTFrameData.h"
#include "ui/zolDialog.h"

class zolUnitBasisDlgC : public zolDialog {
 public:
  enum ControlId : std::int32_t {
    kKindGroup = 101, kNone = 102, kPerLength = 103, kPerArea = 104, kTolerance = 105, kSlash = 106,
    kFirstLength = 107, kTimes = 108, kSecondLength = 109
  };

  // The tolerance is shown as given, in the document's unit.
  zolUnitBasisDlgC(zolUserObj* parent, double tolerance, GDTUnitBasis* basis, std::uint32_t value,
                   std::uint32_t style);
  ~zolUnitBasisDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  void UpdateBasisFields();
  // Reads the used lengths into the copy; the accept button follows.
  bool ValidateBasis();

  const GDTUnitBasis& Working() const { return working; }

 private:
  void FocusField(std::int32_t id);

  double tolerance;
  GDTUnitBasis* caller;
  GDTUnitBasis working;
};
