// Owner-drawn buttons and list items: the parent paints them into the
// control's surface on WM_DRAWITEM; and the press notice to the parent.
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

#include "controls.h"
#include "plat/control.h"
#include "plat/pump.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "surface_widget.h"
#include "window_table.h"

namespace plat::detail {
namespace {

// Lets the parent window paint buttons and list items by sending it WM_DRAWITEM with a device on
// the control's surface, then copies the painted part to the screen. The button and the list
// delegate each describe their state in a DrawItem and leave the sending to SendDrawItem. They
// look the control up again afterwards, since the parent's handler may have destroyed it. Row
// heights are asked of the parent too, and presses are reported to it in its own coordinates.
Rect FromQRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

// Sends the draw request with a device on the control's surface; false when
// the control has no surface.
bool SendDrawItem(Wnd wnd, DrawItem& item) {
  const WindowRecord* rec = Find(wnd);
  if (!rec || rec->destroying) return false;
  // Read before the device is opened and the message sent, so the record is not touched after code
  // that may remove it.
  const Wnd parent = rec->parent;
  item.item = wnd;
  item.dc = OpenSurfaceDc(wnd);
  if (!item.dc) return false;
  // The handler gets the address of the caller's local item, which is good only during this call.
  SendMessage(parent, WM_DRAWITEM, item.ctlId, reinterpret_cast<std::intptr_t>(&item));
  CloseSurfaceDc(item.dc);
  return Find(wnd) != nullptr;
}

// The base class's painting is not called, so face, border and focus mark are all left to the
// parent.
class OwnerDrawnButton : public QPushButton {
 public:
  OwnerDrawnButton(Wnd wnd, int id, QWidget* parent) : QPushButton(parent), wnd_(wnd), id_(id) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    DrawItem item;
    item.ctlType = ODT_BUTTON;
    item.ctlId = static_cast<std::uint32_t>(id_);
    item.itemAction = ODA_DRAWENTIRE;
    if (isDown()) item.itemState |= ODS_SELECTED;
    if (!isEnabled()) item.itemState |= ODS_DISABLED;
    if (hasFocus()) item.itemState |= ODS_FOCUS;
    item.rect = {0, 0, width(), height()};
    if (!SendDrawItem(wnd_, item)) return;
    // The painter is opened only after the parent has finished with the surface.
    QPainter p(this);
    p.drawImage(0, 0, Find(wnd_)->surface);
  }

 private:
  Wnd wnd_;
  int id_;
};

class OwnerDrawnItems : public QStyledItemDelegate {
 public:
  OwnerDrawnItems(Wnd wnd, int id, QListWidget* list) : QStyledItemDelegate(list), wnd_(wnd), id_(id), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    DrawItem item;
    item.ctlType = ODT_LISTBOX;
    item.ctlId = static_cast<std::uint32_t>(id_);
    item.itemId = index.row();
    item.itemAction = ODA_DRAWENTIRE;
    if (option.state & QStyle::State_Selected) item.itemState |= ODS_SELECTED;
    if (!(option.state & QStyle::State_Enabled)) item.itemState |= ODS_DISABLED;
    if (option.state & QStyle::State_HasFocus) item.itemState |= ODS_FOCUS;
    // The value stored with the item under Qt::UserRole; 0 when there is none.
    item.itemData = static_cast<std::intptr_t>(index.data(Qt::UserRole).toLongLong());
    // The list's client coordinates are those of the list widget.
    const QRect inList(list_->viewport()->mapTo(list_, option.rect.topLeft()), option.rect.size());
    item.rect = FromQRect(inList);
    if (!SendDrawItem(wnd_, item)) return;
    // Source and target differ by the viewport's offset in the list: with an offset of 1 by 1, an
    // item at (0, 20) is read from (1, 21).
    painter->drawImage(option.rect, Find(wnd_)->surface, inList);
  }

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
    // Asked once, for whichever row comes first; the answer then serves every row of the list.
    if (height_ < 0) {
      MeasureItem measure;
      measure.ctlType = ODT_LISTBOX;
      measure.ctlId = static_cast<std::uint32_t>(id_);
      measure.itemId = index.row();
      measure.itemWidth = static_cast<std::uint32_t>(list_->viewport()->width());
      // The font's height stands if the parent does not answer.
      measure.itemHeight = static_cast<std::uint32_t>(list_->fontMetrics().height());
      measure.itemData = static_cast<std::intptr_t>(index.data(Qt::UserRole).toLongLong());
      if (const WindowRecord* rec = Find(wnd_))
        SendMessage(rec->parent, WM_MEASUREITEM, measure.ctlId, reinterpret_cast<std::intptr_t>(&measure));
      // At least 1, so that no row vanishes and the negative mark for "not yet asked" is gone.
      height_ = static_cast<int>(std::max<std::uint32_t>(measure.itemHeight, 1));
    }
    return {list_->viewport()->width(), height_};
  }

 private:
  Wnd wnd_;
  int id_;
  QListWidget* list_;
  mutable int height_ = -1;
};

}  // namespace

QWidget* MakeOwnerDrawnButton(WindowRecord& rec, QWidget* parent) {
  // The button keeps the handle and not the record, so each painting looks the window up anew.
  return new OwnerDrawnButton(rec.id, rec.childId, parent);
}

void MakeItemsOwnerDrawn(WindowRecord& rec, QListWidget* list) {
  // The list does not own its delegate through this call; being the delegate's parent, it deletes
  // it.
  list->setItemDelegate(new OwnerDrawnItems(rec.id, rec.childId, list));
}

void NotifyParentOfPress(Wnd wnd, QWidget*, std::uint32_t message, std::intptr_t lParam) {
  const WindowRecord* rec = Find(wnd);
  if (!rec || !rec->parent) return;
  Point at{PointX(lParam), PointY(lParam)};
  // The point goes from the child's coordinates over the screen's to the parent's; if either step
  // fails, no notice is sent.
  if (!ClientToScreen(wnd, &at) || !ScreenToClient(rec->parent, &at)) return;
  // The child's number fills the high word and the message the low one: number 5 with message
  // 0x0201 gives 0x00050201.
  const std::uintptr_t wParam = (static_cast<std::uintptr_t>(rec->childId & 0xFFFF) << 16) | (message & 0xFFFF);
  SendMessage(rec->parent, WM_PARENTNOTIFY, wParam, MakeLParam(at.x, at.y));
}

}  // namespace plat::detail
