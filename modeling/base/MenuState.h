#pragma once
// Menu items whose state follows the model and the open documents: the File
// menu's Save and Revert, the Edit menu's Undo, Redo and Resolve Links, the
// work-plane menu's check marks, and which menu bar the frame shows. The
// lower libraries say what changed; the shell's menu bar shows it.
// Headless, nothing is shown.
#include <string>

constexpr short kFileMenuId = 129;
constexpr short kEditMenuId = 130;
constexpr short kUndoMenuItem = 1;
constexpr short kRedoMenuItem = 2;
constexpr short kPasteItem = 12;
constexpr short kCopyToExchangeItem = 14;
constexpr short kPasteFromExchangeItem = 15;
constexpr short kChangeTypeItem = 19;
constexpr short kResolveLinksItem = 22;
constexpr short kRemoveLinksItem = 24;

struct MenuStateHooks {
  void (*enableItem)(short menuId, short item, bool on) = nullptr;
  void (*checkItem)(short menuId, short item, bool on) = nullptr;
  void (*setItemText)(short menuId, short item, const char* text) = nullptr;
  // The document bar while a drawing window is open, else the no-document bar.
  void (*showForDocuments)(bool anyDocument) = nullptr;
  // Rebuilds the menus that follow the current document (the work-plane
  // menu's planes) after a document became current.
  void (*refreshForDocument)() = nullptr;
};

const MenuStateHooks& GetMenuStateHooks();

void SetMenuStateHooks(const MenuStateHooks& hooks);

// A text from data (a pen weight's name, a user's pen style) as a menu entry
// shows it: its own '&' doubled and a mnemonic on its first letter or digit.
std::string MenuTextWithMnemonic(const std::string& text);
// A menu text as it reads outside a menu (a palette's title): without the
// '&' that marks its mnemonic, a doubled "&&" read as one '&'.
std::string MenuTextShown(const std::string& text);

void MenuEnableItem(short menuId, short item, bool on);
void MenuCheckItem(short menuId, short item, bool on);
void MenuSetItemText(short menuId, short item, const char* text);
void MenuShowForDocuments(bool anyDocument);
void MenuRefreshForDocument();
