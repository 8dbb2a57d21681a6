// The line tools driven by scripted input in a drawing window of 10 pixels
// per unit (client (0, 300) is the model origin): the rubber band, one undo
// group per line, nothing for a line of no length, copies while Ctrl is
// held, and values typed into the eight line fields of the bar in inch and
// millimetre documents.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/FoundationPrefs.h"
#include "base/LengthUnits.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/commands/EntryBarBinding.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/tools/LineTools.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "undo/UndoManager.h"

namespace {

// The tight default suits clicks on whole pixels as well as typed lengths such as 10 / 25.4, which
// are expected to come through without being rounded to a pixel or to the bar's shown digits.
void LineToolsExpectPoint(const Pt3D& got, const Pt3D& want, double tolerance = 1e-9) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

class LineToolTest : public ToolInputTest {
 protected:
  // Inches are the starting unit for each test. gRepeatPress starts at -2, the value the copy test
  // later checks it has moved away from.
  void SetUp() override {
    ToolInputTest::SetUp();
    CreateDataEntryBar();
    UseUnit(kUnitInch);
    gLastLine.Clear();
    gRepeatPress = -2;
  }
  // The published preferences point at unit_, a member of this fixture, so the earlier ones must
  // be put back before the fixture goes away.
  void TearDown() override {
    DataEntryBar_SetHandler(nullptr, 1);
    DestroyDataEntryBar();
    PublishFoundationPrefs(savedPrefs_);
    ToolInputTest::TearDown();
  }
  // Can be called repeatedly within a test. Publishing returns the preferences it replaces, and
  // only the first return is kept: later ones are the fixture's own and would leave a pointer to
  // unit_ behind if they were restored.
  void UseUnit(LengthUnit unit) {
    unit_.UnitType = unit;
    FoundationPrefs prefs;
    prefs.unit = &unit_;
    const FoundationPrefs before = PublishFoundationPrefs(prefs);
    if (!published_) savedPrefs_ = before;
    published_ = true;
  }
  // Clicks at model points, far apart in time so that none is a double-click.
  void Clicks(const std::vector<Pt3D>& points) {
    std::vector<JournalRecord> records;
    for (const Pt3D& p : points) {
      time_ += 5000;
      const int x = static_cast<int>(std::lround(p.x * 10)), y = static_cast<int>(std::lround(300 - p.y * 10));
      records.push_back(Record(plat::WM_MOUSEMOVE, x, y, time_));
      records.push_back(Record(plat::WM_LBUTTONDOWN, x, y, time_ + 10, plat::MK_LBUTTON));
      records.push_back(Record(plat::WM_LBUTTONUP, x, y, time_ + 60));
    }
    JournalPlayRecords(records);
  }
  // Lists the lines not flagged as deleted, in list order, so index 0 is the first one made where
  // tools append.
  std::vector<LineClass*> Lines() const {
    std::vector<LineClass*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* line = dynamic_cast<LineClass*>(e->GetEnt()); line && !line->Header.Deleted) out.push_back(line);
    return out;
  }
  // An empty document; the bar forgets the line it held (the list frees it).
  void Reset() {
    DataEntryBar_Clear();
    gLastLine.Clear();
    gEntList->DeleteAll();
    gUndo->ClearAll();
  }
  // Types a text into one line field and presses Enter.
  void Type(int field, const char* text) {
    DataEntryBar_SetFieldText(field, text);
    DataEntryBar_Commit(0);
  }

  zolUnitPrefsGroup unit_;
  FoundationPrefs savedPrefs_;
  bool published_ = false;
  int time_ = 300000;
};

TEST_F(LineToolTest, EachToolCommitsItsLineAsOneUndoGroup) {
  struct Case {
    const char* what;
    short (*tool)();
    std::vector<Pt3D> clicks;
    std::uint8_t subType;
    // In the order of Pts: start, end, then the middle for a midpoint line. With the middle at
    // (10, 10) and the end at (11, 12), the start is (20 - 11, 20 - 12) = (9, 8).
    std::vector<Pt3D> points;
  } const cases[] = {
      {"single line", SingleLineToolOnce, {{10, 10, 0}, {13, 14, 0}}, LineSubType::kPolyline,
       {{10, 10, 0}, {13, 14, 0}}},
      // The first click is the middle, the second an end; the start mirrors it.
      {"midpoint line", MidPointLineToolOnce, {{10, 10, 0}, {11, 12, 0}}, LineSubType::kMidpoint,
       {{9, 8, 0}, {11, 12, 0}, {10, 10, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    LineBar_Setup();
    const std::vector<std::uint32_t> before = Pixels();
    Clicks(c.clicks);
    ASSERT_EQ(c.tool(), 1);
    JournalStopPlayback();
    EXPECT_EQ(LineBand(), nullptr) << "the band became the line";
    const std::vector<LineClass*> made = Lines();
    ASSERT_EQ(made.size(), 1u);
    LineClass* line = made[0];
    EXPECT_EQ(line->Header.SubType, c.subType);
    // Checked before the loop so that it cannot read points the line does not have.
    ASSERT_EQ(line->NumDefPts, static_cast<int>(c.points.size()));
    for (std::size_t i = 0; i < c.points.size(); ++i) LineToolsExpectPoint(line->Pts[i], c.points[i]);
    EXPECT_EQ(Pixels(), before) << "the band's picture is gone";
    EXPECT_EQ(gLastLine.Get(), line);
    EXPECT_EQ(DataEntryBar_GetEntity(0), line) << "typed values change the new line";
    // Taken from end to end for both tools. The midpoint line gives (2, 4) and a length of about
    // 4.47, twice the distance between its clicks.
    const Pt3D delta = line->Pts[1] - line->Pts[0];
    EXPECT_NEAR(gLineValues[kDeltaX], delta.x, 1e-9);
    EXPECT_NEAR(gLineValues[kLength], delta.Length(), 1e-9);
    ASSERT_FALSE(gUndo->IsUndoEmpty());
    gUndo->PerformUndo(0);
    EXPECT_TRUE(Lines().empty()) << "one undo takes the line away";
    EXPECT_TRUE(gUndo->IsUndoEmpty()) << "one group per line";
    // Redo must bring the line back as well, which shows that the group holds enough to restore
    // it.
    gUndo->PerformRedo(0);
    EXPECT_EQ(Lines().size(), 1u);
  }
}

// Neither a line of no length nor a line left half-drawn for another tool
// adds anything or leaves a picture behind.
TEST_F(LineToolTest, ALineNotFinishedAddsNothingAndLeavesNoPicture) {
  struct Case {
    const char* what;
    bool leave;  // Esc while the band follows the pointer
  } const cases[] = {{"one point clicked twice", false}, {"another tool chosen midway", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LineBar_Setup();
    ForgetClicks();
    const std::vector<std::uint32_t> before = Pixels();
    if (c.leave) {
      Post(plat::WM_MOUSEMOVE, 100, 200);
      Click(100, 200);
      // These moves after the first click give the band two positions, so there is a picture on
      // screen to clean up when Esc comes.
      Post(plat::WM_MOUSEMOVE, 150, 180);
      Post(plat::WM_MOUSEMOVE, 180, 120);
      Char(27);
    } else {
      Clicks({{10, 10, 0}, {10, 10, 0}});
    }
    EXPECT_EQ(SingleLineToolOnce(), 0);
    JournalStopPlayback();
    // Esc asks for another tool, while a second click on the same point merely makes no line and
    // leaves the tool chosen. The return value is 0 in both cases, so this flag is what tells them
    // apart.
    EXPECT_EQ(ToolChanged, c.leave ? 1 : 0);
    Drain();
    // Left set, these would make the next tool call look as if Esc had been pressed already.
    ToolChanged = 0;
    globals->EscapePressed = 0;
    EXPECT_EQ(LineBand(), nullptr);
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(gUndo->IsUndoEmpty()) << "no undo group is opened";
    EXPECT_EQ(Pixels(), before);
  }
}

// The band follows the pointer: each new position takes the last picture
// away, and dropping the band leaves the window as it was.
TEST_F(LineToolTest, TheBandFollowsThePointerAndLeavesNoTrace) {
  const std::vector<std::uint32_t> before = Pixels();
  InputEvent event;
  event.Init(2, 2);
  event.callbackData = kSingleLineTool;
  // The event holds no point yet, so the call reports success without creating a band.
  EXPECT_EQ(LineRubberBand(&event, {5, 5, 0}, kPreviewMoved), 1) << "no point yet: nothing to draw";
  EXPECT_EQ(LineBand(), nullptr);
  // From here the event stands for a line whose first click was at (5, 5).
  event.count = 1;
  event.SetPt(0, {5, 5, 0});
  // Installed on purpose, so that the band's first move can be seen to take it away.
  globals->SetControlKeyHook(LineCtrlKeyHook);
  ASSERT_EQ(LineRubberBand(&event, {20, 12, 0}, kPreviewMoved), 1);
  EXPECT_EQ(globals->GetControlKeyHook(), nullptr) << "Ctrl starts no copies while a band follows the pointer";
  LineClass* band = LineBand();
  ASSERT_NE(band, nullptr);
  const std::vector<std::uint32_t> first = Pixels();
  EXPECT_NE(first, before) << "the band shows";
  EXPECT_EQ(Lines().size(), 0u) << "a band is in no list";
  // From (5, 5) to (20, 12) the delta is (15, 7), a length of about 16.55.
  EXPECT_NEAR(gLineValues[kLength], std::hypot(15.0, 7.0), 1e-9);
  EXPECT_EQ(DataEntryBar_FieldText(kDeltaX), "15.0") << "the bar shows the band's values";
  // The same band object is moved, not replaced: the pointer fetched above is still the one drawn
  // and deleted below.
  ASSERT_EQ(LineRubberBand(&event, {8, 25, 0}, kPreviewMoved), 1);
  const std::vector<std::uint32_t> second = Pixels();
  EXPECT_NE(second, first);
  // Here -2 takes the picture away and 2 puts it back, as the two comparisons show. If the first
  // position had not been erased, the window could not match the start again.
  band->Draw(-2);
  EXPECT_EQ(Pixels(), before) << "only the band's latest picture was on screen";
  band->Draw(2);
  EXPECT_EQ(Pixels(), second);
  // A redraw has taken the band away: it is drawn without erasing.
  band->Draw(-2);
  ASSERT_EQ(LineRubberBand(&event, {8, 25, 0}, kPreviewRedraw), 1);
  EXPECT_EQ(Pixels(), second);
  band->Draw(-2);
  // The band is in no list, so the test has to delete it, after taking its picture off the window.
  delete band;
  event.Destroy();
}

TEST_F(LineToolTest, CtrlPlacesCopiesOfTheLastLineWithSingleClicks) {
  // SetUp cleared gLastLine, so there is nothing to copy and the call must return null.
  EXPECT_EQ(PlaceLineCopyAt({1, 1, 0}), nullptr) << "no last line yet";
  struct Case {
    const char* what;
    short (*tool)();
    std::vector<Pt3D> clicks;
    Pt3D reference;  // the point of the copy that lands on the click
    // Index in Pts of the point that goes under the pointer: the start for a single line, the
    // middle for a midpoint line.
    int referenceIndex;
  } const cases[] = {
      {"single line", SingleLineToolOnce, {{10, 10, 0}, {13, 14, 0}}, {10, 10, 0}, 0},
      {"midpoint line", MidPointLineToolOnce, {{10, 10, 0}, {11, 12, 0}}, {10, 10, 0}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    Clicks(c.clicks);
    ASSERT_EQ(c.tool(), 1);
    JournalStopPlayback();
    ForgetClicks();
    LineClass* source = Lines().at(0);
    source->SetColor(RGBColor{200, 10, 10});
    // The weight goes to the default pen and the colour to the source, so the checks below can
    // tell which of the two a copy took each property from.
    globals->DefaultPen.SetWeight(3);

    // Ctrl goes down while the tool waits for a line: two clicks place two
    // copies; Esc ends the tool.
    globals->SetControlKeyHook(LineCtrlKeyHook);
    // No tool function is called from here on: the copies come from the hook, once the Ctrl press
    // reaches it.
    plat::test::Key(wnd, plat::VK_CONTROL, "");
    Click(200, 100);
    // A move to somewhere else between the clicks keeps the second from arriving where the first
    // was.
    Post(plat::WM_MOUSEMOVE, 250, 150);
    Click(300, 250);
    Post(plat::WM_MOUSEMOVE, 250, 150);
    Char(27);
    Drain();
    EXPECT_EQ(ToolChanged, 1);
    ToolChanged = 0;
    globals->EscapePressed = 0;
    const std::vector<LineClass*> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    // The clicks at client (200, 100) and (300, 250) in model units.
    const Pt3D targets[] = {{20, 20, 0}, {30, 5, 0}};
    for (int i = 0; i < 2; ++i) {
      // Index 0 is the source, so the copies follow at 1 and 2.
      LineClass* copy = lines[static_cast<std::size_t>(i + 1)];
      LineToolsExpectPoint(copy->Pts[c.referenceIndex], targets[i]);
      // A copy is shifted, not turned or stretched. For the midpoint line, placing the middle at
      // (20, 20) puts the start at (19, 18), the same (-1, -2) away as in the source.
      LineToolsExpectPoint(copy->Pts[1] - copy->Pts[0], source->Pts[1] - source->Pts[0]);
      EXPECT_EQ(copy->Header.SubType, source->Header.SubType);
      EXPECT_EQ(copy->GetColor(), (RGBColor{200, 10, 10})) << "a copy keeps its colour";
      EXPECT_EQ(copy->Header.Pen.GetWeight(), 3) << "but takes the current weight";
    }
    EXPECT_EQ(gLastLine.Get(), lines[2]) << "the last copy is copied next";
    // The same press is acted on once.
    EXPECT_NE(gRepeatPress, -2);
    // Calls the hook once more while Ctrl is still down. It answers 1 but must place nothing, so
    // the count stays at three.
    EXPECT_EQ(LineCtrlKeyHook(0), 1);
    EXPECT_EQ(Lines().size(), 3u);
    plat::test::KeyUp(wnd, plat::VK_CONTROL);
    Drain();
    // Each copy is an undo group of its own.
    gUndo->PerformUndo(0);
    EXPECT_EQ(Lines().size(), 2u);
    gUndo->PerformUndo(0);
    EXPECT_EQ(Lines().size(), 1u);
    // Hook, press time and repeat mark go back to their starting values; otherwise the next case's
    // Ctrl press could be taken for this one.
    globals->SetControlKeyHook(nullptr);
    globals->CtrlDownTime = 0;
    gRepeatPress = -2;
  }
}

TEST_F(LineToolTest, TheStartingLengthFollowsTheDocumentUnit) {
  struct Case {
    LengthUnit unit;
    // Held in inches whatever the unit: 10 mm and 1 cm both give about 0.394. A document in feet
    // starts with one inch, not one foot.
    double length;
  } const cases[] = {{kUnitMillimetre, 10 / 25.4}, {kUnitCentimetre, 1 / 2.54}, {kUnitInch, 1}, {kUnitFoot, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    UseUnit(c.unit);
    // Works out the starting values from the unit published at that moment, so UseUnit has to come
    // first.
    RegisterLineToolPopup();
    EXPECT_NEAR(gLineValues[kDeltaY], c.length, 1e-12);
    EXPECT_NEAR(gLineValues[kLength], c.length, 1e-12);
    // With no x part and a y part equal to the length, the starting line points straight up.
    EXPECT_EQ(gLineValues[kDeltaX], 0);
  }
  ASSERT_NE(gLinePalette, nullptr);
  EXPECT_EQ(gLinePalette->GetNumItems(), 5);
  EXPECT_EQ(gLinePalette->GetIcon(0), 400);
}

// Typed into the bar with no line bound: a new line from the typed start,
// each an undo group; lengths are typed in the document's unit.
TEST_F(LineToolTest, TypedFieldsMakeLinesInTheDocumentUnit) {
  // One millimetre in inches, the unit in which points are stored.
  const double mm = 1 / 25.4;
  struct Case {
    LengthUnit unit;
    int field;
    const char* text;
    // What is not typed comes from the starting line, which runs from the origin 1 inch upwards,
    // or 10 mm in a millimetre document. Typing 2 for delta x thus ends at (2, 1), and an angle of
    // 180 turns the unit length to (-1, 0). A unit in the text wins over the document's: 1in stays
    // 1 inch among millimetres.
    Pt3D start, end;
  } const cases[] = {
      {kUnitInch, kDeltaX, "2", {0, 0, 0}, {2, 1, 0}},
      {kUnitInch, kLength, "3", {0, 0, 0}, {0, 3, 0}},
      {kUnitInch, kAngle, "180", {0, 0, 0}, {-1, 0, 0}},
      {kUnitInch, kStartX, "5", {5, 0, 0}, {5, 1, 0}},
      {kUnitInch, kDeltaZ, "1/4", {0, 0, 0}, {0, 1, 0.25}},
      {kUnitMillimetre, kDeltaX, "10", {0, 0, 0}, {10 * mm, 10 * mm, 0}},
      {kUnitMillimetre, kLength, "25.4", {0, 0, 0}, {0, 1, 0}},
      {kUnitMillimetre, kStartY, "254", {0, 10, 0}, {0, 10 + 10 * mm, 0}},
      {kUnitMillimetre, kDeltaY, "1in", {0, 0, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in field " + std::to_string(c.field));
    Reset();
    UseUnit(c.unit);
    // Needed in each case, since the line typed before has changed gLineValues. The order matters:
    // the unit first, then the starting values, then the bar that shows them.
    RegisterLineToolPopup();
    LineBar_Setup();
    Type(c.field, c.text);
    const std::vector<LineClass*> made = Lines();
    ASSERT_EQ(made.size(), 1u);
    LineToolsExpectPoint(made[0]->Pts[0], c.start);
    LineToolsExpectPoint(made[0]->Pts[1], c.end);
    // The fields are recomputed from the line made: a delta of (2, 1) shows a length of about
    // 2.24, not the 1 it started with.
    EXPECT_NEAR(gLineValues[kLength], Pt3DDistance(c.start, c.end), 1e-9) << "the fields show the result";
    gUndo->PerformUndo(0);
    EXPECT_TRUE(Lines().empty());
  }
}

// A length typed with no delta (the pointer still on the first click) runs
// the way the angle field shows.
TEST_F(LineToolTest, ALengthTypedBeforeTheLineHasADirectionRunsAtTheBarsAngle) {
  struct Case {
    const char* angle;
    // The length 2 along the angle: at 30 degrees that is (2 cos 30, 2 sin 30) = (1.732, 1).
    Pt3D end;
  } const cases[] = {{"0", {2, 0, 0}}, {"90", {0, 2, 0}}, {"30", {std::sqrt(3.0), 1, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    Reset();
    LineBar_Setup();
    // Writing the texts does not commit them, so no line appears until the length is entered. With
    // the delta at zero, the angle field is the one source of a direction.
    for (int field : {kStartX, kStartY, kStartZ, kDeltaX, kDeltaY, kDeltaZ}) DataEntryBar_SetFieldText(field, "0");
    DataEntryBar_SetFieldText(kAngle, c.angle);
    Type(kLength, "2");
    const std::vector<LineClass*> made = Lines();
    ASSERT_EQ(made.size(), 1u);
    LineToolsExpectPoint(made[0]->Pts[0], {0, 0, 0});
    LineToolsExpectPoint(made[0]->Pts[1], c.end);
  }
}

// Three lines end to end, each typed as its start and delta and entered
// once; undo takes them away one by one and redo brings them back.
TEST_F(LineToolTest, LinesTypedEndToEndUndoAndRedoOneByOne) {
  LineBar_Setup();
  // Fields that an entry does not name keep their text from the last one. The second names no
  // start y and so uses 0, giving (2, 0) to (2, 3). The third keeps start x at 2, giving (2, 3) to
  // (0, 3). Each entry sets its non-zero delta last.
  const std::vector<std::vector<std::pair<int, const char*>>> entries = {
      {{kStartX, "0"}, {kDeltaY, "0"}, {kDeltaX, "2"}},
      {{kStartX, "2"}, {kDeltaX, "0"}, {kDeltaY, "3"}},
      {{kStartY, "3"}, {kDeltaY, "0"}, {kDeltaX, "-2"}},
  };
  for (const auto& entry : entries) {
    for (const auto& [field, text] : entry) DataEntryBar_SetFieldText(field, text);
    // One commit for the whole entry. Committing after each field would make a line from
    // half-entered values.
    DataEntryBar_Commit(0);
  }
  const Pt3D corners[] = {{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {0, 3, 0}};
  // Checks that exactly the first count lines of the chain are there, in order: line i runs from
  // corner i to corner i + 1.
  const auto expectChain = [&](std::size_t count) {
    const std::vector<LineClass*> lines = Lines();
    ASSERT_EQ(lines.size(), count);
    for (std::size_t i = 0; i < count; ++i) {
      LineToolsExpectPoint(lines[i]->Pts[0], corners[i]);
      LineToolsExpectPoint(lines[i]->Pts[1], corners[i + 1]);
    }
  };
  expectChain(3);
  // The decrement comes after the test, so the body sees 2, 1 and 0: the number of lines left
  // after each undo.
  for (std::size_t left = 3; left-- > 0;) {
    gUndo->PerformUndo(0);
    expectChain(left);
  }
  for (std::size_t made = 1; made <= 3; ++made) {
    gUndo->PerformRedo(0);
    expectChain(made);
  }
}

// Typed into the fields of a bound line (from (0, 0, 0) to (3, 4, 0)).
TEST_F(LineToolTest, TypedFieldsChangeTheBoundLine) {
  struct Case {
    const char* what;
    std::uint8_t subType;
    int field;
    const char* text;
    // The old line has length 5. Length 10 doubles it to (6, 8), and an angle of 90 stands it up
    // at (0, 5). The midpoint line turns about (1.5, 2), reaching 2.5 to each side at angle 0:
    // from (-1, 2) to (4, 2).
    Pt3D start, end;
  } const cases[] = {
      {"length keeps the start", LineSubType::kPolyline, kLength, "10", {0, 0, 0}, {6, 8, 0}},
      {"start keeps the end", LineSubType::kPolyline, kStartX, "1", {1, 0, 0}, {3, 4, 0}},
      {"delta moves the end", LineSubType::kPolyline, kDeltaY, "-4", {0, 0, 0}, {3, -4, 0}},
      {"angle keeps start and length", LineSubType::kPolyline, kAngle, "90", {0, 0, 0}, {0, 5, 0}},
      {"a midpoint line turns about its middle", LineSubType::kMidpoint, kAngle, "0", {-1, 2, 0}, {4, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    const Pt3D points[3] = {{0, 0, 0}, {3, 4, 0}, {1.5, 2, 0}};
    // The third point is the middle and is passed only for a midpoint line; a plain line is made
    // from the first two.
    LineClass* line = CreateLineEntity(points, c.subType == LineSubType::kMidpoint ? 3 : 2);
    ASSERT_NE(line, nullptr);
    line->Header.SetSubType(c.subType);
    // Bound after the subtype is set, as the subtype decides which point stays fixed when the
    // angle changes.
    LineBar_BindLine(line);
    // About 53.13 degrees, read straight after binding, so the fields are known to describe this
    // line before one is typed over.
    EXPECT_NEAR(gLineValues[kAngle], std::atan2(4.0, 3.0) * 180 / M_PI, 1e-9);
    Type(c.field, c.text);
    ASSERT_EQ(Lines().size(), 1u) << "the line is changed, not added to";
    LineToolsExpectPoint(line->Pts[0], c.start);
    LineToolsExpectPoint(line->Pts[1], c.end);
    if (c.subType == LineSubType::kMidpoint) LineToolsExpectPoint(line->Pts[2], {1.5, 2, 0});
    // One undo restores the old points and leaves the line itself in place; redo applies the typed
    // value again.
    gUndo->PerformUndo(0);
    LineToolsExpectPoint(line->Pts[0], {0, 0, 0});
    LineToolsExpectPoint(line->Pts[1], {3, 4, 0});
    gUndo->PerformRedo(0);
    LineToolsExpectPoint(line->Pts[1], c.end);
  }
}

TEST_F(LineToolTest, TheSelectionToolsBindOneSelectedLineToTheBar) {
  // The binder is registered per kind of entity and is global, so the end of the test takes it out
  // again.
  SetEntryBarBinder(EntKind::kLine, [](EntData* e) { LineBar_BindLine(dynamic_cast<LineClass*>(e)); });
  const Pt3D first[2] = {{0, 0, 0}, {3, 4, 0}};
  const Pt3D second[2] = {{0, 1, 0}, {0, 3, 0}};
  LineClass* a = CreateLineEntity(first, 2);
  LineClass* b = CreateLineEntity(second, 2);
  ASSERT_TRUE(a && b);
  // Starts from an empty bar, so the null checks below can fail only through a binding made by the
  // selection.
  DataEntryBar_Clear();
  a->Header.Selected = 1;
  BindEntryBarToSelection();
  EXPECT_EQ(DataEntryBar_GetEntity(0), nullptr) << "a drawing tool keeps the bar it set up";
  {
    // Binding by selection works while this object lives, so the block's end switches it off
    // again.
    const EntryBarBindingScope selectionTools;
    b->Header.Selected = 1;
    BindEntryBarToSelection();
    EXPECT_EQ(DataEntryBar_GetEntity(0), nullptr) << "two selected entities bind nothing";
    // Back to one selected line, which is the condition for binding.
    b->Header.Selected = 0;
    BindEntryBarToSelection();
    ASSERT_EQ(DataEntryBar_GetEntity(0), a);
    // Doubles the bound line from length 5 to 10, while the unselected one must stay as it was.
    Type(kLength, "10");
    LineToolsExpectPoint(a->Pts[1], {6, 8, 0});
    LineToolsExpectPoint(b->Pts[1], {0, 3, 0});
  }
  SetEntryBarBinder(EntKind::kLine, nullptr);
}

TEST_F(LineToolTest, TypedValuesThatMakeNoLineChangeNothing) {
  const Pt3D points[2] = {{0, 0, 0}, {3, 4, 0}};
  LineClass* line = CreateLineEntity(points, 2);
  ASSERT_NE(line, nullptr);
  struct Case {
    const char* what;
    // In field order: start x, y, z, delta x, y, z, length, angle. The field below names the one
    // that counts as edited.
    std::vector<std::string> texts;
    int field;
    // Passed on as the handler's last argument. With 1 even good numbers must change nothing, as
    // the last case shows.
    std::int16_t quiet;
  } const cases[] = {
      {"not finite", {"0", "0", "0", "inf", "4", "0", "5", "0"}, kDeltaX, 0},
      {"not a number", {"0", "0", "0", "3", "nan", "0", "5", "0"}, kDeltaY, 0},
      {"too large", {"0", "0", "0", "1e999", "4", "0", "5", "0"}, kDeltaX, 0},
      {"no delta and no length", {"1", "1", "1", "0", "0", "0", "0", "0"}, kStartX, 0},
      {"a length of 0", {"0", "0", "0", "3", "4", "0", "0", "53"}, kLength, 0},
      {"handed over by a click", {"0", "0", "0", "7", "7", "0", "9", "45"}, kDeltaX, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Bound again for each case, which fills gLineValues from the unchanged line before the next
    // bad input arrives.
    LineBar_BindLine(line);
    DataEntryTexts texts{};
    for (int i = 0; i < kLineFieldCount; ++i)
      std::snprintf(texts[i], kDataEntryTextSize, "%s", c.texts[static_cast<std::size_t>(i)].c_str());
    // Called directly and not through a commit, so the test can choose the edited field and the
    // quiet argument itself.
    LineBar_OnValue(texts, nullptr, static_cast<std::uint8_t>(c.field), c.quiet);
    ASSERT_EQ(Lines().size(), 1u);
    LineToolsExpectPoint(line->Pts[0], {0, 0, 0});
    LineToolsExpectPoint(line->Pts[1], {3, 4, 0});
    // The handler must reject the input before it opens a group; an empty group would cost the
    // user an undo that does nothing.
    EXPECT_TRUE(gUndo->IsUndoEmpty());
    // The line could be unharmed while an infinity or NaN stayed in the shared values and spoiled
    // the next line made from them. 1e999 is beyond the range of a double and belongs to the same
    // danger.
    for (double v : gLineValues) EXPECT_TRUE(std::isfinite(v));
  }
}

}  // namespace
