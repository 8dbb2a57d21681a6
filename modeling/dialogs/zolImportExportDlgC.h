#pragma once
// The Import and Export dialog: the filters listed by file format on one tab
// and by application on the other, the chosen filter's options beside its
// list, the selection-only and one-file-per-object switches and the line
// ends of text outputs. OK keeps the choice ("CurFilter") and the filter's
// options and runs the import or export. In attach mode the dialog only
// chooses a format for a file attached to a PDF, written later through
// ExportToFile.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "dialogs/DialogFilterPage.h"
#include "dialogs/zolIOFilesDlgC.h"
#include "ui/zolCtlPage.h"

class zolTabPgMgrControl;

// A tab page of the dialog: showing it gives the focus to its first field.
class zolImportExportCtlPg : public zolCtlPage {
 public:
  using zolCtlPage::zolCtlPage;
  void Activate(std::int16_t show, std::int16_t focus) override;
};

class zolImportExportDlgC : public zolIOFilesDlgC {
 public:
  static constexpr std::int32_t kDialogId = 100, kTabs = 7, kFormatsPageId = 10, kApplicationsPageId = 11;
  static constexpr std::int32_t kFormatsListBox = 1, kApplicationsListBox = 2, kFormatsOptionsBox = 3,
                                kApplicationsOptionsBox = 4, kLineEndBox = 5, kFormatsList = 8,
                                kApplicationsList = 9, kSelectionOnly = 12, kEachObject = 14, kLineEndList = 16,
                                kOk = 98, kCancel = 99;
  // The two placeholders have no id of their own in the layout.
  static constexpr std::int32_t kFormatsPlaceholder = 20, kApplicationsPlaceholder = 21;
  static constexpr std::size_t kKeptText = 32;

  // mode 1 imports, 0 exports; attach mode chooses a format for a file
  // attached to a PDF (its parent's window is the reference of its place).
  zolImportExportDlgC(zolUserObj* parent, std::int16_t mode, std::uint32_t styleFlags, std::int16_t attachFlag);
  ~zolImportExportDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  bool AddFormatFilter(std::unique_ptr<zolFileFilterC> filter, std::int16_t selector) override;
  bool AddApplicationFilter(std::unique_ptr<zolFileFilterC> filter);
  void RefreshLineEndControls(std::int16_t reason) override;
  const char* GetLineEnd(char* buffer, std::size_t size) const override;

  zolFileFilterC* FindFormatFilter(const char* description) const;
  zolFileFilterC* FindApplicationFilter(const char* description) const;
  // The document's name before its first ".", then the filter's extension.
  std::string GetAttachFileName() const;
  // Writes the chosen format to the file; true when the filter succeeded.
  bool ExportToFile(const char* fileName);

  bool IsImport() const { return mode_ == 1; }
  bool IsAttach() const { return attach_ != 0; }
  zolFileFilterC* CurrentFilter() const { return current_; }
  const FilterList& Formats() const { return formats_; }
  const FilterList& Applications() const { return applications_; }
  // Calls by key go to the current filter's page.
  FilterPage& CurrentPage() const;
  // The answer of the last run filter (-1 before any ran).
  std::int16_t Ran() const { return ran_; }

 private:
  class OptionsPage;
  void Open();
  void FillList(std::int32_t listId);
  void RestoreSelection();
  void SelectCurrentFrom(std::int32_t listId);
  void HideAllOptions();
  void TabChanged();
  void FitOptions(int pageRight);
  void FitWidestPage(const FilterList& filters);
  void StoreChoice();
  void Accept();
  void RunFilter();
  OptionsPage& PageOf(const zolFileFilterC* filter) const;

  std::int16_t mode_;
  std::int16_t attach_;
  std::string formatsPageName_, applicationsPageName_;
  zolTabPgMgrControl* tabs_ = nullptr;
  std::unique_ptr<OptionsPage> formatsOptions_, applicationsOptions_;
  FilterList formats_, applications_;
  zolFileFilterC* current_ = nullptr;
  std::int16_t ran_ = -1;
  int shift_ = 0;  // how far the right column moved for a wide page
};

// The File menu's Import and Export commands; true when the filter ran and
// succeeded.
bool RunImportDlg();
bool RunExportDlg();
// Scripted runs and tests answer the dialog: it is built and opened, the
// answerer may choose in it, and its answer ends it (1 as OK, 0 as Cancel).
// An empty function restores the user.
using ImportExportDlgAnswerer = std::function<int(zolImportExportDlgC& dialog)>;
void SetImportExportDlgAnswerer(ImportExportDlgAnswerer answerer);
// Runs the dialog: modally, or opened and answered by the answerer. The
// dialog's answer (1 after OK).
std::int16_t RunImportExportDialog(zolImportExportDlgC& dialog);
// Makes and runs the dialog in attach mode above its parent. The dialog
// after OK, which then writes the attachment; null otherwise.
std::shared_ptr<zolImportExportDlgC> ChooseAttachmentFormat(zolUserObj* parent);
