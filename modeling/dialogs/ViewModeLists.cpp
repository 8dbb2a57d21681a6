/*
 * Builds a dialog's drop-down from a table of code and text pairs, binds the caller's variable to
 * it, and reads back which place in a list is selected.
 */
#include "dialogs/ViewModeLists.h"

#include "base/LanguageText.h"
#include "ui/zolDialog.h"
#include "ui/zolDropDownControl.h"

void AddViewModeList(zolDialog* dialog, std::int32_t id, const zolRect& rect, const ViewModeItem* items,
                     std::size_t count, std::int32_t* bound) {
  auto* list = new zolDropDownControl(dialog, id, kCtlItemData, rect);
  for (std::size_t i = 0; i < count; ++i) list->AddItem(LanguageText(items[i].text).c_str(), items[i].code);
  list->SetDataVariable(bound);
}

int ListPosition(const zolDialog& dialog, std::int32_t id) {
  auto* list = dynamic_cast<zolBaseListControl*>(dialog.FindControlById(id));
  std::int32_t index = -1;
  // A control that is absent or not a list gives the same -1 as no selection.
  if (!list || !list->GetSelection(&index, nullptr, 0)) return -1;
  return static_cast<int>(index);
}
