// The cylinder tool on scripted input: a click per cylinder in mode 0,
// typed values per mode that make or change a cylinder as one undo group,
// and degenerate sizes refused (silently in modes 0 and 1, naming the
// failing extent in mode 2).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/FoundationPrefs.h"
#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "base/LengthUnits.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/tools/CylinderTool.h"
#include "cad_entities/solids/tools/tests/SolidToolFixture.h"
#include "undo/UndoManager.h"

namespace {

class CylinderToolTest : public SolidToolTest {
 protected:
  void SetUp() override {
    SolidToolTest::SetUp();
    gCylinderSizes = {};
    gCylinderFirstRun = 0;
    DataEntryBar_Update(nullptr);
  }
  static void Texts(DataEntryTexts& texts, std::vector<const char*> fields) {
    for (int i = 0; i < kDataEntryFields; ++i)
      std::snprintf(texts[i], kDataEntryTextSize, "%s", i < static_cast<int>(fields.size()) ? fields[i] : "");
  }
  static Pt3D P(const SolidClass* s, int i) {
    Pt3D p;
    s->GetPts(&p, i);
    return p;
  }
  void Esc(std::vector<JournalRecord>& r) { r.push_back(Record(plat::WM_CHAR, 0, 0, time_ += 40, 27)); }
};

using Handler = void (*)(const DataEntryTexts&, const std::uint8_t*, std::uint8_t, std::int16_t);

// Typed values of each mode make one cylinder of the mode's subtype as one
// undo group.
TEST_F(CylinderToolTest, TypedValuesMakeACylinderPerModeAsOneUndoGroup) {
  struct Case {
    Handler handler;
    std::vector<const char*> fields;
    std::uint8_t subtype;
    double radius, ratio, height;
  } const cases[] = {
      {CylinderTool_OnValues0, {"1", "2", "0", "4", "5"}, 140, 2, 1, 5},
      {CylinderTool_OnValues1, {"1", "2", "0", "0", "3", "4", "6"}, 141, 3, 1, 5},
      {CylinderTool_OnValues2, {"0", "0", "0", "4", "2", "3"}, 142, 2, 0.5, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subtype);
    gEntList->DeleteAll();
    DataEntryBar_Update(nullptr);
    DataEntryTexts texts;
    Texts(texts, c.fields);
    c.handler(texts, nullptr, 3, 0);
    const std::vector<SolidClass*> made = Solids();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->Header.SubType, c.subtype);
    EXPECT_NE(made[0]->data.body, nullptr);
    EXPECT_NEAR(made[0]->data.params[0], c.radius, 1e-12);
    EXPECT_NEAR(made[0]->data.params[1], c.ratio, 1e-12);
    EXPECT_NEAR(made[0]->data.params[3], c.height, 1e-12);
    EXPECT_NEAR(gCylinderSizes.height, c.height, 1e-12);
    EXPECT_TRUE(boxes.empty());
    gUndo->PerformUndo(0);
    EXPECT_TRUE(Solids().empty()) << "one undo takes the cylinder away";
  }
}

// Degenerate sizes change nothing; mode 2 names the failing extent and
// makes its field current, modes 0 and 1 say nothing.
TEST_F(CylinderToolTest, DegenerateSizesAreRefused) {
  struct Case {
    const char* what;
    Handler handler;
    std::vector<const char*> fields;
    int message;  // 0: refused silently
    int field;
  } const cases[] = {
      {"zero diameter", CylinderTool_OnValues0, {"0", "0", "0", "0", "5"}, 0, 0},
      {"tiny height", CylinderTool_OnValues0, {"0", "0", "0", "2", "1e-9"}, 0, 0},
      {"equal centres", CylinderTool_OnValues1, {"1", "1", "1", "0", "0", "0", "2"}, 0, 0},
      {"zero diameter on an axis", CylinderTool_OnValues1, {"0", "0", "0", "0", "0", "3", "0"}, 0, 0},
      {"no extent along X", CylinderTool_OnValues2, {"0", "0", "0", "0", "2", "3"}, 3356, 3},
      {"no extent along Y", CylinderTool_OnValues2, {"0", "0", "0", "2", "0", "3"}, 3357, 4},
      {"no height", CylinderTool_OnValues2, {"0", "0", "0", "2", "2", "0"}, 3358, 5},
      {"not a number", CylinderTool_OnValues0, {"0", "0", "0", "abc", "5"}, 7074, -1},
      {"not finite", CylinderTool_OnValues2, {"0", "0", "0", "2", "inf", "3"}, 7074, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.clear();
    gCylinderSizes = {};
    DataEntryBar_SetMode(0);
    DataEntryTexts texts;
    Texts(texts, c.fields);
    c.handler(texts, nullptr, 3, 0);
    EXPECT_TRUE(Solids().empty());
    EXPECT_EQ(gCylinderSizes.radius, 1);
    EXPECT_EQ(gCylinderSizes.height, 1);
    if (c.message == 0) {
      EXPECT_TRUE(boxes.empty());
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0], LanguageText(static_cast<std::uint32_t>(c.message)));
      EXPECT_FALSE(boxes[0].empty());
    }
    if (c.field >= 0 && c.message) {
      EXPECT_EQ(GetDataEntryBar()->Current, c.field);
    }
  }
}

TEST_F(CylinderToolTest, TypedValuesChangeTheBoundCylinderOrAreOnlyRemembered) {
  const Pt3D base{0, 0, 0};
  auto* cylinder = new CylinderClass(base, 1.0, 1.0, 2.0);
  ASSERT_TRUE(gEntList->Append(cylinder));
  DataEntryBar_Update(cylinder);
  DataEntryTexts texts;
  Texts(texts, {"3", "0", "0", "6", "7"});
  CylinderTool_OnValues0(texts, nullptr, 3, 0);
  ASSERT_EQ(Solids().size(), 1u) << "the bound cylinder is changed, no other made";
  EXPECT_NEAR(P(cylinder, 0).x, 3, 1e-12);
  EXPECT_NEAR(cylinder->data.params[0], 3, 1e-12);
  EXPECT_NEAR(cylinder->data.params[3], 7, 1e-12);
  gUndo->PerformUndo(0);
  EXPECT_NEAR(cylinder->data.params[0], 1, 1e-12) << "the change is one undo group";
  EXPECT_NEAR(P(cylinder, 0).x, 0, 1e-12);
  // Only remembered: the sizes change, the cylinder does not.
  Texts(texts, {"0", "0", "0", "10", "9"});
  CylinderTool_OnValues0(texts, nullptr, 3, 1);
  EXPECT_EQ(Solids().size(), 1u);
  EXPECT_NEAR(cylinder->data.params[0], 1, 1e-12);
  EXPECT_EQ(gCylinderSizes.radius, 5);
  EXPECT_EQ(gCylinderSizes.height, 9);
}

TEST_F(CylinderToolTest, FirstRunTakesMetricSizesOnce) {
  struct Case {
    LengthUnit unit;
    double size;
  } const cases[] = {{kUnitMillimetre, 10 / 25.4}, {kUnitCentimetre, 1 / 2.54}, {kUnitInch, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    zolUnitPrefsGroup unit;
    unit.UnitType = c.unit;
    FoundationPrefs prefs;
    prefs.unit = &unit;
    const FoundationPrefs before = PublishFoundationPrefs(prefs);
    gCylinderSizes = {};
    gCylinderFirstRun = 1;
    LastCylinderSelect = 0;
    for (int run = 0; run < 2; ++run) {
      std::vector<JournalRecord> r;
      Esc(r);
      JournalPlayRecords(r);
      CylinderTool();
      JournalStopPlayback();
      ToolChanged = 0;
      EXPECT_NEAR(gCylinderSizes.radius, c.size, 1e-12);
      EXPECT_NEAR(gCylinderSizes.height, c.size, 1e-12);
      gCylinderSizes.radius = gCylinderSizes.height = c.size;
    }
    EXPECT_EQ(gCylinderSizes.ratio, 1);
    EXPECT_EQ(gCylinderFirstRun, 0);
    PublishFoundationPrefs(before);
  }
}

TEST_F(CylinderToolTest, ModeZeroBuildsACylinderPerClickAndEscEndsTheTool) {
  gCylinderSizes.radius = 2, gCylinderSizes.height = 4;
  std::vector<JournalRecord> r;
  Click(r, 30, 270);
  Click(r, 100, 200);
  Esc(r);
  JournalPlayRecords(r);
  CylinderTool_Run(0);
  JournalStopPlayback();
  EXPECT_NE(ToolChanged, 0) << "a pick ended without a point ends the tool";
  ToolChanged = 0;
  const std::vector<SolidClass*> made = Solids();
  ASSERT_EQ(made.size(), 2u);
  for (SolidClass* s : made) {
    EXPECT_EQ(s->Header.SubType, 140);
    EXPECT_EQ(s->data.params[0], 2);
    EXPECT_EQ(s->data.params[3], 4);
  }
  EXPECT_NEAR(P(made[0], 0).x, 3, 1e-9);
  EXPECT_NEAR(P(made[1], 0).x, 10, 1e-9);
  gUndo->PerformUndo(0);
  EXPECT_EQ(Solids().size(), 1u) << "each cylinder is its own undo group";
}

TEST_F(CylinderToolTest, ModeOneBuildsACylinderPerPairOfClicks) {
  gCylinderSizes.radius = 0.5;
  std::vector<JournalRecord> r;
  Click(r, 30, 270);
  Click(r, 100, 270);
  Click(r, 100, 200);
  Esc(r);
  JournalPlayRecords(r);
  CylinderTool_Run(1);
  JournalStopPlayback();
  ToolChanged = 0;
  const std::vector<SolidClass*> made = Solids();
  ASSERT_EQ(made.size(), 1u) << "a second pair without its top makes nothing";
  EXPECT_EQ(made[0]->Header.SubType, 141);
  EXPECT_NE(made[0]->data.body, nullptr);
  const double axis = (P(made[0], 1) - P(made[0], 0)).Length();
  EXPECT_NEAR(axis, 7, 1e-9);
  EXPECT_NEAR(gCylinderSizes.height, axis, 1e-12) << "the height is remembered";
  EXPECT_EQ(made[0]->data.params[0], 0.5);
}

TEST_F(CylinderToolTest, AModeOutOfRangeReturnsAtOnceAndARememberedOneFallsBack) {
  GetDataEntryBar()->Count = 0;
  CylinderTool_Run(3);
  EXPECT_EQ(GetDataEntryBar()->Count, 0);
  EXPECT_TRUE(Solids().empty());
  // An edited remembered mode runs the default mode instead of spinning.
  LastCylinderSelect = 9;
  std::vector<JournalRecord> r;
  Esc(r);
  JournalPlayRecords(r);
  CylinderTool();
  JournalStopPlayback();
  ToolChanged = 0;
  EXPECT_EQ(LastCylinderSelect, 1);
}

}  // namespace
