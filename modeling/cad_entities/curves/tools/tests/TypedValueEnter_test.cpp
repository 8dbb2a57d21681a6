// Played input: after the first click of a curve tool, a value typed into
// the data-entry bar and Enter finish the curve being drawn, as a second
// click would.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/DocumentVariables.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/EllipseClass.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/tools/CircleTools.h"
#include "cad_entities/curves/tools/EllipseTools.h"
#include "cad_entities/curves/tools/LineTools.h"
#include "misc/DataEntryBar.h"
#include "misc/StatusArea.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "undo/UndoManager.h"
#include "windows/system/Journal.h"

namespace {

template <class T>
std::vector<T*> Live() {
  std::vector<T*> out;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (auto* t = dynamic_cast<T*>(e->GetEnt()); t && !t->Header.Deleted) out.push_back(t);
  return out;
}

// The one circle made, about the click at (10, 10).
void ExpectOneCircleAboutTheClick(double radius) {
  const auto made = Live<CircleClass>();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_NEAR(made[0]->GetRadius(), radius, 1e-9);
  EXPECT_NEAR(made[0]->GetCircleData().Center.x, 10, 1e-9) << "about the centre clicked";
  EXPECT_NEAR(made[0]->GetCircleData().Center.y, 10, 1e-9);
}

class TypedValueEnterTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    if (!DataEntryBarExists()) {
      CreateDataEntryBar();
      ownsBar_ = true;
    }
    SetMessageBoxDlgAnswerer([](const char*, const char*, int) { return 1; });
  }
  void TearDown() override {
    JournalStopPlayback();
    SetMessageBoxDlgAnswerer({});
    DataEntryBar_Clear();
    gEntList->DeleteAll();
    if (ownsBar_) DestroyDataEntryBar();
    ToolInputTest::TearDown();
  }
  // A click at a model point, a move (unless the pointer stays), the typed
  // text and Enter, then a click elsewhere and Esc, played in turn.
  void Play(const Pt3D& click, const char* typed, bool still = false) {
    std::vector<JournalRecord> records;
    time_ += 5000;
    const int x = static_cast<int>(click.x * 10), y = static_cast<int>(300 - click.y * 10);
    records.push_back(Record(plat::WM_MOUSEMOVE, x, y, time_));
    records.push_back(Record(plat::WM_LBUTTONDOWN, x, y, time_ + 10, plat::MK_LBUTTON));
    records.push_back(Record(plat::WM_LBUTTONUP, x, y, time_ + 60));
    // The pointer moves on along x: the curve follows it until the value
    // decides its size.
    time_ += 1000;
    const int moves = still ? 0 : 5;
    for (int step = 1; step <= moves; ++step) records.push_back(Record(plat::WM_MOUSEMOVE, x + 10 * step, y, time_ += 40));
    // Keys are played with the pointer where it stopped.
    const auto key = [&](std::uintptr_t k) {
      records.push_back(Record(plat::WM_CHAR, x + 10 * moves, y, time_ += 40, k));
    };
    for (const char* c = typed; *c; ++c) key(static_cast<std::uint8_t>(*c));
    key(13);
    // A click after the value begins the next curve, which Esc gives up: a
    // curve the value did not finish would be finished by it instead.
    time_ += 5000;
    records.push_back(Record(plat::WM_MOUSEMOVE, 300, 100, time_));
    records.push_back(Record(plat::WM_LBUTTONDOWN, 300, 100, time_ + 10, plat::MK_LBUTTON));
    records.push_back(Record(plat::WM_LBUTTONUP, 300, 100, time_ + 60));
    // Esc gives up the curve begun, a second one ends the tool.
    for (int i = 0; i < 2; ++i) records.push_back(Record(plat::WM_CHAR, 300, 100, time_ += 100, 27));
    JournalPlayRecords(records);
  }
  // The bar with its edit boxes, in the status area: keys go to the box
  // that has the caret.
  void ShowTheBarInTheStatusArea() {
    DestroyDataEntryBar();
    CreateStatusArea();
    CreateDataEntryBar();
    ownsBar_ = true;
    TakeInputThroughTheWholeRoad();
  }
  std::function<void()> MouseStep(std::uint32_t message, int x, int y, std::uintptr_t mk = 0) {
    return [=, this] { plat::test::Mouse(wnd, message, {x, y}, mk); };
  }
  // The single line tool over its first click at client (100, 200), model
  // (10, 10), the user's doings, Enter and the two Esc that end it: the one
  // line made, which starts at the click, or none.
  LineClass* LineAfterTheFirstClick(std::vector<std::function<void()>> doings) {
    std::vector<std::function<void()>> steps = {
        MouseStep(plat::WM_MOUSEMOVE, 100, 200),
        MouseStep(plat::WM_LBUTTONDOWN, 100, 200, plat::MK_LBUTTON),
        MouseStep(plat::WM_LBUTTONUP, 100, 200),
    };
    steps.insert(steps.end(), doings.begin(), doings.end());
    steps.push_back([this] { TypeKey(plat::VK_RETURN, "\r"); });
    for (int i = 0; i < 2; ++i) steps.push_back([this] { TypeKey(plat::VK_ESCAPE, "\x1b"); });
    PlaySteps(std::move(steps));
    SingleLineTool();
    ToolChanged = 0;
    const auto made = Live<LineClass>();
    EXPECT_EQ(made.size(), 1u);
    if (made.size() != 1) return nullptr;
    EXPECT_NEAR(made[0]->Pts[0].x, 10, 1e-9);
    EXPECT_NEAR(made[0]->Pts[0].y, 10, 1e-9);
    return made[0];
  }
  int time_ = 400000;
  bool ownsBar_ = false;
};

TEST_F(TypedValueEnterTest, ATypedValueAndEnterFinishTheCurveBegun) {
  struct Case {
    const char* what;
    void (*tool)();
    const char* typed;
    void (*check)();
    bool still = false;  // the pointer stays on the click
  } const cases[] = {
      {"single line: its length", SingleLineTool, "4",
       [] {
         const auto made = Live<LineClass>();
         ASSERT_EQ(made.size(), 1u);
         const Pt3D a = made[0]->Pts[0], b = made[0]->Pts[made[0]->NumDefPts - 1];
         EXPECT_NEAR(a.x, 10, 1e-9);
         EXPECT_NEAR(a.y, 10, 1e-9);
         EXPECT_NEAR(b.x, 14, 1e-9) << "along the pointer's way";
         EXPECT_NEAR(b.y, 10, 1e-9);
       }},
      {"centre-point circle: its diameter", CircleCenterTool, "3", [] { ExpectOneCircleAboutTheClick(1.5); }},
      {"centre-point arc: its radius", ArcCenterTool, "2", [] { ExpectOneCircleAboutTheClick(2); }},
      {"centre-point circle, the pointer still on the centre", CircleCenterTool, "3",
       [] { ExpectOneCircleAboutTheClick(1.5); }, true},
      {"single line, the pointer still on its start", SingleLineTool, "4",
       [] {
         const auto made = Live<LineClass>();
         ASSERT_EQ(made.size(), 1u);
         EXPECT_NEAR(made[0]->Pts[0].x, 10, 1e-9);
         EXPECT_NEAR(made[0]->Pts[0].y, 10, 1e-9);
         EXPECT_NEAR(Pt3DDistance(made[0]->Pts[0], made[0]->Pts[made[0]->NumDefPts - 1]), 4, 1e-9);
       },
       true},
      // The click after the value begins an ellipse of its own: the one begun
      // at the centre ended with the value.
      {"centre ellipse, the pointer still on the centre: its major radius",
       [] { RunEllipseTool(EllipseTool::kCenter); }, "3",
       [] {
         const auto made = Live<EllipseClass>();
         ASSERT_EQ(made.size(), 1u);
         EXPECT_NEAR(made[0]->GetMajorRadius(), 3, 1e-9);
         EXPECT_NEAR(made[0]->Pts[0].x, 10, 1e-9) << "about the centre clicked";
         EXPECT_NEAR(made[0]->Pts[0].y, 10, 1e-9);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataEntryBar_Clear();
    gEntList->DeleteAll();
    Play({10, 10, 0}, c.typed, c.still);
    c.tool();
    JournalStopPlayback();
    ToolChanged = 0;
    globals->EscapePressed = 0;
    c.check();
  }
}

// A length typed after the first click and Tab stays while the pointer
// moves on; an angle typed next and Enter make the line of that length at
// that angle (neither is replaced by the pointer's distance).
TEST_F(TypedValueEnterTest, ATypedLengthStaysThroughTabAndTheAngleFinishesTheLine) {
  ShowTheBarInTheStatusArea();
  std::string lengthShownAfterMoves;
  const LineClass* line = LineAfterTheFirstClick({
      MouseStep(plat::WM_MOUSEMOVE, 130, 170),
      [this] { TypeText("2"); },
      [this] { TypeKey(plat::VK_TAB, "\t"); },
      MouseStep(plat::WM_MOUSEMOVE, 160, 150),
      MouseStep(plat::WM_MOUSEMOVE, 190, 120),
      [&] { lengthShownAfterMoves = DataEntryBar_FieldText(kLength); },
      [this] { TypeText("30"); },
  });
  EXPECT_EQ(lengthShownAfterMoves, "2") << "the typed length stays while the pointer moves";
  ASSERT_NE(line, nullptr);
  const Pt3D a = line->Pts[0], b = line->Pts[1];
  EXPECT_NEAR(Pt3DDistance(a, b), 2, 1e-9) << "the typed length, not the pointer's distance";
  EXPECT_NEAR(b.x, 10 + 2 * std::cos(M_PI / 6), 1e-9);
  EXPECT_NEAR(b.y, 10 + 2 * std::sin(M_PI / 6), 1e-9) << "at the typed angle";
}

// An equation variable typed into the drawing window after the first click
// reaches the Length field as a number would, its first letter included and
// the letters typed before the keyboard went over to the field; Enter makes
// the line of the variable's length.
TEST_F(TypedValueEnterTest, AVariableTypedInTheDrawingWindowIsTheLinesLength) {
  ShowTheBarInTheStatusArea();
  ASSERT_NE(gVarList, nullptr);
  auto variable = std::make_unique<Equation>();
  variable->name = "len";
  variable->expression = "1.5";
  variable->value = 1.5;
  ASSERT_TRUE(gVarList->Append(std::move(variable)));
  std::string typedShown;
  const LineClass* line = LineAfterTheFirstClick({
      MouseStep(plat::WM_MOUSEMOVE, 130, 200),
      MouseStep(plat::WM_MOUSEMOVE, 160, 200),
      [this] { TypeText("len"); },
      [&] { typedShown = DataEntryBar_FieldText(kLength); },
  });
  EXPECT_EQ(typedShown, "len") << "every letter reached the field";
  ASSERT_NE(line, nullptr);
  EXPECT_NEAR(Pt3DDistance(line->Pts[0], line->Pts[1]), 1.5, 1e-9) << "the variable's length";
}

// Of two fields typed into, the one typed last decides the line, though the
// pointer moved on after it and the bar showed its new angle: Length then dX
// gives the typed dX, dX then Length the typed length.
TEST_F(TypedValueEnterTest, TheFieldTypedLastDecidesTheLine) {
  ShowTheBarInTheStatusArea();
  const auto typeInto = [this](int field, const char* text) {
    return [this, field, text] {
      // The field's label clicked: its whole text chosen, the caret in it.
      DataEntryBar_OnLabelClick(GetDataEntryBar()->LabelWindows[static_cast<std::size_t>(field)]);
      Drain();
      TypeText(text);
    };
  };
  {
    SCOPED_TRACE("Length 7, then dX 5");
    const LineClass* line = LineAfterTheFirstClick({MouseStep(plat::WM_MOUSEMOVE, 130, 170), typeInto(kLength, "7"),
                                                    typeInto(kDeltaX, "5"), MouseStep(plat::WM_MOUSEMOVE, 140, 180),
                                                    MouseStep(plat::WM_MOUSEMOVE, 150, 175)});
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(line->Pts[1].x - line->Pts[0].x, 5, 1e-9) << "the dX typed last";
  }
  gEntList->DeleteAll();
  {
    SCOPED_TRACE("dX 7, then Length 1");
    const LineClass* line = LineAfterTheFirstClick({MouseStep(plat::WM_MOUSEMOVE, 130, 170), typeInto(kDeltaX, "7"),
                                                    typeInto(kLength, "1"), MouseStep(plat::WM_MOUSEMOVE, 140, 160),
                                                    MouseStep(plat::WM_MOUSEMOVE, 150, 150)});
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(Pt3DDistance(line->Pts[0], line->Pts[1]), 1, 1e-9) << "the length typed last";
  }
}

// Over a rendered picture (a shaded display keeps the inverting feedback
// apart), the band of a circle finished by a typed diameter leaves with it:
// the next picture shows nothing of it.
TEST_F(TypedValueEnterTest, TheBandOfACircleFinishedByATypedValueLeavesTheScreen) {
  const plat::ImageView surface = plat::GetSurface(wnd);
  ASSERT_GT(surface.width, 0);
  std::vector<std::uint32_t> white(static_cast<std::size_t>(surface.width) * surface.height, 0x00FFFFFF);
  const plat::ImageView blank{surface.width, surface.height, surface.width * 4,
                              reinterpret_cast<std::uint8_t*>(white.data())};
  plat::KeepFeedbackOverPicture(wnd, true);
  ASSERT_TRUE(plat::PresentPicture(wnd, blank));
  Play({10, 10, 0}, "3");
  CircleCenterTool();
  JournalStopPlayback();
  ToolChanged = 0;
  ASSERT_EQ(Live<CircleClass>().size(), 1u);
  // A new picture, as Redraw Screen or Undo bring: what the tool left in
  // the feedback shows over it.
  ASSERT_TRUE(plat::PresentPicture(wnd, blank));
  int marked = 0;
  const plat::ImageView shown = plat::GetSurface(wnd);
  for (int y = 0; y < shown.height; ++y)
    for (int x = 0; x < shown.width; ++x) marked += (shown.Pixel(x, y) & 0x00FFFFFF) != 0x00FFFFFF;
  plat::KeepFeedbackOverPicture(wnd, false);
  EXPECT_EQ(marked, 0) << "no band is left over the picture";
}

}  // namespace
