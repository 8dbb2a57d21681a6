// The assembly tools driven by scripted picks: each tool's pass makes its
// assembly as one undo step, refusals change nothing and say why, Ctrl
// places a linked copy once, and the offset typed in the bar applies to the
// assembly made last.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisTransforms.h"
#include "acis/FaceEvaluation.h"
#include "acis/FeatureQueries.h"
#include "base/LanguageText.h"
#include "cad_entities/core/EntKernelBody.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/AssemblyClass.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "cad_entities/solids/tools/AssemblyDirectPlacement.h"
#include "cad_entities/solids/tools/AssemblyTools.h"
#include "cad_entities/solids/tools/tests/SolidToolFixture.h"
#include "kernel/Primitives.h"
#include "ui/commands/PopUpClass.h"
#include "undo/UndoManager.h"

namespace {

using namespace assembly_texts;

// Feeds queued faces and points to the mate, align, insert and connection passes through the input
// hooks that SetUp installs, then measures where the part ended up. A test fills gPicks and
// gPoints, sets the typed offset or direct mode in AssemblyTools(), and calls Pass, which fails if
// the pass left input unused. Results are read back from the entity list, the message boxes and
// the undo stack. The looped cases that build something undo it before the next case, because they
// share the same parts and count what they find.
constexpr double kMiddle = kFaceFractionOffset + 0.5;

// File-scope because the hooks are plain functions with no fixture to reach. Entries are taken
// from the front, so a script lists its picks in the order the pass asks for them.
std::deque<AssemblyPick> gPicks;
std::deque<Pt3D> gPoints;

// An empty script stands for the user choosing another tool.
bool ScriptedPick(bool, AssemblyPick* out) {
  if (gPicks.empty()) {
    // Returning false alone would not tell a cancelled pick from a tool change. Insert asks again
    // after a refusal, and this flag is what marks the end of its input.
    ToolChanged = 1;
    return false;
  }
  *out = gPicks.front();
  gPicks.pop_front();
  return true;
}

bool ScriptedPoint(Pt3D* out) {
  if (gPoints.empty()) {
    ToolChanged = 1;
    return false;
  }
  *out = gPoints.front();
  gPoints.pop_front();
  return true;
}

// Returns the first face of the wanted kind, in the order the entity lists its ids. The tests use
// kind 1 for planes, 2 for cylinders and 3 for spheres. When nothing matches the result is -1, the
// same value Whole uses for a pick without a face, so a wrong normal shows up later as a refused
// pick.
int FaceOf(EntData* e, int kind, const Pt3D* direction = nullptr) {
  std::vector<int> ids;
  GetEntityFaceIds(e, ids);
  for (int id : ids) {
    FaceFrameInfo frame;
    if (DescribeEntityFace(e, id, &frame, nullptr) != kind) continue;
    // Compares vectors, not lines: {0, 0, 1} and {0, 0, -1} differ by a length of 2, so the top
    // and bottom of a block are told apart.
    if (!direction || (frame.direction - *direction).Length() < 1e-6) return id;
  }
  return -1;
}

// kMiddle puts the pick halfway across the face in both directions, stored with
// kFaceFractionOffset added. Axial and Whole pass plain zeros instead.
AssemblyPick Face(EntData* e, Pt3D normal) { return {e, FaceOf(e, 1, &normal), kMiddle, kMiddle}; }
AssemblyPick Axial(EntData* e) { return {e, FaceOf(e, 2), 0, 0}; }
AssemblyPick Whole(EntData* e) { return {e, -1, 0, 0}; }

// Holds two blocks used by most cases: moving, with its centroid at {1, 1, 0.5}, and fixed, whose
// top face lies at z = 4. The expected centroids in the tests follow from these sizes, so changing
// a block means working them out again.
class AssemblyToolTest : public SolidToolTest {
 protected:
  void SetUp() override {
    SolidToolTest::SetUp();
    // The rebuild table is global, so it must be copied before the next line fills it; TearDown
    // puts this copy back.
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    SetAssemblyInput(ScriptedPick, ScriptedPoint);
    gPicks.clear();
    gPoints.clear();
    // Clears the typed offset and direct mode, which would otherwise carry over from the test
    // before.
    AssemblyTools() = {};
    moving = Bound(Block({0, 0, 0}, {2, 2, 1}));
    // A primitive: the assembly follows it through its history.
    fixed = Bound(Block({10, 0, 0}, {14, 4, 4}));
    fixed->Header.SubType = 120;
  }
  void TearDown() override {
    SetAssemblyInput(nullptr, nullptr);
    SolidRebuildGroupsTable() = saved_;
    SolidToolTest::TearDown();
  }
  static kern::BodyPtr Block(const kern::Pt& low, const kern::Pt& high) {
    kern::BodyPtr body;
    // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and cannot be used
    // in a function that returns a body.
    EXPECT_TRUE(kern::Block(low, high, body).ok());
    return body;
  }
  static kern::BodyPtr Cylinder(const kern::Pt& base, const kern::Pt& top, double radius) {
    kern::BodyPtr body;
    EXPECT_TRUE(kern::CylinderCone(base, top, radius, 1, radius, nullptr, body).ok());
    return body;
  }
  // Turns a kernel body into a listed solid. release() gives up the BodyPtr's ownership, so the
  // entity has to take the body over. The subtype set here is a default that SetUp replaces for
  // the fixed block.
  SolidClass* Bound(kern::BodyPtr body) {
    auto* solid = new SolidClass;
    ReplaceAcisEntity(solid, body.release(), 1);
    solid->Header.SubType = kSolidSubtypeBodySolid;
    gEntList->Append(solid);
    return solid;
  }
  std::vector<SolidClass*> OfSubtype(std::uint8_t subtype) const {
    std::vector<SolidClass*> out;
    for (SolidClass* s : Solids())
      if (s->Header.SubType == subtype) out.push_back(s);
    return out;
  }
  static void ExpectAt(EntData* e, const Pt3D& want, const std::string& what) {
    const Pt3D got = AssemblyCentroid(e);
    EXPECT_LT((got - want).Length(), 1e-6) << what << ": " << got.x << " " << got.y << " " << got.z;
  }
  // Runs one pass on the script; the script must be used up by it.
  short Pass(short (*pass)()) {
    // An earlier pass or dispatch may have left the flag at 1, which would look like a tool change
    // before the first pick. It is cleared again after the pass for the same reason.
    ToolChanged = 0;
    const short result = pass();
    EXPECT_TRUE(gPicks.empty() && gPoints.empty()) << "the pass took every scripted input";
    ToolChanged = 0;
    return result;
  }

  SolidRebuildGroups saved_;
  SolidClass* moving = nullptr;
  SolidClass* fixed = nullptr;
};

// Takes each case through create, undo, redo and undo, so that the parts are free again (Member
// back to 0) when the next case picks them.
TEST_F(AssemblyToolTest, EachToolMakesItsAssemblyAsOneUndoStep) {
  SolidClass* peg = Bound(Cylinder({0, 5, 0}, {3, 5, 0}, 0.5));
  SolidClass* post = Bound(Cylinder({20, 0, 0}, {20, 0, 5}, 1));
  kern::BodyPtr sphere;
  ASSERT_TRUE(kern::Sphere({5, 5, 5}, 1, sphere).ok());
  SolidClass* ball = Bound(std::move(sphere));
  struct Case {
    const char* name;
    short (*pass)();
    std::vector<AssemblyPick> picks;
    std::vector<Pt3D> points;
    // Written before each pass even when it is 0, so the 1 of the first two cases does not reach
    // the later ones.
    double typed;
    SolidClass* part;
    Pt3D centroid;
  };
  // Mate sets the moving block's bottom on z = 4 plus the offset: 4 + 1 + 0.5 = 5.5. Align brings
  // its top from z = 1 level with z = 4, so 0.5 becomes 3.5. The peg is 3 long; Insert stands its
  // end on the post's top at z = 5, giving 5 + 1.5 = 6.5, while aligning axes leaves its centroid
  // at z = 0. The corner connection shifts by {8, -2, 3}, taking {1, 1, 0.5} to {9, -1, 3.5}.
  const Case cases[] = {
      {"mate with the typed offset", MatePass, {Face(moving, {0, 0, -1}), Face(fixed, {0, 0, 1})}, {}, 1, moving,
       {1, 1, 5.5}},
      {"align ignores the typed offset", AlignPass, {Face(moving, {0, 0, 1}), Face(fixed, {0, 0, 1})}, {}, 1, moving,
       {1, 1, 3.5}},
      {"align axes", AlignPass, {Axial(peg), Axial(post)}, {}, 0, peg, {20, 0, 0}},
      {"insert", InsertPass,
       {Axial(peg), Axial(post), Face(peg, {-1, 0, 0}), Face(post, {0, 0, 1})}, {}, 0, peg, {20, 0, 6.5}},
      {"connection of two corners", ConnectionPass, {Whole(moving), Whole(fixed)}, {{2, 2, 1}, {10, 0, 4}}, 0,
       moving, {9, -1, 3.5}},
      {"connection of a sphere's centre to a corner", ConnectionPass, {Whole(ball), Whole(fixed)},
       {{5, 5, 5}, {14, 4, 4}}, 0, ball, {14, 4, 4}},
  };
  for (const Case& c : cases) {
    gPicks.assign(c.picks.begin(), c.picks.end());
    gPoints.assign(c.points.begin(), c.points.end());
    AssemblyTools().distance = c.typed;
    ASSERT_EQ(Pass(c.pass), 1) << c.name;
    const std::vector<SolidClass*> made = OfSubtype(primitive_subtypes::kAssembly);
    ASSERT_EQ(made.size(), 1u) << c.name;
    ExpectAt(made[0], c.centroid, c.name);
    EXPECT_EQ(AssemblyMovingPart(made[0]), c.part) << c.name;
    ASSERT_NE(AssemblyFixedPart(made[0]), nullptr) << c.name;
    EXPECT_EQ(AssemblyFixedPart(made[0])->Header.SubType, kSolidSubtypeFeatureContainer)
        << c.name << ": linked through the fixed part's history";
    EXPECT_EQ(c.part->Header.Member, 1) << c.name << ": the part now shows through its assembly";
    EXPECT_TRUE(boxes.empty()) << c.name;
    gUndo->PerformUndo(0);
    EXPECT_TRUE(OfSubtype(primitive_subtypes::kAssembly).empty()) << c.name << ": one undo takes it away";
    EXPECT_EQ(c.part->Header.Member, 0) << c.name;
    // Redo places it again as it was; undo takes it away once more.
    ASSERT_FALSE(gUndo->IsRedoEmpty()) << c.name;
    gUndo->PerformRedo(0);
    const std::vector<SolidClass*> again = OfSubtype(primitive_subtypes::kAssembly);
    ASSERT_EQ(again.size(), 1u) << c.name << ": redone";
    // Compares pointers: redo has to bring back the same entity, not build a new one, or links and
    // pointers held from before the undo would go stale.
    EXPECT_EQ(again[0], made[0]) << c.name;
    ExpectAt(again[0], c.centroid, std::string(c.name) + ", redone");
    EXPECT_EQ(AssemblyMovingPart(again[0]), c.part) << c.name;
    EXPECT_EQ(c.part->Header.Member, 1) << c.name;
    gUndo->PerformUndo(0);
    EXPECT_TRUE(OfSubtype(primitive_subtypes::kAssembly).empty()) << c.name;
  }
}

TEST_F(AssemblyToolTest, RefusedPicksChangeNothingAndSayWhy) {
  SolidClass* post = Bound(Cylinder({20, 0, 0}, {20, 0, 5}, 1));
  struct Case {
    const char* name;
    short (*pass)();
    std::vector<AssemblyPick> picks;
    std::vector<Pt3D> points;
    int text;
    // Insert asks for the refused face again: its pass ends only when the
    // next pick does not come.
    short result = 0;
  };
  // A script stops at the pick that is refused, because Pass fails on leftovers. Mate on a
  // cylinder therefore has one pick, and the connection on one part twice has one point, as the
  // second is not asked for. The point {1, 1, 0.5} is the middle of the moving block, away from
  // its edges.
  const Case cases[] = {
      {"mate on one part twice", MatePass, {Face(moving, {0, 0, -1}), Face(moving, {0, 0, 1})}, {}, kSamePart},
      {"mate on a cylinder", MatePass, {Axial(post)}, {}, kNotPlanar},
      {"mate against a cylinder", MatePass, {Face(moving, {0, 0, 1}), Axial(post)}, {}, kNotPlanar},
      {"align of a plane with a cylinder", AlignPass, {Face(moving, {0, 0, 1}), Axial(post)}, {}, kFaceKindDiffers},
      {"align without a face", AlignPass, {Whole(moving)}, {}, kFaceKindRefused},
      {"insert into a plane", InsertPass, {Axial(post), Face(moving, {0, 0, 1})}, {}, kFaceKindDiffers, -1},
      {"insert with a stop face on another part", InsertPass,
       {Face(moving, {0, 0, 1}), Axial(post), Face(fixed, {0, 0, 1})}, {}, kStopNotOnPart, -1},
      {"connection on one part twice", ConnectionPass, {Whole(moving), Whole(moving)}, {{2, 2, 1}}, kSamePart},
      {"connection off every edge", ConnectionPass, {Whole(moving), Whole(fixed)}, {{1, 1, 0.5}, {10, 0, 4}},
       kNoConnection},
  };
  const std::size_t solids = Solids().size();
  for (const Case& c : cases) {
    boxes.clear();
    gPicks.assign(c.picks.begin(), c.picks.end());
    gPoints.assign(c.points.begin(), c.points.end());
    // Compared before and after rather than expected to be empty, so the check holds whatever the
    // setup has recorded.
    const bool undoEmpty = gUndo->IsUndoEmpty();
    EXPECT_EQ(Pass(c.pass), c.result) << c.name;
    EXPECT_EQ(Solids().size(), solids) << c.name;
    EXPECT_EQ(gUndo->IsUndoEmpty(), undoEmpty) << c.name;
    ASSERT_EQ(boxes.size(), 1u) << c.name;
    EXPECT_EQ(boxes[0], LanguageText(static_cast<std::uint32_t>(c.text))) << c.name;
    EXPECT_EQ(moving->Header.Member, 0) << c.name;
  }
}

// After a face Insert refuses, the next pick is taken for that same face,
// with its prompt, not for the part's face again: the faces picked before
// are kept and the insert is made.
TEST_F(AssemblyToolTest, InsertTakesThePickAfterARefusalForTheRefusedFace) {
  SolidClass* peg = Bound(Cylinder({0, 5, 0}, {3, 5, 0}, 0.5));
  SolidClass* post = Bound(Cylinder({20, 0, 0}, {20, 0, 5}, 1));
  struct Case {
    const char* name;
    std::vector<AssemblyPick> picks;
    int text;
  };
  // Each script is the valid order (peg's cylinder, post's cylinder, peg's end, post's top) with
  // one wrong pick put in just before the right one. If Insert started over after the refusal, the
  // remaining picks would no longer fit the faces asked for and the pass would not return 1.
  const Case cases[] = {
      {"a part's face of no kind Insert takes", {Whole(peg), Axial(peg), Axial(post), Face(peg, {-1, 0, 0}), Face(post, {0, 0, 1})},
       kFaceKindRefused},
      {"a plane to insert into", {Axial(peg), Face(post, {0, 0, 1}), Axial(post), Face(peg, {-1, 0, 0}), Face(post, {0, 0, 1})},
       kFaceKindDiffers},
      {"the part's own cylinder to insert into", {Axial(peg), Axial(peg), Axial(post), Face(peg, {-1, 0, 0}), Face(post, {0, 0, 1})},
       kSamePart},
      {"a round stop face", {Axial(peg), Axial(post), Axial(peg), Face(peg, {-1, 0, 0}), Face(post, {0, 0, 1})}, kNotPlanar},
      {"a stop face on the other part", {Axial(peg), Axial(post), Face(post, {0, 0, 1}), Face(peg, {-1, 0, 0}), Face(post, {0, 0, 1})},
       kStopNotOnPart},
  };
  for (const Case& c : cases) {
    boxes.clear();
    gPicks.assign(c.picks.begin(), c.picks.end());
    ASSERT_EQ(Pass(InsertPass), 1) << c.name;
    ASSERT_EQ(boxes.size(), 1u) << c.name;
    EXPECT_EQ(boxes[0], LanguageText(static_cast<std::uint32_t>(c.text))) << c.name;
    const std::vector<SolidClass*> made = OfSubtype(primitive_subtypes::kAssembly);
    ASSERT_EQ(made.size(), 1u) << c.name;
    ExpectAt(made[0], {20, 0, 6.5}, c.name);
    gUndo->PerformUndo(0);
  }
}

TEST_F(AssemblyToolTest, CtrlPlacesALinkedCopyOnce) {
  kern::BodyPtr one, two;
  ASSERT_TRUE(kern::Sphere({5, 5, 5}, 1, one).ok());
  ASSERT_TRUE(kern::Sphere({-5, 2, 3}, 2, two).ok());
  SolidClass* ball = Bound(std::move(one));
  SolidClass* socket = Bound(std::move(two));
  const AssemblyPick ballFace{ball, FaceOf(ball, 3), 0, 0}, socketFace{socket, FaceOf(socket, 3), 0, 0};
  struct Case {
    const char* name;
    short (*pass)();
    AssemblyPick a, b;
    SolidClass* part;
    Pt3D centroid;
  };
  // Mate turns the block over so its top faces down at 4 + 2 = 6, with the centroid 0.5 above at
  // 6.5. Align turns the x = 2 side upward and level with z = 4; that side is 1 from the centroid,
  // so z is 3 and the offset of 2 is not added. Spheres align by their centres although their
  // radii are 1 and 2.
  const Case cases[] = {
      {"mate", MatePass, Face(moving, {0, 0, 1}), Face(fixed, {0, 0, 1}), moving, {1, 1, 6.5}},
      {"align", AlignPass, Face(moving, {1, 0, 0}), Face(fixed, {0, 0, 1}), moving, {1, 1, 3}},
      {"align of spheres", AlignPass, ballFace, socketFace, ball, {-5, 2, 3}},
  };
  for (const Case& c : cases) {
    gPicks = {c.a, c.b};
    AssemblyTools().distance = 2;
    // Set directly in place of a held Ctrl key, and inside the loop so that no case relies on what
    // the previous pass left behind.
    AssemblyTools().directMode = 1;
    ASSERT_EQ(Pass(c.pass), 1) << c.name;
    EXPECT_TRUE(OfSubtype(primitive_subtypes::kAssembly).empty()) << c.name << ": no assembly";
    const std::vector<SolidClass*> copies = OfSubtype(kSolidSubtypeLinkedCopy);
    ASSERT_EQ(copies.size(), 1u) << c.name;
    ExpectAt(copies[0], c.centroid, c.name);
    ExpectAt(c.part, c.part == ball ? Pt3D{5, 5, 5} : Pt3D{1, 1, 0.5}, "the part itself stays where it was");
    gUndo->PerformUndo(0);
    EXPECT_TRUE(OfSubtype(kSolidSubtypeLinkedCopy).empty()) << c.name << ": one undo takes the copy away";
  }
}

TEST_F(AssemblyToolTest, ADirectPlacementThatCannotBeMadeChangesNothing) {
  const bool undoEmpty = gUndo->IsUndoEmpty();
  const std::size_t solids = Solids().size();
  // With no direction given this is the first planar face listed, whichever side of the block that
  // is.
  const int top = FaceOf(fixed, 1);
  EXPECT_EQ(DirectMate(moving, fixed, 987654, kMiddle, kMiddle, top, kMiddle, kMiddle, 0), 0);
  EXPECT_EQ(DirectAlign(moving, fixed, 987654, kMiddle, kMiddle, top, kMiddle, kMiddle, 0), 0);
  EXPECT_EQ(Solids().size(), solids);
  EXPECT_EQ(gUndo->IsUndoEmpty(), undoEmpty);
  EXPECT_EQ(moving->Header.Member, 0);
}

// Direct placement follows the Ctrl key: on from its press until its
// release, whatever else the modifier poll reports in between.
TEST_F(AssemblyToolTest, TheCtrlHookFollowsTheKey) {
  struct Step {
    int stamp;
    short state;
    std::int16_t mode;
  };
  // The mode is 1 in just the steps whose stamp is above zero. The two steps at 1200 differ in the
  // polled state alone, and the mode must not change between them.
  const Step steps[] = {{0, 0, 0}, {1200, 0, 1}, {1200, 1, 1}, {-1, 0, 0}, {1900, 1, 1}, {0, 0, 0}};
  for (const Step& s : steps) {
    globals->CtrlDownTime = s.stamp;
    EXPECT_EQ(AssemblyCtrlKeyHook(s.state), 0);
    EXPECT_EQ(AssemblyTools().directMode, s.mode) << s.stamp;
  }
  // The stamp lives in the shared globals, which this fixture's own setup does not reset.
  globals->CtrlDownTime = 0;
}

TEST_F(AssemblyToolTest, AMateFollowsTheFixedPartWhenItChanges) {
  gPicks = {Face(moving, {0, 0, -1}), Face(fixed, {0, 0, 1})};
  ASSERT_EQ(Pass(MatePass), 1);
  SolidClass* made = OfSubtype(primitive_subtypes::kAssembly).at(0);
  ASSERT_EQ(MoveAcisEntity(fixed, {0, 0, 2}), 1);
  fixed->Header.OutOfDate = 1;
  // The fixed part is rebuilt before the assembly, which takes its position from it. The top goes
  // from z = 4 to 6, so the centroid lands at 6 + 0.5 = 6.5.
  ASSERT_EQ(fixed->Rebuild(), 1);
  ASSERT_EQ(made->Rebuild(), 1);
  ExpectAt(made, {1, 1, 6.5}, "on the raised top");
}

TEST_F(AssemblyToolTest, TheTypedOffsetAppliesToTheLastAssembly) {
  gPicks = {Face(moving, {0, 0, -1}), Face(fixed, {0, 0, 1})};
  ASSERT_EQ(Pass(MatePass), 1);
  AssemblyClass* made = dynamic_cast<AssemblyClass*>(OfSubtype(primitive_subtypes::kAssembly).at(0));
  ASSERT_NE(made, nullptr);
  // The edit below is given texts but no assembly, so it depends on the data entry bar already
  // holding the one just made.
  ASSERT_EQ(DataEntryBar_GetEntity(1), made);
  DataEntryTexts texts{};
  std::strcpy(texts[0], "2.5");
  OnAssemblyDistanceChanged(texts, nullptr, 0, 0);
  EXPECT_EQ(made->GetOffset(), 2.5);
  // Top of the fixed block, offset and half the part's height: 4 + 2.5 + 0.5 = 7.
  ExpectAt(made, {1, 1, 7}, "moved off by the offset");
  EXPECT_EQ(DataEntryBar_GetEntity(1), made) << "the bar stays bound for the next edit";
  std::strcpy(texts[0], "2,5x");
  OnAssemblyDistanceChanged(texts, nullptr, 0, 0);
  EXPECT_EQ(AssemblyTools().distance, 2.5) << "text that is no number keeps the old value";
  EXPECT_EQ(made->GetOffset(), 2.5);
  // A single undo must go from 2.5 straight back to 0, which also shows that the unreadable text
  // recorded no step of its own.
  gUndo->PerformUndo(0);
  made->Rebuild();
  EXPECT_EQ(made->GetOffset(), 0) << "undo gives the offset back";
  ExpectAt(made, {1, 1, 4.5}, "back on the face");
}

TEST_F(AssemblyToolTest, AnOffsetEditThatCannotBeBuiltIsTakenBack) {
  gPicks = {Face(moving, {0, 0, -1}), Face(fixed, {0, 0, 1})};
  AssemblyTools().distance = 1;
  ASSERT_EQ(Pass(MatePass), 1);
  SolidClass* made = OfSubtype(primitive_subtypes::kAssembly).at(0);
  // Without its link to the fixed part the assembly has nothing to be placed against, so the
  // rebuild that the edit starts must fail.
  LINK_Unlink(AssemblyFixedPart(made), made);
  DataEntryTexts texts{};
  std::strcpy(texts[0], "3");
  OnAssemblyDistanceChanged(texts, nullptr, 0, 0);
  // params[0] is where the assembly stores its offset. The centroid check that follows is 4 + 1 +
  // 0.5 = 5.5, the placement from before the edit.
  EXPECT_EQ(made->data.params[0], 1) << "the old offset is back";
  ExpectAt(made, {1, 1, 5.5}, "the old placement stays");
  gUndo->PerformUndo(0);
  EXPECT_TRUE(OfSubtype(primitive_subtypes::kAssembly).empty()) << "the next undo is the creation's";
}

TEST_F(AssemblyToolTest, ThePaletteHoldsTheFourToolsAndAToolChangeEndsTheDispatch) {
  RegisterAssemblyToolPopup();
  PopUpClass* palette = AssemblyPalette();
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(palette->GetNumItems(), 4);
  EXPECT_EQ(palette->EnglishTitle, "Assembly:");
  // The palette's window id must be in slot 8 of the shared window table, so moving the palette to
  // another slot means changing this number too.
  EXPECT_EQ(globals->PaletteWindow[8], palette->WindowId);
  RegisterAssemblyToolPopup();
  EXPECT_EQ(AssemblyPalette(), palette) << "built once";
  for (short item = 0; item < 4; ++item) {
    palette->Selection = item;
    // Raised beforehand so that the dispatch returns without waiting for picks; the command group
    // must still be set for all four items.
    ToolChanged = 1;
    AssemblyToolDispatch();
    EXPECT_EQ(globals->CommandGroup, kAssemblyGroup);
  }
  // These dispatches do not go through Pass, so the flag has to be lowered here for the tests that
  // follow.
  ToolChanged = 0;
}

}  // namespace
