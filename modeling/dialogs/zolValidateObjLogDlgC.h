#pragma once
// The object check log: the kernel's findings on every selected solid,
// kernel surface and curve, one row each; stepping from entity to entity
// makes the entity of the current row the selection.
#include <cstdint>
#include <functional>

#include "dialogs/ValidateObjLog.h"
#include "ui/zolDialog.h"

class zolValidateObjLogDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kList = 103, kSave = 104, kRepair = 105, kNextEntity = 106, kClose = 107;

  explicit zolValidateObjLogDlgC(std::uint32_t style);
  ~zolValidateObjLogDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  const ValidateObjLog& Log() const { return log_; }

 private:
  void Layout();
  void Fill();
  void SelectRow(int row);
  void OnSelectMessage();
  void UpdateButtons();
  void SaveLog();
  void RepairRow();

  ValidateObjLog log_;
  int current_ = -1;
  std::int32_t highlighted_ = -1;
};

// Makes the entity of a log row the only selection unless its check found
// it damaged-free or it is gone; answers the id now highlighted.
std::int32_t ShowLogRowEntity(const ValidateMsg& row, std::int32_t highlighted);

// The question and the report of a repair: whether to repair all damaged
// objects, and the number repaired.
bool AskRepairAll(int damaged);
void ReportRepair(int repaired);

// Runs the dialog over the selection (nothing without one); 1 when closed.
std::int16_t RunValidateObjLogDlg(std::uint32_t style);

// Answers in place of the user with the log as the dialog shows it.
using ValidateObjLogDlgAnswerer = std::function<std::int16_t(ValidateObjLog& log)>;
void SetValidateObjLogDlgAnswerer(ValidateObjLogDlgAnswerer answerer);
