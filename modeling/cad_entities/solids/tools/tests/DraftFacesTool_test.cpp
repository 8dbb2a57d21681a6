// The draft tool driven by scripted clicks in a top view of 10 pixels per
// unit (client (0, 300) is the model origin) on a block 10 deep whose top
// lies at z = 0: the pull direction from an edge, a face or the work plane,
// the arrow shown as feedback only, the draft made, refused and re-edited,
// and what the Face Opts frame keeps.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/LastToolOptions.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/draw/FeedbackEntities.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "cad_entities/solids/tools/DraftFacesTool.h"
#include "cad_entities/solids/tools/FaceOptsFrame.h"
#include "cad_entities/solids/tools/tests/FaceOptsToolFixture.h"
#include "cad_entities/solids/tools/tests/solid_tool_picks.h"
#include "display/view/ShadedRenderOptions.h"
#include "kernel/Primitives.h"
#include "undo/UndoManager.h"

namespace {

double AngleOf(const SolidFeature& record) {
  double angle = 0;
  record.GetParam(3, nullptr, &angle);
  return angle;
}

class DraftToolTest : public FaceOptsToolTest {
 protected:
  DraftToolTest() {
    baseLow_ = {0, 0, -10};
    baseHigh_ = {10, 10, 0};
  }
  void SetUp() override {
    FaceOptsToolTest::SetUp();
    gDraftAngle = -2.0;
  }
  void TearDown() override {
    DropPullArrow(arrow);
    gDraftAngle = -2.0;
    FaceOptsToolTest::TearDown();
  }
  // The pass's three clicks: the direction, a face, the neutral point.
  short Pass(std::pair<double, double> direction, std::pair<double, double> face, std::pair<double, double> point) {
    ClickAt(direction.first, direction.second);
    ClickAt(face.first, face.second);
    ClickAt(point.first, point.second);
    return Play([this] { return DraftFacesPass(arrow); });
  }
  std::vector<SolidClass*> Drafts() const { return OfSubtype(kDraftSubtype); }
  static void Enter(const char* text, std::int16_t interim) {
    FaceOptsToolTest::Enter(DraftAngleEntered, {text}, interim);
  }

  PullArrow arrow;
};

// An edge gives its start derivative, a face its normal at the spot picked
// on its facets (on a sphere, each spot its own), a click beside the solids the work plane's
// normal; the arrow, a tenth of
// the view's 40 units long, is shown but never listed.
TEST_F(DraftToolTest, ThePullDirectionAndItsArrow) {
  struct Case {
    const char* name;
    double x, y;
    Pt3D direction;  // up to its sign along x for the edge
    Pt3D from;
  } const cases[] = {
      {"an edge", 5, 0, {1, 0, 0}, {}},
      {"a face", 5, 5, {0, 0, 1}, {5, 5, 0}},
      {"nothing", 38, 28, {0, 0, 1}, {0, 0, 0}},
      {"a spot on a sphere", 25, 18, {0, 0.6, 0.8}, {25, 18, -1}},
      {"another spot on the sphere", 25, 19, {0, 0.8, 0.6}, {25, 19, -2}},
  };
  kern::BodyPtr ball;
  ASSERT_TRUE(kern::Sphere({25, 15, -5}, 5, ball).ok());
  SolidClass* sphere = Listed(std::move(ball), kSolidSubtypeBodySolid);
  // Faces are picked on the display facets, as in the drawing windows.
  SetPickFaceListSource([](EntData* e) -> const FaceListClass* {
    return static_cast<SolidClass*>(e)->data.faceList.Faces();
  });
  ASSERT_TRUE(base->EnsureFacets());
  ASSERT_TRUE(sphere->EnsureFacets());
  const int listed = ListedCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClickAt(c.x, c.y);
    JournalPlayRecords(records_);
    records_.clear();
    const Pt3D d = PickPullDirection(arrow);
    JournalStopPlayback();
    const bool edge = std::strcmp(c.name, "an edge") == 0;
    // A spot picked on the facets lies a little off a curved face.
    const double near = 5e-3;
    EXPECT_NEAR(edge ? std::fabs(d.x) : d.x, c.direction.x, near);
    EXPECT_NEAR(d.y, c.direction.y, near);
    EXPECT_NEAR(d.z, c.direction.z, near);
    ASSERT_NE(arrow, nullptr);
    ASSERT_EQ(arrow->NumDefPts, 2);
    if (!edge) {
      EXPECT_LT((arrow->Pts[0] - c.from).Length(), 4 * near);
    }
    EXPECT_NEAR((arrow->Pts[1] - arrow->Pts[0]).Length(), 4, 1e-9);
    EXPECT_TRUE(arrow->Header.Pen.IsEndArrowShown());
    EXPECT_NEAR(arrow->Header.Pen.GetArrowLength(), 1, 1e-6);
    EXPECT_EQ(ListedCount(), listed) << "the arrow is no entity of the document";
    ASSERT_EQ(FeedbackEntities().size(), 1u);
    EXPECT_EQ(FeedbackEntities()[0], arrow.get());
  }
  SetPickFaceListSource(nullptr);
  DropPullArrow(arrow);
  EXPECT_TRUE(FeedbackEntities().empty());
}

// Seen from above at an angle, a click on the block's top takes the top
// (picked on its facets), not a face behind it.
TEST_F(DraftToolTest, AnObliqueViewTakesTheFaceSeen) {
  view.eye = {500, -500, 500};
  view.up = {0, 0, 1};
  view.windowMin = {-20, -15, 0};
  view.windowMax = {20, 15, 0};
  SetPickFaceListSource([](EntData* e) -> const FaceListClass* {
    return static_cast<SolidClass*>(e)->data.faceList.Faces();
  });
  base->ComputeExtents(17);
  ASSERT_TRUE(base->EnsureFacets());
  short x = 0, y = 0;
  ViewClass::ModelToScreen(gCurView, {8, 8, 0}, &x, &y);
  Click(records_, x, y);
  JournalPlayRecords(records_);
  const Pt3D d = PickPullDirection(arrow);
  JournalStopPlayback();
  SetPickFaceListSource(nullptr);
  EXPECT_NEAR(d.z, 1, 1e-9);
  ASSERT_NE(arrow, nullptr);
  EXPECT_NEAR(arrow->Pts[0].z, 0, 1e-6) << "the arrow starts on the top";
}

// The faces, the neutral point and the angle make one draft feature of the
// block, which is hidden behind it; one undo takes it all back.
TEST_F(DraftToolTest, APassDraftsTheFacesAndUndoesAsOneStep) {
  ASSERT_NE(gUndo, nullptr);
  const std::int16_t groups = gUndo->CountUndoGroups();
  ASSERT_EQ(Pass({5, 0}, {5, 5}, {0, 5}), 1);
  const std::vector<SolidClass*> drafts = Drafts();
  ASSERT_EQ(drafts.size(), 1u);
  SolidClass* draft = drafts[0];
  EntData* linked = nullptr;
  ASSERT_TRUE(LINK_GetPLink(draft->Links, LINK_SOLID_TAPER, 1, &linked));
  EXPECT_EQ(linked, base);
  EXPECT_NEAR(std::fabs(draft->data.xDir.x), 1, 1e-9);
  EXPECT_EQ(draft->data.params[0], -2.0);
  ASSERT_FALSE(draft->data.features.empty());
  EXPECT_EQ(draft->data.auxId1, draft->data.features[0].featureId);
  for (const SolidFeature& record : draft->data.features) EXPECT_EQ(AngleOf(record), -2.0);
  EXPECT_GT(std::fabs(zoltest::Volume(draft) - 1000), 1) << "the picked faces were tapered";
  EXPECT_EQ(base->Header.Member, 1) << "the base is hidden";
  EXPECT_EQ(DataEntryBar_GetEntity(0), draft) << "the bar holds the draft for a re-edit";
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
  gUndo->PerformUndo(0);
  EXPECT_TRUE(Drafts().empty());
  EXPECT_EQ(base->Header.Member, 0);
}

// Pulling along the top's own normal cannot taper it: the feature is left
// unlinked and marked deleted, the base stays shown and nothing is recorded.
TEST_F(DraftToolTest, ADraftThatCannotBeBuiltLeavesNothingBehind) {
  const std::int16_t groups = gUndo->CountUndoGroups();
  ASSERT_EQ(Pass({30, 20}, {5, 5}, {5, 5}), 0);
  EXPECT_TRUE(Drafts().empty());
  SolidClass* dropped = nullptr;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (e->GetEnt()->Header.SubType == kDraftSubtype) dropped = dynamic_cast<SolidClass*>(e->GetEnt());
  ASSERT_NE(dropped, nullptr);
  EXPECT_EQ(dropped->Header.Deleted, 2);
  EXPECT_EQ(LINK_CountLinks(dropped), 0);
  EXPECT_EQ(base->Header.Member, 0);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups);
}

// A value typed while the tool waits is only remembered; Enter re-drafts the
// draft made last as one undo step, and a re-draft that cannot be built is
// taken back at once, leaving the draft's own creation to undo.
TEST_F(DraftToolTest, ACommittedAngleReDraftsTheLastDraft) {
  ASSERT_EQ(Pass({5, 0}, {5, 5}, {0, 5}), 1);
  SolidClass* draft = Drafts().at(0);
  const double drafted = zoltest::Volume(draft);
  const std::int16_t groups = gUndo->CountUndoGroups();

  Enter("3", 1);
  EXPECT_EQ(gDraftAngle, 3);
  EXPECT_EQ(draft->data.params[0], -2) << "an interim value changes only the next draft";

  Enter("3", 0);
  EXPECT_EQ(draft->data.params[0], 3);
  for (const SolidFeature& record : draft->data.features) EXPECT_EQ(AngleOf(record), 3);
  EXPECT_GT(std::fabs(zoltest::Volume(draft) - drafted), 1);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
  gUndo->PerformUndo(0);
  EXPECT_EQ(draft->data.params[0], -2);
  draft->Rebuild();
  EXPECT_NEAR(zoltest::Volume(draft), drafted, 1e-6);

  Enter("95", 0);
  EXPECT_EQ(gDraftAngle, 95);
  EXPECT_EQ(draft->data.params[0], -2) << "the failed re-draft was taken back";
  for (const SolidFeature& record : draft->data.features) EXPECT_EQ(AngleOf(record), -2);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups) << "the draft's creation is still there to undo";
  EXPECT_NEAR(zoltest::Volume(draft), drafted, 1e-6);
}

// Typed values are read the same under every locale; a text that is not a
// number keeps the value the tool had.
TEST_F(DraftToolTest, TypedAnglesAreReadLocaleFree) {
  struct Case {
    const char* text;
    double angle;
  } const cases[] = {{"3.5", 3.5}, {" -1.25 ", -1.25}, {"abc", 7}, {"2,5", 7}, {"", 7}, {"1e400", 7}, {"4x", 7}};
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  for (const char* locale : {"C", "de_DE.UTF-8"}) {
    if (!std::setlocale(LC_NUMERIC, locale)) continue;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(locale) + " '" + c.text + "'");
      gDraftAngle = 7;
      Enter(c.text, 1);
      EXPECT_EQ(gDraftAngle, c.angle);
    }
  }
  std::setlocale(LC_NUMERIC, before.c_str());
}

// Faces picked on another solid take no part in the base's feature; a
// record holding several faces gives each of them.
TEST_F(DraftToolTest, OnlyTheBasesFacesAreTaken) {
  SolidClass* other = Block({20, 0, -10}, {30, 10, 0});
  PickRecord several = zoltest::Pick(base, 6, 11);
  several.Hits[1] = 12;
  several.Hits[2] = 13;
  several.HitCount = 3;
  set_.AddRecord(several, 1, 1);
  set_.AddRecord(zoltest::Pick(other, 6, 21), 1, 1);
  set_.AddRecord(zoltest::Pick(base, 6, 14), 1, 1);
  const std::vector<std::int32_t> faces = PickedFacesOf(base);
  EXPECT_EQ(faces, (std::vector<std::int32_t>{11, 14, 12, 13}));
}

// A remembered choice the options file brought in out of range takes its
// default; one in range stays.
TEST(FaceOptsChoices, OutOfRangeTakesTheDefault) {
  const std::uint8_t move = LastMoveSelect, deform = LastDeformSelect;
  const std::int16_t stretch = LastStretchSelected;
  struct Case {
    int stored;
    int move, deform, stretch;
  } const cases[] = {{1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 1, 2}, {0, 2, 0, 2}, {7, 2, 1, 2}, {255, 2, 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    LastMoveSelect = static_cast<std::uint8_t>(c.stored);
    LastDeformSelect = static_cast<std::uint8_t>(c.stored);
    LastStretchSelected = static_cast<std::int16_t>(c.stored);
    EXPECT_EQ(MoveSelectChoice(), c.move);
    EXPECT_EQ(DeformSelectChoice(), c.deform);
    EXPECT_EQ(StretchSelectChoice(), c.stretch);
    EXPECT_EQ(LastMoveSelect, c.move) << "the default is kept for the next write";
  }
  LastMoveSelect = move, LastDeformSelect = deform, LastStretchSelected = stretch;
}

}  // namespace
