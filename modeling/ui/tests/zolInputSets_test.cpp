// Entry-box sets: values written from scripted picks in an inch and a
// millimetre document, label marks and clicks, and the dialog's move from
// set to set.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/FoundationPrefs.h"
#include "base/IString.h"
#include "base/LengthUnits.h"
#include "cad_entities/core/CPClass.h"
#include "ui/DialogWindows.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolEditControl.h"
#include "ui/zolInputSets.h"
#include "windows/system/ShellGlobals.h"

namespace {

using uitest::Box;

// A static text registered with the dialog, so that the input sets can find it by id as a heading
// or field label.
class TestLabel : public zolControl {
 public:
  TestLabel(zolDialog* dialog, std::int32_t id, const char* text) : zolControl(dialog, kTypeText, id, 0) {
    sysObj = CreateStaticWindow(dialog->GetSysObj(), id, Box(10, 10, 100, 25), 0, text);
    dialog->AddControl(this);
  }
};

// The picks the drawing would give, one list of points per pick.
std::deque<std::vector<Pt3D>> gPicks;

// Takes the next scripted pick off the queue and copies at most count points. It returns the size
// of the script, so a pick with too few points reports the shortage, and an empty queue gives 0 as
// if nothing had been picked.
int ScriptedPoints(int count, Pt3D* out) {
  if (gPicks.empty()) return 0;
  const std::vector<Pt3D> pick = gPicks.front();
  gPicks.pop_front();
  for (int i = 0; i < count && i < static_cast<int>(pick.size()); ++i) out[i] = pick[static_cast<std::size_t>(i)];
  return static_cast<int>(pick.size());
}

// Gives each test a modeless dialog with labels and numeric boxes, a scripted point source in
// place of the drawing, and an inch document to begin with.
class InputSetTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    dialog = std::make_unique<uitest::RecordingDialog>(0);
    // Labels 1x, boxes 2x: heading 10, then X 11/21, Y 12/22, Z 13/23, fourth 14/24.
    new TestLabel(dialog.get(), 10, "Point");
    for (int i = 0; i < 4; ++i) {
      new TestLabel(dialog.get(), 11 + i, "L");
      new zolFloatControl(dialog.get(), 21 + i, 0, 0.0, Box(10, 30 + 20 * i, 120, 45 + 20 * i));
    }
    InputSetHooks hooks;
    hooks.readPoints = ScriptedPoints;
    SetInputSetHooks(hooks);
    gPicks.clear();
    Unit(kUnitInch);
  }
  // The hooks and preferences are global and are withdrawn first. The dialog is destroyed while
  // the event pump is still set, and the base class then drains what messages remain.
  void TearDown() override {
    SetInputSetHooks({});
    PublishFoundationPrefs({});
    dialog.reset();
    ToolkitTest::TearDown();
  }
  void Unit(LengthUnit unit) {
    units.UnitType = unit;
    FoundationPrefs prefs;
    // The preferences hold a pointer to the fixture's own units, so they must not stay published
    // after the fixture is gone.
    prefs.unit = &units;
    PublishFoundationPrefs(prefs);
  }
  double Value(std::int32_t id) {
    // Starts at -999 so that a read that writes nothing cannot pass for a real 0.
    double v = -999;
    static_cast<zolFloatControl*>(dialog->FindControlById(id))->GetDouble(&v);
    return v;
  }
  std::string Text(std::int32_t id) {
    char text[80] = {};
    dialog->FindControlById(id)->GetText(text, sizeof text);
    return text;
  }
  std::unique_ptr<uitest::RecordingDialog> dialog;
  zolUnitPrefsGroup units;
};

TEST_F(InputSetTest, PicksFillTheBoxesInTheDocumentUnitAndInDegrees) {
  struct Case {
    const char* name;
    LengthUnit unit;
    std::function<std::unique_ptr<zolInputSet>(zolDialog*)> make;
    std::vector<Pt3D> pick;
    std::vector<double> values;  // boxes 21, 22, ...
  };
  // Picked points are in inches and lengths are converted for the document: the step from (0,0,0)
  // to (3,4,0) has length 5, shown as 5 in an inch document and as 5 * 25.4 = 127 in a millimetre
  // one. A vector is scaled to length 1 and never converted, hence 0.6 and 0.8. A pick straight up
  // from (1,1) to (1,2) is expected as 270 degrees, not 90, and the two results of the three-point
  // angle add up to 360.
  const Case cases[] = {
      {"point in millimetres", kUnitMillimetre,
       [](zolDialog* d) { return std::make_unique<zolInputSetXYZ>(d, 1, 10, 11, 21, 12, 22, 13, 23); },
       {{1, 2, 0}}, {25.4, 50.8, 0}},
      {"length in inches", kUnitInch,
       [](zolDialog* d) { return std::make_unique<zolInputSetLength>(d, 1, 10, 11, 21, 12, 22, 13, 23, 14, 24); },
       {{0, 0, 0}, {3, 4, 0}}, {5, 3, 4, 0}},
      {"length in millimetres", kUnitMillimetre,
       [](zolDialog* d) { return std::make_unique<zolInputSetLength>(d, 1, 10, 11, 21, 12, 22, 13, 23, 14, 24); },
       {{0, 0, 0}, {3, 4, 0}}, {127, 76.2, 101.6, 0}},
      {"vector, unitless", kUnitMillimetre,
       [](zolDialog* d) { return std::make_unique<zolInputSetVector>(d, 1, 10, 11, 21, 12, 22, 13, 23); },
       {{0, 0, 0}, {3, 4, 0}}, {0.6, 0.8, 0}},
      {"zero vector", kUnitInch,
       [](zolDialog* d) { return std::make_unique<zolInputSetVector>(d, 1, 10, 11, 21, 12, 22, 13, 23); },
       {{1, 1, 1}, {1, 1, 1}}, {0, 0, 0}},
      {"angle from two points", kUnitInch,
       [](zolDialog* d) { return std::make_unique<zolInputSetAngle>(d, 1, 10, 11, 21, 12, 22); },
       {{1, 1, 0}, {1, 2, 0}}, {270, 0}},
      {"coinciding points measure from the origin", kUnitInch,
       [](zolDialog* d) { return std::make_unique<zolInputSetAngle>(d, 1, 10, 11, 21, 12, 22); },
       {{0, 5, 0}, {0, 5, 0}}, {270, 0}},
      {"three points", kUnitInch,
       [](zolDialog* d) { return std::make_unique<zolInputSetAngle3Pt>(d, 1, 10, 11, 21, 12, 22); },
       {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}}, {270, 90}},
  };
  for (const Case& c : cases) {
    Unit(c.unit);
    // All four boxes go back to 0, so that a value left by the case before cannot satisfy this
    // one.
    for (int id = 21; id <= 24; ++id) static_cast<zolFloatControl*>(dialog->FindControlById(id))->SetDouble(0, 255, 255);
    auto set = c.make(dialog.get());
    gPicks = {c.pick};
    EXPECT_EQ(set->Pick(), 1) << c.name;
    // Only the listed boxes are compared; an angle case lists two and says nothing about boxes 23
    // and 24.
    for (std::size_t i = 0; i < c.values.size(); ++i)
      EXPECT_NEAR(Value(21 + static_cast<int>(i)), c.values[i], 1e-9) << c.name << " box " << i;
  }
}

TEST_F(InputSetTest, APickThatYieldsNoValueWritesNothingAndFails) {
  zolInputSetAngle3Pt angle(dialog.get(), 1, 10, 11, 21, 12, 22);
  // The 7 stands in the box as a marker: it must still be there after every failed pick.
  static_cast<zolFloatControl*>(dialog->FindControlById(21))->SetDouble(7, 255, 255);
  // The first two points coincide, so one arm of the angle has no direction.
  gPicks = {{{1, 0, 0}, {1, 0, 0}, {0, 1, 0}}};
  EXPECT_EQ(angle.Pick(), 0) << "two coinciding points give no angle";
  EXPECT_EQ(Value(21), 7);
  gPicks = {{{1, 0, 0}}};
  EXPECT_EQ(angle.Pick(), 0) << "too few points";
  EXPECT_EQ(Value(21), 7);
  zolInputSetXYZ point(dialog.get(), 1, 0, 11, 21, 12, 22, 13, 23);
  // The queue is empty by now, so the point source returns 0.
  EXPECT_EQ(point.Pick(), 0) << "no point at all";
  EXPECT_EQ(Value(21), 7);
}

TEST_F(InputSetTest, HeadingLabelsAreMarkedOnceAndBoundedFieldsOfTheWrongTypeAreLeftOut) {
  struct Case {
    const char* text;
    const char* marked;
  };
  const std::string longText(70, 'a');
  // A long heading is cut to make room for the mark: 62 letters and the star give 63 characters,
  // or 64 bytes with the terminator.
  const std::string longMarked = std::string(62, 'a') + "*";
  const Case cases[] = {{"Point", "Point*"}, {"Point*", "Point*"}, {"", "*"}, {longText.c_str(), longMarked.c_str()}};
  for (const Case& c : cases) {
    dialog->FindControlById(10)->SetText(c.text);
    // Constructing the set is what marks the heading. A text that already ends in a star keeps
    // just the one.
    zolInputSetXYZ set(dialog.get(), 1, 10, 11, 21, 12, 22, 13, 23);
    EXPECT_EQ(Text(10), c.marked);
  }
  // No control has the id 99, so the set is built without a heading label.
  zolInputSetXYZ noHeading(dialog.get(), 1, 99, 11, 21, 12, 22, 0, 0);
  EXPECT_EQ(noHeading.label, nullptr);
  EXPECT_EQ(noHeading.fields[2].edit, nullptr) << "ids 0 leave the field out";
  // A label where a numeric box belongs is refused.
  zolInputSetXYZ wrong(dialog.get(), 1, 0, 11, 12, 0, 22, 0, 23);
  EXPECT_EQ(wrong.fields[0].edit, nullptr);
  EXPECT_NE(wrong.fields[1].edit, nullptr);
  gPicks = {{{1, 2, 3}}};
  EXPECT_EQ(wrong.Pick(), 1) << "the set works without that field";
  // The second coordinate still lands in the second box; leaving out the first field does not
  // shift the others.
  EXPECT_EQ(Value(22), 2);
}

TEST_F(InputSetTest, SetsOfOneKindShareAPromptThatStaysReadable) {
  // A language table whose point prompt is too long to live inside a string.
  const std::string text = "a point anywhere in the drawing window";
  // Writes a number as four bytes, highest first: 5189 is 0x1445 and becomes 00 00 14 45.
  const auto word = [](std::uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
  };
  constexpr std::uint32_t kPointPrompt = 5189;
  std::string bytes = word(1) + word(kPointPrompt);
  // Each entry is its id, its text length and the text. The ids before the prompt are filled with
  // entries of length 0, so the table runs from 1 to 5189 without a gap.
  for (std::uint32_t id = 1; id < kPointPrompt; ++id) bytes += word(id) + word(0);
  bytes += word(kPointPrompt) + word(static_cast<std::uint32_t>(text.size())) + text;
  const std::string path = (std::filesystem::temp_directory_path() / "input_set_prompts.lng").string();
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // LoadFile reads it.
  std::ofstream(path, std::ios::binary) << bytes;
  IString table;
  ASSERT_TRUE(table.LoadFile(path));
  IString* const saved = gStringTable;
  gStringTable = &table;
  {
    zolInputSetXYZ first(dialog.get(), 1, 0, 11, 21, 12, 22, 13, 23);
    zolInputSetXYZ second(dialog.get(), 1, 0, 11, 21, 12, 22, 13, 23);
    EXPECT_EQ(first.prompt, second.prompt);
    EXPECT_EQ(std::string(first.prompt), text);
  }
  // The old table goes back before the local one is destroyed, or the global would point at a dead
  // object.
  gStringTable = saved;
  std::filesystem::remove(path);
}

// The clicked label decides the kind: 13 belongs to a component and selects kLengthComponents,
// while 11 belongs to the length itself and selects kLength. An id outside the set returns 0.
TEST_F(InputSetTest, ClicksOnLabelsFocusTheirBoxesAndSetTheLengthKind) {
  zolInputSetLength length(dialog.get(), 1, 10, 11, 21, 12, 22, 13, 23, 14, 24);
  ASSERT_EQ(dialog->RunLoop(), 1);
  plat::SetForegroundWindow(dialog->GetSysObj());
  EXPECT_EQ(length.ClickControlId(13), 1);
  // The focus is checked only after the pending messages have been handled.
  uitest::Drain();
  EXPECT_EQ(length.kind, InputSetKind::kLengthComponents);
  EXPECT_TRUE(dialog->FindControlById(23)->HasFocus());
  EXPECT_EQ(length.ClickControlId(11), 1);
  EXPECT_EQ(length.kind, InputSetKind::kLength);
  EXPECT_EQ(length.ClickControlId(99), 0);

  zolInputSetAngle angle(dialog.get(), 1, 0, 11, 21, 12, 22);
  EXPECT_EQ(angle.ClickControlId(12), 0) << "the second angle does not answer a click";
  EXPECT_EQ(angle.OwnsControlId(22), 1) << "but belongs to the set";
  zolInputSetXYZ noZ(dialog.get(), 1, 0, 11, 21, 12, 22, 0, 0);
  // Activating a set puts the focus in its first box.
  noZ.Activate(1);
  uitest::Drain();
  EXPECT_TRUE(dialog->FindControlById(21)->HasFocus());
}

// Set a starts as the active one. With b enabled the turn goes b, c and back to a; with b disabled
// it goes c, a, c.
TEST_F(InputSetTest, APickMovesOnToTheNextEnabledSetInTurn) {
  zolInputSetXYZ a(dialog.get(), 1, 0, 11, 21, 0, 0, 0, 0);
  zolInputSetXYZ b(dialog.get(), 1, 0, 12, 22, 0, 0, 0, 0);
  zolInputSetXYZ c(dialog.get(), 1, 0, 13, 23, 0, 0, 0, 0);
  struct Case {
    std::int16_t bEnabled;
    std::vector<zolInputSet*> order;
  };
  const Case cases[] = {{1, {&b, &c, &a}}, {0, {&c, &a, &c}}};
  for (const Case& k : cases) {
    uitest::RecordingDialog d(0);
    d.AddInputSet(&a, 1);
    d.AddInputSet(&b, 0);
    d.AddInputSet(&c, 0);
    b.enabled = k.bEnabled;
    for (zolInputSet* expected : k.order) {
      d.NextInputSet();
      EXPECT_EQ(d.GetActiveInputSet(), expected);
    }
    // Id 0 means an absent label or box in these sets, so looking it up must not match one of the
    // empty fields.
    EXPECT_EQ(d.FindInputSetOfId(0), nullptr);
  }
  b.enabled = 0;
  EXPECT_EQ(b.OwnsControlId(22), 1) << "a disabled set still owns its fields";
}

}  // namespace
