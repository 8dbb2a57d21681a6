#include "cad_entities/core/commands/EmptyViewMenu.h"

#include <array>
#include <string>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "cad_entities/core/ActiveContext.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntListLookahead.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/SelectLookahead.h"
#include "cad_entities/core/SketchState.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/core/commands/AuxViewMenu.h"
#include "cad_entities/core/commands/SketchMode.h"
#include "display/view/StoredViews.h"
#include "display/view/View.h"
#include "misc/SelectSet.h"
#include "ui/PopupMenuBuilder.h"
#include "ui/commands/PopUpClass.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuItem.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint32_t kTextSelectTool = 1586;
constexpr std::array<std::uint32_t, 6> kTextZooms{4452, 1765, 1766, 1762, 1763, 1764};
constexpr std::array<short, 6> kZoomCommands{30, 25, 26, 22, 23, 24};
constexpr std::array<std::uint32_t, 3> kTextViewTools{2122, 2123, 2124};
constexpr std::uint32_t kTextClearSelection = 4929;
constexpr std::uint32_t kTextSketchSwitch = 4686;
constexpr std::uint32_t kTextViewsTitle = 1610;
constexpr std::uint32_t kTextWorkPlaneTitle = 1771;
constexpr std::uint32_t kTextSelectTitle = 6730;
constexpr std::uint32_t kTextShowTitle = 6731;
constexpr std::uint32_t kTextHideTitle = 6732;
constexpr std::uint32_t kTextGroupShow = 517;
constexpr std::uint32_t kEmptyViewMenuTextGroupHide = 515;
// The last, "Decals", reaches the render decals, which lie on their faces
// where a click often finds the face first.
constexpr std::array<std::uint32_t, 7> kTextFamilies{4730, 4731, 4732, 4733, 4734, 4735, 3526};

// The standard views: item 1 turns the view normal to the work plane, the
// others are the View menu's standard views.
constexpr std::uint32_t kTextNormalTo = 5312;
constexpr short kNormalToCommand = 13;
struct StandardView {
  std::uint32_t text;
  int view;
};
constexpr std::array<StandardView, 8> kStandardViews{
    {{564, 3}, {565, 5}, {566, 4}, {2136, 6}, {2139, 8}, {4014, 7}, {567, 9}, {568, 10}}};

constexpr std::array<std::uint32_t, 9> kTextPlaneCommands{4618, 1772, 1773, 1774, 1775, 1776, 1777, 1778, 1779};
// The items of the top level.
constexpr int kItemSelectTool = 1;
constexpr int kItemFirstZoom = 2;
constexpr int kItemFirstViewTool = 8;
constexpr int kItemClearSelection = 11;
constexpr int kItemSketchSwitch = 12;
// The family of item 5 shown and hidden with the dimensions.
constexpr int kFamilyDimension = 33;
constexpr int kFamilyText = 5;
constexpr std::array<int, 7> kFamilies{0, 1, EntKind::kKernelSurface, EntKind::kSolid, kFamilyDimension,
                                       EntKind::kConstraint, EntKind::kRenderDecal};

EmptyViewHooks gEmptyViewMenuHooks;

void RedrawView() {
  if (gWinView) gWinView->DoCommand(1);
}

void RunViewCommand(short command) {
  if (gWinView) gWinView->DoCommand(command);
}

zolMenu* NewSubMenu(std::uint32_t title, int menuId) {
  return new zolMenu(LanguageText(title).c_str(), menuId * 256);
}

void AddMenuItem(zolMenu* menu, int menuId, int item, const std::string& text) {
  menu->AddItem(new zolMenuItem(text.c_str(), menuId * 256 + item, 0, 0, nullptr, 0, 0));
}

void EmptyViewMenuAttach(PopupMenuBuilder& builder, zolMenu* menu) {
  // A sub-menu the native menu refused still belongs to the pop-up.
  if (!builder.AddSubMenu(menu) && !menu->GetParent()) delete menu;
}

void AddFamilyMenu(PopupMenuBuilder& builder, std::uint32_t title, int menuId) {
  zolMenu* menu = NewSubMenu(title, menuId);
  for (std::size_t i = 0; i < kTextFamilies.size(); ++i)
    AddMenuItem(menu, menuId, static_cast<int>(i) + 1, LanguageText(kTextFamilies[i]));
  EmptyViewMenuAttach(builder, menu);
}

// Enables (enable set) or checks the item at the position.
void SetItemState(zolMenu* menu, int position, bool enable, bool on) {
  zolMenuItem* item = menu->GetItem(position);
  if (!item) return;
  if (enable)
    item->SetEnabled(on ? 1 : 0);
  else
    item->SetChecked(on ? 1 : 0);
}

void Unavailable(const char* what) { Log::Warning(std::string(what) + " is not available yet."); }

}  // namespace

void SetEmptyViewHooks(const EmptyViewHooks& hooks) { gEmptyViewMenuHooks = hooks; }

bool FamilyItemMatches(int item, const EntData* entity, bool select) {
  if (item < 1 || item > static_cast<int>(kFamilies.size()) || !entity) return false;
  const int wanted = kFamilies[static_cast<std::size_t>(item - 1)];
  if (wanted == 0) return true;
  const int family = EntityKindFamily(entity);
  if (family == wanted) return true;
  return !select && wanted == kFamilyDimension && family == kFamilyText;
}

std::int16_t EmptyViewMenu(short x, short y) {
  if (globals && globals->ActiveAuxView) {
    if (gEmptyViewMenuHooks.auxViewMenu)
      gEmptyViewMenuHooks.auxViewMenu(globals->ActiveAuxView, static_cast<short>(-x), y);
    else
      AuxViewContextMenu(globals->ActiveAuxView, static_cast<short>(-x), y);
    return 1;
  }
  return BuildEmptyViewMenu(x, y);
}

void AddViewsMenu(PopupMenuBuilder& builder) {
  using EmptyViewMenuId::kViews;
  zolMenu* menu = NewSubMenu(kTextViewsTitle, kViews);
  AddMenuItem(menu, kViews, 1, LanguageText(kTextNormalTo));
  for (std::size_t i = 0; i < kStandardViews.size(); ++i)
    AddMenuItem(menu, kViews, static_cast<int>(i) + 2, LanguageText(kStandardViews[i].text));
  int item = kFirstStoredViewItem;
  for (const std::string& name : StoredViewNames()) AddMenuItem(menu, kViews, item++, name);
  EmptyViewMenuAttach(builder, menu);
}

void OnViewsMenu(int item) {
  if (item == 1) {
    RunViewCommand(kNormalToCommand);
  } else if (item >= 2 && item < 2 + static_cast<int>(kStandardViews.size())) {
    const int view = kStandardViews[static_cast<std::size_t>(item - 2)].view;
    if (gEmptyViewMenuHooks.standardView)
      gEmptyViewMenuHooks.standardView(view);
    else
      Unavailable(("Standard view " + std::to_string(view)).c_str());
  } else if (item >= kFirstStoredViewItem) {
    const std::vector<std::string> names = StoredViewNames();
    const std::size_t index = static_cast<std::size_t>(item - kFirstStoredViewItem);
    if (index < names.size() && gWinView && SwitchToStoredView(names[index], gWinView)) RedrawView();
  }
}

void AddWorkPlaneMenu(PopupMenuBuilder& builder, std::vector<CPClass*>* storedPlanes) {
  using EmptyViewMenuId::kWorkPlanes;
  zolMenu* menu = NewSubMenu(kTextWorkPlaneTitle, kWorkPlanes);
  for (std::size_t i = 0; i < kTextPlaneCommands.size(); ++i)
    AddMenuItem(menu, kWorkPlanes, static_cast<int>(i) + 1, LanguageText(kTextPlaneCommands[i]));
  if (gCurView) {
    const int v = gCurView->subType;
    // Set Front, Set Side and Set Top make no sense while looking along them.
    SetItemState(menu, 2, true, v != 1 && v != 3);
    SetItemState(menu, 3, true, v != 2 && v != 3);
    SetItemState(menu, 4, true, v != 1 && v != 2);
  }
  if (gWorkPlane) {
    const int kind = static_cast<int>(gWorkPlane->GetPlaneName(nullptr, 0));
    for (int item = 1; item <= 5; ++item) SetItemState(menu, item, false, kind == item);
  }
  if (gEntList && storedPlanes) {
    for (EntListElement* el = gEntList->Head(); el; el = el->Next()) {
      EntData* e = el->GetEnt();
      if (!e || e->Header.Kind != EntKind::kPlane || e->Header.SubType != PlaneSubType::kNamed || e->Header.Deleted)
        continue;
      if (storedPlanes->empty()) menu->AddSeparator();
      auto* plane = static_cast<CPClass*>(e);
      storedPlanes->push_back(plane);
      char name[256] = {};
      plane->GetName(name, sizeof name);
      AddMenuItem(menu, kWorkPlanes, kFirstStoredPlaneItem + static_cast<int>(storedPlanes->size()) - 1, name);
      if (gWorkPlane && gWorkPlane->Header.EntityId == plane->Header.EntityId)
        SetItemState(menu, menu->GetItemCount(), false, true);
    }
  }
  EmptyViewMenuAttach(builder, menu);
}

void OnWorkPlaneMenu(int item, const std::vector<CPClass*>& storedPlanes) {
  if (item >= 1 && item < kFirstStoredPlaneItem) {
    if (gWorkPlane) gWorkPlane->DoCommand(static_cast<short>(item));
    return;
  }
  const std::size_t index = static_cast<std::size_t>(item - kFirstStoredPlaneItem);
  if (item < kFirstStoredPlaneItem || index >= storedPlanes.size() || !gWorkPlane) return;
  CPClass::SetCurrentFrom(storedPlanes[index], true);
}

void AddSelectMenu(PopupMenuBuilder& builder) { AddFamilyMenu(builder, kTextSelectTitle, EmptyViewMenuId::kSelect); }
void AddShowMenu(PopupMenuBuilder& builder) { AddFamilyMenu(builder, kTextShowTitle, EmptyViewMenuId::kShow); }
void AddHideMenu(PopupMenuBuilder& builder) { AddFamilyMenu(builder, kTextHideTitle, EmptyViewMenuId::kHide); }

int ShowFamily(int item) {
  if (!gEntList) return 0;
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kTextGroupShow).c_str(), 1);
  // One undo action for every entity shown.
  UndoActionRecord* shows = nullptr;
  const EntLayerPass layers;
  int shown = 0;
  EntListLookahead ahead(gEntList->Head());
  for (EntListElement* el = gEntList->Head(); el; el = el->Next(), ahead.Step()) {
    EntData* e = el->GetEnt();
    if (!e || e->Header.Shown || e->Header.Deleted || e->Header.Owner != 0) continue;
    if (!EntLayerShown(e->GetLayer())) continue;
    if (!IsEntityInActiveContext(e) || !FamilyItemMatches(item, e, false)) continue;
    if (!grouped || !gUndo->RecordFlagBatch(e, UndoFlag::kShow, &shows)) e->Header.Shown = 1;
    ++shown;
  }
  if (grouped) gUndo->CloseGroup();
  RedrawView();
  return shown;
}

int HideFamily(int item) {
  if (!gEntList) return 0;
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kEmptyViewMenuTextGroupHide).c_str(), 1);
  UndoActionRecord* hides = nullptr;
  int hidden = 0;
  EntListLookahead ahead(gEntList->Head());
  for (EntListElement* el = gEntList->Head(); el; el = el->Next(), ahead.Step()) {
    EntData* e = el->GetEnt();
    if (!e || !e->IsVisible() || !IsEntityInActiveContext(e) || !FamilyItemMatches(item, e, false)) continue;
    if (!grouped || !gUndo->RecordFlagBatch(e, UndoFlag::kHide, &hides)) e->Header.Shown = 0;
    // A hidden entity does not stay picked.
    e->Header.Selected = 0;
    ++hidden;
  }
  if (hidden && gSelect) gSelect->DropUnselected();
  if (grouped) gUndo->CloseGroup();
  RedrawView();
  return hidden;
}

int SelectFamily(int item) {
  if (!gEntList || !gSelect) return 0;
  int selected = 0;
  RedrawBracket(1);
  const SelectSet::BulkAdd bulk(*gSelect);
  SelectLookahead ahead(gEntList->Head(), *gSelect);
  for (EntListElement* el = gEntList->Head(); el; el = el->Next(), ahead.Step()) {
    EntData* e = el->GetEnt();
    if (!e || !e->IsVisible() || !IsEntityInActiveContext(e) || !FamilyItemMatches(item, e, true)) continue;
    gSelect->Select(e, 0, 1, 0);
    if (e->Header.Selected) ++selected;
  }
  RedrawBracket(2);
  RedrawView();
  return selected;
}

void DeselectAllAndInterrupt() {
  if (gSelect) gSelect->DeselectAll(1);
  ToolChanged = 1;
}

std::int16_t BuildEmptyViewMenu(short x, short y) {
  std::int16_t result = 1;
  std::vector<CPClass*> storedPlanes;
  PopupMenuBuilder builder;
  builder.Begin(EmptyViewMenuId::kTop);
  builder.AddItem(kItemSelectTool, LanguageText(kTextSelectTool).c_str());
  builder.AddSeparator();
  for (std::size_t i = 0; i < kTextZooms.size(); ++i)
    builder.AddItem(kItemFirstZoom + static_cast<int>(i), LanguageText(kTextZooms[i]).c_str());
  builder.AddSeparator();
  for (std::size_t i = 0; i < kTextViewTools.size(); ++i)
    builder.AddItem(kItemFirstViewTool + static_cast<int>(i), LanguageText(kTextViewTools[i]).c_str());
  builder.AddSeparator();
  AddViewsMenu(builder);
  AddWorkPlaneMenu(builder, &storedPlanes);
  builder.AddSeparator();
  AddSelectMenu(builder);
  builder.AddItem(kItemClearSelection, LanguageText(kTextClearSelection).c_str());
  builder.AddSeparator();
  AddShowMenu(builder);
  AddHideMenu(builder);
  if (SketchModeActive()) {
    builder.AddItem(kItemSketchSwitch, LanguageText(kTextSketchSwitch).c_str());
    builder.CheckItem(builder.GetItemCount(), 1);
  }

  std::int32_t menuId = EmptyViewMenuId::kTop;
  const int chosen = builder.TrackInView(globals ? globals->CurDrawWindow : -1, x, y, 1, &menuId);
  if (chosen >= 0) {
    switch (menuId) {
      case EmptyViewMenuId::kTop:
        if (chosen == kItemSelectTool) {
          SelectMainTool();
        } else if (chosen >= kItemFirstZoom && chosen < kItemFirstZoom + static_cast<int>(kZoomCommands.size())) {
          RunViewCommand(kZoomCommands[static_cast<std::size_t>(chosen - kItemFirstZoom)]);
        } else if (chosen >= kItemFirstViewTool && chosen < kItemFirstViewTool + 3) {
          if (gEmptyViewMenuHooks.dynamicTool)
            gEmptyViewMenuHooks.dynamicTool(chosen - kItemFirstViewTool + 1, 2);
          else
            Unavailable("The interactive view tool");
        } else if (chosen == kItemClearSelection) {
          DeselectAllAndInterrupt();
          result = 0;
        } else if (chosen == kItemSketchSwitch) {
          ExitSketchMode();
        }
        break;
      case EmptyViewMenuId::kViews: OnViewsMenu(chosen); break;
      case EmptyViewMenuId::kWorkPlanes: OnWorkPlaneMenu(chosen, storedPlanes); break;
      case EmptyViewMenuId::kShow: ShowFamily(chosen); break;
      case EmptyViewMenuId::kHide: HideFamily(chosen); break;
      case EmptyViewMenuId::kSelect:
        SelectFamily(chosen);
        result = 0;
        break;
      default: break;
    }
  }
  CPClass::UpdateMenu(nullptr);
  return result;
}
