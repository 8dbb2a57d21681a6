/*
 * Drives a feature array from the face pick to the finished array solid. FinishFeaturePick reads
 * the selection and fills the shared state behind FeatureXform(), CreateXformMarker adds a marker
 * to that state, and BuildFeatureArray then links solid, marker and array, so the tests call them
 * in this order. Because the state outlives a test, the fixture resets it before and after. The
 * marker and the array are made inside an open undo group, and the tests check that failure or
 * undo returns the model to the lone block.
 */
#include "misc/transform/FeatureXform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "misc/transform/FeatureArrays.h"
#include "transform_fixture.h"

namespace {

using zoltest::TransformTest;

class FeatureXformTest : public TransformTest {
 protected:
  void SetUp() override {
    TransformTest::SetUp();
    ResetFeatureXform();
    select_.FeatureFacesMode = 0;
    select_.DEFeatureFaces.clear();
    // Records each box as "title: text" and answers 1 at once, so no dialog waits for a user. The
    // lambda holds this, which is why TearDown must replace it before the fixture goes away.
    SetMessageBoxDlgAnswerer([this](const char* text, const char* title, int) {
      boxes_.push_back(std::string(title) + ": " + text);
      return 1;
    });
  }
  void TearDown() override {
    SetMessageBoxDlgAnswerer({});
    SetFeatureArrayRegenerator(nullptr);
    select_.FeatureFacesMode = 0;
    select_.DEFeatureFaces.clear();
    ResetFeatureXform();
    TransformTest::TearDown();
  }
  // Entities in the model, leaving out deleted ones and the hidden history
  // containers of solids.
  int Listed() const {
    int n = 0;
    for (EntListElement* e = list_.Head(); e; e = e->Next())
      n += e->GetEnt()->Header.Deleted || e->GetEnt()->Header.Member ? 0 : 1;
    return n;
  }

  std::vector<std::string> boxes_;
};

TEST_F(FeatureXformTest, PickStepTakesFacesOfOneSolidOrNothing) {
  SolidClass* a = BlockSolid({0, 0, 0}, {1, 1, 1});
  SolidClass* b = BlockSolid({2, 0, 0}, {3, 1, 1});
  EntData* line = Line({0, 0, 0}, {1, 0, 0}, false);
  struct Case {
    const char* name;
    std::function<void()> pick;
    bool result;
    std::vector<std::int32_t> faces;
    std::int32_t seed;
    bool notSolidBox;
  } cases[] = {
      {"one record, three hits", [&] { PickFaces(a, {3, 5, 9}); }, true, {3, 5, 9}, 3, false},
      {"three records of one solid give their first hits",
       [&] {
         PickFaces(a, {4, 7});
         PickFaces(a, {2});
         PickFaces(a, {6, 1});
       },
       true, {4, 2, 6}, 4, false},
      {"the explorer's faces win over the hits",
       [&] {
         // The seed face still comes from the pick: it is 1 here, although the faces become 11, 12
         // and 13.
         PickFaces(a, {1, 2});
         select_.FeatureFacesMode = 1;
         select_.DEFeatureFaces = {11, 12, 13};
       },
       true, {11, 12, 13}, 1, false},
      {"an empty explorer list gives no faces",
       [&] {
         // Explorer mode with no faces does not fall back to the hits: the pick succeeds with an
         // empty face list, and 5 survives only as the seed.
         PickFaces(a, {5});
         select_.FeatureFacesMode = 1;
       },
       true, {}, 5, false},
      {"faces of two solids",
       [&] {
         PickFaces(a, {1});
         PickFaces(b, {2});
       },
       false, {}, 0, false},
      {"not a solid", [&] { select_.Select(line, 0, 1, 0); }, false, {}, 0, true},
      {"nothing picked", [] {}, false, {}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Selection, explorer faces, recorded boxes and the shared pick state are all cleared, since
    // each of them would carry over into the next case.
    select_.DeselectAll(0);
    select_.FeatureFacesMode = 0;
    select_.DEFeatureFaces.clear();
    boxes_.clear();
    ResetFeatureXform();
    c.pick();
    EXPECT_EQ(FinishFeaturePick(), c.result);
    EXPECT_EQ(boxes_, c.notSolidBox ? std::vector<std::string>{"Error: Not solid"} : std::vector<std::string>{});
    if (c.result) {
      EXPECT_EQ(FeatureXform().FaceIds, c.faces);
      EXPECT_EQ(FeatureXform().SeedFace, c.seed);
      EXPECT_EQ(FeatureXform().TopSolid, a);
      EXPECT_EQ(FeatureXform().FeatureMode, 1);
    } else {
      EXPECT_EQ(select_.Count(), 0) << "a refused pick leaves nothing selected";
      // The flags are joined with a bitwise or, so the result is 0 only when none of the three
      // entities is still flagged as selected.
      EXPECT_EQ(a->Header.Selected | b->Header.Selected | line->Header.Selected, 0);
    }
  }
}

TEST_F(FeatureXformTest, PromptMarkerTakesTheModesWords) {
  const std::string entities = LanguageText(9061), faces = LanguageText(9062);
  // One call replaces only the first marker; a prompt with two keeps the second for a further
  // call, which may use the other mode.
  EXPECT_EQ(ExpandOpItemType("Pick [OpItemType] or [OpItemType].", false), "Pick " + entities + " or [OpItemType].");
  EXPECT_EQ(ExpandOpItemType("Pick [OpItemType] or [OpItemType].", true), "Pick " + faces + " or [OpItemType].");
  EXPECT_EQ(ExpandOpItemType("Pick them.", true), "Pick them.");
  EXPECT_FALSE(entities.empty());
  EXPECT_NE(entities, faces);
}

TEST_F(FeatureXformTest, MarkerIsASmallSelectedSphereRecordedInTheGroup) {
  SolidClass* box = BlockSolid({0, 0, 0}, {1, 1, 1});
  // The box is selected beforehand to show that the marker replaces the selection and is not added
  // to it.
  select_.Select(box, 0, 1, 0);
  undo_.BeginGroup("step", 1);
  EntData* marker = CreateXformMarker();
  undo_.CloseGroup();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(FeatureXform().Marker, marker);
  EXPECT_EQ(marker->Header.SubType, kXformMarkerSubType);
  const auto [lo, hi] = zoltest::BodyBox(marker);
  // The corners at -0.1 and 0.1 mean a radius of 0.1 around the origin.
  ExpectNear(lo, {-0.1, -0.1, -0.1}, "marker low");
  ExpectNear(hi, {0.1, 0.1, 0.1}, "marker high");
  ASSERT_EQ(select_.Count(), 1);
  EXPECT_EQ(select_.SelList()[0].Entity, marker);
  DoUndoCommand(0);
  EXPECT_EQ(Listed(), 1) << "undo takes the marker away";
}

TEST_F(FeatureXformTest, FailedArrayTakesBackTheStepWithItsMarkers) {
  struct Case {
    const char* what;
    FeatureArrayRegenerator regenerator;
  } cases[] = {{"no regeneration", nullptr}, {"regeneration fails", [](SolidClass*) { return false; }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list_.Clear(true);
    undo_.ClearAll();
    select_.DeselectAll(0);
    ResetFeatureXform();
    SetFeatureArrayRegenerator(c.regenerator);
    SolidClass* box = BlockSolid({0, 0, 0}, {1, 1, 1});
    PickFaces(box, {1});
    ASSERT_TRUE(FinishFeaturePick());
    // A finished group below the step's own shows whether the failure takes back too much.
    undo_.BeginGroup("earlier", 1);
    undo_.RecordChange(box);
    undo_.CloseGroup();

    undo_.BeginGroup("step", 1);
    // Kept only to compare addresses: after a failed build the group may be gone, so the pointer
    // must not be read through.
    const UndoCommand* group = undo_.TopUndoCmd();
    EntData* marker = CreateXformMarker();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(BuildFeatureArray(marker), 0);
    if (undo_.TopUndoCmd() == group) undo_.CloseGroup();
    EXPECT_EQ(Listed(), 1) << "neither array nor marker stays";
    EXPECT_EQ(undo_.CountUndoGroups(), 1) << "the earlier group stays";
    EXPECT_EQ(box->Header.Member, 0);
    // Removing the array is not enough; the link it put on the source solid has to go as well, or
    // the solid would point to an entity that was taken back.
    EXPECT_EQ(box->Links, nullptr) << "no link of the array is left on the solid";
  }
}

TEST_F(FeatureXformTest, ArrayLinksTheSolidAndItsMembers) {
  SetFeatureArrayRegenerator([](SolidClass*) { return true; });
  SolidClass* box = BlockSolid({0, 0, 0}, {1, 1, 1});
  PickFaces(box, {4, 6});
  ASSERT_TRUE(FinishFeaturePick());
  gXformItem = 0;
  undo_.BeginGroup("step", 1);
  EntData* marker = CreateXformMarker();
  // No marker is passed, yet the one made above becomes the first instance: the build finds it in
  // the shared state that CreateXformMarker filled.
  ASSERT_EQ(BuildFeatureArray(nullptr), 1);
  undo_.CloseGroup();
  EntData* array = nullptr;
  // The links run from the box to the array and from the marker to the array, so the array is
  // looked up as a child of the box and the marker as a parent of the array.
  ASSERT_TRUE(LINK_GetCLink(box->Links, LINK_SOLID_FEATURE_ARRAY, 1, &array));
  auto* solid = dynamic_cast<SolidClass*>(array);
  ASSERT_NE(solid, nullptr);
  EXPECT_EQ(solid->Header.SubType, kFeatureInstanceArraySubType);
  EXPECT_NE(solid->FindFeature(4), nullptr);
  EXPECT_NE(solid->FindFeature(6), nullptr);
  EntData* member = nullptr;
  ASSERT_TRUE(LINK_GetPLink(solid->Links, LINK_SOLID_FEATURE_INSTANCE, 1, &member));
  EXPECT_EQ(member, marker);
  EXPECT_FALSE(LINK_GetPLink(solid->Links, LINK_SOLID_FEATURE_INSTANCE, 2, &member)) << "the marker only once";
  EXPECT_EQ(marker->Header.Shown, 0);
  // As a member of the array the box drops out of Listed(); undo clears the flag, which is why the
  // count below is 1 again.
  EXPECT_EQ(box->Header.Member, 1);
  DoUndoCommand(0);
  EXPECT_EQ(Listed(), 1);
  EXPECT_EQ(box->Header.Member, 0);
}

}  // namespace
