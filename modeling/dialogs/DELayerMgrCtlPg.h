#pragma once
// The Layer Manager page of the Design Explorer: the layer tree of the
// current document, its new/delete buttons, and the free functions through
// which the rest of the program asks the page to follow the layer table.
// Every free function does nothing while there is no page.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "dialogs/DEFeatTreeCtlPg.h"

class zolBitmapBtnControl;
class zolPushBtnControl;
class zolDropDownControl;
class zolBoxControl;
class zolTreeControl;
class zolTreeItem;

// Expansion of a layer's row, kept in the layer's state bits.
constexpr std::uint32_t kLayerRowExpanded = 0x01000000;

class zolDELayerMgrCtlPgC : public zolDesignExplCtlPg {
 public:
  static constexpr std::int32_t kPageId = 2;
  static constexpr std::int32_t kTreeId = 0x20001, kNewLayerId = 0x20002, kNewSubLayerId = 0x20003,
                                kDeleteLayerId = 0x20004, kNewPresetId = 0x20005, kDeletePresetId = 0x20006,
                                kUpdatePresetId = 0x20007, kRenamePresetId = 0x20008, kPresetListId = 0x20009;
  explicit zolDELayerMgrCtlPgC(zolDialog* dialog);
  ~zolDELayerMgrCtlPgC() override;

  void Activate(std::int16_t show, std::int16_t focus) override;
  std::int16_t Manage() override;
  void HandleEvent(std::int32_t controlId, zolEvent* event) override;
  void Layout(const zolRect& area) override;

  // Rebuilds the rows from the layer table keeping the selection, the top
  // row and every row's expansion; with force also while another tab is
  // shown. While the explorer is hidden the request is counted.
  void RebuildTree(std::int16_t force);

  // The mask of layer kinds the tree lists; with refresh a rebuild follows
  // (forced when the mask changed). Answers the former mask.
  std::int32_t SetNewLayerArg(std::int32_t mask, std::int16_t refresh);
  std::int32_t GetNewLayerArg() const { return kindMask_; }
  // The layer whose descendants the tree lists (the root).
  std::uint16_t GetNewLayerParent() const { return root_; }
  // The tree control; callers repaint it after they changed rows.
  zolTreeControl* GetTree() const { return tree_; }
  zolBitmapBtnControl* DeleteButton() const { return deleteLayer_; }
  std::int32_t PendingRebuilds() const { return pending_; }

  // Enables the update-preset button while the live layer states differ
  // from the current preset (every change enables it).
  void UpdatePresetButtons(std::int16_t changed);
  void FillPresetList();
  // The preset controls: a choice in the list and the four buttons.
  void ChoosePreset();
  void NewPreset();
  void DeletePreset();
  void UpdatePreset();
  void RenamePreset();
  zolDropDownControl* PresetList() const { return presetList_; }
  zolPushBtnControl* PresetButton(std::int32_t id) const;

  // The entities on the layer and its sub-layers and on the layer itself,
  // counted once per rebuild; false before the first count.
  bool LayerUse(std::uint16_t layer, int* total, int* own) const;

  // Repaints the tree (a layer's role changed); counted for tests.
  void Repaint();
  int Repaints() const { return repaints_; }

 private:
  zolTreeControl* tree_ = nullptr;
  zolBitmapBtnControl* newLayer_ = nullptr;
  zolBitmapBtnControl* newSubLayer_ = nullptr;
  zolBitmapBtnControl* deleteLayer_ = nullptr;
  zolDropDownControl* presetList_ = nullptr;
  // The name chosen in the list; empty when none is.
  std::string ChosenPreset() const;
  zolBoxControl* presetFrame_ = nullptr;
  zolPushBtnControl* newPreset_ = nullptr;
  zolPushBtnControl* deletePreset_ = nullptr;
  zolPushBtnControl* updatePreset_ = nullptr;
  zolPushBtnControl* renamePreset_ = nullptr;
  void CountLayerUses();
  struct Use {
    int total = 0, own = 0;
  };
  std::unordered_map<std::uint16_t, Use> uses_;
  bool usesCounted_ = false;
  std::int32_t kindMask_ = 6;
  std::uint16_t root_ = 0;
  std::int32_t pending_ = 1;
  int repaints_ = 0;
};

// The page while one exists.
zolDELayerMgrCtlPgC* LayerManagerPage();

// Sets the page's kind mask and answers the former one; 0 without a page.
std::int32_t DELayerMgr_Select(std::int32_t mask, short refresh);
// The layer table may have changed: the tree is rebuilt (with force also
// while another tab is shown).
void DesignExplorerNotify(short force);
// Visibility or the current layer changed.
void DELayerMgr_LayerStatesChanged(short changed);
// Creates a layer under the parent row's layer (the root layer without a
// row) and its row; the new id through newId. 1 on success.
std::int16_t DELayerMgr_CreateLayer(zolTreeControl* tree, std::uint16_t root, zolTreeItem* parentRow,
                                    std::int16_t expandParent, std::int32_t* newId);
void DELayerMgr_DeleteSelectedLayer(zolDialog* dialog, zolTreeControl* tree, std::int32_t mask);
// The layer selected after the row's layer is deleted: its next sibling,
// else its previous one, else its parent; -1 without a row or table.
std::int32_t DELayerMgr_LayerAfterDelete(zolTreeItem* row, std::int32_t mask);
void DELayerMgr_UpdateDeleteButton(zolTreeItem* row, zolBitmapBtnControl* button);
// Whether the layer may be deleted from the page: not the current layer or
// its ancestor, not locked, not the dimension layer or its ancestor.
bool DELayerMgr_MayDelete(std::uint16_t layer);
// The entities on the layer and below it (the page's count when there is
// one); own receives those on the layer itself.
int DELayerMgr_LayerUse(std::uint16_t layer, int* own);
