#pragma once
// A row of the Layer Manager's tree: one layer, read from the layer table
// each time it draws or answers. Left of the name it shows the current and
// visibility marks, right of it the lock mark, the colour and the entity
// count; it answers presses, double clicks, menus, tool tips and renaming.
#include <cstdint>
#include <string>

#include "dialogs/DEFeatTreeCtlPg.h"

// The boxes of a row part and their hit codes.
enum LayerRowBox : int {
  kBoxNone = 0,
  kBoxCurrent = 1,
  kBoxName = 2,
  kBoxVisibility = 3,
  kBoxLock = 4,
  kBoxColor = 5,
  kBoxCount = 6,
};

struct LayerRowParts {
  zolRect current, name, visibility, lock, color, count;
  explicit LayerRowParts(const zolRect& part);
  // The box the point lies in (border included), by the part bit of flags.
  int Hit(std::uint32_t flags, const zolPoint& point) const;
};

class zolDELayerTreeItem : public zolDETreeItem {
 public:
  static constexpr int kRowHeight = 21, kIndent = 21, kTextWidth = 80, kEditLength = 256, kToolTipSize = 128;
  // Menu items of the column and row menus.
  static constexpr std::int32_t kMenuId = 999;

  explicit zolDELayerTreeItem(std::uint16_t layer) : zolDETreeItem(nullptr, layer) {}

  std::uint16_t Layer() const { return static_cast<std::uint16_t>(GetData()); }
  // The layer still exists in the current table.
  bool HasLayer() const;

  std::int16_t OnDoubleClick(std::uint32_t& flags, const zolPoint& point, const zolRect& region) override;
  std::int16_t OnContextClick(std::uint32_t& flags, int x, int y) override;
  std::int16_t PaintLines(int, const zolRect&, std::uint32_t) override { return 1; }
  std::int16_t PaintRowFrame(int phase, const zolRect& row) override;
  std::int16_t PaintLeftMargin(int phase, const zolRect& region) override;
  std::int16_t PaintIcon(int, const zolRect&) override { return 1; }
  std::int16_t PaintRightMargin(int phase, const zolRect& region) override;
  int GetRowHeight() const override { return kRowHeight; }
  int GetIndent() const override { return kIndent; }
  int GetIconWidth() const override { return 0; }
  int GetTextWidth() const override { return kTextWidth; }
  std::int16_t ClickSelects(std::uint32_t& flags, const zolPoint& point, const zolRect& region) override;
  std::int16_t ContextClickHits(std::uint32_t& flags, const zolPoint& point, const zolRect& region) override;
  std::int16_t OnRightButtonDown(std::uint32_t& flags, const zolPoint& point, bool shift, bool ctrl,
                                 const zolRect& region) override;
  std::int16_t OnLeftButtonDown(std::uint32_t& flags, const zolPoint& point, bool shift, bool ctrl,
                                const zolRect& region) override;
  void SetText(const char* text) override;
  const char* GetDisplayText() const override;
  const char* GetToolTipText(std::uint32_t flags, const zolRect& region, const zolPoint& point) override;
  std::int16_t ClickStartsEdit(const zolRect&) override { return 1; }
  int GetEditLimit() const override { return kEditLength; }
  std::int16_t Rename(const char* text) override;

  // The count column's text: "%ld%s" of the number shown and "+" or "".
  std::string CountText() const;
  // Repaint request after a change of this layer: the whole tree when it
  // has sub-layers, else the row.
  std::uint32_t RepaintRequest() const;

  // The column menus; each answers the repaint requests it adds.
  void VisibilityMenu(std::uint32_t& flags, int x, int y);
  void LockMenu(std::uint32_t& flags, int x, int y);
  void ColorMenu(std::uint32_t& flags, int x, int y);
  // The colour cycle of a press on the colour box: no colour, palette 1..9,
  // no colour. False when an ancestor's colour applies (nothing happens).
  bool CycleColor(short* kind);

 private:
  mutable char toolTip_[kToolTipSize] = {};
};

// Sets the style marks: the current row bold (italic too with its layer
// pen), another row italic only with its layer pen.
void DELayerMgr_SetItemMarks(zolTreeItem* current, zolTreeItem* other, std::uint32_t* flags);
// Makes the row's layer current; 1 when the current layer changed.
std::int16_t DELayerMgr_MakeCurrent(zolTreeItem* row, std::uint32_t* flags);
void DELayerMgr_LockAll(std::int16_t lock, std::uint32_t* flags);

// Services above the dialogs the rows use, installed by the shell; without
// them the row menu's move item and the bevelled backgrounds are absent.
struct LayerManagerHooks {
  int (*moveSelectionToLayer)(int layer) = nullptr;
  void (*drawBeveledRect)(short left, short top, short right, short bottom, std::uint32_t style) = nullptr;
};
void SetLayerManagerHooks(const LayerManagerHooks& hooks);
const LayerManagerHooks& GetLayerManagerHooks();
