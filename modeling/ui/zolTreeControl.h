#pragma once
// The toolkit's tree view: an owner-drawn control that shows the items of a
// zolTree as rows (one per visible item), scrolls them, and turns mouse,
// wheel and key events into selection, expansion, renaming and context
// menus. Each row is painted by its item. A changed selection reaches the
// dialog as a zolEventTreeSelChange.
#include <cstdint>
#include <functional>

#include "ui/zolEvent.h"
#include "ui/zolOwnerDrawControl.h"
#include "ui/zolTree.h"

constexpr std::int16_t TREE_SELCHANGE = 0xB00;

class zolEventTree : public zolEvent {
 public:
  explicit zolEventTree(std::int16_t reason) : zolEvent(reason, kGroupTree, nullptr) {}
};

class zolEventTreeSelChange : public zolEventTree {
 public:
  explicit zolEventTreeSelChange(zolTreeItem* selected) : zolEventTree(TREE_SELCHANGE), item(selected) {}
  zolTreeItem* item;
};

class zolTreeCtrlData : public zolTree {
 public:
  zolTreeCtrlData(zolTreeControl* control, std::uint32_t openIcon, std::uint32_t closedIcon)
      : zolTree(openIcon, closedIcon), control_(control) {}
  zolTreeControl* Control() const override { return control_; }

 private:
  zolTreeControl* control_;
};

// The six regions of a row, left to right.
struct zolTreeRegions {
  zolRect leftMargin, indent, expander, icon, label, rightMargin;
};

class zolTreeControl : public zolOwnerDrawControl {
 public:
  zolTreeControl(zolDialog* dialog, std::int32_t id, std::uint32_t flags, const zolRect& rect,
                 std::uint32_t openIcon = 0, std::uint32_t closedIcon = 0);
  ~zolTreeControl() override;

  zolTreeItem* AddItem(zolTreeItem* item, bool deleteOnFailure);
  bool RemoveItem(zolTreeItem* item);
  void DeleteAllItems();
  zolTree& GetTree() { return tree_; }
  void SetTreeFlags(std::uint32_t mask) { tree_.SetFlags(mask); }
  void ClearTreeFlags(std::uint32_t mask) { tree_.ClearFlags(mask); }
  bool TestTreeFlags(std::uint32_t mask) const { return tree_.TestFlags(mask, true); }
  std::int16_t SetLeftMargin(std::int16_t pixels);
  std::int16_t SetRightMargin(std::int16_t pixels);
  std::int16_t GetLeftMargin() const { return leftMargin_; }
  std::int16_t GetRightMargin() const { return rightMargin_; }

  zolTreeItem* GetSelection();
  // row: the item's row when the caller knows it, else null.
  bool SelectItem(zolTreeItem* item, bool deselectOthers, const zolRect* row, bool notify);
  bool SelectAndShow(zolTreeItem* item, bool deselectOthers);
  bool SelectByData(std::uint32_t data);
  void DeselectAll();

  zolTreeItem* ItemFromPoint(zolPoint point, zolRect* row, bool onScreen);
  zolTreeItem* ItemFromXY(int x, int y, zolRect* row, bool onScreen);
  bool GetItemRect(const zolTreeItem* item, zolRect* row);
  zolTreeItem* HitTest(zolPoint point, int* depth, zolRect* row, zolTreeRegions* regions);
  bool GetItemRegions(const zolTreeItem* item, int* depth, zolTreeRegions* regions);
  void ComputeRegions(const zolTreeItem* item, const zolRect& row, zolTreeRegions& regions) const;
  // The region bit of a client point, 0 when none holds it.
  static std::uint32_t RegionOf(const zolTreeRegions& regions, zolPoint point, zolRect* region);
  bool IsItemVisible(const zolTreeItem* item, bool partly);
  zolTreeItem* GetTopItem(bool partly);
  zolTreeItem* GetBottomItem(bool partly);
  zolTreeItem* GetNthItem(int n, int* counter);
  int GetItemIndex(const zolTreeItem* item);
  zolTreeItem* GetPrevItem(const zolTreeItem* item);
  zolTreeItem* GetNextItem(const zolTreeItem* item);
  bool ScrollToTop(const zolTreeItem* item);
  bool ScrollToBottom(const zolTreeItem* item);
  // Rows counted; the canvas stops growing at 32700 pixels.
  int GetCanvasSize(int* width, int* height, int* averageRow);

  bool IsDataVisible(std::uint32_t data);
  bool ScrollDataToTop(std::uint32_t data);
  bool ScrollDataToBottom(std::uint32_t data);
  int GetDataIndex(std::uint32_t data);
  zolTreeItem* GetPrevOfData(std::uint32_t data);
  zolTreeItem* GetNextOfData(std::uint32_t data);

  // Carries out the requests of the result flags; item is cleared when it
  // was deleted. True when anything was done.
  bool ApplyResult(zolTreeItem*& item, std::uint32_t flags, const zolRect& row);

  const char* GetToolTipText(int x, int y) override;
  void OnPaint(zolDialog* dialog, zolEvent* event) override;
  void OnMouseMove(zolDialog* dialog, zolEvent* event) override;
  void OnMouseButton(zolDialog* dialog, zolEvent* event) override;
  void OnKeyDown(zolDialog* dialog, zolEvent* event) override;
  void OnMouseWheel(zolDialog* dialog, zolEvent* event) override;
  std::int16_t GetEditRect(zolRect& rect) override;
  int GetEditTextLength() override;
  std::int16_t GetEditText(char* buffer, int length) override;
  void OnEditBegun() override;
  std::int16_t SetEditText(const char* text) override;
  std::int16_t GetContentExtent(zolContentExtent& extent) override;

  // The expand pop-up menu's choice, for scripted runs and tests: answers
  // the chosen command (0 dismissed) in place of tracking the menu.
  using MenuChooser = std::function<int()>;
  static void SetExpandMenuChooser(MenuChooser chooser);

  // Visits the visible rows from the top in client coordinates; the visitor
  // answers false to stop. False when there is nothing to walk.
  bool ForEachRow(const std::function<bool(zolTreeItem*, const zolRect&)>& visit);

 private:
  struct Canvas {
    int width = 0, height = 0, rows = 0;
  };
  const Canvas& CurrentCanvas();
  bool SelectPrevious();
  bool SelectNext();
  bool ExpandSelected(bool expand, bool whole);
  void LayoutAndRepaint();
  void InvalidateRow(const zolRect& row);
  void RunExpandMenu(zolTreeItem* item, int x, int y);

  std::int16_t leftMargin_ = 0, rightMargin_ = 0;
  zolTreeCtrlData tree_;
  Canvas canvas_;
  std::uint64_t canvasStamp_ = ~0ull;
  char helpText_[128] = "";
};
