// The plot dialogs colour their bodies over the range the window keeps or
// the data's, narrow and mark it as the user clicks, and keep what the user
// left in the window's settings; the timer base applies once a period.
#include "dialogs/AnalysisPlotDialogs.h"

#include <gtest/gtest.h>

#include "base/zolTimer.h"
#include "cad_entities/core/ShadeRecord.h"
#include "cad_entities/solids/SolidClass.h"
#include "display/FalseColorAnalysis.h"
#include "display/tests/grid_sheet.h"
#include "display/view/View.h"
#include "display/view/WindowData.h"
#include "math/FaceList.h"
#include "math/dpt3d.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolEvent.h"
#include "windows/system/ShellGlobals.h"

namespace {

int gPlotRedraws = 0;
std::uint32_t gPlotClock = 0;

// A solid of n x n display vertices on a face looking up whose principal
// curvatures are (i, i) at vertex i.
void GradedSolid(SolidClass& solid, int n) {
  FaceListClass faces = zoltest::GridSheet(n, [](int i, int j, DPt3D& point, DPt3D& normal) {
    point = DPt3D(static_cast<float>(i), static_cast<float>(j), 0);
    normal = DPt3D(0, 0, 1);
  });
  solid.data.faceList.CopyFaces(&faces);
  ASSERT_TRUE(AllocFalseColorBuffers(n * n, *solid.data.faceList.Faces(), &solid));
  for (int i = 0; i < n * n; ++i) solid.data.shade.caches.values[2 * i] = solid.data.shade.caches.values[2 * i + 1] = i;
}

class PlotDialogTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    gPlotRedraws = 0;
    zolFalseColorDlgC::SetRedraw([] { ++gPlotRedraws; });
    savedView_ = gCurView;
    gCurView = &view_;
    SetCurrentWindowData(&window_);
    GradedSolid(solid_, 5);
  }
  void TearDown() override {
    zolFalseColorDlgC::SetRedraw(nullptr);
    SetCurrentWindowData(nullptr);
    gCurView = savedView_;
    ToolChanged = 0;
    ToolkitTest::TearDown();
  }
  WindowAnalysisSettings& Settings() { return window_.GetDisplaySettings(); }
  static std::uint32_t Counted(const zolFalseColorDlgC& d) {
    std::uint32_t n = 0;
    for (std::uint32_t c : d.Scale().Counts()) n += c;
    return n;
  }
  const std::uint8_t* Colour(int vertex) const { return &solid_.data.shade.caches.curvatureColors[3 * vertex]; }

  SolidClass solid_;
  ViewClass view_;
  ViewClass* savedView_ = nullptr;
  WindowModelData window_;
};

TEST_F(PlotDialogTest, CurvatureRangeIsTheDataThenNarrowsAndMarksAsClicked) {
  Settings().SetCurvatureKind(1);
  zolCrvPlotSettingsDlgC dialog({&solid_}, kDlgNoOwner);
  ASSERT_EQ(dialog.Apply(0), 1);
  EXPECT_EQ(dialog.RangeLow(), 0);
  EXPECT_EQ(dialog.RangeHigh(), 24);
  EXPECT_EQ(Counted(dialog), 25U) << "every vertex counted once";
  EXPECT_EQ(gPlotRedraws, 0) << "Apply (0) only computes";
  const int rows = dialog.BarRect().Height();
  EXPECT_EQ(dialog.Scale().Rows(), rows);
  EXPECT_EQ(dialog.HistogramRect().Height(), rows) << "histogram and bar share their rows";
  const RGBColor top = dialog.Scale().Table().back();
  EXPECT_EQ(Colour(24)[0], top.r);
  EXPECT_EQ(Colour(24)[1], top.g);

  // Nothing moved: the next tick neither recolours nor redraws.
  EXPECT_EQ(dialog.Apply(1), 1);
  EXPECT_EQ(gPlotRedraws, 0);

  // A secondary click in the upper half lowers the top; in the lower half
  // it raises the bottom.
  dialog.NarrowAt(rows / 4);
  const double high = 24 - (rows / 4) * 24.0 / rows;
  EXPECT_DOUBLE_EQ(dialog.RangeHigh(), high);
  EXPECT_EQ(dialog.RangeLow(), 0);
  EXPECT_TRUE(dialog.RedrawPending());
  dialog.NarrowAt(rows - rows / 4);
  EXPECT_DOUBLE_EQ(dialog.RangeLow(), (rows / 4) * high / rows);
  // The next tick keeps the narrowed range and redraws once.
  dialog.Apply(1);
  EXPECT_EQ(gPlotRedraws, 1);
  EXPECT_DOUBLE_EQ(dialog.RangeHigh(), high);
  dialog.Apply(1);
  EXPECT_EQ(gPlotRedraws, 1);

  // Typed ends in the wrong order change nothing.
  EXPECT_FALSE(dialog.TypeUpper(dialog.RangeLow() - 1));
  EXPECT_FALSE(dialog.TypeLower(dialog.RangeHigh() + 1));
  EXPECT_TRUE(dialog.TypeUpper(20));
  EXPECT_TRUE(dialog.TypeLower(4));
  // Vertex 4 sits on the low end: row 0, which a primary click there blackens.
  dialog.HighlightRow(0);
  EXPECT_EQ(dialog.Scale().Highlighted(), 0);
  EXPECT_EQ(Colour(4)[0] + Colour(4)[1] + Colour(4)[2], 0);
  dialog.HighlightRow(-1);
  EXPECT_NE(Colour(4)[2], 0) << "a click off the bar removes the mark";

  // Reset forgets the range: the data's again.
  dialog.Reset(false);
  EXPECT_EQ(dialog.RangeLow(), 0);
  EXPECT_EQ(dialog.RangeHigh(), 24);
}

TEST_F(PlotDialogTest, KindsKeepTheirRangesInTheWindow) {
  {
    zolCrvPlotSettingsDlgC dialog({&solid_}, kDlgNoOwner);
    dialog.Apply(0);
    ASSERT_TRUE(dialog.TypeUpper(10));
    dialog.ChangeKind(2);
    EXPECT_EQ(dialog.Kind(), 2);
    EXPECT_EQ(dialog.RangeHigh(), 24) << "kind 2 has no range of its own: the data's";
    ASSERT_TRUE(dialog.TypeLower(3));
    dialog.ChangeKind(0);
    EXPECT_EQ(dialog.RangeLow(), 0);
    EXPECT_EQ(dialog.RangeHigh(), 10) << "back to kind 0: the range it was left with";
  }
  double low = 0, high = 0;
  EXPECT_EQ(Settings().CurvatureKind, 0);
  Settings().GetRange(2, &low, &high);
  EXPECT_EQ(low, 3);
  EXPECT_EQ(high, 24);
  // Reset all forgets every kind.
  zolCrvPlotSettingsDlgC dialog({&solid_}, kDlgNoOwner);
  dialog.Reset(true);
  for (int k = 0; k < 4; ++k) {
    Settings().GetRange(k, &low, &high);
    EXPECT_EQ(low, WindowAnalysisSettings::kUnsetLow) << k;
  }
}

TEST_F(PlotDialogTest, DraftRangeIsOneDegreeEitherWayAndReversed) {
  double low = 0, high = 0;
  {
    // Colouring alone (the display's use) leaves the window's range unset.
    zolDraftAnglePlotSettingsDlgC dialog({&solid_}, kDlgNoOwner);
    dialog.Apply(0);
  }
  Settings().GetRange(4, &low, &high);
  EXPECT_EQ(low, WindowAnalysisSettings::kUnsetLow);
  {
    zolDraftAnglePlotSettingsDlgC dialog({&solid_}, kDlgNoOwner);
    ASSERT_EQ(dialog.Apply(0), 1);
    EXPECT_EQ(dialog.RangeLow(), kDraftDataLow);
    EXPECT_EQ(dialog.RangeHigh(), kDraftDataHigh);
    // Every vertex faces up: 90 degrees, the high end, blue.
    const std::uint8_t* c = &solid_.data.shade.caches.draftColors[0];
    EXPECT_EQ(c[0], 0);
    EXPECT_EQ(c[2], 255);
    ASSERT_TRUE(dialog.TypeLower(-45));
  }
  Settings().GetRange(4, &low, &high);
  EXPECT_EQ(low, -45);
  EXPECT_EQ(high, 1);
}

TEST_F(PlotDialogTest, OnlyGivenBoxFollowsTheWindowAndEmptyGivesNothing) {
  Settings().FalseColorOption = 1;
  {
    zolCrvPlotSettingsDlgC dialog({}, kDlgNoOwner);
    EXPECT_TRUE(dialog.OnlyGiven());
    EXPECT_EQ(dialog.Apply(0), 0) << "nothing given: the range stays unset";
    EXPECT_EQ(dialog.RangeLow(), WindowAnalysisSettings::kUnsetLow);
    dialog.SetOnlyGiven(false);
  }
  EXPECT_EQ(Settings().FalseColorOption, 0);
}

TEST_F(PlotDialogTest, CloseBoxRaisesTheInterrupt) {
  zolDraftAnglePlotSettingsDlgC dialog({&solid_}, kDlgNoOwner);
  zolEventDlg close(DLG_CLOSEREQ);
  dialog.DoDialog(dialog.GetId(), &close);
  EXPECT_EQ(ToolChanged, 1);
  EXPECT_EQ(close.handled, 1);
}

class CountingTimerDialog : public zolUpdateTimerDlgC {
 public:
  CountingTimerDialog() : zolUpdateTimerDlgC(100, "T", uitest::Box(0, 0, 50, 50), 1, nullptr, 0, kDlgNoOwner) {}
  int Apply(short flag) override {
    applied += flag;
    return 1;
  }
  int applied = 0;
};

TEST(UpdateTimerDialog, AppliesEverySecondOnceOpenedAndHoldsWhileTyping) {
  gPlotClock = 1000;
  gTimerMgr.SetClock([] { return gPlotClock; });
  {
    CountingTimerDialog dialog;
    auto tickAt = [&](std::uint32_t t) {
      gPlotClock = t;
      gTimerMgr.Tick();
    };
    tickAt(1100);
    EXPECT_EQ(dialog.applied, 0) << "not before the dialog opened";
    zolEventDlg opened(DLG_OPENED);
    dialog.DoDialog(dialog.GetId(), &opened);
    tickAt(1159);
    EXPECT_EQ(dialog.applied, 0);
    tickAt(1160);
    EXPECT_EQ(dialog.applied, 1) << "sixty ticks: one second";
    tickAt(1220);
    EXPECT_EQ(dialog.applied, 2) << "and again";
    dialog.HoldTimer();
    tickAt(1400);
    EXPECT_EQ(dialog.applied, 2) << "held while typing";
    dialog.ReleaseTimer();
    tickAt(1459);
    EXPECT_EQ(dialog.applied, 2) << "one second after the last keystroke";
    tickAt(1460);
    EXPECT_EQ(dialog.applied, 3);
  }
  gPlotClock = 5000;
  gTimerMgr.Tick();  // the dialog's timer is gone with it
  gTimerMgr.SetClock(nullptr);
}

}  // namespace
