#pragma once
// The object counts dialog: a mode drop-down, the 19 kind counts of the
// current document and three memory figures. It changes nothing but the
// remembered mode, which OK stores.
#include <cstdint>
#include <functional>
#include <string>

#include "dialogs/ObjectCounts.h"
#include "ui/zolDialog.h"

class zolObjectCountDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kModeList = 101, kFirstLabel = 103, kMemoryGroup = 142, kMemoryValue = 144,
                                kFacetValue = 146, kPointValue = 148;

  zolObjectCountDlgC(std::uint32_t value, std::uint32_t style);
  ~zolObjectCountDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  const ObjectCountModel& Model() const { return model_; }

 private:
  void ShowCounts();

  ObjectCountModel model_;
};

// The name of count mode 0 to 4; empty after the last.
std::string ObjectCountModeName(int mode);
// The mode stored by the last OK: the index of the stored name, else 0.
int StoredObjectCountMode();
void StoreObjectCountMode(int mode);

// Runs the dialog; 1 after OK (the mode stored), 0 otherwise or when no
// dialog can be shown.
std::int16_t RunObjectCountDlg();

// Answers in place of the user: it sees the counts (starting at the stored
// mode), may choose other modes and returns the dialog's result.
using ObjectCountDlgAnswerer = std::function<std::int16_t(ObjectCountModel& model)>;
void SetObjectCountDlgAnswerer(ObjectCountDlgAnswerer answerer);
