// Buttons and list items that their dialog paints, and the pop-box chooser.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "display/Win2D.h"
#include "plat/control.h"
#include "plat/gdi.h"
#include "plat/window.h"
#include "toolkit_fixture.h"
#include "ui/zolBitmapControl.h"
#include "ui/zolButtons.h"
#include "ui/zolPopupMgrDlg.h"

using namespace uitest;

namespace {

struct Drawn {
  std::int32_t id;
  std::int16_t reason;
  zolRect rect;
  std::uint32_t state;
  std::int32_t index, data;
};

class PaintingDialog : public RecordingDialog {
 public:
  PaintingDialog() : RecordingDialog(0) {}
  void DoDialog(std::int32_t id, zolEvent* e) override {
    RecordingDialog::DoDialog(id, e);
    if (auto* b = dynamic_cast<zolEventPushBtn*>(e); b && e->reason == BTN_DRAW) {
      drawn.push_back({id, e->reason, b->itemRect, b->itemState, -1, 0});
      e->handled = 1;
    }
    if (auto* l = dynamic_cast<zolEventList*>(e)) {
      if (e->reason == LIST_MEASURE) {
        l->itemHeight = 21;
        e->handled = 1;
      }
      if (e->reason == LIST_DRAW) drawn.push_back({id, e->reason, l->itemRect, l->itemState, l->itemIndex, l->itemData});
    }
    if (auto* p = dynamic_cast<zolEventPopBox*>(e)) popEvents.push_back({p->reason, p->value});
    if (e->group == kGroupInput && e->reason == MOUSEBTN && e->control && e->control->GetType() == kTypeList)
      listClicks.push_back(e->modifiers);
  }
  std::vector<Drawn> drawn;
  std::vector<std::pair<std::int16_t, std::int32_t>> popEvents;
  std::vector<std::uint32_t> listClicks;
};

class ListControl : public zolBaseListControl {
 public:
  ListControl(zolDialog* dialog, std::int32_t id, std::uint32_t flags) : zolBaseListControl(dialog, kTypeList, id, flags) {
    sysObj = CreateListBoxWindow(dialog->GetSysObj(), id, Box(10, 100, 200, 200), flags, 0);
    dialog->AddControl(this);
  }
  std::int16_t AddItem(const char* text) override { return ListInsertString(sysObj, -1, text); }
};

}  // namespace

TEST_F(ToolkitTest, OwnerDrawnButtonIsPaintedByItsDialogWithItsIdAndState) {
  PaintingDialog dlg;
  auto* button = new zolDrawnBtnControl(&dlg, 130, 0x2, Box(10, 10, 90, 40));
  EXPECT_EQ(button->TestFlags(0x6), 0x4u);
  ASSERT_EQ(dlg.RunLoop(), 1);
  ASSERT_TRUE(plat::test::RunUntil([&] { return !dlg.drawn.empty(); }, 2000));
  const Drawn& d = dlg.drawn.back();
  EXPECT_EQ(d.id, 130);
  EXPECT_EQ(d.reason, BTN_DRAW);
  EXPECT_EQ(d.rect.left, 0);
  EXPECT_EQ(d.rect.right, 80);
  EXPECT_EQ(d.rect.bottom, 30);
  EXPECT_TRUE(d.state & 8) << "enabled";
  EXPECT_FALSE(d.state & 2) << "not pressed";

  dlg.drawn.clear();
  button->Disable();
  ASSERT_TRUE(plat::test::RunUntil([&] { return !dlg.drawn.empty(); }, 2000));
  EXPECT_FALSE(dlg.drawn.back().state & 8);
}

TEST_F(ToolkitTest, BitmapButtonDrawsItsFrameIntoTheButton) {
  PaintingDialog dlg;
  auto* button = new zolBitmapBtnControl(&dlg, 131, 0, 0, Box(10, 10, 50, 40));
  ASSERT_EQ(dlg.RunLoop(), 1);
  zolEventPushBtn raised(BTN_DRAW);
  raised.itemRect = Box(0, 0, 40, 30);
  raised.itemState = 8;
  raised.fromWindow = button->GetSysObj();
  dlg.DispatchEvent(131, &raised);
  EXPECT_EQ(raised.handled, 1);
  const plat::ImageView surface = plat::GetSurface(button->GetSysObj());
  ASSERT_NE(surface.bits, nullptr);
  // Raised: light top-left edge, dark bottom-right edge.
  EXPECT_EQ(surface.Pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(surface.Pixel(39, 29) & 0xFFFFFF, 0x808080u);
  EXPECT_EQ(surface.Pixel(20, 15) & 0xFFFFFF, 0xF0F0F0u);
}

TEST_F(ToolkitTest, BitmapButtonDrawsItsPictureOnItsFace) {
  // Picture 7 is a red square of 16 pixels; no other picture exists.
  SetBitmapResourceSource([](int id) -> plat::Bitmap {
    if (id != 7) return 0;
    std::vector<std::uint32_t> red(16 * 16, 0x00FF0000u);
    plat::ImageView pixels{16, 16, 16 * 4, reinterpret_cast<std::uint8_t*>(red.data())};
    return plat::CreateBitmapFromPixels(pixels);
  });
  PaintingDialog dlg;
  auto* shown = new zolBitmapBtnControl(&dlg, 131, 7, 0, Box(10, 10, 50, 40));
  auto* missing = new zolBitmapBtnControl(&dlg, 132, 8, 0, Box(60, 10, 100, 40));
  ASSERT_EQ(dlg.RunLoop(), 1);
  for (zolBitmapBtnControl* button : {shown, missing}) {
    zolEventPushBtn raised(BTN_DRAW);
    raised.itemRect = Box(0, 0, 40, 30);
    raised.itemState = 8;
    raised.fromWindow = button->GetSysObj();
    dlg.DispatchEvent(button->GetId(), &raised);
  }
  SetBitmapResourceSource(nullptr);
  const plat::ImageView face = plat::GetSurface(shown->GetSysObj());
  ASSERT_NE(face.bits, nullptr);
  EXPECT_EQ(face.Pixel(20, 15) & 0xFFFFFF, 0xFF0000u) << "the picture in the middle of the face";
  EXPECT_EQ(face.Pixel(3, 3) & 0xFFFFFF, 0xF0F0F0u) << "the face around it";
  const plat::ImageView plain = plat::GetSurface(missing->GetSysObj());
  EXPECT_EQ(plain.Pixel(20, 15) & 0xFFFFFF, 0xF0F0F0u) << "a picture that does not exist leaves the face";
}

// The static picture: shown centred by its number, changed, or none for a
// number no resource has.
TEST_F(ToolkitTest, BitmapControlShowsThePictureOfItsNumber) {
  SetBitmapResourceSource([](int id) -> plat::Bitmap {
    if (id != 7 && id != 9) return 0;
    std::vector<std::uint32_t> pixels(8 * 8, id == 7 ? 0x00FF0000u : 0x000000FFu);
    return plat::CreateBitmapFromPixels({8, 8, 8 * 4, reinterpret_cast<std::uint8_t*>(pixels.data())});
  });
  RecordingDialog dlg(0);
  auto* picture = new zolBitmapControl(&dlg, 150, 7, 0, Box(10, 10, 49, 39));
  EXPECT_EQ(picture->GetType(), kTypeBitmap);
  plat::ShowWindow(dlg.GetSysObj(), plat::SW_SHOWNOACTIVATE);
  auto centre = [&] {
    const plat::Bitmap shot = plat::CaptureWindowImage(picture->GetSysObj());
    const plat::ImageView view = plat::BitmapPixels(shot);
    const std::uint32_t pixel = view.bits ? view.Pixel(view.width / 2, view.height / 2) & 0xFFFFFF : 1;
    const std::uint32_t corner = view.bits ? view.Pixel(1, 1) & 0xFFFFFF : 1;
    plat::DeleteBitmap(shot);
    return std::pair{pixel, corner};
  };
  const int before = plat::LiveBitmaps();
  EXPECT_EQ(centre().first, 0xFF0000u);
  EXPECT_NE(centre().second, 0xFF0000u) << "an 8-pixel picture in a 40-pixel control";
  EXPECT_TRUE(picture->SetBitmapId(9));
  EXPECT_EQ(centre().first, 0x0000FFu);
  EXPECT_EQ(picture->GetBitmapId(), 9);
  EXPECT_FALSE(picture->SetBitmapId(8)) << "no such picture";
  EXPECT_EQ(picture->GetBitmapId(), 0);
  EXPECT_NE(centre().first, 0x0000FFu) << "the old picture is gone";
  EXPECT_EQ(plat::LiveBitmaps(), before) << "the control keeps no bitmap of the drawing layer";
  SetBitmapResourceSource(nullptr);
}

TEST_F(ToolkitTest, OwnerDrawnListItemsAreMeasuredAndDrawnByTheDialog) {
  PaintingDialog dlg;
  auto* list = new ListControl(&dlg, 140, 0x2);
  list->AddItem("one");
  list->AddItem("two");
  plat::SendMessage(list->GetSysObj(), plat::LB_SETITEMDATA, 1, 22);
  ASSERT_EQ(dlg.RunLoop(), 1);
  ASSERT_TRUE(plat::test::RunUntil([&] { return dlg.drawn.size() >= 2; }, 2000));
  bool sawSecond = false;
  for (const Drawn& d : dlg.drawn) {
    EXPECT_EQ(d.id, 140);
    EXPECT_EQ(d.rect.bottom - d.rect.top, 21) << "the measured height";
    if (d.index == 1) {
      sawSecond = true;
      EXPECT_EQ(d.data, 22);
    }
  }
  EXPECT_TRUE(sawSecond);
}

TEST_F(ToolkitTest, PressOnAListItemReachesTheListAsAClick) {
  PaintingDialog dlg;
  auto* list = new ListControl(&dlg, 141, 0);
  list->AddItem("one");
  ASSERT_EQ(dlg.RunLoop(), 1);
  plat::Rect item;
  ASSERT_NE(plat::SendMessage(list->GetSysObj(), plat::LB_GETITEMRECT, 0, reinterpret_cast<std::intptr_t>(&item)),
            plat::LB_ERR);
  plat::test::Mouse(list->GetSysObj(), plat::WM_RBUTTONDOWN, {item.left + 3, item.top + 3}, plat::MK_RBUTTON);
  plat::test::Mouse(list->GetSysObj(), plat::WM_RBUTTONUP, {item.left + 3, item.top + 3}, 0);
  Drain();
  ASSERT_EQ(dlg.listClicks.size(), 1u);
  EXPECT_TRUE(dlg.listClicks[0] & kModSecondaryDown);
  // Below the last item there is nothing to click.
  plat::test::Mouse(list->GetSysObj(), plat::WM_LBUTTONDOWN, {item.left + 3, item.bottom + 40}, plat::MK_LBUTTON);
  plat::test::Mouse(list->GetSysObj(), plat::WM_LBUTTONUP, {item.left + 3, item.bottom + 40}, 0);
  Drain();
  EXPECT_EQ(dlg.listClicks.size(), 1u);
}

namespace {

zolPopupMgrDlg* gPopup = nullptr;
std::int32_t gChoice = 0;

void ChooseInPopup() {
  if (!gPopup || !gPopup->IsOpened()) return;
  // A release over the middle of the chosen item's cell (one column: row = id - 1).
  zolRect cell;
  gPopup->CellRect(gChoice - 1, 0, &cell);
  zolPoint at{static_cast<std::int16_t>(cell.left + 10), static_cast<std::int16_t>(cell.top + 10)};
  gPopup->ClientToScreen(at);
  zolEvent release(MOUSEBTN, kGroupInput, nullptr);
  release.cursorX = at.x;
  release.cursorY = at.y;
  release.modifiers = kModPrimaryUp;
  gPopup->DoDialog(kIdDialog, &release);
  gPopup = nullptr;
}

}  // namespace

TEST_F(ToolkitTest, PopBoxReportsTheItemChosenInItsPopup) {
  PaintingDialog dlg;
  zolPopupMgrDlg popup(0, 0, 0, 0, &dlg, nullptr, kDlgModal | kDlgThinBorder);
  for (int id : {1, 2, 3}) popup.AddItem(std::make_unique<zolPicPopupItem>(id, 1050, 1050, 0, "item"));
  popup.CheckItem(1);
  auto* box = new zolPopBoxControl(&dlg, 150, &popup, Box(10, 10, 60, 40), 0, 0);
  EXPECT_EQ(box->GetSelection(), 1);
  ASSERT_EQ(dlg.RunLoop(), 1);

  struct Case {
    std::int32_t choice;
    std::vector<std::pair<std::int16_t, std::int32_t>> events;
  } cases[] = {
      {2, {{POPBOX_OPENING, 1}, {POPBOX_CHANGED, 2}, {POPBOX_CLOSED, 2}}},
      {2, {{POPBOX_OPENING, 2}, {POPBOX_CLOSED, 2}}},  // the item already kept
  };
  for (const Case& c : cases) {
    dlg.popEvents.clear();
    gPopup = &popup;
    gChoice = c.choice;
    const std::uint32_t timer = plat::SetTimer(0, 0, 5, ChooseInPopup);
    plat::PostMessage(dlg.GetSysObj(), plat::WM_COMMAND, 150, box->GetSysObj());
    Drain();
    plat::KillTimer(0, timer);
    EXPECT_EQ(dlg.popEvents, c.events) << c.choice;
    EXPECT_EQ(box->GetSelection(), c.choice);
    EXPECT_FALSE(popup.IsOpened());
    EXPECT_TRUE(plat::IsWindowEnabled(dlg.GetSysObj()));
  }
}
