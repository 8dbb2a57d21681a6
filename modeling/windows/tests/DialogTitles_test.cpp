// The small boxes of the View and Verify menus and the Snaps palette,
// opened by their commands' own roads with the program's English texts: each is wide enough for the
// window manager to show its whole title beside the window's icon and its
// three buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/DraftAsstPalettes.h"
#include "dialogs/zolDistanceDeltasDlgC.h"
#include "dialogs/zolVerify3PtAngleDlgC.h"
#include "dialogs/zolInputStrDlgC.h"
#include "dialogs/zolVerifyAreaDlgC.h"
#include "plat/control.h"
#include "plat/window.h"
#include "ui/DialogWindows.h"
#include "windows/tests/ShellFixture.h"

namespace {

struct SeenTitle {
  std::string title;
  int needed = 0, width = 0;
  int left = 0, top = 0;
};
std::vector<SeenTitle> gTitles;

// Reads the open box's title and room, then ends the box.
void LookAndClose() {
  for (int slot = DialogWindowSlotCount() - 1; slot >= 0; --slot) {
    const plat::Wnd w = DialogWindowInSlot(slot);
    zolDialog* dialog = nullptr;
    if (!w || !plat::IsWindowVisible(w) || !GetDialogObject(w, &dialog) || !dialog) continue;
    char title[256] = {};
    plat::GetWindowText(w, title, sizeof title);
    plat::Rect client, outer;
    plat::GetClientRect(w, &client);
    plat::GetWindowRect(w, &outer);
    gTitles.push_back({title, plat::GetControlTextWidth(w, title) + 110, client.Width(), outer.left, outer.top});
    dialog->EndDialog(1);
    // The modal loop looks at its end at the next message that is no timer's.
    plat::PostMessage(w, plat::WM_NULL, 0, 0);
    return;
  }
}

constexpr std::uint32_t kLookTimer = 0x7171;

class DialogTitlesTest : public StagedShellTest {
 protected:
  void SetUp() override {
    StagedShellTest::SetUp();
    gTitles.clear();
    plat::SetTimer(wnd, kLookTimer, 30, LookAndClose);
  }
  void TearDown() override {
    plat::KillTimer(wnd, kLookTimer);
    StagedShellTest::TearDown();
  }
};

TEST_F(DialogTitlesTest, ZoomRatioTheVerifyBoxesAndTheSnapsPaletteShowTheirWholeTitles) {
  double factor = 2;
  RunInputStrDlg("Zoom factor:", &factor);
  const DistanceDeltas deltas{3.9, 3.5, -1.75, 0};
  ShowDistanceDeltas(&deltas);
  VerifyAreaReport area;
  area.name = "Area";
  area.units = {"sq in", "sq in", "in"};
  ShowVerifyArea(area);
  ASSERT_EQ(gTitles.size(), 3u);
  // The Snaps palette, a modeless box.
  plat::KillTimer(wnd, kLookTimer);
  ASSERT_EQ(SnapFiltersDlgCommand(1), 1);
  Drain();
  LookAndClose();
  SnapFiltersDlgCommand(0);
  Drain();
  ASSERT_EQ(gTitles.size(), 4u);
  for (const SeenTitle& t : gTitles) {
    SCOPED_TRACE(t.title);
    EXPECT_FALSE(t.title.empty());
    EXPECT_GE(t.width, t.needed) << "the title fits its title bar";
  }
}

// A box widened for its title opens where it was left, however often it is
// opened: the widening does not move it.
TEST_F(DialogTitlesTest, TheVerifyBoxesOpenWhereTheyWereLeft) {
  const DistanceDeltas deltas{3.9, 3.5, -1.75, 0};
  const struct {
    const char* name;
    void (*open)(const DistanceDeltas&);
  } boxes[] = {{"angle", [](const DistanceDeltas&) { RunVerify3PtAngleDlg(); }},
               {"distance", [](const DistanceDeltas& d) { ShowDistanceDeltas(&d); }}};
  for (const auto& box : boxes) {
    SCOPED_TRACE(box.name);
    gTitles.clear();
    for (int opening = 0; opening < 3; ++opening) box.open(deltas);
    ASSERT_EQ(gTitles.size(), 3u);
    for (const SeenTitle& t : gTitles) {
      EXPECT_EQ(t.left, gTitles[1].left) << "opened at " << t.left << ", " << t.top;
      EXPECT_EQ(t.top, gTitles[1].top);
    }
  }
}

}  // namespace
