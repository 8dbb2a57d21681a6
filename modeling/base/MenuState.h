#pragma once
// Menu items whose state follows the model: the Edit menu's Undo, Redo and
// Resolve Links, the work-plane menu's check marks. The model says what
// changed; the shell's menu bar shows it. Headless, nothing is shown.
constexpr short kEditMenuId = 130;
constexpr short kUndoMenuItem = 1;
constexpr short kRedoMenuItem = 2;
constexpr short kPasteItem = 12;
constexpr short kResolveLinksItem = 22;
constexpr short kRemoveLinksItem = 24;

struct MenuStateHooks {
  void (*enableItem)(short menuId, short item, bool on) = nullptr;
  void (*checkItem)(short menuId, short item, bool on) = nullptr;
  void (*setItemText)(short menuId, short item, const char* text) = nullptr;
};

void SetMenuStateHooks(const MenuStateHooks& hooks);

void MenuEnableItem(short menuId, short item, bool on);
void MenuCheckItem(short menuId, short item, bool on);
void MenuSetItemText(short menuId, short item, const char* text);
