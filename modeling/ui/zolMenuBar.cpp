#include "ui/zolMenuBar.h"

zolMenuBar* gMenuBar = nullptr;
zolMenuBar* gMenuBar2 = nullptr;

void zolMenuItem::Invoke() const {
  if (callback_) callback_(menuId_, item_);
}

zolMenuItem* zolMenu::AddItem(short item, const std::string& text, MenuCallback callback) {
  items_.push_back(std::make_unique<zolMenuItem>(menuId_, item, text, callback));
  return items_.back().get();
}

zolMenu* zolMenu::AddSubMenu(short menuId, const std::string& title) {
  subMenus_.push_back(std::make_unique<zolMenu>(menuId, title));
  return subMenus_.back().get();
}

zolMenu* zolMenu::FindSubMenu(short menuId) {
  for (auto& sub : subMenus_) {
    if (sub->menuId_ == menuId) return sub.get();
    if (zolMenu* found = sub->FindSubMenu(menuId)) return found;
  }
  return nullptr;
}

zolMenuItem* zolMenu::FindItem(std::uint16_t commandId) {
  for (auto& item : items_)
    if (item->CommandId() == commandId) return item.get();
  for (auto& sub : subMenus_)
    if (zolMenuItem* found = sub->FindItem(commandId)) return found;
  return nullptr;
}

zolMenuItem* zolMenuBar::Find(short menuId, short item) {
  return root_.FindItem(static_cast<std::uint16_t>(menuId * 256 + item));
}

void zolMenuBar::CheckItem(short menuId, short item, bool checked) {
  if (zolMenuItem* i = Find(menuId, item)) i->SetChecked(checked);
}

void zolMenuBar::EnableItem(short menuId, short item, bool enabled) {
  if (zolMenuItem* i = Find(menuId, item)) i->SetEnabled(enabled ? 1 : 0);
}

void zolMenuBar::AttachToFrame(zolMenuBar* bar, short flag) {
  for (zolMenuBar* b : {gMenuBar, gMenuBar2})
    if (b) b->active_ = false;
  if (bar && flag == 1) bar->active_ = true;
}

short zolMenuBar::DispatchCommand(std::uint16_t commandId) {
  zolMenuItem* item = root_.FindItem(commandId);
  if (!item) return 0;
  if (item->IsEnabled()) item->Invoke();
  return 1;
}

namespace {

void AddFileMenu(zolMenuBar& bar, MenuCallback dispatcher) {
  zolMenu* file = bar.GetMenu()->AddSubMenu(129, "File");
  const struct {
    short item;
    const char* text;
  } items[] = {{1, "New"}, {2, "Open..."}, {4, "Close"}, {5, "Save"}, {6, "Save As..."}, {7, "Revert"}, {22, "Quit"}};
  for (const auto& i : items) file->AddItem(i.item, i.text, dispatcher);
}

}  // namespace

void BuildMenuBars(MenuCallback dispatcher) {
  DestroyMenuBars();
  gMenuBar = new zolMenuBar;
  gMenuBar2 = new zolMenuBar;
  AddFileMenu(*gMenuBar, dispatcher);
  AddFileMenu(*gMenuBar2, dispatcher);
}

void DestroyMenuBars() {
  delete gMenuBar;
  delete gMenuBar2;
  gMenuBar = gMenuBar2 = nullptr;
}
