#pragma once
// The Convert Files dialog: the input file type and the output file type,
// each listed with its filter's options beside it, the line ends of text
// outputs and whether a whole folder is converted. OK keeps the choice in
// the section "Convert" of the dialog settings file and runs the
// conversion (ConversionRun.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/DialogFilterPage.h"
#include "files/filters/FilterList.h"
#include "ui/zolDialog.h"

class zolConvertFilesDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kDialogId = 101;
  static constexpr std::int32_t kInputList = 2, kOutputList = 4;
  static constexpr std::int32_t kInputListBox = 6, kInputOptionsBox = 8, kOutputListBox = 10,
                                kOutputOptionsBox = 12;
  static constexpr std::int32_t kInputNoOptions = 30, kOutputNoOptions = 31;
  static constexpr std::int32_t kLineEndBox = 14, kLineEndList = 17, kFolderCheck = 25;
  static constexpr std::int32_t kOk = 98, kCancel = 99;

  explicit zolConvertFilesDlgC(std::uint32_t flags = kDlgModal);
  ~zolConvertFilesDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;

  // The line end the drop-down chooses: "\r", "\r\n" or "\n"; "\r\n"
  // without a choice.
  const char* GetLineEnd() const;
  // Shows the line-end choice while the output filter writes text.
  void RefreshLineEndControls(std::int16_t reason);
  // The first filter of the list (kInputList or kOutputList) listed under
  // exactly that text; null for none.
  zolFileFilterC* FindFilter(const char* text, std::int32_t listId) const;
  zolFileFilterC* CurrentInput() const { return input_; }
  zolFileFilterC* CurrentOutput() const { return output_; }
  // The last conversion's answer (-1 before OK).
  std::int16_t Converted() const { return converted_; }

 private:
  class SidePage;
  void Open();
  void Activate(std::int32_t listId);
  void SaveSettings();
  void Accept();
  void FitOptions(int pageRight);

  std::unique_ptr<SidePage> inputPage_, outputPage_;
  FilterList inputFilters_, outputFilters_;
  zolFileFilterC* input_ = nullptr;
  zolFileFilterC* output_ = nullptr;
  std::int16_t converted_ = -1;
  // The right edges of the pages shown, and how far the right column moved.
  int inputRight_ = 0, outputRight_ = 0, shift_ = 0;
};

// The File menu's Convert Files command; true when a conversion ran.
bool RunConvertFilesDlg();
// Scripted runs and tests answer the dialog: it is built and opened, the
// answerer may choose in it, and its answer ends it (1 as OK, 0 as Cancel).
// An empty function restores the user.
using ConvertFilesDlgAnswerer = std::function<int(zolConvertFilesDlgC& dialog)>;
void SetConvertFilesDlgAnswerer(ConvertFilesDlgAnswerer answerer);
