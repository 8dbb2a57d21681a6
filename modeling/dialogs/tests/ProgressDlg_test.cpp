// The progress window: its controls and height per style, bars painted in
// place and only where their fill changed, texts skipped unless changed or
// forced, and a Cancel press that sticks while the dialog stays open.
#include <cmath>
#include <limits>
#include <string>

#include "dialogs/zolProgressDlgC.h"
#include "plat/gdi.h"
#include "ui/tests/toolkit_fixture.h"

using namespace uitest;
namespace {

constexpr std::uint32_t kBlue = 0xFF0000FFu, kDodgerBlue = 0xFF1E90FFu;

// Counts the paints that reach the dialog.
class CountingProgressDlg : public zolProgressDlgC {
 public:
  using zolProgressDlgC::zolProgressDlgC;
  void DoDialog(std::int32_t controlId, zolEvent* event) override {
    if (event->reason == DLG_PAINT) ++paints;
    zolProgressDlgC::DoDialog(controlId, event);
  }
  int paints = 0;
};

class ProgressDlgTest : public ToolkitTest {
 protected:
  static std::uint32_t Pixel(const zolDialog& dialog, int x, int y) {
    const plat::ImageView view = plat::GetSurface(dialog.GetSysObj());
    if (!view.bits || x < 0 || y < 0 || x >= view.width || y >= view.height) return 0;
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(view.bits) + y * view.stride)[x];
  }
  static void SetPixel(const zolDialog& dialog, int x, int y, std::uint32_t value) {
    const plat::ImageView view = plat::GetSurface(dialog.GetSysObj());
    reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(view.bits) + y * view.stride)[x] = value;
  }
  static int ClientHeight(const zolDialog& dialog) {
    plat::Rect r;
    return plat::GetClientRect(dialog.GetSysObj(), &r) ? r.Height() : -1;
  }
  static std::string LineText(zolDialog& dialog, std::int32_t id) {
    char text[400] = {};
    dialog.GetControlText(id, text, sizeof text);
    return text;
  }
};

TEST_F(ProgressDlgTest, StylesChooseControlsHeightAndCancelPlace) {
  zolProgressDlgC full(PROGDLG_SUBBAR | PROGDLG_CANCEL);
  const int fullHeight = ClientHeight(full);
  ASSERT_GT(fullHeight, 0);
  struct Case {
    std::uint32_t style;
    bool line2, bar2, cancel;
    int shrink;
  };
  const Case cases[] = {
      {0, false, false, false, 89},
      {PROGDLG_SUBBAR, true, true, false, 34},
      {PROGDLG_CANCEL, false, false, true, 55},
      {PROGDLG_SUBTEXT, true, false, false, 34},
      {PROGDLG_CANCEL | PROGDLG_SUBTEXT, true, false, true, 0},
      {PROGDLG_SUBBAR | PROGDLG_SUBTEXT, true, true, false, 34},
      {PROGDLG_SUBBAR | PROGDLG_CANCEL, true, true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    zolProgressDlgC dialog(c.style);
    ASSERT_NE(dialog.GetSysObj(), plat::Wnd{});
    EXPECT_NE(dialog.FindControlById(zolProgressDlgC::kMessageId), nullptr);
    EXPECT_NE(dialog.FindControlById(zolProgressDlgC::kBarFrameId), nullptr);
    EXPECT_EQ(dialog.FindControlById(zolProgressDlgC::kSubMessageId) != nullptr, c.line2);
    EXPECT_EQ(dialog.FindControlById(zolProgressDlgC::kSubBarFrameId) != nullptr, c.bar2);
    EXPECT_EQ(dialog.FindControlById(kIdCancel) != nullptr, c.cancel);
    EXPECT_EQ(dialog.GetControlCount(), 2 + c.line2 + c.bar2 + c.cancel);
    EXPECT_EQ(ClientHeight(dialog), fullHeight - c.shrink);
    EXPECT_EQ(dialog.GetSubMessageWidth(), c.line2 ? 248 : 0);
    zolRect button;
    if (c.cancel && dialog.GetControlRect(kIdCancel, &button)) {
      const int s = c.line2 ? 0 : 55;
      EXPECT_EQ(button.top, 119 - s);
      EXPECT_EQ(button.Width(), 76);
      EXPECT_LT(button.bottom, ClientHeight(dialog)) << "the button stays inside the shrunk dialog";
    }
    EXPECT_FALSE(dialog.IsShown()) << "built hidden";
  }
}

TEST_F(ProgressDlgTest, BarRepaintsOnlyWhenItsFillChanges) {
  CountingProgressDlg dialog(PROGDLG_SUBBAR);
  dialog.RunLoop();
  const zolRect& area = zolProgressDlgC::kBarArea;
  const int mid = (area.top + area.bottom) / 2;
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  struct Step {
    double fraction;
    int fill;    // pixels filled afterwards
    int paints;  // repaints the call made
    double stored;
  };
  const Step steps[] = {
      {0.5, 124, 1, 0.5}, {0.501, 124, 0, 0.5}, {2.0, 248, 1, 1.0}, {-1.0, 0, 1, 0.0},
      {nan, 0, 0, 0.0},   {inf, 248, 1, 1.0},   {-inf, 0, 1, 0.0},  {0.25, 62, 1, 0.25},
  };
  const std::uint32_t background = Pixel(dialog, area.left + 1, mid);
  ASSERT_NE(background, kBlue);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.fraction);
    dialog.paints = 0;
    dialog.SetProgress(s.fraction);
    EXPECT_EQ(dialog.paints, s.paints) << "painted before the call returns, or not at all";
    EXPECT_EQ(dialog.GetProgress(), s.stored);
    if (s.fill > 0) {
      EXPECT_EQ(Pixel(dialog, area.left + s.fill - 1, mid), kBlue);
    }
    if (s.fill < 248) {
      EXPECT_EQ(Pixel(dialog, area.left + s.fill, mid), background);
    }
    EXPECT_EQ(Pixel(dialog, area.left, area.top - 1), Pixel(dialog, area.left, zolProgressDlgC::kSubBarArea.top - 20))
        << "nothing painted above the bar";
  }
  // A growing bar repaints only its new strip; a shrinking one the whole bar.
  const int marker = area.left + 200;
  SetPixel(dialog, marker, mid, 0xFFFF0000u);
  dialog.SetProgress(0.5);
  EXPECT_EQ(Pixel(dialog, marker, mid), 0xFFFF0000u);
  dialog.SetProgress(0.1);
  EXPECT_EQ(Pixel(dialog, marker, mid), background);

  const zolRect& sub = zolProgressDlgC::kSubBarArea;
  dialog.SetSubProgress(0.5);
  EXPECT_EQ(Pixel(dialog, sub.left + 123, (sub.top + sub.bottom) / 2), kDodgerBlue);
  EXPECT_EQ(Pixel(dialog, sub.left + 124, (sub.top + sub.bottom) / 2), background);

  zolProgressDlgC plain(0);
  plain.RunLoop();
  plain.SetSubProgress(0.5);
  EXPECT_EQ(plain.GetSubProgress(), 0.0) << "no second bar, nothing moves";
}

TEST_F(ProgressDlgTest, MessagesSkipUnchangedTextsUnlessForced) {
  zolProgressDlgC dialog(PROGDLG_CANCEL | PROGDLG_SUBTEXT);
  dialog.RunLoop();
  const std::int32_t line = zolProgressDlgC::kMessageId;
  dialog.SetMessage("Reading");
  EXPECT_EQ(LineText(dialog, line), "Reading");
  dialog.SetControlText(line, "changed behind");
  dialog.SetMessage("Reading");
  EXPECT_EQ(LineText(dialog, line), "changed behind") << "the same text is skipped";
  dialog.SetMessage("Reading", 1);
  EXPECT_EQ(LineText(dialog, line), "Reading") << "forced";
  dialog.SetControlText(line, "changed behind");
  dialog.Close();
  dialog.RunLoop();
  dialog.SetMessage("Reading");
  EXPECT_EQ(LineText(dialog, line), "Reading") << "opening forgets the stored texts";

  struct Case {
    bool null;
    std::string text, kept;
  };
  const std::string accent = "\xC3\xA9";
  const Case cases[] = {
      {true, "", ""},
      {false, "", ""},
      {false, std::string(300, 'x'), std::string(255, 'x')},
      {false, std::string(254, 'a') + accent, std::string(254, 'a')},
      {false, std::string(253, 'a') + accent + "b", std::string(253, 'a') + accent},
  };
  dialog.SetSubMessage("before");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.size());
    dialog.SetSubMessage(c.null ? nullptr : c.text.c_str());
    EXPECT_EQ(dialog.GetSubMessage(), c.kept) << "cut on a whole character";
    EXPECT_EQ(LineText(dialog, zolProgressDlgC::kSubMessageId), c.kept);
  }

  dialog.SetSubMessageWidth(48);
  EXPECT_EQ(dialog.GetSubMessageWidth(), 48);
  EXPECT_EQ(dialog.GetMessageWidth(), 248);
  dialog.SetSubMessageWidth(0);
  EXPECT_FALSE(plat::IsWindowVisible(dialog.FindControlById(zolProgressDlgC::kSubMessageId)->GetSysObj()));

  zolProgressDlgC plain(0);
  plain.SetSubMessage("kept, not shown");
  EXPECT_STREQ(plain.GetSubMessage(), "kept, not shown");
  plain.SetSubMessageWidth(10);
  EXPECT_EQ(plain.GetSubMessageWidth(), 0);
}

TEST_F(ProgressDlgTest, CancelPressedOnceStaysWhileTheDialogIsOpen) {
  zolProgressDlgC dialog(PROGDLG_CANCEL);
  dialog.RunLoop();
  Drain();
  EXPECT_EQ(dialog.IsCancelled(), 0);
  const plat::Wnd button = dialog.FindControlById(kIdCancel)->GetSysObj();
  plat::PostMessage(dialog.GetSysObj(), plat::WM_COMMAND, (std::uintptr_t{plat::BN_CLICKED} << 16) | kIdCancel,
                    static_cast<std::intptr_t>(button));
  EXPECT_EQ(dialog.IsCancelled(), 0) << "only the pump brings the press";
  Drain();
  EXPECT_EQ(dialog.IsCancelled(), 1);
  dialog.SetProgress(0.7);
  dialog.SetMessage("still going");
  EXPECT_EQ(dialog.IsCancelled(), 1);
  EXPECT_TRUE(dialog.IsOpened());
  EXPECT_TRUE(dialog.IsShown()) << "the owner hides it";

  // The close box: Cancel where there is a button, else nothing.
  for (const std::uint32_t style : {0u, static_cast<unsigned>(PROGDLG_CANCEL)}) {
    zolProgressDlgC other(style);
    other.RunLoop();
    plat::PostMessage(other.GetSysObj(), plat::WM_CLOSE, 0, 0);
    Drain();
    EXPECT_EQ(other.IsCancelled(), style ? 1 : 0);
    EXPECT_TRUE(other.IsOpened());
  }

  auto* shown = new zolProgressDlgC(PROGDLG_SUBBAR);
  shown->RunLoop();
  shown->SetSubProgress(0.3);
  delete shown;  // destroyed while shown
  Drain();
}

TEST_F(ProgressDlgTest, APaintBeforeOpeningHidesTheDialog) {
  zolProgressDlgC dialog(0);
  plat::ShowWindow(dialog.GetSysObj(), plat::SW_SHOWNOACTIVATE);
  ASSERT_TRUE(dialog.IsShown());
  plat::InvalidateRectNow(dialog.GetSysObj(), nullptr, true);
  EXPECT_FALSE(dialog.IsShown());
}

}  // namespace
