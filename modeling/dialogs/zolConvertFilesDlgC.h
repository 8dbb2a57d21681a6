#pragma once
// The Convert Files dialog: the input file type and the output file type,
// each on two tabs (by file format and by application) with the chosen
// filter's options beside its list, the line ends of text outputs and
// whether a whole folder is converted. OK keeps the choice in
// the section "Convert" of the dialog settings file and runs the
// conversion (ConversionRun.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/DialogFilterPage.h"
#include "dialogs/zolIOFilesDlgC.h"

class zolTabPgMgrControl;

class zolConvertFilesDlgC : public zolIOFilesDlgC {
 public:
  static constexpr std::int32_t kDialogId = 101;
  // The lists: formats and applications of the input, then of the output.
  static constexpr std::int32_t kInputList = 2, kInputApplicationList = 3, kOutputList = 4,
                                kOutputApplicationList = 5;
  static constexpr std::int32_t kInputTabs = 19, kOutputTabs = 20, kInputFormatsPage = 21, kOutputFormatsPage = 22,
                                kInputApplicationsPage = 23, kOutputApplicationsPage = 24;
  static constexpr std::int32_t kInputListBox = 6, kInputApplicationListBox = 7, kInputOptionsBox = 8,
                                kInputApplicationOptionsBox = 9, kOutputListBox = 10,
                                kOutputApplicationListBox = 11, kOutputOptionsBox = 12,
                                kOutputApplicationOptionsBox = 13;
  // The placeholders of the four pages, by list id + 28.
  static constexpr std::int32_t kInputNoOptions = 30, kInputApplicationNoOptions = 31, kOutputNoOptions = 32,
                                kOutputApplicationNoOptions = 33;
  static constexpr std::int32_t kLineEndBox = 14, kLineEndList = 17, kFolderCheck = 25;
  static constexpr std::int32_t kOk = 98, kCancel = 99;

  explicit zolConvertFilesDlgC(std::uint32_t flags = kDlgModal);
  ~zolConvertFilesDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  bool AddFormatFilter(std::unique_ptr<zolFileFilterC> filter, std::int16_t selector) override;

  // The line end the drop-down chooses: "\r", "\r\n" or "\n"; "\r\n"
  // without a choice.
  const char* GetLineEnd(char* buffer, std::size_t size) const override;
  const char* GetLineEnd() const { return GetLineEnd(nullptr, 0); }
  // Shows the line-end choice while the output filter writes text.
  void RefreshLineEndControls(std::int16_t reason) override;
  // The first filter of the list (kInputList to kOutputApplicationList)
  // listed under exactly that text; null for none.
  zolFileFilterC* FindFilter(const char* text, std::int32_t listId) const;
  zolFileFilterC* CurrentInput() const { return input_; }
  zolFileFilterC* CurrentOutput() const { return output_; }
  // The last conversion's answer (-1 before OK).
  std::int16_t Converted() const { return converted_; }

 private:
  class SidePage;
  void Open();
  void Activate(std::int32_t listId);
  void TabChanged(std::int32_t tabsId);
  void ActivateTab(std::int32_t tabsId, const std::string& tabName);
  void SaveSettings();
  void Accept();
  void FitOptions(int pageRight);
  const FilterList* ListFilters(std::int32_t listId) const;

  std::string formatsPageName_, applicationsPageName_;
  zolTabPgMgrControl* inputTabs_ = nullptr;
  zolTabPgMgrControl* outputTabs_ = nullptr;
  std::unique_ptr<SidePage> inputPage_, outputPage_;
  FilterList inputFormats_, inputApplications_, outputFormats_, outputApplications_;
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
