#pragma once
// The "BOM Settings" dialog asked before a bill-of-materials table is
// placed: the table's text height, the corner of the table the insertion
// point holds (1 to 4 clockwise from the top left) and the row order.
#include <cstdint>

#include "ui/zolDialog.h"

struct BomSettings;

class zolBOMOptsDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kHeightLabel = 101, kHeight = 102, kTopLeft = 103, kTopRight = 104,
                                kBottomLeft = 105, kBottomRight = 106, kRowOrder = 108;

  zolBOMOptsDlgC(double height, std::int16_t option, std::int16_t corner);
  ~zolBOMOptsDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;

  // What OK took; unchanged after Cancel.
  double height;
  std::int16_t option;
  std::int16_t corner;

 private:
  void OnOpen();
  void OnOk();
  // OK waits for a height above 0 (a text that is no number keeps the
  // last height and does not hold OK back).
  void UpdateOkButton();
};

// Runs the dialog over the values (the settings seam proposes the height
// last confirmed); on OK writes height, option and corner back. False on
// Cancel or when no dialog can be shown.
bool RunBomSettingsDlg(BomSettings* values);

// Makes the BOM table commands ask through this dialog.
void InstallBomSettingsDlg();
