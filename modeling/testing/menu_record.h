#pragma once
// Test helper: records what the model asks of the menus (texts, check marks,
// enabled states) while it lives, in place of a menu bar.
#include <map>
#include <string>
#include <utility>

#include "base/MenuState.h"

namespace zoltest {

class MenuRecord {
 public:
  struct Item {
    std::string text;
    bool checked = false;
    bool enabled = true;
  };

  MenuRecord() : saved_(GetMenuStateHooks()) {
    current_ = this;
    MenuStateHooks hooks;
    hooks.enableItem = [](short m, short i, bool on) { current_->items_[{m, i}].enabled = on; };
    hooks.checkItem = [](short m, short i, bool on) { current_->items_[{m, i}].checked = on; };
    hooks.setItemText = [](short m, short i, const char* t) { current_->items_[{m, i}].text = t ? t : ""; };
    SetMenuStateHooks(hooks);
  }
  ~MenuRecord() {
    SetMenuStateHooks(saved_);
    current_ = nullptr;
  }
  MenuRecord(const MenuRecord&) = delete;
  MenuRecord& operator=(const MenuRecord&) = delete;

  const Item& operator()(short menu, short item) { return items_[{menu, item}]; }
  bool Checked(short menu, short item) { return items_[{menu, item}].checked; }
  // The checked items of one menu, in item order.
  std::string CheckedItems(short menu) const {
    std::string out;
    for (const auto& [key, item] : items_)
      if (key.first == menu && item.checked) out += (out.empty() ? "" : ",") + std::to_string(key.second);
    return out;
  }
  void Clear() { items_.clear(); }

 private:
  static inline MenuRecord* current_ = nullptr;
  MenuStateHooks saved_;
  std::map<std::pair<short, short>, Item> items_;
};

}  // namespace zoltest
