// The Ordinates and Balloon tools driven by posted input in a drawing window
// of 10 pixels per unit (client (0, 300) is the model origin), and their bars.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "dimensions/BalloonDim.h"
#include "dimensions/DimDefaults.h"
#include "dimensions/OrdinateDim.h"
#include "dimensions/tools/DimensionTools.h"
#include "drafting/TextClass.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint8_t kOrdinateBalloonEsc = 27;

class OrdinateBalloonTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    gEntList->DeleteAll();
    savedSelect_ = gSelect;
    gSelect = &set_;
    LoadDimensionDefaultsFrom(nullptr);
    gOrdinateOption = gBalloonOption = 0;
    madeBar_ = !DataEntryBarExists();
    if (madeBar_) CreateDataEntryBar();
  }
  void TearDown() override {
    DataEntryBar_Update(nullptr);
    if (madeBar_) DestroyDataEntryBar();
    set_.DeselectAll(0);
    gSelect = savedSelect_;
    ToolChanged = 0;
    ToolInputTest::TearDown();
  }
  void ClickAt(double x, double y) {
    const int sx = static_cast<int>(std::lround(x * 10)), sy = static_cast<int>(std::lround(300 - y * 10));
    Post(plat::WM_MOUSEMOVE, sx, sy);
    Click(sx, sy);
    // Away from the text of the dimension just made, which is offered for
    // dragging while the pointer stays over it.
    Post(plat::WM_MOUSEMOVE, 390, 10);
  }
  // Clicks, then Esc twice: the tool stops while it waits for a point.
  void Run(const std::vector<Pt3D>& clicks, void (*command)()) {
    ForgetClicks();
    for (const Pt3D& p : clicks) ClickAt(p.x, p.y);
    Char(kOrdinateBalloonEsc);
    Char(kOrdinateBalloonEsc);
    command();
    Drain();
    ToolChanged = 0;
  }
  std::vector<DimenClass*> Dimensions() const {
    std::vector<DimenClass*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* d = dynamic_cast<DimenClass*>(e->GetEnt()); d && !d->Header.Deleted) out.push_back(d);
    return out;
  }
  static void ExpectPoint(const DimenClass* d, int index, double x, double y) {
    ASSERT_GT(d->GetNumDefPoints(), index);
    EXPECT_NEAR(d->Pts[index].x, x, 1e-9) << "point " << index;
    EXPECT_NEAR(d->Pts[index].y, y, 1e-9) << "point " << index;
  }
  static EntData* BaseOf(const DimenClass* d) {
    EntData* base = nullptr;
    return LINK_GetPLink(d->Links, LINK_DIM_ORD_BASE, 1, &base) ? base : nullptr;
  }
  static void Edit(void (*handler)(const DataEntryTexts&, const std::uint8_t*, std::uint8_t, std::int16_t),
                   const std::vector<const char*>& fields, std::int16_t flag) {
    DataEntryTexts texts{};
    for (std::size_t i = 0; i < fields.size(); ++i) std::snprintf(texts[i], sizeof texts[i], "%s", fields[i]);
    const std::uint8_t kinds[kDataEntryFields] = {};
    handler(texts, kinds, 0, flag);
  }
  SelectSet set_;
  SelectSet* savedSelect_ = nullptr;
  bool madeBar_ = false;
};

// The first click makes the base (measuring 0, its leader end FirstOffset
// along the leader axis), each later click one ordinate measured from it and
// linked to it; every dimension is one undo step, and the ordinates follow
// the base when it moves.
TEST_F(OrdinateBalloonTest, OrdinatesAreMeasuredFromTheBaseAndFollowIt) {
  const struct Case {
    const char* name;
    std::uint8_t option, subtype;
    Pt3D leader;  // unit axis of the leader
    std::vector<double> values, moved;  // moved: with the base at (3, 2)
  } cases[] = {
      {"horizontal", 0, 96, {0, 1, 0}, {0, 5, 9}, {0, 4, 8}},
      {"vertical", 1, 97, {1, 0, 0}, {0, 2, 2}, {0, 3, 1}},
  };
  const std::vector<Pt3D> clicks = {{2, 3, 0}, {7, 5, 0}, {11, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gEntList->DeleteAll();
    gOrdinateOption = c.option;
    const short groups = gUndo->CountUndoGroups();
    Run(clicks, OrdinateCommand);
    const std::vector<DimenClass*> made = Dimensions();
    ASSERT_EQ(made.size(), clicks.size());
    EXPECT_EQ(gUndo->CountUndoGroups(), groups + 3);
    EXPECT_EQ(gOrdinateOption, c.option);
    DimenClass* base = made[0];
    EXPECT_NE(base->Style.DimFlags & OrdinateDim::kBaseFlag, 0);
    EXPECT_EQ(BaseOf(base), nullptr);
    for (std::size_t i = 0; i < made.size(); ++i) {
      SCOPED_TRACE(i);
      const DimenClass* d = made[i];
      EXPECT_EQ(d->Header.SubType, c.subtype);
      ASSERT_EQ(d->GetNumDefPoints(), 3);
      ExpectPoint(d, 0, 2, 3);
      ExpectPoint(d, 1, clicks[i].x, clicks[i].y);
      const double offset = d->Style.FirstOffset;
      ExpectPoint(d, 2, clicks[i].x + c.leader.x * offset, clicks[i].y + c.leader.y * offset);
      EXPECT_NEAR(d->GetMeasuredValue(), c.values[i], 1e-9);
      if (i > 0) {
        EXPECT_EQ(BaseOf(d), base);
        EXPECT_EQ(d->Style.DimFlags & OrdinateDim::kBaseFlag, 0);
      }
    }
    base->Pts[0] = base->Pts[0] + Pt3D{1, -1, 0};
    base->Regenerate();
    for (std::size_t i = 1; i < made.size(); ++i) {
      made[i]->Regenerate();
      ExpectPoint(made[i], 0, 3, 2);
      EXPECT_NEAR(made[i]->GetMeasuredValue(), c.moved[i], 1e-9);
    }
  }
}

// A base undone while the run goes on is dropped: the next click makes a
// new base rather than an ordinate tied to the one that is gone.
TEST_F(OrdinateBalloonTest, AnUndoneBaseIsForgottenAndTheNextClickMakesANewOne) {
  StartOrdinateInput();
  InputEvent event;
  event.Init(2, 2);
  event.SetPt(0, {1, 1, 0});
  event.count = 1;
  HorzOrdinate_OnEvent(&event, {1, 1, 0}, kPreviewMovedHeld);
  OrdinateDim* first = OrdinateBase();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first->Style.DimFlags & OrdinateDim::kBaseFlag, 0);
  gUndo->PerformUndo(0);
  EXPECT_EQ(OrdinateBase(), nullptr);
  EXPECT_TRUE(Dimensions().empty());

  event.SetPt(1, {4, 2, 0});
  event.count = 2;
  HorzOrdinate_OnEvent(&event, {4, 2, 0}, kPreviewMovedHeld);
  const std::vector<DimenClass*> made = Dimensions();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(OrdinateBase(), made[0]);
  EXPECT_NE(made[0]->Style.DimFlags & OrdinateDim::kBaseFlag, 0);
  EXPECT_EQ(BaseOf(made[0]), nullptr);
  ExpectPoint(made[0], 0, 4, 2);

  // Held still, the same point is not taken twice.
  HorzOrdinate_OnEvent(&event, {4, 2, 0}, kPreviewMovedHeld);
  EXPECT_EQ(Dimensions().size(), 1u);
  event.Destroy();
}

// The bar's text becomes the ordinate template; with flag 0 it also changes
// the bound ordinate, as one undo step that gives the old text back.
TEST_F(OrdinateBalloonTest, TheOrdinateBarSetsTheTemplateAndTheBoundOrdinate) {
  Run({{0, 0, 0}, {5, 1, 0}}, OrdinateCommand);
  ASSERT_EQ(Dimensions().size(), 2u);
  DimenClass* last = Dimensions()[1];
  DataEntryBar_Update(last);
  const short groups = gUndo->CountUndoGroups();
  Edit(OrdinateBar_OnEdit, {"X #"}, 1);
  EXPECT_EQ(gDimDefaultTexts.Ordinate, "X #");
  EXPECT_EQ(last->GetText(), "#");
  EXPECT_EQ(gUndo->CountUndoGroups(), groups);
  Edit(OrdinateBar_OnEdit, {"Y=#"}, 0);
  EXPECT_EQ(gDimDefaultTexts.Ordinate, "Y=#");
  EXPECT_EQ(last->GetText(), "Y=#");
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
  gUndo->PerformUndo(0);
  ASSERT_EQ(Dimensions().size(), 2u);
  EXPECT_EQ(Dimensions()[1]->GetText(), "#");
}

// Each shape option makes its subtype from two clicks with the default texts
// and size, one undo step each; the split shapes take the second text.
TEST_F(OrdinateBalloonTest, EveryShapeOptionMakesItsBalloon) {
  const std::vector<Pt3D> clicks = {{4, 4, 0}, {9, 8, 0}};
  const unsigned char subtypes[9] = {84, 85, 86, 87, 88, 89, 90, 91, 103};
  for (std::uint8_t option = 0; option < 9; ++option) {
    SCOPED_TRACE(static_cast<int>(option));
    gEntList->DeleteAll();
    gBalloonOption = option;
    const short groups = gUndo->CountUndoGroups();
    Run(clicks, BalloonCommand);
    const std::vector<DimenClass*> made = Dimensions();
    ASSERT_EQ(made.size(), 1u);
    const DimenClass* d = made[0];
    EXPECT_EQ(d->Header.SubType, subtypes[option]);
    ExpectPoint(d, 0, 4, 4);
    ExpectPoint(d, 1, 9, 8);
    EXPECT_EQ(d->ItemText(0), "A");
    EXPECT_EQ(d->ItemText(1), option == 6 || option == 7 ? "B" : "");
    EXPECT_DOUBLE_EQ(d->GetBalloonSize(), gDefaultBalloonSize);
    EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
    EXPECT_EQ(gBalloonOption, option);
  }
}

// The bar's fields follow the remembered option. A size is kept as its
// magnitude; one below 1e-6 or not a number drops the whole edit. A bound
// balloon takes the edit as one undo step; one of subtype 103 takes its
// text's width for its size.
TEST_F(OrdinateBalloonTest, TheBalloonBarReadsItsFieldsByOption) {
  gBalloonOption = 0;
  Run({{0, 0, 0}, {3, 2, 0}}, BalloonCommand);
  gBalloonOption = 8;
  Run({{10, 0, 0}, {13, 2, 0}}, BalloonCommand);
  ASSERT_EQ(Dimensions().size(), 2u);
  DimenClass* circle = Dimensions()[0];
  DimenClass* textOnly = Dimensions()[1];
  const double startSize = gDefaultBalloonSize;
  const struct Case {
    const char* name;
    std::uint8_t option;
    DimenClass* bound;
    std::vector<const char*> fields;
    bool applied;
    const char* first;
    const char* second;
    double size;  // the default afterwards; < 0: the start size
  } cases[] = {
      {"negative size", 0, circle, {"7", "-0.75"}, true, "7", "B", 0.75},
      {"tiny size", 0, circle, {"8", "0.0000001"}, false, "7", "B", 0.75},
      {"no number", 5, circle, {"9", "abc"}, false, "7", "B", 0.75},
      {"split", 6, circle, {"C", "D", "1.5"}, true, "C", "D", 1.5},
      {"text only on a circle", 8, circle, {"E", "3"}, true, "E", "D", 1.5},
      {"text only", 8, textOnly, {"WIDE TEXT"}, true, "WIDE TEXT", "D", 1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gBalloonOption = c.option;
    DataEntryBar_Update(c.bound);
    const double boundSize = c.bound->GetBalloonSize();
    const std::string boundText = c.bound->ItemText(0);
    const short groups = gUndo->CountUndoGroups();
    Edit(BalloonBar_OnEdit, c.fields, 0);
    EXPECT_EQ(gDimDefaultTexts.BalloonFirst, c.first);
    EXPECT_EQ(gDimDefaultTexts.BalloonSecond, c.second);
    EXPECT_DOUBLE_EQ(gDefaultBalloonSize, c.size < 0 ? startSize : c.size);
    EXPECT_EQ(gUndo->CountUndoGroups(), groups + (c.applied ? 1 : 0));
    EXPECT_EQ(c.bound->ItemText(0), c.applied ? c.first : boundText);
    if (!c.applied) {
      EXPECT_DOUBLE_EQ(c.bound->GetBalloonSize(), boundSize);
    }
  }
  EXPECT_DOUBLE_EQ(circle->GetBalloonSize(), 1.5) << "option 8 leaves a circle's size alone";
  EXPECT_EQ(circle->ItemText(1), "D");
  ASSERT_NE(textOnly->GetItem(0), nullptr);
  EXPECT_NEAR(textOnly->GetBalloonSize(), textOnly->GetItem(0)->MeasureWidth(), 1e-12);
  EXPECT_GT(textOnly->GetBalloonSize(), 0);

  // With a nonzero flag only the defaults change.
  gBalloonOption = 0;
  DataEntryBar_Update(circle);
  Edit(BalloonBar_OnEdit, {"Z", "2"}, 1);
  EXPECT_EQ(gDimDefaultTexts.BalloonFirst, "Z");
  EXPECT_DOUBLE_EQ(gDefaultBalloonSize, 2);
  EXPECT_EQ(circle->ItemText(0), "E");
}

}  // namespace
