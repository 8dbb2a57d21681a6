#pragma once
// The results of an IGES translation: for five kinds of item the number
// found in the file, the number converted and the converted share.
#include <cstdint>

#include "ui/zolDialog.h"

struct IgesStatistics;

class zolIGESResultsDlgC : public zolDialog {
 public:
  // The row's label; its total, converted and percent texts follow it.
  static constexpr std::int32_t kFirstRow = 101, kRowCount = 5, kNote = 121;
  zolIGESResultsDlgC(const IgesStatistics& statistics, std::uint32_t value, std::uint32_t style);
  ~zolIGESResultsDlgC() override;
  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  // The rows as the dialog shows them on opening.
  void ShowStatistics();

 private:
  const IgesStatistics& statistics_;
};

// The share of converted items in percent, cut towards zero; 0 for none found.
int IgesConvertedPercent(int total, int converted);

// Makes the IGES import show its results in the dialog.
void InstallIgesResultsDialog();
