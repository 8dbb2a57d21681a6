// The prism and pyramid tools on scripted input: typed values per mode make
// one solid as one undo group, degenerate values and side counts outside 3
// to 1000 are refused, a click per solid in mode 0, an input that ends
// with one point in mode 1 builds nothing, first-run metric sizes and the
// remembered mode's fallback.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/FoundationPrefs.h"
#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "base/LengthUnits.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/tools/PrismTool.h"
#include "cad_entities/solids/tools/PyramidTool.h"
#include "cad_entities/solids/tools/tests/SolidToolFixture.h"
#include "undo/UndoManager.h"

namespace {

using PolygonToolsHandler = void (*)(const DataEntryTexts&, const std::uint8_t*, std::uint8_t, std::int16_t);

// Starts each test with default sizes, no solid bound and both first-run flags off, so that
// running a tool does not replace the sizes a test has set. The helpers turn short field lists
// into a full set of bar texts and append keys to a journal script.
class PolygonToolTest : public SolidToolTest {
 protected:
  void SetUp() override {
    SolidToolTest::SetUp();
    gPrismSizes = gPyramidSizes = {};
    gPrismFirstRun = gPyramidFirstRun = 0;
    DataEntryBar_Update(nullptr);
  }
  // Writes every field, with an empty text for those beyond the list, because callers pass an
  // uninitialised array.
  static void Texts(DataEntryTexts& texts, const std::vector<const char*>& fields) {
    for (int i = 0; i < kDataEntryFields; ++i)
      std::snprintf(texts[i], kDataEntryTextSize, "%s", i < static_cast<int>(fields.size()) ? fields[i] : "");
  }
  static Pt3D P(const SolidClass* s, int i) {
    Pt3D p;
    s->GetPts(&p, i);
    return p;
  }
  // Each key moves the script's clock on by 40, so records keep rising times in the order they are
  // added.
  void Esc(std::vector<JournalRecord>& r) { r.push_back(Record(plat::WM_CHAR, 0, 0, time_ += 40, 27)); }
  void Enter(std::vector<JournalRecord>& r) { r.push_back(Record(plat::WM_CHAR, 0, 0, time_ += 40, 13)); }
};

TEST_F(PolygonToolTest, TypedValuesMakeASolidPerModeAsOneUndoGroup) {
  // Mode 0 takes a point, a diameter, a height and a side count; "3.9" sides are cut to 3. Mode 1
  // takes a point, an axis vector, a diameter and the count: the vector (0, 3, 4) gives height 5.
  // Mode 2 takes a point, the X and Y extents, the height and the count; the radius is half the X
  // extent without its sign, so -4 gives 2.
  struct Case {
    PolygonToolsHandler handler;
    std::vector<const char*> fields;
    std::uint8_t subtype;
    int sides;
    double height, radius;
  } const cases[] = {
      {PrismTool_OnValues0, {"1", "2", "0", "4", "5", "3.9"}, 135, 3, 5, 2},
      {PrismTool_OnValues1, {"1", "2", "0", "0", "0", "4", "6", "8"}, 136, 8, 4, 3},
      {PrismTool_OnValues2, {"0", "0", "0", "4", "2", "3", "5"}, 137, 5, 3, 2},
      {PyramidTool_OnValues0, {"1", "2", "0", "4", "5", "6"}, 130, 6, 5, 2},
      {PyramidTool_OnValues1, {"1", "2", "0", "0", "3", "4", "6", "12"}, 131, 12, 5, 3},
      {PyramidTool_OnValues2, {"0", "0", "0", "-4", "2", "3", "4"}, 132, 4, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subtype);
    gEntList->DeleteAll();
    // The handler makes a new solid only when none is bound; with one bound it would change that
    // one instead.
    DataEntryBar_Update(nullptr);
    DataEntryTexts texts;
    Texts(texts, c.fields);
    c.handler(texts, nullptr, 3, 0);
    const std::vector<SolidClass*> made = Solids();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->Header.SubType, c.subtype);
    EXPECT_NE(made[0]->data.body, nullptr);
    EXPECT_EQ(made[0]->data.S1, c.sides);
    EXPECT_NEAR(made[0]->data.params[0], c.height, 1e-9);
    // The prism subtypes in the table are 135 to 137 and the pyramid ones 130 to 132, so 135
    // separates the two sets of remembered sizes.
    const PolygonToolSizes& sizes = c.subtype >= 135 ? gPrismSizes : gPyramidSizes;
    EXPECT_NEAR(sizes.radius, c.radius, 1e-12) << "a base typed from high to low keeps a positive radius";
    EXPECT_EQ(sizes.sides, c.sides);
    EXPECT_TRUE(boxes.empty());
    gUndo->PerformUndo(0);
    EXPECT_TRUE(Solids().empty()) << "one undo takes the solid away";
  }
}

// Refused values change nothing: modes 0 and 1 say nothing, mode 2 names
// the value and makes its field current. Counts a 16-bit side count cannot
// hold are refused like too few.
TEST_F(PolygonToolTest, DegenerateValuesAndSideCountsAreRefused) {
  // The counts sit on both sides of the allowed range: 2 is just below it and 1001 just above. For
  // silent rows the field is not looked at, and -1 means that the current field is not checked.
  struct Case {
    const char* what;
    PolygonToolsHandler handler;
    std::vector<const char*> fields;
    int message;  // 0: refused silently
    int field;
  } const cases[] = {
      {"two sides", PrismTool_OnValues0, {"0", "0", "0", "2", "2", "2"}, 0, 0},
      {"a huge count", PrismTool_OnValues0, {"0", "0", "0", "2", "2", "70000"}, 0, 0},
      {"1001 sides", PyramidTool_OnValues0, {"0", "0", "0", "2", "2", "1001"}, 0, 0},
      {"zero diameter", PyramidTool_OnValues0, {"0", "0", "0", "0", "2", "6"}, 0, 0},
      {"zero height", PrismTool_OnValues0, {"0", "0", "0", "2", "0", "6"}, 0, 0},
      {"apex on the base centre", PyramidTool_OnValues1, {"1", "1", "1", "0", "0", "0", "2", "6"}, 0, 0},
      {"a huge count on an axis", PrismTool_OnValues1, {"0", "0", "0", "0", "0", "3", "2", "1e9"}, 0, 0},
      {"no extent along X", PrismTool_OnValues2, {"0", "0", "0", "0", "2", "3", "6"}, 3356, 3},
      {"no extent along Y", PyramidTool_OnValues2, {"0", "0", "0", "2", "0", "3", "6"}, 3357, 4},
      {"no height", PrismTool_OnValues2, {"0", "0", "0", "2", "2", "0", "6"}, 3358, 5},
      {"two sides typed", PrismTool_OnValues2, {"0", "0", "0", "2", "2", "3", "2"}, 3361, 6},
      {"too many sides typed", PyramidTool_OnValues2, {"0", "0", "0", "2", "2", "3", "40000"}, 7621, 6},
      {"not a number", PrismTool_OnValues0, {"0", "0", "0", "2", "2", "six"}, 7074, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.clear();
    // Back to the defaults of radius 1, height 1 and 6 sides, which the loop after the handler
    // call expects to find untouched.
    gPrismSizes = gPyramidSizes = {};
    DataEntryBar_SetMode(0);
    DataEntryTexts texts;
    Texts(texts, c.fields);
    c.handler(texts, nullptr, 3, 0);
    EXPECT_TRUE(Solids().empty());
    // Both sets are checked whichever tool was called, so a handler that wrote to the other tool's
    // sizes would be caught too.
    for (const PolygonToolSizes* s : {&gPrismSizes, &gPyramidSizes}) {
      EXPECT_EQ(s->radius, 1);
      EXPECT_EQ(s->height, 1);
      EXPECT_EQ(s->sides, 6);
    }
    if (c.message == 0) {
      EXPECT_TRUE(boxes.empty());
      continue;
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], LanguageText(static_cast<std::uint32_t>(c.message)));
    // Two missing texts would compare equal above, so the message must also be shown to exist.
    EXPECT_FALSE(boxes[0].empty());
    if (c.field >= 0) {
      EXPECT_EQ(GetDataEntryBar()->Current, c.field);
    }
  }
}

TEST_F(PolygonToolTest, TypedValuesChangeTheBoundSolidOrAreOnlyRemembered) {
  // Starts with height 2 and 6 sides, which differ from every value typed below, so both the
  // change and its undo can be seen.
  auto* prism = new PrismClass(Pt3D{0, 0, 0}, 1.0, 1.0, 2.0, 6);
  ASSERT_TRUE(gEntList->Append(prism));
  DataEntryBar_Update(prism);
  DataEntryTexts texts;
  // Moves the base point to x = 3 and sets diameter 6, height 7 and 5 sides.
  Texts(texts, {"3", "0", "0", "6", "7", "5"});
  PrismTool_OnValues0(texts, nullptr, 3, 0);
  ASSERT_EQ(Solids().size(), 1u) << "the bound prism is changed, no other made";
  EXPECT_NEAR(P(prism, 0).x, 3, 1e-12);
  EXPECT_EQ(prism->data.S1, 5);
  EXPECT_NEAR(prism->data.params[0], 7, 1e-12);
  gUndo->PerformUndo(0);
  EXPECT_EQ(prism->data.S1, 6) << "the change is one undo group";
  EXPECT_NEAR(prism->data.params[0], 2, 1e-12);
  // Diameter 10 is remembered as radius 5. The prism stays bound here, so the last argument, 1
  // instead of 0, is what keeps it unchanged.
  Texts(texts, {"0", "0", "0", "10", "9", "1000"});
  PrismTool_OnValues0(texts, nullptr, 3, 1);
  EXPECT_EQ(Solids().size(), 1u);
  EXPECT_EQ(prism->data.S1, 6) << "flag 1 only remembers";
  EXPECT_EQ(gPrismSizes.radius, 5);
  EXPECT_EQ(gPrismSizes.sides, 1000) << "the most sides a base may have";
}

TEST_F(PolygonToolTest, ModeZeroBuildsASolidPerClick) {
  struct Case {
    void (*run)();
    std::uint8_t subtype;
  } const cases[] = {{PrismTool_Run0, 135}, {[] { PyramidTool_Run(0); }, 130}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subtype);
    gEntList->DeleteAll();
    // Height 4 and 5 sides differ from the defaults, so the checks show that each click builds
    // from the remembered sizes.
    gPrismSizes = gPyramidSizes = {2, 2, 4, 5};
    // Two clicks, then Esc to end the tool; without the Esc the script would run out while the
    // tool still waits for a point.
    std::vector<JournalRecord> r;
    Click(r, 30, 270);
    Click(r, 100, 200);
    Esc(r);
    JournalPlayRecords(r);
    c.run();
    JournalStopPlayback();
    // Clears the interrupt that ending the tool leaves behind, so that the next case's tool can
    // run.
    ToolChanged = 0;
    const std::vector<SolidClass*> made = Solids();
    ASSERT_EQ(made.size(), 2u);
    for (SolidClass* s : made) {
      EXPECT_EQ(s->Header.SubType, c.subtype);
      EXPECT_NE(s->data.body, nullptr);
      EXPECT_EQ(s->data.S1, 5);
      EXPECT_EQ(s->data.params[0], 4);
    }
    // Ten pixels are one unit here, so the second click at 100 lands at x = 10; the first, at 30,
    // would be x = 3.
    EXPECT_NEAR(P(made[1], 0).x, 10, 1e-9);
    gUndo->PerformUndo(0);
    EXPECT_EQ(Solids().size(), 1u) << "each solid is its own undo group";
  }
}

// An input ended after one point builds nothing from a point left over and
// asks for two points again.
TEST_F(PolygonToolTest, ModeOneBuildsOnlyFromTwoPointsOfOneInput) {
  struct Case {
    void (*run)();
    std::uint8_t subtype;
  } const cases[] = {{PrismTool_Run1, 136}, {[] { PyramidTool_Run(1); }, 131}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subtype);
    gEntList->DeleteAll();
    // Enter ends the first input after one click at x = 3. The next two clicks share x = 10 and
    // lie 70 pixels apart, which gives an axis of length 7. Had the first point been kept, the
    // base would stand at x = 3.
    std::vector<JournalRecord> r;
    Click(r, 30, 270);
    Enter(r);
    Click(r, 100, 270);
    Click(r, 100, 200);
    Esc(r);
    JournalPlayRecords(r);
    c.run();
    JournalStopPlayback();
    ToolChanged = 0;
    const std::vector<SolidClass*> made = Solids();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->Header.SubType, c.subtype);
    EXPECT_NEAR(P(made[0], 0).x, 10, 1e-9) << "the lone first point is not used";
    EXPECT_NEAR((P(made[0], 1) - P(made[0], 0)).Length(), 7, 1e-9);
  }
}

TEST_F(PolygonToolTest, FirstRunTakesMetricSizesAndARememberedModeOutOfRangeTheDefault) {
  // Sizes are in inches: 10 mm is 10 / 25.4 and 1 cm is 1 / 2.54, both about 0.394. A document in
  // inches keeps the default of 1.
  struct Case {
    void (*tool)();
    PolygonToolSizes* sizes;
    std::int16_t* firstRun;
    std::uint8_t* lastMode;
    LengthUnit unit;
    double size;
  } const cases[] = {
      {PrismTool, &gPrismSizes, &gPrismFirstRun, &LastPrismSelect, kUnitMillimetre, 10 / 25.4},
      {PyramidTool, &gPyramidSizes, &gPyramidFirstRun, &LastPyramidSelect, kUnitCentimetre, 1 / 2.54},
      {PrismTool, &gPrismSizes, &gPrismFirstRun, &LastPrismSelect, kUnitInch, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    zolUnitPrefsGroup unit;
    unit.UnitType = c.unit;
    FoundationPrefs prefs;
    prefs.unit = &unit;
    // The published preferences point to the local unit object, so the earlier ones, returned
    // here, must be put back before this loop pass ends.
    const FoundationPrefs before = PublishFoundationPrefs(prefs);
    *c.sizes = {};
    *c.firstRun = 1;
    *c.lastMode = 9;
    // The second pass runs with the first-run flag already cleared and must leave the sizes and
    // the mode as the first pass set them.
    for (int run = 0; run < 2; ++run) {
      std::vector<JournalRecord> r;
      Esc(r);
      JournalPlayRecords(r);
      c.tool();
      JournalStopPlayback();
      ToolChanged = 0;
      EXPECT_NEAR(c.sizes->radius, c.size, 1e-12);
      EXPECT_NEAR(c.sizes->radius2, c.size, 1e-12);
      EXPECT_NEAR(c.sizes->height, c.size, 1e-12);
      EXPECT_EQ(c.sizes->sides, 6);
      EXPECT_EQ(*c.lastMode, 2) << "the key's default";
    }
    EXPECT_EQ(*c.firstRun, 0);
    PublishFoundationPrefs(before);
  }
}

}  // namespace

namespace {

// A base dragged towards -Y, then a new side count typed.
TEST_F(PolygonToolTest, TypedSidesChangeADraggedPrism) {
  // The first row retypes the dragged extents 3 and -2, so only the side count changes. The second
  // starts far from the origin with a base of 312.5 by -208.35, and the typed values also move and
  // shrink it.
  struct Case {
    Pt3D p0, p1;
    std::vector<const char*> typed;
  } const cases[] = {
      {{0, 0, 0}, {3, -2, 0}, {"0", "0", "0", "3", "-2", "1", "5"}},
      {{347.9, 631.25, 0}, {660.4, 422.9, 0}, {"0", "0", "0", "2", "2", "1", "5"}},
  };
  for (const Case& c : cases) {
    const Pt3D x{1, 0, 0}, y{0, 1, 0};
    auto* prism = new PrismClass(&c.p0, &c.p1, 1.0, &x, &y, 6);
    // Checks that the dragged base gave a body at all, so that a missing body further down can
    // only come from the typed change.
    ASSERT_NE(prism->data.body, nullptr);
    ASSERT_TRUE(gEntList->Append(prism));
    // Binding sends the typed values to this prism; unbound, the handler would make another solid
    // and the final count would be wrong.
    DataEntryBar_Update(prism);
    DataEntryTexts texts;
    Texts(texts, c.typed);
    PrismTool_OnValues2(texts, nullptr, 3, 0);
    EXPECT_EQ(prism->data.S1, 5);
    EXPECT_NE(prism->data.body, nullptr);
  }
  // The list is not emptied between the rows, so two solids mean one per row and none added by
  // typing.
  EXPECT_EQ(Solids().size(), 2u);
}

}  // namespace
