#pragma once
// The Import and Export dialogs: a list of the filters that go that way, the
// chosen filter's options beside it, OK and Cancel. OK commits the options,
// keeps them in the dialog settings file and runs the filter, which asks for
// its file.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/DialogFilterPage.h"
#include "files/filters/FilterList.h"
#include "ui/zolDialog.h"

class zolControl;

class zolFilterDlgC : public zolDialog, public DialogFilterPage {
 public:
  static constexpr std::int32_t kListId = 10;
  static constexpr std::int32_t kListLabelId = 11;
  static constexpr std::int32_t kNoOptionsId = 12;
  static constexpr std::int32_t kOkId = 1;
  static constexpr std::int32_t kCancelId = 2;

  explicit zolFilterDlgC(bool forImport);
  ~zolFilterDlgC() override;

  // The filter chosen when the dialog closed with OK, else null.
  zolFileFilterC* Chosen() const { return accepted_ ? current_ : nullptr; }
  void Choose(int index);
  void DoDialog(std::int32_t controlId, zolEvent* event) override;

  // Calls by key go to the chosen filter's page, as the filters make them.
  using DialogFilterPage::EnableControl;
  using DialogFilterPage::HasControl;
  using DialogFilterPage::IsChecked;
  using DialogFilterPage::SelectedItem;
  using DialogFilterPage::SelectedText;
  using DialogFilterPage::SelectItem;
  using DialogFilterPage::SetChecked;
  using DialogFilterPage::SetControlText;
  using DialogFilterPage::ShowControl;
  using DialogFilterPage::SliderValue;

 private:
  void FitPage();

  bool forImport_;
  FilterList filters_;
  std::vector<zolFileFilterC*> listed_;
  zolFileFilterC* current_ = nullptr;
  bool accepted_ = false;
};

// The File menu's Import and Export commands; true when a filter ran and
// succeeded.
bool RunImportFilterDlg();
bool RunExportFilterDlg();

// Scripted runs and tests answer the dialog: given the direction and the
// listed descriptions, the index of the filter to run (-1 cancels). The
// filter then runs without an options page. An empty function restores the
// dialog.
using FilterDlgAnswerer = std::function<int(bool forImport, const std::vector<std::string>& descriptions)>;
void SetFilterDlgAnswerer(FilterDlgAnswerer answerer);
