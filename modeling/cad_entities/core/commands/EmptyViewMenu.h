#pragma once
// The context menu of a right click on empty space in a drawing window: the
// selection tool, zooms and interactive view tools, standard and stored
// views, work planes and stored planes, selecting, showing and hiding whole
// families of entities, clearing the selection and the sketch switch.
// Separators take no item number here.
#include <cstdint>
#include <vector>

#include "cad_entities/core/KindFamily.h"

class CPClass;
class EntData;
class PopupMenuBuilder;

namespace EmptyViewMenuId {
constexpr int kTop = 35;
constexpr int kViews = 41;
constexpr int kWorkPlanes = 42;
constexpr int kShow = 58;
constexpr int kHide = 59;
constexpr int kSelect = 62;
}  // namespace EmptyViewMenuId

// The first item number of the stored planes in the work-plane sub-menu, and
// of the stored views in the views sub-menu.
constexpr int kFirstStoredPlaneItem = 18;
constexpr int kFirstStoredViewItem = 10;

// Whether the entity belongs to what the family item (1 to 6) of the show,
// hide (select false) or select sub-menu names; every entity for item 1.
bool FamilyItemMatches(int item, const EntData* entity, bool select);

// The right click at the screen point: the active drawing view's own menu
// while one is active, else the menu of the view. Answers 0 after the
// commands that end the running tool's input, else 1.
std::int16_t EmptyViewMenu(short x, short y);
std::int16_t BuildEmptyViewMenu(short x, short y);

void AddViewsMenu(PopupMenuBuilder& builder);
void AddWorkPlaneMenu(PopupMenuBuilder& builder, std::vector<CPClass*>* storedPlanes);
void AddSelectMenu(PopupMenuBuilder& builder);
void AddShowMenu(PopupMenuBuilder& builder);
void AddHideMenu(PopupMenuBuilder& builder);

void OnViewsMenu(int item);
void OnWorkPlaneMenu(int item, const std::vector<CPClass*>& storedPlanes);
// Each shows, hides or selects the family of the item; show and hide are one
// undo group. The number of entities changed.
int ShowFamily(int item);
int HideFamily(int item);
int SelectFamily(int item);
void DeselectAllAndInterrupt();

// What the menu reaches of the view commands built elsewhere: a standard
// view of the View menu (3 to 10), an interactive view tool (1 pan, 2 zoom,
// 3 rotate), and the menu of an active drawing view (null: the drawing
// view's own menu, AuxViewContextMenu). The other null ones report that the
// command is not available yet.
struct EmptyViewHooks {
  void (*standardView)(int view) = nullptr;
  void (*dynamicTool)(int tool, int mode) = nullptr;
  void (*auxViewMenu)(void* auxView, short x, short y) = nullptr;
};
void SetEmptyViewHooks(const EmptyViewHooks& hooks);
