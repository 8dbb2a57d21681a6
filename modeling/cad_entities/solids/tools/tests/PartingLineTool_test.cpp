// The parting-line tool driven by scripted clicks: a block picked, then a
// line around its front face at half height; the feature made, refused and
// re-edited, and the two angles read from the bar.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/tools/DraftFacesTool.h"
#include "cad_entities/solids/tools/FaceOptsFrame.h"
#include "cad_entities/solids/tools/PartingLineDraftTool.h"
#include "cad_entities/solids/tools/tests/FaceOptsToolFixture.h"
#include "cad_entities/solids/tools/tests/solid_tool_picks.h"
#include "undo/UndoManager.h"

namespace {

class PartingLineToolTest : public FaceOptsToolTest {
 protected:
  void SetUp() override {
    FaceOptsToolTest::SetUp();
    gDraftAngle = -2.0;
    gPartingAngle2 = -2.0;
  }
  void TearDown() override {
    gDraftAngle = -2.0;
    gPartingAngle2 = -2.0;
    FaceOptsToolTest::TearDown();
  }
  LineClass* Line(const Pt3D& a, const Pt3D& b) {
    LineClass* line = LineClass::ConstructFromTwoPoints(a, b);
    gEntList->Append(line);
    line->ComputeExtents(17);
    return line;
  }
  // The block, then the line at y = 5 (the front face's), through (x, 5).
  short Pass(double lineX = 5) {
    ClickAt(5, 10);
    ClickAt(lineX, 5);
    return Play(PartingLinePass);
  }
  std::vector<EntData*> Inputs(SolidClass* feature) const {
    std::vector<EntData*> out;
    EntData* e = nullptr;
    for (int n = 1; LINK_GetPLink(feature->Links, LINK_SOLID_PARTINGLINE, n, &e); ++n) out.push_back(e);
    return out;
  }
};

// The base is linked first, the line after it; the pull direction is the
// work plane's normal, the point the origin, the angles the remembered
// ones; the faces on the two sides are drafted, and one undo takes it all
// back.
TEST_F(PartingLineToolTest, APassDraftsBothSidesAsOneUndoStep) {
  LineClass* line = Line({0, 5, -5}, {10, 5, -5});
  gDraftAngle = 3;
  gPartingAngle2 = -4;
  const std::int16_t groups = gUndo->CountUndoGroups();
  ASSERT_EQ(Pass(), 1);
  const std::vector<SolidClass*> features = OfSubtype(kPartingLineSubtype);
  ASSERT_EQ(features.size(), 1u);
  SolidClass* feature = features[0];
  EXPECT_EQ(Inputs(feature), (std::vector<EntData*>{base, line}));
  const Pt3D normal = gWorkPlane ? gWorkPlane->GetNormal() : Pt3D{0, 0, 1};
  EXPECT_EQ((feature->data.xDir - normal).Length(), 0);
  ASSERT_EQ(feature->NumDefPts, 1);
  EXPECT_EQ(feature->Pts[0].Length(), 0);
  EXPECT_EQ(feature->data.params[0], 3);
  EXPECT_EQ(feature->data.params[1], -4);
  EXPECT_GT(std::fabs(zoltest::Volume(feature) - 1000), 0.5) << "the faces at the line were drafted";
  EXPECT_EQ(base->Header.Member, 1) << "the base is hidden";
  EXPECT_EQ(DataEntryBar_GetEntity(0), feature);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
  gUndo->PerformUndo(0);
  EXPECT_TRUE(OfSubtype(kPartingLineSubtype).empty());
  EXPECT_EQ(base->Header.Member, 0);
}

// A line off the body parts no faces: the feature is left unlinked and
// marked deleted, the base stays shown, nothing is recorded and nothing
// stays selected.
TEST_F(PartingLineToolTest, ALineOffTheBodyLeavesNothingBehind) {
  Line({20, 5, -5}, {30, 5, -5});
  const std::int16_t groups = gUndo->CountUndoGroups();
  ASSERT_EQ(Pass(25), 0);
  EXPECT_TRUE(OfSubtype(kPartingLineSubtype).empty());
  const std::vector<SolidClass*> dropped = OfSubtype(kPartingLineSubtype, true);
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_EQ(LINK_CountLinks(dropped[0]), 0);
  EXPECT_EQ(base->Header.Member, 0);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups);
  EXPECT_EQ(set_.Count(), 0);
}

// Typed angles are remembered (the first is the draft tool's too); Enter
// re-drafts the feature made last as one undo step, and a re-draft that
// cannot be built is taken back at once.
TEST_F(PartingLineToolTest, CommittedAnglesReDraftTheLastFeature) {
  Line({0, 5, -5}, {10, 5, -5});
  ASSERT_EQ(Pass(), 1);
  SolidClass* feature = OfSubtype(kPartingLineSubtype).at(0);
  const double drafted = zoltest::Volume(feature);
  const std::int16_t groups = gUndo->CountUndoGroups();

  Enter(PartingAnglesEntered, {"5", "6"}, 1);
  EXPECT_EQ(gDraftAngle, 5);
  EXPECT_EQ(gPartingAngle2, 6);
  EXPECT_EQ(feature->data.params[0], -2) << "an interim value changes only the next feature";

  Enter(PartingAnglesEntered, {"5", "6"}, 0);
  EXPECT_EQ(feature->data.params[0], 5);
  EXPECT_EQ(feature->data.params[1], 6);
  EXPECT_GT(std::fabs(zoltest::Volume(feature) - drafted), 0.5);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
  gUndo->PerformUndo(0);
  EXPECT_EQ(feature->data.params[0], -2);
  EXPECT_EQ(feature->data.params[1], -2);

  Enter(PartingAnglesEntered, {"95", "-2"}, 0);
  EXPECT_EQ(gDraftAngle, 95);
  EXPECT_EQ(feature->data.params[0], -2) << "the failed re-draft was taken back";
  EXPECT_EQ(gUndo->CountUndoGroups(), groups);
  EXPECT_NEAR(zoltest::Volume(feature), drafted, 1e-6);
}

// Each field is read on its own, the same under every locale; a text that
// is not a number keeps its angle.
TEST_F(PartingLineToolTest, TypedAnglesAreReadLocaleFree) {
  struct Case {
    const char* first;
    const char* second;
    double angle1, angle2;
  } const cases[] = {{"1.5", "-2.25", 1.5, -2.25}, {"abc", "3", 7, 3}, {"2,5", "x", 7, 8}, {"", "1e400", 7, 8}};
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  for (const char* locale : {"C", "de_DE.UTF-8"}) {
    if (!std::setlocale(LC_NUMERIC, locale)) continue;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(locale) + " '" + c.first + "' '" + c.second + "'");
      gDraftAngle = 7;
      gPartingAngle2 = 8;
      Enter(PartingAnglesEntered, {c.first, c.second}, 1);
      EXPECT_EQ(gDraftAngle, c.angle1);
      EXPECT_EQ(gPartingAngle2, c.angle2);
    }
  }
  std::setlocale(LC_NUMERIC, before.c_str());
}

}  // namespace
