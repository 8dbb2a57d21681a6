// The five tools of "SurfFeature:" run whole on scripted picks: what each
// builds in one undo step and links, what a typed value then changes in an
// undo step of its own (nothing for an entry that is no whole number, and
// nothing kept when the rebuild fails), the Ctrl-key flags, and that a
// build that fails leaves neither entity nor link behind.
#include "cad_entities/surfaces/tools/SurfaceFeatureTools.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "acis/AcisBinding.h"
#include "base/LanguageText.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/SurfaceFeatureBuilders.h"
#include "cad_entities/solids/tools/tests/SolidToolFixture.h"
#include "cad_entities/solids/tools/tests/solid_tool_picks.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/FilletSurface.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "cad_entities/surfaces/tools/PlaneSurfaceTool.h"
#include "cad_entities/surfaces/tools/SurfaceToolDefaults.h"
#include "cad_entities/surfaces/tools/SurfaceToolFrame.h"
#include "kernel/Attributes.h"
#include "kernel/FaceQueries.h"
#include "kernel/FacetBodies.h"
#include "kernel/Measure.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "ui/commands/Palettes.h"
#include "undo/UndoManager.h"

namespace {

class FeatureToolRuns;
// The pick runner is a static function without a fixture to call on, so it reaches the running
// test through this pointer. It is set in SetUp and cleared in TearDown.
FeatureToolRuns* gSurfaceFeatureToolsRun = nullptr;

// A scripted pick: its records, with Ctrl held while it is made.
struct Step {
  std::vector<PickRecord> picks;
  bool ctrl = false;
};

class FeatureToolRuns : public SolidToolDocumentTest {
 protected:
  // The tool values are globals that typed entries overwrite (the offsets test leaves the distance
  // at 2), so all of them are set again for each test, whatever order the tests run in.
  void SetUp() override {
    SolidToolDocumentTest::SetUp();
    InstallCurveKernelServices();
    gEntList->DeleteAll();
    gUndo->ClearAll();
    gSurfaceFeatureToolsRun = this;
    SetSurfacePickRunner(ScriptedPick);
    gSurfaceOffsetDistance = 0.25;
    gBlendValue = 1;
    gDraftSurfaceAngle = 0;
    gDraftDistance = 2;
    gFilletRadius = 0.5;
  }
  // The runner, the key hook and the bar's binding are let go before the base tears down the
  // document they refer to.
  void TearDown() override {
    SetSurfacePickRunner(nullptr);
    if (globals) {
      globals->SetControlKeyHook(nullptr);
      globals->CtrlDownTime = 0;
    }
    DataEntryBar_Update(nullptr);
    ToolChanged = 0;
    gSurfaceFeatureToolsRun = nullptr;
    SolidToolDocumentTest::TearDown();
  }

  // Ctrl pressed for a step is let go at the next pick: the pass that the
  // step began builds while it is held.
  static bool ScriptedPick(const SelectRequest& request) {
    // Recorded before anything else, so the request that finds no step left is in the list too.
    gSurfaceFeatureToolsRun->requests.push_back(request);
    if (gSurfaceFeatureToolsRun->ctrlHeld) {
      // The hook sees the release as a stamp of -1, as in the "release" row of the Ctrl flags
      // test; 0 is the resting value afterwards.
      globals->CtrlDownTime = -1;
      globals->CallControlKeyHook(0);
      globals->CtrlDownTime = 0;
      gSurfaceFeatureToolsRun->ctrlHeld = false;
    }
    if (gSurfaceFeatureToolsRun->steps.empty()) {
      // The values typed while the tool still runs, the bar bound by it.
      if (gSurfaceFeatureToolsRun->atEnd) {
        // Moved out and set to null before it is called, so the entries are typed once even if
        // another pick is requested or the tool is run again.
        const std::function<void()> typed = std::move(gSurfaceFeatureToolsRun->atEnd);
        gSurfaceFeatureToolsRun->atEnd = nullptr;
        typed();
      }
      // Raised after the typed values, which therefore meet a tool that has not been told to end.
      ToolChanged = 1;
      return false;
    }
    // Copied, because pop_front destroys the element at the front.
    const Step step = gSurfaceFeatureToolsRun->steps.front();
    gSurfaceFeatureToolsRun->steps.pop_front();
    if (step.ctrl) {
      // A stamp above zero is a press. The hook has to be installed by the tool at this point, and
      // its status text is read at once, before a later message can replace it.
      globals->CtrlDownTime = 4711;
      globals->CallControlKeyHook(0);
      gSurfaceFeatureToolsRun->ctrlTexts.push_back(LastStatusMessage());
      gSurfaceFeatureToolsRun->ctrlHeld = true;
    }
    gSelect->DeselectAll(0);
    for (const PickRecord& record : step.picks) gSelect->AddRecord(record, request.SelectValue, 1);
    return true;
  }

 public:
  // The listed sheet of the square (x, 0)-(x + 2, 2) at height z.
  ASurfClass* Sheet(double x = 0, double z = 0) {
    kern::BodyPtr block, face;
    EXPECT_TRUE(kern::Block({x, 0, z - 1}, {x + 2, 2, z}, block).ok());
    for (const kern::Ref& f : kern::Faces(*block)) {
      kern::Box box;
      if (kern::ItemBox(f, true, box).ok() && box.low.z > z - 1e-9) {
        EXPECT_TRUE(kern::PieceBody(f, face).ok());
      }
    }
    auto* sheet = new ASurfClass;
    ReplaceAcisEntity(sheet, face.release(), 1);
    gEntList->Append(sheet);
    return sheet;
  }
  // Appended just when the list does not hold the line yet, since a second entry would upset the
  // counts of Listed().
  EntData* Line(const Pt3D& a, const Pt3D& b) {
    const Pt3D points[2] = {a, b};
    LineClass* line = CreateLineEntity(points, 2);
    if (line && !gEntList->Find(line)) gEntList->Append(line);
    return line;
  }
  // Finds a face by the middle of its box: on the block (0, 0, 0)-(2, 2, 2) the top face spans (0,
  // 0, 2)-(2, 2, 2), so (1, 1, 2) finds it. The first match wins, so faces that share a box middle
  // cannot be told apart. With no match the test fails and the id is 0.
  static int FaceAt(EntData* e, const kern::Pt& middle) {
    for (const kern::Ref& f : kern::Faces(*GetAcisEntity(e))) {
      kern::Box b;
      if (kern::ItemBox(f, true, b).ok() &&
          std::hypot((b.low.x + b.high.x) / 2 - middle.x, (b.low.y + b.high.y) / 2 - middle.y,
                     (b.low.z + b.high.z) / 2 - middle.z) < 1e-6)
        return kern::GetId(f);
    }
    ADD_FAILURE() << "no face there";
    return 0;
  }
  static PickRecord Edge(EntData* e, const kern::Pt& middle) {
    return zoltest::Pick(e, 5, zoltest::EdgeIdAt(e, middle));
  }
  // One record that carries several faces of one entity, in the order given. The ids must not be
  // empty, as the first of them makes the record.
  static PickRecord Faces(EntData* e, std::vector<int> ids) {
    PickRecord r = zoltest::Pick(e, 6, ids.front());
    for (std::size_t i = 0; i < ids.size(); ++i) r.Hits[i] = ids[i];
    r.HitCount = static_cast<std::int32_t>(ids.size());
    return r;
  }
  // In these picks kind 3 with id 0 is the entity as a whole, 5 is an edge and 6 a face.
  static PickRecord Whole(EntData* e) { return zoltest::Pick(e, 3, 0); }
  // Queues one answer to one request. Entities that belong in the same pass go in the same call;
  // further calls answer later requests.
  void Pick(std::vector<PickRecord> picks, bool ctrl = false) { steps.push_back({std::move(picks), ctrl}); }

  // The live entities of the kind that the run made.
  template <typename T>
  std::vector<T*> Made(std::uint8_t subtype) const {
    std::vector<T*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* t = dynamic_cast<T*>(e->GetEnt()); t && !t->Header.Deleted && t->Header.SubType == subtype)
        out.push_back(t);
    return out;
  }
  // Counts entities marked deleted as well, unlike Made(). A failed build must therefore take its
  // entity out of the list; marking it would still raise the count.
  int Listed() const {
    int n = 0;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) ++n;
    return n;
  }
  // Link numbers start at 1, and the count ends at the first number without a link.
  static int Children(EntData* e, std::uint8_t kind) {
    EntData* child = nullptr;
    int n = 0;
    while (LINK_GetCLink(e->Links, kind, n + 1, &child)) ++n;
    return n;
  }
  // Keeps the order of the links, which the tests compare along with the entities themselves.
  static std::vector<EntData*> Parents(EntData* e, std::uint8_t kind) {
    std::vector<EntData*> out;
    EntData* parent = nullptr;
    for (int n = 1; LINK_GetPLink(e->Links, kind, n, &parent); ++n) out.push_back(parent);
    return out;
  }
  // An empty name when there is no step to undo.
  std::string TopStep() const { return gUndo->TopUndoCmd() ? gUndo->TopUndoCmd()->Name() : ""; }
  // Calls an entry handler directly with the given fields. The array starts zeroed, so fields not
  // given are empty strings, and a text too long for its field is cut. There must be no more texts
  // than the array has fields.
  static void Type(void (*handler)(const DataEntryTexts&, const std::uint8_t*, std::uint8_t, std::int16_t),
                   std::vector<const char*> texts, std::int16_t code = 0) {
    DataEntryTexts t{};
    for (std::size_t i = 0; i < texts.size(); ++i) std::snprintf(t[i], kDataEntryTextSize, "%s", texts[i]);
    handler(t, nullptr, 0, code);
  }
  // The highest z of the entity's body, used to tell how far and to which side a result was built.
  static double TopOf(EntData* e) {
    kern::Box box;
    EXPECT_TRUE(kern::BodyBox(*GetAcisEntity(e), true, box).ok());
    return box.high.z;
  }

  std::deque<Step> steps;
  // The requests seen so far. A test clears them before a run whose requests it wants to index
  // from 0.
  std::vector<SelectRequest> requests;
  // The status text right after each scripted Ctrl press.
  std::vector<std::string> ctrlTexts;
  // Run once when the steps are used up, while the tool is still waiting in its pick request.
  std::function<void()> atEnd;
  // True from a step picked with Ctrl until the next request, where the release is played.
  bool ctrlHeld = false;
};

// Offsets: three faces of one block in one undo step, each with its face;
// a typed distance moves every result of the run's passes, once.
TEST_F(FeatureToolRuns, OffsetsOfBlockFacesAndPlaneCopiesFollowTheTypedDistance) {
  SolidClass* block = Block({0, 0, 0}, {2, 2, 2});
  const int top = FaceAt(block, {1, 1, 2}), side = FaceAt(block, {2, 1, 1}), front = FaceAt(block, {1, 0, 1});
  // The source plane lies at z = -5, so its copies are expected at -5 plus the distance.
  SurfClass* plane = MakePlane({{0, 0, 1}, {0, 0, -5}});
  ASSERT_TRUE(plane);
  Pick({Faces(block, {top, side, front})});
  Pick({Whole(plane)});
  // Counted after the block and the plane are made, so steps of their own do not matter.
  const std::int16_t groups = gUndo->CountUndoGroups();
  OffsetSurfaceTool();
  // The script ended the run by raising this flag; it is lowered so that the next run can start.
  ToolChanged = 0;
  const auto offsets = Made<ASurfClass>(ASURF_OFFSET);
  ASSERT_EQ(offsets.size(), 3u);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 2) << "one step per pass";
  std::vector<double> faces;
  for (ASurfClass* s : offsets) {
    EXPECT_EQ(Parents(s, LINK_SURFACE_OFFSET), std::vector<EntData*>{block});
    // The second real parameter of an offset holds the id of its face, and the first holds the
    // distance.
    faces.push_back(s->RealParams[1]);
  }
  // The results follow the order in which the faces were picked.
  EXPECT_EQ(faces, (std::vector<double>{double(top), double(side), double(front)}));
  // The top face at 2 plus the default distance of 0.25.
  EXPECT_NEAR(TopOf(offsets[0]), 2.25, 1e-6);
  const auto planes = Made<SurfClass>(SurfClass::kClipPlaneSubType);
  // The source comes first, as it was listed before the tool ran; the copy at index 1 lies at -5 +
  // 0.25 = -4.75.
  ASSERT_EQ(planes.size(), 2u);
  SurfClass* copy = planes[1];
  EXPECT_NEAR(copy->Pts[0].z, -4.75, 1e-12);
  EXPECT_EQ(TopStep(), LanguageText(1445));
  EXPECT_TRUE(gLastOffsetResults.empty()) << "the run's results go when it ends";

  // A new run: two passes, then typed distances.
  Pick({Faces(block, {top})});
  Pick({Whole(plane)});
  atEnd = [this] {
    struct Entry {
      const char* text;
      bool applied;
    };
    // A comma or a unit after the number makes the entry invalid, so no step is made. "1" changes
    // the results of both passes in a single step. "2" is a valid number too, but it comes after
    // the one edit the run allows and adds no step.
    for (const Entry e : {Entry{"5,5", false}, Entry{"5mm", false}, Entry{"1", true}, Entry{"2", false}}) {
      const std::int16_t before = gUndo->CountUndoGroups();
      Type(OffsetDistanceHandler, {e.text});
      EXPECT_EQ(gUndo->CountUndoGroups(), before + (e.applied ? 1 : 0)) << e.text;
      if (e.applied) {
        EXPECT_EQ(TopStep(), LanguageText(1433));
      }
    }
  };
  OffsetSurfaceTool();
  ToolChanged = 0;
  const auto all = Made<ASurfClass>(ASURF_OFFSET);
  // Three from the first run and one from this one, which is therefore at index 3.
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[3]->RealParams[0], 1);
  EXPECT_NEAR(TopOf(all[3]), 3, 1e-6) << "an offset lies at the typed distance";
  EXPECT_EQ(all[2]->RealParams[0], 0.25) << "a result of the first run stays";
  const auto copies = Made<SurfClass>(SurfClass::kClipPlaneSubType);
  ASSERT_EQ(copies.size(), 3u);
  EXPECT_NEAR(copies[1]->Pts[0].z, -4.75, 1e-12) << "the first run's copy stays";
  // Measured from the source, -5 + 1 = -4; added to the earlier offset it would have been -3.75.
  EXPECT_NEAR(copies[2]->Pts[0].z, -4, 1e-12) << "a plane copy lies at the typed distance from its source";
  EXPECT_EQ(gSurfaceOffsetDistance, 2) << "an entry after the edit is kept for the next pass";
  // One undo puts back the plane copy and the face offset together, although they came from
  // different passes.
  gUndo->PerformUndo(0);
  EXPECT_NEAR(copies[2]->Pts[0].z, -4.75, 1e-12);
  EXPECT_EQ(all[3]->RealParams[0], 0.25);
}

// An offset distance that does not build (one the kernel cannot reach) is
// taken back at once, with every result of the run as it was.
TEST_F(FeatureToolRuns, OffsetDistanceThatDoesNotBuildIsTakenBack) {
  kern::BodyPtr cylinder, side;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 4}, 2, 1, 2, nullptr, cylinder).ok());
  for (const kern::Ref& f : kern::Faces(*cylinder)) {
    kern::Box box;
    // The side is 4 high while the end faces have no height, so this picks the side alone.
    if (kern::ItemBox(f, true, box).ok() && box.high.z - box.low.z > 1) {
      ASSERT_TRUE(kern::PieceBody(f, side).ok());
    }
  }
  ASSERT_TRUE(side);
  auto* sheet = new ASurfClass;
  ReplaceAcisEntity(sheet, side.release(), 1);
  gEntList->Append(sheet);
  Pick({Whole(sheet)});
  std::int16_t groups = 0;
  atEnd = [&] {
    // Counted inside the run, after the offset is built, so a difference later on can come from
    // the typed entry alone.
    groups = gUndo->CountUndoGroups();
    // A well-formed number, so it passes as an entry and has to fail in the rebuild.
    Type(OffsetDistanceHandler, {"1e300"});
  };
  OffsetSurfaceTool();
  ToolChanged = 0;
  const auto offsets = Made<ASurfClass>(ASURF_OFFSET);
  ASSERT_EQ(offsets.size(), 1u);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups) << "the edit's step is taken back";
  EXPECT_EQ(offsets[0]->RealParams[0], 0.25);
  EXPECT_EQ(TopStep(), LanguageText(1445));
  kern::Box box;
  ASSERT_TRUE(kern::BodyBox(*offsets[0]->Body, true, box).ok());
  // The radius of 2 plus the 0.25 still in force, which shows that the body was restored along
  // with the number.
  EXPECT_NEAR(box.high.x, 2.25, 1e-6) << "the shape the distance gave";
}

// A blend between the edges of two sheets, then one from a block's edge,
// which asks for the block's face the blend meets.
TEST_F(FeatureToolRuns, BlendsBetweenPickedEdgesAskForASolidsFace) {
  // The sheets face each other across a gap: one ends at x = 2 at height 0, the other starts at x
  // = 4 at height 1.
  ASurfClass* low = Sheet(0, 0);
  ASurfClass* high = Sheet(4, 1);
  Pick({Edge(low, {2, 1, 0}), Edge(high, {4, 1, 1})});
  std::int16_t groups = 0;
  atEnd = [&] {
    groups = gUndo->CountUndoGroups();
    Type(BlendValueHandler, {"5,5"});
    // The refused entry leaves no step, so the single step expected after the run belongs to the
    // "2".
    EXPECT_EQ(gUndo->CountUndoGroups(), groups);
    Type(BlendValueHandler, {"2"});
  };
  BlendSurfaceTool();
  ToolChanged = 0;
  auto blends = Made<ASurfClass>(ASURF_BLEND);
  ASSERT_EQ(blends.size(), 1u);
  ASurfClass* blend = blends[0];
  EXPECT_EQ(Parents(blend, LINK_BLEND_SURF), (std::vector<EntData*>{low, high}));
  // Parameters 2 and 3 hold the edge ids of the two sides, 4 and 5 their face ids. A sheet needs
  // no face named, so both of those are 0 here.
  EXPECT_EQ(blend->RealParams[2], zoltest::EdgeIdAt(low, {2, 1, 0}));
  EXPECT_EQ(blend->RealParams[3], zoltest::EdgeIdAt(high, {4, 1, 1}));
  EXPECT_EQ(blend->RealParams[4], 0);
  EXPECT_EQ(blend->RealParams[5], 0);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
  EXPECT_EQ(TopStep(), LanguageText(1430));
  // One typed value sets the blend at both ends.
  EXPECT_EQ(blend->RealParams[0], 2);
  EXPECT_EQ(blend->RealParams[1], 2);
  EXPECT_EQ(gBlendValue, 2);
  gUndo->PerformUndo(0);
  EXPECT_EQ(TopStep(), LanguageText(1438));
  // With the edit undone the blend's own step is on top again, holding one action, and the value
  // is back at 1.
  EXPECT_EQ(gUndo->TopUndoCmd()->CountActions(), 1);
  EXPECT_EQ(blend->RealParams[0], 1);

  // The picked edge at x = 10 belongs to the block's top face and to its side, so the edge alone
  // does not settle which face the blend is to meet.
  SolidClass* block = Block({10, 0, -1}, {12, 2, 0});
  const int top = FaceAt(block, {11, 1, 0});
  // Cleared so that request 0 is this run's edge pick and request 1 its question for the face.
  requests.clear();
  Pick({Edge(block, {10, 1, 0}), Edge(low, {2, 1, 0})});
  // The answer to that question; the sheet's edge in the same pick needs none.
  Pick({zoltest::Pick(block, 6, top)});
  BlendSurfaceTool();
  ToolChanged = 0;
  blends = Made<ASurfClass>(ASURF_BLEND);
  ASSERT_EQ(blends.size(), 2u);
  EXPECT_EQ(blends[1]->RealParams[4], top);
  EXPECT_EQ(blends[1]->RealParams[5], 0);
  ASSERT_GE(requests.size(), 2u);
  EXPECT_EQ(requests[1].PickFlags, 0x4u) << "the face of the solid";
  EXPECT_EQ(requests[1].KindFilter[EntKind::kKernelSurface], 0) << "solids only";
}

// Drafts: along a sheet's edge at once; along a line with its reference
// face, the face's entity linked first; Ctrl takes the other side; typed
// values change the bound draft, one that fails is taken back; a draft that
// does not build leaves nothing behind.
TEST_F(FeatureToolRuns, DraftsAlongAnEdgeOrACurveOnAFace) {
  ASurfClass* sheet = Sheet();
  const int edge = zoltest::EdgeIdAt(sheet, {1, 0, 0});
  Pick({Edge(sheet, {1, 0, 0})});
  const std::int16_t groups = gUndo->CountUndoGroups();
  atEnd = [&] {
    EXPECT_EQ(DataEntryBar_GetEntity(0), Made<ASurfClass>(ASURF_DRAFT).front());
    // The fields are the angle and then the distance. The first pair is applied; "5mm" is refused
    // as an entry; an angle of 90 is a valid number that does not build, and its step is taken
    // back, so the count stays as it was.
    for (const auto& [texts, applied] :
         {std::tuple{std::vector<const char*>{"0", "3"}, true}, std::tuple{std::vector<const char*>{"0", "5mm"}, false},
          std::tuple{std::vector<const char*>{"90", "1"}, false}}) {
      const std::int16_t before = gUndo->CountUndoGroups();
      Type(DraftValueHandler, texts);
      EXPECT_EQ(gUndo->CountUndoGroups(), before + (applied ? 1 : 0)) << texts[0] << " " << texts[1];
    }
  };
  DraftSurfaceTool();
  ToolChanged = 0;
  auto drafts = Made<ASurfClass>(ASURF_DRAFT);
  ASSERT_EQ(drafts.size(), 1u);
  ASurfClass* draft = drafts[0];
  EXPECT_EQ(draft->RealParams[4], edge);
  EXPECT_EQ(draft->RealParams[5], 0);
  EXPECT_EQ(draft->RealParams[3], 0);
  EXPECT_EQ(globals->GetControlKeyHook(), nullptr) << "the hook goes with the tool";
  // With an angle of 0 the draft rises straight from the sheet at z = 0, so its top is at the
  // typed distance of 3.
  EXPECT_NEAR(TopOf(draft), 3, 1e-6);
  EXPECT_EQ(draft->RealParams[0], 3);
  EXPECT_EQ(draft->RealParams[2], 0) << "a value that does not build is taken back";
  // One step for the draft and one for the single entry that was applied.
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 2);
  EXPECT_EQ(TopStep(), LanguageText(1455));
  gUndo->PerformUndo(0);
  EXPECT_EQ(TopStep(), LanguageText(1456));

  // Set again so that nothing typed during the first run carries over into this draft.
  gDraftSurfaceAngle = 0;
  gDraftDistance = 2;
  EntData* line = Line({0.5, 1, 0}, {1.5, 1, 0});
  requests.clear();
  // A line has no face of its own, so the tool asks a second time, and the next step answers with
  // the sheet's face.
  Pick({Whole(line)});
  Pick({zoltest::Pick(sheet, 6, FaceAt(sheet, {1, 1, 0}))}, true);
  DraftSurfaceTool();
  ToolChanged = 0;
  drafts = Made<ASurfClass>(ASURF_DRAFT);
  ASSERT_EQ(drafts.size(), 2u);
  // The order is that of the links and not of the picks: the line was picked first, yet the sheet
  // comes before it.
  EXPECT_EQ(Parents(drafts[1], LINK_TANGENT_SURF), (std::vector<EntData*>{sheet, line}));
  EXPECT_EQ(requests[1].KindFilter[EntKind::kSolid], 1) << "the reference may be a solid's face";
  EXPECT_EQ(drafts[1]->RealParams[3], 1) << "Ctrl held while picking";
  EXPECT_EQ(ctrlTexts, std::vector<std::string>{LanguageText(1497)});
  // On the usual side the top would be at 2; with Ctrl the draft starts at the face and goes down,
  // so 0 is its highest point.
  EXPECT_NEAR(TopOf(drafts[1]), 0, 1e-6) << "below the face";

  // A draft without any length cannot build. The list, the undo steps and the links are counted
  // first, because a failed build has to leave all three as they were.
  gDraftDistance = 0;
  const int listed = Listed();
  const std::int16_t before = gUndo->CountUndoGroups();
  const int children = Children(sheet, LINK_TANGENT_SURF);
  Pick({Edge(sheet, {1, 0, 0})});
  DraftSurfaceTool();
  ToolChanged = 0;
  EXPECT_EQ(Listed(), listed) << "a draft that does not build is not kept";
  EXPECT_EQ(gUndo->CountUndoGroups(), before);
  EXPECT_EQ(Children(sheet, LINK_TANGENT_SURF), children);
}

// Fillets between two faces: with Ctrl the trim is recorded and both inputs
// are hidden in the fillet's own undo step; a radius that does not build is
// taken back; a fillet that does not build leaves nothing behind.
TEST_F(FeatureToolRuns, FilletsBetweenTwoFacesHideTheirInputsWhenTrimmed) {
  // The top of the floor and the inner side of the wall meet at a right angle along x = 0, z = 0.
  // Both faces measure 10 by 10, which leaves no room for a radius of 20.
  SolidClass* floor = Block({0, 0, -1}, {10, 10, 0});
  SolidClass* wall = Block({-1, 0, 0}, {0, 10, 10});
  const int top = FaceAt(floor, {5, 5, 0}), inner = FaceAt(wall, {0, 5, 5});
  struct Case {
    const char* what;
    bool ctrl;
    double radius;
    bool built;
  } const cases[] = {
      {"plain", false, 1, true},
      {"trimmed", true, 1, true},
      {"too big a radius", false, 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gFilletRadius = c.radius;
    ctrlTexts.clear();
    const int listed = Listed();
    const std::int16_t groups = gUndo->CountUndoGroups();
    Pick({zoltest::Pick(floor, 6, top), zoltest::Pick(wall, 6, inner)}, c.ctrl);
    // Filled by the typed entries during the run and read after it, so they must outlive the
    // lambda.
    double area = 0, wider = 0;
    // Set just for fillets that build, since the lambda needs a fillet bound to the bar.
    if (c.built)
      atEnd = [&] {
        // The fillet is looked up at index 1 of the bar, where the draft test uses index 0.
        ASurfClass* bound = dynamic_cast<ASurfClass*>(DataEntryBar_GetEntity(1));
        // A failure here leaves the lambda alone; the tool and the checks after it still run.
        ASSERT_TRUE(bound);
        EXPECT_TRUE(kern::Area(*bound->Body, 1e-6, area).ok());
        Type(FilletRadiusHandler, {"1,5"});
        EXPECT_EQ(bound->RealParams[0], 1);
        Type(FilletRadiusHandler, {"20"});
        EXPECT_EQ(bound->RealParams[0], 1) << "taken back";
        // Neither the malformed "1,5" nor the failed "20" has left a step; the one counted is the
        // fillet's own.
        EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
        Type(FilletRadiusHandler, {"2"});
        EXPECT_EQ(bound->RealParams[0], 2);
        EXPECT_EQ(TopStep(), LanguageText(1431));
        EXPECT_TRUE(kern::Area(*bound->Body, 1e-6, wider).ok());
        // Takes back the radius of 2 while the tool still runs, so the checks below find the
        // fillet as first built, with radius 1 and its own step on top.
        gUndo->PerformUndo(0);
      };
    FilletSurfaceTool();
    ToolChanged = 0;
    EXPECT_EQ(globals->GetControlKeyHook(), nullptr);
    if (!c.built) {
      EXPECT_EQ(Listed(), listed);
      EXPECT_EQ(gUndo->CountUndoGroups(), groups);
      // Both earlier fillets were undone at the end of their rows, yet their links still count. A
      // link left by the failed one would make it 3.
      EXPECT_EQ(Children(floor, LINK_FILLET_SURF), 2) << "the earlier fillets only";
      continue;
    }
    if (!c.ctrl) {
      // A quarter round along 10 has an area of about 15.7 at radius 1 and 31.4 at radius 2.
      EXPECT_GT(wider, area + 1e-3) << "a larger radius";
    }
    const auto fillets = Made<ASurfClass>(ASURF_FILLET);
    ASSERT_FALSE(fillets.empty());
    // The newest fillet is the last in the list.
    ASurfClass* fillet = fillets.back();
    EXPECT_EQ(Parents(fillet, LINK_FILLET_SURF), (std::vector<EntData*>{floor, wall}));
    EXPECT_EQ(fillet->RealParams[0], 1);
    EXPECT_EQ(fillet->RealParams[2], top);
    EXPECT_EQ(fillet->RealParams[3], inner);
    EXPECT_EQ(fillet->Options[0], c.ctrl ? 1 : 0);
    EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
    EXPECT_EQ(TopStep(), LanguageText(1439));
    // The fillet itself, and with Ctrl one more action for each of the two inputs it hides.
    EXPECT_EQ(gUndo->TopUndoCmd()->CountActions(), c.ctrl ? 3 : 1);
    EXPECT_EQ(floor->IsVisible(), !c.ctrl);
    EXPECT_EQ(wall->IsVisible(), !c.ctrl);
    EXPECT_EQ(ctrlTexts, c.ctrl ? std::vector<std::string>{LanguageText(1461)} : std::vector<std::string>{});
    // One undo has to show both inputs again, which also returns the solids to their first state
    // for the next row.
    gUndo->PerformUndo(0);
    EXPECT_TRUE(floor->IsVisible());
    EXPECT_TRUE(wall->IsVisible());
  }
}

// Tangent covers over four sheet edges round a square gap: linked to the
// four sheets with their edge ids; curves alone build nothing; a boundary
// that gives no cover is refused with a message.
TEST_F(FeatureToolRuns, TangentCoversKeepTheIdsOfTheFirstEdges) {
  // Sheets of 2 x 2 round the gap (2, 2)-(4, 4) at z = 0.
  std::vector<ASurfClass*> sheets;
  // The low corners of the sheets below, right of, above and left of the gap.
  const double corners[4][2] = {{2, 0}, {4, 2}, {2, 4}, {0, 2}};
  for (const auto& c : corners) {
    kern::BodyPtr wire, face;
    ASSERT_TRUE(
        kern::PolylineWire(
            {{c[0], c[1], 0}, {c[0] + 2, c[1], 0}, {c[0] + 2, c[1] + 2, 0}, {c[0], c[1] + 2, 0}, {c[0], c[1], 0}}, wire)
            .ok());
    ASSERT_TRUE(kern::CoverPlanarWire(*wire, face).ok());
    auto* sheet = new ASurfClass;
    ReplaceAcisEntity(sheet, face.release(), 1);
    gEntList->Append(sheet);
    sheets.push_back(sheet);
  }
  // The middle of the edge that each sheet turns to the gap, in the same order as the corners.
  const kern::Pt middles[4] = {{3, 2, 0}, {4, 3, 0}, {3, 4, 0}, {2, 3, 0}};
  std::vector<PickRecord> picks;
  for (int i = 0; i < 4; ++i) picks.push_back(Edge(sheets[static_cast<std::size_t>(i)], middles[i]));
  Pick(picks);
  std::vector<std::string> shown;
  // Collects the text of each message box and answers 1, so no box waits for a user; a null text
  // is kept as an empty one.
  SetMessageBoxDlgAnswerer([&](const char* text, const char*, int) {
    shown.push_back(text ? text : "");
    return 1;
  });
  TangentCoverTool();
  ToolChanged = 0;
  auto covers = Made<ASurfClass>(ASURF_TANGENT_COVER);
  ASSERT_EQ(covers.size(), 1u);
  std::vector<EntData*> expected(sheets.begin(), sheets.end());
  EXPECT_EQ(Parents(covers[0], LINK_COONS_SURF), expected);
  // The first four parameters are the edge ids in the order of the picks.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(covers[0]->RealParams[i], picks[static_cast<std::size_t>(i)].FirstHit());
  EXPECT_EQ(covers[0]->RealParams[5], 10);
  double area = 0;
  ASSERT_TRUE(kern::Area(*covers[0]->Body, 1e-6, area).ok());
  // The gap is 2 by 2 and all four sheets are flat at z = 0, so the cover is flat too, with an
  // area of 4.
  EXPECT_NEAR(area, 4, 1e-2);
  EXPECT_EQ(TopStep(), LanguageText(1440));
  EXPECT_TRUE(shown.empty());

  // Taken before the line below is made, which is why one more entity is expected after the run.
  const int listed = Listed();
  Pick({Whole(Line({0, 0, 5}, {1, 0, 5}))});
  // Three sides of the square leave the boundary open, so no cover can come of it.
  Pick({picks[0], picks[1], picks[2]});
  TangentCoverTool();
  ToolChanged = 0;
  EXPECT_EQ(Listed(), listed + 1) << "the line only";
  EXPECT_EQ(shown, std::vector<std::string>{LanguageText(1508)})
      << "curves alone ask nothing; the refusal says it once";
  // The one link is from the first cover; the refused pass has added none.
  EXPECT_EQ(Children(sheets[0], LINK_COONS_SURF), 1);
}

// The Ctrl flags follow the key: set at a press, its text shown once per
// press, cleared when it goes up and when it joins another key (Ctrl+A in
// the bar's field).
TEST_F(FeatureToolRuns, CtrlFlagsFollowTheKeyAlone) {
  // One call of a hook: the state passed to it, the Ctrl stamp at that moment, and the flag and
  // message expected afterwards.
  struct Call {
    const char* what;
    short state;
    int stamp;
    std::int16_t flag;
    bool shown;
  } const calls[] = {
      {"press", 0, 4711, 1, true},      {"same press again", 0, 4711, 1, false}, {"release", 0, -1, 0, false},
      {"next press", 0, 5000, 1, true}, {"joins another key", 1, -1, 0, false},  {"up", 0, 0, 0, false},
  };
  struct Hook {
    short (*hook)(short);
    std::int16_t* flag;
    std::uint32_t text;
  } const hooks[] = {{DraftCtrlHook, &gDraftAlternative, 1497}, {FilletCtrlHook, &gFilletTrim, 1461}};
  // The hooks are called directly, without a tool running, and both must behave alike with their
  // own flag and text.
  for (const auto& [hook, flag, text] : hooks) {
    for (const Call& c : calls) {
      SCOPED_TRACE(c.what);
      // Blanked before each call, so a text left by an earlier row is not taken for a new message.
      ShowStatusMessage(1, 0, "");
      globals->CtrlDownTime = c.stamp;
      EXPECT_EQ(hook(c.state), 1);
      EXPECT_EQ(*flag, c.flag);
      EXPECT_EQ(std::string(LastStatusMessage()) == LanguageText(text), c.shown);
    }
  }
}

}  // namespace
