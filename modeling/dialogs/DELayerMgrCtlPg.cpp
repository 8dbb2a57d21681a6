#include "dialogs/DELayerMgrCtlPg.h"

#include <algorithm>

#include "base/LanguageText.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "dialogs/DELayerTreeItem.h"
#include "dialogs/DesignExplorer.h"
#include "display/Win2D.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDialog.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"
#include "ui/zolTreeControl.h"
#include "windows/system/Window.h"

namespace {

constexpr std::uint32_t kLayerManagerText = 3216;
constexpr std::uint32_t kNewLayerTip = 3184, kNewSubLayerTip = 3185, kDeleteLayerTip = 3186;
constexpr std::uint32_t kNewPresetText = 6047, kDeletePresetText = 6048, kUpdatePresetText = 6060,
                        kRenamePresetText = 6049;
constexpr std::int32_t kNewLayerPicture = 3071, kNewSubLayerPicture = 3070, kDeleteLayerPicture = 3072;
constexpr std::uint32_t kVisible = 0x10000000;
constexpr std::uint8_t kDeleteKey = 8;
constexpr int kLeftArea = 44, kRightArea = 84;
constexpr short kRoleButtonFace = 8;

zolDELayerMgrCtlPgC* gPage = nullptr;

zolRect Rect(int l, int t, int r, int b) {
  zolRect rect;
  rect.Set(l, t, r, b);
  return rect;
}

std::uint16_t LayerOf(const zolTreeItem* row) { return row ? static_cast<std::uint16_t>(row->GetData()) : kNoLayer; }

void DELayerMgrCtlPgRedrawCurrentView() {
  if (globals && globals->CurDrawWindow >= 0) Window::SetDrawPort(globals->CurDrawWindow, 0);
  if (gCurView) gCurView->RedrawInMode(CurrentDisplayMode(), 1, 1, nullptr);
}

// The rows of the layer's direct children in the table's sibling order.
void AddChildItems(zolTreeItem* row, std::int32_t mask) {
  std::uint32_t marks = 0;
  bool any = false;
  for (LayerId id = gLayers->FirstLayer(mask, false, LayerOf(row)); id != kNoLayer;
       id = gLayers->NextLayer(id, mask, false, LayerOf(row))) {
    auto* child = new zolDELayerTreeItem(id);
    if (!row->AddChild(child, true)) continue;
    any = true;
    if (id == gLayers->CurrentLayerId())
      DELayerMgr_SetItemMarks(child, nullptr, &marks);
    else
      DELayerMgr_SetItemMarks(nullptr, child, &marks);
    AddChildItems(child, mask);
  }
  if (any && gLayers->TestLayerState(LayerOf(row), kLayerRowExpanded)) row->SetExpanded(true, false);
}

// Keeps each row's expansion in its layer.
class SaveTreeIter : public zolIter {
 public:
  bool Begin() { return gLayers != nullptr; }
  bool Visit(void* visited, void*) override {
    const auto* row = static_cast<zolTreeItem*>(visited);
    if (gLayers && gLayers->LayerExists(LayerOf(row)))
      gLayers->SetLayerState(LayerOf(row), row->IsExpanded(), kLayerRowExpanded);
    return true;
  }
};

}  // namespace

zolDELayerMgrCtlPgC::zolDELayerMgrCtlPgC(zolDialog* dialog)
    : zolDesignExplCtlPg(dialog, kPageId, LanguageText(kLayerManagerText).c_str()) {
  if (!gPage) gPage = this;
  Layout(Rect(5, 5, 740, 240));
}

zolDELayerMgrCtlPgC::~zolDELayerMgrCtlPgC() {
  if (gPage == this) gPage = nullptr;
}

zolDELayerMgrCtlPgC* LayerManagerPage() { return gPage; }

void zolDELayerMgrCtlPgC::Activate(std::int16_t show, std::int16_t focus) {
  zolDesignExplCtlPg::Activate(show, focus);
  if (show) RebuildTree(0);
}

std::int16_t zolDELayerMgrCtlPgC::Manage() {
  const std::int16_t current = zolDesignExplCtlPg::Manage();
  if (GetActive() && pending_ != 0) RebuildTree(0);
  return current;
}

void zolDELayerMgrCtlPgC::Layout(const zolRect& area) {
  const int L = area.left, T = area.top, R = area.right, B = area.bottom;
  const int listRight = std::min(R - 250, L + 206);
  struct Place {
    zolControl* control;
    zolRect rect;
  };
  if (tree_) {
    const Place places[] = {
        {presetFrame_, Rect(L, T, R, T + 41)},
        {presetList_, Rect(L + 6, T + 14, listRight, T + 114)},
        {newPreset_, Rect(R - 239, T + 13, R - 209, T + 35)},
        {deletePreset_, Rect(R - 198, T + 13, R - 168, T + 35)},
        {updatePreset_, Rect(R - 157, T + 13, R - 87, T + 35)},
        {renamePreset_, Rect(R - 76, T + 13, R - 6, T + 35)},
        {tree_, Rect(L, T + 46, R, B - 27)},
        {newLayer_, Rect(R - 83, B - 22, R - 61, B)},
        {newSubLayer_, Rect(R - 55, B - 22, R - 33, B)},
        {deleteLayer_, Rect(R - 22, B - 22, R, B)},
    };
    for (const Place& p : places)
      if (p.control) p.control->SetRect(p.rect, 1, 0);
    return;
  }
  zolDialog* dialog = GetDialog();
  if (!dialog || !dialog->GetSysObj()) return;
  const std::int16_t show = GetActive();
  presetFrame_ = new zolBoxControl(dialog, -1, kVisible, Rect(L, T, R, T + 41));
  AddControl(presetFrame_, show);
  presetList_ = new zolDropDownControl(dialog, kPresetListId, kVisible, Rect(L + 6, T + 14, listRight, T + 114));
  AddControl(presetList_, show);
  const struct {
    zolPushBtnControl** field;
    std::int32_t id;
    std::uint32_t text;
    zolRect rect;
  } pushes[] = {
      {&newPreset_, kNewPresetId, kNewPresetText, Rect(R - 239, T + 13, R - 209, T + 35)},
      {&deletePreset_, kDeletePresetId, kDeletePresetText, Rect(R - 198, T + 13, R - 168, T + 35)},
      {&updatePreset_, kUpdatePresetId, kUpdatePresetText, Rect(R - 157, T + 13, R - 87, T + 35)},
      {&renamePreset_, kRenamePresetId, kRenamePresetText, Rect(R - 76, T + 13, R - 6, T + 35)},
  };
  for (const auto& p : pushes) {
    *p.field = new zolPushBtnControl(dialog, p.id, kVisible, LanguageText(p.text).c_str(), p.rect);
    AddControl(*p.field, show);
  }
  tree_ = new zolTreeControl(dialog, kTreeId, kVisible, Rect(L, T + 46, R, B - 27));
  RGBColor face{};
  GetSysColorRGB(kRoleButtonFace, &face);
  tree_->SetBackColor(ColorValueOf(face));
  tree_->SetTreeFlags(kTreeWideHighlight);
  tree_->SetLeftMargin(kLeftArea);
  tree_->SetRightMargin(kRightArea);
  AddControl(tree_, show);
  const struct {
    zolBitmapBtnControl** field;
    std::int32_t id, picture;
    std::uint32_t tip;
    zolRect rect;
  } buttons[] = {
      {&newLayer_, kNewLayerId, kNewLayerPicture, kNewLayerTip, Rect(R - 83, B - 22, R - 61, B)},
      {&newSubLayer_, kNewSubLayerId, kNewSubLayerPicture, kNewSubLayerTip, Rect(R - 55, B - 22, R - 33, B)},
      {&deleteLayer_, kDeleteLayerId, kDeleteLayerPicture, kDeleteLayerTip, Rect(R - 22, B - 22, R, B)},
  };
  for (const auto& b : buttons) {
    *b.field = new zolBitmapBtnControl(dialog, b.id, b.picture, kVisible, b.rect);
    (*b.field)->SetToolTipId(static_cast<std::int32_t>(b.tip));
    AddControl(*b.field, show);
  }
  FillPresetList();
}

void zolDELayerMgrCtlPgC::RebuildTree(std::int16_t force) {
  if (!tree_) return;
  if (!gLayers) {
    tree_->DeleteAllItems();
    return;
  }
  if (DesignExplorerCommand(-3, 0) != 1 || (!GetActive() && !force)) {
    ++pending_;
    return;
  }
  const zolTreeItem* selected = tree_->GetSelection();
  const zolTreeItem* top = tree_->GetTopItem(false);
  const std::int32_t selectedLayer = selected ? static_cast<std::int32_t>(selected->GetData()) : -1;
  const std::int32_t topLayer = top ? static_cast<std::int32_t>(top->GetData()) : -1;
  SaveTreeIter save;
  if (save.Begin()) tree_->GetTree().Walk(save, nullptr, true, true);
  tree_->DeleteAllItems();
  CountLayerUses();

  std::uint32_t marks = 0;
  LayerId first = kNoLayer;
  for (LayerId id = gLayers->FirstLayer(kindMask_, false, root_); id != kNoLayer;
       id = gLayers->NextLayer(id, kindMask_, false, root_)) {
    auto* row = new zolDELayerTreeItem(id);
    if (!tree_->AddItem(row, true)) continue;
    if (first == kNoLayer) first = id;
    if (id == gLayers->CurrentLayerId())
      DELayerMgr_SetItemMarks(row, nullptr, &marks);
    else
      DELayerMgr_SetItemMarks(nullptr, row, &marks);
    AddChildItems(row, kindMask_);
  }
  if (selectedLayer < 0 || !tree_->SelectByData(static_cast<std::uint32_t>(selectedLayer)))
    if (first != kNoLayer) tree_->SelectByData(first);
  if (topLayer < 0 || !tree_->ScrollDataToTop(static_cast<std::uint32_t>(topLayer)))
    if (zolTreeItem* now = tree_->GetSelection()) tree_->ScrollToTop(now);
  FillPresetList();
  tree_->UpdateScrollBars(1);
  Repaint();
  pending_ = 0;
}

void zolDELayerMgrCtlPgC::CountLayerUses() {
  uses_.clear();
  usesCounted_ = true;
  if (!gEntList || !gLayers) return;
  std::unordered_map<std::uint16_t, int> direct;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    const EntData* entity = e->GetEnt();
    if (!entity || entity->Header.Member || entity->Header.Deleted) continue;
    ++direct[static_cast<std::uint16_t>(entity->GetLayer())];
  }
  for (const auto& [layer, count] : direct) {
    if (!gLayers->LayerExists(layer)) continue;
    uses_[layer].own += count;
    // Bounded by the table's size: a damaged parent chain cannot loop.
    int steps = gLayers->CountLayers(kAllLayerKinds, true, kRootLayer) + 1;
    for (LayerId at = layer; at != kNoLayer && steps-- > 0; at = gLayers->GetParentLayer(at)) {
      uses_[at].total += count;
      if (at == kRootLayer) break;
    }
  }
}

bool zolDELayerMgrCtlPgC::LayerUse(std::uint16_t layer, int* total, int* own) const {
  if (!usesCounted_) return false;
  const auto found = uses_.find(layer);
  *total = found == uses_.end() ? 0 : found->second.total;
  *own = found == uses_.end() ? 0 : found->second.own;
  return true;
}

int DELayerMgr_LayerUse(std::uint16_t layer, int* own) {
  int total = 0, direct = 0;
  if (!gPage || !gPage->LayerUse(layer, &total, &direct)) total = gLayers ? gLayers->CountLayerUse(layer, &direct) : 0;
  if (own) *own = direct;
  return total;
}

std::int32_t zolDELayerMgrCtlPgC::SetNewLayerArg(std::int32_t mask, std::int16_t refresh) {
  const std::int32_t former = kindMask_;
  kindMask_ = mask;
  if (refresh) RebuildTree(former != mask ? 1 : 0);
  return former;
}

void zolDELayerMgrCtlPgC::Repaint() {
  ++repaints_;
  if (tree_) tree_->Repaint(1);
}

void zolDELayerMgrCtlPgC::HandleEvent(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  switch (controlId) {
    case kTreeId:
      if (event->reason == MOUSEBTN && (event->modifiers & (kModPrimaryDown | kModSecondaryDown))) event->handled = 1;
      if (event->reason == KEYDOWN) {
        if (event->key == kDeleteKey) DELayerMgr_DeleteSelectedLayer(GetDialog(), tree_, kindMask_);
        event->handled = 1;
      }
      if (event->reason == TREE_SELCHANGE)
        DELayerMgr_UpdateDeleteButton(static_cast<zolEventTreeSelChange*>(event)->item, deleteLayer_);
      break;
    case kNewLayerId:
    case kNewSubLayerId:
      if (event->reason != BTN_CLICKED) break;
      if (DELayerMgr_CreateLayer(tree_, root_, controlId == kNewSubLayerId && tree_ ? tree_->GetSelection() : nullptr,
                                 1, nullptr)) {
        UpdatePresetButtons(1);
        Repaint();
        tree_->UpdateScrollBars(1);
        tree_->SetFocus(1);
      }
      event->handled = 1;
      break;
    case kPresetListId:
      if (event->reason != LIST_SELCHANGE) break;
      ChoosePreset();
      event->handled = 1;
      break;
    case kNewPresetId:
    case kDeletePresetId:
    case kUpdatePresetId:
    case kRenamePresetId:
      if (event->reason != BTN_CLICKED) break;
      if (controlId == kNewPresetId) NewPreset();
      if (controlId == kDeletePresetId) DeletePreset();
      if (controlId == kUpdatePresetId) UpdatePreset();
      if (controlId == kRenamePresetId) RenamePreset();
      event->handled = 1;
      break;
    case kDeleteLayerId:
      if (event->reason != BTN_CLICKED) break;
      DELayerMgr_DeleteSelectedLayer(GetDialog(), tree_, kindMask_);
      if (gLayers) gLayers->StoreCurrentPreset(true);
      event->handled = 1;
      break;
    default:
      break;
  }
}

std::int32_t DELayerMgr_Select(std::int32_t mask, short refresh) {
  return gPage ? gPage->SetNewLayerArg(mask, refresh) : 0;
}

void DesignExplorerNotify(short force) {
  if (!gPage || !globals || globals->CurDrawWindow < 0) return;
  gPage->RebuildTree(force);
  Window::SetDrawPort(globals->CurDrawWindow, 0);
}

void DELayerMgr_LayerStatesChanged(short changed) {
  if (!gPage || !globals || globals->CurDrawWindow < 0) return;
  gPage->UpdatePresetButtons(changed);
  Window::SetDrawPort(globals->CurDrawWindow, 0);
}

std::int16_t DELayerMgr_CreateLayer(zolTreeControl* tree, std::uint16_t root, zolTreeItem* parentRow,
                                    std::int16_t expandParent, std::int32_t* newId) {
  if (!tree || !gLayers) return 0;
  const LayerId parent = parentRow ? LayerOf(parentRow) : root;
  if (!gLayers->LayerExists(parent)) return 0;
  const int kind = parent == kRootLayer ? kLayerKindUser : gLayers->GetLayerKind(parent);
  const LayerId id = gLayers->NewLayer(kind, nullptr, parent, true, false, nullptr, 0);
  if (newId) *newId = id == kNoLayer ? -1 : id;
  if (id == kNoLayer) return 0;
  auto* row = new zolDELayerTreeItem(id);
  zolTreeItem* added = nullptr;
  if (parentRow) {
    added = parentRow->AddChild(row, true);
    if (added && expandParent) parentRow->SetExpanded(true, false);
  } else {
    added = tree->AddItem(row, true);
    if (added) tree->SelectItem(added, true, nullptr, true);
  }
  if (!added) {
    gLayers->DeleteLayer(id, false, false);
    return 0;
  }
  std::uint32_t marks = 0;
  DELayerMgr_SetItemMarks(nullptr, added, &marks);
  gLayers->StoreCurrentPreset(true);
  return 1;
}

bool DELayerMgr_MayDelete(std::uint16_t layer) {
  if (!gLayers || !gLayers->LayerExists(layer) || layer == kRootLayer) return false;
  if (gLayers->IsInCurrentLayer(layer)) return false;
  if (gLayers->IsLayerLocked(layer)) return false;
  const LayerId dimension = gLayers->GetDimensionLayer();
  return dimension == kNoLayer || !gLayers->IsSameOrSubLayer(layer, dimension);
}

std::int32_t DELayerMgr_LayerAfterDelete(zolTreeItem* row, std::int32_t mask) {
  if (!row || !gLayers) return -1;
  const LayerId id = LayerOf(row);
  const LayerId parent = gLayers->GetParentLayer(id);
  if (parent == kNoLayer) return -1;
  const LayerId next = gLayers->NextLayer(id, mask, false, parent);
  if (next != kNoLayer) return next;
  LayerId previous = kNoLayer;
  for (LayerId l = gLayers->FirstLayer(mask, false, parent); l != kNoLayer && l != id;
       l = gLayers->NextLayer(l, mask, false, parent))
    previous = l;
  return previous != kNoLayer ? previous : parent;
}

void DELayerMgr_UpdateDeleteButton(zolTreeItem* row, zolBitmapBtnControl* button) {
  if (!row || !button || !gLayers) return;
  button->SetEnabled(DELayerMgr_MayDelete(LayerOf(row)) ? 1 : 0);
}

void DELayerMgr_DeleteSelectedLayer(zolDialog* dialog, zolTreeControl* tree, std::int32_t mask) {
  zolTreeItem* row = tree ? tree->GetSelection() : nullptr;
  if (!gLayers || !row) return;
  const std::int32_t after = DELayerMgr_LayerAfterDelete(row, mask);
  if (!DELayerMgr_MayDelete(LayerOf(row))) {
    BeepTimes(1);
    return;
  }
  if (dialog) dialog->Disable();
  const bool deleted = gLayers->DeleteLayer(LayerOf(row), true, true);
  if (deleted) {
    tree->RemoveItem(row);
    delete row;
    tree->Repaint(1);
    tree->UpdateScrollBars(1);
    DELayerMgrCtlPgRedrawCurrentView();
  }
  if (dialog) dialog->SetEnabled(1);
  if (deleted && after > 0) tree->SelectByData(static_cast<std::uint32_t>(after));
}
