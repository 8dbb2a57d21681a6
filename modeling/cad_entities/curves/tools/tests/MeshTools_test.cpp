// The mesh tools driven by scripted clicks in a drawing window of 10 pixels
// per unit (client (0, 300) is the model origin): node meshes, meshes
// through picked lines and strips swept from them, each one undo step; typed
// counts at their bounds; a count change undone alone after an unrelated
// step was undone.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/FoundationPrefs.h"
#include "base/LastToolOptions.h"
#include "base/LengthUnits.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/tools/MeshTools.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "undo/UndoManager.h"

namespace {

// Exercises the mesh commands from input to undo: a test queues clicks and keys, calls the tool
// function that reads them, and then inspects the meshes in the entity list. Typed values skip the
// queue and go straight to the entry bar handlers, which act on the meshes the tools made before.
// Tools and handlers share global counts, a vector and a spacing option, so the fixture gives
// these known values before a test. Beeps are summed in a global because the listener captures
// nothing.
int gMeshToolsBeeps = 0;

// Two lines of the window's list: A (5,5)-(15,5) at client y 250 and
// B (5,10)-(15,10) at client y 200.
class MeshToolTest : public ToolInputTest {
 protected:
  // The selection pointer is redirected to the fixture's own set, and TearDown puts the old one
  // back. If one of the fatal assertions fails, neither line is made and gtest skips the test
  // body, but TearDown still runs.
  void SetUp() override {
    ToolInputTest::SetUp();
    savedSelect_ = gSelect;
    gSelect = &set_;
    CreateDataEntryBar();
    gMeshSampleCount = 25;
    gMeshExtrudeVector = {1, 0, 0};
    gCMeshOption = 1.0;
    gMeshToolsBeeps = 0;
    SetBeepListener([](int count) { gMeshToolsBeeps += count; });
    ASSERT_NE(gEntList, nullptr);
    ASSERT_NE(static_cast<UndoManager*>(gUndo), nullptr);
    a = AddLine({5, 5, 0}, {15, 5, 0});
    b = AddLine({5, 10, 0}, {15, 10, 0});
  }
  // The bar's handler is cleared before the bar is destroyed, and the selection is emptied before
  // the old pointer returns and the base class tears down.
  void TearDown() override {
    SetBeepListener(nullptr);
    DataEntryBar_SetHandler(nullptr, 0);
    DestroyDataEntryBar();
    set_.DeselectAll(0);
    gSelect = savedSelect_;
    ToolInputTest::TearDown();
  }
  // No undo group is opened here, so the undo steps a test takes back are those of the tools or
  // ones it opens itself.
  static LineClass* AddLine(const Pt3D& p, const Pt3D& q) {
    LineClass* line = LineClass::ConstructFromTwoPoints(p, q);
    line->Regenerate();
    gEntList->Append(line);
    line->ComputeExtents(17);
    return line;
  }
  // Undo flags an entity as deleted but leaves it in the list, so flagged ones are skipped here.
  // Pointers taken earlier can therefore still be read after an undo.
  static std::vector<MeshClass*> Meshes() {
    std::vector<MeshClass*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* m = dynamic_cast<MeshClass*>(e->GetEnt()); m && !m->Header.Deleted) out.push_back(m);
    return out;
  }
  // A model point as a click.
  void ClickAt(double x, double y) { Click(static_cast<int>(x * 10), static_cast<int>(300 - y * 10)); }
  // Calls the count handler as if one integer field had been typed. The texts start zeroed and at
  // most size - 1 characters are copied, so the field stays terminated.
  static void TypeCount(const char* text) {
    DataEntryTexts texts{};
    std::strncpy(texts[0], text, kDataEntryTextSize - 1);
    const std::uint8_t kinds[1] = {DataEntryKind::kInteger};
    OnMeshCountValue(texts, kinds, 0, 0);
  }
  // A mesh through A and B, bound to the bar.
  MeshClass* MeshThroughBothLines() {
    // Client (100, 250) is model (10, 5), the middle of A, and (100, 200) is (10, 10), the middle
    // of B.
    Click(100, 250);
    Click(100, 200);
    EXPECT_EQ(MeshFromCurvesOnce(), 1);
    const std::vector<MeshClass*> made = Meshes();
    // Null unless exactly one live mesh exists, so a caller that makes several must flag the
    // earlier ones deleted first.
    return made.size() == 1 ? made[0] : nullptr;
  }

  SelectSet set_;
  SelectSet* savedSelect_ = nullptr;
  LineClass* a = nullptr;
  LineClass* b = nullptr;
};

TEST_F(MeshToolTest, NodeMeshesTakeThreeOrFourNodesAndNothingLess) {
  struct Case {
    const char* what;
    short nodes;
    int clicks;
    bool enter;
    int vertices;  // 0: no mesh
  } const cases[] = {
      {"three nodes", 3, 3, false, 3},
      {"four nodes", 4, 4, false, 4},
      {"four-node pass ended after three", 4, 3, true, 3},
      {"ended after two", 3, 2, true, 0},
      {"ended after one", 4, 1, true, 0},
  };
  // Corners of a square in order around it, so three make a triangle and four one uncrossed face.
  // They start at x = 20, clear of lines A and B, which end at x = 15.
  const Pt3D nodes[] = {{20, 5, 0}, {30, 5, 0}, {30, 15, 0}, {20, 15, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (MeshClass* m : Meshes()) m->Header.Deleted = 1;
    for (int i = 0; i < c.clicks; ++i) ClickAt(nodes[i].x, nodes[i].y);
    if (c.enter) Char(13);
    const short made = MeshFromNodesOnce(c.nodes);
    Drain();
    const std::vector<MeshClass*> meshes = Meshes();
    if (c.vertices == 0) {
      EXPECT_EQ(made, 0);
      EXPECT_TRUE(meshes.empty());
      continue;
    }
    ASSERT_EQ(made, 1);
    ASSERT_EQ(meshes.size(), 1u);
    MeshClass* mesh = meshes[0];
    EXPECT_EQ(mesh->Header.SubType, MeshSubtype::kExplicit);
    EXPECT_EQ(mesh->Data.NumVertices, c.vertices);
    EXPECT_EQ(mesh->Data.NumFaces, 1);
    ASSERT_EQ(set_.Count(), 1);
    EXPECT_EQ(set_.SelList()[0].Entity, mesh) << "the new mesh is selected alone";
    gUndo->PerformUndo(0);
    EXPECT_TRUE(Meshes().empty()) << "one undo takes the mesh away";
  }
}

TEST_F(MeshToolTest, AMeshThroughPickedCurvesHasARowBetweenEachPair) {
  struct Case {
    double option;
    // The mode expected once the fraction is cut off, 4.9 giving 4. Zero marks an option that
    // falls back to mode 1, as 7.0 does.
    std::int16_t spacing;
  } const cases[] = {{1.0, 1}, {3.0, 3}, {4.9, 4}, {7.0, 0}};
  for (const Case& c : cases) {
    // Meshes are not undone between rows here. Without this the second row would find two live
    // meshes and the helper would return null.
    for (MeshClass* m : Meshes()) m->Header.Deleted = 1;
    gCMeshOption = c.option;
    MeshClass* mesh = MeshThroughBothLines();
    ASSERT_NE(mesh, nullptr) << c.option;
    EXPECT_EQ(mesh->Header.SubType, MeshSubtype::kCurvesSpaced);
    EXPECT_EQ(mesh->Data.RowCount, 2);
    EXPECT_EQ(mesh->Data.SampleCount, 25);
    EXPECT_EQ(mesh->Data.NumFaces, 24) << "24 quadrilaterals between 25 samples of two curves";
    EXPECT_EQ(mesh->Data.SpacingMode, c.spacing == 0 ? 1 : c.spacing) << c.option;
    EntData* first = nullptr;
    ASSERT_TRUE(LINK_GetPLink(mesh->Links, LINK_MESH_CURVES, 1, &first));
    EXPECT_EQ(first, a) << "rows follow the picking order";
    EXPECT_EQ(DataEntryBar_GetEntity(0), mesh) << "typed counts act on the new mesh";
  }
}

// A mesh needs two rows of samples, so a single picked curve must leave nothing behind, not a mesh
// of one row.
TEST_F(MeshToolTest, OneCurveMakesNoMesh) {
  Click(100, 250);
  Char(kKeyEsc);
  EXPECT_EQ(MeshFromCurvesOnce(), 0);
  EXPECT_TRUE(Meshes().empty());
}

TEST_F(MeshToolTest, TypedCountsAreTakenOnlyWithinTheirBounds) {
  MeshClass* mesh = MeshThroughBothLines();
  ASSERT_NE(mesh, nullptr);
  // Rows build on each other: a value not taken leaves the count of the row before. The sign is
  // dropped and the fraction cut, so -6.7 gives 6, while -1.9 gives 1, which is below two and
  // ignored without a beep. Values too large or not numeric beep once. 4294967298 is 2^32 + 2 and
  // would pass as 2 if it were narrowed to 32 bits before the check.
  struct Case {
    const char* typed;
    int count;  // in force afterwards
    int beeps;
  } const cases[] = {
      {"10", 10, 0},     {"1", 10, 0},     {"0", 10, 0},       {"-1.9", 10, 0},  {"2", 2, 0},
      {"-6.7", 6, 0},    {"1e300", 6, 1},  {"nan", 6, 1},      {"inf", 6, 1},    {"word", 6, 1},
      {"100001", 6, 1},  {"4294967298", 6, 1}, {"3.99", 3, 0},
  };
  for (const Case& c : cases) {
    gMeshToolsBeeps = 0;
    TypeCount(c.typed);
    EXPECT_EQ(gMeshSampleCount, c.count) << c.typed;
    EXPECT_EQ(mesh->Data.SampleCount, c.count) << c.typed;
    // The face count shows that the mesh was rebuilt and did not merely store the number: 10
    // samples on two rows give 9 faces.
    EXPECT_EQ(mesh->Data.NumFaces, c.count - 1) << c.typed;
    EXPECT_EQ(gMeshToolsBeeps, c.beeps) << c.typed;
  }
  EXPECT_EQ(MeshSampleCountFrom(kMaxMeshSamples), kMaxMeshSamples);
  // The limit applies after the fraction is cut, so half above it still gives the limit, while one
  // above gives 0, the answer for a refused value.
  EXPECT_EQ(MeshSampleCountFrom(kMaxMeshSamples + 0.5), kMaxMeshSamples);
  EXPECT_EQ(MeshSampleCountFrom(kMaxMeshSamples + 1), 0);
}

TEST_F(MeshToolTest, ACountChangeIsUndoneAloneAfterAnUnrelatedStepWasUndone) {
  MeshClass* mesh = MeshThroughBothLines();
  ASSERT_NE(mesh, nullptr);
  // An unrelated step: a line made and undone again.
  LineClass* other = AddLine({0, 20, 0}, {5, 20, 0});
  gUndo->BeginGroup("line", 1);
  // Records the line in the open group so that undoing the group flags it deleted, as the
  // assertion below confirms.
  other->UndoAction(3, 0);
  gUndo->CloseGroup();
  gUndo->PerformUndo(0);
  ASSERT_TRUE(other->Header.Deleted);

  // The change needs an undo group of its own. Had it joined the group that created the mesh, the
  // first undo below would remove the mesh instead of restoring 25 samples.
  TypeCount("10");
  EXPECT_EQ(mesh->Data.NumFaces, 9);
  gUndo->PerformUndo(0);
  EXPECT_EQ(mesh->Data.SampleCount, 25) << "the change is taken back";
  EXPECT_EQ(mesh->Data.NumFaces, 24);
  EXPECT_FALSE(mesh->Header.Deleted) << "the mesh itself stays";
  EXPECT_TRUE(other->Header.Deleted) << "the unrelated step is not touched";
  gUndo->PerformUndo(0);
  EXPECT_TRUE(Meshes().empty()) << "the next undo takes the mesh away";
}

TEST_F(MeshToolTest, ExtrusionNeedsBothPointsOfTheVector) {
  struct Case {
    const char* what;
    std::vector<Pt3D> vectorClicks;
    bool enter;
    int meshes;
  } const cases[] = {
      {"two points", {{25, 20, 0}, {25, 23, 0}}, false, 1},
      {"ended after one point", {{25, 20, 0}}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (MeshClass* m : Meshes()) m->Header.Deleted = 1;
    // The curve to sweep is picked first, at the middle of A; the clicks after it give the start
    // and end of the vector.
    Click(100, 250);
    for (const Pt3D& p : c.vectorClicks) ClickAt(p.x, p.y);
    if (c.enter) Char(13);
    MeshExtrudeOnce();
    Drain();
    const std::vector<MeshClass*> meshes = Meshes();
    ASSERT_EQ(static_cast<int>(meshes.size()), c.meshes);
    if (c.meshes == 0) continue;
    MeshClass* mesh = meshes[0];
    EXPECT_EQ(mesh->Header.SubType, MeshSubtype::kExtrusion);
    // From (25, 20) to (25, 23) the clicked vector is (0, 3, 0).
    EXPECT_NEAR(mesh->Data.ExtrudeVector.y, 3, 1e-9);
    EXPECT_EQ(mesh->Data.NumFaces, 24) << "a strip between 25 samples and the same moved";
    EXPECT_EQ(LastExtrudedMeshes(), std::vector<MeshClass*>{mesh});
    EXPECT_EQ(gMeshExtrudeVector.x, 1) << "the stored vector is not changed by the clicks";
  }
}

TEST_F(MeshToolTest, TypedVectorAndCountRebuildTheLastStripsOnce) {
  Click(100, 250);
  ClickAt(25, 20);
  ClickAt(25, 23);
  MeshExtrudeOnce();
  Drain();
  const std::vector<MeshClass*> strips = LastExtrudedMeshes();
  ASSERT_EQ(strips.size(), 1u);
  MeshClass* strip = strips[0];
  // Types a vector and a count together. With flag 1 the handler only stores the values in the
  // globals; with 0 it also rebuilds the last strips.
  const auto type = [](const char* x, const char* y, const char* z, const char* count, std::int16_t flag) {
    DataEntryTexts texts{};
    const char* given[] = {x, y, z, count};
    for (int i = 0; i < 4; ++i) std::strncpy(texts[i], given[i], kDataEntryTextSize - 1);
    const std::uint8_t kinds[4] = {DataEntryKind::kDirectionX, DataEntryKind::kDirectionY,
                                   DataEntryKind::kDirectionZ, DataEntryKind::kInteger};
    OnMeshExtrudeBarValues(texts, kinds, 0, flag);
  };
  // One bad field refuses the whole entry: the count 9 is valid, yet 25 stays in force.
  type("0", "0", "nan", "9", 0);
  EXPECT_EQ(gMeshToolsBeeps, 1) << "a vector that is not a number is refused";
  EXPECT_EQ(gMeshSampleCount, 25);
  type("0", "0", "4", "9", 1);
  EXPECT_EQ(gMeshExtrudeVector.z, 4) << "values handed over by the tool loop are stored";
  EXPECT_EQ(strip->Data.SampleCount, 25) << "but change no mesh";
  // These values equal the ones already stored, so the rebuild must not depend on the globals
  // changing.
  type("0", "0", "4", "9", 0);
  EXPECT_EQ(strip->Data.SampleCount, 9);
  EXPECT_EQ(strip->Data.ExtrudeVector.z, 4);
  EXPECT_EQ(strip->Data.NumFaces, 8);
  EXPECT_TRUE(LastExtrudedMeshes().empty()) << "a second change needs a new extrusion";
  // The list of last strips is empty by now, so neither 5 nor 12 reaches the strip.
  type("0", "0", "5", "12", 0);
  EXPECT_EQ(strip->Data.SampleCount, 9);
  gUndo->PerformUndo(0);
  EXPECT_EQ(strip->Data.SampleCount, 25) << "the change was one undo step";
  EXPECT_NEAR(strip->Data.ExtrudeVector.y, 3, 1e-9);
}

TEST_F(MeshToolTest, TheFirstRunOffersTenMillimetresInMetricDocuments) {
  struct Case {
    LengthUnit unit;
    double x;
  } const cases[] = {{kUnitInch, 1}, {kUnitMillimetre, 10 / 25.4}, {kUnitCentimetre, 10 / 25.4}};
  for (const Case& c : cases) {
    zolUnitPrefsGroup units;
    units.UnitType = c.unit;
    FoundationPrefs prefs;
    prefs.unit = &units;
    // The published preferences point at a local of this loop pass, so the earlier ones must be
    // put back before the pass ends.
    const FoundationPrefs before = PublishFoundationPrefs(prefs);
    gMeshExtrudeVector = {1, 0, 0};
    gMeshDefaultsPending = 1;
    // Set beforehand so that the command ends without waiting for input, after it has applied the
    // defaults. Lengths are kept in inches, so 10 mm becomes 10 / 25.4, about 0.394.
    ToolChanged = 1;
    MeshToolCommand();
    ToolChanged = 0;
    PublishFoundationPrefs(before);
    EXPECT_NEAR(gMeshExtrudeVector.x, c.x, 1e-12) << c.unit;
    EXPECT_EQ(gMeshDefaultsPending, 0);
  }
}

}  // namespace
