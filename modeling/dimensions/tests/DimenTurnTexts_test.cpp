// Stroke-font texts of a dimension in a drawing view turn to read left to
// right and upright there.
#include <gtest/gtest.h>

#include <sstream>

#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SheetViews.h"
#include "cad_entities/misc/PlotterFont.h"
#include "dimensions/DimenClass.h"
#include "display/view/View.h"

namespace {

// At file scope because the lookup lambda captures nothing and returns this object's address.
ViewClass gSheetView;

class DimenTurnTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    gEntList = &list_;
    // The font describes one character, code 66, which is the "B" that the test text consists of.
    std::istringstream font("66 0.6\n1\n2 1\n0.1 0 0.1 1\n");
    LoadPlotterFontFrom(font);
    gSheetView.screenRight = 100, gSheetView.screenBottom = 100;
    gSheetView.windowMin = {-10, -10, 0}, gSheetView.windowMax = {10, 10, 0};
    SetSheetViewLookup([](EntData*) { return &gSheetView; });
  }
  // Withdraws the globals that SetUp installed. The list is cleared while gEntList still points at
  // it.
  void TearDown() override {
    SetSheetViewLookup(nullptr);
    list_.Clear(true);
    gEntList = nullptr;
    FreePlotterFont();
  }
  EntListClass list_;
};

bool Near(const Pt3D& a, const Pt3D& b) { return Pt3DDistance(a, b) < 1e-6; }

TEST_F(DimenTurnTexts, MirroredAndUpsideDownTextsTurnInPlace) {
  struct Case {
    const char* name;
    Pt3D x, y;
    bool owned;
    Pt3D turnedX, turnedY;
  };
  // In the first four rows the axes end at +x and +y, whichever of them was reversed. The skew
  // row's normal is (0, -0.6, -0.8), along no coordinate axis, so its text keeps its frame. The
  // last row could be turned, but no view owns its dimension.
  const Case cases[] = {
      {"reads right", {1, 0, 0}, {0, 1, 0}, true, {1, 0, 0}, {0, 1, 0}},
      {"backwards", {-1, 0, 0}, {0, 1, 0}, true, {1, 0, 0}, {0, 1, 0}},
      {"upside down", {1, 0, 0}, {0, -1, 0}, true, {1, 0, 0}, {0, 1, 0}},
      {"turned half", {-1, 0, 0}, {0, -1, 0}, true, {1, 0, 0}, {0, 1, 0}},
      {"no principal plane", {-1, 0, 0}, {0, 0.8, -0.6}, true, {-1, 0, 0}, {0, 0.8, -0.6}},
      {"in no drawing view", {-1, 0, 0}, {0, 1, 0}, false, {-1, 0, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* view = new DimenClass;  // stands for the drawing view
    list_.Append(view);
    auto* d = new DimenClass;
    list_.Append(d);
    // This link is what ties the dimension to the view; without it TurnTextsToView has to leave
    // the text alone.
    if (c.owned) LINK_AddLink(view, d, LINK_AUXVIEW_VIEWDEPEND, 0, 1);
    TextClass* item = d->SetItem(0, "BB");
    ASSERT_NE(item, nullptr);
    item->Pts[0] = {2, 3, 0};
    item->Own.XAxis = c.x, item->Own.YAxis = c.y, item->Own.Normal = Pt3DCross(c.x, c.y);
    item->Regenerate();
    if (!item->HasOutlines()) item->BuildDisplayPoints(0, 0, 0);
    ASSERT_TRUE(item->HasOutlines());
    Pt3D before[5], after[5];
    // Taken before the turn, which may move Pts[0]. Corners 0 and 2 are diagonally opposite, so
    // their mean is the middle compared below.
    item->Layout(0, item->Pts[0], before);

    d->TurnTextsToView();
    EXPECT_TRUE(Near(item->Own.XAxis, c.turnedX));
    EXPECT_TRUE(Near(item->Own.YAxis, c.turnedY));
    item->Layout(0, item->Pts[0], after);
    EXPECT_TRUE(Near(0.5 * (before[0] + before[2]), 0.5 * (after[0] + after[2]))) << "turned about its middle";
    // The turned outlines are those the text builds afresh from its new frame.
    const auto turned = item->Glyphs;
    // Emptying the glyphs forces a rebuild from the turned frame, while the copy keeps the
    // outlines that TurnTextsToView left.
    item->Glyphs.clear();
    item->BuildDisplayPoints(0, 0, 0);
    ASSERT_EQ(turned.size(), item->Glyphs.size());
    for (std::size_t g = 0; g < turned.size(); ++g)
      for (std::size_t k = 0; k < turned[g].Contours.size(); ++k)
        for (std::size_t i = 0; i < turned[g].Contours[k].Points.size(); ++i)
          EXPECT_TRUE(Near(turned[g].Contours[k].Points[i], item->Glyphs[g].Contours[k].Points[i]));
  }
}

}  // namespace
