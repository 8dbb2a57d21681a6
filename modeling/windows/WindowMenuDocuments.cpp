#include "windows/WindowMenuDocuments.h"

#include <map>
#include <string>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "windows/system/Window.h"

namespace {

// How many items each menu's last listing appended (its separator too).
std::map<NativeMenu, int> gListed;

std::vector<Window*> ListedWindows() {
  std::vector<Window*> listed;
  for (short i = 0; i < Window::Count() && static_cast<int>(listed.size()) < kMostListedDocuments; ++i)
    if (Window* w = Window::At(i); w && w->kind == kDrawingWindow) listed.push_back(w);
  return listed;
}

// A title's own ampersands are shown, not taken for the item's key.
std::string ItemText(int number, const std::string& title) {
  std::string text = "&" + std::to_string(number) + " ";
  for (const char c : title) {
    if (c == '&') text += '&';
    text += c;
  }
  return text;
}

}  // namespace

void ListDocumentsInWindowMenu(NativeMenu windowMenu) {
  int& listed = gListed[windowMenu];
  for (; listed > 0; --listed) MenuDeleteItem(windowMenu, MenuGetItemCount(windowMenu));
  const std::vector<Window*> windows = ListedWindows();
  if (windows.empty() || !MenuAppendSeparator(windowMenu)) return;
  listed = 1;
  for (std::size_t i = 0; i < windows.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    if (!MenuAppendItem(windowMenu, static_cast<std::uint16_t>(kFirstDocumentCommand + i),
                        ItemText(number, Window::TitleOf(*windows[i])).c_str(), 0, 0))
      return;
    ++listed;
    if (globals && windows[i]->id == globals->CurDrawWindow)
      MenuCheckItem(windowMenu, MenuGetItemCount(windowMenu), true);
  }
}

bool ActivateListedDocument(std::uint16_t commandId) {
  if (commandId < kFirstDocumentCommand || commandId >= kFirstDocumentCommand + kMostListedDocuments) return false;
  const std::vector<Window*> windows = ListedWindows();
  const std::size_t index = commandId - kFirstDocumentCommand;
  if (index < windows.size()) Window::ActivateById(windows[index]->id, 2);
  return true;
}
