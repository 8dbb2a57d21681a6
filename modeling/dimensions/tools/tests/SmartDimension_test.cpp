// The Smart Dimension tool, the value bar and the GDT Callout tool, driven
// by posted input in a drawing window of 10 pixels per unit (client (0, 300)
// is the model origin) with the drafting assistant snapping to the geometry.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/LanguageText.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkRecord.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/SketchState.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/zolGDTDlgC.h"
#include "dimensions/DimCreation.h"
#include "dimensions/DimDefaults.h"
#include "dimensions/DimenClass.h"
#include "dimensions/tools/DimValueBar.h"
#include "dimensions/tools/DimensionTools.h"
#include "dimensions/tools/GdtCallout.h"
#include "dimensions/tools/SmartDimension.h"
#include "drafting/TextClass.h"
#include "misc/DataEntryBar.h"
#include "plat/test.h"
#include "plat/win32_values.h"
#include "preferences/DrawingPrefs.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint8_t kSmartDimensionEsc = 27;

class SmartDimensionTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    globals->CurDrawWindow = id;
    Window::SetDrawPort(id, 0);
    gEntList->DeleteAll();
    savedSelect_ = gSelect;
    gSelect = &set_;
    savedPlane_ = gWorkPlane;
    gWorkPlane = &plane_;
    savedGrid_ = gGridPrefs;
    grid_.SnapDX = grid_.SnapDY = 0.5;
    gGridPrefs = &grid_;
    savedAssistant_ = gSCData;
    gSCData = &assistant_;
    SCData::ForgetCursor();
    LoadDimensionDefaultsFrom(nullptr);
    gGdtCalloutOption = 0;
    madeBar_ = !DataEntryBarExists();
    if (madeBar_) CreateDataEntryBar();
  }
  void TearDown() override {
    DataEntryBar_Update(nullptr);
    DataEntryBar_SetHandler(nullptr, 0);
    if (madeBar_) DestroyDataEntryBar();
    set_.DeselectAll(0);
    gSelect = savedSelect_;
    gEntList->DeleteAll();
    assistant_.ClearFeedback(2);
    gSCData = savedAssistant_;
    gGridPrefs = savedGrid_;
    gWorkPlane = savedPlane_;
    SetLastToolDim(nullptr);
    ToolChanged = 0;
    ToolInputTest::TearDown();
  }
  static int Px(double x) { return static_cast<int>(x * 10); }
  static int Py(double y) { return static_cast<int>(300 - y * 10); }
  void MoveTo(double x, double y) { Post(plat::WM_MOUSEMOVE, Px(x), Py(y)); }
  void ClickAt(double x, double y) {
    MoveTo(x, y);
    Click(Px(x), Py(y));
  }
  void StopTool() {
    Char(kSmartDimensionEsc);
    Char(kSmartDimensionEsc);
  }
  EntData* AddLine(Pt3D a, Pt3D b) {
    auto* line = LineClass::ConstructFromTwoPoints(a, b);
    line->ComputeExtents(0);
    gEntList->Append(line);
    return line;
  }
  EntData* AddArc(Pt3D centre, double radius, double start, double end) {
    CircleArcSpec spec;
    spec.Center = centre;
    spec.Radius = radius;
    spec.StartAngle = start;
    spec.EndAngle = end;
    auto* arc = CircleClass::ConstructFromArcSpec(spec);
    arc->ComputeExtents(0);
    gEntList->Append(arc);
    return arc;
  }
  std::vector<DimenClass*> Dimensions() const {
    std::vector<DimenClass*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* d = dynamic_cast<DimenClass*>(e->GetEnt()); d && !d->Header.Deleted) out.push_back(d);
    return out;
  }
  SelectSet set_;
  SelectSet* savedSelect_ = nullptr;
  CPClass plane_{0};
  CPClass* savedPlane_ = nullptr;
  zolGridPrefsGroup grid_;
  zolGridPrefsGroup* savedGrid_ = nullptr;
  SCData assistant_;
  SCData* savedAssistant_ = nullptr;
  bool madeBar_ = false;
};

// The cursor chooses the subtype of a linear dimension: inside the box of
// its ends oblique, in the band across X horizontal, across Y vertical. Ends
// stacked along the work plane's normal (an upright edge seen in an
// isometric drawing view) are banded in the upright plane through them.
TEST_F(SmartDimensionTest, TheCursorBandsChooseTheLinearSubtype) {
  const Pt3D p0{0, 0, 0}, p1{4, 3, 0}, upright{0, 0, 4};
  const struct Case {
    Pt3D end, cursor;
    std::uint8_t subtype;
  } cases[] = {{p1, {2, 1, 0}, 79},    {p1, {2, 10, 0}, 77},  {p1, {2, -10, 0}, 77},      {p1, {10, 1.5, 0}, 78},
               {p1, {-10, 1.5, 0}, 78}, {p1, {100, 100, 0}, 79}, {upright, {5, 0, 2}, 78}, {upright, {-5, 0, 2}, 78}};
  for (const Case& c : cases)
    EXPECT_EQ(LinearSubtypeAtCursor(p0, c.end, c.cursor), c.subtype)
        << c.end.z << ": " << c.cursor.x << " " << c.cursor.y << " " << c.cursor.z;
}

TEST_F(SmartDimensionTest, OnlyTwoLinesOfDifferentDirectionsCross) {
  EntData* a = AddLine({0, 0, 0}, {10, 0, 0});
  EntData* b = AddLine({5, -5, 0}, {5, 5, 0});
  EntData* c = AddLine({0, 3, 0}, {-10, 3, 0});
  EntData* arc = AddArc({0, 0, 0}, 2, 0, 90);
  EXPECT_EQ(PickedLinesCrossing(a, b), 1);
  EXPECT_EQ(PickedLinesCrossing(a, c), 0) << "antiparallel";
  EXPECT_EQ(PickedLinesCrossing(a, arc), 0);
  EXPECT_EQ(PickedLinesCrossing(a, nullptr), 0);
}

// Scripted passes of the tool: what was picked decides the dimension; a
// click after the drag places it; each is one undo step and is bound to
// the value bar.
TEST_F(SmartDimensionTest, ThePicksDecideTheDimension) {
  using Line = std::pair<Pt3D, Pt3D>;
  const Line flat{{5, 5, 0}, {15, 5, 0}}, sloped{{5, 5, 0}, {15, 10, 0}}, upright{{30, 0, 0}, {30, 20, 0}};
  const struct Case {
    const char* name;
    std::vector<Line> lines;
    double arcSweep;  // 0: no arc
    bool shift;
    std::vector<Pt3D> picks;
    Pt3D place;
    std::uint8_t subtype;
  } cases[] = {
      {"a line, cursor above", {flat}, 0, false, {{10, 5, 0}}, {9, 9, 0}, 77},
      {"a sloped line, cursor above", {sloped}, 0, false, {{10, 7.5, 0}}, {10, 14, 0}, 77},
      {"a sloped line, cursor beside", {sloped}, 0, false, {{10, 7.5, 0}}, {20, 7.5, 0}, 78},
      {"a sloped line, cursor in its box", {sloped}, 0, false, {{10, 7.5, 0}}, {12, 6, 0}, 79},
      {"a full circle", {}, 360, false, {{23, 20, 0}}, {27, 24, 0}, 95},
      {"an arc", {}, 90, false, {{22.1213, 22.1213, 0}}, {27, 27, 0}, 92},
      {"an arc of 359 degrees", {}, 359, false, {{22.1213, 22.1213, 0}}, {27, 24, 0}, 92},
      {"two crossing lines with Shift", {flat, upright}, 0, true, {{10, 5, 0}, {30, 10, 0}}, {25, 8, 0}, 83},
      {"two lines, the second an end", {flat, upright}, 0, true, {{10, 5, 0}, {30, 20, 0}}, {25, 30, 0}, 76},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gEntList->DeleteAll();
    ForgetClicks();
    SCData::ForgetCursor();
    for (const Line& l : c.lines) AddLine(l.first, l.second);
    if (c.arcSweep > 0) AddArc({20, 20, 0}, 3, 0, c.arcSweep);
    const short groups = gUndo->CountUndoGroups();
    if (c.shift) plat::test::Key(wnd, plat::VK_SHIFT, "");
    for (const Pt3D& p : c.picks) ClickAt(p.x, p.y);
    MoveTo(c.place.x - 0.5, c.place.y - 0.5);
    ClickAt(c.place.x, c.place.y);
    StopTool();
    SmartDimensionTool();
    Drain();
    if (c.shift) plat::test::KeyUp(wnd, plat::VK_SHIFT);
    Drain();
    ToolChanged = 0;
    const std::vector<DimenClass*> made = Dimensions();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->Header.SubType, c.subtype);
    EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
    EXPECT_EQ(LastToolDim(), made[0]);
    if (c.picks.size() == 1 && !c.lines.empty()) {
      EXPECT_NEAR(made[0]->Pts[0].x, c.lines[0].first.x, 1e-9);
      EXPECT_NEAR(made[0]->Pts[1].y, c.lines[0].second.y, 1e-9);
    }
  }
}

// The text of a radius or diameter dimension lands on the placing click,
// wherever the drag went before: the dimension keeps the text as offsets
// along its leader, and a drag that moved it by the cursor's steps drifted
// off the cursor (the leader shot across the window).
TEST_F(SmartDimensionTest, TheCircleDimensionTextLandsOnTheClick) {
  const struct Case {
    const char* name;
    double sweep;
    Pt3D pick;
    std::vector<Pt3D> drag;
    Pt3D place;
  } cases[] = {
      {"a full circle picked at its bottom", 360, {20, 17, 0}, {{25, 16, 0}, {26.5, 15.5, 0}}, {27, 15, 0}},
      {"an arc picked halfway", 90, {22.1213, 22.1213, 0}, {{30, 30, 0}, {24, 28, 0}}, {26, 25, 0}},
      {"back across the centre", 360, {20, 17, 0}, {{20, 10, 0}, {14, 14, 0}}, {12, 13, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gEntList->DeleteAll();
    ForgetClicks();
    SCData::ForgetCursor();
    AddArc({20, 20, 0}, 3, 0, c.sweep);
    ClickAt(c.pick.x, c.pick.y);
    for (const Pt3D& p : c.drag) MoveTo(p.x, p.y);
    ClickAt(c.place.x, c.place.y);
    StopTool();
    SmartDimensionTool();
    Drain();
    ToolChanged = 0;
    const std::vector<DimenClass*> made = Dimensions();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_NEAR(made[0]->Pts[2].x, c.place.x, 1e-6);
    EXPECT_NEAR(made[0]->Pts[2].y, c.place.y, 1e-6);
  }
}

// A pick on a solid measures the first of its edge curves that passes
// within a ten-thousandth of the picked point.
TEST_F(SmartDimensionTest, ASolidPickFindsItsEdgeCurve) {
  SolidClass solid;
  solid.data.edgeCurves.emplace_back(LineClass::ConstructFromTwoPoints({0, 0, 0}, {4, 0, 0}));
  solid.data.edgeCurves.emplace_back(LineClass::ConstructFromTwoPoints({4, 0, 0}, {4, 3, 0}));
  const struct Case {
    Pt3D p;
    int edge;  // -1: none
  } cases[] = {{{2, 0, 0}, 0}, {{4, 1.5, 0}, 1}, {{4, 0, 0}, 0}, {{2, 0.00005, 0}, 0}, {{2, 0.001, 0}, -1}};
  for (const Case& c : cases) {
    EntData* want = c.edge < 0 ? nullptr : solid.data.edgeCurves[static_cast<std::size_t>(c.edge)].get();
    EXPECT_EQ(FindSolidEdgeCurveAt(&solid, c.p), want) << c.p.x << " " << c.p.y;
  }
  EntData* line = AddLine({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(FindSolidEdgeCurveAt(line, {0, 0, 0}), nullptr) << "not a solid";
}

// While a sketch is drawn on a solid's face, the solid's edges are snapped
// to: a two-pick dimension from a sketch line to the middle of an edge
// measures the solid's edge and keeps its id; outside sketch mode the same
// clicks find no edge.
TEST_F(SmartDimensionTest, InSketchModeADimensionEndsOnAnEdgeOfTheSupportSolid) {
  for (const bool sketching : {true, false}) {
    SCOPED_TRACE(sketching ? "sketch mode" : "no sketch mode");
    gEntList->DeleteAll();
    ForgetClicks();
    SCData::ForgetCursor();
    auto* solid = new SolidClass;
    gEntList->Append(solid);
    const std::int32_t ids[2] = {7, 8};
    const Pt3D ends[2][2] = {{{0, 0, 0}, {10, 0, 0}}, {{10, 0, 0}, {10, 8, 0}}};
    for (int i = 0; i < 2; ++i) {
      auto* edge = LineClass::ConstructFromTwoPoints(ends[i][0], ends[i][1]);
      edge->edgeId = ids[i];
      edge->Header.Member = 1;
      solid->data.edgeCurves.emplace_back(edge);
    }
    AddLine({3, 2, 0}, {3, 6, 0});
    ResetSketchState();
    CurrentSketchState().SketchMode = sketching ? 1 : 0;
    CurrentSketchState().SupportEntity = solid;
    plat::test::Key(wnd, plat::VK_SHIFT, "");
    ClickAt(3, 4);
    MoveTo(9.5, 4);
    ClickAt(10, 4);
    MoveTo(6, 9.5);
    ClickAt(6, 10);
    StopTool();
    SmartDimensionTool();
    Drain();
    plat::test::KeyUp(wnd, plat::VK_SHIFT);
    Drain();
    ToolChanged = 0;
    ResetSketchState();
    const std::vector<DimenClass*> made = Dimensions();
    ASSERT_EQ(made.size(), 1u);
    bool linked = false;
    for (LinkRecord* r = solid->Links; r; r = r->next) linked = linked || r->other == made[0];
    EXPECT_EQ(linked, sketching) << "the dimension follows the solid";
    EXPECT_EQ(made[0]->EdgeId2 == 8, sketching) << "by the id of the edge it ends on";
  }
}

// Esc while the new dimension follows the cursor leaves nothing behind.
TEST_F(SmartDimensionTest, AnInterruptedDragLeavesNothing) {
  AddLine({5, 5, 0}, {15, 5, 0});
  const short groups = gUndo->CountUndoGroups();
  ClickAt(10, 5);
  MoveTo(10, 9);
  StopTool();
  SmartDimensionTool();
  Drain();
  EXPECT_TRUE(Dimensions().empty());
  EXPECT_EQ(gUndo->CountUndoGroups(), groups);
  EXPECT_EQ(LastToolDim(), nullptr);
}

// Two parallel lines pass no crossing test; lines that cross but give no
// angle at the placement point make nothing, and the tool returns nothing.
TEST_F(SmartDimensionTest, AnAngleThatCannotBeBuiltIsDropped) {
  EntData* a = AddLine({0, 0, 0}, {10, 0, 0});
  EntData* degenerate = AddLine({5, 0, 0}, {5, 0, 0});
  const Pt3D picks[2] = {{2, 0, 0}, {5, 0, 0}};
  const std::size_t before = Dimensions().size();
  StopTool();
  EXPECT_EQ(SmartDimAngular(a, degenerate, picks), nullptr);
  Drain();
  EXPECT_EQ(Dimensions().size(), before);
}

// Undo of a typed value lays the dimension out for the text it brings
// back: the dimension line opens around the measured value again, as Redo
// opens it around the typed one.
TEST_F(SmartDimensionTest, UndoOfATypedValueLaysTheDimensionOutForItsText) {
  const Pt3D points[2] = {{0, 0, 0}, {30, 0, 0}};
  DimenClass* d = CreateLinearDim(77, true, points, 2, 0);
  ASSERT_NE(d, nullptr);
  const auto line = [d] {
    std::vector<double> xyz;
    for (const Pt3D& p : d->DimLinePts) xyz.insert(xyz.end(), {p.x, p.y, p.z});
    return xyz;
  };
  const std::vector<double> measured = line();
  ASSERT_EQ(BindDimensionToValueBar(d), 1);
  DataEntryTexts texts{};
  std::snprintf(texts[0], sizeof texts[0], "%s", "1");
  ModifyDimensionValue(texts, nullptr, 0, 0);
  const std::vector<double> typed = line();
  ASSERT_NE(typed, measured) << "a shorter text opens a narrower gap";
  const struct Step {
    const char* name;
    void (*run)(std::int16_t);
    const char* text;
    const std::vector<double>* layout;
  } steps[] = {{"undo", DoUndoCommand, "#", &measured}, {"redo", DoRedoCommand, "1", &typed}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.run(0);
    EXPECT_EQ(d->GetText(), step.text);
    EXPECT_EQ(line(), *step.layout);
  }
  DataEntryBar_Update(nullptr);
}

// A dimension whose regeneration fails on the typed text fails on this one.
class PickyDimension : public DimenClass {
 public:
  bool Regenerate() override { return GetText() != "bad" && DimenClass::Regenerate(); }
};

// A typed value is one "Modify Value" step; a text that cannot be built is
// taken back by undoing that step once, and only that step: when the step
// could not be recorded the user's earlier steps stay.
TEST_F(SmartDimensionTest, ATypedValueThatFailsIsTakenBackOnce) {
  std::string twoByteLetters;
  for (int i = 0; i < 127; ++i) twoByteLetters += "\xC3\xA9";
  const struct Case {
    const char* name;
    std::string text;
    bool recorder;
    std::string after;
    int groupsAdded;
  } cases[] = {
      {"good text", "12.5", true, "12.5", 1},
      {"a long text cut on a whole letter", twoByteLetters, true, twoByteLetters.substr(0, 250), 1},
      {"failing text", "bad", true, "#", 0},
      {"failing text, nothing recorded", "bad", false, "#", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gEntList->DeleteAll();
    auto* d = new PickyDimension;
    d->Header.SetSubType(77);
    const Pt3D pts[2] = {{0, 0, 0}, {3, 0, 0}};
    d->AssignPoints(pts, 2);
    d->SetText("#");
    ASSERT_TRUE(d->Regenerate());
    gEntList->Append(d);
    ASSERT_TRUE(gUndo->BeginGroup("earlier", 1));
    d->UndoAction(3, 0);
    ASSERT_TRUE(gUndo->CloseGroup());
    const short groups = gUndo->CountUndoGroups();
    ASSERT_EQ(BindDimensionToValueBar(d), 1);
    EXPECT_EQ(GetDataEntryBar()->Count, 1);
    EXPECT_EQ(GetDataEntryBar()->Handler, &ModifyDimensionValue);
    UndoRecorder* recorder = gUndoRecorder;
    if (!c.recorder) gUndoRecorder = nullptr;
    DataEntryTexts texts{};
    std::snprintf(texts[0], sizeof texts[0], "%s", c.text.c_str());
    ModifyDimensionValue(texts, nullptr, 0, 1);
    EXPECT_EQ(d->GetText(), "#") << "a nonzero flag changes nothing";
    ModifyDimensionValue(texts, nullptr, 0, 0);
    gUndoRecorder = recorder;
    ASSERT_EQ(Dimensions().size(), 1u) << "the earlier step stays";
    EXPECT_EQ(Dimensions()[0], d);
    EXPECT_EQ(d->GetText(), c.after);
    EXPECT_EQ(gUndo->CountUndoGroups(), groups + c.groupsAdded);
    DataEntryBar_Update(nullptr);
  }
}

TEST_F(SmartDimensionTest, OnlyDimensionsBindToTheValueBar) {
  EntData* line = AddLine({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(BindDimensionToValueBar(line), 0);
  EXPECT_EQ(BindDimensionToValueBar(nullptr), 1);
  EXPECT_EQ(GetDataEntryBar()->Count, 1);
  EXPECT_EQ(GetDataEntryBar()->Texts[0], "0.0");
}

// The datum symbols of the callout's options: subtype, arrowhead, no
// landing, texts and size; the frame option makes nothing while its dialog
// is missing.
TEST_F(SmartDimensionTest, TheCalloutOptionsPlaceTheirSymbols) {
  const struct Case {
    const char* name;
    void (*command)();
    std::size_t made;
    std::uint8_t subtype;
    std::int16_t arrow;
    const char* item0;
    const char* item1;
  } cases[] = {
      {"datum feature", DatumFeatureCommand, 1, 85, 9, "A", nullptr},
      {"datum target", DatumTargetCommand, 1, 90, 11, "\xC3\x98", "B"},
      {"feature control frame", FeatureControlFrameCommand, 1, 104, 0, nullptr, nullptr},
  };
  // The tolerance dialog is accepted as it opens: a one-row frame of 0.
  zolGDTDlgC::SetAnswerer([](zolGDTDlgC& dialog) {
    return static_cast<std::int16_t>(dialog.Validate() ? 1 : 0);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gEntList->DeleteAll();
    ForgetClicks();
    const short groups = gUndo->CountUndoGroups();
    ClickAt(5, 5);
    ClickAt(10, 8);
    StopTool();
    c.command();
    Drain();
    ToolChanged = 0;
    const std::vector<DimenClass*> made = Dimensions();
    ASSERT_EQ(made.size(), c.made);
    EXPECT_EQ(gUndo->CountUndoGroups(), groups + static_cast<short>(c.made));
    if (c.made == 0) continue;
    DimenClass* d = made[0];
    EXPECT_EQ(d->Header.SubType, c.subtype);
    EXPECT_NEAR(d->Pts[0].x, 5, 1e-9);
    EXPECT_NEAR(d->Pts[1].y, 8, 1e-9);
    if (!c.item0) {
      ASSERT_NE(d->FrameData, nullptr);
      continue;
    }
    EXPECT_EQ(d->Style.ArrowType, c.arrow);
    EXPECT_EQ(d->Style.ArrowLeader, 0);
    ASSERT_NE(d->GetItem(0), nullptr);
    EXPECT_EQ(d->GetItem(0)->GetText(), c.item0);
    if (c.item1) {
      ASSERT_NE(d->GetItem(1), nullptr);
      EXPECT_EQ(d->GetItem(1)->GetText(), c.item1);
      EXPECT_DOUBLE_EQ(d->Style.FirstOffset, gDefaultBalloonSize);
    } else {
      double ascent = 0, descent = 0;
      d->GetItem(0)->SplitAscentDescent(&ascent, &descent, true);
      EXPECT_DOUBLE_EQ(d->Style.FirstOffset, 2 * ascent);
    }
  }
  zolGDTDlgC::SetAnswerer(nullptr);
}

// Typing a datum letter changes the bound symbol as one step and the
// letter later balloons take.
TEST_F(SmartDimensionTest, TheDatumLetterTypedInTheBarStays) {
  ClickAt(5, 5);
  ClickAt(10, 8);
  StopTool();
  DatumFeatureCommand();
  Drain();
  ToolChanged = 0;
  ASSERT_EQ(Dimensions().size(), 1u);
  DimenClass* d = Dimensions()[0];
  DataEntryBar_Update(d);
  const short groups = gUndo->CountUndoGroups();
  DataEntryTexts texts{};
  std::snprintf(texts[0], sizeof texts[0], "C");
  DatumFeatureBar_OnEdit(texts, nullptr, 0, 0);
  EXPECT_EQ(d->GetItem(0)->GetText(), "C");
  EXPECT_EQ(gDimDefaultTexts.BalloonFirst, "C");
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
}

// Entered with the tool already changed, the callout still runs the option
// it remembers once (each option starts by deselecting everything).
TEST_F(SmartDimensionTest, TheCalloutRunsItsRememberedOptionOnce) {
  EntData* line = AddLine({0, 0, 0}, {1, 0, 0});
  set_.Select(line, 0, 1, 0);
  ASSERT_EQ(set_.Count(), 1);
  gGdtCalloutOption = 1;
  ToolChanged = 1;
  GDTCalloutCommand();
  EXPECT_EQ(set_.Count(), 0);
  EXPECT_EQ(gGdtCalloutOption, 1);
  EXPECT_TRUE(Dimensions().empty());
}

}  // namespace
