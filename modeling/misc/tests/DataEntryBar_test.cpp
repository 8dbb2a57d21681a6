// The data-entry bar: what a tool's handler receives for what the user
// typed (a table over the field kinds, in inch and millimetre documents),
// fields that stop a commit, the bound entity, the keys; then the bar's
// windows in a real status area, typed into, Tab and Enter.
#include "misc/DataEntryBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/CLocaleNumbers.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/SelectSet.h"
#include "misc/StatusArea.h"
#include "base/LanguageText.h"
#include "plat/control.h"
#include "ui/PopupMenuBuilder.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuItem.h"
#include "plat/pump.h"
#include "plat/window.h"
#include "plat/test.h"
#include "preferences/PrefsMgr.h"
#include "windows/system/ProgramWindows.h"
#include "windows/tests/ShellFixture.h"

namespace {

// Canonical texts read as the handlers read them, whatever the locale.
double Num(const std::string& text) { return CStrToD(text.c_str(), nullptr); }

struct Call {
  std::vector<std::string> texts;
  int changed = -1;
  int flag = -1;
};
std::vector<Call> gCalls;

void Record(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t changed, std::int16_t flag) {
  Call call;
  for (int i = 0; i < kDataEntryFields; ++i) call.texts.emplace_back(texts[i]);
  call.changed = changed;
  call.flag = flag;
  gCalls.push_back(call);
}

// A bar without its windows (no status area), inch units, a selection, and
// message boxes answered here.
class Bar : public ::testing::Test {
 protected:
  void SetUp() override {
    gCalls.clear();
    prefs_.unitPrefs.UnitType = 1;
    prefs_.unitPrefs.DisplayDecimalDigits = 3;
    globals = new AppContext;
    gSelect = &select_;
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      messages_.emplace_back(text);
      return 1;
    });
    CreateDataEntryBar();
  }
  void TearDown() override {
    DestroyDataEntryBar();
    SetMessageBoxDlgAnswerer({});
    gSelect = nullptr;
    delete globals;
    globals = nullptr;
  }
  // One field of the kind with the value, then typed text (null: untouched).
  // A tool's start: the one before it has let the bar go.
  void OneField(std::uint8_t kind, double value, const char* typed) {
    DataEntryBar_SetHandler(nullptr, 0);
    const char* labels[] = {"A", "initial"};
    const double values[kDataEntryFields] = {value};
    const std::uint8_t kinds[kDataEntryFields] = {kind};
    DataEntryBar_SetFields(1, labels, values, kinds);
    DataEntryBar_SetHandler(Record, 0);
    if (typed) DataEntryBar_SetFieldText(0, typed);
  }

  PrefsMgr prefs_;
  SelectSet select_;
  std::vector<std::string> messages_;
};

TEST_F(Bar, TheBarForgetsAnEntityThatIsDestroyed) {
  OneField(1, 1.0, nullptr);
  auto* kept = new EntData;
  auto* freed = new EntData;
  GetDataEntryBar()->Entity = freed;
  delete freed;
  EXPECT_EQ(GetDataEntryBar()->Entity, nullptr) << "a dropped redo step or a closed document frees it";
  EXPECT_EQ(DataEntryBar_GetEntity(0), nullptr);
  GetDataEntryBar()->Entity = kept;
  EXPECT_EQ(DataEntryBar_GetEntity(0), kept);
  delete kept;
  DestroyDataEntryBar();
  auto* after = new EntData;
  delete after;  // nothing is watched any more
  CreateDataEntryBar();
}

TEST_F(Bar, EnterHandsTheHandlerOneCanonicalTextPerField) {
  struct Case {
    std::uint8_t kind;
    double value;
    const char* typed;  // null: untouched
    const char* shown;
    const char* canonical;  // null: the commit stops with a message
  } cases[] = {
      {DataEntryKind::kNumber, 2.5, nullptr, "2.50", "2.5"},
      {DataEntryKind::kNumber, 1, "2*3+1", "1.0", "7"},
      {DataEntryKind::kNumber, 1, "1,25", "1.0", "1.25"},
      {DataEntryKind::kLength, 1.4999999999, nullptr, "1.50", "1.4999999999"},
      {DataEntryKind::kLength, 1.4999999999, "1.5", "1.50", "1.4999999999"},
      {DataEntryKind::kLength, 2, "25.4mm", "2.0", "1"},
      {DataEntryKind::kLength, 2, "$len=3", "2.0", "3"},
      {DataEntryKind::kInteger, 7.9, nullptr, "7", "7"},
      {DataEntryKind::kInteger, 0, "7.9", "0", "7"},
      {DataEntryKind::kInteger, 0, "-7.9", "0", "-7"},
      {DataEntryKind::kInteger, 0, "3e12", "0", nullptr},
      {DataEntryKind::kAngle, 45, nullptr, "45\xC2\xB0", "45"},
      {DataEntryKind::kAngle, 0, "30.5", "0\xC2\xB0", "30.5"},
      {DataEntryKind::kAngle, 0, "1/0", "0\xC2\xB0", nullptr},
      {DataEntryKind::kText, 0, nullptr, "initial", "initial"},
      {DataEntryKind::kText, 0, "any text, 1/0", "initial", "any text, 1/0"},
      {DataEntryKind::kNumber, 1, "10 mm", "1.0", nullptr},
      {DataEntryKind::kNumber, 1, "1/0", "1.0", nullptr},
      {DataEntryKind::kNumber, 1, "", "1.0", nullptr},
  };
  for (const Case& c : cases) {
    gCalls.clear();
    messages_.clear();
    OneField(c.kind, c.value, nullptr);
    const std::string what = c.typed ? c.typed : c.shown;
    EXPECT_EQ(DataEntryBar_FieldText(0), c.shown) << what;
    if (c.typed) DataEntryBar_SetFieldText(0, c.typed);
    DataEntryBar_Commit(0);
    if (!c.canonical) {
      EXPECT_TRUE(gCalls.empty()) << what;
      EXPECT_EQ(messages_.size(), 1u) << what;
      EXPECT_EQ(DataEntryBar_FieldText(0), c.typed) << "the typed text stays: " << what;
      continue;
    }
    ASSERT_EQ(gCalls.size(), 1u) << what;
    EXPECT_TRUE(messages_.empty()) << what;
    if (c.kind == DataEntryKind::kText) {
      EXPECT_EQ(gCalls[0].texts[0], c.canonical);
    } else {
      EXPECT_NEAR(Num(gCalls[0].texts[0]), Num(c.canonical), 1e-12) << what;
    }
    if (c.kind != DataEntryKind::kText) {
      EXPECT_EQ(gCalls[0].texts[0].find(','), std::string::npos) << what;
    }
    EXPECT_EQ(gCalls[0].flag, 0);
  }
}

// A value the user typed stays while the tool shows its own values (the
// pointer's, at each move) in the other fields, until Enter hands it over,
// the field comes to stand for another value or another handler comes.
TEST_F(Bar, ATypedValueStaysUntilEnterOrAnotherField) {
  const char* labels[] = {"X", "Length"};
  const std::uint8_t kinds[] = {DataEntryKind::kLength, DataEntryKind::kLength};
  const auto show = [&](double x, double length, const char* const* names = nullptr) {
    const double values[] = {x, length};
    DataEntryBar_SetFields(2, names ? names : labels, values, kinds);
  };
  show(1, 4.345);
  DataEntryBar_SetHandler(Record, 1);
  DataEntryBar_SetFieldText(1, "2");
  show(1.5, 4.5);
  EXPECT_EQ(DataEntryBar_FieldText(0), "1.50") << "the pointer's values go on showing";
  EXPECT_EQ(DataEntryBar_FieldText(1), "2") << "the typed length stays";
  double held = 0;
  EXPECT_TRUE(DataEntryBar_HeldNumber(1, &held));
  EXPECT_DOUBLE_EQ(held, 2);
  EXPECT_FALSE(DataEntryBar_HeldNumber(0, &held)) << "a field the tool fills holds nothing";

  DataEntryBar_Commit(1);
  show(2, 5);
  EXPECT_EQ(DataEntryBar_FieldText(1), "2") << "a live commit (a click) keeps it";
  DataEntryBar_Commit(0);
  ASSERT_FALSE(gCalls.empty());
  EXPECT_DOUBLE_EQ(Num(gCalls.back().texts[1]), 2);
  show(2, 5);
  EXPECT_EQ(DataEntryBar_FieldText(1), "5.0") << "Enter handed it over";
  EXPECT_FALSE(DataEntryBar_IsFieldHeld(1));

  DataEntryBar_SetFieldText(1, "3");
  const char* others[] = {"X", "Radius"};
  show(2, 6, others);
  EXPECT_EQ(DataEntryBar_FieldText(1), "6.0") << "the field stands for another value";
  DataEntryBar_SetFieldText(1, "3");
  DataEntryBar_SetHandler(Record, 1);
  show(2, 7, others);
  EXPECT_EQ(DataEntryBar_FieldText(1), "7.0") << "a tool's new start takes its values from the start";
}

// Values entered with Enter are the fields' own until the tool shows others:
// an Esc then finds nothing to take back (it ends the tool), and one taking
// back a value typed afterwards brings back the value entered. A value typed
// and then used by a press in the drawing window is the tool's: the Esc after
// it ends the tool too, the value staying typed until the tool ends; typing
// again makes the next Esc take it back.
TEST_F(Bar, EnteredValuesStayTheFieldsOwnForEsc) {
  const char* labels[] = {"First", "Second"};
  const std::uint8_t kinds[] = {DataEntryKind::kLength, DataEntryKind::kLength};
  struct Case {
    const char* what;
    const char* typedAfter;  // in field 0 after Enter, or none
    bool pressed;            // a press in the drawing window after the typing
    const char* typedAgain;  // in field 0 after the press, or none
    bool dropped;
    const char* first;  // field 0 after the Esc
  } const cases[] = {
      {"nothing typed after Enter", nullptr, false, nullptr, false, "0.3"},
      {"a value typed after Enter", "0.4", false, nullptr, true, "0.3"},
      {"a value typed, then pressed on in the drawing", "0.4", true, nullptr, false, "0.4"},
      {"a value typed again after the press", "0.4", true, "0.45", true, "0.3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataEntryBar_SetHandler(nullptr, 0);
    const double values[] = {0.5, 0.5};
    DataEntryBar_SetFields(2, labels, values, kinds);
    DataEntryBar_SetHandler(Record, 0);
    DataEntryBar_SetFieldText(0, "0.3");
    DataEntryBar_SetFieldText(1, "0.6");
    DataEntryBar_Commit(0);
    if (c.typedAfter) DataEntryBar_SetFieldText(0, c.typedAfter);
    if (c.pressed) DataEntryBar_NoteDrawingPress();
    if (c.typedAgain) DataEntryBar_SetFieldText(0, c.typedAgain);
    EXPECT_EQ(DataEntryBar_TypeKey(27), c.dropped) << "Esc";
    EXPECT_FALSE(DataEntryBar_TypeKey(27)) << "a second Esc finds nothing";
    EXPECT_EQ(DataEntryBar_FieldText(0), c.first);
    EXPECT_EQ(DataEntryBar_FieldText(1), "0.6") << "the value entered stays";
    EXPECT_EQ(DataEntryBar_IsFieldHeld(0), c.pressed && !c.typedAgain) << "a value pressed on stays typed";
  }
}

TEST_F(Bar, AFailedFieldNamesTheRestItCouldNotRead) {
  OneField(DataEntryKind::kNumber, 1, "10 mm");
  DataEntryBar_Commit(0);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("10 mm\nat\nmm"), std::string::npos) << messages_[0];
  EXPECT_TRUE(gCalls.empty());
}

TEST_F(Bar, MillimetreDocumentsShowAndTakeMillimetres) {
  prefs_.unitPrefs.UnitType = 4;
  OneField(DataEntryKind::kLength, 1, nullptr);
  EXPECT_EQ(DataEntryBar_FieldText(0), "25.40");
  DataEntryBar_Commit(0);
  ASSERT_EQ(gCalls.size(), 1u);
  EXPECT_DOUBLE_EQ(Num(gCalls[0].texts[0]), 1);
  gCalls.clear();
  DataEntryBar_SetFieldText(0, "50");
  DataEntryBar_Commit(0);
  ASSERT_EQ(gCalls.size(), 1u);
  EXPECT_NEAR(Num(gCalls[0].texts[0]), 50 / 25.4, 1e-15);
}

TEST_F(Bar, PointFieldsShowWorkPlaneCoordinatesAndCommitModelOnes) {
  CPClass plane(PlaneSubType::kCustom);
  plane.SetFrame({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {10, 0, 0});
  plane.UpdateDisplayFrame();
  ASSERT_NEAR(plane.ModelToPlane({10, 2, 3}).x, 2, 1e-9) << "the plane's frame is in effect";
  CPClass* saved = gWorkPlane;
  gWorkPlane = &plane;
  for (std::int16_t mode : {1, 2}) {
    gCalls.clear();
    DataEntryBar_SetPlaneIndicator(mode, 0);
    const char* labels[] = {"X", "Y", "Z"};
    const double values[kDataEntryFields] = {10, 2, 3};
    const std::uint8_t kinds[kDataEntryFields] = {5, 6, 7};
    DataEntryBar_SetFields(3, labels, values, kinds);
    DataEntryBar_SetHandler(Record, 0);
    const Pt3D shown = mode == 2 ? plane.ModelToPlane({10, 2, 3}) : Pt3D(10, 2, 3);
    EXPECT_NEAR(Num(DataEntryBar_FieldText(0)), shown.x, 1e-3) << mode;
    EXPECT_NEAR(Num(DataEntryBar_FieldText(1)), shown.y, 1e-3) << mode;
    DataEntryBar_Commit(0);
    ASSERT_EQ(gCalls.size(), 1u) << mode;
    EXPECT_NEAR(Num(gCalls[0].texts[0]), 10, 1e-9) << mode;
    EXPECT_NEAR(Num(gCalls[0].texts[1]), 2, 1e-9) << mode;
    EXPECT_NEAR(Num(gCalls[0].texts[2]), 3, 1e-9) << mode;
  }
  // A coordinate that is no value stops the commit instead of passing 0.
  gCalls.clear();
  DataEntryBar_SetFieldText(1, "abc");
  DataEntryBar_Commit(0);
  EXPECT_TRUE(gCalls.empty());
  EXPECT_EQ(messages_.size(), 1u);
  gWorkPlane = saved;
}

TEST_F(Bar, AnIncompleteTripleNeverReachesTheHandler) {
  const std::uint8_t kinds[kDataEntryFields] = {5, 6, 1};
  DataEntryBar_SetFields(3, nullptr, nullptr, kinds);
  DataEntryBar_SetHandler(Record, 0);
  DataEntryBar_Commit(0);
  EXPECT_TRUE(gCalls.empty());
}

TEST_F(Bar, FieldTypesChangeWithoutUnitConversion) {
  prefs_.unitPrefs.UnitType = 4;
  OneField(DataEntryKind::kText, 0, "12.5");
  EXPECT_TRUE(DataEntryBar_SetFieldType(0, DataEntryKind::kLength));
  EXPECT_DOUBLE_EQ(GetDataEntryBar()->Values[0], 12.5);
  EXPECT_EQ(DataEntryBar_FieldText(0), "12.50");
  EXPECT_FALSE(DataEntryBar_SetFieldType(1, DataEntryKind::kLength)) << "beyond the fields in use";
  EXPECT_FALSE(DataEntryBar_SetFieldType(0, 14));
}

TEST_F(Bar, TheBoundEntityIsSelectedAndReleasedByEnter) {
  EntData entity;
  OneField(DataEntryKind::kNumber, 1, nullptr);
  DataEntryBar_Update(&entity);
  EXPECT_TRUE(select_.Contains(&entity));
  EXPECT_EQ(DataEntryBar_GetEntity(0), &entity);
  entity.Header.Shown = 0;
  EXPECT_EQ(DataEntryBar_GetEntity(1), nullptr) << "hidden";
  EXPECT_EQ(DataEntryBar_GetEntity(0), &entity) << "still bound";
  entity.Header.Shown = 1;

  DataEntryBar_SetFlag(0);
  DataEntryBar_Commit(0);
  EXPECT_EQ(DataEntryBar_GetEntity(0), &entity);
  EXPECT_TRUE(select_.Contains(&entity));
  DataEntryBar_SetFlag(1);
  DataEntryBar_Commit(1);
  EXPECT_EQ(DataEntryBar_GetEntity(0), &entity) << "a live commit keeps it";
  DataEntryBar_Commit(0);
  EXPECT_EQ(DataEntryBar_GetEntity(0), nullptr);
  EXPECT_EQ(select_.Count(), 0);

  DataEntryBar_Update(&entity);
  entity.Header.Deleted = 1;
  EXPECT_EQ(DataEntryBar_GetEntity(0), nullptr);
  entity.Header.Deleted = 0;
  EXPECT_EQ(DataEntryBar_GetEntity(0), nullptr) << "a deleted entity is forgotten";
}

TEST_F(Bar, DigitsTypedInADrawingReachTheCurrentField) {
  const std::uint8_t kinds[kDataEntryFields] = {1, 1, 1};
  DataEntryBar_SetFields(3, nullptr, nullptr, kinds);
  EXPECT_FALSE(DataEntryBar_TypeKey('7')) << "no handler";
  DataEntryBar_SetHandler(Record, 0);
  DataEntryBar_SetMode(1);
  EXPECT_TRUE(DataEntryBar_TypeKey('7'));
  EXPECT_EQ(DataEntryBar_FieldText(1), "7");
  EXPECT_EQ(GetDataEntryBar()->Changed, 1);
  DataEntryBar_Commit(0);
  ASSERT_EQ(gCalls.size(), 1u);
  EXPECT_DOUBLE_EQ(Num(gCalls[0].texts[1]), 7);
  EXPECT_EQ(gCalls[0].changed, 1);
}

// Keys typed in a drawing window: a number, its sign or point, a bracket or
// the name of a variable begins a value in the current field, any other key
// none. The keys that follow before Enter go on with the value begun (any
// character an expression holds), and Backspace takes the last one back.
TEST_F(Bar, KeysTypedInADrawingBeginAValueAndGoOnWithIt) {
  const std::uint8_t kinds[kDataEntryFields] = {1, 1, 1};
  struct Case {
    const char* keys;
    bool taken;  // the first key
    const char* shown;
  } const cases[] = {
      {"7", true, "7"},
      {"-1.5", true, "-1.5"},
      {"len", true, "len"},
      {"(2+3)*w", true, "(2+3)*w"},
      {"W/2", true, "W/2"},
      {"9\b8", true, "8"},
      {"/", false, "0"},
      {" ", false, "0"},
      {",", false, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    DataEntryBar_SetFields(3, nullptr, nullptr, kinds);
    DataEntryBar_SetHandler(Record, 0);
    DataEntryBar_SetFieldText(1, "0");
    DataEntryBar_Commit(0);
    DataEntryBar_SetMode(1);
    const std::string next = DataEntryBar_FieldText(2);
    EXPECT_EQ(DataEntryBar_TypeKey(c.keys[0]), c.taken);
    for (const char* k = c.keys + 1; *k; ++k) EXPECT_TRUE(DataEntryBar_TypeKey(*k)) << *k;
    EXPECT_EQ(DataEntryBar_FieldText(1), c.shown);
    EXPECT_EQ(DataEntryBar_FieldText(2), next) << "the next field is left alone";
  }
  DataEntryBar_Commit(0);
  EXPECT_TRUE(DataEntryBar_TypeKey('4'));
  EXPECT_EQ(DataEntryBar_FieldText(1), "4") << "after Enter a key begins a new value";
}

TEST_F(Bar, TabWrapsBothWaysAndLiveModeCommitsOnClicks) {
  DataEntryBar_SetFields(3, nullptr, nullptr, nullptr);
  DataEntryBar_SetHandler(Record, 1);
  const auto focused = [] {
    const auto& f = GetDataEntryBar()->EditFocus;
    return static_cast<int>(std::find(f.begin(), f.end(), 1) - f.begin());
  };
  DataEntryBar_NextField();
  EXPECT_EQ(focused(), 0) << "the current field first";
  DataEntryBar_NextField();
  DataEntryBar_NextField();
  EXPECT_EQ(focused(), 2);
  DataEntryBar_NextField();
  EXPECT_EQ(focused(), 0) << "wraps to the first";
  globals->ShiftDownTime = 5;
  DataEntryBar_NextField();
  EXPECT_EQ(focused(), 2) << "Shift+Tab wraps to the last";
  globals->ShiftDownTime = 0;

  DataEntryBar_AutoCommit();
  EXPECT_TRUE(gCalls.empty()) << "nothing edited";
  DataEntryBar_SetFieldText(2, "4");
  DataEntryBar_AutoCommit();
  ASSERT_EQ(gCalls.size(), 1u);
  EXPECT_EQ(gCalls[0].flag, 1);
  DataEntryBar_AutoCommit();
  EXPECT_EQ(gCalls.size(), 1u) << "once per edit";
}

TEST_F(Bar, DetachingTheHandlerEmptiesTheBar) {
  EntData entity;
  OneField(DataEntryKind::kNumber, 3, "4");
  DataEntryBar_Update(&entity);
  DataEntryBar_SetHandler(nullptr, 0);
  EXPECT_EQ(GetDataEntryBar()->Count, 0);
  EXPECT_EQ(DataEntryBar_GetEntity(0), nullptr);
  EXPECT_TRUE(select_.Contains(&entity)) << "forgotten without deselecting";
  DataEntryBar_Commit(0);
  EXPECT_TRUE(gCalls.empty());
  DestroyDataEntryBar();
  DataEntryBar_Commit(0);
  DataEntryBar_SetFields(2, nullptr, nullptr, nullptr);
  EXPECT_FALSE(DataEntryBar_TypeKey('1'));
  EXPECT_EQ(DataEntryBar_GetEntity(0), nullptr);
}

// The bar in the status area of a shell: fields shown, a value typed into
// an edit box, Tab through the event pump's key filter, Enter committing.
class BarWindows : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    gCalls.clear();
    CreateStatusArea();
    CreateDataEntryBar();
    bar = GetDataEntryBar();
  }
  void TearDown() override {
    DestroyDataEntryBar();
    ShellTest::TearDown();
  }
  DataEntryBar* bar = nullptr;
};

TEST_F(BarWindows, FieldsShowTypedValuesTabMovesAndEnterCommits) {
  ASSERT_NE(bar->EditWindows[0], 0);
  const char* labels[] = {"Radius", "Angle", "Count"};
  const double values[kDataEntryFields] = {2, 30, 4};
  const std::uint8_t kinds[kDataEntryFields] = {DataEntryKind::kLength, DataEntryKind::kAngle, DataEntryKind::kInteger};
  DataEntryBar_SetFields(3, labels, values, kinds);
  EXPECT_FALSE(plat::IsWindowVisible(bar->EditWindows[0])) << "no handler yet";
  DataEntryBar_SetHandler(Record, 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(plat::IsWindowVisible(bar->EditWindows[i])) << i;
    EXPECT_TRUE(bar->Shown[i]) << i;
    char text[32] = {};
    plat::GetWindowText(bar->LabelWindows[i], text, sizeof text);
    EXPECT_STREQ(text, labels[i]);
  }
  EXPECT_FALSE(plat::IsWindowVisible(bar->EditWindows[3]));
  EXPECT_TRUE(DataEntryBar_IsLabelHighlighted(bar->LabelWindows[0]));

  // Tab in the drawing gives the first field the focus; typed characters go
  // into its edit box.
  plat::test::Key(wnd, plat::VK_TAB, "\t");
  Drain();
  EXPECT_EQ(bar->EditFocus[0], 1);
  EXPECT_TRUE(plat::HasFocus(bar->EditWindows[0]));
  plat::SetWindowText(bar->EditWindows[0], "");
  for (char c : std::string("3.5")) plat::SendMessage(bar->EditWindows[0], plat::WM_CHAR, static_cast<std::uint8_t>(c), 0);
  Drain();
  EXPECT_EQ(DataEntryBar_FieldText(0), "3.5");
  EXPECT_EQ(bar->Changed, 0);

  // Tab inside an edit box moves on to the next field.
  plat::test::Key(bar->EditWindows[0], plat::VK_TAB, "\t");
  Drain();
  EXPECT_EQ(bar->EditFocus[1], 1);
  EXPECT_TRUE(plat::HasFocus(bar->EditWindows[1]));

  plat::test::Key(bar->EditWindows[1], plat::VK_RETURN, "\r");
  Drain();
  ASSERT_EQ(gCalls.size(), 1u);
  EXPECT_DOUBLE_EQ(Num(gCalls[0].texts[0]), 3.5);
  EXPECT_DOUBLE_EQ(Num(gCalls[0].texts[1]), 30);
  EXPECT_EQ(gCalls[0].texts[2], "4");
  EXPECT_EQ(gCalls[0].flag, 0);
}

// An angle in degrees, minutes and seconds shows whole in its box, so that
// its first digits are never scrolled out of sight.
TEST_F(BarWindows, AnglesShowWholeInTheirBoxes) {
  const char* labels[] = {"Length", "Angle"};
  const double values[kDataEntryFields] = {2, 87 + 12 / 60.0 + 11 / 3600.0};
  const std::uint8_t kinds[kDataEntryFields] = {DataEntryKind::kLength, DataEntryKind::kAngle};
  DataEntryBar_SetFields(2, labels, values, kinds);
  DataEntryBar_SetHandler(Record, 0);
  const std::string shown = DataEntryBar_FieldText(1);
  EXPECT_EQ(shown, "87\xC2\xB0 12' 11\"");
  for (const std::string& text : {shown, DataEntryBar_FormatValue(-359.9997, DataEntryKind::kAngle, false)}) {
    plat::Rect box;
    ASSERT_TRUE(plat::GetWindowRect(bar->EditWindows[1], &box));
    // The text and the box's frame and margins.
    EXPECT_GE(box.Width(), plat::GetControlTextWidth(bar->EditWindows[1], text.c_str()) + 8) << text;
  }
}

TEST_F(BarWindows, ReadOnlyFieldsAndLabelClicks) {
  DataEntryBar_SetFields(3, nullptr, nullptr, nullptr);
  const std::int32_t readOnly[] = {1};
  DataEntryBar_SetHandlerEx(Record, readOnly, 1, 0);
  EXPECT_TRUE(plat::IsWindowEnabled(bar->EditWindows[0]));
  EXPECT_FALSE(plat::IsWindowEnabled(bar->EditWindows[1]));
  EXPECT_TRUE(plat::IsWindowEnabled(bar->LabelWindows[1]));
  EXPECT_TRUE(plat::IsWindowVisible(bar->EditWindows[1]));
  // A click on a label gives its field the edit focus; the highlight goes.
  EXPECT_TRUE(DataEntryBar_IsLabelHighlighted(bar->LabelWindows[0]));
  EXPECT_TRUE(DataEntryBar_OnCommand(10002, plat::BN_CLICKED, bar->LabelWindows[2]));
  EXPECT_EQ(bar->EditFocus[2], 1);
  EXPECT_FALSE(DataEntryBar_IsLabelHighlighted(bar->LabelWindows[0]));
  DataEntryBar_SetMode(2);
  EXPECT_TRUE(DataEntryBar_IsLabelHighlighted(bar->LabelWindows[2]));
  // Plain SetHandler enables every shown field again.
  DataEntryBar_SetHandler(Record, 0);
  EXPECT_TRUE(plat::IsWindowEnabled(bar->EditWindows[1]));
}

TEST_F(BarWindows, ManyFieldsScrollOneAtATime) {
  const char* labels[kDataEntryFields] = {"First", "Second", "Third", "Fourth", "Fifth",
                                          "Sixth", "Seventh", "Eighth", "Ninth", "Tenth"};
  DataEntryBar_SetFields(10, labels, nullptr, nullptr);
  DataEntryBar_SetHandler(Record, 0);
  ASSERT_FALSE(bar->Shown[9]) << "ten fields do not fit the test frame";
  EXPECT_TRUE(plat::IsWindowVisible(bar->ScrollLeft));
  EXPECT_FALSE(plat::IsWindowEnabled(bar->ScrollLeft));
  EXPECT_TRUE(plat::IsWindowEnabled(bar->ScrollRight));
  int steps = 0;
  while (!bar->Shown[9] && steps < 10) {
    DataEntryBar_OnCommand(10997, plat::BN_CLICKED, bar->ScrollRight);
    ++steps;
  }
  EXPECT_TRUE(bar->Shown[9]);
  EXPECT_EQ(bar->FirstShown, steps);
  EXPECT_FALSE(bar->Shown[0]);
  EXPECT_FALSE(plat::IsWindowEnabled(bar->ScrollRight));
  EXPECT_TRUE(plat::IsWindowEnabled(bar->ScrollLeft));
  DataEntryBar_Scroll(false);
  EXPECT_EQ(bar->FirstShown, steps) << "the last field is shown already";
  while (bar->FirstShown > 0) DataEntryBar_Scroll(true);
  EXPECT_TRUE(bar->Shown[0]);
  EXPECT_FALSE(plat::IsWindowEnabled(bar->ScrollLeft));
}

// The work-plane indicator's menu: the global plane, the named planes, a
// new plane made from the current one, the display switch.
TEST_F(BarWindows, ThePlaneMenuChoosesAndMakesWorkPlanes) {
  ASSERT_NE(gWorkPlane, nullptr);
  std::vector<std::string> texts;
  int choice = 0;
  PopupMenuBuilder::SetTrackAnswerer([&](const zolMenu* menu, std::int32_t*) {
    texts.clear();
    for (int i = 1; i <= menu->GetItemCount(); ++i)
      if (const zolMenuItem* item = menu->GetItem(i)) texts.push_back(item->GetText());
    return choice;
  });
  EXPECT_TRUE(DataEntryBar_OnClick(30, 10));
  ASSERT_EQ(texts.size(), 4u) << "global plane, separator, new plane, display";
  char global[256] = {};
  ASSERT_NE(GetGlobalPlane(false), nullptr) << "made when missing";
  EXPECT_EQ(texts[0], GetGlobalPlane(false)->GetName(global, sizeof global));
  EXPECT_EQ(texts[2], LanguageText(4662));
  EXPECT_EQ(texts[3], LanguageText(gWorkPlane->GetDisplayMode() ? 1782 : 1781));

  gWorkPlane->SetFrame({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {5, 5, 5});
  choice = 2;  // a new plane: a copy of the current one, made current
  EXPECT_TRUE(DataEntryBar_OnClick(30, 10));
  CPClass* made = FindStoredPlane(nullptr, PlaneSubType::kNamed, 0, false);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(gWorkPlane->Header.EntityId, made->Header.EntityId);
  EXPECT_EQ(made->DefOrigin.x, 5);
  EXPECT_EQ(GetDataEntryBar()->CoordMode, 2) << "a named plane shows work-plane coordinates";

  choice = 0;
  EXPECT_TRUE(DataEntryBar_OnClick(30, 10));
  ASSERT_EQ(texts.size(), 6u) << "global, separator, the named plane, separator, new, display";
  choice = 1;
  EXPECT_TRUE(DataEntryBar_OnClick(30, 10));
  EXPECT_EQ(gWorkPlane->Header.SubType, PlaneSubType::kGlobal);
  EXPECT_EQ(GetDataEntryBar()->CoordMode, 1);
  PopupMenuBuilder::SetTrackAnswerer({});
}

// Mode 0 shows the custom plane: the current plane becomes its copy (made
// when missing); the other modes only switch the coordinates.
TEST_F(BarWindows, ModeZeroMakesTheCurrentPlaneACopyOfTheCustomPlane) {
  ASSERT_NE(gWorkPlane, nullptr);
  ASSERT_EQ(GetCustomPlane(false), nullptr);
  const std::uint8_t display = gWorkPlane->DisplayMode;
  gWorkPlane->DisplayMode = 1;
  EXPECT_EQ(DataEntryBar_SetPlaneIndicator(0, 0), 1);
  CPClass* custom = GetCustomPlane(false);
  ASSERT_NE(custom, nullptr) << "made when missing";
  EXPECT_EQ(gWorkPlane->Header.SubType, PlaneSubType::kCustom);
  EXPECT_EQ(gWorkPlane->Header.EntityId, custom->Header.EntityId);
  EXPECT_EQ(bar->CoordMode, 2);

  custom->SetFrame({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {5, 5, 5});
  EXPECT_EQ(DataEntryBar_SetPlaneIndicator(0, 1), 2);
  EXPECT_EQ(gWorkPlane->DefOrigin.x, 5);
  EXPECT_EQ(gWorkPlane->DefXAxis.y, 1);
  EXPECT_EQ(gWorkPlane->GetDisplayMode(), 1) << "the current plane's display switch stays";

  gWorkPlane->SetFrame({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {7, 7, 7});
  for (std::int16_t mode : {2, 1}) {
    DataEntryBar_SetPlaneIndicator(mode, 0);
    EXPECT_EQ(gWorkPlane->DefOrigin.x, 7) << mode << ": the plane is left as it is";
    EXPECT_EQ(bar->CoordMode, mode) << mode;
  }
  gWorkPlane->DisplayMode = display;
}

TEST_F(BarWindows, IndicatorClicksAreTakenOnlyInsideTheirBoxes) {
  EXPECT_FALSE(DataEntryBar_OnClick(0, 10));
  EXPECT_FALSE(DataEntryBar_OnClick(22, 10));
  EXPECT_FALSE(DataEntryBar_OnClick(10, 0));
  EXPECT_FALSE(DataEntryBar_OnClick(10, 22));
  EXPECT_FALSE(DataEntryBar_OnClick(100, 10));
  EXPECT_TRUE(DataEntryBar_OnClick(10, 10)) << "regenerate";
}

}  // namespace

namespace {

// The frame gives the status area its width after the bar was made: the
// fields follow the width the status area has when they are laid out.
TEST_F(BarWindows, FieldsFollowTheStatusAreaWidth) {
  const plat::Wnd host = GetViewWindowHandle(StatusAreaWindow());
  ASSERT_NE(host, 0);
  plat::MoveWindow(host, {0, 0, 120, 40}, true);
  const char* labels[] = {"X", "Y", "Z"};
  DataEntryBar_SetFields(3, labels, nullptr, nullptr);
  DataEntryBar_SetHandler(Record, 0);
  EXPECT_FALSE(bar->Shown[2]) << "three fields do not fit 120 pixels";
  plat::MoveWindow(host, {0, 0, 900, 40}, true);
  DataEntryBar_SetFields(3, labels, nullptr, nullptr);
  DataEntryBar_SetHandler(Record, 0);
  plat::Rect client{};
  ASSERT_TRUE(plat::GetClientRect(host, &client));
  EXPECT_EQ(bar->Width, client.Width() - 22);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(bar->Shown[i]) << i;
}

}  // namespace
