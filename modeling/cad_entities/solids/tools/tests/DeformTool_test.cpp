// The deform tool driven by scripted clicks on the block's top: each mode
// deforms the face; with a stand-in rebuild of the deform (the base's body
// taken over, refused above a height of 1000) the push mode's handle, its
// drag and the re-edit of the height are followed exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "acis/AcisBinding.h"
#include "acis/AcisCheck.h"
#include "acis/AcisMeasures.h"
#include "acis/AcisPicks.h"
#include "base/LastToolOptions.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/ConstructionSurfaces.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/PointClass.h"
#include "cad_entities/solids/DeformFeature.h"
#include "cad_entities/solids/SolidDeform.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/tools/DeformHandle.h"
#include "cad_entities/solids/tools/DeformTool.h"
#include "cad_entities/solids/tools/FaceOptsFrame.h"
#include "cad_entities/solids/tools/tests/FaceOptsToolFixture.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/InputEvent.h"
#include "undo/UndoManager.h"

namespace {

SolidRebuildGroupFn gOperations = nullptr;

short StandInDeform(SolidClass* solid) {
  if (solid->Header.SubType != kDeformSubtype) return gOperations(solid);
  EntData* source = nullptr;
  if (!LINK_GetPLink(solid->Links, LINK_SOLID_DEFORM, 1, &source)) return 0;
  return DeformHeight(solid->data) <= 1000 && TakeBodyCopy(source, solid) ? 1 : 0;
}

class DeformToolTest : public FaceOptsToolTest {
 protected:
  void SetUp() override {
    FaceOptsToolTest::SetUp();
    gDeformHeight = 500;
  }
  void TearDown() override {
    gDeformHeight = 500;
    FaceOptsToolTest::TearDown();
  }
  void StandIn() {
    gOperations = SolidRebuildGroupsTable().modified;
    SolidRebuildGroupsTable().modified = StandInDeform;
  }
  std::vector<EntData*> Inputs(EntData* feature) const {
    std::vector<EntData*> out;
    EntData* e = nullptr;
    for (int n = 1; LINK_GetPLink(feature->Links, LINK_SOLID_DEFORM, n, &e); ++n) out.push_back(e);
    return out;
  }
  LineClass* Line(const Pt3D& a, const Pt3D& b) {
    LineClass* line = LineClass::ConstructFromTwoPoints(a, b);
    gEntList->Append(line);
    line->ComputeExtents(17);
    return line;
  }
  // The three clicks of a push: the face, the push point, the point pushed
  // to; then the handle's drag phase ended by a click far from it.
  short Push(double toX, double toY) {
    ClickAt(5, 10);
    ClickAt(5, 10);
    ClickAt(toX, toY);
    ClickAt(35, 25);
    return Play(DeformPushPointPass);
  }
};

// The feature keeps the face, mode, step count, height, factors and the
// push point's parameters in the solid's record; it is linked from the
// base and not listed until the tool lists it.
TEST_F(DeformToolTest, TheFeatureKeepsItsInputsWhereTheRecordSays) {
  std::unique_ptr<SolidClass> feature(MakeDeformedSolid(base, 7, 0.25, 0.75, 300, 1));
  ASSERT_NE(feature, nullptr);
  const SolidData& d = feature->data;
  EXPECT_EQ(feature->Header.SubType, 244);
  EXPECT_EQ(d.auxIndex, 7);
  EXPECT_EQ(d.S1, 1);
  EXPECT_EQ(d.S2, 0);
  EXPECT_EQ(d.S3, 20);
  EXPECT_EQ(d.params[0], 300);
  EXPECT_EQ(d.params[1], 2);
  EXPECT_EQ(d.params[2], 2);
  EXPECT_EQ(d.params[3], 0.25);
  EXPECT_EQ(d.params[4], 0.75);
  EXPECT_EQ(Inputs(feature.get()), std::vector<EntData*>{base});
  EXPECT_EQ(feature->Links->flag, 4);
  LINK_RemoveLinks(feature.get(), false, false);

  std::unique_ptr<ASurfClass> sheet(MakeDeformedSurface(base, 7, 0.25, 0.75, 300, 2));
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->Header.SubType, 58);
  EXPECT_EQ(sheet->IntParams[0], 7);
  EXPECT_EQ(sheet->Options[0], 2);
  EXPECT_EQ(sheet->Options[1], 0);
  EXPECT_EQ(sheet->RealParams[0], 300);
  EXPECT_EQ(sheet->RealParams[1], 2);
  EXPECT_EQ(sheet->RealParams[2], 2);
  EXPECT_EQ(sheet->RealParams[3], 0.25);
  EXPECT_EQ(sheet->RealParams[4], 0.75);
  EXPECT_EQ(sheet->RealParams[5], 20);
  LINK_RemoveLinks(sheet.get(), false, false);
}

// Every mode deforms the block's top in one undo step: the feature listed
// with a body of its own, the base hidden, nothing said; undo takes it all
// back. The whole face under the default height bulges out of the block.
TEST_F(DeformToolTest, EachModeDeformsTheFaceInOneStep) {
  LineClass* guide = Line({2, 8, 0}, {8, 12, 0});
  struct Case {
    const char* name;
    short (*pass)();
    std::vector<std::pair<double, double>> clicks;
    bool bulges;
  } const cases[] = {
      {"whole face", DeformFacePass, {{5, 10}}, true},
      {"pushed", DeformPushPointPass, {{5, 10}, {5, 10}, {5, 12}, {35, 25}}, false},
      {"along a curve", DeformAlongCurvesPass, {{5, 10}, {3.5, 9}}, false},
  };
  double baseVolume = -1;
  ASSERT_TRUE(GetAcisBodyVolume(GetAcisEntity(base), &baseVolume));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.clear();
    const std::int16_t groups = gUndo->CountUndoGroups();
    for (const auto& [x, y] : c.clicks) ClickAt(x, y);
    EXPECT_EQ(Play(c.pass), 1);
    const std::vector<SolidClass*> features = OfSubtype(kDeformSubtype);
    ASSERT_EQ(features.size(), 1u);
    kern::Body* body = GetAcisEntity(features[0]);
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body, GetAcisEntity(base));
    double volume = -1;
    ASSERT_TRUE(GetAcisBodyVolume(body, &volume));
    if (c.bulges) {
      EXPECT_GT(volume, baseVolume + 1e-3);
    } else {
      EXPECT_NEAR(volume, baseVolume, 1e-3 * baseVolume);
    }
    EXPECT_EQ(base->Header.Member, 1);
    EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    gUndo->PerformUndo(0);
    EXPECT_TRUE(OfSubtype(kDeformSubtype).empty());
    EXPECT_EQ(base->Header.Member, 0);
  }
  EXPECT_NE(guide, nullptr);
}

// The multi-face switch the Edit Object page sets (the record's second
// option) rebuilds the feature with the face's neighbours deforming along:
// each mode gives a closed, valid solid, the following ones with a volume of
// their own; a mode the solver does not know is refused and keeps the body.
TEST_F(DeformToolTest, TheMultiFaceSwitchDeformsTheNeighboursOnRebuild) {
  ClickAt(5, 10);
  ASSERT_EQ(Play(DeformFacePass), 1);
  const std::vector<SolidClass*> features = OfSubtype(kDeformSubtype);
  ASSERT_EQ(features.size(), 1u);
  SolidClass* feature = features[0];
  double alone = -1;
  ASSERT_TRUE(GetAcisBodyVolume(GetAcisEntity(feature), &alone));
  for (const std::int16_t mode : {1, 2, 3, 4}) {
    SCOPED_TRACE(mode);
    feature->data.S2 = mode;
    ASSERT_EQ(RebuildDeform(feature), 1);
    EXPECT_EQ(CheckEntityAcisBody(feature), 1);
    double volume = -1;
    ASSERT_TRUE(GetAcisBodyVolume(GetAcisEntity(feature), &volume));
    if (mode <= 2) {
      EXPECT_GT(std::fabs(volume - alone), 1e-3 * alone) << "the neighbours moved too";
    }
  }
  kern::Body* kept = GetAcisEntity(feature);
  feature->data.S2 = 7;
  EXPECT_EQ(RebuildDeform(feature), 0);
  EXPECT_EQ(GetAcisEntity(feature), kept);
  feature->data.S2 = 0;
  boxes.clear();
}

// A face of a kernel surface gives a surface feature, deformed in its
// rebuild.
TEST_F(DeformToolTest, ASurfacesFaceDeformsAsASurface) {
  InstallConstructionSurfaceBuilders();
  auto* surface = new ASurfClass;
  kern::BodyPtr body;
  ASSERT_TRUE(kern::Block({20, 5, -10}, {30, 15, 0}, body).ok());
  ReplaceAcisEntity(surface, body.release(), 1);
  gEntList->Append(surface);
  EntData* feature = MakeDeformFeature(0, surface, {}, -1, nullptr);
  ASSERT_NE(feature, nullptr);
  EXPECT_EQ(feature->Header.SubType, ASURF_DEFORM);
  EXPECT_NE(GetAcisEntity(feature), nullptr);
  EXPECT_NE(GetAcisEntity(feature), GetAcisEntity(surface));
  EXPECT_TRUE(boxes.empty());
}

// With a rebuild that can deform, a push keeps the push point's face
// parameters, links the handle after the base, records one undo step and
// leaves the handle bound to the bar; a height typed then changes nothing
// but the remembered height.
TEST_F(DeformToolTest, ABuiltPushLeavesAHandleAfterTheBase) {
  StandIn();
  const std::int16_t groups = gUndo->CountUndoGroups();
  ASSERT_EQ(Push(5, 12), 1);
  const std::vector<SolidClass*> features = OfSubtype(kDeformSubtype);
  ASSERT_EQ(features.size(), 1u);
  SolidClass* feature = features[0];
  const std::vector<EntData*> inputs = Inputs(feature);
  ASSERT_EQ(inputs.size(), 2u);
  EXPECT_EQ(inputs[0], base);
  auto* handle = dynamic_cast<PointClass*>(inputs[1]);
  ASSERT_NE(handle, nullptr);
  EXPECT_NEAR(handle->Pts[0].x, 5, 1e-9);
  EXPECT_NEAR(handle->Pts[0].y, 12, 1e-9);
  EXPECT_EQ(DeformMode(feature->data), 1);
  EXPECT_NE(DeformU(feature->data), 0.5) << "the push point's own parameters";
  EXPECT_EQ(base->Header.Member, 1);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
  EXPECT_EQ(DataEntryBar_GetEntity(0), handle);
  Enter(DeformHeightEntered, {"700"}, 0);
  EXPECT_EQ(gDeformHeight, 700);
  EXPECT_EQ(DeformHeight(feature->data), 500);
  gUndo->PerformUndo(0);
  EXPECT_TRUE(OfSubtype(kDeformSubtype).empty());
  EXPECT_TRUE(OfSubtype<PointClass>(0).empty());
  EXPECT_EQ(base->Header.Member, 0);
}

// While the push point is placed it is moved along the line of sight onto
// the picked face; where the face is not under it, it stays as it was.
TEST_F(DeformToolTest, ThePushPointIsKeptOnTheFace) {
  Pt3D hit, normal;
  double u = 0, v = 0;
  int top = -1;
  ASSERT_TRUE(RayTestAcisEntity(base, 1, 0, 0, -1, {5, 10, 5}, 0.001, &hit, &normal, &u, &v, &top));
  SetDeformPushFace(base, top);
  InputEvent event;
  event.Init(2, 2);
  ASSERT_TRUE(event.AppendSlot());
  struct Case {
    Pt3D tracked, kept;
  } const cases[] = {{{5, 10, 3}, {5, 10, 0}}, {{2, 14, -4}, {2, 14, 0}}, {{25, 10, 3}, {25, 10, 3}}};
  for (const Case& c : cases) {
    event.SetPt(0, c.tracked);
    TrackDeformPush(&event, c.tracked, kPreviewMoved);
    EXPECT_LT((event.GetPt(0) - c.kept).Length(), 1e-9) << c.tracked.x << ", " << c.tracked.y;
  }
  SetDeformPushFace(nullptr, -1);
  event.Destroy();
}

// The handle is grabbed only by a press less than the aperture away from it
// both across and down.
TEST(DeformHandle, GrabDistanceEndsJustInsideTheAperture) {
  struct Case {
    short dx, dy;
    bool near;
  } const cases[] = {{0, 0, true},    {11, 0, true},   {12, 0, false}, {-12, 0, false}, {0, 11, true},
                     {0, -12, false}, {11, 11, true}, {-11, 12, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
    EXPECT_EQ(NearDeformHandle(100, 100, static_cast<short>(100 + c.dx), static_cast<short>(100 + c.dy), 12), c.near);
  }
}

// A press on the handle drags it (one undo step of its points) and the
// feature follows; a press as far off as the aperture grabs nothing and
// ends the drag phase.
TEST_F(DeformToolTest, DraggingTheHandleRebuildsTheFeature) {
  StandIn();
  ASSERT_EQ(gSCData->HitRadius, 12);
  ClickAt(5, 10);
  ClickAt(5, 10);
  ClickAt(5, 12);
  // Handle at client (50, 180): pressed there, dragged to (70, 160).
  Add(records_, plat::WM_MOUSEMOVE, 50, 180);
  Add(records_, plat::WM_LBUTTONDOWN, 50, 180, plat::MK_LBUTTON);
  Add(records_, plat::WM_MOUSEMOVE, 60, 170, plat::MK_LBUTTON);
  Add(records_, plat::WM_MOUSEMOVE, 70, 160, plat::MK_LBUTTON);
  Add(records_, plat::WM_LBUTTONUP, 70, 160);
  // Exactly the aperture beside the moved handle: no grab, the phase ends.
  Click(records_, 82, 160);
  ASSERT_EQ(Play(DeformPushPointPass), 1);
  SolidClass* feature = OfSubtype(kDeformSubtype).at(0);
  EntData* handle = Inputs(feature).at(1);
  EXPECT_NEAR(handle->Pts[0].x, 7, 1e-6);
  EXPECT_NEAR(handle->Pts[0].y, 14, 1e-6);
  EXPECT_EQ(feature->Header.OutOfDate, 0) << "rebuilt after the drag";
  const std::int16_t groups = gUndo->CountUndoGroups();
  gUndo->PerformUndo(0);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups - 1);
  EXPECT_NEAR(handle->Pts[0].x, 5, 1e-6) << "the drag was its own undo step";
}

// A committed height re-deforms the feature made last as one undo step; a
// height it cannot be built with is taken back at once.
TEST_F(DeformToolTest, ACommittedHeightReDeformsTheLastFeature) {
  StandIn();
  ClickAt(5, 10);
  ASSERT_EQ(Play(DeformFacePass), 1);
  SolidClass* feature = OfSubtype(kDeformSubtype).at(0);
  EXPECT_EQ(DeformU(feature->data), 0.5);
  EXPECT_EQ(DeformV(feature->data), 0.5);
  const std::int16_t groups = gUndo->CountUndoGroups();
  Enter(DeformHeightEntered, {"800"}, 1);
  EXPECT_EQ(DeformHeight(feature->data), 500) << "an interim height is only remembered";
  Enter(DeformHeightEntered, {"800"}, 0);
  EXPECT_EQ(DeformHeight(feature->data), 800);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
  gUndo->PerformUndo(0);
  EXPECT_EQ(DeformHeight(feature->data), 500);
  Enter(DeformHeightEntered, {"2000"}, 0);
  EXPECT_EQ(gDeformHeight, 2000);
  EXPECT_EQ(DeformHeight(feature->data), 500);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups);
  Enter(DeformHeightEntered, {"2,5"}, 1);
  EXPECT_EQ(gDeformHeight, 2000) << "a text that is no number keeps the height";
}

// A mode the options file brought in outside 0 to 2 runs the push mode,
// which waits for input, instead of no mode at all.
TEST(DeformModes, AModeOutOfRangeRunsThePush) {
  struct Case {
    int mode;
    DeformModeLoop loop;
  } const cases[] = {{0, DeformFaceTool}, {1, DeformPushPointTool}, {2, DeformAlongCurvesTool},
                     {3, DeformPushPointTool}, {255, DeformPushPointTool}};
  for (const Case& c : cases) EXPECT_EQ(DeformModeLoopFor(static_cast<std::uint8_t>(c.mode)), c.loop) << c.mode;
}

}  // namespace
