#pragma once
// The Import and Export dialogs: a list of the filters that go that way, the
// chosen filter's options beside it, OK and Cancel. OK commits the options,
// keeps them in the dialog settings file and runs the filter, which asks for
// its file.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "files/filters/FilterList.h"
#include "files/filters/FilterPage.h"
#include "ui/zolDialog.h"

class zolControl;

class zolFilterDlgC : public zolDialog, public FilterPage {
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

  std::string SettingsFilePath() const override;
  void AddControl(const FilterControlSpec& spec) override;
  bool HasControl(int key) const override;
  double SliderValue(int key) const override;
  void ShowControl(int key, bool show) override;
  void EnableControl(int key, bool enable) override;
  void SetControlText(int key, const std::string& text) override;
  void SetChecked(int key, bool checked) override;
  bool IsChecked(int key) const override;
  void SelectItem(int key, int index) override;
  int SelectedItem(int key) const override;
  std::string SelectedText(int key) const override;

 private:
  // A control of one filter's page, with the rectangle it was laid out in.
  struct PageControl {
    zolControl* control = nullptr;
    FilterControlKind kind = FilterControlKind::StaticText;
    zolRect rect;
  };
  zolControl* Find(int key) const;
  void FitPage();

  bool forImport_;
  FilterList filters_;
  std::vector<zolFileFilterC*> listed_;
  zolFileFilterC* current_ = nullptr;
  bool accepted_ = false;
  // Each filter's keys are its own: the same key of two filters names two
  // controls.
  std::map<std::pair<const zolFileFilterC*, int>, PageControl> byKey_;
  std::map<std::int32_t, int> keyOfId_;
  std::int32_t nextId_ = 1000;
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
