#pragma once
// The context menu of a right click in the current drawing window: which
// entities it is about (the targets), and the menu of several targets with
// its sub-menus. Menus and items are numbered menu id × 256 + item number;
// a separator takes an item number of its own.
#include <cstdint>
#include <vector>

class EntData;
class PopupMenuBuilder;
class zolMenu;

// The entities a context menu is about, in order; borrowed, never owned.
using ContextTargets = std::vector<EntData*>;

namespace ContextMenuId {
constexpr int kTop = 34;
constexpr int kDisplayLevel = 37;
constexpr int kLayer = 38;
constexpr int kColor = 40;
constexpr int kPenStyle = 43;
constexpr int kRemovePenStyle = 44;
constexpr int kEditPenStyle = 45;
constexpr int kPenWeight = 46;
constexpr int kLinePattern = 47;
}  // namespace ContextMenuId

// Items of the top-level menu of several targets.
namespace ContextItem {
constexpr int kHide = 1;
constexpr int kHideOthers = 2;
constexpr int kEditObject = 4;
constexpr int kSymbol = 5;
constexpr int kFirstInfo = 7;
}  // namespace ContextItem

// The square of side `side` centred on the click (half the side rounded down).
struct ContextPickBox {
  short left = 0, top = 0, right = 0, bottom = 0;
};
ContextPickBox ComputeContextPickBox(short x, short y, short side);

// A right click at the client position (x, y) of the current drawing window:
// finds the targets and opens the menu of one entity, of several, or of the
// empty view; the chosen command runs before it returns.
void BuildContextMenu(short x, short y);
// The menu of the targets (at least one) at the screen point (x, y). One
// target goes to the menu of one entity when that menu is installed.
void BuildSelectionMenu(const ContextTargets& targets, EntData* entity, short flags, short x, short y);

// The head that the menus of one and of several targets share: Hide, Hide
// Others, a separator and the display-level, pen-style, colour, weight,
// line-pattern and layer sub-menus. Answers the layer sub-menu, which its
// handler needs (the caller deletes it when the pop-up did not take it).
zolMenu* AddContextMenuHead(const ContextTargets& targets, PopupMenuBuilder& builder);
// Runs a choice in one of those sub-menus; false for another menu id.
bool OnContextSubMenu(const ContextTargets& targets, int menuId, int item, zolMenu* layerMenu);
// The symbol command on the selection, unless a symbol is being edited; a
// failure is told in a message box.
void RunContextSymbolCommand();

// What the context menus reach of menus built elsewhere. Every hook may be
// null: then the menu of one entity is the menu of several, the empty view
// has no menu, the pen sub-menus are left out, and a pick among several
// candidates takes the first (or, given the earlier selection, all of it).
struct ContextMenuHooks {
  // The menu of one entity.
  void (*entityMenu)(EntData* entity, EntData* subEntity, short flags, short x, short y) = nullptr;
  // The menu of the empty view at the screen point.
  void (*emptyViewMenu)(short x, short y) = nullptr;
  // The pen style (43 with 44 and 45), pen weight (46) and line pattern (47)
  // sub-menus, and the handler of a choice in one of them.
  void (*addPenStyleMenu)(const ContextTargets& targets, PopupMenuBuilder& builder) = nullptr;
  void (*addWeightMenu)(const ContextTargets& targets, PopupMenuBuilder& builder) = nullptr;
  void (*addLinePatternMenu)(const ContextTargets& targets, PopupMenuBuilder& builder) = nullptr;
  void (*onPenMenu)(int menuId, int item) = nullptr;
  // The choice among the candidates of a pick (the earlier selection in
  // `list` when given): the index chosen, -1 when the user dismissed it.
  int (*choosePick)(const char* title, const std::vector<EntData*>& candidates, const ContextTargets* list) = nullptr;
};
void SetContextMenuHooks(const ContextMenuHooks& hooks);
const ContextMenuHooks& GetContextMenuHooks();
