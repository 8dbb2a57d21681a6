#include "base/MenuState.h"

#include <cctype>

namespace {

MenuStateHooks gMenuStateHooks;

}  // namespace

void SetMenuStateHooks(const MenuStateHooks& hooks) { gMenuStateHooks = hooks; }

const MenuStateHooks& GetMenuStateHooks() { return gMenuStateHooks; }

std::string MenuTextWithMnemonic(const std::string& text) {
  std::string out;
  bool marked = false;
  for (const char c : text) {
    if (c == '&') {
      out += "&&";
      continue;
    }
    if (!marked && std::isalnum(static_cast<unsigned char>(c))) {
      out += '&';
      marked = true;
    }
    out += c;
  }
  return out;
}

std::string MenuTextShown(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

void MenuEnableItem(short menuId, short item, bool on) {
  if (gMenuStateHooks.enableItem) gMenuStateHooks.enableItem(menuId, item, on);
}

void MenuCheckItem(short menuId, short item, bool on) {
  if (gMenuStateHooks.checkItem) gMenuStateHooks.checkItem(menuId, item, on);
}

void MenuSetItemText(short menuId, short item, const char* text) {
  if (gMenuStateHooks.setItemText) gMenuStateHooks.setItemText(menuId, item, text);
}

void MenuShowForDocuments(bool anyDocument) {
  if (gMenuStateHooks.showForDocuments) gMenuStateHooks.showForDocuments(anyDocument);
}

void MenuRefreshForDocument() {
  if (gMenuStateHooks.refreshForDocument) gMenuStateHooks.refreshForDocument();
}
