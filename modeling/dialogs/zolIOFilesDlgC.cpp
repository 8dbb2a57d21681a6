/*
 * Gives the dialogs that list file filters their common steps: filling the filter lists from two
 * file type tables, wording a filter's extension, turning a line-end choice into characters, and
 * placing and widening the window. PlaceFromLayout records whether the window was centred and
 * WidenWindow reads that, so placing has to come before widening.
 */
#include "dialogs/zolIOFilesDlgC.h"

#include <cstring>
#include <string>
#include <tuple>

#include "base/LanguageText.h"
#include "files/filters/FileTypeTable.h"
#include "ui/DialogWindows.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"

namespace {

constexpr std::uint32_t kFileTypeText = 2699;
// Indexed by the drop-down's item, so the order here is bound to the order in which a dialog adds
// its items.
constexpr const char* kLineEnds[] = {"\r", "\r\n", "\n"};

}  // namespace

bool zolIOFilesDlgC::AddFilter(std::unique_ptr<zolFileFilterC> filter, FilterList& list) {
  if (!filter) return false;
  list.push_back(std::move(filter));
  return true;
}

void zolIOFilesDlgC::BuildFilterLists(FilterList& formats, FilterList& applications, FilterPage* formatPage,
                                      FilterPage* applicationPage, std::int16_t pdfFlag) {
  // A null page is passed on as it is; the import and export dialog does this when it has no
  // window.
  for (const auto& [table, list, page] : {std::tuple{FormatTable(), &formats, formatPage},
                                          std::tuple{ApplicationTable(), &applications, applicationPage}})
    for (const FileTypeRow& row : table)
      if (!(pdfFlag && row.pdf)) AddFilter(MakeRowFilter(row, page), *list);
}

std::string zolIOFilesDlgC::FilterExtensionText(const zolFileFilterC& filter) {
  return LanguageText(kFileTypeText) + " (*." + filter.GetExtension() + ")";
}

void zolIOFilesDlgC::ShowFilterExtension(std::int32_t textControlId, const zolFileFilterC& filter) {
  if (zolControl* text = FindControlById(textControlId)) text->SetText(FilterExtensionText(filter).c_str());
}

const char* zolIOFilesDlgC::LineEndOfDropDown(std::int32_t dropDownId, char* buffer, std::size_t size) const {
  auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(dropDownId));
  std::int32_t index = -1;
  char text[64] = {};
  if (!list || !list->GetSelection(&index, text, sizeof text) || index < 0 || index > 2) index = 1;
  const char* lineEnd = kLineEnds[index];
  // The terminator needs room too, so "\r\n" takes a size of at least 3. Otherwise the buffer is
  // left untouched, and callers must therefore use the returned pointer.
  if (!buffer || size <= std::strlen(lineEnd)) return lineEnd;
  std::strncpy(buffer, lineEnd, size - 1);
  buffer[size - 1] = '\0';
  return buffer;
}

void zolIOFilesDlgC::PlaceFromLayout() {
  centred_ = LoadLayout(0, 0) == 0;
  if (centred_) LoadLayout(0x10000000, 0);
}

void zolIOFilesDlgC::WidenWindow(int by) {
  zolRect outer;
  if (!by || !sysObj || !WindowGetRect(sysObj, &outer, false)) return;
  // An odd amount is split without loss: widening a centred window by 7 moves the left edge by 3
  // and the right edge by 4.
  const int left = centred_ ? by / 2 : 0;
  outer.left = static_cast<std::int16_t>(outer.left - left);
  outer.right = static_cast<std::int16_t>(outer.right + by - left);
  WindowSetRect(sysObj, outer, false);
}
