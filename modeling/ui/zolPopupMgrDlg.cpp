#include "ui/zolPopupMgrDlg.h"

#include "ui/zolButtons.h"

namespace {

constexpr int kItemHeight = 24;
constexpr int kItemWidth = 120;

zolRect PopupRect() {
  zolRect r;
  r.Set(0, 0, kItemWidth + 8, kItemHeight + 8);
  return r;
}

}  // namespace

zolPopupItem::zolPopupItem(std::int32_t itemId, const char* text) : id(itemId), caption(text ? text : "") {}

void zolPopupItem::Draw(plat::Wnd, const zolRect&, std::int16_t) {}

zolPopupMgrDlg::zolPopupMgrDlg(zolDialog* owner) : zolDialog(owner, kIdDialog, "", PopupRect(), kDlgModal | kDlgThinBorder) {}

zolPopupMgrDlg::~zolPopupMgrDlg() = default;

void zolPopupMgrDlg::AddItem(std::unique_ptr<zolPopupItem> item) {
  if (!item) return;
  const int top = 4 + static_cast<int>(items.size()) * kItemHeight;
  zolRect r;
  r.Set(4, top, 4 + kItemWidth, top + kItemHeight - 2);
  new zolPushBtnControl(this, item->GetId(), 0, item->GetCaption(), r);
  items.push_back(std::move(item));
  SetSize({static_cast<std::int16_t>(kItemWidth + 8), static_cast<std::int16_t>(top + kItemHeight + 4)});
}

std::int32_t zolPopupMgrDlg::GetSelection() const {
  for (const auto& item : items)
    if (item->selected) return item->GetId();
  return 0;
}

void zolPopupMgrDlg::SelectItem(std::int32_t itemId) {
  for (const auto& item : items) item->selected = item->GetId() == itemId ? 1 : 0;
}

zolPopupItem* zolPopupMgrDlg::FindItem(std::int32_t itemId) const {
  for (const auto& item : items)
    if (item->GetId() == itemId) return item.get();
  return nullptr;
}

void zolPopupMgrDlg::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (event->reason != BTN_CLICKED || !FindItem(controlId)) return;
  SelectItem(controlId);
  EndDialog(1);
  event->handled = 1;
}
