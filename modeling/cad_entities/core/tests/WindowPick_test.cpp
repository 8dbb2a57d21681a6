/*
 * Sends clicks and windows through a selection set and checks what ends up selected: entities,
 * their points, faces, edges or curves. A test adds entities, sets preferences and a request,
 * picks, and then compares three things that must agree: the set's records, the Selected value in
 * each entity's header, and the entity's point references. A scripted chooser stands in for the
 * user when several entries lie under a click. The later fixtures build real kernel bodies to test
 * faces, edges, curve lists and hiding in a shaded view.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/tests/pick_fixture.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "display/view/ShadedRenderOptions.h"
#include "kernel/FaceQueries.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"

namespace {

// The chooser a test scripts: the answer it gives and what it was shown.
int gChooserAnswer = 0;
// These are kept at file scope because the chooser is a plain function with no object to write to.
std::vector<int> gChooserCounts;
std::vector<std::string> gChooserTitles;
// A null title is stored as "<plain>", since building a string from a null pointer is undefined
// and the tests want to tell the two cases apart.
int ScriptedChooser(const PickRecord*, int count, const SelectRequest*, const char* title) {
  gChooserCounts.push_back(count);
  gChooserTitles.push_back(title ? title : "<plain>");
  return gChooserAnswer;
}

class ClickPickTest : public PickFixture {
 protected:
  // The records outlive a test, so they are emptied here. The answer is not reset, as UseChooser
  // sets it before the chooser can be called.
  void SetUp() override {
    PickFixture::SetUp();
    gChooserCounts.clear();
    gChooserTitles.clear();
  }
  // It may be called again within a test to change the answer; the counts and titles already
  // recorded stay.
  void UseChooser(int answer) {
    gChooserAnswer = answer;
    PickLoopHooks hooks;
    hooks.chooser = ScriptedChooser;
    SetPickLoopHooks(hooks);
  }
};

struct ClickCase {
  const char* what;
  std::int16_t ambPopup;
  std::uint8_t nearest;
  int chooser;  // the scripted answer; kNoChooser: none is installed
  double zOlder, zNewer;
  int picked;  // 0 nothing, 1 the older line, 2 the newer
};
// The value must differ from -1, which is a real answer in the table and means that the user
// cancelled.
constexpr int kNoChooser = -100;

class ClickChoiceTable : public ClickPickTest, public ::testing::WithParamInterface<ClickCase> {};

// Two lines crossing under the click: the older along x, the newer along y.
TEST_P(ClickChoiceTable, OneOfTheEntitiesUnderTheClickIsPicked) {
  const ClickCase& c = GetParam();
  // Creation order is what the table tests, so the older line has to be added first. Each passes
  // through the origin, where the click lands.
  EntData* older = Line({-5, 0, c.zOlder}, {5, 0, c.zOlder});
  EntData* newer = Line({0, -5, c.zNewer}, {0, 5, c.zNewer});
  prefs_.AmbPopup = c.ambPopup;
  if (c.chooser != kNoChooser) UseChooser(c.chooser);
  SelectRequest request;
  request.NearestCandidate = c.nearest;
  ClickAt(0, 0, request);
  // The selection is compared as a whole, so an extra entity fails the test as well as a wrong
  // one.
  const std::vector<const EntData*> expected =
      c.picked == 0 ? std::vector<const EntData*>{}
                    : std::vector<const EntData*>{c.picked == 1 ? older : newer};
  EXPECT_EQ(Selected(), expected) << c.what;
  EXPECT_EQ(older->Header.Selected, c.picked == 1 ? 1 : 0) << c.what;
  EXPECT_EQ(newer->Header.Selected, c.picked == 2 ? 1 : 0) << c.what;
  // A call is expected only if a chooser is installed, the popup is on and the nearest candidate
  // is not asked for. It must then be one call with both lines and no title.
  if (c.chooser != kNoChooser && c.ambPopup && !c.nearest) {
    EXPECT_EQ(gChooserCounts, std::vector<int>{2}) << c.what;
    EXPECT_EQ(gChooserTitles, std::vector<std::string>{"<plain>"}) << c.what;
  }
}

// Entries are offered newest first, so answer 0 takes the newer line and answer 1 the older. The
// eye looks down from positive z, so a line at z = 2 beats one at z = 0. With both at 0 the
// nearest rule falls back to the last created.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClickChoiceTable,
    ::testing::Values(ClickCase{"the last created wins", 0, 0, kNoChooser, 0, 0, 2},
                      ClickCase{"the one nearer the eye wins", 0, 1, kNoChooser, 2, 0, 1},
                      ClickCase{"nearest, the newer nearer", 0, 1, kNoChooser, 0, 2, 2},
                      ClickCase{"of equally near ones the last created stays", 0, 1, kNoChooser, 0, 0, 2},
                      ClickCase{"nearest ignores the chooser", 1, 1, 1, 2, 0, 1},
                      ClickCase{"the chooser takes the older", 1, 0, 1, 0, 0, 1},
                      ClickCase{"the chooser takes the newer", 1, 0, 0, 0, 0, 2},
                      ClickCase{"a cancelled chooser picks nothing", 1, 0, -1, 0, 0, 0},
                      ClickCase{"an answer outside the entries picks nothing", 1, 0, 7, 0, 0, 0},
                      ClickCase{"without a chooser the last created", 1, 0, kNoChooser, 0, 0, 2}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ClickPickTest, ClickingASelectedEntityUnselectsItUnlessRepicksAreAllowed) {
  EntData* line = Line({-5, 0, 0}, {5, 0, 0});
  SelectRequest request;
  // The clicks at x = 0, 1, -1 and 2 all hit the same line at different points, so the toggling
  // depends on the entity and not on the place. The final click at y = 3 misses it.
  ClickAt(0, 0, request);
  ASSERT_EQ(line->Header.Selected, 1);
  ClickAt(1, 0, request);
  EXPECT_EQ(line->Header.Selected, 0) << "a click on a selected entity takes it away";
  EXPECT_EQ(set_.Count(), 0);
  ClickAt(-1, 0, request);
  EXPECT_EQ(line->Header.Selected, 1) << "and the next one adds it again";
  request.AllowRepick = 1;
  ClickAt(2, 0, request);
  EXPECT_EQ(line->Header.Selected, 1) << "repicks allowed: it stays";
  EXPECT_EQ(set_.Count(), 1) << "no second record of the same pick";
  ClickAt(0, 3, request);
  EXPECT_EQ(set_.Count(), 1) << "a click beside everything changes nothing";
}

TEST_F(ClickPickTest, PointsOfAnEntityInPointEditModeToggleAsReferences) {
  EntData* line = Line({-5, 0, 0}, {5, 0, 0});
  // This bit together with PickPoints makes the click look for defining points; the line's second
  // point, index 1, lies at (5, 0).
  line->Header.DisplayFlags |= 1;
  SelectRequest request;
  request.PickPoints = 1;
  ClickAt(5, 0, request);
  ASSERT_EQ(line->NumPointRefs, 1);
  EXPECT_EQ(line->PointRefs[0].index, 1) << "the end point under the click";
  EXPECT_EQ(line->Header.Selected, 0) << "the line itself is not selected";
  ASSERT_EQ(set_.Count(), 1);
  EXPECT_EQ(set_.SelList()[0].Kind, kHitDefiningPoints);
  ClickAt(5, 0, request);
  EXPECT_EQ(line->NumPointRefs, 0) << "a second click takes the point back";
  EXPECT_EQ(set_.Count(), 0);

  // The display bit and the request stay as they were, so the mode of the set alone decides that
  // the line is now taken whole.
  set_.SetSubItemMode(0);
  ClickAt(5, 0, request);
  EXPECT_EQ(line->Header.Selected, 1) << "outside the sub-item mode the whole line";
  EXPECT_EQ(line->NumPointRefs, 0);
}

TEST_F(ClickPickTest, AtMostTenEntitiesUnderAClickAreOffered) {
  std::vector<EntData*> lines;
  for (int i = 0; i < 12; ++i) {
    // The angles run from 0 to 2.75 radians, less than half a turn, so no two lines coincide while
    // all twelve cross at the origin.
    const double a = 0.25 * i;
    lines.push_back(Line({-5 * std::cos(a), -5 * std::sin(a), 0}, {5 * std::cos(a), 5 * std::sin(a), 0}));
  }
  prefs_.AmbPopup = 1;
  // Entry 0 is the newest line, lines[11], so entry 9 is lines[11 - 9], which is lines[2]. The two
  // oldest lines are left out of the offer.
  UseChooser(9);
  ClickAt(0, 0, SelectRequest{});
  EXPECT_EQ(gChooserCounts, std::vector<int>{10});
  EXPECT_EQ(Selected(), std::vector<const EntData*>{lines[2]}) << "the tenth from the newest";
}

TEST_F(ClickPickTest, TheChooserIsShownForASingleEntryOnlyWhenAskedWithItsTitle) {
  EntData* line = Line({-5, 0, 0}, {5, 0, 0});
  prefs_.AmbPopup = 1;
  UseChooser(0);
  ClickAt(0, 0, SelectRequest{});
  EXPECT_TRUE(gChooserCounts.empty()) << "one entry needs no choice";
  EXPECT_EQ(line->Header.Selected, 1);
  // The line is already selected by the first click. A plain second click would take it away, but
  // one confirmed in the chooser keeps it, and no second record may appear.
  ClickAt(0, 0, SelectRequest{}, 1, 1);
  EXPECT_EQ(gChooserTitles, std::vector<std::string>{"Title"});
  EXPECT_EQ(line->Header.Selected, 1) << "an entity chosen in the chooser is kept, not toggled off";
  EXPECT_EQ(set_.Count(), 1);
}

TEST_F(ClickPickTest, TheSecondSetSkipsEntitiesOfTheFirst) {
  EntData* older = Line({-5, 0, 0}, {5, 0, 0});
  EntData* newer = Line({0, -5, 0}, {0, 5, 0});
  // The newer line would win the click as the last created. Being in the main set with value 1, it
  // is passed over, and the older one gets the second set's value 2.
  set_.Select(newer, 0, 1, 0);
  SelectRequest request;
  request.SelectValue = 2;
  ClickAt(0, 0, request, 2);
  EXPECT_EQ(older->Header.Selected, 2) << "the newer one belongs to the main set";
  EXPECT_EQ(newer->Header.Selected, 1);
}

TEST_F(ClickPickTest, TheMarkingPickMarksWithoutAddingRecords) {
  EntData* older = Line({-5, 0, 0}, {5, 0, 0});
  EntData* newer = Line({0, -5, 0}, {0, 5, 0});
  set_.Select(older, 0, 1, 0);
  // The mark goes to the newer line, which has no record. The count must stay at the one record of
  // the older line, yet that record's Kind changes, so callers cannot rely on it after a marking
  // pick.
  ClickAt(0, 0, SelectRequest{}, kMarkValue);
  EXPECT_EQ(set_.Count(), 1) << "the count stays";
  EXPECT_EQ(newer->Header.Selected, kMarkValue);
  EXPECT_EQ(set_.Slot(0)->Kind, 2) << "the mark's kind is written into the first record";
  // Once the newer line is really selected, the same marking click gives it kMarkedSelected
  // instead of kMarkValue, so the header still shows that it was selected.
  set_.Select(newer, 1, 1, 0);
  ClickAt(0, 0, SelectRequest{}, kMarkValue);
  EXPECT_EQ(newer->Header.Selected, kMarkedSelected) << "a selected entity is marked 5";
}

TEST_F(ClickPickTest, EntitiesTheRequestOrTheMaskRefuseAreNotPicked) {
  EntData* older = Line({-5, 0, 0}, {5, 0, 0});
  EntData* newer = Line({0, -5, 0}, {0, 5, 0});
  // The kind is changed after the line was drawn, so the click still finds both, and only the
  // filters see a circle.
  newer->Header.Kind = EntKind::kCircle;  // drawn as the line it was
  SelectRequest request;
  SetPickFilter(request.KindFilter, EntKind::kCircle, kFilterRefuse);
  ClickAt(0, 0, request);
  EXPECT_EQ(Selected(), std::vector<const EntData*>{older}) << "the request refuses circles";
  set_.DeselectAll(0);
  // The mask belongs to the set and outlasts the request: the default request below allows both
  // kinds, but the line is still refused. It also stays in force for the last click, where the
  // older line is refused by the mask and the newer one by its lock.
  SetPickFilter(set_.Mask.KindFilter, EntKind::kLine, kFilterRefuse);
  ClickAt(0, 0, SelectRequest{});
  EXPECT_EQ(Selected(), std::vector<const EntData*>{newer}) << "the mask refuses lines for every request";
  set_.DeselectAll(0);
  newer->Header.Locked = 1;
  ClickAt(0, 0, SelectRequest{});
  EXPECT_TRUE(Selected().empty()) << "a locked entity is passed over";
}

// The expected list holds the kinds whose filter byte is nonzero, in rising order, because the
// test collects them by counting up.
struct FilterOpCase {
  const char* what;
  std::int16_t kind, operation;
  std::vector<int> allowed;  // from a filter allowing only kind 4
};

class SetPickFilterTable : public ::testing::TestWithParam<FilterOpCase> {};

TEST_P(SetPickFilterTable, ChangesTheKindBytes) {
  const FilterOpCase& c = GetParam();
  SelectRequest request;
  // The filter is first narrowed to kind 4, so that a row shows whether its operation keeps,
  // replaces or clears what was allowed before.
  SetPickFilter(request.KindFilter, 4, kFilterOnly);
  SetPickFilter(request.KindFilter, c.kind, c.operation);
  std::vector<int> allowed;
  for (int k = 0; k < SelectRequest::kKinds; ++k)
    if (request.KindFilter[k]) allowed.push_back(k);
  EXPECT_EQ(allowed, c.allowed) << c.what;
}

// Kind 1 stands for a group: it sets 1, 8 to 13, 16 and 17, while kind 15 sets its own byte.
// Operation 1 adds, 2 refuses, 3 clears the rest first and 0 clears all. An unknown operation or a
// kind outside the filter changes nothing; kind -1 with operation 3 must not even clear the 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetPickFilterTable,
    ::testing::Values(FilterOpCase{"only the curves", 1, 3, {1, 8, 9, 10, 11, 12, 13, 16, 17}},
                      FilterOpCase{"curves added", 1, 1, {1, 4, 8, 9, 10, 11, 12, 13, 16, 17}},
                      FilterOpCase{"a kind added", 15, 1, {4, 15}},
                      FilterOpCase{"a kind refused", 4, 2, {}},
                      FilterOpCase{"all cleared", 4, 0, {}},
                      FilterOpCase{"an unknown operation", 15, 7, {4}},
                      FilterOpCase{"a kind past the filter", 41, 1, {4}},
                      FilterOpCase{"a negative kind", -1, 3, {4}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

struct WindowCase {
  const char* what;
  std::int16_t entireExtents;
  double x0, y0, x1, y1;
  std::vector<int> selected;  // indexes of the fixture's entities
};

// The three entities are rebuilt for each row, so no selection carries over from one window to the
// next.
class WindowPickTable : public PickFixture, public ::testing::WithParamInterface<WindowCase> {};

// 0: a line (-6,4)-(-2,4); 1: a line (-3,0)-(3,0); 2: an entity with points
// (-4,6) and (8,8) and nothing displayed.
TEST_P(WindowPickTable, InsideOrCrossing) {
  const WindowCase& c = GetParam();
  std::vector<EntData*> e;
  e.push_back(Line({-6, 4, 0}, {-2, 4, 0}));
  e.push_back(Line({-3, 0, 0}, {3, 0, 0}));
  // Added with points but without drawing anything, this entity tells a test of the extents from a
  // test of what is displayed.
  e.push_back(Add(EntKind::kSpline, {{-4, 6, 0}, {8, 8, 0}}));
  prefs_.EntireExtents = c.entireExtents;
  WindowOver(c.x0, c.y0, c.x1, c.y1, SelectRequest{});
  std::vector<int> selected;
  for (int i = 0; i < 3; ++i) {
    if (!e[static_cast<std::size_t>(i)]->Header.Selected) continue;
    selected.push_back(i);
    // An entity picked by a crossing window is selected without this bit, so code that reads it
    // can tell the two window kinds apart.
    EXPECT_EQ(e[static_cast<std::size_t>(i)]->Header.TestBits(EntBits::kSelectedByAll, 1) != 0, c.entireExtents == 1)
        << c.what << ": only a whole-extents window marks the entity as picked whole";
  }
  EXPECT_EQ(selected, c.selected) << c.what;
  EXPECT_EQ(set_.Count(), static_cast<std::int32_t>(c.selected.size())) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowPickTable,
                         ::testing::Values(WindowCase{"whole: only what lies inside", 1, -7, -1, -1, 7, {0}},
                                           WindowCase{"crossing: also what the edge crosses", 0, -7, -1, -1, 7, {0, 1}},
                                           WindowCase{"crossing: defining points alone do not count", 0, -5, 5, -3, 7, {}},
                                           WindowCase{"whole: everything inside", 1, -9, -9, 9, 9, {0, 1, 2}},
                                           WindowCase{"an empty window", 1, 5, -9, 6, -8, {}}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(PickFixture, AWindowOverOneEndSelectsThatEndAsAReference) {
  EntData* line = Line({-3, 0, 0}, {3, 0, 0});
  line->Header.DisplayFlags |= 1;
  SelectRequest request;
  request.PickPoints = 1;
  // The window covers x from -4 to -2 and so only the end at -3, index 0. One record is added, but
  // the line's Selected stays 0, as a point reference does not select its entity.
  WindowOver(-4, -1, -2, 1, request);
  ASSERT_EQ(line->NumPointRefs, 1);
  EXPECT_EQ(line->PointRefs[0].index, 0);
  EXPECT_EQ(line->Header.Selected, 0);
  EXPECT_EQ(set_.Count(), 1);
  set_.DeselectAll(0);
  // Both ends lie inside this window. The line is then taken whole, and no references to its
  // points are left beside that.
  WindowOver(-4, -1, 4, 1, request);
  EXPECT_EQ(line->Header.Selected, 1) << "covered whole, the line is selected as a whole";
  EXPECT_EQ(line->NumPointRefs, 0);
  set_.DeselectAll(0);
  set_.SetSubItemMode(0);
  WindowOver(-4, -1, -2, 1, request);
  EXPECT_EQ(line->NumPointRefs, 0) << "outside the sub-item mode no points are taken";
}

TEST_F(PickFixture, UnpickingAFaceKeepsTheEntitysOtherFaces) {
  EntData* body = Add(EntKind::kSolid, {{0, 0, 0}});
  SelectRequest request;
  // No kernel body is needed: the hits are made by hand, and 7, 8 and 9 are just numbers used as
  // face ids.
  request.PickFlags = kPickFaces;
  for (const std::int32_t face : {7, 9}) {
    PickRecord r;
    PickAddHit(&r, body, face, Pt3D{}, nullptr, kHitFaces);
    // No click has run to count candidates, so the count is set to one here before AddPicked is
    // called.
    set_.CandidateCount = 1;
    AddPicked(request, body, r, 0);
  }
  ASSERT_EQ(set_.Count(), 2);
  ASSERT_EQ(body->NumPointRefs, 2) << "picked faces are references of the body";
  // The answer is 2 for a picked face and 0 for one that is not, so it must not be compared with
  // 1.
  EXPECT_EQ(IsHitPicked(body, 7, request), 2);
  EXPECT_EQ(IsHitPicked(body, 8, request), 0);
  PickRecord again;
  PickAddHit(&again, body, 7, Pt3D{}, nullptr, kHitFaces);
  // The record and the reference of face 7 go together. Selected falls to 0 only when the last
  // face, 9, is removed below; clearing it earlier would leave a picked face on an unselected
  // body.
  AddPicked(request, body, again, 0);
  EXPECT_EQ(set_.Count(), 1) << "picking a selected face again unpicks it";
  ASSERT_EQ(body->NumPointRefs, 1);
  EXPECT_EQ(body->PointRefs[0].index, 9);
  EXPECT_EQ(body->Header.Selected, 1) << "the other face keeps the body selected";
  EXPECT_EQ(UnpickSub(body, 9), 1);
  EXPECT_EQ(body->Header.Selected, 0);
  EXPECT_EQ(body->NumPointRefs, 0);
  EXPECT_EQ(UnpickSub(body, 9), 0) << "nothing left to remove";
}

TEST_F(PickFixture, RemovingAReferenceKeepsTheOthersInOrder) {
  EntData* e = Add(EntKind::kLine, {{0, 0, 0}, {1, 0, 0}});
  EXPECT_EQ(RemoveEntityReference(e, 3), 0) << "no references at all";
  // The id 3 occurs twice. One call removes only the first, leaving 5, 3, 8, so a caller that
  // wants every occurrence gone has to repeat the call.
  const std::int32_t ids[] = {3, 5, 3, 8};
  e->SetPointRefs(4, ids, 1);
  EXPECT_EQ(RemoveEntityReference(e, 3), 1);
  ASSERT_EQ(e->NumPointRefs, 3);
  EXPECT_EQ(e->PointRefs[0].index, 5);
  EXPECT_EQ(e->PointRefs[1].index, 3);
  EXPECT_EQ(e->PointRefs[2].index, 8);
  EXPECT_EQ(RemoveEntityReference(e, 4), 0);
}

}  // namespace

namespace {

// A block (0,0,0)-(4,4,2) seen from the top: a click inside it lies over
// its top and bottom faces.
class SolidClickTest : public ClickPickTest {
 protected:
  void SetUp() override {
    ClickPickTest::SetUp();
    // The kernel must be running before the block is made.
    ASSERT_EQ(KernelStart(), 1);
    kern::BodyPtr body;
    ASSERT_TRUE(kern::Block({0, 0, 0}, {4, 4, 2}, body).ok());
    solid = new SolidClass;
    // release() gives up the pointer, so the smart pointer no longer frees the body once the solid
    // has it. The solid is then listed, built and measured before any click is sent.
    ReplaceAcisEntity(solid, body.release(), 1);
    list_.Append(solid);
    solid->EnsureBuilt();
    solid->ComputeExtents(17);
    for (const kern::Ref& face : kern::Faces(*solid->data.body)) {
      kern::Box box;
      ASSERT_TRUE(kern::ItemBox(face, true, box).ok());
      // The side faces span z from 0 to 2 and pass neither test: the top face starts at 2 and the
      // bottom face ends at 0.
      if (std::abs(box.low.z - 2) < 1e-9) top = GetTopologyId(face);
      if (std::abs(box.high.z) < 1e-9) bottom = GetTopologyId(face);
    }
    ASSERT_NE(top, -1);
    ASSERT_NE(bottom, -1);
  }
  SolidClass* solid = nullptr;
  // A value of -1 means not found; SetUp asserts that both ids were replaced.
  int top = -1, bottom = -1;
};

TEST_F(SolidClickTest, InFaceModeEachFaceUnderTheClickIsAnEntry) {
  prefs_.AmbPopup = 1;
  // Faces are offered nearest first, so answer 1 is the bottom face, hidden behind the top one.
  // The four sides are seen edge-on and add no entry, which keeps the count at 2.
  UseChooser(1);
  SelectRequest request;
  request.PickFlags = kPickFaces;
  ClickAt(2, 2, request);
  EXPECT_EQ(gChooserCounts, std::vector<int>{2}) << "the top and the bottom face";
  ASSERT_EQ(set_.Count(), 1);
  const PickRecord& picked = set_.SelList()[0];
  EXPECT_EQ(picked.Kind, kHitFaces);
  EXPECT_EQ(picked.HitCount, 1);
  EXPECT_EQ(picked.FirstHit(), bottom) << "the second entry, the farther face";
  ASSERT_EQ(solid->NumPointRefs, 1);
  EXPECT_EQ(solid->PointRefs[0].index, bottom);
  EXPECT_EQ(solid->PointRefs[0].kind, kHitFaces);

  // With answer 0 the top face is added as a second record of the same solid, and choosing it
  // again removes just that one. The body stays selected because the bottom face remains.
  UseChooser(0);
  ClickAt(2, 2, request);
  EXPECT_EQ(set_.Count(), 2) << "the top face joins";
  ClickAt(2, 2, request);
  EXPECT_EQ(set_.Count(), 1) << "choosing a picked face again unpicks it";
  EXPECT_EQ(set_.SelList()[0].FirstHit(), bottom);
  EXPECT_EQ(solid->Header.Selected, 1);

  // With the popup off the order under the click decides, and the record must hold the top face
  // alone, not both faces.
  prefs_.AmbPopup = 0;
  set_.DeselectAll(0);
  ClickAt(2, 2, request);
  ASSERT_EQ(set_.Count(), 1);
  EXPECT_EQ(set_.SelList()[0].FirstHit(), top) << "without the chooser the face nearest the eye";
  EXPECT_EQ(set_.SelList()[0].HitCount, 1);
}

TEST_F(SolidClickTest, EdgesAndWholeBodies) {
  SelectRequest edges;
  edges.PickFlags = kPickEdges;
  // The point (4, 2) lies on the block's right edge as seen from above, while (2, 2) is in the
  // middle, 2 units from any edge. The default request behaves alike at both points: it finds the
  // body at the edge and nothing inside.
  ClickAt(4, 2, edges);
  ASSERT_EQ(set_.Count(), 1);
  EXPECT_EQ(set_.SelList()[0].Kind, kHitEdges);
  set_.DeselectAll(0);
  ClickAt(2, 2, edges);
  EXPECT_EQ(set_.Count(), 0) << "no edge under the middle of the top face";
  ClickAt(2, 2, SelectRequest{});
  EXPECT_EQ(set_.Count(), 0) << "a whole body is picked by its drawn edges";
  ClickAt(4, 2, SelectRequest{});
  ASSERT_EQ(set_.Count(), 1);
  EXPECT_NE(set_.SelList()[0].Kind, kHitFaces);
}

// The block with two isoline curves across its top (x = 1 and x = 3, ids
// 501 and 502) and two silhouette curves along x (y = 1 and y = 3).
struct CurveListCase {
  // The expected hit depends on the kind: an isoline is reported by its entity id, a silhouette by
  // its index in the list.
  const char* what;
  std::uint32_t flags;
  std::uint8_t listA, listB;
  double x, y;
  std::uint8_t kind;  // 0: nothing is picked
  std::int32_t hit;   // kAnyEdge: any edge; kTopFace: the top face
};
constexpr std::int32_t kAnyEdge = -100;
// The id of the top face is known only after SetUp has built the block, so the table holds this
// placeholder and the test swaps in the real id. Both placeholders are negative to stay clear of
// the ids and indexes expected here.
constexpr std::int32_t kTopFace = -200;

class CurveListTable : public SolidClickTest, public ::testing::WithParamInterface<CurveListCase> {
 protected:
  void SetUp() override {
    SolidClickTest::SetUp();
    // The list owns the line it is given, so the id is set through back() after the line was
    // added.
    const auto add = [](OwnedCurveList& list, const Pt3D& a, const Pt3D& b, std::int32_t id) {
      list.emplace_back(LineClass::ConstructFromTwoPoints(a, b));
      list.back()->Header.EntityId = id;
    };
    add(solid->data.isoCurves, {1, 0, 2}, {1, 4, 2}, 501);
    add(solid->data.isoCurves, {3, 0, 2}, {3, 4, 2}, 502);
    // The silhouettes get ids as well, 601 and 602, so that a pick reporting an id instead of the
    // index would be noticed.
    add(solid->data.silhouetteCurves, {0, 1, 1}, {4, 1, 1}, 601);
    add(solid->data.silhouetteCurves, {0, 3, 1}, {4, 3, 1}, 602);
  }
};

TEST_P(CurveListTable, ClicksTakeTheCurvesOfTheListsAsked) {
  const CurveListCase& c = GetParam();
  SelectRequest request;
  request.PickFlags = c.flags;
  request.PickCurveListA = c.listA;
  request.PickCurveListB = c.listB;
  ClickAt(c.x, c.y, request);
  // A row that expects nothing ends here, because there is no record to look at.
  if (c.kind == 0) {
    EXPECT_EQ(set_.Count(), 0) << c.what;
    return;
  }
  ASSERT_EQ(set_.Count(), 1) << c.what;
  const PickRecord& picked = set_.SelList()[0];
  EXPECT_EQ(picked.Entity, solid) << c.what;
  EXPECT_EQ(picked.Kind, c.kind) << c.what;
  const std::int32_t expected = c.hit == kTopFace ? top : c.hit;
  // For kAnyEdge the kind alone is checked, as the ids the kernel gives to edges are not fixed by
  // the test.
  if (c.hit != kAnyEdge) {
    EXPECT_EQ(picked.FirstHit(), expected) << c.what;
  }
}

// The point (1, 2) lies on the isoline x = 1, and (2, 3) on the silhouette y = 3, the second in
// its list, hence hit 1. At (1, 1) an isoline and a silhouette cross and list A comes first. At
// (4, 2) the click meets a real edge, which goes before both lists. A face pick at (1, 2) ignores
// the isoline and takes the top face.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurveListTable,
    ::testing::Values(CurveListCase{"an isoline by its id", kPickBodies, 1, 0, 1, 2, 2, 501},
                      CurveListCase{"the other isoline", kPickBodies, 1, 0, 3, 2, 2, 502},
                      CurveListCase{"no isoline without list A", kPickBodies, 0, 0, 1, 2, 0, 0},
                      CurveListCase{"a silhouette by its place", kPickBodies, 0, 1, 2, 3, 7, 1},
                      CurveListCase{"list A leaves silhouettes out", kPickBodies, 1, 0, 2, 3, 0, 0},
                      CurveListCase{"isolines before silhouettes", kPickBodies, 1, 1, 1, 1, 2, 501},
                      CurveListCase{"edge picks try the lists after the edges", kPickEdges, 1, 0, 1, 2, 2, 501},
                      CurveListCase{"the edge under the click wins", kPickEdges, 1, 1, 4, 2, kHitEdges, kAnyEdge},
                      CurveListCase{"face picks take no curve", kPickFaces, 1, 1, 1, 2, kHitFaces, kTopFace}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The table's fixture is reused for its curves only. This is a plain test without a parameter, so
// GetParam must not be called in it.
TEST_F(CurveListTable, WindowsTakeNoCurveOfTheLists) {
  SelectRequest request;
  request.PickFlags = kPickEdges;
  request.PickCurveListA = 1;
  request.PickCurveListB = 1;
  // The window spans x 0.5 to 1.5 and y -1 to 5, so the isoline from (1, 0) to (1, 4) is fully
  // inside. The block's edges along x run from 0 to 4 and stick out on both sides.
  WindowOver(0.5, -1, 1.5, 5, request);
  EXPECT_EQ(set_.Count(), 0) << "the isoline lies inside, no edge does";
}

}  // namespace

namespace {

// A cylinder of radius 1 standing on the block (0,0,0)-(4,4,2), both seen
// from the top in a shaded view: a click inside the cylinder's top lies over
// the block's top too, which the cylinder hides.
class ShadedStackTest : public ClickPickTest {
 protected:
  void SetUp() override {
    ClickPickTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
    savedOptions_ = gRenderOptions;
    // Mode 3 is the shaded view in which faces hide what is behind them; the wireframe test sets
    // it to 1 later. The options are installed as a pointer, so such a change takes effect without
    // setting the global again.
    options_.CurrentMode = 3;
    gRenderOptions = &options_;
  }
  void TearDown() override {
    // The global is restored first, as options_ is destroyed with the fixture.
    gRenderOptions = savedOptions_;
    ClickPickTest::TearDown();
  }
  // The solid takes over the body. The order in which bodies are made is also their order in the
  // entity list, which the table varies.
  SolidClass* Body(kern::BodyPtr body) {
    auto* solid = new SolidClass;
    ReplaceAcisEntity(solid, body.release(), 1);
    list_.Append(solid);
    solid->EnsureBuilt();
    solid->ComputeExtents(17);
    return solid;
  }
  SolidClass* Block() {
    kern::BodyPtr body;
    // EXPECT is used because ASSERT returns without a value and so does not compile in a function
    // that returns a pointer.
    EXPECT_TRUE(kern::Block({0, 0, 0}, {4, 4, 2}, body).ok());
    return Body(std::move(body));
  }
  SolidClass* Cylinder() {
    kern::BodyPtr body;
    // The axis runs from z = 2 to z = 5 over the middle of the block, so the cylinder stands on
    // the block's top and ends 3 nearer the eye.
    EXPECT_TRUE(kern::CylinderCone({2, 2, 2}, {2, 2, 5}, 1, 1, 1, nullptr, body).ok());
    return Body(std::move(body));
  }
  // The entities a right click at the model point (x, y) finds.
  std::vector<const EntData*> FoundAt(double x, double y) const {
    std::vector<const EntData*> out;
    // The model point is turned into screen pixels and searched with a window reaching 4 pixels to
    // each side. The search only reads the set, so it can run before a click without changing its
    // outcome.
    for (const auto& hit : set_.FindInWindow(SelectRequest{}, static_cast<short>(ScreenX(x) - 4),
                                             static_cast<short>(ScreenY(y) - 4), static_cast<short>(ScreenX(x) + 4),
                                             static_cast<short>(ScreenY(y) + 4), true))
      out.push_back(hit.first);
    return out;
  }
  ShadedRenderOptions options_;
  ShadedRenderOptions* savedOptions_ = nullptr;
};

struct StackCase {
  const char* what;
  // If creation order decided, as it does for lines, the last body made would win. Making the
  // cylinder first shows that depth decides instead.
  bool cylinderFirst;
  std::uint32_t flags;
  double x, y;
  bool cylinderPicked;  // else the block
};

class ShadedStackTable : public ShadedStackTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(ShadedStackTable, AClickInsideAShadedFacePicksTheBodyInFront) {
  const StackCase& c = GetParam();
  // The cylinder is made either before or after the block, and exactly once in both cases.
  SolidClass* cylinder = c.cylinderFirst ? Cylinder() : nullptr;
  SolidClass* block = Block();
  if (!cylinder) cylinder = Cylinder();
  const EntData* expected = c.cylinderPicked ? cylinder : block;

  EXPECT_EQ(FoundAt(c.x, c.y), std::vector<const EntData*>{expected}) << c.what << ": the right click's targets";

  prefs_.AmbPopup = 1;
  // The popup is on and a chooser is ready, so an empty record of calls proves that the hidden
  // body was never an entry. If two were offered, the chooser would have been called.
  UseChooser(0);
  SelectRequest request;
  request.PickFlags = c.flags;
  ClickAt(c.x, c.y, request);
  EXPECT_TRUE(gChooserCounts.empty()) << c.what << ": one entry, no chooser";
  EXPECT_EQ(Selected(), std::vector<const EntData*>{expected}) << c.what;
}

// The point (2.3, 1.8) is about 0.36 from the axis and so inside the radius of 1. The point (3.5,
// 3.5) is about 2.12 away, beside the cylinder but still over the block, which is then the only
// body there.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShadedStackTable,
    ::testing::Values(StackCase{"the cylinder over the block", false, 0, 2, 2, true},
                      StackCase{"the cylinder made first", true, 0, 2, 2, true},
                      StackCase{"the cylinder's top face", false, kPickFaces, 2.3, 1.8, true},
                      StackCase{"the block beside the cylinder", false, 0, 3.5, 3.5, false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ShadedStackTest, InWireframeBothFacesUnderTheClickAreOffered) {
  options_.CurrentMode = 1;
  Block();
  Cylinder();
  prefs_.AmbPopup = 1;
  UseChooser(0);
  SelectRequest request;
  request.PickFlags = kPickFaces;
  ClickAt(2, 2, request);
  // The size is asserted first because the next line reads element 0. The count has only a lower
  // limit, since the bodies' bottom faces lie under the click as well.
  ASSERT_EQ(gChooserCounts.size(), 1u);
  EXPECT_GE(gChooserCounts[0], 2) << "a wireframe hides nothing";
}

}  // namespace
