// The rebuild groups as the frame runs them: solids of every group follow
// their moved inputs, failures keep the old body and mark the solid failed,
// subtypes nothing can build keep what they have, and texts are built glyph
// by glyph.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/ProfileBodies.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidDerivedRebuilds.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidPipe.h"
#include "cad_entities/solids/SolidProfilePaths.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/SolidImprint.h"
#include "cad_entities/solids/SolidShells.h"
#include "cad_entities/solids/SolidSplitSource.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Booleans.h"
#include "acis/TopologyIds.h"
#include "kernel/FaceQueries.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "testing/log_capture.h"

namespace {

// Feature() gives this link type to its first source, the one the solid starts from; the sources
// after it get the input link below.
constexpr std::uint8_t kSolidRebuildGroupsStateLink = 4;
constexpr std::uint8_t kSolidRebuildGroupsInputLink = 1;

// Returns -1 when the entity has no body or the body cannot be measured, so a missing body never
// passes for one of volume 0. The pipe test expects that -1.
double SolidRebuildGroupsVolume(EntData* e) {
  double v = -1;
  kern::Body* body = GetAcisEntity(e);
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

// Each test runs with the real operations installed in the shared rebuild table. Whatever a test
// changes outside the document, the table and the two callbacks, is put back in TearDown, so tests
// do not depend on their order.
class RebuildGroupsTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    // Copied before the install, since SolidRebuildGroupsTable() hands out the table itself and
    // the next line overwrites its entries.
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
  }
  void TearDown() override {
    // The curves only borrow bodies that wires_ owns. They let go of them before the base
    // teardown, so no entity still points at a wire when the document is taken down.
    for (CurveClass* curve : curves_) curve->kernelEntity = nullptr;
    SetTextOutlineSource(nullptr);
    SetLinkedCopyRefresh(nullptr);
    SolidRebuildGroupsTable() = saved_;
    KernelDocumentTest::TearDown();
  }
  // Links the sources in the order given, and that order carries meaning: the first is the base,
  // profile or outer solid, the later ones are tools, path curves or inner solids. An empty list
  // makes a solid without inputs.
  SolidClass* Feature(std::uint8_t subtype, std::uint8_t kind, const std::vector<EntData*>& sources) {
    auto* s = new SolidClass;
    s->Header.SubType = subtype;
    list_.Append(s);
    bool first = true;
    for (EntData* source : sources) {
      LINK_AddLink(source, s, kind, 0, first ? kSolidRebuildGroupsStateLink : kSolidRebuildGroupsInputLink);
      first = false;
    }
    return s;
  }
  // A unit cube far away, the body failures must leave.
  kern::Body* GiveOldBody(SolidClass* feature) {
    // BlockSolid puts its block in the document's list as well, which is why the text test counts
    // one entity more than it makes itself.
    CopyAcisEntity(BlockSolid({50, 0, 0}, {51, 1, 1}), feature, 1);
    return GetAcisEntity(feature);
  }
  void Reshape(SolidClass* input, const kern::Pt& low, const kern::Pt& high) {
    kern::BodyPtr body;
    ASSERT_TRUE(kern::Block(low, high, body).ok());
    // The entity takes over the body here, hence release(). Only the body behind the link changes;
    // the links to features stay as they are.
    ReplaceAcisEntity(input, body.release(), 1);
  }
  EntData* Line(const Pt3D& a, const Pt3D& b) {
    auto* curve = new CurveClass;
    wires_.push_back(MakePolylineWire({a, b}, false));
    // The raw pointer stays good while wires_ grows: growth moves the owning pointers, not the
    // bodies they own.
    curve->kernelEntity = wires_.back().get();
    curves_.push_back(curve);
    list_.Append(curve);
    return curve;
  }
  EntData* Text() {
    auto* text = new EntData;
    text->Header.SetKind(EntKind::kText);
    list_.Append(text);
    return text;
  }
  // A flat square sheet in the z = 0 plane, held by a solid.
  SolidClass* SquareSheet(double size, double z = 0) {
    kern::BodyPtr wire = MakePolylineWire({{0, 0, z}, {size, 0, z}, {size, size, z}, {0, size, z}}, true);
    auto* sheet = new SolidClass;
    // Covering the closed wire makes the square a face of size * size, so a sweep of
    // SquareSheet(1) has a volume equal to its length.
    ReplaceAcisEntity(sheet, CoverProfileWire(wire.get(), {0, 0, 1}).release(), 1);
    list_.Append(sheet);
    return sheet;
  }

  SolidRebuildGroups saved_;
  std::vector<kern::BodyPtr> wires_;
  std::vector<CurveClass*> curves_;
};

// One feature and its volume before and after the base grows. param0 and s1 go to params[0] and S1
// and mean whatever the row's subtype takes them for.
struct FollowRow {
  const char* name;
  std::uint8_t subtype;
  std::uint8_t kind;
  bool withTool;
  double param0;
  std::int16_t s1;
  double before, after;
};

// The base (0,0,0)-(10,10,10) grows to 20 high; the tool is
// (5,0,5)-(15,10,25).
TEST_F(RebuildGroupsTest, FeaturesFollowTheirGrownBase) {
  // The tool holds 10 * 10 * 20 = 2000. It shares 5 * 10 * 5 = 250 with the low base and 5 * 10 *
  // 15 = 750 with the grown one, so the union goes from 1000 + 2000 - 250 = 2750 to 2000 + 2000 -
  // 750 = 3250. A wall of 1 leaves a core of 8 * 8 * 8, later 8 * 8 * 18: the shell is the block
  // less that core, the thickened solid is the core alone.
  const FollowRow rows[] = {
      {"union", 200, LINK_SOLID_UNION, true, 0, 0, 2750, 3250},
      {"subtraction", 201, LINK_SOLID_SUBTRACT, true, 0, 0, 750, 1250},
      {"intersection", 202, LINK_SOLID_INTERSECT, true, 0, 0, 250, 750},
      {"closed shell", kShellSubtype, LINK_SOLID_SHELL, false, 1, 0, 1000 - 512, 2000 - 8 * 8 * 18},
      {"thicken shrinks the solid", kThickenSubtype, LINK_SOLID_THICKEN, false, 1, 2, 512, 8 * 8 * 18},
  };
  for (const FollowRow& row : rows) {
    SCOPED_TRACE(row.name);
    SolidClass* base = BlockSolid({0, 0, 0}, {10, 10, 10});
    std::vector<EntData*> sources{base};
    // The tool must come second: a subtraction with the two exchanged would leave 2000 - 250 =
    // 1750, not 750.
    if (row.withTool) sources.push_back(BlockSolid({5, 0, 5}, {15, 10, 25}));
    SolidClass* feature = Feature(row.subtype, row.kind, sources);
    feature->data.params[0] = row.param0;
    feature->data.S1 = row.s1;
    ASSERT_EQ(feature->Rebuild(), 1);
    EXPECT_NEAR(SolidRebuildGroupsVolume(feature), row.before, 1e-3 * row.before);
    Reshape(base, {0, 0, 0}, {10, 10, 20});
    // Set by hand, so the second rebuild does not rest on Reshape having marked anything.
    feature->Header.OutOfDate = 1;
    ASSERT_EQ(feature->Rebuild(), 1);
    EXPECT_NEAR(SolidRebuildGroupsVolume(feature), row.after, 1e-3 * row.after);
    EXPECT_EQ(feature->data.rebuildState, SolidData::kRebuildNormal);
  }
}

// make is a function rather than a finished solid, so each row's entities are created only when
// its turn comes, inside its own trace.
struct KeepRow {
  const char* name;
  std::function<SolidClass*()> make;
  bool withOldBody;
  short result;
};

TEST_F(RebuildGroupsTest, FailuresAndUnbuildableSubtypesKeepTheOldBody) {
  // Result 0 is a subtype that has a builder but lacks a usable input, or a solid left with no
  // body at all. Result 1 is a subtype with nothing to run that still has its body: the same
  // subtype gives 1 with the old body and 0 without.
  const KeepRow rows[] = {
      {"union without a tool", [this] {
         return Feature(200, LINK_SOLID_UNION, {BlockSolid({0, 0, 0}, {1, 1, 1})});
       }, true, 0},
      {"hole whose placement is itself", [this] {
         SolidClass* hole = Feature(212, LINK_SOLID_HOLE, {BlockSolid({0, 0, 0}, {10, 10, 10})});
         hole->data.auxIndex = hole->data.auxValue = 3;
         return hole;
       }, true, 0},
      {"shell core whose inner solid lies outside", [this] {
         return Feature(kShellCoreSubtype, LINK_SOLID_SHELL_CORE,
                          {BlockSolid({0, 0, 0}, {10, 10, 10}), BlockSolid({20, 0, 0}, {30, 10, 10})});
       }, true, 0},
      {"feature array without its feature", [this] {
         return Feature(251, LINK_SOLID_FEATURE_ARRAY, {});
       }, true, 0},
      {"body solid", [this] { return Feature(kSolidSubtypeBodySolid, 0, {}); }, true, 1},
      {"body solid without a body", [this] { return Feature(kSolidSubtypeBodySolid, 0, {}); },
       false, 0},
      {"unlisted subtype", [this] { return Feature(17, 0, {}); }, true, 1},
      {"unlisted subtype without a body", [this] { return Feature(17, 0, {}); }, false, 0},
      {"bend without its inputs", [this] {
         return Feature(50, 0, {});
       }, true, 0},
      {"deform without its base", [this] { return Feature(244, 0, {}); }, true, 0},
      {"sketch solid", [this] { return Feature(kSolidSubtypeSketchSolid, 0, {}); }, true, 1},
      {"linked copy while no refresh is installed", [this] {
         return Feature(kSolidSubtypeLinkedCopy, LINK_COPY, {BlockSolid({0, 0, 0}, {1, 1, 1})});
       }, true, 1},
      {"two-rail sweep", [this] { return Feature(245, 0, {}); }, false, 0},
  };
  for (const KeepRow& row : rows) {
    SCOPED_TRACE(row.name);
    SolidClass* feature = row.make();
    kern::Body* old = row.withOldBody ? GiveOldBody(feature) : nullptr;
    zoltest::LogCapture log(Log::Level::Warning);
    EXPECT_EQ(feature->Rebuild(), row.result);
    // Compares addresses: the very same body must remain, not an equal copy. In rows without an
    // old body both sides are null, so a failed rebuild must not leave a partial body either.
    EXPECT_EQ(GetAcisEntity(feature), old);
    if (old) {
      // The address alone would not show a body changed in place; the unit cube's volume does.
      EXPECT_NEAR(SolidRebuildGroupsVolume(feature), 1, 1e-9);
    }
    // The failed state goes with result 0 in both directions, so a kept body with result 1 must
    // not be marked failed.
    EXPECT_EQ(feature->data.rebuildState == SolidData::kRebuildFailed, row.result == 0);
  }
}

TEST_F(RebuildGroupsTest, AnImprintDividesTheFacesItsCurvesFallOn) {
  // The last row's 6 faces are those of the old unit cube, not of the target; the volume check
  // below tells the two apart, 1 against 1000.
  const struct {
    const char* name;
    Pt3D direction;
    bool withCurves;
    short result;
    std::size_t faces;
  } rows[] = {
      // Top and bottom in two, and the two ends the line's plane crosses.
      {"a line across the block, looked at from above", {0, 0, -1}, true, 1, 10},
      {"no curves: the target as it is", {0, 0, -1}, false, 1, 6},
      {"no direction", {0, 0, 0}, true, 0, 6},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    SolidClass* target = BlockSolid({0, 0, 0}, {10, 10, 10});
    std::vector<EntData*> sources{target};
    if (row.withCurves) {
      // The line lies above the block and runs 5 past it at both ends, so its projection crosses
      // the faces completely. A shorter one would end inside a face and not divide it.
      SolidClass* sketch = Feature(kSolidSubtypeSketchSolid, 115, {Line({-5, 5, 20}, {15, 5, 20})});
      GiveOldBody(sketch);  // a sketch solid is not rebuilt from here
      sketch->Header.OutOfDate = 0;
      sources.push_back(sketch);
    }
    SolidClass* imprint = Feature(kImprintSubtype, LINK_BODY_IMPRINT, sources);
    // The second point is the direction the curves are projected along, not a place; a zero vector
    // there makes the rebuild fail.
    const Pt3D points[2] = {{0, 0, 0}, row.direction};
    imprint->AssignPoints(points, 2);
    GiveOldBody(imprint);
    zoltest::LogCapture log(Log::Level::Warning);
    EXPECT_EQ(imprint->Rebuild(), row.result);
    EXPECT_EQ(kern::Faces(*GetAcisEntity(imprint)).size(), row.faces);
    EXPECT_NEAR(SolidRebuildGroupsVolume(imprint), row.result ? 1000 : 1, 1e-6);
  }
}

TEST_F(RebuildGroupsTest, AShellCoreTakesThePieceBetweenItsSolids) {
  // The inner solid lies wholly inside the outer one, so 10 * 10 * 10 less 6 * 6 * 6 remains, 784.
  // The table of failures has the opposite case, an inner solid beside the outer.
  SolidClass* core = Feature(kShellCoreSubtype, LINK_SOLID_SHELL_CORE,
                             {BlockSolid({0, 0, 0}, {10, 10, 10}), BlockSolid({2, 2, 2}, {8, 8, 8})});
  GiveOldBody(core);
  ASSERT_EQ(core->Rebuild(), 1);
  EXPECT_NEAR(SolidRebuildGroupsVolume(core), 1000 - 216, 1e-6);
}

TEST_F(RebuildGroupsTest, APipeThroughAPathHolder) {
  // volume is read only in rows without a curve; with one, the expected value is worked out below
  // and the 0 is not used.
  const struct {
    const char* name;
    bool curve, oldBody;
    short result;
    double volume;
  } rows[] = {
      {"the holder's curve is the path", true, true, 1, 0},
      {"no curve keeps the body", false, true, 1, 1},
      {"no curve and no body", false, false, 0, -1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto* holder = new EntData;
    holder->Header.SetKind(EntKind::kLight);
    holder->Header.SetSubType(5);
    list_.Append(holder);
    // The curve is linked to the holder and not to the pipe, so the rebuild has to go through the
    // holder to find its path.
    if (row.curve) LINK_AddLink(Line({0, 0, 0}, {10, 0, 0}), holder, LINK_PATH_HOLDER_CURVE, 0, kSolidRebuildGroupsInputLink);
    SolidClass* pipe = Feature(kPipeSubtype, LINK_SOLID_PIPE, {holder});
    pipe->data.params[0] = 1;
    if (row.oldBody) GiveOldBody(pipe);
    EXPECT_EQ(pipe->Rebuild(), row.result);
    // params[0] is the radius: a pipe of radius 1 along a line of 10 holds pi * 1 * 1 * 10, about
    // 31.416.
    const double expected = row.curve ? 3.14159265358979 * 10 : row.volume;
    EXPECT_NEAR(SolidRebuildGroupsVolume(pipe), expected, 1e-3);
  }
}

// A face without a record counts with the wall's thickness, and zeros are passed over. With a wall
// of 2, {-1, 3} compares 2 with 3 and varies, {-1, 2} compares 2 with 2 and does not, and {2, 0,
// 3} varies because of 2 and 3, not because of the 0.
TEST_F(RebuildGroupsTest, ShellThicknessesVaryOnlyWhenTwoNonZeroOnesDiffer) {
  const struct {
    std::vector<double> thicknesses;  // per face; < 0: no record, the wall's
    double wall;
    short variable;
  } rows[] = {
      {{0, 2, 2}, 2, 0}, {{2, 0, 3}, 2, 1}, {{-1, 3}, 2, 1}, {{-1, 2}, 2, 0}, {{0, 0}, 2, 0},
  };
  for (const auto& row : rows) {
    SolidClass shell;
    shell.Header.SubType = kShellSubtype;
    shell.data.params[0] = row.wall;
    std::int32_t id = 100;
    for (double t : row.thicknesses) {
      shell.data.faceIds.push_back(id);
      if (t >= 0) shell.SetShellParams(id, t, 0);
      ++id;
    }
    if (shell.data.features.empty()) shell.SetShellParams(999, 0, 0);
    EXPECT_EQ(ShellHasVariableThickness(&shell), row.variable);
  }
  SolidClass bare;
  bare.data.faceIds = {1, 2};
  EXPECT_EQ(ShellHasVariableThickness(&bare), 0) << "no records";
}

TEST_F(RebuildGroupsTest, LinkedCopiesAndArrayInstancesUseTheInstalledRefresh) {
  // Static so that the lambda can count without capturing anything. It outlives the test, so it is
  // set back to 0 for a repeated run in the same process.
  static int calls = 0;
  calls = 0;
  SetLinkedCopyRefresh([](SolidClass* copy) -> short {
    ++calls;
    kern::BodyPtr body;
    // A cube of 8 while the source holds 1: the volume shows that the body came from the installed
    // refresh and not from a plain copy of the source.
    if (!kern::Block({0, 0, 0}, {2, 2, 2}, body).ok()) return 0;
    ReplaceAcisEntity(copy, body.release(), 1);
    return 1;
  });
  for (std::uint8_t subtype : {kSolidSubtypeLinkedCopy, kArrayInstanceSubtype}) {
    SolidClass* copy = Feature(subtype, LINK_COPY, {BlockSolid({0, 0, 0}, {1, 1, 1})});
    ASSERT_EQ(copy->Rebuild(), 1);
    EXPECT_NEAR(SolidRebuildGroupsVolume(copy), 8, 1e-9);
  }
  EXPECT_EQ(calls, 2);
}

TEST_F(RebuildGroupsTest, ASweepOrdersItsPathAndPutsItsEndsOnTheNumberedCurves) {
  SolidClass* profile = SquareSheet(1);
  // Both pieces touch one other: the chain starts from the one given first.
  EntData* second = Line({0, 0, 10}, {0, 0, 20});
  EntData* first = Line({0, 0, 0}, {0, 0, 10});
  SolidClass* sweep = Feature(3, LINK_SOLID_SWEEP_PATH, {profile, second, first});
  sweep->data.S1 = 1;  // the profile stays where it lies
  sweep->data.S2 = 3;  // between the two points
  // Both points start off the path, so the places read back later can only have been written by
  // the rebuild.
  const Pt3D points[2] = {{9, 9, 9}, {9, 9, 9}};
  sweep->AssignPoints(points, 2);
  // The numbers count along the ordered chain, from 1. The chain begins with the upper line, so
  // 0.5 on its first curve is z = 15 and 0.25 on its second, the lower line, is z = 2.5. The unit
  // square swept between them gives 15 - 2.5 = 12.5.
  sweep->data.L1 = 0;  // none: the first curve
  sweep->data.params[5] = 0.5;
  sweep->data.L2 = 2;
  sweep->data.params[6] = 0.25;
  ASSERT_EQ(sweep->Rebuild(), 1);
  EXPECT_NEAR(SolidRebuildGroupsVolume(sweep), 12.5, 1e-6) << "the stretch between the two points";
  Pt3D p0, p1;
  sweep->GetPts(&p0, 0);
  sweep->GetPts(&p1, 1);
  EXPECT_NEAR((p0 - Pt3D{0, 0, 15}).Length(), 0, 1e-9);
  EXPECT_NEAR((p1 - Pt3D{0, 0, 2.5}).Length(), 0, 1e-9);

  // A sweep that cannot be made leaves its ends where they were.
  SolidClass* failing = Feature(3, LINK_SOLID_SWEEP_PATH, {Text(), first});
  failing->AssignPoints(points, 2);
  failing->data.S2 = 3;
  failing->data.params[5] = 0.5;
  EXPECT_EQ(failing->Rebuild(), 0);
  failing->GetPts(&p0, 0);
  EXPECT_NEAR((p0 - points[0]).Length(), 0, 1e-12);

  std::vector<EntData*> path{Line({5, 0, 0}, {5, 5, 0}), Line({0, 0, 0}, {5, 0, 0}),
                             Line({40, 0, 0}, {50, 0, 0})};
  // Copied first, because OrderPathCurves reorders the vector in place and also shortens it, here
  // from three curves to two.
  std::vector<EntData*> expected{path[0], path[1]};
  OrderPathCurves(path);
  EXPECT_EQ(path, expected) << "from the first with one neighbour; the stray dropped";
}

TEST_F(RebuildGroupsTest, AThinSolidPutsItsCurvesEndToEnd) {
  // Three sides of a square, given with the middle one last.
  SolidClass* thin = Feature(kThinWallSubtype, LINK_SOLID_THIN,
                             {Line({0, 0, 0}, {10, 0, 0}), Line({10, 10, 0}, {0, 10, 0}), Line({10, 0, 0}, {10, 10, 0})});
  thin->data.params[0] = 5;
  thin->data.params[1] = 1;
  thin->data.params[6] = 1;
  thin->data.S1 = 2;
  ASSERT_EQ(thin->Rebuild(), 1);
  // The slack of 10 covers either side of the curves: a wall grown inward has 28 * 5 = 140, one
  // grown outward with square corners 32 * 5 = 160.
  EXPECT_NEAR(SolidRebuildGroupsVolume(thin), 30 * 5, 10) << "a wall of 30 by 5, 1 thick, give or take its corner";
}

// Flat sheets across the block (0,0,0)-(10,10,10) at the heights given.
kern::BodyPtr KnifeAt(const std::vector<double>& heights) {
  // Stays null until the first sheet is made, so an empty list of heights returns no body. Each
  // sheet reaches 5 past the block on every side and so cuts right through it.
  kern::BodyPtr knife;
  for (double z : heights) {
    kern::BodyPtr wire = MakePolylineWire({{-5, -5, z}, {15, -5, z}, {15, 15, z}, {-5, 15, z}}, true);
    kern::BodyPtr sheet = CoverProfileWire(wire.get(), {0, 0, 1});
    if (!knife)
      knife = std::move(sheet);
    else
      EXPECT_TRUE(kern::Combine(*sheet, *knife).ok());
  }
  return knife;
}

std::vector<SolidClass*> SplitPieces(SolidClass* source) {
  std::vector<SolidClass*> pieces;
  EntData* child = nullptr;
  // Child links are numbered from 1, and the walk ends at the first number without one. The pieces
  // come back in link order, which the test relies on when it compares them by position.
  for (int n = 1; LINK_GetCLink(source->Links, LINK_SOLID_SPLIT, n, &child) && child; ++n)
    pieces.push_back(dynamic_cast<SolidClass*>(child));
  return pieces;
}

TEST_F(RebuildGroupsTest, SplitPiecesStayTheSameEntitiesAsTheKnifeChanges) {
  SolidClass* block = BlockSolid({0, 0, 0}, {10, 10, 10});
  auto* knife = new ASurfClass;
  ReplaceAcisEntity(knife, KnifeAt({4}).release(), 1);
  list_.Append(knife);
  SolidClass* source = Feature(kSolidSubtypeSplitSource, LINK_SOLID_SPLIT, {block, knife});
  ASSERT_EQ(source->Rebuild(), 1);
  const std::vector<SolidClass*> two = SplitPieces(source);
  ASSERT_EQ(two.size(), 2u);
  // A feature on the lower piece stays on it.
  SolidClass* shell = Feature(kShellSubtype, LINK_SOLID_SHELL, {two[0]});
  shell->data.params[0] = 0.5;

  // The cut at 4 stays and one at 7 is added: pieces of 400 and 600 become 400, 300 and 300. The
  // upper piece changes its shape but must remain the same entity.
  ReplaceAcisEntity(knife, KnifeAt({4, 7}).release(), 1);
  knife->Header.OutOfDate = 0;
  ASSERT_EQ(source->Rebuild(), 1);
  const std::vector<SolidClass*> three = SplitPieces(source);
  ASSERT_EQ(three.size(), 3u);
  // These compare entities, not shapes. Were the pieces made anew at each rebuild, features on
  // them would lose their base.
  EXPECT_EQ(three[0], two[0]);
  EXPECT_EQ(three[1], two[1]);
  EXPECT_EQ(three[2]->Header.SubType, kSplitPieceSubtype);
  double total = 0;
  for (SolidClass* piece : three) total += SolidRebuildGroupsVolume(piece);
  // The sum shows that the pieces fill the block with no gap or overlap, whichever order they come
  // in.
  EXPECT_NEAR(total, 1000, 1e-6);
  EntData* base = nullptr;
  ASSERT_TRUE(LINK_GetPLink(shell->Links, LINK_SOLID_SHELL, 1, &base));
  EXPECT_EQ(base, two[0]) << "the feature keeps its piece";
  EXPECT_EQ(shell->Header.Deleted, 0);
}

// Glyphs: a 4 x 4 square with a 2 x 2 hole, and a 1 x 1 square beside it.
bool TwoGlyphs(EntData*, std::vector<GlyphContours>& glyphs) {
  glyphs = {{{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, {{1, 1, 0}, {3, 1, 0}, {3, 3, 0}, {1, 3, 0}}},
            {{{6, 0, 0}, {7, 0, 0}, {7, 1, 0}, {6, 1, 0}}}};
  return true;
}

TEST_F(RebuildGroupsTest, TextsAreBuiltGlyphByGlyph) {
  const struct {
    const char* name;
    bool outlines;
    std::uint8_t subtype;
    std::uint8_t kind;
    short result;
    double volume;
  } rows[] = {
      {"thicken", true, kThickenSubtype, LINK_SOLID_THICKEN, 1, (16 - 4 + 1) * 2},
      {"extrusion", true, 4, LINK_SOLID_EXTRUDE_VEC, 1, (16 - 4 + 1) * 2},
      {"thicken without outlines", false, kThickenSubtype, LINK_SOLID_THICKEN, 0, 1},
      {"extrusion without outlines", false, 4, LINK_SOLID_EXTRUDE_VEC, 0, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    SetTextOutlineSource(row.outlines ? TwoGlyphs : nullptr);
    // Counted before the text, the solid and the old body's block are made, so the check at the
    // end also catches any helper entity that building the glyphs leaves in the document.
    const int listed = list_.Count();
    SolidClass* solid = Feature(row.subtype, row.kind, {Text()});
    solid->data.params[0] = 2;
    solid->data.params[6] = 1;  // the extrusion's direction: up
    // Gives the rows without outlines a body to fall back on, hence their expected volume of 1.
    GiveOldBody(solid);
    zoltest::LogCapture log(Log::Level::Warning);
    EXPECT_EQ(solid->Rebuild(), row.result);
    EXPECT_NEAR(SolidRebuildGroupsVolume(solid), row.volume, 1e-6);
    EXPECT_EQ(list_.Count(), listed + 3) << "the old body's block, the text and the solid; nothing else";
  }
}

}  // namespace
