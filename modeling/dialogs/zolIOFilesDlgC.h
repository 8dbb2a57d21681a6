#pragma once
// The base of the dialogs that list file filters (Import, Export, Convert
// Files): it builds one filter per row of the file type tables on the
// dialog's pages and fixes how filters and their dialog talk: a filter whose
// options switch its output between text and binary asks the dialog to
// refresh its line-end choice, and asks it for the chosen line end.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "files/filters/FilterList.h"
#include "ui/zolDialog.h"

class FilterPage;

class zolIOFilesDlgC : public zolDialog {
 public:
  using zolDialog::zolDialog;

  // Appends the filter to the list; false for a null filter.
  virtual bool AddFilter(std::unique_ptr<zolFileFilterC> filter, FilterList& list);
  // Appends the filter to the format list of that way (0 input, else output).
  virtual bool AddFormatFilter(std::unique_ptr<zolFileFilterC> filter, std::int16_t selector) = 0;
  // Reason 1: the current output filter's text output flag changed.
  virtual void RefreshLineEndControls(std::int16_t reason) = 0;
  // The chosen line end; copied into the buffer when it fits there.
  virtual const char* GetLineEnd(char* buffer, std::size_t size) const = 0;

  // One filter per row of the format table into formats, with its options
  // on formatPage, then per row of the application table into applications;
  // without the PDF rows when pdfFlag is set.
  void BuildFilterLists(FilterList& formats, FilterList& applications, FilterPage* formatPage,
                        FilterPage* applicationPage, std::int16_t pdfFlag);
  // Sets the text control to "<2699> (*.<extension>)".
  void ShowFilterExtension(std::int32_t textControlId, const zolFileFilterC& filter);
  static std::string FilterExtensionText(const zolFileFilterC& filter);

 protected:
  // The line end the drop-down's item chooses: 0 "\r", 1 "\r\n", 2 "\n";
  // "\r\n" without a choice. Copied into the buffer when it fits there.
  const char* LineEndOfDropDown(std::int32_t dropDownId, char* buffer, std::size_t size) const;
  // Puts the dialog where it was last closed, or else centred on the
  // drawing window.
  void PlaceFromLayout();
  // Widens the window by that many pixels: about its middle when it was
  // centred, else to the right.
  void WidenWindow(int by);

 private:
  bool centred_ = false;
};
