/*
 * Turns presses, double clicks, tool tip requests and renames on a layer row into changes of the
 * layer table. An event's flags and rectangle go through LayerRowParts, whose hit code picks the
 * box; the handler then updates gLayers, reports the change with NotifyLayerChange and ORs repaint
 * requests into the same flags. The row keeps the layer's id as its tree data and no copy of the
 * layer's state, so HasLayer has to be asked before gLayers is used. Making a layer current goes
 * through DELayerMgr_MakeCurrent, which also moves the style marks from the former row to the new
 * one.
 */
#include "dialogs/DELayerTreeItem.h"

#include <cstdio>
#include <cstring>

#include "base/LanguageText.h"
#include "base/SystemLanguage.h"
#include "base/TextCopy.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LayerNotify.h"
#include "dialogs/DELayerMgrCtlPg.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/StoredViews.h"
#include "display/view/View.h"
#include "ui/zolDialog.h"
#include "ui/zolTreeControl.h"
#include "windows/system/Window.h"

namespace {

constexpr std::uint32_t kCurrentTip = 3187, kNotCurrentTip = 3188, kShownTip = 3180, kHiddenTip = 3181,
                        kLockedTip = 3182, kUnlockedTip = 3183, kColorTip = 3189, kTotalTip = 3190,
                        kOwnTip = 3191, kSubLayersTip = 3192, kMakeCurrentTip = 3217, kRenameTip = 3218,
                        kMenuTip = 3219;
constexpr std::uint32_t kNameTakenText = 2968, kNameTakenCaption = 4973;
// Highest palette index the colour box hands out; the next press after it removes the colour.
constexpr int kLastCycledColor = 9;
constexpr short kRedrawCommand = 25, kSheetViewSubtype = 3;

// Both hooks start as null, so each use tests its pointer before calling.
LayerManagerHooks gDELayerTreeItemHooks;

// All four borders count as inside, so boxes that share an edge would both match and the order of
// tests in Hit would decide.
bool Within(const zolRect& box, const zolPoint& p) {
  return p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom;
}

zolRect Box(int l, int t, int r, int b) {
  zolRect rect;
  rect.Set(l, t, r, b);
  return rect;
}

// Answers false without a layer table or a node for the id, so a stale row simply gets no italic
// mark.
bool UsesLayerPen(LayerId id) {
  const LayerItem* item = gLayers ? gLayers->GetLayerNode(id) : nullptr;
  return item && item->ownPen;
}

// The draw port is set to the current drawing window before the view redraws; a negative window
// index leaves the port as it is. Without a current view nothing is drawn.
void DELayerTreeItemRedrawCurrentView() {
  if (globals && globals->CurDrawWindow >= 0) Window::SetDrawPort(globals->CurDrawWindow, 0);
  if (gCurView) gCurView->RedrawInMode(CurrentDisplayMode(), 1, 1, nullptr);
}

}  // namespace

void SetLayerManagerHooks(const LayerManagerHooks& hooks) { gDELayerTreeItemHooks = hooks; }
const LayerManagerHooks& GetLayerManagerHooks() { return gDELayerTreeItemHooks; }

// Boxes are fixed offsets from the left edge of whichever part is passed in, so left and right
// boxes overlap and mean something only together with the hit flags. With part.left = 100,
// visibility spans 123 to 143 and colour 122 to 143. Painting and hit testing both build their
// boxes here, so a changed offset moves the drawing and the clickable area together.
LayerRowParts::LayerRowParts(const zolRect& part)
    : current(Box(part.left, part.top, part.left + 21, part.bottom)),
      name(Box(part.left, part.top, part.right, part.bottom)),
      visibility(Box(part.left + 23, part.top, part.left + 43, part.bottom)),
      lock(Box(part.left, part.top, part.left + 21, part.bottom)),
      color(Box(part.left + 22, part.top, part.left + 43, part.bottom)),
      count(Box(part.left + 44, part.top, part.right, part.bottom)) {}

// The part bit is tested before the point because current and lock have equal rectangles. With
// part.left = 100, x = 122 falls in the gap between current and visibility in the left margin and
// gives kBoxNone, while in the right margin the same x is the colour box.
int LayerRowParts::Hit(std::uint32_t flags, const zolPoint& p) const {
  if (flags & kHitLeftMargin) {
    if (Within(current, p)) return kBoxCurrent;
    if (Within(visibility, p)) return kBoxVisibility;
    return kBoxNone;
  }
  if (flags & kHitLabel) return Within(name, p) ? kBoxName : kBoxNone;
  if (flags & kHitRightMargin) {
    if (Within(lock, p)) return kBoxLock;
    if (Within(color, p)) return kBoxColor;
    if (Within(count, p)) return kBoxCount;
  }
  return kBoxNone;
}

bool zolDELayerTreeItem::HasLayer() const { return gLayers && gLayers->LayerExists(Layer()); }

// A change can alter how the sub-layers look as well, since they show inherited lock, colour and
// visibility; one sub-layer is enough to ask for the whole tree.
std::uint32_t zolDELayerTreeItem::RepaintRequest() const {
  return gLayers && gLayers->CountLayers(kAllLayerKinds, true, Layer()) > 0 ? kRequestRepaintAll
                                                                            : kRequestRepaintRow;
}

// Null means there is no layer table; a layer without a name gives an empty string instead.
const char* zolDELayerTreeItem::GetDisplayText() const {
  if (!gLayers) return nullptr;
  const char* name = gLayers->GetLayerName(Layer(), nullptr, 0);
  return name ? name : "";
}

// Stores the name without checking for duplicates. Rename does that check first and then comes
// here.
void zolDELayerTreeItem::SetText(const char* text) {
  if (!gLayers || !text) return;
  gLayers->SetLayerName(Layer(), text);
  NotifyLayerChange(kLayerEdited, false);
}

// Returns 1 when the name is accepted or unchanged and 0 when it is refused. A layer whose parent
// is kNoLayer can't be renamed.
std::int16_t zolDELayerTreeItem::Rename(const char* text) {
  if (!gLayers || !HasLayer() || !text) return 0;
  const LayerId parent = gLayers->GetParentLayer(Layer());
  if (parent == kNoLayer) return 0;
  // Cut before the comparisons, so the duplicate check sees exactly the text that will be stored.
  const std::string name = CutText(text, kEditLength - 1);
  const char* current = gLayers->GetLayerName(Layer(), nullptr, 0);
  // An unchanged name succeeds without a notification.
  if (current && name == current) return 1;
  const LayerId same = gLayers->FindLayerByNameEx(name.c_str(), kAllLayerKinds, false, parent);
  // Finding the layer itself is no conflict; only another layer with the name blocks the change.
  if (same == kNoLayer || same == Layer()) {
    SetText(name.c_str());
    return 1;
  }
  // The conflict is reported in the owning dialog, or by a beep when the row has none.
  if (zolDialog* dialog = GetDialog())
    dialog->MessageBox(kDialogBoxInformation, LanguageText(kNameTakenText).c_str(),
                       LanguageText(kNameTakenCaption).c_str());
  else
    BeepTimes(1);
  return 0;
}

// A collapsed row speaks for its sub-layers too, an expanded one for itself. With 3 entities of
// its own and 8 in total, it reads "8+" collapsed and "3" expanded; if both numbers are 8, the
// plus is left out.
std::string zolDELayerTreeItem::CountText() const {
  if (!gLayers) return {};
  int own = 0;
  const int total = DELayerMgr_LayerUse(Layer(), &own);
  const bool children = GetChildren() != nullptr;
  const bool expanded = children && IsExpanded();
  char text[32];
  std::snprintf(text, sizeof text, "%ld%s", static_cast<long>(expanded ? own : total),
                children && !expanded && total != own ? "+" : "");
  return text;
}

// Uses gLayers unchecked, so the caller must have tested HasLayer. kind is written only when the
// result is true. Starting without a colour, presses give 1, 2 and so on up to 9, then no colour
// again.
bool zolDELayerTreeItem::CycleColor(short* kind) {
  bool own = false, inherited = false;
  const bool set = gLayers->IsLayerColorSet(Layer(), &own, &inherited);
  if (!set) {
    gLayers->SetLayerColorIndex(Layer(), 1);
    *kind = kLayerManagerChange;
    return true;
  }
  // Tested before the index is read, so an inherited colour stops the cycle even if the layer also
  // has its own.
  if (inherited) return false;
  int effective = -1, index = -1;
  gLayers->GetLayerColorIndex(Layer(), &effective, &index);
  // Index 8 still advances to 9. Index 9, or a negative index, takes the other branch and switches
  // the colour off.
  if (index >= 0 && index < kLastCycledColor) {
    gLayers->SetLayerColorIndex(Layer(), index + 1);
    *kind = kLayerManagerChange;
  } else {
    gLayers->SetLayerColorUsed(Layer(), false);
    *kind = kLayerManagerRefresh;
  }
  return true;
}

// flags carries the hit bits in and the repaint requests out, so the box is worked out before
// anything is ORed in. A press on the name does nothing here; ClickSelects answers for that box.
std::int16_t zolDELayerTreeItem::OnLeftButtonDown(std::uint32_t& flags, const zolPoint& point, bool, bool,
                                                  const zolRect& region) {
  if (!HasLayer()) return 0;
  const LayerId id = Layer();
  switch (LayerRowParts(region).Hit(flags, point)) {
    case kBoxCurrent:
      DELayerMgr_MakeCurrent(this, &flags);
      DELayerMgr_LayerStatesChanged(1);
      break;
    case kBoxVisibility:
      // The current layer's visibility can't be toggled from its row.
      if (id == gLayers->CurrentLayerId()) break;
      gLayers->ToggleLayerShown(id);
      DELayerMgr_LayerStatesChanged(1);
      NotifyLayerChange(kLayerShownChanged, false);
      flags |= RepaintRequest();
      DELayerTreeItemRedrawCurrentView();
      break;
    case kBoxLock:
      gLayers->ToggleLayerLocked(id);
      // The state is read back after the toggle to choose the matching notification.
      NotifyLayerChange(gLayers->TestLayerState(id, LAYER_LOCKED) ? kLayersLocked : kLayersUnlocked, false);
      flags |= kRequestRepaintAll;
      break;
    case kBoxColor: {
      short kind = 0;
      // A refused cycle leaves kind at 0, so it must skip the notification and the redraw.
      if (!CycleColor(&kind)) break;
      NotifyLayerChange(kind, false);
      flags |= RepaintRequest();
      DELayerTreeItemRedrawCurrentView();
      break;
    }
    default:
      break;
  }
  return 0;
}

std::int16_t zolDELayerTreeItem::OnDoubleClick(std::uint32_t& flags, const zolPoint& point, const zolRect& region) {
  if (!HasLayer()) return 0;
  switch (LayerRowParts(region).Hit(flags, point)) {
    case kBoxName:
      DELayerMgr_MakeCurrent(this, &flags);
      return 1;
    case kBoxLock:
      gLayers->ToggleLayerLocked(Layer());
      NotifyLayerChange(gLayers->TestLayerState(Layer(), LAYER_LOCKED) ? kLayersLocked : kLayersUnlocked, false);
      flags |= kRequestRepaintAll;
      return 1;
    default:
      return 0;
  }
}

// Limits selection to the name box; presses on the mark columns act on the layer without selecting
// its row.
std::int16_t zolDELayerTreeItem::ClickSelects(std::uint32_t& flags, const zolPoint& point, const zolRect& region) {
  return LayerRowParts(region).Hit(flags, point) == kBoxName ? 1 : 0;
}

std::int16_t zolDELayerTreeItem::OnRightButtonDown(std::uint32_t& flags, const zolPoint& point, bool, bool,
                                                   const zolRect& region) {
  return LayerRowParts(region).Hit(flags, point) == kBoxName ? 1 : 0;
}

// Opens the column menus itself and returns 1 only for the name box, whose menu is in
// OnContextClick.
std::int16_t zolDELayerTreeItem::ContextClickHits(std::uint32_t& flags, const zolPoint& point,
                                                  const zolRect& region) {
  if (!HasLayer()) return 0;
  // The menus get screen coordinates, while the hit test below keeps the client point because
  // region is in client coordinates. If there is no tree or the conversion fails, the client
  // values are used.
  int x = point.x, y = point.y;
  if (zolTreeControl* tree = GetTreeControl()) {
    zolPoint screen = point;
    if (tree->ClientToScreen(screen)) {
      x = screen.x;
      y = screen.y;
    }
  }
  switch (LayerRowParts(region).Hit(flags, point)) {
    case kBoxVisibility:
      VisibilityMenu(flags, x, y);
      return 0;
    case kBoxLock:
      LockMenu(flags, x, y);
      return 0;
    case kBoxColor:
      ColorMenu(flags, x, y);
      return 0;
    case kBoxName:
      return 1;
    default:
      return 0;
  }
}

// The returned text lives in the row's own buffer: it is overwritten by the next tool tip of this
// row and dies with the row.
const char* zolDELayerTreeItem::GetToolTipText(std::uint32_t flags, const zolRect& region, const zolPoint& point) {
  if (!HasLayer()) return nullptr;
  const LayerId id = Layer();
  std::string text;
  switch (LayerRowParts(region).Hit(flags, point)) {
    case kBoxCurrent:
      text = LanguageText(id == gLayers->CurrentLayerId() ? kCurrentTip : kNotCurrentTip);
      break;
    case kBoxVisibility:
      text = LanguageText(gLayers->TestLayerState(id, LAYER_SHOWN) ? kShownTip : kHiddenTip);
      break;
    case kBoxName:
      // Parts are joined with " / " only when something precedes them. A selected row that isn't
      // current gets all three hints, while the current row, unselected, gets the menu hint alone.
      if (id != gLayers->CurrentLayerId()) text = LanguageText(kMakeCurrentTip);
      if (IsSelected()) text += (text.empty() ? "" : " / ") + LanguageText(kRenameTip);
      text += (text.empty() ? "" : " / ") + LanguageText(kMenuTip);
      break;
    case kBoxLock:
      text = LanguageText(gLayers->TestLayerState(id, LAYER_LOCKED) ? kLockedTip : kUnlockedTip);
      break;
    case kBoxColor:
      text = LanguageText(kColorTip);
      break;
    case kBoxCount: {
      int own = 0;
      const long total = DELayerMgr_LayerUse(id, &own);
      char buffer[kToolTipSize * 2];
      if (!GetChildren())
        std::snprintf(buffer, sizeof buffer, "%s: %ld", LanguageText(kTotalTip).c_str(), total);
      else if (IsExpanded())
        std::snprintf(buffer, sizeof buffer, "%s: %ld / %s: %ld", LanguageText(kOwnTip).c_str(), total,
                      LanguageText(kSubLayersTip).c_str(), total - own);
      else
        std::snprintf(buffer, sizeof buffer, "%s: %ld / %s: %ld", LanguageText(kTotalTip).c_str(),
                      static_cast<long>(own), LanguageText(kSubLayersTip).c_str(), total - own);
      text = buffer;
      break;
    }
    default:
      return nullptr;
  }
  // One byte of the buffer is kept for the terminator, which the copy below includes.
  const std::string cut = CutText(text, kToolTipSize - 1);
  std::memcpy(toolTip_, cut.c_str(), cut.size() + 1);
  return toolTip_;
}

// Either row may be null, and so may flags. The marks are cleared first, so a former current row
// loses its bold, and without its own pen it ends with none of these bits.
void DELayerMgr_SetItemMarks(zolTreeItem* current, zolTreeItem* other, std::uint32_t* flags) {
  constexpr std::uint32_t kOwnBits = kTreeOwnFlags | kTreeBold | kTreeItalic | kTreeWideHighlight;
  if (current) {
    current->ClearFlags(kOwnBits);
    current->SetFlags(kTreeWideHighlight | kTreeBold | kTreeOwnFlags |
                      (UsesLayerPen(static_cast<LayerId>(current->GetData())) ? kTreeItalic : 0));
    if (flags) *flags |= kRequestRepaintAll;
  }
  if (other) {
    other->ClearFlags(kOwnBits);
    if (UsesLayerPen(static_cast<LayerId>(other->GetData()))) other->SetFlags(kTreeWideHighlight | kTreeItalic);
    if (flags) *flags |= kRequestRepaintAll;
  }
}

// Also shows the layer, so the current layer is never left hidden by this call. The result is 0
// for a missing row, table or layer, and when the layer was current already.
std::int16_t DELayerMgr_MakeCurrent(zolTreeItem* row, std::uint32_t* flags) {
  if (!row || !gLayers) return 0;
  const LayerId id = static_cast<LayerId>(row->GetData());
  if (!gLayers->LayerExists(id)) return 0;
  std::int16_t changed = 0;
  // Read before SetCurrentLayer, since it is the key for finding the row that must lose its bold
  // mark.
  const LayerId previous = gLayers->CurrentLayerId();
  if (id != previous) {
    gLayers->SetCurrentLayer(id);
    gLayers->SetLayerShown(id, true);
    DELayerTreeItemRedrawCurrentView();
    NotifyLayerChange(kLayerShownChanged, false);
    zolTreeItem* former = row->FindItemByData(previous, true, true, true);
    DELayerMgr_SetItemMarks(row, former != row ? former : nullptr, flags);
    changed = 1;
  }
  const LayerItem* item = gLayers->GetLayerNode(id);
  // Runs even when the layer was already current, so repeating the action on such a layer switches
  // the view again while still returning 0.
  if (item && item->mode != 0) {
    SwitchView(1, kSheetViewSubtype, "NULL");
    if (gCurView) gCurView->DoCommand(kRedrawCommand);
  }
  return changed;
}

void DELayerMgr_LockAll(std::int16_t lock, std::uint32_t* flags) {
  if (!gLayers) return;
  gLayers->LockAllLayers(lock != 0, kLayerKindUser, true, kRootLayer);
  // The repaint is requested only if at least one user layer exists; flags may be null.
  if (flags && gLayers->CountLayers(kLayerKindUser, true, kRootLayer) > 0) *flags |= kRequestRepaintAll;
}
