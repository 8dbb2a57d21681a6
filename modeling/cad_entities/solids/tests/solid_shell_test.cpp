// The walled features rebuilt from their inputs: shells by volume and face
// count, the attempt ladder with scripted failures, thickened sheets, faces
// and solids; every failure reports once and keeps the feature's old body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/AcisOperation.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/SolidProfileFeatures.h"
#include "cad_entities/solids/SolidShells.h"
#include "kernel/Booleans.h"
#include "kernel/Kernel.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"
#include "testing/log_capture.h"

namespace {

constexpr double kSolidShellPi = std::numbers::pi;
// Goes on links whose source is a solid that keeps a body of its own; the sheet and line sources
// below use kSolidShellInputLink instead.
constexpr std::uint8_t kSolidShellStateLink = 4;
constexpr std::uint8_t kSolidShellInputLink = 1;

// Gives -1 both when the entity has no body and when the measuring fails. The volumes expected
// below are positive, so a missing body shows up as a failed comparison and needs no separate
// check.
double SolidShellVolume(EntData* e) {
  double v = -1;
  kern::Body* body = GetAcisEntity(e);
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

// A missing body gives -1, which can't equal a real face count such as 11.
int Faces(EntData* e) {
  kern::Body* body = GetAcisEntity(e);
  return body ? static_cast<int>(kern::Faces(*body).size()) : -1;
}

// The ids are sorted because std::includes in the shell test needs both ranges in order. An entity
// without a body gives an empty list.
std::vector<int> SolidShellFaceIds(EntData* e) {
  std::vector<int> ids;
  if (kern::Body* body = GetAcisEntity(e)) CollectTopologyIds(body, kIdFaces, ids);
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Counts matching lines, not matches: the comparison adds 0 or 1 per line. The caller must create
// its LogCapture after the set-up it doesn't want counted.
int SolidShellReports(const zoltest::LogCapture& log) {
  int n = 0;
  for (const std::string& line : log.Lines()) n += line.find("message box") != std::string::npos;
  return n;
}

// The id of the face of the entity's body whose outward normal is the
// direction.
int SolidShellFaceIdFacing(EntData* e, const kern::Pt& direction) {
  // The entity must already have a body, as the pointer is dereferenced unchecked. That is why the
  // failure test reads its ids before it deletes the body.
  for (const kern::Ref& face : kern::Faces(*GetAcisEntity(e))) {
    kern::Pt n;
    // Faces that have no planar normal, such as rounded ones, are skipped and don't count as a
    // failure.
    if (!kern::PlanarFaceNormal(face, n).ok()) continue;
    // The three differences are summed, so the direction must match in length as well as heading:
    // {0, 0, 1} finds the top face of a block, {0, 0, 2} would not.
    if (std::abs(n.x - direction.x) + std::abs(n.y - direction.y) + std::abs(n.z - direction.z) < 1e-9)
      return GetTopologyId(face);
  }
  // ADD_FAILURE marks the test failed but lets it run on, so callers still receive a value. The -1
  // is also what the thicken rows store for a whole solid, so the recorded failure is what tells
  // the two apart.
  ADD_FAILURE() << "no face that way";
  return -1;
}

// Volume of a cube of side a grown outwards by r with rounded edges and corners: the cube, six
// slabs a * a * r, twelve quarter cylinders that make three full ones of length a, and eight ball
// octants that make one ball. For a = 10 and r = 1 that is 1000 + 600 + 94.25 + 4.19, about
// 1698.4.
double RoundedGrowth(double a, double r) {
  return a * a * a + 6 * a * a * r + 3 * kSolidShellPi * a * r * r + 4.0 / 3 * kSolidShellPi * r * r * r;
}

const kern::Pt kSolidShellUp{0, 0, 1};
const kern::Pt kDown{0, 0, -1};

// Shared ground of the walled feature tests: a 10 x 10 x 10 block as the base, of volume 1000, and
// a rebuild table filled for the length of one test. A test makes a feature linked to its source,
// fills in the feature's data, optionally gives it an old body, and then rebuilds.
class WalledTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    // The table is shared state reached by reference, so its contents are copied before the
    // installation writes into it; TearDown assigns the copy back and later tests find the table
    // as it was.
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    base = BlockSolid({0, 0, 0}, {10, 10, 10});
  }
  void TearDown() override {
    SolidRebuildGroupsTable() = saved_;
    KernelDocumentTest::TearDown();
  }
  // Makes an empty feature, lists it in the document and links the source to it. Nothing is built
  // here: the caller must set params, side and face records before it rebuilds.
  SolidClass* Feature(std::uint8_t subtype, std::uint8_t link, EntData* source, std::uint8_t flag) {
    auto* f = new SolidClass;
    f->Header.SubType = subtype;
    list_.Append(f);
    LINK_AddLink(source, f, link, 0, flag);
    return f;
  }
  // The feature already holds a unit cube that failures must leave.
  void GiveABody(SolidClass* feature) {
    // Volume 1 and a place 40 units away from the base make this body easy to tell from whatever
    // the feature would have built.
    SolidClass* old = BlockSolid({50, 0, 0}, {51, 1, 1});
    CopyAcisEntity(old, feature, 1);
  }
  // The pointer check catches a body replaced by an equal one, the volume check a body changed in
  // place. The caller must fetch the old pointer before the rebuild.
  void ExpectOldBodyKept(SolidClass* feature, kern::Body* old) {
    EXPECT_EQ(GetAcisEntity(feature), old);
    EXPECT_NEAR(SolidShellVolume(feature), 1, 1e-9);
  }

  SolidRebuildGroups saved_;
  SolidClass* base = nullptr;
};

// One shell of the 10-unit block. In the rows a positive wall grows inwards and a negative one
// outwards, and a top record with thickness 0 leaves the top open.
struct ShellRow {
  const char* name;
  double wall;           // Values item 0
  bool openTop;
  double bottom;         // a record for the bottom with this thickness; 0: none
  std::int16_t bottomFlag;
  double volume;
  int faces;             // < 0 not checked
};

class ShellRows : public WalledTest, public testing::WithParamInterface<ShellRow> {};

// Rebuilds a shell from the block and checks four things: the volume and face count, the ids of
// the surviving faces, the untouched base, and the kernel options back at their usual values.
TEST_P(ShellRows, HollowsTheBaseAndKeepsItsFaceIds) {
  const ShellRow& row = GetParam();
  SolidClass* shell = Feature(kShellSubtype, LINK_SOLID_SHELL, base, kSolidShellStateLink);
  shell->data.params[0] = row.wall;
  // The face record refers to the face by its id in the base, so the id is read from the base and
  // not from the shell, which has no body yet.
  if (row.openTop) shell->SetShellParams(SolidShellFaceIdFacing(base, kSolidShellUp), 0.0, 0);
  if (row.bottom != 0) shell->SetShellParams(SolidShellFaceIdFacing(base, kDown), row.bottom, row.bottomFlag);
  zoltest::LogCapture log;
  ASSERT_GT(shell->Rebuild(), 0);
  EXPECT_EQ(SolidShellReports(log), 0);
  // The tolerance is relative, one part in a thousand: 0.424 for the expected 424 of the inner
  // shell with an open top.
  EXPECT_NEAR(SolidShellVolume(shell), row.volume, 1e-3 * row.volume);
  if (row.faces >= 0) {
    EXPECT_EQ(Faces(shell), row.faces);
  }
  // Starts from the base's ids and removes the opened faces, since these don't survive in the
  // shell. Erasing keeps the order, which std::includes below depends on.
  std::vector<int> kept = SolidShellFaceIds(base);
  if (row.openTop) kept.erase(std::find(kept.begin(), kept.end(), SolidShellFaceIdFacing(base, kSolidShellUp)));
  // A bottom with its own thickness but no open flag is still a wall, so its id must survive; it
  // is dropped from the list just when the flag opens it.
  if (row.bottom != 0 && row.bottomFlag) kept.erase(std::find(kept.begin(), kept.end(), SolidShellFaceIdFacing(base, kDown)));
  const std::vector<int> after = SolidShellFaceIds(shell);
  // A subset test, not equality: the inner walls and the rim bring faces that the base never had.
  EXPECT_TRUE(std::includes(after.begin(), after.end(), kept.begin(), kept.end()));
  // The shell must be built on a copy, because the base is still a solid of the document.
  EXPECT_NEAR(SolidShellVolume(base), 1000, 1e-9);
  // Starting at -1 means that an option which could not be read fails the checks, as neither
  // expected value is -1.
  double repair = -1, invert = -1;
  kern::GetOption("lop_repair_self_int", repair);
  kern::GetOption("lop_check_invert", invert);
  EXPECT_EQ(repair, 0);
  EXPECT_EQ(invert, 1);
}

// An inner wall of 1 with an open top leaves a cavity of 8 x 8 x 9, so 1000 - 576 = 424, with 5
// outer faces, 5 inner ones and the rim making 11. The outer wall is 5 slabs of 100, 8 quarter
// cylinders of length 10 (20 pi) and 4 ball octants (2 pi / 3). A bottom of 2 lowers the cavity to
// 8; opened at both ends, 4 + 4 walls and 2 rims make 10 faces.
INSTANTIATE_TEST_SUITE_P(
    Modes, ShellRows,
    testing::Values(ShellRow{"inner_open_top", 1, true, 0, 0, 1000 - 8 * 8 * 9, 11},
                    ShellRow{"outer_open_top", -1, true, 0, 0, 500 + 20 * kSolidShellPi + 2 * kSolidShellPi / 3, -1},
                    ShellRow{"inner_closed", 1, false, 0, 0, 1000 - 512, 12},
                    ShellRow{"bottom_of_its_own", 1, true, 2, 0, 1000 - 8 * 8 * 8, 11},
                    ShellRow{"bottom_same_as_wall", 1, true, 1, 0, 1000 - 8 * 8 * 9, 11},
                    // The open flag opens the face whatever its thickness.
                    ShellRow{"bottom_flagged_open", 1, true, 1, 1, 1000 - 8 * 8 * 10, 10}),
    [](const testing::TestParamInfo<ShellRow>& info) { return info.param.name; });

// Compares the records with a wall of 1. Zero records and records equal to the wall don't count,
// so {1, 0, 1} is uniform while {0, 1, 3} is mixed because of the 3. No body is needed, hence the
// plain solid on the stack.
TEST(ShellMixedThickness, OnlyADifferentNonZeroThicknessMixes) {
  struct Row {
    std::vector<double> records;
    bool mixed;
  };
  for (const Row& row : {Row{{}, false}, Row{{0, 0}, false}, Row{{1, 0, 1}, false}, Row{{2}, true},
                         Row{{0, 1, 3}, true}}) {
    SolidClass shell;
    shell.data.params[0] = 1;
    // Distinct ids give each thickness a record of its own, so that a later one can't stand for
    // the same face as an earlier one.
    int id = 1;
    for (double t : row.records) shell.SetShellParams(id++, t, 0);
    EXPECT_EQ(ShellHasMixedThickness(&shell), row.mixed) << row.records.size();
  }
}

// Ladder rows: which attempts fail, and what the ladder saw.
struct LadderRow {
  const char* name;
  // Indexed by the attempt number, so a row needs an entry for each attempt the ladder may make,
  // three here, even where it should stop sooner.
  std::vector<int> outcomes;  // per attempt: 0 success, else the error number
  int tried;
  bool succeeds;
};

class LadderRows : public WalledTest, public testing::WithParamInterface<LadderRow> {};

// Replaces the real shelling by a callback that fails as scripted and notes the kernel settings in
// force while it runs. This shows how many attempts were made, under which settings, and that the
// settings are put back afterwards.
TEST_P(LadderRows, StopsAtTheFirstSoundBodyAndPutsTheSettingsBack) {
  const LadderRow& row = GetParam();
  struct Seen {
    double repair, invert, resAbs;
  };
  std::vector<Seen> seen;
  kern::BodyPtr result;
  const kern::Outcome outcome = RunShellLadder(
      [&](int n, kern::BodyPtr& out) {
        // The settings are read inside the attempt, because the ladder has restored them by the
        // time it returns.
        Seen s{};
        kern::GetOption("lop_repair_self_int", s.repair);
        kern::GetOption("lop_check_invert", s.invert);
        s.resAbs = kern::ResAbs();
        seen.push_back(s);
        if (row.outcomes[n] != 0) return kern::Fail(row.outcomes[n]);
        // A success needs a body as well as a good outcome, so the callback hands over a unit
        // block.
        EXPECT_TRUE(kern::Block(1, 1, 1, out).ok());
        return kern::Outcome{};
      },
      result);
  // Must be an ASSERT: the loop below reads seen[n] up to row.tried and would run past the end if
  // fewer attempts were made.
  ASSERT_EQ(static_cast<int>(seen.size()), row.tried);
  EXPECT_EQ(outcome.ok(), row.succeeds);
  EXPECT_EQ(result != nullptr, row.succeeds);
  // The first attempt runs with the usual settings, the second turns self-intersection repair on
  // and the inversion check off, and the third keeps both and also changes the absolute tolerance
  // to kShellScaledResAbs.
  const Seen expected[] = {{0, 1, kern::DefaultResAbs}, {1, 0, kern::DefaultResAbs}, {1, 0, kShellScaledResAbs}};
  for (int n = 0; n < row.tried; ++n) {
    EXPECT_EQ(seen[n].repair, expected[n].repair) << n;
    EXPECT_EQ(seen[n].invert, expected[n].invert) << n;
    EXPECT_EQ(seen[n].resAbs, expected[n].resAbs) << n;
  }
  // Checked for failing and interrupted rows too, since a setting left behind would affect later
  // kernel work.
  double repair = -1, invert = -1;
  kern::GetOption("lop_repair_self_int", repair);
  kern::GetOption("lop_check_invert", invert);
  EXPECT_EQ(repair, 0);
  EXPECT_EQ(invert, 1);
  EXPECT_EQ(kern::ResAbs(), kern::DefaultResAbs);
}

// An ordinary error moves on to the next attempt: {5, 5, 0} succeeds at the third. An interruption
// ends the ladder at once, so {Interrupted, 0, 0} fails after one attempt although the second was
// scripted to succeed.
INSTANTIATE_TEST_SUITE_P(
    Attempts, LadderRows,
    testing::Values(LadderRow{"first", {0, 0, 0}, 1, true}, LadderRow{"second", {5, 0, 0}, 2, true},
                    LadderRow{"third", {5, 5, 0}, 3, true}, LadderRow{"none", {5, 5, 5}, 3, false},
                    LadderRow{"interrupted", {kern::err::Interrupted, 0, 0}, 1, false}),
    [](const testing::TestParamInfo<LadderRow>& info) { return info.param.name; });

// Each row has one reason to fail. A wall of 6 can't fit inside the 10-unit block, as two of them
// need 12. The missing body is tried with and without a thickness of its own for the bottom.
TEST_F(WalledTest, ShellFailuresReportOnceAndKeepTheOldBody) {
  struct Row {
    const char* name;
    double wall;
    double bottom;  // a record with its own thickness; 0: none
    bool baseBody;
  };
  for (const Row& row : {Row{"zero wall", 0, 0, true}, Row{"no base body", 1, 0, false},
                         Row{"no base body, own thicknesses", 1, 2, false},
                         Row{"wall swallows the solid", 6, 0, true}}) {
    SCOPED_TRACE(row.name);
    // Rows that delete the source's body get a block of their own, so that the shared base still
    // has its body for the last row.
    SolidClass* from = row.baseBody ? base : BlockSolid({0, 0, 0}, {10, 10, 10});
    // Both ids are read while the body exists; the next step may delete it, and the lookup
    // dereferences it.
    const int top = SolidShellFaceIdFacing(from, kSolidShellUp);
    const int bottom = SolidShellFaceIdFacing(from, kDown);
    if (!row.baseBody) DeleteAcisEntity(ReleaseAcisEntity(from));
    SolidClass* shell = Feature(kShellSubtype, LINK_SOLID_SHELL, from, kSolidShellStateLink);
    shell->data.params[0] = row.wall;
    shell->SetShellParams(top, 0.0, 0);
    if (row.bottom != 0) shell->SetShellParams(bottom, row.bottom, 0);
    GiveABody(shell);
    kern::Body* old = GetAcisEntity(shell);
    zoltest::LogCapture log;
    // Calls the shell's own rebuild directly, with 0 as the sign of failure.
    EXPECT_EQ(RebuildShellFeature(shell), 0);
    EXPECT_EQ(SolidShellReports(log), 1);
    ExpectOldBodyKept(shell, old);
    EXPECT_EQ(kern::ResAbs(), kern::DefaultResAbs);
  }
}

// The interrupt peek is a plain function without captures, so the flag it reads has to live
// outside the test.
bool gSolidShellStop = false;
bool SolidShellStopPeek() { return gSolidShellStop; }

TEST_F(WalledTest, AnInterruptedShellReportsOnceAndKeepsTheOldBody) {
  SolidClass* shell = Feature(kShellSubtype, LINK_SOLID_SHELL, base, kSolidShellStateLink);
  shell->data.params[0] = 1;
  shell->SetShellParams(SolidShellFaceIdFacing(base, kSolidShellUp), 0.0, 0);
  GiveABody(shell);
  kern::Body* old = GetAcisEntity(shell);
  // Raised before the rebuild starts, so the first time the peek is consulted it already asks for
  // a stop.
  gSolidShellStop = true;
  SetAcisInterruptPeek(SolidShellStopPeek);
  zoltest::LogCapture log;
  // An EXPECT and not an ASSERT, so that the peek is removed and the flag cleared below even when
  // this check fails. Otherwise the stop would carry over into later tests.
  EXPECT_EQ(RebuildShellFeature(shell), 0);
  SetAcisInterruptPeek(nullptr);
  gSolidShellStop = false;
  EXPECT_EQ(SolidShellReports(log), 1);
  ExpectOldBodyKept(shell, old);
}

// One thickening. The source is a separate sheet, one face of the block, or the whole block; side
// picks the direction in which the thickness is laid.
struct ThickenRow {
  const char* name;
  bool sheet;          // a sheet surface, else the block
  bool face;           // the block's top face, else the whole block
  double thickness;
  std::int16_t side;
  double volume;
};

class ThickenRows : public WalledTest, public testing::WithParamInterface<ThickenRow> {};

TEST_P(ThickenRows, MakesTheSolidOfTheThickness) {
  const ThickenRow& row = GetParam();
  EntData* source = base;
  if (row.sheet) {
    // The sheet is cut from a copy, so the base keeps its top face. Finding the face by the base's
    // id relies on the copy carrying the same ids.
    const int top = SolidShellFaceIdFacing(base, kSolidShellUp);
    kern::BodyPtr copy;
    ASSERT_EQ(CopyAcisBody(base, copy), 1);
    kern::BodyPtr sheet;
    ASSERT_TRUE(kern::PieceBody(FindFaceById(copy.get(), top, false), sheet).ok());
    EntData* surface = nullptr;
    // The release gives up the test's ownership of the sheet body; from here on it belongs to the
    // entity made from it.
    ASSERT_EQ(MakeEntityFromBody(sheet.release(), nullptr, &surface, nullptr), 1);
    list_.Append(surface);
    source = surface;
  }
  SolidClass* thick = Feature(kThickenSubtype, LINK_SOLID_THICKEN, source, row.sheet ? kSolidShellInputLink : kSolidShellStateLink);
  thick->data.params[0] = row.thickness;
  thick->data.S1 = row.side;
  // A face id thickens just that face, -1 the source as a whole. Sheet rows have face false and so
  // pass -1 as well.
  thick->data.auxIndex = row.face ? SolidShellFaceIdFacing(base, kSolidShellUp) : -1;
  zoltest::LogCapture log;
  ASSERT_GT(thick->Rebuild(), 0);
  EXPECT_EQ(SolidShellReports(log), 0);
  EXPECT_NEAR(SolidShellVolume(thick), row.volume, 1e-3 * row.volume);
  if (!row.sheet) {
    EXPECT_NEAR(SolidShellVolume(base), 1000, 1e-9);
  }
}

// The top face has area 100, so a thickness of 2 gives 200 on one side of the sheet and 400 on
// both. On the block it adds 200 or cuts 200; on both sides the inner half falls inside material
// already there, so the result stays at 1200. The whole block grows with rounded edges, or shrinks
// by 1 all round to 8 x 8 x 8 = 512.
INSTANTIATE_TEST_SUITE_P(
    Sources, ThickenRows,
    testing::Values(ThickenRow{"sheet_one_side", true, false, 2, 0, 200},
                    ThickenRow{"sheet_other_side", true, false, 2, 2, 200},
                    ThickenRow{"sheet_both_sides", true, false, 2, 3, 400},
                    ThickenRow{"face_outwards", false, true, 2, 0, 1200},
                    ThickenRow{"face_other_side_cuts", false, true, 2, 2, 800},
                    ThickenRow{"face_both_sides_adds_outside", false, true, 2, 3, 1200},
                    ThickenRow{"whole_solid_grows", false, false, 1, 1, RoundedGrowth(10, 1)},
                    ThickenRow{"whole_solid_shrinks", false, false, 1, 2, 512}),
    [](const testing::TestParamInfo<ThickenRow>& info) { return info.param.name; });

TEST_F(WalledTest, ThickenFailuresReportOnceAndKeepTheOldBody) {
  struct Row {
    const char* name;
    double thickness;
    std::int32_t face;
  };
  // The first row has no thickness to lay on; the second names a face id that the base doesn't
  // have.
  for (const Row& row : {Row{"zero thickness", 0, -1}, Row{"face gone", 1, 987654}}) {
    SCOPED_TRACE(row.name);
    SolidClass* thick = Feature(kThickenSubtype, LINK_SOLID_THICKEN, base, kSolidShellStateLink);
    thick->data.params[0] = row.thickness;
    thick->data.auxIndex = row.face;
    GiveABody(thick);
    kern::Body* old = GetAcisEntity(thick);
    zoltest::LogCapture log;
    EXPECT_EQ(RebuildThickenFeature(thick), 0);
    EXPECT_EQ(SolidShellReports(log), 1);
    ExpectOldBodyKept(thick, old);
  }
}

// An L of two lines, 20 long, swept and thickened by 1: to both sides the
// band's corners even out (area 40); a one-sided wall inside the corner
// loses a unit square (19), one outside gains it (21).
TEST_F(WalledTest, ThinWallSweepsTheProfileAndThickensIt) {
  // The lines share the middle point, so they join into one profile of length 20 with a single
  // corner.
  const Pt3D corners[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
  std::vector<EntData*> lines;
  for (int i = 0; i < 2; ++i) {
    LineClass* line = LineClass::ConstructFromTwoPoints(corners[i], corners[i + 1]);
    list_.Append(line);
    lines.push_back(line);
  }
  struct Row {
    const char* name;
    kern::Pt direction;
    std::int16_t side;
    double volume;
    double lowZ, highZ;
  };
  // Height 5 times the band's area: 200, 95, 105 and 95. The direction {0, 0, 3} still sweeps 5,
  // so its length doesn't matter, and the zero vector counts as up. Sweeping down swaps the sides,
  // so side 3 gives 21 * 5 going up but 19 * 5 going down.
  for (const Row& row : {Row{"up, both sides", {0, 0, 3}, 1, 20 * 2 * 5, 0, 5},
                         Row{"zero vector goes up", {0, 0, 0}, 2, 19 * 5, 0, 5},
                         Row{"up, one side reversed", {0, 0, 1}, 3, 21 * 5, 0, 5},
                         Row{"down, one side reversed", {0, 0, -1}, 3, 19 * 5, -5, 0}}) {
    SCOPED_TRACE(row.name);
    auto* wall = new SolidClass;
    wall->Header.SubType = kThinWallSubtype;
    list_.Append(wall);
    // The same two lines feed all four walls, linked in the order in which they join.
    for (EntData* line : lines) LINK_AddLink(line, wall, LINK_SOLID_THIN, 0, kSolidShellInputLink);
    // Item 0 is the height of the sweep, item 1 the thickness, and items 4 to 6 hold the
    // direction.
    wall->data.params[0] = 5;
    wall->data.params[1] = 1;
    wall->data.params[4] = row.direction.x;
    wall->data.params[5] = row.direction.y;
    wall->data.params[6] = row.direction.z;
    wall->data.S1 = row.side;
    zoltest::LogCapture log;
    ASSERT_GT(wall->Rebuild(), 0);
    EXPECT_EQ(SolidShellReports(log), 0);
    EXPECT_NEAR(SolidShellVolume(wall), row.volume, 1e-6 * row.volume);
    // The volume can't tell up from down, so the box checks that the wall spans 0 to 5 or -5 to 0.
    kern::Box box;
    ASSERT_TRUE(kern::BodyBox(*GetAcisEntity(wall), true, box).ok());
    EXPECT_NEAR(box.low.z, row.lowZ, 1e-6);
    EXPECT_NEAR(box.high.z, row.highZ, 1e-6);
  }
}

// A feature without links returns 0 and stays silent, unlike a shell whose linked base has lost
// its body, which reports once.
TEST_F(WalledTest, WithoutInputsNothingIsBuiltAndNothingSaid) {
  SolidClass* lone = new SolidClass;
  list_.Append(lone);
  zoltest::LogCapture log;
  for (std::uint8_t subtype : {kShellSubtype, kThickenSubtype, kThinWallSubtype}) {
    lone->Header.SubType = subtype;
    // The thin wall is a profile operation and the other two are modified operations, so each
    // subtype goes to the group that handles it.
    const short result =
        subtype == kThinWallSubtype ? RebuildProfileOperation(lone) : RebuildModifiedOperation(lone);
    EXPECT_EQ(result, 0) << int(subtype);
  }
  EXPECT_EQ(SolidShellReports(log), 0);
  EXPECT_EQ(GetAcisEntity(lone), nullptr);
}

}  // namespace

namespace {

// A solid of two separate lumps, as a subtraction that cuts a block in two
// leaves it: the shell either hollows it or says why not.
TEST_F(WalledTest, AShellOfTwoLumpsIsMadeOrReported) {
  // Read before the second lump is added: afterwards two faces look up, and the id must be that of
  // the first lump's top.
  const int top = SolidShellFaceIdFacing(base, kSolidShellUp);
  kern::BodyPtr right;
  ASSERT_TRUE(kern::Block({20, 0, 0}, {30, 10, 10}, right).ok());
  // Combining moves the second block into the base's body without uniting them. The gap from x =
  // 10 to x = 20 keeps the lumps apart, which the next check confirms.
  ASSERT_TRUE(kern::Combine(*right, *GetAcisEntity(base)).ok());
  ASSERT_EQ(kern::Lumps(*GetAcisEntity(base)).size(), 2u);
  SolidClass* shell = Feature(kShellSubtype, LINK_SOLID_SHELL, base, kSolidShellStateLink);
  shell->data.params[0] = 1;
  shell->SetShellParams(top, 0.0, 0);
  zoltest::LogCapture log;
  const short made = shell->Rebuild();
  // Both results are accepted, but each must be consistent: a shell that was made is silent and
  // has less than the 2000 of the two full blocks, a failed one reports exactly once.
  if (made) {
    EXPECT_EQ(SolidShellReports(log), 0);
    EXPECT_LT(SolidShellVolume(shell), 2000);
    EXPECT_GT(SolidShellVolume(shell), 0);
  } else {
    EXPECT_EQ(SolidShellReports(log), 1) << "a failed shell says so";
  }
}

}  // namespace
