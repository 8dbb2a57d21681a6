// The slab tool: outlines clicked with a repeated last click or left open,
// outlines refused with the model unchanged, the outline ended by the event
// the tool's hook hears of, typed values changing the bound slab, and the
// profile tools' metric sizes per unit.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "base/LengthUnits.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/curves/tools/CurveUtilTools.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/tools/ProfileToolSizes.h"
#include "cad_entities/solids/tools/SlabTool.h"
#include "cad_entities/solids/tools/tests/FeatureDocumentFixture.h"
#include "cad_entities/solids/tools/tests/SolidToolFixture.h"
#include "undo/UndoManager.h"

namespace {

class SlabToolTest : public SolidToolTest {
 protected:
  void SetUp() override {
    SolidToolTest::SetUp();
    gSlabValues = {};
    gSlabFirstRun = 0;
    DataEntryBar_Update(nullptr);
  }
  static void Texts(DataEntryTexts& texts, const char* thickness, const char* angle) {
    for (int i = 0; i < kDataEntryFields; ++i) texts[i][0] = '\0';
    std::snprintf(texts[0], kDataEntryTextSize, "%s", thickness);
    std::snprintf(texts[1], kDataEntryTextSize, "%s", angle);
  }
  void Key(std::vector<JournalRecord>& r, std::uintptr_t key) {
    r.push_back(Record(plat::WM_CHAR, 0, 0, time_ += 40, key));
  }
};

TEST_F(SlabToolTest, OutlinesAreMadeIntoSlabsOrRefused) {
  struct Case {
    const char* what;
    std::vector<Pt3D> outline;
    int corners;  // defining points of the slab; 0: refused
  } const cases[] = {
      {"repeated last click", {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}, {0, 3, 0}}, 5},
      {"unclosed outline", {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}, 4},
      {"closed by the user", {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 0, 0}}, 4},
      {"two distinct points", {{0, 0, 0}, {4, 0, 0}, {4, 0, 0}, {0, 0, 0}}, 0},
      {"points on a line", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 0},
      {"one point", {{1, 1, 1}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gEntList->DeleteAll();
    const bool made = MakeSlabFromOutline(c.outline.data(), static_cast<int>(c.outline.size()));
    const std::vector<SolidClass*> slabs = Solids();
    if (c.corners == 0) {
      EXPECT_FALSE(made);
      EXPECT_TRUE(slabs.empty());
      continue;
    }
    ASSERT_TRUE(made);
    ASSERT_EQ(slabs.size(), 1u);
    EXPECT_EQ(slabs[0]->Header.SubType, 110);
    EXPECT_EQ(slabs[0]->NumDefPts, c.corners);
    EXPECT_NE(slabs[0]->data.body, nullptr);
    EXPECT_EQ(DataEntryBar_GetEntity(1), slabs[0]) << "bound to the bar";
    gUndo->PerformUndo(0);
    EXPECT_TRUE(Solids().empty()) << "one undo group";
  }
  std::vector<Pt3D> tooMany(kMostSlabPoints + 1);
  for (std::size_t i = 0; i < tooMany.size(); ++i) tooMany[i] = {static_cast<double>(i % 7), i * 0.01, 0};
  EXPECT_FALSE(MakeSlabFromOutline(tooMany.data(), static_cast<int>(tooMany.size())));
  EXPECT_TRUE(Solids().empty());
}

// Clicked corners, the last one twice, then Enter: the hook ends the
// outline and the repeated click is dropped.
TEST_F(SlabToolTest, ClickedOutlineEndsAtTheHookedEventWithTheRepeatedClickDropped) {
  gSlabValues = {0.5, 0};
  std::vector<JournalRecord> r;
  Click(r, 30, 270);
  Click(r, 100, 270);
  Click(r, 100, 200);
  Click(r, 30, 200);
  Click(r, 30, 200);
  Key(r, 13);
  // Taken by the waits for released buttons around the next outline.
  Add(r, plat::WM_MOUSEMOVE, 10, 10);
  Add(r, plat::WM_MOUSEMOVE, 12, 10);
  Key(r, 27);
  Key(r, 27);
  JournalPlayRecords(r);
  SlabTool();
  JournalStopPlayback();
  ToolChanged = 0;
  EXPECT_EQ(globals->GetEventHook(), nullptr) << "the hook goes when the tool ends";
  const std::vector<SolidClass*> slabs = Solids();
  ASSERT_EQ(slabs.size(), 1u);
  EXPECT_EQ(slabs[0]->NumDefPts, 5) << "four corners, closed";
  EXPECT_EQ(slabs[0]->data.params[0], 0.5);
  EXPECT_NE(slabs[0]->data.body, nullptr);
}

TEST_F(SlabToolTest, TypedValuesChangeTheBoundSlabOrAreOnlyRemembered) {
  DataEntryTexts texts;
  Texts(texts, "2", "5");
  SlabTool_OnValues(texts, nullptr, 0, 0);
  EXPECT_TRUE(Solids().empty()) << "typed values never make a slab";
  EXPECT_EQ(gSlabValues.thickness, 2);
  EXPECT_EQ(gSlabValues.angle, 5);
  gSlabValues = {1, 0};
  const Pt3D square[] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
  ASSERT_TRUE(MakeSlabFromOutline(square, 4));
  SolidClass* slab = Solids().at(0);
  Texts(texts, "3", "0");
  SlabTool_OnValues(texts, nullptr, 0, 0);
  EXPECT_EQ(slab->data.params[0], 3);
  gUndo->PerformUndo(0);
  EXPECT_EQ(slab->data.params[0], 1) << "the change is one undo group";
  // A thickness the slab cannot be built with is taken back at once.
  Texts(texts, "0", "0");
  SlabTool_OnValues(texts, nullptr, 0, 0);
  EXPECT_EQ(slab->data.params[0], 1);
  EXPECT_NE(slab->data.body, nullptr);
}

TEST_F(SlabToolTest, SlabsRebuildThroughTheOperationsTable) {
  EXPECT_TRUE(SolidOperationAvailable(110));
  const Pt3D square[] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  SlabClass slab(4, square, -1.0, 0.0);
  EXPECT_NE(slab.data.body, nullptr) << "a negative thickness sweeps the other way";
  SlabClass drafted(4, square, 1.0, 60.0);
  EXPECT_EQ(drafted.data.body, nullptr) << "a draft closing the top is refused";
}

TEST_F(SlabToolTest, ProfileToolsTakeTenMillimetreSizesInMetricDocuments) {
  struct Case {
    LengthUnit unit;
    double size;  // 0: the inch values stay
  } const cases[] = {{kUnitMillimetre, 10 / 25.4}, {kUnitCentimetre, 10 / 25.4}, {kUnitInch, 0}, {kUnitMetre, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    const ScopedDocumentUnit unit(c.unit);
    gPipeRadius = 0.5, gRibThickness = gRibThickness2 = gThinThickness = 0.1;
    gExtrudeVector = {0.25, 0, 1}, gExtrudeLength = 1;
    SetSolidCurveToolUnitDefaults();
    const double thin = c.size ? c.size : 0.1;
    EXPECT_NEAR(gPipeRadius, c.size ? c.size : 0.5, 1e-12);
    EXPECT_NEAR(gRibThickness, thin, 1e-12);
    EXPECT_NEAR(gRibThickness2, thin, 1e-12);
    EXPECT_NEAR(gThinThickness, thin, 1e-12);
    EXPECT_NEAR(gExtrudeVector.z, c.size ? c.size : 1, 1e-12);
    EXPECT_NEAR(gExtrudeLength, c.size ? c.size : 1, 1e-12);
    EXPECT_EQ(gExtrudeVector.x, 0.25) << "X and Y are not touched";
  }
}

}  // namespace
