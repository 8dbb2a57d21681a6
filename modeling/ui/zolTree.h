#pragma once
// The toolkit's tree: zolTree, an ordered list of items that nest without
// limit, and zolTreeItem, a node with a text, a 32-bit user value, icons, an
// expanded and a selected state, flag bits and an optional child tree. An
// item paints its own row region by region through overridable hooks and
// answers the input hooks the tree control calls. zolTreeItemChecked adds a
// check box that shows a mixed state for collapsed branches that disagree.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/zolIter.h"
#include "ui/zolRect.h"

class zolTreeItem;
class zolTreeControl;

// Item and tree flag bits.
constexpr std::uint32_t kTreeOwnFlags = 0x1, kTreeNoEmptyExpand = 0x2, kTreeBold = 0x4, kTreeItalic = 0x8,
                        kTreeWideHighlight = 0x10, kTreeTagged = 0x20, kTreeParentConnector = 0x40,
                        kTreeNoLineWhenExpanded = 0x8000;

// Level flags of an indentation cell.
constexpr std::uint32_t kLevelNothing = 0x1, kLevelUp = 0x2, kLevelDown = 0x4, kLevelToIcon = 0x8,
                        kLevelFromLeft = 0x20, kLevelNoChildren = 0x20000000, kLevelCollapsed = 0x40000000,
                        kLevelExpanded = 0x80000000;

// Result flags of the control's input handling: the hit region and the
// requests the item hooks add.
constexpr std::uint32_t kHitLeftMargin = 0x2000000, kHitIndent = 0x4000000, kHitExpander = 0x8000000,
                        kHitIcon = 0x10000000, kHitLabel = 0x20000000, kHitRightMargin = 0x40000000;
constexpr std::uint32_t kRequestRepaintRow = 0x2, kRequestRepaintAll = 0x4, kRequestRepaintTagged = 0x8,
                        kRequestDelete = 0x10, kRequestLayout = 0x40;

// Fixed metrics of the base item.
constexpr int kTreeRowHeight = 22, kTreeIndent = 22, kTreeIconWidth = 22, kTreeTextPad = 11;

class zolTree {
 public:
  zolTree(std::uint32_t openIcon = 0, std::uint32_t closedIcon = 0);
  virtual ~zolTree();
  zolTree(const zolTree&) = delete;
  zolTree& operator=(const zolTree&) = delete;

  // Appends and takes ownership; null (the item deleted when asked) when it
  // cannot be added.
  zolTreeItem* AddItem(zolTreeItem* item, bool deleteOnFailure);
  // Takes the item out without deleting it.
  bool RemoveItem(zolTreeItem* item);
  zolTreeItem* GetItem(int index) const;
  bool FindItem(const zolTreeItem* item, int* index) const;
  // Direct items, plus, when deep, those of every expanded descendant.
  int CountItems(bool deep) const;
  void MoveItemUp(zolTreeItem* item);
  void MoveItemDown(zolTreeItem* item);
  // Pre-order: each item, then (when deep and it is expanded, or collapsed
  // ones are included) its children. A Visit answering false ends the walk.
  bool Walk(zolIter& visitor, void* context, bool deep, bool includeCollapsed);
  zolTreeItem* FindItemByData(std::uint32_t data, bool deep, bool includeCollapsed, bool fromRoot);
  zolTree* GetRoot();
  bool SetAllExpanded(bool expand, bool recursive);
  // Clears every selection below, collapsed items included; the items that
  // were selected are appended to the list when one is given.
  bool ClearSelection(std::vector<zolTreeItem*>* selected, bool stopAtFirst);
  void DeleteAll();

  void SetFlags(std::uint32_t mask);
  void ClearFlags(std::uint32_t mask);
  bool TestFlags(std::uint32_t mask, bool ownOnly) const;
  std::uint32_t Flags() const { return flags_; }

  std::uint32_t DefaultOpenIcon() const { return openIcon_; }
  std::uint32_t DefaultClosedIcon() const { return closedIcon_; }
  zolTreeItem* ParentItem() const { return parentItem_; }
  void SetParentItem(zolTreeItem* item) { parentItem_ = item; }
  const std::vector<zolTreeItem*>& Items() const { return items_; }
  int Count() const { return static_cast<int>(items_.size()); }

  // Items selected in this tree and the trees below it.
  int SelectedBelow() const { return selectedBelow_; }
  void AddSelected(int delta);

  virtual void OnChange() {}
  // The control that shows the tree (only its top-level tree knows it).
  virtual zolTreeControl* Control() const { return nullptr; }

  // Raised by every change that moves rows or their widths; the control
  // keeps its canvas size while it stays the same.
  std::uint64_t LayoutStamp() const { return stamp_; }
  void LayoutChanged();

 private:
  std::vector<zolTreeItem*> items_;
  std::uint32_t openIcon_, closedIcon_;
  zolTreeItem* parentItem_ = nullptr;
  std::uint32_t flags_ = 0;
  std::uint64_t stamp_ = 0;
  int selectedBelow_ = 0;
};

class zolTreeItem {
 public:
  explicit zolTreeItem(const char* text = nullptr, std::uint32_t data = 0, std::uint32_t openIcon = 0,
                       std::uint32_t closedIcon = 0);
  virtual ~zolTreeItem();
  zolTreeItem(const zolTreeItem&) = delete;
  zolTreeItem& operator=(const zolTreeItem&) = delete;

  zolTreeItem* AddChild(zolTreeItem* child, bool deleteOnFailure);
  // The child tree when it holds an item; expanded is set either way.
  zolTree* GetChildren(std::int16_t* expanded = nullptr) const;
  zolTree* ChildTree() const { return children_; }
  zolTree* SetChildren(zolTree* tree, bool expanded);
  // Answers the previous state; changed tells whether anything changed.
  bool SetExpanded(bool expand, bool recursive, bool* changed = nullptr);
  bool IsExpanded() const { return expanded_; }
  zolTreeItem* GetParentItem() const;
  zolTreeItem* GetNextSibling() const;
  zolTreeItem* GetPrevSibling() const;
  int GetDepth() const;
  zolTree* GetRootTree() const;
  zolTree* GetParentTree() const { return parentTree_; }
  void SetParentTree(zolTree* tree) { parentTree_ = tree; }
  bool FindInOwner(int* index) const;
  zolTreeItem* FindItemByData(std::uint32_t data, bool deep, bool includeCollapsed, bool fromRoot);
  bool Walk(zolIter& visitor, void* context, bool includeSelf, bool includeCollapsed);

  // The display text when the item supplies one, else the stored text;
  // copied (bounded, terminated) when a buffer is given.
  const char* GetText(char* buffer = nullptr, int length = 0) const;
  void SetPrefix(const char* text);
  void SetSuffix(const char* text);
  const char* Prefix() const { return prefix_.empty() ? nullptr : prefix_.c_str(); }
  const char* Suffix() const { return suffix_.empty() ? nullptr : suffix_.c_str(); }
  bool SetSelected(bool state);
  bool IsSelected() const { return selected_; }
  std::uint32_t SetData(std::uint32_t data);
  std::uint32_t GetData() const { return data_; }
  void SetMarker(std::int16_t kind) { marker_ = kind; }
  std::int16_t GetMarker() const { return marker_; }
  void SetFlags(std::uint32_t mask);
  void ClearFlags(std::uint32_t mask);
  bool TestFlags(std::uint32_t mask, bool ownOnly) const;
  void SetToolTip(const char* text, std::int32_t number);
  std::int32_t ToolTipNumber() const { return toolTipNumber_; }
  std::uint32_t GetOpenIcon(bool inherit) const;
  void SetIcons(std::uint32_t openIcon, std::uint32_t closedIcon);
  std::uint32_t GetClosedIcon(bool inherit) const;
  std::int16_t CallDoubleClick(std::uint32_t& flags, const zolPoint& point, const zolRect& region);
  bool PaintRow(int leftMargin, int rightMargin, const zolRect& row);
  void DrawLabel(const zolRect& region, const char* text);
  void SetLabelColor(std::uint32_t rgb) { labelColor_ = rgb; }
  std::uint32_t GetLabelColor() const { return labelColor_; }
  zolPoint ConnectorCentre() const { return connector_; }

  // Hooks. The phase is -1 before and 1 after a region is painted; paint
  // hooks answer 0 (skip the region), 1 (use the base behaviour) or 2 (go on).
  virtual std::int16_t OnDoubleClick(std::uint32_t& flags, const zolPoint& point, const zolRect& region);
  virtual std::int16_t OnContextClick(std::uint32_t& flags, int x, int y);
  virtual std::int16_t PaintLines(int phase, const zolRect& cell, std::uint32_t levelFlags);
  virtual std::int16_t PaintRowFrame(int phase, const zolRect& row);
  virtual std::int16_t PaintLeftMargin(int phase, const zolRect& region);
  virtual std::int16_t PaintIcon(int phase, const zolRect& region);
  virtual std::int16_t PaintLabel(int phase, const zolRect& region);
  virtual std::int16_t PaintRightMargin(int phase, const zolRect& region);
  virtual void OnExpanding() {}
  virtual void NotifyChanged();
  virtual int GetRowHeight() const { return kTreeRowHeight; }
  virtual int GetIndent() const { return kTreeIndent; }
  virtual int GetIconWidth() const { return kTreeIconWidth; }
  virtual int GetTextWidth() const;
  virtual std::int16_t ClickSelects(std::uint32_t& flags, const zolPoint& point, const zolRect& region);
  virtual std::int16_t ContextClickHits(std::uint32_t& flags, const zolPoint& point, const zolRect& region);
  virtual void OnSelectChange() {}
  virtual std::int16_t OnRightButtonDown(std::uint32_t& flags, const zolPoint& point, bool shift, bool ctrl,
                                         const zolRect& region);
  virtual std::int16_t OnLeftButtonDown(std::uint32_t& flags, const zolPoint& point, bool shift, bool ctrl,
                                        const zolRect& region);
  virtual void SetText(const char* text);
  virtual const char* GetDisplayText() const { return nullptr; }
  virtual const char* GetToolTipText(std::uint32_t flags, const zolRect& region, const zolPoint& point);
  virtual std::int16_t ClickStartsEdit(const zolRect&) { return 0; }
  virtual int GetEditLimit() const { return 0; }
  virtual void OnEditStart(const char*) {}
  virtual std::int16_t Rename(const char* text);
  // Non-null to accept the child.
  virtual zolTreeItem* AcceptChild(zolTreeItem* child) { return child; }

  // A change that moves rows or widths.
  void LayoutChanged();
  // Selected items in the item's subtree, itself included.
  int SelectedInSubtree() const;

 protected:
  // The base paint behaviour of a slot, as a hook answering 1 falls back to.
  std::int16_t BasePaint(int slot, int phase, const zolRect& region, std::uint32_t levelFlags);

 private:
  friend class zolTree;
  std::int16_t PaintRegion(int slot, const zolRect& region, std::uint32_t levelFlags, zolTreeItem* hookItem);
  std::uint32_t InheritedIcon(bool open) const;

  zolTree* parentTree_ = nullptr;
  std::vector<char> text_;  // empty: no text
  std::string prefix_, suffix_, toolTip_;
  bool expanded_ = false;
  zolTree* children_ = nullptr;
  std::uint32_t data_ = 0;
  std::uint32_t openIcon_ = 0, closedIcon_ = 0;
  bool selected_ = false;
  std::int16_t marker_ = 0;
  std::uint32_t flags_ = 0;
  std::int32_t toolTipNumber_ = 0;
  zolPoint connector_{};
  std::uint32_t labelColor_ = 0;
  mutable int textWidth_ = -1;  // measured once per text and style
};

class zolTreeItemChecked : public zolTreeItem {
 public:
  zolTreeItemChecked(const char* text, std::uint32_t data, bool checked, std::uint32_t openIcon = 0,
                     std::uint32_t closedIcon = 0);

  bool IsChecked() const { return checked_; }
  void SetChecked(bool state) { SetCheckedTree(state, true); }
  // A collapsed item passes the state down its whole subtree; an expanded
  // item changes alone.
  void SetCheckedTree(bool state, bool fromTop);
  // A collapsed item some of whose descendants disagree with it or with
  // their own parents.
  bool IsMixed() const;
  // Some item above is unchecked.
  bool IsGreyed() const;

  std::int16_t PaintLeftMargin(int phase, const zolRect& region) override;
  std::int16_t OnLeftButtonDown(std::uint32_t& flags, const zolPoint& point, bool shift, bool ctrl,
                                const zolRect& region) override;

 private:
  bool checked_;
};
