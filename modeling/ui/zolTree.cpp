/*
 * Builds a tree from alternating levels: a zolTree is a list of items, and each item may own a
 * further zolTree with its children. Two facts travel upward through the parent pointers:
 * LayoutChanged raises a stamp in each tree up to the root, and AddSelected keeps the number of
 * selected items below each tree. Code that adds, removes or replaces items must keep both right.
 * Visitor walks go parent before children and enter collapsed branches only on request. The
 * checked item adds a check state that a click can pass down to hidden children.
 */
#include "ui/zolTree.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>

#include "base/AsciiCase.h"
#include "ui/zolTreeControl.h"

// ---- zolTree ---------------------------------------------------------------

zolTree::zolTree(std::uint32_t openIcon, std::uint32_t closedIcon) : openIcon_(openIcon), closedIcon_(closedIcon) {}

zolTree::~zolTree() { DeleteAll(); }

// Raises the stamp of this tree and of the trees above it, so a change at any depth shows in the
// root's stamp.
void zolTree::LayoutChanged() {
  zolTree* tree = this;
  for (;;) {
    ++tree->stamp_;
    zolTreeItem* parent = tree->parentItem_;
    if (!parent || !parent->GetParentTree()) break;
    tree = parent->GetParentTree();
  }
}

// Each tree counts the selected items at every depth below it, so a change is added all the way
// up: selecting an item in a third-level tree raises three counters.
void zolTree::AddSelected(int delta) {
  for (zolTree* tree = this; tree && delta;) {
    tree->selectedBelow_ += delta;
    zolTreeItem* parent = tree->parentItem_;
    tree = parent ? parent->GetParentTree() : nullptr;
  }
}

// On success the tree owns the item and deletes it in DeleteAll, so an item must not be in two
// trees. The item may arrive with a selected subtree, whose count is added to this tree and those
// above.
zolTreeItem* zolTree::AddItem(zolTreeItem* item, bool deleteOnFailure) {
  if (!item) return nullptr;
  try {
    items_.push_back(item);
  } catch (const std::bad_alloc&) {
    if (deleteOnFailure) delete item;
    return nullptr;
  }
  item->SetParentTree(this);
  AddSelected(item->SelectedInSubtree());
  LayoutChanged();
  return item;
}

// The item is not deleted; it belongs to the caller afterwards.
bool zolTree::RemoveItem(zolTreeItem* item) {
  const auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return false;
  items_.erase(it);
  AddSelected(-item->SelectedInSubtree());
  LayoutChanged();
  return true;
}

// Returns null outside the range, on which the sibling lookups rely when they pass -1 or the
// count.
zolTreeItem* zolTree::GetItem(int index) const {
  return index >= 0 && index < Count() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

bool zolTree::FindItem(const zolTreeItem* item, int* index) const {
  const auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return false;
  if (index) *index = static_cast<int>(it - items_.begin());
  return true;
}

// Deep counting enters expanded items only: three items, one of them expanded with two childless
// children, give 5, and 3 once it is collapsed.
int zolTree::CountItems(bool deep) const {
  int count = Count();
  if (!deep) return count;
  for (const zolTreeItem* item : items_)
    if (item->IsExpanded() && item->ChildTree()) count += item->ChildTree()->CountItems(true);
  return count;
}

void zolTree::MoveItemUp(zolTreeItem* item) {
  int index = 0;
  if (!FindItem(item, &index) || index == 0) return;
  std::swap(items_[static_cast<std::size_t>(index)], items_[static_cast<std::size_t>(index - 1)]);
  LayoutChanged();
}

void zolTree::MoveItemDown(zolTreeItem* item) {
  int index = 0;
  if (!FindItem(item, &index) || index + 1 >= Count()) return;
  std::swap(items_[static_cast<std::size_t>(index)], items_[static_cast<std::size_t>(index + 1)]);
  LayoutChanged();
}

namespace {

// Visits the items of a tree in display order; false when the visitor stopped.
bool VisitTree(const zolTree& tree, zolIter& visitor, void* context, bool deep, bool includeCollapsed) {
  for (zolTreeItem* item : tree.Items()) {
    if (!visitor.Visit(item, context)) return false;
    zolTree* children = item->ChildTree();
    if (deep && children && children->Count() > 0 && (item->IsExpanded() || includeCollapsed))
      if (!VisitTree(*children, visitor, context, deep, includeCollapsed)) return false;
  }
  return true;
}

// Enters the same branches as a deep VisitTree, so the total announced by zolTreeItem::Walk
// matches the visits of a full walk.
int CountVisible(const zolTree& tree, bool includeCollapsed) {
  int count = tree.Count();
  for (const zolTreeItem* item : tree.Items())
    if (item->ChildTree() && (item->IsExpanded() || includeCollapsed))
      count += CountVisible(*item->ChildTree(), includeCollapsed);
  return count;
}

class FindByData : public zolIter {
 public:
  explicit FindByData(std::uint32_t data) : wanted(data) {}
  bool Begin(int, void*) override {
    found = nullptr;
    return true;
  }
  bool Visit(void* item, void*) override {
    auto* treeItem = static_cast<zolTreeItem*>(item);
    if (treeItem->GetData() != wanted) return true;
    found = treeItem;
    return false;
  }
  bool End(void*) override { return found != nullptr; }
  std::uint32_t wanted;
  zolTreeItem* found = nullptr;
};

}  // namespace

// End runs in both cases and supplies the result, even when Begin refuses or the visitor stops
// early.
bool zolTree::Walk(zolIter& visitor, void* context, bool deep, bool includeCollapsed) {
  if (!visitor.Begin(CountItems(deep), context)) return visitor.End(context);
  VisitTree(*this, visitor, context, deep, includeCollapsed);
  return visitor.End(context);
}

// Several items may share the data; the first one in display order wins.
zolTreeItem* zolTree::FindItemByData(std::uint32_t data, bool deep, bool includeCollapsed, bool fromRoot) {
  zolTree* tree = fromRoot ? GetRoot() : this;
  FindByData finder(data);
  tree->Walk(finder, nullptr, deep, includeCollapsed);
  return finder.found;
}

zolTree* zolTree::GetRoot() {
  zolTree* tree = this;
  while (tree->parentItem_ && tree->parentItem_->GetParentTree()) tree = tree->parentItem_->GetParentTree();
  return tree;
}

bool zolTree::SetAllExpanded(bool expand, bool recursive) {
  bool anything = false;
  for (zolTreeItem* item : items_) {
    if (!item->GetChildren()) continue;
    bool changed = false;
    item->SetExpanded(expand, recursive, &changed);
    anything = anything || changed;
  }
  return anything;
}

// Deselects items in display order, collapsed branches included, and appends them to the list when
// one is given. With stopAtFirst only the first selected item is cleared. True tells that
// something was cleared.
bool zolTree::ClearSelection(std::vector<zolTreeItem*>* selected, bool stopAtFirst) {
  bool any = false;
  for (zolTreeItem* item : items_) {
    if (selectedBelow_ == 0) break;  // nothing selected is left below
    if (item->IsSelected()) {
      // This lowers selectedBelow_ here and above, which lets the loop end early.
      item->SetSelected(false);
      if (selected) selected->push_back(item);
      any = true;
      if (stopAtFirst) return true;
    }
    if (item->ChildTree() && item->ChildTree()->SelectedBelow() > 0 &&
        item->ChildTree()->ClearSelection(selected, stopAtFirst)) {
      any = true;
      if (stopAtFirst) return true;
    }
  }
  return any;
}

void zolTree::DeleteAll() {
  if (items_.empty()) return;
  while (!items_.empty()) {
    zolTreeItem* item = items_.back();
    items_.pop_back();
    // The count must be read before the item and its subtree are deleted.
    AddSelected(-item->SelectedInSubtree());
    delete item;
  }
  LayoutChanged();
}

void zolTree::SetFlags(std::uint32_t mask) {
  flags_ |= mask;
  LayoutChanged();
}

void zolTree::ClearFlags(std::uint32_t mask) {
  flags_ &= ~mask;
  LayoutChanged();
}

// Climbs to the nearest tree with kTreeOwnFlags, or to the root, and asks that one alone; flags of
// the trees passed on the way are not merged. All bits of the mask must be set.
bool zolTree::TestFlags(std::uint32_t mask, bool ownOnly) const {
  const zolTree* tree = this;
  while (!ownOnly && !(tree->flags_ & kTreeOwnFlags) && tree->parentItem_ && tree->parentItem_->GetParentTree())
    tree = tree->parentItem_->GetParentTree();
  return (tree->flags_ & mask) == mask;
}

// ---- zolTreeItem -----------------------------------------------------------

zolTreeItem::zolTreeItem(const char* text, std::uint32_t data, std::uint32_t openIcon, std::uint32_t closedIcon)
    : data_(data), openIcon_(openIcon), closedIcon_(closedIcon) {
  zolTreeItem::SetText(text);
}

zolTreeItem::~zolTreeItem() {
  // The link is cut first, so that the dying tree's count and stamp changes stay in that tree and
  // do not climb through this half-destroyed item.
  if (children_) children_->SetParentItem(nullptr);
  delete children_;
}

void zolTreeItem::LayoutChanged() {
  textWidth_ = -1;
  if (parentTree_) parentTree_->LayoutChanged();
}

// The item that AcceptChild returns, not the one passed in, is what gets added; a null from it
// counts as failure.
zolTreeItem* zolTreeItem::AddChild(zolTreeItem* child, bool deleteOnFailure) {
  if (!child) return nullptr;
  const bool made = !children_;
  if (made) {
    children_ = new (std::nothrow) zolTree(0, 0);
    if (!children_) {
      if (deleteOnFailure) delete child;
      return nullptr;
    }
    children_->SetParentItem(this);
  }
  zolTreeItem* accepted = AcceptChild(child);
  // AddItem is told not to delete, because the failure path below does that itself.
  if (accepted && children_->AddItem(accepted, false)) {
    LayoutChanged();
    return accepted;
  }
  if (made) {
    delete children_;
    children_ = nullptr;
  }
  if (deleteOnFailure) delete child;
  return nullptr;
}

// An empty child tree counts as none: the result is null and expanded is 0 even when the expanded
// flag is set.
zolTree* zolTreeItem::GetChildren(std::int16_t* expanded) const {
  const bool has = children_ && children_->Count() > 0;
  if (expanded) *expanded = has && expanded_ ? 1 : 0;
  return has ? children_ : nullptr;
}

// Exchanges the whole child tree and hands the old one back to the caller, who then owns it. The
// ancestors' counts lose the old tree's selected items and gain the new one's: going from 2
// selected to 5 raises them by 3.
zolTree* zolTreeItem::SetChildren(zolTree* tree, bool expanded) {
  zolTree* previous = children_;
  if (previous) {
    if (parentTree_) parentTree_->AddSelected(-previous->SelectedBelow());
    previous->SetParentItem(nullptr);
  }
  children_ = tree;
  if (tree) {
    tree->SetParentItem(this);
    if (parentTree_) parentTree_->AddSelected(tree->SelectedBelow());
  }
  expanded_ = expanded;
  LayoutChanged();
  return previous;
}

bool zolTreeItem::SetExpanded(bool expand, bool recursive, bool* changed) {
  bool didChange = expand != expanded_;
  const bool previous = expanded_;
  if (!children_) {
    if (changed) *changed = didChange;
    return expand;
  }
  if (expand && !expanded_) OnExpanding();
  expanded_ = expand;
  // The pointer is tested again because OnExpanding may have run since the first test. A change in
  // a descendant counts as a change here as well.
  if (recursive && children_ && children_->SetAllExpanded(expand, true)) didChange = true;
  if (didChange) LayoutChanged();
  if (changed) *changed = didChange;
  return previous;
}

zolTreeItem* zolTreeItem::GetParentItem() const { return parentTree_ ? parentTree_->ParentItem() : nullptr; }

zolTreeItem* zolTreeItem::GetNextSibling() const {
  int index = 0;
  return parentTree_ && parentTree_->FindItem(this, &index) ? parentTree_->GetItem(index + 1) : nullptr;
}

zolTreeItem* zolTreeItem::GetPrevSibling() const {
  int index = 0;
  return parentTree_ && parentTree_->FindItem(this, &index) ? parentTree_->GetItem(index - 1) : nullptr;
}

int zolTreeItem::GetDepth() const {
  int depth = 0;
  for (const zolTreeItem* item = GetParentItem(); item; item = item->GetParentItem()) ++depth;
  return depth;
}

zolTree* zolTreeItem::GetRootTree() const { return parentTree_ ? parentTree_->GetRoot() : nullptr; }

bool zolTreeItem::FindInOwner(int* index) const { return parentTree_ && parentTree_->FindItem(this, index); }

zolTreeItem* zolTreeItem::FindItemByData(std::uint32_t data, bool deep, bool includeCollapsed, bool fromRoot) {
  return parentTree_ ? parentTree_->FindItemByData(data, deep, includeCollapsed, fromRoot) : nullptr;
}

bool zolTreeItem::Walk(zolIter& visitor, void* context, bool includeSelf, bool includeCollapsed) {
  const bool showsChildren = children_ && (expanded_ || includeCollapsed);
  const int count = (showsChildren ? CountVisible(*children_, includeCollapsed) : 0) + (includeSelf ? 1 : 0);
  if (!visitor.Begin(count, context)) return visitor.End(context);
  if ((!includeSelf || visitor.Visit(this, context)) && showsChildren)
    VisitTree(*children_, visitor, context, true, includeCollapsed);
  return visitor.End(context);
}

// Without a usable buffer the text's own pointer is returned, which may be null. With one, the
// text is cut to length - 1 characters and terminated: "Window" with a length of 4 gives "Win",
// and a missing text gives an empty string.
const char* zolTreeItem::GetText(char* buffer, int length) const {
  const char* display = GetDisplayText();
  const char* text = display ? display : (text_.empty() ? nullptr : text_.data());
  if (!buffer || length <= 0) return text;
  const std::size_t n = text ? std::min(std::strlen(text), static_cast<std::size_t>(length - 1)) : 0;
  if (n) std::memcpy(buffer, text, n);
  buffer[n] = '\0';
  return buffer;
}

void zolTreeItem::SetText(const char* text) {
  // The old text goes first, so the argument must not point into it.
  text_.clear();
  // The terminator is stored too: a null text leaves text_ empty, so that GetText can return null,
  // while "" stores one character and comes back as "".
  if (text) text_.assign(text, text + std::strlen(text) + 1);
  LayoutChanged();
}

void zolTreeItem::SetPrefix(const char* text) { prefix_ = text ? text : ""; }

void zolTreeItem::SetSuffix(const char* text) { suffix_ = text ? text : ""; }

void zolTreeItem::SetIcons(std::uint32_t openIcon, std::uint32_t closedIcon) {
  if (openIcon == openIcon_ && closedIcon == closedIcon_) return;
  openIcon_ = openIcon;
  closedIcon_ = closedIcon;
  NotifyChanged();
}

int zolTreeItem::SelectedInSubtree() const { return (selected_ ? 1 : 0) + (children_ ? children_->SelectedBelow() : 0); }

bool zolTreeItem::SetSelected(bool state) {
  const bool previous = selected_;
  if (state == selected_) return previous;
  selected_ = state;
  // The counts are updated before OnSelectChange, so its handler already sees the new totals.
  if (parentTree_) parentTree_->AddSelected(state ? 1 : -1);
  OnSelectChange();
  return previous;
}

std::uint32_t zolTreeItem::SetData(std::uint32_t data) {
  const std::uint32_t previous = data_;
  data_ = data;
  return previous;
}

void zolTreeItem::SetFlags(std::uint32_t mask) {
  flags_ |= mask;
  if (mask & (kTreeBold | kTreeItalic)) LayoutChanged();
}

void zolTreeItem::ClearFlags(std::uint32_t mask) {
  flags_ &= ~mask;
  if (mask & (kTreeBold | kTreeItalic)) LayoutChanged();
}

bool zolTreeItem::TestFlags(std::uint32_t mask, bool ownOnly) const {
  // An item with kTreeOwnFlags or kTreeItalic set answers from its own flags alone; another asks
  // its tree, which may climb further.
  if (ownOnly || (flags_ & (kTreeOwnFlags | kTreeItalic))) return (flags_ & mask) == mask;
  return parentTree_ && parentTree_->TestFlags(mask, false);
}

void zolTreeItem::SetToolTip(const char* text, std::int32_t number) {
  toolTip_ = text ? text : "";
  toolTipNumber_ = number;
}

// The item's own icon, else the nearest tree default or parent item's icon
// above it.
std::uint32_t zolTreeItem::InheritedIcon(bool open) const {
  // The climb alternates: the tree's default icon, then the parent item's own icon, then the tree
  // that holds that parent. The first one that is not 0 wins.
  const auto own = [open](const zolTreeItem* item) { return open ? item->openIcon_ : item->closedIcon_; };
  for (const zolTree* tree = parentTree_; tree;) {
    const std::uint32_t fallback = open ? tree->DefaultOpenIcon() : tree->DefaultClosedIcon();
    if (fallback) return fallback;
    const zolTreeItem* parent = tree->ParentItem();
    if (!parent) break;
    if (own(parent)) return own(parent);
    tree = parent->parentTree_;
  }
  return 0;
}

std::uint32_t zolTreeItem::GetOpenIcon(bool inherit) const {
  return openIcon_ || !inherit ? openIcon_ : InheritedIcon(true);
}

std::uint32_t zolTreeItem::GetClosedIcon(bool inherit) const {
  return closedIcon_ || !inherit ? closedIcon_ : InheritedIcon(false);
}

std::int16_t zolTreeItem::CallDoubleClick(std::uint32_t& flags, const zolPoint& point, const zolRect& region) {
  // Shared by all items: a double click that arrives while a handler still runs, for instance from
  // a dialog it opened, is answered with 0.
  static bool inDoubleClick = false;
  if (inDoubleClick) return 0;
  inDoubleClick = true;
  const std::int16_t handled = OnDoubleClick(flags, point, region);
  inDoubleClick = false;
  return handled;
}

std::int16_t zolTreeItem::OnDoubleClick(std::uint32_t&, const zolPoint&, const zolRect&) { return 0; }

std::int16_t zolTreeItem::OnContextClick(std::uint32_t&, int, int) { return 0; }

void zolTreeItem::NotifyChanged() {
  if (zolTree* root = GetRootTree()) root->OnChange();
}

std::int16_t zolTreeItem::ClickSelects(std::uint32_t& flags, const zolPoint&, const zolRect&) {
  return (flags & (kHitIcon | kHitLabel)) ? 1 : 0;
}

std::int16_t zolTreeItem::ContextClickHits(std::uint32_t&, const zolPoint& point, const zolRect& region) {
  return point.x >= region.left && point.x <= region.right && point.y >= region.top && point.y <= region.bottom;
}

std::int16_t zolTreeItem::OnRightButtonDown(std::uint32_t&, const zolPoint&, bool, bool, const zolRect&) { return 0; }

std::int16_t zolTreeItem::OnLeftButtonDown(std::uint32_t&, const zolPoint&, bool, bool, const zolRect&) { return 0; }

const char* zolTreeItem::GetToolTipText(std::uint32_t, const zolRect&, const zolPoint&) {
  return toolTip_.empty() ? nullptr : toolTip_.c_str();
}

std::int16_t zolTreeItem::Rename(const char* text) {
  const char* current = GetText();
  if (!AsciiEqualNoCase(current ? current : "", text ? text : "")) SetText(text);
  return 1;
}

// ---- zolTreeItemChecked ----------------------------------------------------

zolTreeItemChecked::zolTreeItemChecked(const char* text, std::uint32_t data, bool checked, std::uint32_t openIcon,
                                       std::uint32_t closedIcon)
    : zolTreeItem(text, data, openIcon, closedIcon), checked_(checked) {}

void zolTreeItemChecked::SetCheckedTree(bool state, bool fromTop) {
  checked_ = state;
  // At the clicked item an expanded branch shows its children, so only the item itself changes. A
  // collapsed one passes the state on, and from there fromTop is false, so deeper levels follow
  // whether expanded or not.
  if ((IsExpanded() && fromTop) || !ChildTree()) return;
  for (zolTreeItem* child : ChildTree()->Items())
    if (auto* checkedChild = dynamic_cast<zolTreeItemChecked*>(child)) checkedChild->SetCheckedTree(state, false);
}

namespace {

// Comparing each item with its own children is enough: if no parent and child differ, the whole
// branch is equal. Children of another type are skipped with everything below them.
bool AnyDescendantDiffers(const zolTreeItemChecked& item) {
  if (!item.ChildTree()) return false;
  for (const zolTreeItem* child : item.ChildTree()->Items()) {
    const auto* c = dynamic_cast<const zolTreeItemChecked*>(child);
    if (!c) continue;
    if (c->IsChecked() != item.IsChecked() || AnyDescendantDiffers(*c)) return true;
  }
  return false;
}

}  // namespace

// An expanded item is not mixed, because its children show their own state.
bool zolTreeItemChecked::IsMixed() const { return !IsExpanded() && AnyDescendantDiffers(*this); }

// A single unchecked ancestor at any height is enough; ancestors of another type are passed over.
bool zolTreeItemChecked::IsGreyed() const {
  for (const zolTreeItem* item = GetParentItem(); item; item = item->GetParentItem()) {
    const auto* c = dynamic_cast<const zolTreeItemChecked*>(item);
    if (c && !c->IsChecked()) return true;
  }
  return false;
}

std::int16_t zolTreeItemChecked::OnLeftButtonDown(std::uint32_t& flags, const zolPoint&, bool, bool, const zolRect&) {
  if (flags & (kRequestLayout | kHitExpander)) return 0;
  SetCheckedTree(!checked_, true);
  // A click can alter the look of items besides this one, such as descendants that become greyed,
  // so a full repaint is requested.
  flags |= kRequestRepaintAll;
  return 1;
}
