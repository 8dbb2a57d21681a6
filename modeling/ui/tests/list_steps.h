#pragma once
// What a user does with a dialog's list box, for the tests: its texts, and
// choosing an entry by its text (the dialog hears the selection change).
#include <string>
#include <vector>

#include "ui/zolDialog.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"

namespace uitest {

// The texts of a list box, or of another list kind (a drop-down) named.
template <class List = zolListControl>
std::vector<std::string> ListItems(const zolDialog& dialog, std::int32_t id) {
  std::vector<std::string> items;
  auto* list = dynamic_cast<List*>(dialog.FindControlById(id));
  std::int32_t count = 0;
  if (list) list->GetCount(&count);
  for (int i = 0; i < count; ++i) {
    char text[64] = {};
    list->GetItemText(i, text, sizeof text);
    items.emplace_back(text);
  }
  return items;
}

// False when the list has no entry of that text.
inline bool ChooseListText(zolDialog& dialog, std::int32_t id, const std::string& text) {
  auto* list = dynamic_cast<zolListControl*>(dialog.FindControlById(id));
  if (!list || !list->SelectText(text.c_str())) return false;
  zolEvent changed(LIST_SELCHANGE, kGroupList, list);
  dialog.DispatchEvent(id, &changed);
  return true;
}

}  // namespace uitest
