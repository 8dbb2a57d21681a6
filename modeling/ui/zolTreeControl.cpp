/*
 * Shows a zolTree as rows in a scrolling owner-drawn control and turns mouse and keyboard input
 * into selection, expansion and in-place renaming. Geometry starts in CurrentCanvas, which
 * measures the visible rows and caches the result under the tree's layout stamp, and in
 * ForEachRow, which places those rows against the scroll positions. Painting, hit testing,
 * scrolling and stepping between items are built on that walk. Input hooks of the items answer
 * with request bits, which ApplyResult carries out at the end of a mouse event. The selection
 * lives in the items themselves, and GetSelection looks it up anew for each operation.
 */
#include "ui/zolTreeControl.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/LanguageText.h"
#include "display/Win2D.h"
#include "plat/gdi.h"
#include "plat/window.h"
#include "ui/DialogKeys.h"
#include "ui/PopupMenuBuilder.h"
#include "ui/zolDialog.h"
#include "windows/system/CursorTable.h"

namespace {

// Row rectangles hold 16-bit coordinates, whose maximum is 32767, so the measured height stops
// growing shortly after this value.
constexpr int kCanvasLimit = 32700;
constexpr std::uint32_t kEditDelayTicks = 8;
constexpr std::int32_t kExpandMenuBase = 100;
constexpr std::uint8_t kKeyPlus = 43, kKeyMinus = 45;
constexpr std::uint8_t kLeft = 0x80, kRight = 0x81, kUp = 0x82, kDown = 0x83, kPageUp = 0x84, kPageDown = 0x85,
                       kHome = 0x87, kEnd = 0x88;
constexpr std::uint32_t kTextCollapse = 3220, kTextExpand = 3221, kTextSelect = 3218, kTextRename = 3219;
constexpr std::uint32_t kTextMenuExpand = 4057, kTextMenuCollapse = 4058, kTextMenuExpandAll = 4059,
                        kTextMenuCollapseAll = 4060, kTextMenuExpandTree = 5196, kTextMenuCollapseTree = 5197;

// One chooser is shared by all tree controls. Being a function-local static, it is constructed on
// first use and can be set before any control exists.
zolTreeControl::MenuChooser& ExpandMenuChooser() {
  static zolTreeControl::MenuChooser chooser;
  return chooser;
}

// All four edges are inclusive, as they are for zolRect throughout this file: a row from 0 to 22
// covers 23 pixels.
bool Contains(const zolRect& r, zolPoint p) {
  return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

// One extra pixel on each side, so that repainting a row also refreshes what touches its border.
zolRect Grown(const zolRect& r) {
  zolRect g = r;
  g.left = static_cast<std::int16_t>(g.left - 1);
  g.top = static_cast<std::int16_t>(g.top - 1);
  g.right = static_cast<std::int16_t>(g.right + 1);
  g.bottom = static_cast<std::int16_t>(g.bottom + 1);
  return g;
}

// Narrows each edge to 16 bits without a range check; callers pass client coordinates that are
// already shifted by the scroll position.
zolRect MakeRect(int l, int t, int r, int b) {
  zolRect z;
  z.left = static_cast<std::int16_t>(l);
  z.top = static_cast<std::int16_t>(t);
  z.right = static_cast<std::int16_t>(r);
  z.bottom = static_cast<std::int16_t>(b);
  return z;
}

bool HasCtrl(const zolEvent* e) { return (e->modifiers & kModCtrl) != 0; }
bool HasShift(const zolEvent* e) { return (e->modifiers & kModShift) != 0; }

}  // namespace

// The embedded tree receives a pointer to this control, and the two icons become the tree's
// defaults.
zolTreeControl::zolTreeControl(zolDialog* dialog, std::int32_t controlId, std::uint32_t creationFlags,
                               const zolRect& rect, std::uint32_t openIcon, std::uint32_t closedIcon)
    : zolOwnerDrawControl(dialog, controlId, creationFlags, "", rect), tree_(this, openIcon, closedIcon) {
  GetFlags() |= kODHideIdleVBar | kODHideIdleHBar;
  SetEditDelay(kEditDelayTicks);
}

// Items go while the control's members and base still exist, since the body of a destructor runs
// before those are destroyed.
zolTreeControl::~zolTreeControl() { tree_.DeleteAll(); }

// An empty chooser brings the popup menu back, because RunExpandMenu tests it before calling it.
void zolTreeControl::SetExpandMenuChooser(MenuChooser chooser) { ExpandMenuChooser() = std::move(chooser); }

zolTreeItem* zolTreeControl::AddItem(zolTreeItem* item, bool deleteOnFailure) {
  return tree_.AddItem(item, deleteOnFailure);
}

// Works at any depth because the item is taken out of the tree that directly holds it. The item is
// not deleted, so the caller owns it after a true answer; null or an item without a tree answers
// false.
bool zolTreeControl::RemoveItem(zolTreeItem* item) {
  zolTree* owner = item ? item->GetParentTree() : nullptr;
  return owner && owner->RemoveItem(item);
}

void zolTreeControl::DeleteAllItems() {
  // The edit callbacks look up the selected item, so the edit has to end before the items are
  // deleted.
  EndInPlaceEdit(1);
  tree_.DeleteAll();
}

std::int16_t zolTreeControl::SetLeftMargin(std::int16_t pixels) {
  const std::int16_t previous = leftMargin_;
  leftMargin_ = pixels;
  // Margins are part of the canvas width, so the stamp must rise or CurrentCanvas would keep
  // answering the old width.
  tree_.LayoutChanged();
  return previous;
}

std::int16_t zolTreeControl::SetRightMargin(std::int16_t pixels) {
  const std::int16_t previous = rightMargin_;
  rightMargin_ = pixels;
  tree_.LayoutChanged();
  return previous;
}

// ---- rows --------------------------------------------------------------------

namespace {

// Visits the visible items in display order with their depth and the sum of
// their ancestors' indents; false when stopped.
template <typename F>
bool VisitVisible(const zolTree& tree, int depth, int ancestorIndent, F& visit) {
  for (zolTreeItem* item : tree.Items()) {
    if (!visit(item, depth, ancestorIndent)) return false;
    const zolTree* children = item->ChildTree();
    if (children && children->Count() > 0 && item->IsExpanded())
      if (!VisitVisible(*children, depth + 1, ancestorIndent + item->GetIndent(), visit)) return false;
  }
  return true;
}

}  // namespace

// Measures the tree again when the layout stamp has moved, otherwise answers the cached canvas. A
// change to text, row height, margins or expansion that does not raise the stamp therefore leaves
// the scroll range stale.
const zolTreeControl::Canvas& zolTreeControl::CurrentCanvas() {
  if (canvasStamp_ == tree_.LayoutStamp()) return canvas_;
  Canvas c;
  int widest = 0;
  auto visit = [&](zolTreeItem* item, int, int ancestorIndent) {
    // For an item at depth 1 with the base metrics and a text 60 wide this is 22 + 22 + 22 + 60 =
    // 126; the margins are added once, after the walk.
    widest = std::max(widest, ancestorIndent + item->GetIndent() + item->GetIconWidth() + item->GetTextWidth());
    c.height += item->GetRowHeight() + 1;
    ++c.rows;
    // The row that reaches the limit is still counted. With the base height each row adds 23, so
    // the walk ends at row 1422 with a height of 32706.
    return c.height < kCanvasLimit;
  };
  VisitVisible(tree_, 0, 0, visit);
  // An empty tree has width 0 even when margins are set, so margins alone never ask for horizontal
  // scrolling.
  c.width = c.rows ? widest + leftMargin_ + rightMargin_ : 0;
  canvas_ = c;
  canvasStamp_ = tree_.LayoutStamp();
  return canvas_;
}

// Answers the number of measured rows; each output may be null. The average includes the extra
// pixel per row, so three base rows give 69 / 3 = 23, and an empty tree gives 0 rather than a
// division by zero.
int zolTreeControl::GetCanvasSize(int* width, int* height, int* averageRow) {
  const Canvas& c = CurrentCanvas();
  if (width) *width = c.width;
  if (height) *height = c.height;
  if (averageRow) *averageRow = c.rows ? c.height / c.rows : 0;
  return c.rows;
}

std::int16_t zolTreeControl::GetContentExtent(zolContentExtent& extent) {
  int width = 0, height = 0, average = 0;
  GetCanvasSize(&width, &height, &average);
  // The extent fields are 16 bits wide, and a long text can make the width larger than that, so
  // both sizes are capped before the cast.
  extent.width = static_cast<std::int16_t>(std::min(width, 32767));
  extent.height = static_cast<std::int16_t>(std::min(height, 32767));
  extent.vLine = static_cast<std::int16_t>(average);
  extent.hLine = static_cast<std::int16_t>(average);
  return 1;
}

// Calls the visitor for the visible items from the first row on, including rows scrolled out of
// view, with rectangles in client coordinates. It answers false when there is no window, dialog or
// usable client area, and true otherwise, even if the visitor stopped early. Callers that search
// must therefore keep their own result.
bool zolTreeControl::ForEachRow(const std::function<bool(zolTreeItem*, const zolRect&)>& visit) {
  zolRect client;
  if (!sysObj || !GetDialog() || !GetClientRect(client) || !client.IsValid()) return false;
  const Canvas& canvas = CurrentCanvas();
  int left = client.left - GetHScrollPos();
  int right = client.right - GetHScrollPos();
  // Rows span the client area, or the whole canvas when that is wider. With a client of 0 to 99, a
  // scroll position of 30 and a canvas of 150, the row runs from -30 to 120.
  if (client.Width() < canvas.width) right = left + canvas.width;
  int top = client.top - GetVScrollPos();
  auto step = [&](zolTreeItem* item, int, int) {
    // The bottom edge is inclusive, so base rows lie at 0 to 22, 23 to 45 and so on without a gap.
    // The step of height + 1 has to match the one in CurrentCanvas, or the scroll range would not
    // fit the rows.
    const int bottom = top + item->GetRowHeight();
    const zolRect row = MakeRect(left, top, right, bottom);
    top = bottom + 1;
    return visit(item, row);
  };
  VisitVisible(tree_, 0, 0, step);
  return true;
}

// Cuts a row into adjoining inclusive columns. With a row of 0 to 199, margins of 5 and 10, depth
// 1 and base metrics: left margin 0 to 4, indent 5 to 26, expander 27 to 48, icon 49 to 70, label
// 71 to 189, right margin 190 to 199. At depth 0 the indent ends one pixel before it starts and
// contains no point.
void zolTreeControl::ComputeRegions(const zolTreeItem* item, const zolRect& row, zolTreeRegions& r) const {
  const int indent = item->GetIndent(), depth = item->GetDepth(), icon = item->GetIconWidth();
  const int e = row.left + leftMargin_;
  auto region = [&](int l, int rt) { return MakeRect(l, row.top, rt, row.bottom); };
  r.leftMargin = region(row.left, row.left + leftMargin_ - 1);
  r.indent = region(e, e + indent * depth - 1);
  r.expander = region(e + indent * depth, e + indent * (depth + 1) - 1);
  r.icon = region(r.expander.right + 1, r.expander.right + icon);
  r.rightMargin = region(row.right - rightMargin_ + 1, row.right);
  // The label takes what remains between icon and right margin, so both must be computed before
  // it.
  r.label = region(r.icon.right + 1, r.rightMargin.left - 1);
}

// Answers one hit bit, or 0 with the region left untouched when no column holds the point. The
// right margin is tested before icon and label, so it wins where a narrow row makes them overlap.
std::uint32_t zolTreeControl::RegionOf(const zolTreeRegions& r, zolPoint p, zolRect* region) {
  const struct {
    const zolRect& rect;
    std::uint32_t bit;
  } order[] = {{r.leftMargin, kHitLeftMargin}, {r.indent, kHitIndent},       {r.expander, kHitExpander},
               {r.rightMargin, kHitRightMargin}, {r.icon, kHitIcon}, {r.label, kHitLabel}};
  for (const auto& o : order)
    if (o.rect.IsValid() && Contains(o.rect, p)) {
      if (region) *region = o.rect;
      return o.bit;
    }
  return 0;
}

// The point is in client coordinates unless onScreen is set. The row output is written only on a
// hit.
zolTreeItem* zolTreeControl::ItemFromPoint(zolPoint point, zolRect* row, bool onScreen) {
  if (onScreen && !ScreenToClient(point)) return nullptr;
  zolTreeItem* found = nullptr;
  ForEachRow([&](zolTreeItem* item, const zolRect& r) {
    // Rows come in rising order, so once a row starts below the point no later one can contain it.
    if (r.top > point.y) return false;
    if (!Contains(r, point)) return true;
    found = item;
    if (row) *row = r;
    return false;
  });
  return found;
}

zolTreeItem* zolTreeControl::ItemFromXY(int x, int y, zolRect* row, bool onScreen) {
  return ItemFromPoint(zolPoint{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}, row, onScreen);
}

// Fails for an item inside a collapsed branch, because such an item has no row; a row scrolled out
// of view is still found.
bool zolTreeControl::GetItemRect(const zolTreeItem* item, zolRect* row) {
  bool found = false;
  ForEachRow([&](zolTreeItem* i, const zolRect& r) {
    if (i != item) return true;
    if (row) *row = r;
    found = true;
    return false;
  });
  return found;
}

zolTreeItem* zolTreeControl::HitTest(zolPoint point, int* depth, zolRect* row, zolTreeRegions* regions) {
  zolRect r;
  zolTreeItem* item = ItemFromPoint(point, &r, false);
  if (!item) return nullptr;
  if (row) *row = r;
  if (depth) *depth = item->GetDepth();
  if (regions) ComputeRegions(item, r, *regions);
  return item;
}

bool zolTreeControl::GetItemRegions(const zolTreeItem* item, int* depth, zolTreeRegions* regions) {
  zolRect row;
  if (!GetItemRect(item, &row)) return false;
  if (depth) *depth = item->GetDepth();
  if (regions) ComputeRegions(item, row, *regions);
  return true;
}

bool zolTreeControl::IsItemVisible(const zolTreeItem* item, bool partly) {
  zolRect client, row;
  if (!GetClientRect(client) || !GetItemRect(item, &row)) return false;
  // Rejects rows entirely outside the client area first, so that what remains is at least partly
  // in view and the partly flag can accept it.
  if (row.top >= client.bottom + 1 || row.bottom < client.top) return false;
  const bool whole = row.top >= client.top && row.bottom <= client.bottom;
  return whole || partly;
}

zolTreeItem* zolTreeControl::GetTopItem(bool partly) {
  zolTreeItem* found = nullptr;
  ForEachRow([&](zolTreeItem* item, const zolRect& r) {
    // Client coordinates start at 0, so a negative top means the row is cut off above, and a
    // negative bottom means it is wholly out of view.
    if ((partly ? r.bottom : r.top) < 0) return true;
    found = item;
    return false;
  });
  return found;
}

zolTreeItem* zolTreeControl::GetBottomItem(bool partly) {
  zolRect client;
  if (!GetClientRect(client)) return nullptr;
  zolTreeItem* found = nullptr;
  ForEachRow([&](zolTreeItem* item, const zolRect& r) {
    // The first row reaching past the client's bottom edge ends the walk. Without partly the
    // answer is the row before it, or null when not even the first row ends inside.
    if (r.bottom > client.bottom) {
      if (partly) found = item;
      return false;
    }
    found = item;
    return true;
  });
  return found;
}

// When n is never matched the walk runs to the end, so the last row is the answer; OnKeyDown
// passes -1 for End to use this. The counter receives the index of the row actually answered, and
// 0 for an empty tree.
zolTreeItem* zolTreeControl::GetNthItem(int n, int* counter) {
  zolTreeItem* found = nullptr;
  int index = 0, foundIndex = 0;
  ForEachRow([&](zolTreeItem* item, const zolRect&) {
    found = item;
    foundIndex = index;
    if (index == n) return false;
    ++index;
    return true;
  });
  if (counter) *counter = foundIndex;
  return found;
}

// Counts visible rows from 0 and answers -1 for an item without a row, such as one in a collapsed
// branch.
int zolTreeControl::GetItemIndex(const zolTreeItem* item) {
  int index = -1, i = 0;
  ForEachRow([&](zolTreeItem* it, const zolRect&) {
    if (it == item) {
      index = i;
      return false;
    }
    ++i;
    return true;
  });
  return index;
}

// Null both for the first row and for an item that has no row, so callers cannot tell the two
// apart.
zolTreeItem* zolTreeControl::GetPrevItem(const zolTreeItem* item) {
  zolTreeItem* previous = nullptr;
  zolTreeItem* answer = nullptr;
  ForEachRow([&](zolTreeItem* it, const zolRect&) {
    if (it == item) {
      answer = previous;
      return false;
    }
    previous = it;
    return true;
  });
  return answer;
}

// Null means that the item itself has no row. Callers that need to know whether there is a further
// row compare the answer with the item, as OnMouseWheel does.
zolTreeItem* zolTreeControl::GetNextItem(const zolTreeItem* item) {
  bool seen = false;
  zolTreeItem* answer = nullptr;
  ForEachRow([&](zolTreeItem* it, const zolRect&) {
    if (seen) {
      answer = it;
      return false;
    }
    if (it == item) {
      seen = true;
      answer = it;  // the last row answers itself
    }
    return true;
  });
  return answer;
}

bool zolTreeControl::ScrollToTop(const zolTreeItem* item) {
  zolRect client, row;
  if (!GetClientRect(client) || !GetItemRect(item, &row)) return false;
  // Row positions already include the scrolling, so the distance to the client's top is added to
  // the current position: at position 46, a row with its top at 23 in a client starting at 0 needs
  // 69.
  SetVScrollPos(GetVScrollPos() + row.top - client.top);
  return true;
}

bool zolTreeControl::ScrollToBottom(const zolTreeItem* item) {
  zolRect client, row;
  if (!GetClientRect(client) || !GetItemRect(item, &row)) return false;
  const int height = client.bottom - client.top + 1;
  // With a client of 0 to 99 at position 0 and a row ending at 160, this gives 160 - 100 + 1 = 61,
  // which puts the row's bottom on pixel 99.
  SetVScrollPos(GetVScrollPos() + row.bottom - height - client.top + 1);
  return true;
}

bool zolTreeControl::IsDataVisible(std::uint32_t data) {
  // The search goes into collapsed branches too, so an item can be found and still have no row;
  // the row lookups of these data-based methods then fail in the same way as for unknown data.
  zolTreeItem* item = tree_.FindItemByData(data, true, true, false);
  return item && IsItemVisible(item, false);
}
bool zolTreeControl::ScrollDataToTop(std::uint32_t data) {
  zolTreeItem* item = tree_.FindItemByData(data, true, true, false);
  return item && ScrollToTop(item);
}
bool zolTreeControl::ScrollDataToBottom(std::uint32_t data) {
  zolTreeItem* item = tree_.FindItemByData(data, true, true, false);
  return item && ScrollToBottom(item);
}
int zolTreeControl::GetDataIndex(std::uint32_t data) {
  zolTreeItem* item = tree_.FindItemByData(data, true, true, false);
  return item ? GetItemIndex(item) : -1;
}
zolTreeItem* zolTreeControl::GetPrevOfData(std::uint32_t data) {
  zolTreeItem* item = tree_.FindItemByData(data, true, true, false);
  return item ? GetPrevItem(item) : nullptr;
}
zolTreeItem* zolTreeControl::GetNextOfData(std::uint32_t data) {
  zolTreeItem* item = tree_.FindItemByData(data, true, true, false);
  return item ? GetNextItem(item) : nullptr;
}

// ---- selection ---------------------------------------------------------------

zolTreeItem* zolTreeControl::GetSelection() {
  zolTreeItem* found = nullptr;
  auto visit = [&](zolTreeItem* item, int, int) {
    if (!item->IsSelected()) return true;
    found = item;
    return false;
  };
  VisitVisible(tree_, 0, 0, visit);
  return found;
}

void zolTreeControl::InvalidateRow(const zolRect& row) {
  if (!sysObj) return;
  const zolRect g = Grown(row);
  // The platform's rectangle excludes its right and bottom edges while zolRect includes them,
  // hence the further + 1 after growing.
  const plat::Rect r{g.left, g.top, g.right + 1, g.bottom + 1};
  plat::InvalidateRect(sysObj, &r, true);
}

void zolTreeControl::DeselectAll() {
  std::vector<zolTreeItem*> previous;
  // The selection is cleared first and the former items are collected, so that their rows are
  // repainted in the unselected state.
  tree_.ClearSelection(&previous, false);
  for (zolTreeItem* item : previous) {
    zolRect row;
    if (!GetItemRect(item, &row)) break;
    if (IsItemVisible(item, false)) InvalidateRow(row);
  }
}

// Answers true only when the item became newly selected. An item that is already selected gives
// false without any event, which OnMouseButton uses to recognise a second click. The caller may
// pass the row it already has to save a walk; without a usable one, an item that has no row is
// refused.
bool zolTreeControl::SelectItem(zolTreeItem* item, bool deselectOthers, const zolRect* row, bool notify) {
  if (!item) return false;
  zolRect r;
  if (row && row->IsValid())
    r = *row;
  else if (!GetItemRect(item, &r))
    return false;
  if (item->IsSelected()) return false;
  // The edit callbacks act on whatever GetSelection answers, so an open edit is ended while the
  // old selection still stands.
  EndInPlaceEdit(1);
  if (deselectOthers) DeselectAll();
  item->SetSelected(true);
  // The event goes out after the state has changed, so a handler that asks for the selection sees
  // the new item.
  if (notify && GetDialog()) {
    zolEventTreeSelChange event(item);
    event.control = this;
    event.fromWindow = sysObj;
    event.modifiers = GetModifierState();
    plat::Point cursor{};
    ToolCursorAt(&cursor);
    event.cursorX = static_cast<std::int16_t>(cursor.x);
    event.cursorY = static_cast<std::int16_t>(cursor.y);
    GetDialog()->DoDialog(id, &event);
  }
  if (IsItemVisible(item, false)) InvalidateRow(r);
  return true;
}

bool zolTreeControl::SelectAndShow(zolTreeItem* item, bool deselectOthers) {
  return SelectItem(item, deselectOthers, nullptr, true);
}

bool zolTreeControl::SelectByData(std::uint32_t data) {
  return SelectAndShow(tree_.FindItemByData(data, true, true, false), true);
}

bool zolTreeControl::SelectPrevious() {
  zolTreeItem* selected = GetSelection();
  // With nothing selected, the first row wholly in view becomes the target. On the first row there
  // is no predecessor, and the answer is false.
  zolTreeItem* target = selected ? GetPrevItem(selected) : GetTopItem(false);
  if (!target) return false;
  SelectAndShow(target, true);
  if (!IsItemVisible(target, false)) ScrollToTop(target);
  return true;
}

bool zolTreeControl::SelectNext() {
  zolTreeItem* selected = GetSelection();
  // On the last row GetNextItem answers that row itself; selecting it again changes nothing, but
  // it is still scrolled into view if needed.
  zolTreeItem* target = selected ? GetNextItem(selected) : GetTopItem(false);
  if (!target) return false;
  SelectAndShow(target, true);
  if (!IsItemVisible(target, false)) ScrollToBottom(target);
  return true;
}

// ---- requests ----------------------------------------------------------------

void zolTreeControl::LayoutAndRepaint() {
  UpdateScrollBars(1);
  Repaint(1);
}

// Carries out the request bits gathered during a mouse event and tells whether there were any. The
// item is passed by reference because a delete request sets it to null, so callers must not use it
// afterwards without a check.
bool zolTreeControl::ApplyResult(zolTreeItem*& item, std::uint32_t flags, const zolRect& row) {
  bool done = false;
  if (flags & kRequestLayout) {
    UpdateScrollBars(1);
    done = true;
  }
  if (flags & kRequestRepaintTagged) {
    ForEachRow([&](zolTreeItem* i, const zolRect& r) {
      if (i->TestFlags(kTreeTagged, true)) {
        InvalidateRow(r);
        // The tag is a one-time request, cleared here so that the next tagged repaint does not
        // include this row again.
        i->ClearFlags(kTreeTagged);
      }
      return true;
    });
    done = true;
  }
  if (flags & kRequestRepaintRow) {
    InvalidateRow(row);
    done = true;
  }
  if (flags & kRequestRepaintAll) {
    Repaint(1);
    done = true;
  }
  // Deletion comes last and is requested by a flag instead of being done in the hook, because
  // OnMouseButton goes on using the item after the hook returns. The item is taken out of its tree
  // before it is deleted, so the tree holds no dangling pointer.
  if ((flags & kRequestDelete) && item) {
    zolTree* owner = item->GetParentTree();
    if (owner && owner->RemoveItem(item)) {
      delete item;
      item = nullptr;
      LayoutAndRepaint();
    }
    done = true;
  }
  return done;
}

// ---- input -------------------------------------------------------------------

void zolTreeControl::OnPaint(zolDialog*, zolEvent* event) {
  zolRect client;
  if (!sysObj || !GetClientRect(client)) {
    event->handled = 1;
    return;
  }
  const plat::Dc dc = plat::GetDC(sysObj);
  // The drawing helpers work on the current device context, so the previous one is remembered and
  // put back before this one is released.
  const plat::Dc previousDc = SetCurrentDC(dc);
  SetPenStyle(0, 1, 1);
  const std::uint32_t back = GetBackColor();
  // The colour is packed with red in the lowest byte: 0x00C08040 gives red 0x40, green 0x80 and
  // blue 0xC0.
  const RGBColor previous = SetTextBkColor(RGBColor{static_cast<std::uint8_t>(back & 0xFF),
                                                    static_cast<std::uint8_t>((back >> 8) & 0xFF),
                                                    static_cast<std::uint8_t>((back >> 16) & 0xFF)});
  auto* paint = dynamic_cast<zolEventOwnerDraw*>(event);
  // An event that is not an owner-draw event carries no erase flag, so the background is filled in
  // that case as well.
  if (!paint || paint->erase) {
    FillRectStyle(1, client.left, client.top, client.right + 1, client.bottom + 1, 0);
  }
  ForEachRow([&](zolTreeItem* item, const zolRect& row) {
    // Rows above the client area are passed over, and the first one below it ends the walk, so
    // hooks run just for rows that can show.
    if (row.bottom < 0) return true;
    if (row.top > client.bottom) return false;
    item->PaintRow(leftMargin_, rightMargin_, row);
    return true;
  });
  SetTextBkColor(previous);
  SetCurrentDC(previousDc);
  plat::ReleaseDC(sysObj, dc);
  event->handled = 1;
}

void zolTreeControl::OnMouseMove(zolDialog*, zolEvent* event) {
  if (!(event->modifiers & kModSetCursor)) return;
  zolPoint p{event->cursorX, event->cursorY};
  if (!ScreenToClient(p)) return;
  SetCursorShape(0);
  event->handled = 1;
}

// The coordinates are those of the screen. A chooser, when set, supplies the command number in
// place of the menu, and numbers without a case do nothing.
void zolTreeControl::RunExpandMenu(zolTreeItem* item, int x, int y) {
  int command = 0;
  if (ExpandMenuChooser()) {
    command = ExpandMenuChooser()();
  } else {
    PopupMenuBuilder menu;
    menu.Begin(kExpandMenuBase);
    menu.AddItem(1, (LanguageText(kTextMenuExpand) + "\t+").c_str());
    menu.AddItem(2, (LanguageText(kTextMenuCollapse) + "\t-").c_str());
    menu.AddItem(3, (LanguageText(kTextMenuExpandAll) + "\tCtrl<+>").c_str());
    menu.AddItem(4, (LanguageText(kTextMenuCollapseAll) + "\tCtrl<->").c_str());
    menu.AddSeparator();
    menu.AddItem(6, LanguageText(kTextMenuExpandTree).c_str());
    menu.AddItem(7, LanguageText(kTextMenuCollapseTree).c_str());
    menu.EnableItem(1, item->IsExpanded() ? 0 : 1);
    menu.EnableItem(2, item->IsExpanded() ? 1 : 0);
    command = menu.Track(sysObj, x, y, 0, nullptr);
  }
  bool changed = false;
  switch (command) {
    case 1:
      if (!item->IsExpanded()) item->SetExpanded(true, false, &changed);
      break;
    case 2:
      if (item->IsExpanded()) item->SetExpanded(false, false, &changed);
      break;
    case 3:
      item->SetExpanded(true, true, &changed);
      break;
    case 4:
      item->SetExpanded(false, true, &changed);
      break;
    case 6:
      // The last two commands act on the whole tree, whichever item was clicked; the earlier ones
      // stay with the item and its subtree.
      changed = tree_.SetAllExpanded(true, true);
      break;
    case 7:
      changed = tree_.SetAllExpanded(false, true);
      break;
    default:
      break;
  }
  if (changed) LayoutAndRepaint();
}

void zolTreeControl::OnMouseButton(zolDialog*, zolEvent* event) {
  const std::uint32_t m = event->modifiers;
  zolPoint point{event->cursorX, event->cursorY};
  const bool down = (m & (kModPrimaryDown | kModSecondaryDown)) != 0;
  // Comes before the hit test, so a press on empty space ends a running edit too.
  if (down) EndInPlaceEdit(1);
  if (!ScreenToClient(point)) return;
  zolRect row;
  zolTreeItem* item = ItemFromPoint(point, &row, false);
  if (!item) return;
  zolTreeRegions regions;
  ComputeRegions(item, row, regions);
  zolRect region;
  // The hit bit starts the flag word; the item hooks receive it by reference and can add request
  // bits for ApplyResult.
  std::uint32_t flags = RegionOf(regions, point, &region);
  const bool hasChildren = item->GetChildren() != nullptr;
  const bool shift = HasShift(event), ctrl = HasCtrl(event);

  if (m & kModPrimaryDbl) {
    // A nonzero answer means that the item dealt with the double click itself, so the expander
    // handling is skipped and only its requests are carried out.
    if (item->CallDoubleClick(flags, point, region)) {
      ApplyResult(item, flags, row);
      return;
    }
    if (flags & kHitExpander) {
      event->handled = 1;
      if (hasChildren) {
        bool changed = false;
        // Passes the item's present state down to its whole subtree instead of toggling it.
        item->SetExpanded(item->IsExpanded(), true, &changed);
        if (changed) {
          flags |= kRequestLayout;
          ApplyResult(item, flags, row);
          Repaint(1);
        }
      }
    }
    return;
  }
  if ((m & kModSecondaryDbl) || ((m & kModPrimaryDown) && (m & kModSecondaryDown))) return;
  if (m & kModPrimaryDown) {
    item->OnLeftButtonDown(flags, point, shift, ctrl, region);
    // An empty top-level item whose tree forbids empty expansion is the one case where a click on
    // the expander does not toggle.
    if ((hasChildren || item->GetDepth() > 0 || !item->TestFlags(kTreeNoEmptyExpand, false)) &&
        (flags & kHitExpander)) {
      item->SetExpanded(!item->IsExpanded(), false);
      // Besides updating the scroll bars through ApplyResult, this bit keeps the selection test
      // below from running, so a click that toggles the branch does not also select the item.
      flags |= kRequestLayout;
      Repaint(1);
      event->handled = 1;
    }
    if (!(flags & kRequestLayout) && item->ClickSelects(flags, point, region)) {
      // The row is valid here, so a false answer means the item was already selected; that second
      // click is what may start renaming.
      if (SelectItem(item, true, &row, true))
        event->handled = 1;
      else if (item->ClickStartsEdit(region))
        BeginInPlaceEdit(1);
    }
    ApplyResult(item, flags, row);
    return;
  }
  if (m & kModSecondaryDown) {
    item->OnRightButtonDown(flags, point, shift, ctrl, region);
    if (flags & kHitExpander) {
      if (hasChildren) RunExpandMenu(item, event->cursorX, event->cursorY);
      event->handled = 1;
    } else if (item->ContextClickHits(flags, point, region)) {
      // The item is selected before its context hook runs, so the hook finds it as the current
      // selection.
      SelectItem(item, true, &row, true);
      item->OnContextClick(flags, event->cursorX, event->cursorY);
      event->handled = 1;
    }
    ApplyResult(item, flags, row);
  }
}

// Answers whether a state really changed, and repaints just then. A selected item without children
// is left alone.
bool zolTreeControl::ExpandSelected(bool expand, bool whole) {
  zolTreeItem* selected = GetSelection();
  if (!selected || !selected->GetChildren()) return false;
  bool changed = false;
  selected->SetExpanded(expand, whole, &changed);
  if (changed) LayoutAndRepaint();
  return changed;
}

// Keys that are not used return early and leave the event unhandled. A used key is marked handled
// even when it had nothing to do, such as Left on a collapsed top-level item.
void zolTreeControl::OnKeyDown(zolDialog*, zolEvent* event) {
  const bool ctrl = HasCtrl(event), shift = HasShift(event), plain = !ctrl && !shift;
  zolTreeItem* selected = GetSelection();
  switch (event->key) {
    case kLeft:
      if (!plain) return;
      if (selected && selected->GetChildren() && selected->IsExpanded()) {
        selected->SetExpanded(false, false);
        LayoutAndRepaint();
      } else if (selected && selected->GetParentItem()) {
        SelectAndShow(selected->GetParentItem(), true);
      }
      break;
    case kRight:
      if (!plain) return;
      if (selected && selected->GetChildren()) {
        if (selected->IsExpanded()) {
          SelectNext();
        } else {
          selected->SetExpanded(true, false);
          LayoutAndRepaint();
        }
      }
      break;
    case kUp:
      // Shift alone leaves the key unhandled, while with Ctrl the key is consumed without moving
      // the selection.
      if (shift && !ctrl) return;
      if (!ctrl) SelectPrevious();
      break;
    case kDown:
      if (shift && !ctrl) return;
      if (!ctrl) SelectNext();
      break;
    case kPageUp:
      if (!plain) return;
      // Puts the selected row at the bottom edge so that the page above it comes into view, then
      // selects the new top row. If the row is already at the bottom, nothing scrolls and the
      // selection just jumps to the top. Page Down mirrors this.
      if (selected && selected != GetBottomItem(false)) ScrollToBottom(selected);
      SelectAndShow(GetTopItem(false), true);
      break;
    case kPageDown:
      if (!plain) return;
      if (selected && selected != GetTopItem(false)) ScrollToTop(selected);
      SelectAndShow(GetBottomItem(false), true);
      break;
    case kHome: {
      if (!plain) return;
      zolTreeItem* first = GetNthItem(0, nullptr);
      if (SelectAndShow(first, true) && !IsItemVisible(first, false)) ScrollToTop(first);
      break;
    }
    case kEnd: {
      if (!plain) return;
      zolTreeItem* last = GetNthItem(-1, nullptr);
      if (SelectAndShow(last, true) && !IsItemVisible(last, false)) ScrollToBottom(last);
      break;
    }
    case kKeyPlus:
      ExpandSelected(true, ctrl);
      break;
    case kKeyMinus:
      ExpandSelected(false, ctrl);
      break;
    default:
      return;
  }
  event->handled = 1;
}

void zolTreeControl::OnMouseWheel(zolDialog*, zolEvent* event) {
  if (event->modifiers & kModWheelAway) {
    zolTreeItem* bottom = GetBottomItem(false);
    // Bringing the row before the lowest whole one to the bottom edge moves the view up by one
    // row, whatever the row heights are.
    zolTreeItem* above = bottom ? GetPrevItem(bottom) : nullptr;
    if (above) ScrollToBottom(above);
    event->handled = 1;
  } else if (event->modifiers & kModWheelToward) {
    zolTreeItem* top = GetTopItem(false);
    zolTreeItem* below = top ? GetNextItem(top) : nullptr;
    // GetNextItem answers the last row for itself, so this comparison stops scrolling at the end
    // of the tree.
    if (below && below != top) ScrollToTop(below);
    event->handled = 1;
  }
}

// ---- tips and renaming ---------------------------------------------------------

const char* zolTreeControl::GetToolTipText(int x, int y) {
  zolPoint p{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
  if (!ScreenToClient(p)) return nullptr;
  zolRect row;
  zolTreeItem* item = ItemFromPoint(p, &row, false);
  if (!item) {
    SetHelpText("", 0);
    return nullptr;
  }
  zolTreeRegions regions;
  ComputeRegions(item, row, regions);
  zolRect region;
  const std::uint32_t flags = RegionOf(regions, p, &region);
  // An item's own text takes precedence and is answered without touching the help text.
  if (const char* own = item->GetToolTipText(flags, region, p)) return own;
  std::string text;
  if ((flags & kHitExpander) && item->GetChildren()) {
    text = LanguageText(item->IsExpanded() ? kTextCollapse : kTextExpand) + " / " + LanguageText(kTextRename);
  } else if (flags & kHitLabel) {
    if (item->IsSelected()) text = LanguageText(kTextSelect);
    if (!text.empty()) text += " / ";
    text += LanguageText(kTextRename);
  } else {
    SetHelpText("", 0);
    return nullptr;
  }
  // The answer points into a buffer of the control, so the next call overwrites it; a longer text
  // is cut to the buffer's size and still terminated.
  std::snprintf(helpText_, sizeof helpText_, "%s", text.c_str());
  SetHelpText(helpText_, 0);
  return helpText_;
}

std::int16_t zolTreeControl::GetEditRect(zolRect& rect) {
  zolTreeItem* selected = GetSelection();
  zolTreeRegions regions;
  zolRect client;
  if (!selected || !GetItemRegions(selected, nullptr, &regions) || !GetClientRect(client)) return 0;
  rect = regions.label;
  rect.Inset(1, 2, true);
  // A row can be wider than the client area, so the edit field is cut at the visible right edge; 0
  // is answered when nothing usable remains.
  rect.right = static_cast<std::int16_t>(std::min<int>(rect.right, client.right - 1));
  return rect.IsValid() ? 1 : 0;
}

int zolTreeControl::GetEditTextLength() {
  zolTreeItem* selected = GetSelection();
  const int limit = selected ? selected->GetEditLimit() : 0;
  // A limit below 1 means that the item sets none, and 512 is used instead.
  return limit < 1 ? 512 : limit;
}

std::int16_t zolTreeControl::GetEditText(char* buffer, int length) {
  zolTreeItem* selected = GetSelection();
  if (!buffer || length <= 0) return 0;
  *buffer = '\0';
  if (!selected) return 0;
  selected->GetText(buffer, length);
  return 1;
}

void zolTreeControl::OnEditBegun() {
  if (zolTreeItem* selected = GetSelection()) selected->OnEditStart(selected->GetText());
}

std::int16_t zolTreeControl::SetEditText(const char* text) {
  zolTreeItem* selected = GetSelection();
  if (!selected) return 0;
  // The item decides through its Rename hook whether the text is accepted; a refusal is passed on
  // as 0 and nothing is repainted.
  const std::int16_t accepted = selected->Rename(text);
  if (accepted) Repaint(1);
  return accepted;
}
