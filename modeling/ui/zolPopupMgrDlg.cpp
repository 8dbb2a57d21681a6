#include "ui/zolPopupMgrDlg.h"

#include <algorithm>

#include "display/Win2D.h"
#include "plat/gdi.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/zolEvent.h"
#include "windows/system/CursorTable.h"

namespace {

constexpr std::size_t kNameSize = 128, kTextSize = 32;
constexpr std::uint32_t kClickOutside = 0x10;
constexpr std::int16_t kCellSize = 20;
constexpr short kBitmapStretched = 1, kFillFrame = 5, kFillSolid = 2;

std::string Cut(const char* text, std::size_t size) {
  std::string s = text ? text : "";
  if (s.size() > size) s.resize(size);
  return s;
}

zolRect StartRect(std::int16_t x, std::int16_t y) {
  zolRect r;
  r.Set(x, y, x + 70, y + 100);
  return r;
}

bool Holds(const zolRect& r, zolPoint p) { return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom; }

std::uint32_t ToDcColor(RGBColor c) { return plat::Rgb(c.r, c.g, c.b); }

}  // namespace

RGBColor DarkenPopupColor(RGBColor c) {
  const auto half = [](std::uint8_t v) { return static_cast<std::uint8_t>((std::max(v - 1, 0) / 2) & 0x7F); };
  return RGBColor{half(c.r), half(c.g), half(c.b)};
}

zolPopupItem::zolPopupItem(std::int32_t itemId, std::int16_t cursor, const char* itemName)
    : cursorId(cursor), name(Cut(itemName, kNameSize)), id(itemId) {}

void zolPopupItem::Draw(const zolRect&, std::int32_t, std::uint16_t) const {}

void zolPopupItem::SetChecked(bool on) {
  state = static_cast<std::uint16_t>(on ? (state | kPopupItemChecked) : (state & ~kPopupItemChecked));
}

void zolPopupItem::SetActive(bool on) {
  state = static_cast<std::uint16_t>(on ? (state | kPopupItemActive) : (state & ~kPopupItemActive));
}

std::uint16_t zolPopupItem::StateFor(std::uint16_t drawFlags) const {
  return (drawFlags & kPopupDrawOwnState) ? state : static_cast<std::uint16_t>(drawFlags & (kPopupItemActive | kPopupItemChecked));
}

bool zolPopupItem::IsHighlighted(std::int32_t highlightedId, std::uint16_t drawFlags) const {
  return (StateFor(drawFlags) & kPopupItemChecked) || (highlightedId != 0 && highlightedId == id);
}

int zolPopupItem::ColorIndex(std::int32_t highlightedId, std::uint16_t drawFlags) const {
  const bool active = StateFor(drawFlags) & kPopupItemActive;
  const bool lit = IsHighlighted(highlightedId, drawFlags);
  return active ? (lit ? 1 : 0) : (lit ? 3 : 2);
}

zolPicPopupItem::zolPicPopupItem(std::int32_t itemId, std::int32_t bitmap0, std::int32_t bitmap1, std::int16_t cursor,
                                 const char* itemName)
    : zolPopupItem(itemId, cursor, itemName) {
  bitmaps[0] = bitmap0;
  bitmaps[1] = bitmap1;
}

void zolPicPopupItem::SetBitmap(int index, std::int32_t bitmap) { bitmaps[index & 3] = bitmap; }

std::int32_t zolPicPopupItem::BitmapOf(int index) const {
  index &= 3;
  return bitmaps[index] ? bitmaps[index] : bitmaps[index ^ 2];
}

void zolPicPopupItem::Draw(const zolRect& cell, std::int32_t highlightedId, std::uint16_t drawFlags) const {
  if (const std::int32_t bitmap = BitmapOf(ColorIndex(highlightedId, drawFlags)))
    DrawBitmapResource(kBitmapStretched, cell.left, cell.top, cell.right, cell.bottom, bitmap, 0);
  SetPenColor(RGBColor{0, 0, 0});
  FillRectStyle(kFillFrame, cell.left, cell.top, cell.right, cell.bottom, 0);
}

zolTextPopupItem::zolTextPopupItem(std::int32_t itemId, const char* itemText, std::int16_t font, std::int16_t size,
                                   RGBColor textColor, RGBColor highlightTextColor, RGBColor frameColor,
                                   std::int32_t frame, std::int16_t cursor, const char* itemName)
    : zolPopupItem(itemId, cursor, itemName),
      fontIndex(font),
      fontSize(size),
      frameKind(frame),
      textColors{textColor, highlightTextColor, DarkenPopupColor(textColor), DarkenPopupColor(highlightTextColor)},
      frameColors{frameColor, frameColor, frameColor, frameColor},
      text(Cut(itemText, kTextSize)) {}

void zolTextPopupItem::Draw(const zolRect& cell, std::int32_t highlightedId, std::uint16_t drawFlags) const {
  const int index = ColorIndex(highlightedId, drawFlags);
  const bool lit = IsHighlighted(highlightedId, drawFlags);
  SelectFont(fontIndex, fontSize, static_cast<std::uint8_t>(fontStyle | kFontFresh));
  int textHeight = 0;
  const int textWidth = TextWidth(text.c_str(), &textHeight);
  const int x = cell.left + (cell.Width() - textWidth) / 2;
  const int baseline = cell.bottom - (cell.Height() - textHeight) / 2;
  switch (frameKind) {
    case kFrameOval:
      DrawBitmapResource(kBitmapStretched, cell.left, cell.top, cell.right, cell.bottom,
                         index == 1 ? kOvalHighlightPicture : kOvalPicture, 0);
      break;
    case kFrameRect:
    case kFrameFilled:
      SetPenColor(frameColors[index]);
      FillRectStyle(frameKind == kFrameRect ? kFillFrame : kFillSolid, cell.left, cell.top, cell.right, cell.bottom,
                    0);
      break;
    default: break;
  }
  const plat::Dc dc = CurrentDC();
  if (!dc) return;
  const std::uint32_t oldColor = plat::SetDcTextColor(dc, ToDcColor(textColors[index]));
  const int oldMode = plat::SetDcBkMode(dc, plat::TRANSPARENT);
  DrawTextAt(lit ? x + 1 : x, lit ? baseline + 1 : baseline, text.c_str());
  plat::SetDcBkMode(dc, oldMode);
  plat::SetDcTextColor(dc, oldColor);
}

zolPopupMgrDlg::zolPopupMgrDlg(std::int16_t x, std::int16_t y, std::int16_t rowCount, std::int16_t columnCount,
                               zolUserObj* owner, void* userValue, std::uint32_t style)
    : zolDialog(owner, kIdDialog, "", StartRect(x, y), style | kClickOutside, userValue, "PopupMgr"),
      rows(rowCount > 0 ? rowCount : 5),
      columns(columnCount > 0 ? columnCount : 1) {
  byRows = rows >= columns ? 1 : 0;
  cellHeight = cellWidth = 0;
  SetCellSize(kCellSize, kCellSize);
}

zolPopupMgrDlg::~zolPopupMgrDlg() = default;

std::int16_t zolPopupMgrDlg::Resize() {
  const int width = horizontalMargin + columns * (cellWidth + horizontalMargin);
  const int height = verticalMargin + rows * (cellHeight + verticalMargin);
  return SetSize({static_cast<std::int16_t>(std::min(width, 32767)), static_cast<std::int16_t>(std::min(height, 32767))});
}

std::int16_t zolPopupMgrDlg::SetCellSize(std::int16_t height, std::int16_t width) {
  bool changed = false;
  if (height > 0 && height != cellHeight) cellHeight = height, changed = true;
  if (width > 0 && width != cellWidth) cellWidth = width, changed = true;
  return changed ? Resize() : 0;
}

std::int16_t zolPopupMgrDlg::SetMargins(std::int16_t vertical, std::int16_t horizontal) {
  bool changed = false;
  if (vertical > 0 && vertical != verticalMargin) verticalMargin = vertical, changed = true;
  if (horizontal > 0 && horizontal != horizontalMargin) horizontalMargin = horizontal, changed = true;
  return changed ? Resize() : 0;
}

bool zolPopupMgrDlg::AddItem(std::unique_ptr<zolPopupItem> item) {
  if (!item || item->GetId() == 0 || FindItem(item->GetId())) return false;
  items.push_back(std::move(item));
  return true;
}

zolPopupItem* zolPopupMgrDlg::FindItem(std::int32_t itemId) const {
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if ((*it)->GetId() == itemId) return it->get();
  return nullptr;
}

std::int16_t zolPopupMgrDlg::CheckItem(std::int32_t itemId) {
  for (const auto& item : items) item->SetChecked(item->GetId() == itemId);
  return plat::InvalidateRect(sysObj, nullptr, true) ? 1 : 0;
}

std::int32_t zolPopupMgrDlg::FirstCheckedId() const {
  for (const auto& item : items)
    if (item->IsChecked()) return item->GetId();
  return 0;
}

zolPopupItem* zolPopupMgrDlg::ItemAt(int row, int column) const {
  if (row < 0 || column < 0 || row >= rows || column >= columns) return nullptr;
  const std::size_t index = static_cast<std::size_t>(byRows ? column + row * columns : row + column * rows);
  return index < items.size() ? items[index].get() : nullptr;
}

void zolPopupMgrDlg::CellRect(int row, int column, zolRect* rect) const {
  if (!rect) return;
  const int left = horizontalMargin + column * (horizontalMargin + cellWidth);
  const int top = verticalMargin + row * (verticalMargin + cellHeight);
  rect->Set(left, top, left + cellWidth, top + cellHeight);
}

zolPopupItem* zolPopupMgrDlg::HitTest(zolPoint point) const {
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      zolRect cell;
      CellRect(row, column, &cell);
      if (Holds(cell, point)) return ItemAt(row, column);
    }
  return nullptr;
}

void zolPopupMgrDlg::Paint() {
  const plat::Dc dc = plat::GetDC(sysObj);
  if (!dc) return;
  const plat::Dc previous = SetCurrentDC(dc);
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column)
      if (const zolPopupItem* item = ItemAt(row, column)) {
        zolRect cell;
        CellRect(row, column, &cell);
        item->Draw(cell, highlightedId, kPopupDrawOwnState);
      }
  SetCurrentDC(previous);
  plat::ReleaseDC(sysObj, dc);
}

void zolPopupMgrDlg::RepaintCellOf(std::int32_t itemId) {
  if (itemId == 0) return;
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column)
      if (const zolPopupItem* item = ItemAt(row, column); item && item->GetId() == itemId) {
        zolRect cell;
        CellRect(row, column, &cell);
        const plat::Rect r{cell.left, cell.top, cell.right + 1, cell.bottom + 1};
        plat::InvalidateRect(sysObj, &r, true);
        return;
      }
}

void zolPopupMgrDlg::UpdateHighlight(zolPoint point) {
  const zolPopupItem* item = HitTest(point);
  const std::int32_t fresh = item ? item->GetId() : 0;
  if (fresh == highlightedId) return;
  RepaintCellOf(highlightedId);
  RepaintCellOf(fresh);
  highlightedId = fresh;
}

bool zolPopupMgrDlg::PointInWindow(const zolEvent* event, zolPoint* client) const {
  zolPoint p{event->cursorX, event->cursorY};
  if (!ScreenToClient(p)) return false;
  plat::Rect area;
  if (!plat::GetClientRect(sysObj, &area)) return false;
  *client = p;
  return p.x >= area.left && p.x < area.right && p.y >= area.top && p.y < area.bottom;
}

void zolPopupMgrDlg::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event || controlId != kIdDialog) return;
  zolPoint point;
  switch (event->reason) {
    case DLG_OPENED:
      FitWindowInWorkArea(this);
      event->handled = 1;
      return;
    case DLG_CLOSED:
      highlightedId = 0;
      return;
    case DLG_CLOSEREQ:
      EndDialog(0);
      event->handled = 1;
      return;
    case DLG_PAINT:
      Paint();
      event->handled = 1;
      return;
    case MOUSEMOVE:
      if (event->group != kGroupInput || !PointInWindow(event, &point)) return;
      if (event->modifiers & kModSetCursor) {
        const zolPopupItem* item = HitTest(point);
        if (!item)
          SetDialogCursorShape(0);
        else if (item->GetCursorId() != 0)
          SetDialogCursorShape(item->GetCursorId());
      } else {
        UpdateHighlight(point);
      }
      event->handled = 1;
      return;
    case MOUSEBTN:
      if (event->group != kGroupInput || !(event->modifiers & kModPrimaryUp) || !PointInWindow(event, &point)) return;
      highlightedId = 0;
      if (const zolPopupItem* item = HitTest(point)) CheckItem(item->GetId());
      EndDialog(1);
      event->handled = 1;
      return;
    default: return;
  }
}
