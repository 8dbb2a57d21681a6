// The corner tools on scripted input in a drawing window of 10 pixels per
// unit (client (0, 300) is the model origin): two lines that stop short of
// their corner at (10, 10), picked by clicks or by a window dragged with
// Shift held; Ctrl keeping the lines; a typed value redoing the last corner
// in one undo step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "base/FoundationPrefs.h"
#include "base/LengthUnits.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/ActiveContext.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/PointClass.h"
#include "cad_entities/curves/tools/CornerTools.h"
#include "cad_entities/curves/tools/TrimTools.h"
#include "misc/DataEntryBar.h"
#include "plat/test.h"
#include "preferences/DrawingPrefs.h"
#include "cad_entities/core/SelectSet.h"
#include "plat/win32_values.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "undo/UndoManager.h"

namespace cornertools {

int ClientX(const Pt3D& p) { return static_cast<int>(std::lround(p.x * 10)); }
int ClientY(const Pt3D& p) { return static_cast<int>(std::lround(300 - p.y * 10)); }

bool Near(const Pt3D& a, const Pt3D& b, double tolerance = 1e-4) { return Pt3DDistance(a, b) <= tolerance; }

struct Ends {
  Pt3D start, end;
};

Ends EndsOf(EntData* curve) {
  Ends e;
  Pt3D tangent;
  CurveClass::Evaluate(curve, 0, 1, &e.start, &tangent);
  CurveClass::Evaluate(curve, 1, 1, &e.end, &tangent);
  return e;
}

bool RunsBetween(EntData* curve, const Pt3D& a, const Pt3D& b) {
  const Ends e = EndsOf(curve);
  return (Near(e.start, a) && Near(e.end, b)) || (Near(e.start, b) && Near(e.end, a));
}

class CornerToolTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    CreateDataEntryBar();
    gEntList->DeleteAll();
    gUndo->ClearAll();
    gLastCorner.Clear();
    gCornerRadius = 1;
    gChamferDistance = 1;
    gChamferAngle = 45;
    gCornerTrimMode = 3;
    horizontal_ = AddLine({12, 10, 0}, {30, 10, 0});
    upright_ = AddLine({10, 13, 0}, {10, 28, 0});
    SetMessageBoxDlgAnswerer([this](const char*, const char*, int) {
      ++messages_;
      return 1;
    });
  }
  void TearDown() override {
    SetMessageBoxDlgAnswerer({});
    globals->SetControlKeyHook(nullptr);
    globals->SetShiftKeyHook(nullptr);
    globals->CtrlDownTime = 0;
    globals->ShiftDownTime = 0;
    DataEntryBar_SetHandler(nullptr, 1);
    DataEntryBar_Clear();
    DestroyDataEntryBar();
    gEntList->DeleteAll();
    gUndo->ClearAll();
    gLastCorner.Clear();
    gSCData->ClearFeedback(2);
    gSCData->ResetSnap();
    ToolInputTest::TearDown();
  }
  static LineClass* AddLine(const Pt3D& a, const Pt3D& b) {
    const Pt3D points[2] = {a, b};
    LineClass* line = LineClass::ConstructEmpty();
    line->AssignPoints(points, 2);
    line->Regenerate();
    gEntList->Append(line);
    line->ComputeExtents(17);
    return line;
  }
  void ClickAt(const Pt3D& p) {
    Post(plat::WM_MOUSEMOVE, ClientX(p) + 1, ClientY(p));
    Post(plat::WM_MOUSEMOVE, ClientX(p), ClientY(p));
    Click(ClientX(p), ClientY(p));
  }
  // The two clicks of a corner, on the horizontal line first.
  void PickCorner() {
    ClickAt({20, 10, 0});
    ClickAt({10, 20, 0});
  }
  void EndTool() {
    Post(plat::WM_MOUSEMOVE, 390, 20);
    Char(27);
  }
  static std::vector<EntData*> Live() {
    std::vector<EntData*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (EntData* d = e->GetEnt(); d && !d->Header.Deleted) out.push_back(d);
    return out;
  }
  EntData* Made() const {
    for (EntData* e : Live())
      if (e != horizontal_ && e != upright_ && (e->Header.Kind == EntKind::kCircle || IsChamferLine(e))) return e;
    return nullptr;
  }
  static bool IsChamferLine(EntData* e) {
    if (e->Header.Kind != EntKind::kLine) return false;
    const Ends ends = EndsOf(e);
    return std::fabs(ends.start.x - ends.end.x) > 1e-6 && std::fabs(ends.start.y - ends.end.y) > 1e-6;
  }
  int UndoGroups() const { return gUndo->CountUndoGroups(); }
  void ExpectStartPicture() {
    const std::vector<EntData*> live = Live();
    ASSERT_EQ(live.size(), 2u);
    EXPECT_EQ(live[0], horizontal_);
    EXPECT_EQ(live[1], upright_);
    EXPECT_TRUE(RunsBetween(horizontal_, {12, 10, 0}, {30, 10, 0}));
    EXPECT_TRUE(RunsBetween(upright_, {10, 13, 0}, {10, 28, 0}));
  }
  static void Type(void (*handler)(const DataEntryTexts&, const std::uint8_t*, std::uint8_t, std::int16_t),
                   const char* first, const char* second = "45") {
    DataEntryTexts texts{};
    std::strncpy(texts[0], first, kDataEntryTextSize - 1);
    std::strncpy(texts[1], second, kDataEntryTextSize - 1);
    const std::uint8_t kinds[2] = {DataEntryKind::kLength, DataEntryKind::kAngle};
    handler(texts, kinds, 0, 0);
  }

  LineClass* horizontal_ = nullptr;
  LineClass* upright_ = nullptr;
  int messages_ = 0;
};

// Each tool on the two lines: the corner it makes, one undo group, and one
// undo bringing back the lines as they were, unlengthened.
TEST_F(CornerToolTest, EachToolMakesItsCornerAsOneUndoStep) {
  struct Case {
    const char* what;
    std::function<void()> run;
    // The kept ends at the corner of the horizontal and the upright line.
    Pt3D horizontalEnd, uprightEnd;
    bool makes;
  } const cases[] = {
      {"Fillet 2", Fillet2Tool, {11, 10, 0}, {10, 11, 0}, true},
      {"Chamfer", CornerChamferTool, {11, 10, 0}, {10, 11, 0}, true},
      {"Chamfer Ang", ChamferAngleTool, {11, 10, 0}, {10, 11, 0}, true},
      {"Corner Trim", [] { CornerTrimTool(nullptr); }, {10, 10, 0}, {10, 10, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ToolChanged = 0;
    PickCorner();
    EndTool();
    c.run();
    EXPECT_EQ(messages_, 0);
    EXPECT_TRUE(horizontal_->Header.Deleted && upright_->Header.Deleted);
    const std::vector<EntData*> live = Live();
    ASSERT_EQ(live.size(), c.makes ? 3u : 2u);
    EXPECT_TRUE(RunsBetween(live[0], c.horizontalEnd, {30, 10, 0}));
    EXPECT_TRUE(RunsBetween(live[1], c.uprightEnd, {10, 28, 0}));
    if (c.makes) {
      EXPECT_TRUE(RunsBetween(live[2], c.horizontalEnd, c.uprightEnd));
    }
    EXPECT_EQ(UndoGroups(), 1);
    gUndo->PerformUndo(0);
    ExpectStartPicture();
    gUndo->ClearAll();
  }
}

// While a drawing view is edited, what a corner makes joins it: the arc or
// line and the kept parts of the curves.
TEST_F(CornerToolTest, NewCurvesJoinTheActiveView) {
  static std::vector<EntData*> attached;
  attached.clear();
  SetAttachToActiveViewHook([](EntData* e) { attached.push_back(e); });
  for (const auto& run : {std::function<void()>(Fillet2Tool), std::function<void()>(CornerChamferTool)}) {
    ToolChanged = 0;
    PickCorner();
    EndTool();
    run();
    const std::vector<EntData*> live = Live();
    ASSERT_EQ(live.size(), 3u);
    for (EntData* e : live) EXPECT_NE(std::find(attached.begin(), attached.end(), e), attached.end());
    gUndo->PerformUndo(0);
  }
  SetAttachToActiveViewHook(nullptr);
}

// Ctrl held while picking adds the arc and leaves both lines as they were;
// its release brings the trim back.
TEST_F(CornerToolTest, CtrlKeepsTheCurves) {
  plat::test::Key(wnd, plat::VK_CONTROL, "");
  PickCorner();
  EndTool();
  Fillet2Tool();
  plat::test::KeyUp(wnd, plat::VK_CONTROL);
  Drain();
  const std::vector<EntData*> live = Live();
  ASSERT_EQ(live.size(), 3u);
  EXPECT_TRUE(RunsBetween(horizontal_, {12, 10, 0}, {30, 10, 0}));
  EXPECT_TRUE(RunsBetween(upright_, {10, 13, 0}, {10, 28, 0}));
  EXPECT_EQ(live[2]->Header.Kind, EntKind::kCircle);
}

// A typed radius right after a fillet replaces it in one undo step; with
// another change made since, the value is only stored.
TEST_F(CornerToolTest, TypedRadiusRedoesTheLastFilletInOneStep) {
  PickCorner();
  EndTool();
  Fillet2Tool();
  auto* arc = dynamic_cast<CircleClass*>(Made());
  ASSERT_NE(arc, nullptr);
  DataEntryBar_Update(arc);
  Type(Fillet2RadiusChanged, "2.5");
  EXPECT_DOUBLE_EQ(gCornerRadius, 2.5);
  auto* again = dynamic_cast<CircleClass*>(Made());
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, arc);
  EXPECT_NEAR(again->GetRadius(), 2.5, 1e-6);
  EXPECT_TRUE(RunsBetween(again, {12.5, 10, 0}, {10, 12.5, 0}));
  EXPECT_EQ(Live().size(), 3u) << "the first fillet is gone";
  EXPECT_EQ(UndoGroups(), 1) << "one step";
  // Typed again: the redone fillet is the last corner now.
  Type(Fillet2RadiusChanged, "2");
  ASSERT_NE(Made(), nullptr);
  EXPECT_NEAR(dynamic_cast<CircleClass*>(Made())->GetRadius(), 2, 1e-6);
  EXPECT_EQ(UndoGroups(), 1);
  gUndo->PerformUndo(0);
  ExpectStartPicture();

  // Another change on top of the fillet: the typed value only waits.
  gUndo->ClearAll();
  ToolChanged = 0;
  gCornerRadius = 1;
  PickCorner();
  EndTool();
  Fillet2Tool();
  EntData* made = Made();
  ASSERT_NE(made, nullptr);
  DataEntryBar_Update(made);
  LineClass* other = AddLine({0, 0, 0}, {5, 0, 0});
  gUndo->BeginGroup("other", 1);
  other->UndoAction(3, 0);
  gUndo->CloseGroup();
  Type(Fillet2RadiusChanged, "3");
  EXPECT_DOUBLE_EQ(gCornerRadius, 3);
  EXPECT_EQ(Made(), made) << "the fillet stays";
  EXPECT_FALSE(other->Header.Deleted) << "the other change is not taken back";
  EXPECT_EQ(UndoGroups(), 2);
}

// Refused values beep and change nothing; store-only values are kept for
// the next corner.
TEST_F(CornerToolTest, TypedValuesAreReadLocaleFreeAndChecked) {
  using Handler = void (*)(const DataEntryTexts&, const std::uint8_t*, std::uint8_t, std::int16_t);
  struct Case {
    const char* what;
    Handler handler;
    const char* text;
    double* value;
    double want;
  } const cases[] = {
      {"radius", Fillet2RadiusChanged, "0.75", &gCornerRadius, 0.75},
      {"radius 0 makes sharp corners next", Fillet2RadiusChanged, "0", &gCornerRadius, 0},
      {"negative radius", Fillet2RadiusChanged, "-1", &gCornerRadius, 1},
      {"radius with a comma", Fillet2RadiusChanged, "1,5", &gCornerRadius, 1},
      {"no number", Fillet2RadiusChanged, "abc", &gCornerRadius, 1},
      {"distance", ChamferDistanceChanged, "0.5", &gChamferDistance, 0.5},
      {"distance 0", ChamferDistanceChanged, "0", &gChamferDistance, 1},
      {"distance and angle", ChamferAngleValuesChanged, "2", &gChamferDistance, 2},
      {"distance 0 with an angle", ChamferAngleValuesChanged, "0", &gChamferDistance, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gCornerRadius = 1;
    gChamferDistance = 1;
    Type(c.handler, c.text, "30");
    EXPECT_DOUBLE_EQ(*c.value, c.want);
  }
  EXPECT_EQ(Live().size(), 2u) << "without a bound corner nothing is redone";
}

// Nothing made (parallel lines): the group that recorded the lines is
// dropped, so Undo does not offer an empty step.
TEST_F(CornerToolTest, AFilletThatMakesNothingLeavesNoUndoStep) {
  gEntList->DeleteAll();
  horizontal_ = AddLine({0, 10, 0}, {30, 10, 0});
  upright_ = AddLine({0, 20, 0}, {30, 20, 0});
  PickCorner();
  EndTool();
  gCornerRadius = 1;
  Fillet2Tool();
  EXPECT_EQ(messages_, 1) << "no arc fits";
  EXPECT_EQ(UndoGroups(), 0);
  EXPECT_EQ(Live().size(), 2u);
}

// The pick stage refuses pairs that cannot take a corner, with the
// palette item's title.
TEST_F(CornerToolTest, UnusablePairsAreRefused) {
  struct Case {
    const char* what;
    std::function<void(CurveClass*, CurveClass*)> spoil;
    int messages;
  } const cases[] = {
      {"a usable pair", [](CurveClass*, CurveClass*) {}, 0},
      {"a curve in a group", [](CurveClass*, CurveClass* b) { b->Header.Member = 1; }, 1},
      {"curves in two planes",
       [](CurveClass*, CurveClass* b) {
         const Pt3D points[2] = {{10, 13, 5}, {10, 28, 9}};
         b->AssignPoints(points, 2);
         b->Regenerate();
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages_ = 0;
    LineClass* a = AddLine({12, 10, 0}, {30, 10, 0});
    LineClass* b = AddLine({10, 13, 0}, {10, 28, 0});
    c.spoil(a, b);
    EXPECT_EQ(CheckCornerCurves(a, b, 609), c.messages == 0);
    EXPECT_EQ(messages_, c.messages);
  }
}

// The same curve clicked twice is no corner; the stage gives up silently.
TEST_F(CornerToolTest, TheSameCurveTwiceIsNoCorner) {
  ClickAt({20, 10, 0});
  ClickAt({25, 10, 0});
  EndTool();
  CurveClass* curves[2] = {nullptr, nullptr};
  Pt3D reference, picks[2];
  EXPECT_EQ(PickCornerCurves(0, curves, &reference, picks, 614, 2081, nullptr), 0);
  EXPECT_EQ(messages_, 0);
}

// With Shift held in Fillet 2 a window dragged over the corner (here round
// both lines, as windows take what lies inside) picks both lines.
TEST_F(CornerToolTest, ShiftWindowPicksTheCorner) {
  SelectSet select;
  zolSelectPrefsGroup prefs;
  prefs.PickBoxSize = 8;
  SelectSet* savedSelect = gSelect;
  zolSelectPrefsGroup* savedPrefs = gSelectPrefs;
  gSelect = &select;
  gSelectPrefs = &prefs;
  CreateCornerPalette();
  ASSERT_NE(gCornerPalette, nullptr);
  // Without the main palette here it hangs under nothing: its own id is set
  // as attaching would.
  gCornerPalette->MenuId = kCornerPaletteMenu;
  gCornerPalette->Selection = 0;
  plat::test::Key(wnd, plat::VK_SHIFT, "");
  const Pt3D from{8, 29, 0}, to{31, 8, 0};
  Post(plat::WM_MOUSEMOVE, ClientX(from), ClientY(from));
  Post(plat::WM_LBUTTONDOWN, ClientX(from), ClientY(from), plat::MK_LBUTTON);
  for (int i = 1; i <= 4; ++i) {
    const Pt3D p = from + (i / 4.0) * (to - from);
    Post(plat::WM_MOUSEMOVE, ClientX(p), ClientY(p), plat::MK_LBUTTON);
  }
  Post(plat::WM_LBUTTONUP, ClientX(to), ClientY(to));
  CurveClass* curves[2] = {nullptr, nullptr};
  Pt3D reference, picks[2];
  const short got = PickCornerCurves(0, curves, &reference, picks, 614, 2081, gCornerPalette);
  plat::test::KeyUp(wnd, plat::VK_SHIFT);
  Drain();
  EXPECT_EQ(gCornerWindowPicked, 1);
  ASSERT_EQ(got, 1);
  EXPECT_TRUE((curves[0] == horizontal_ && curves[1] == upright_) ||
              (curves[0] == upright_ && curves[1] == horizontal_));
  EXPECT_EQ(ToolChanged, 0) << "the tool goes on";
  EXPECT_EQ(gSelect->Count(), 0) << "the window's selection is not left behind";
  gSelect = savedSelect;
  gSelectPrefs = savedPrefs;
}

// The palette and the start values of the document's unit: 10 mm in
// millimetres, 1 cm in centimetres, else 0.5 and 0.25 inch.
TEST_F(CornerToolTest, ThePaletteAndTheStartValuesOfTheDocumentUnit) {
  zolUnitPrefsGroup unit;
  struct Case {
    LengthUnit unit;
    double radius, distance;
  } const cases[] = {{kUnitMillimetre, 10 / 25.4, 10 / 25.4},
                     {kUnitCentimetre, 1 / 2.54, 1 / 2.54},
                     {kUnitInch, 0.5, 0.25},
                     {kUnitFoot, 0.5, 0.25}};
  FoundationPrefs saved;
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    unit.UnitType = c.unit;
    FoundationPrefs prefs;
    prefs.unit = &unit;
    const FoundationPrefs before = PublishFoundationPrefs(prefs);
    if (first) saved = before;
    first = false;
    CreateCornerPalette();
    EXPECT_NEAR(gCornerRadius, c.radius, 1e-12);
    EXPECT_NEAR(gChamferDistance, c.distance, 1e-12);
  }
  PublishFoundationPrefs(saved);
  ASSERT_NE(gCornerPalette, nullptr);
  ASSERT_EQ(gCornerPalette->GetNumItems(), 4);
  for (short i = 0; i < 4; ++i) EXPECT_EQ(gCornerPalette->GetIcon(i), 1300 + i);
  EXPECT_EQ(gCornerPalette->EnglishTitle, "Corner:");
}

// Of what a window selected, the corner takes the first two curves.
TEST_F(CornerToolTest, AWindowPickTakesCurvesOnly) {
  SelectSet select;
  SelectSet* saved = gSelect;
  gSelect = &select;
  auto* hatch = new EntData;
  hatch->Header.SetKind(EntKind::kHatch);
  gEntList->Append(hatch);
  PointClass* point = PointClass::ConstructAt({20, 20, 0});
  gEntList->Append(point);
  struct Case {
    const char* what;
    std::vector<EntData*> selected;
    bool found;
  } const cases[] = {
      {"two lines", {horizontal_, upright_}, true},
      {"a hatch and a point first", {hatch, point, horizontal_, upright_}, true},
      {"one line", {hatch, horizontal_}, false},
      {"nothing", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    select.DeselectAll(0);
    for (EntData* e : c.selected) select.AddWholeRecord(e, 3, 1, 1);
    CurveClass* curves[2] = {nullptr, nullptr};
    EXPECT_EQ(SelectedCornerCurves(curves), c.found);
    if (c.found) {
      EXPECT_EQ(curves[0], horizontal_);
      EXPECT_EQ(curves[1], upright_);
    }
  }
  select.DeselectAll(0);
  gSelect = saved;
}

// Fillet 3 on two parallel sides joined by a third line: the joining line
// goes, the arc touches all three. A click on a point before the third side
// is passed over: only curves are taken.
TEST_F(CornerToolTest, Fillet3ReplacesTheMiddleLine) {
  for (bool pointFirst : {false, true}) {
    SCOPED_TRACE(pointFirst ? "a point clicked first" : "three sides");
    gEntList->DeleteAll();
    gUndo->ClearAll();
    ToolChanged = 0;
    LineClass* left = AddLine({5, 2, 0}, {5, 20, 0});
    LineClass* top = AddLine({3, 20, 0}, {17, 20, 0});
    LineClass* right = AddLine({15, 22, 0}, {15, 2, 0});
    PointClass* point = nullptr;
    if (pointFirst) {
      point = PointClass::ConstructAt({25, 5, 0});
      gEntList->Append(point);
      point->ComputeExtents(17);
    }
    ClickAt({5, 12, 0});
    ClickAt({10, 20, 0});
    if (pointFirst) ClickAt({25, 5, 0});
    ClickAt({15, 12, 0});
    EndTool();
    Fillet3Tool();
    EXPECT_TRUE(left->Header.Deleted && top->Header.Deleted && right->Header.Deleted);
    std::vector<EntData*> live = Live();
    if (point) std::erase(live, point);
    ASSERT_EQ(live.size(), 3u);
    EXPECT_TRUE(RunsBetween(live[0], {5, 2, 0}, {5, 15, 0}));
    EXPECT_TRUE(RunsBetween(live[1], {15, 2, 0}, {15, 15, 0}));
    auto* arc = dynamic_cast<CircleClass*>(live[2]);
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->GetRadius(), 5, 1e-4);
    EXPECT_EQ(UndoGroups(), 1);
    gUndo->PerformUndo(0);
    EXPECT_FALSE(top->Header.Deleted);
  }
}

}  // namespace cornertools
