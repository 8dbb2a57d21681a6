#pragma once
// The Title Block command's dialog: a layout of the Layouts folders whose
// title block is brought in, and whether it goes onto a new sheet rather
// than the current one.
#include <cstdint>
#include <string>

#include "base/FolderList.h"
#include "ui/zolDialog.h"

struct TitleBlockChoice {
  std::string layout;
  std::int16_t newSheet = 0;
};

class zolTitleBlockDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kDialogId = 240, kLayout = 241, kNewSheet = 242;
  static constexpr const char* kSettingsName = "Title Block";

  // The choice is not owned; OK fills it.
  explicit zolTitleBlockDlgC(TitleBlockChoice* choice);
  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  void OnOk();

  int LayoutCount() const { return folder_.Count(); }
  std::int32_t LayoutPosition() const { return layoutAt_; }

 private:
  TitleBlockChoice* choice_;
  zolFolder folder_;
  std::int32_t layoutAt_ = 0;
  std::int16_t newSheet_ = 0;
};

// Runs the dialog; true after OK. Without a layout to offer it says so and
// answers false.
bool RunTitleBlockDialog(TitleBlockChoice& choice);
