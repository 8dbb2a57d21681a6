// The surface primitive tools on scripted input: two clicks make one closed
// object of edge copies, caps, sides, linked copies and a group as one undo
// step; a size typed after the base finishes the object on it; typed values
// replace only the tool's own last object; degenerate input and failed
// surfaces leave nothing behind.
#include "cad_entities/surfaces/tools/SurfacePrimitiveTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "cad_entities/curves/CurveNetworkSurfaces.h"
#include "cad_entities/solids/tools/PrimitiveToolFrame.h"
#include "cad_entities/surfaces/SurfaceBuilders.h"
#include "cad_entities/surfaces/tools/SurfacePrimitiveBuilds.h"
#include "cad_entities/surfaces/tools/tests/SurfaceToolFixture.h"

namespace {

constexpr double kPi = std::numbers::pi;

class SurfacePrimitiveToolsTest : public SurfaceToolTest {
 protected:
  void SetUp() override {
    SurfaceToolTest::SetUp();
    gSurfPrimRadius = gSurfPrimHeight = gSurfBlockLength = gSurfBlockWidth = 1.0;
    gSurfPyramidSides = 6;
    gSurfCylinderFirstRun = gSurfBlockFirstRun = gSurfPyramidFirstRun = 0;
  }
};

struct ToolCase {
  const char* name;
  void (*tool)();
  Handler handler;
  Counts made;
  double area;
  Pt3D inside;  // of the object made from clicks at (10, 10) and (20, 10)
};

// Hexagon of radius 1 under an apex 10 above its centre.
const double kPyramidArea = 1.5 * std::sqrt(3.0) + 6 * 0.5 * std::sqrt(100 + 0.75);

const ToolCase kTools[] = {
    {"cylinder", SurfCylinderTool, SurfCylinderTool_OnEntry, {2, 3, 3, 1, 0}, 2 * kPi + 20 * kPi, {15, 10, 0}},
    {"block", SurfBlockTool, SurfBlockTool_OnEntry, {8, 6, 6, 1, 0}, 2 + 4 * 10, {15, 10, 0}},
    {"sphere", SurfSphereTool, SurfSphereTool_OnEntry, {1, 1, 0, 0, 0}, 4 * kPi * 100, {10, 10, 0}},
    {"pyramid", SurfPyramidTool, SurfPyramidTool_OnEntry, {12, 7, 7, 1, 0}, kPyramidArea, {12.5, 10, 0}},
};

TEST_F(SurfacePrimitiveToolsTest, TwoClicksMakeOneClosedObjectThatOneUndoTakesAway) {
  for (const ToolCase& t : kTools) {
    SCOPED_TRACE(t.name);
    gEntList->DeleteAll();
    gUndo->ClearAll();
    std::vector<JournalRecord> r;
    ClickModel(r, 10, 10);
    ClickModel(r, 20, 10);
    Esc(r);
    Play(r, t.tool);
    EXPECT_EQ(Count(), t.made);
    EXPECT_NEAR(SurfaceArea(), t.area, 1e-3 * t.area) << "sides paired with the wrong edges";
    EXPECT_EQ(InwardSurfaces(t.inside), 0);
    EXPECT_EQ(gUndo->CountUndoGroups(), 1);
    gUndo->PerformUndo(0);
    EXPECT_EQ(Count(), Counts{});
    EXPECT_TRUE(boxes.empty());
  }
}

// A size typed with the pointer still on the base just clicked, and Enter,
// finish the object there, as the second click would; the click after it
// begins the next object, which Esc gives up.
TEST_F(SurfacePrimitiveToolsTest, ASizeTypedWithThePointerStillOnTheBaseFinishesTheObjectThere) {
  struct Case {
    const char* what;
    void (*tool)();
    double area;  // of the object 1 high on the base at (10, 10)
  } const cases[] = {
      {"cylinder: its diameter", SurfCylinderTool, 2 * kPi * 1.5 * 1.5 + 3 * kPi},
      {"block: its length", SurfBlockTool, 2 * 3 + 2 * (3 + 1)},
      // A hexagon of radius 1.5 and its six sides up to the apex.
      {"pyramid: its diameter", SurfPyramidTool,
       3 * std::sqrt(3.0) * 2.25 / 2 + 6 * 0.5 * 1.5 * std::sqrt(1 + 27.0 / 16)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gEntList->DeleteAll();
    gUndo->ClearAll();
    DataEntryBar_Update(nullptr);
    std::vector<JournalRecord> r;
    ClickModel(r, 10, 10);
    for (const std::uintptr_t key : {std::uintptr_t{'3'}, std::uintptr_t{13}})
      r.push_back(Record(plat::WM_CHAR, 100, 200, time_ += 40, key));
    ClickModel(r, 20, 10);
    Esc(r);
    Play(r, c.tool);
    EXPECT_EQ(Count().groups, 1) << "one object, not a second one from the same base";
    EXPECT_NEAR(SurfaceArea(), c.area, 1e-3 * c.area) << "of the size typed";
    Pt3D low{1e9, 1e9, 1e9}, high{-1e9, -1e9, -1e9};
    // The surfaces' bounds are added to those given.
    ForEachLive([&](EntData* d) {
      if (dynamic_cast<ASurfClass*>(d) && !IsCopy(d)) d->GetExtents(0, &low, &high);
    });
    EXPECT_NEAR((low.x + high.x) / 2, 10, 1e-3) << "on the base clicked, not the bar's start";
    EXPECT_NEAR(high.z - low.z, 1, 1e-3) << "standing up from the base";
  }
}

// Typed values make an object, then replace it; the tool takes back its own
// last step only while it is the latest one.
TEST_F(SurfacePrimitiveToolsTest, TypedValuesReplaceOnlyTheToolsOwnLastObject) {
  const std::vector<const char*> first[] = {
      {"0", "0", "0", "0", "0", "5", "2"},
      {"0", "0", "0", "0", "0", "5", "2", "3"},
      {"0", "0", "0", "0", "0", "5"},
      {"0", "0", "0", "0", "0", "5", "2", "4"},
  };
  const std::vector<const char*> second[] = {
      {"1", "0", "0", "0", "0", "6", "3"},
      {"1", "0", "0", "0", "0", "6", "3", "4"},
      {"1", "0", "0", "0", "0", "6"},
      {"1", "0", "0", "0", "0", "6", "3", "5"},
  };
  for (std::size_t i = 0; i < std::size(kTools); ++i) {
    const ToolCase& t = kTools[i];
    SCOPED_TRACE(t.name);
    gEntList->DeleteAll();
    gUndo->ClearAll();
    DataEntryBar_Update(nullptr);
    Type(t.handler, first[i]);
    const Counts one = Count();
    ASSERT_GT(one.surfaces, 0);
    Type(t.handler, second[i]);
    EXPECT_EQ(gUndo->CountUndoGroups(), 1) << "the first object's step was taken back";
    const Counts replaced = Count();
    EXPECT_EQ(replaced.groups, one.groups);
    EXPECT_EQ(replaced.copies, one.copies + (i == 3 ? 1 : 0)) << "five sides instead of four";

    // Another step after the tool's own: typed values leave both.
    auto* other = new SurfClass;
    gEntList->Append(other);
    RecordPrimitiveUndo(other, 5716, 3);
    Type(t.handler, first[i]);
    EXPECT_FALSE(other->Header.Deleted) << "another command's step was undone";
    EXPECT_EQ(gUndo->CountUndoGroups(), 3);
  }
}

TEST_F(SurfacePrimitiveToolsTest, DegenerateInputMakesNothing) {
  struct Case {
    const char* what;
    void (*tool)();
    Handler handler;
    std::vector<const char*> typed;  // empty: two clicks at one point
    std::size_t boxes;
  } const cases[] = {
      {"cylinder at one point", SurfCylinderTool, nullptr, {}, 1},
      {"block at one point", SurfBlockTool, nullptr, {}, 1},
      {"sphere at one point", SurfSphereTool, nullptr, {}, 1},
      {"pyramid at one point", SurfPyramidTool, nullptr, {}, 1},
      {"cylinder of no diameter", nullptr, SurfCylinderTool_OnEntry, {"0", "0", "0", "0", "0", "5", "0"}, 0},
      {"cylinder of no height", nullptr, SurfCylinderTool_OnEntry, {"0", "0", "0", "0", "0", "0", "2"}, 0},
      {"comma decimal", nullptr, SurfCylinderTool_OnEntry, {"0", "0", "0", "0", "0", "5", "2,5"}, 0},
      {"text after the number", nullptr, SurfBlockTool_OnEntry, {"0", "0", "0", "0", "0", "5", "2mm", "1"}, 0},
      {"empty field", nullptr, SurfSphereTool_OnEntry, {"0", "0", "", "0", "0", "5"}, 0},
      {"sphere of no radius", nullptr, SurfSphereTool_OnEntry, {"0", "0", "0", "0", "0", "0"}, 0},
      {"two sides", nullptr, SurfPyramidTool_OnEntry, {"0", "0", "0", "0", "0", "5", "2", "2"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gEntList->DeleteAll();
    gUndo->ClearAll();
    boxes.clear();
    DataEntryBar_Update(nullptr);
    if (c.tool) {
      std::vector<JournalRecord> r;
      ClickModel(r, 10, 10);
      ClickModel(r, 10, 10);
      Esc(r);
      Play(r, c.tool);
    } else {
      Type(c.handler, c.typed);
    }
    EXPECT_EQ(Count(), Counts{});
    EXPECT_TRUE(gUndo->IsUndoEmpty());
    EXPECT_EQ(boxes.size(), c.boxes);
  }
  EXPECT_EQ(gSurfPyramidSides, 6);
  EXPECT_EQ(BuildSurfPyramid({0, 0, 0}, {0, 0, 5}, 1, kMostPyramidSides + 1).refusal, SurfPrimRefusal::kSides);
}

// A surface the kernel cannot build takes the whole object back.
TEST_F(SurfacePrimitiveToolsTest, AFailedSurfaceTakesTheObjectBackWithAMessage) {
  const SurfaceBuilder skin = SurfaceBuilderFor(ASURF_SKIN);
  SetSurfaceBuilder(ASURF_SKIN, [](ASurfClass*) { return false; });
  std::vector<JournalRecord> r;
  ClickModel(r, 10, 10);
  ClickModel(r, 20, 10);
  Esc(r);
  Play(r, SurfCylinderTool);
  SetSurfaceBuilder(ASURF_SKIN, skin);
  EXPECT_EQ(Count(), Counts{});
  EXPECT_TRUE(gUndo->IsUndoEmpty());
  EXPECT_EQ(boxes.size(), 1u);
}

}  // namespace
