// New sketches on curves, faces, planes and the work plane, their layers,
// and the sketch carried along when its support face or its plane moves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "acis/AcisPicks.h"
#include "base/LanguageText.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SketchKinds.h"
#include "cad_entities/core/SketchState.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/SketchCreate.h"
#include "cad_entities/curves/SketchFrameFollow.h"
#include "cad_entities/curves/tests/sketch_document_fixture.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "math/XformBuilders.h"

namespace {

// Builds small documents of lines, blocks and planes, makes sketches in them, and checks the
// resulting frame, layers and links. The frame is read from data.sketch, while the sketch plane is
// found over the LINK_SKETCH link and the axis lines through SketchAxisLine. The creating calls
// share CurrentSketchState, so the tests that create sketches in a loop reset it before the next
// one, and LinkSketchMembers, which is given no sketch, has to follow the creation of the sketch
// it is meant for. The moving tests transform only the support or the sketch plane, so whatever
// else has moved was carried along.
constexpr double kSketchFrameTol = 1e-6;

// Compares coordinate by coordinate, so a failure shows which one is off; the text in what tells
// several calls within one test apart. A mismatch does not stop the test.
void SketchFrameExpectNear(const Pt3D& got, const Pt3D& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, kSketchFrameTol) << what;
  EXPECT_NEAR(got.y, want.y, kSketchFrameTol) << what;
  EXPECT_NEAR(got.z, want.z, kSketchFrameTol) << what;
}

// Reads defining point i, counted from 0, through the entity's own GetPts. The pointer is used
// unchecked, so e must not be null.
Pt3D PointOf(EntData* e, int i) {
  Pt3D p;
  e->GetPts(&p, i);
  return p;
}

class SketchFrameTest : public zoltest::SketchDocumentTest {
 protected:
  // The line goes into the document's list at once; the tests keep only the plain pointer and do
  // not delete it.
  LineClass* Line(const Pt3D& a, const Pt3D& b) {
    LineClass* line = LineClass::ConstructFromTwoPoints(a, b);
    list_.Append(line);
    return line;
  }
  // The block's face nearest the point, and a sketch on it.
  SolidClass* SketchOnBlockFace(SolidClass* block, const Pt3D& at) {
    Pt3D nearest;
    double u = 0, v = 0;
    int faceId = -1;
    // Only faceId is used afterwards. The sketch gets the original pick, not the nearest point, so
    // a pick is expected to lie on the face it means. The result is null when no sketch solid was
    // made, so callers assert on it.
    EXPECT_EQ(ClosestPointOnEntityFaces(block, at, &nearest, &u, &v, &faceId), 1);
    return dynamic_cast<SolidClass*>(SketchOnSupport(block, at, faceId));
  }
  // Takes the id in its 16-bit form, so callers that hold a LayerId cast it down and it is widened
  // again here. The name is returned as a string of its own, since the buffer ends with the call.
  std::string LayerNameOf(std::int16_t id) {
    char name[256] = {};
    return layers_.GetLayerName(static_cast<LayerId>(id), name, sizeof name);
  }
};

// Free sketches fix an axis-aligned normal (-Z to +Z, +Y to -Y); a face or
// plane keeps the sign of its own.
TEST_F(SketchFrameTest, NewSketchesTakeTheFrameOfTheirSupport) {
  enum Support { kCurves, kFace, kPlane };
  const struct {
    const char* name;
    Support support;
    Pt3D at;  // curves: a point of their plane; face: the pick
    // An empty xDir means that the case expects no particular X direction; the loop then checks
    // only that it is perpendicular to the normal.
    Pt3D normal, xDir, origin;
  } cases[] = {
      {"curves in z = 2", kCurves, {0, 0, 2}, {0, 0, 1}, {1, 0, 0}, {0, 0, 2}},
      {"curves in y = 3", kCurves, {0, 3, 0}, {0, -1, 0}, {1, 0, 0}, {0, 3, 0}},
      {"block top", kFace, {1, 1, 1}, {0, 0, 1}, {}, {1, 1, 1}},
      {"block bottom", kFace, {1, 1, 0}, {0, 0, -1}, {}, {1, 1, 0}},
      {"plane facing +Y", kPlane, {0, 0, 0}, {0, 1, 0}, {}, {0, 0, 0}},
  };
  // The layers stay in place from case to case, so the first sketch is numbered 1, the second 2,
  // and so on. The count has to keep step with the sketches made, as it is part of the expected
  // layer names.
  int number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Support, offset and layer ids of the previous case would otherwise still be current when the
    // next sketch is made.
    CurrentSketchState() = SketchState{};
    EntData* made = nullptr;
    if (c.support == kCurves) {
      const bool inY = c.at.y != 0;
      // For z = 2 the points are a = (0, 0, 2) and b = (2, 1, 2); for y = 3 they are (0, 3, 0) and
      // (2, 3, 1). The second line runs along X from a and the first goes on from its end to b.
      // Taken in list order, their directions cross to (0, 0, -1) and (0, 1, 0), the two signs
      // that a free sketch has to turn round.
      const Pt3D a = c.at, b = inY ? c.at + Pt3D{2, 0, 1} : c.at + Pt3D{2, 1, 0};
      LineClass* first = Line(a + Pt3D{1, 0, 0}, b);
      LineClass* last = Line(a, a + Pt3D{1, 0, 0});
      // Starts as true, so the expectation below holds only if the call clears it.
      bool notCoplanar = true;
      made = SketchOnCurves({first, last}, &notCoplanar);
      EXPECT_FALSE(notCoplanar);
      EXPECT_EQ(LinkDependant(last, LINK_SKETCH, 1), made) << "the curves are members";
    } else if (c.support == kFace) {
      made = SketchOnBlockFace(BlockSolid({0, 0, 0}, {2, 2, 1}, kSolidSubtypeBodySolid), c.at);
    } else {
      auto* plane = new SurfClass;
      plane->Header.SetSubType(SurfClass::kClipPlaneSubType);
      // One point and a normal are enough to describe the supporting plane. The normal +Y is one
      // that a free sketch would turn to -Y, so this case shows that a support's own sign is kept.
      plane->AssignPoints(&c.at, 1);
      plane->Normal = c.normal;
      list_.Append(plane);
      made = SketchOnSupport(plane, c.at, 0);
    }
    auto* sketch = dynamic_cast<SolidClass*>(made);
    ASSERT_NE(sketch, nullptr);
    ++number;
    EXPECT_EQ(sketch->Header.SubType, kSolidSubtypeSketchSolid);
    SketchFrameExpectNear(sketch->data.sketch.normal, c.normal, "normal");
    if (c.xDir.Length() > 0) SketchFrameExpectNear(sketch->data.sketch.xDir, c.xDir, "X direction");
    // For the face and plane cases this is the only condition on the X direction.
    EXPECT_NEAR(Pt3DDot(sketch->data.sketch.xDir, c.normal), 0, kSketchFrameTol);
    SketchFrameExpectNear(PointOf(sketch, 0), c.origin, "origin");
    // The plane, both axis lines and five numbered layers.
    auto* plane = dynamic_cast<SurfClass*>(LinkSource(sketch, LINK_SKETCH, 1));
    // The plane must be the sketch's first LINK_SKETCH source. In the curves cases the member
    // lines are sources of the same kind, so a plane linked after them would not be found here.
    ASSERT_NE(plane, nullptr);
    EXPECT_TRUE(plane->IsSketchPlane());
    // Points 0 and 2 of the plane span its Y axis, which must be the normal crossed with X to give
    // a right-handed frame. For the curves in y = 3 that is (0, -1, 0) x (1, 0, 0) = (0, 0, 1).
    SketchFrameExpectNear(PointOf(plane, 2) - PointOf(plane, 0), Pt3DCross(c.normal, sketch->data.sketch.xDir), "plane Y");
    EntData* xLine = SketchAxisLine(sketch, 1);
    EntData* yLine = SketchAxisLine(sketch, 2);
    ASSERT_TRUE(xLine && yLine);
    // The X axis line has full red and the Y axis line full blue; the other channels are not
    // checked.
    EXPECT_EQ(xLine->Header.Pen.GetColor().r, 255);
    EXPECT_EQ(yLine->Header.Pen.GetColor().b, 255);
    const SketchState& state = CurrentSketchState();
    EXPECT_EQ(LayerNameOf(sketch->Header.LayerId), LanguageText(4586) + " " + std::to_string(number));
    EXPECT_EQ(LayerNameOf(state.MemberLayer), LanguageText(kSketchMemberLayerText) + " " + std::to_string(number));
    // The layers form a tree: the member layer lies under the sketch's numbered layer, which lies
    // under a parent whose name carries no number.
    EXPECT_EQ(layers_.GetParentLayer(static_cast<LayerId>(state.MemberLayer)), sketch->Header.LayerId);
    EXPECT_EQ(LayerNameOf(static_cast<std::int16_t>(layers_.GetParentLayer(sketch->Header.LayerId))),
              LanguageText(5163));
    // The sketch solid keeps layer ids of its own beside those in the current state, the member
    // layer in slot 0 and the fifth layer in slot 3.
    EXPECT_EQ(sketch->data.sketch.layerIds[0], state.MemberLayer);
    EXPECT_EQ(sketch->data.sketch.layerIds[3], state.SketchLayer5);
    // With a support the links form a chain from support to plane to sketch. Loose curves give the
    // plane no support to be linked to.
    if (c.support != kCurves) {
      EXPECT_EQ(LinkSource(plane, LINK_SKETCH, 1), state.SupportEntity);
    }
  }
}

TEST_F(SketchFrameTest, TheWorkPlaneSketchIsLiftedByTheOffset) {
  CurrentSketchState().PlaneOffset = 0.5;
  auto* sketch = dynamic_cast<SolidClass*>(SketchOnWorkPlane());
  ASSERT_NE(sketch, nullptr);
  // The work plane lies at z = 0 here, so an offset of 0.5 along its normal puts the origin at (0,
  // 0, 0.5).
  SketchFrameExpectNear(PointOf(sketch, 0), {0, 0, 0.5}, "origin");
  EXPECT_DOUBLE_EQ(sketch->data.sketch.offset, 0.5);
}

TEST_F(SketchFrameTest, CurvesOutOfOnePlaneMakeNoSketch) {
  // Starts as false, so the call itself has to report the failure.
  bool notCoplanar = false;
  // The lines are skew: their directions (1, 0, 0) and (0, 1, 2) are not parallel, and they pass
  // each other without meeting, so no plane holds both.
  EXPECT_EQ(SketchOnCurves({Line({0, 0, 0}, {1, 0, 0}), Line({0, 0, 5}, {0, 1, 7})}, &notCoplanar), nullptr);
  EXPECT_TRUE(notCoplanar);
}

// A taken sketch layer name gives all five names the next entity id.
TEST_F(SketchFrameTest, ATakenLayerNameGetsTheEntityIdSuffix) {
  SketchLayerIds first, second;
  CreateSketchLayers(1, &first);
  // The same number a second time makes the names collide. The call returns the parent layer, not
  // the sketch layer, whose id comes back in second.
  const LayerId parent = CreateSketchLayers(1, &second);
  EXPECT_EQ(layers_.GetParentLayer(second.sketch), parent);
  const std::string name = LayerNameOf(static_cast<std::int16_t>(second.sketch));
  const std::string prefix = LanguageText(4586) + " 1 ";
  // Guards the cut below: without a longer name there would be no suffix to compare with the fifth
  // layer's.
  ASSERT_GT(name.size(), prefix.size());
  EXPECT_EQ(name.substr(0, prefix.size()), prefix);
  const std::string suffix = name.substr(prefix.size());
  EXPECT_EQ(LayerNameOf(static_cast<std::int16_t>(second.fifth)), LanguageText(kSketchConstructionLayerText) + " 1 " + suffix);
  // A name with a suffix still takes up number 1, so the next free number is 2 and not 3.
  EXPECT_EQ(FreeSketchNumber(), 2);
}

// Sketch numbers left free by deleted sketches do not end the walk.
TEST_F(SketchFrameTest, OtherSketchesAreHiddenAcrossGapsInTheNumbers) {
  SketchLayerIds one, two, four;
  CreateSketchLayers(1, &one);
  CreateSketchLayers(2, &two);
  CreateSketchLayers(4, &four);
  // Number 3 was never used, so deleting 2 leaves a gap of two numbers. A walk that stopped at the
  // first missing number would leave sketch 4 shown.
  layers_.DeleteLayer(two.sketch, false, false);
  HideOtherSketchLayers(one.sketch);
  EXPECT_TRUE(layers_.IsLayerShown(one.sketch));
  EXPECT_FALSE(layers_.IsLayerShown(four.sketch));
}

// The sketch follows the face or plane it stands on: plane, axis lines and
// members keep their place on it, at the sketch's offset, through the
// sketch solid's rebuild.
TEST_F(SketchFrameTest, AMovedSupportCarriesPlaneAxesAndContents) {
  for (bool onFace : {true, false}) {
    SCOPED_TRACE(onFace ? "block face" : "plane surface");
    CurrentSketchState() = SketchState{};
    // Both cases put the sketch at z = 1, the block's top with no offset and the plane at z = 0.5
    // with an offset of 0.5, so the same expected heights serve for both. Losing the offset in a
    // move would show only in the second case.
    CurrentSketchState().PlaneOffset = onFace ? 0 : 0.5;
    EntData* support = nullptr;
    SolidClass* sketch = nullptr;
    if (onFace) {
      support = BlockSolid({0, 0, 0}, {2, 2, 1}, kSolidSubtypeBodySolid);
      sketch = SketchOnBlockFace(dynamic_cast<SolidClass*>(support), {1, 1, 1});
    } else {
      auto* plane = new SurfClass;
      plane->Header.SetSubType(SurfClass::kClipPlaneSubType);
      const Pt3D origin{0, 0, 0.5};
      plane->AssignPoints(&origin, 1);
      plane->Normal = {0, 0, 1};
      list_.Append(plane);
      support = plane;
      sketch = dynamic_cast<SolidClass*>(SketchOnSupport(plane, {1, 1, 0.5}, 0));
    }
    ASSERT_NE(sketch, nullptr);
    LineClass* member = Line({0.5, 0.5, 1}, {1.5, 0.5, 1});
    LinkSketchMembers({member});
    const struct {
      // The steps add up: from z = 1 the first move of 3 leads to 4 and the second of -3 back to
      // 1. The way back shows that the offset is not added again by a move or a rebuild.
      double dz, z;
    } steps[] = {{3, 4}, {-3, 1}};
    for (const auto& step : steps) {
      SCOPED_TRACE(step.z);
      // Only the support is moved. Sketch, plane, axis lines and member have to follow before and
      // through the rebuild below.
      support->Transform(XformRequest{kXformAllPoints, Xform3D().Translate(0, 0, step.dz)});
      EXPECT_GT(sketch->Rebuild(), 0);
      const Pt3D origin{1, 1, step.z};
      SketchFrameExpectNear(PointOf(sketch, 0), origin, "sketch origin");
      SketchFrameExpectNear(PointOf(LinkSource(sketch, LINK_SKETCH, 1), 0), origin, "plane");
      SketchFrameExpectNear(PointOf(SketchAxisLine(sketch, 1), 0), origin, "X axis line");
      SketchFrameExpectNear(PointOf(SketchAxisLine(sketch, 2), 0), origin, "Y axis line");
      SketchFrameExpectNear(PointOf(member, 0), {0.5, 0.5, step.z}, "member");
      SketchFrameExpectNear(sketch->data.sketch.normal, {0, 0, 1}, "normal");
    }
  }
}

// A sketch on a block's face turns with the block: its frame, plane, axis
// lines and members take the block's turn, and its rebuild keeps them there;
// turned back, it is where it was.
TEST_F(SketchFrameTest, ATurnedSupportTurnsItsSketch) {
  CurrentSketchState() = SketchState{};
  SolidClass* block = BlockSolid({0, 0, 0}, {2, 2, 1}, kSolidSubtypeBodySolid);
  SolidClass* sketch = SketchOnBlockFace(block, {1, 1, 1});
  ASSERT_NE(sketch, nullptr);
  LineClass* member = Line({0.5, 0.5, 1}, {1.5, 0.5, 1});
  LinkSketchMembers({member});
  auto* plane = dynamic_cast<SurfClass*>(LinkSource(sketch, LINK_SKETCH, 1));
  ASSERT_NE(plane, nullptr);
  const auto xAxisOf = [](EntData* s) { return PointOf(SketchAxisLine(s, 1), 1) - PointOf(SketchAxisLine(s, 1), 0); };
  // The starting positions are recorded because the X direction on a face is not laid down by the
  // test; later checks compare with these values turned by the same transform.
  const Pt3D origin0 = PointOf(sketch, 0), x0 = sketch->data.sketch.xDir, axis0 = xAxisOf(sketch);
  const Pt3D start0 = PointOf(member, 0), end0 = PointOf(member, 1), planeX0 = PointOf(plane, 1) - PointOf(plane, 0);
  Xform3D turn, back;
  Xform3DRotation({0, 0, 0}, {0, 0, 1}, 90, &turn);
  Xform3DRotation({0, 0, 0}, {0, 0, 1}, -90, &back);
  const struct {
    const char* name;
    const Xform3D* move;
    // The transform since the start, not of this step alone, since the expected values are worked
    // out from the starting positions. After the turn back it is the identity.
    Xform3D total;
  } steps[] = {{"turned 90 degrees about Z", &turn, turn}, {"turned back", &back, Xform3D().SetIdentity()}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    block->Transform(XformRequest{kXformAllPoints, *step.move});
    // The first pass looks at the sketch straight after the block's move, the second after the
    // rebuild that ends the first. A rebuild that restored the old frame would fail only in the
    // second pass.
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass == 0 ? "as moved" : "after its rebuild");
      // Turning by 90 degrees takes (x, y) to (-y, x), so the sketch origin (1, 1, 1) goes to (-1,
      // 1, 1) and the member's start (0.5, 0.5, 1) to (-0.5, 0.5, 1).
      const auto at = [&](const Pt3D& p) {
        Pt3D q;
        Xform3D::TransformPoint(&q, p, step.total);
        return q;
      };
      // Takes its argument by value because the transform overwrites the direction in place.
      const auto along = [&](Pt3D d) {
        Xform3D::TransformDirections(1, &d, step.total);
        return d;
      };
      SketchFrameExpectNear(PointOf(sketch, 0), at(origin0), "sketch origin");
      SketchFrameExpectNear(sketch->data.sketch.xDir, along(x0), "X direction");
      SketchFrameExpectNear(sketch->data.sketch.normal, {0, 0, 1}, "normal");
      SketchFrameExpectNear(xAxisOf(sketch), along(axis0), "X axis line");
      SketchFrameExpectNear(PointOf(plane, 1) - PointOf(plane, 0), along(planeX0), "plane");
      SketchFrameExpectNear(PointOf(member, 0), at(start0), "member start");
      SketchFrameExpectNear(PointOf(member, 1), at(end0), "member end");
      EXPECT_GT(sketch->Rebuild(), 0);
    }
  }
  // A member selected with the block is moved by the same transform as the
  // block, not once more by the block.
  member->Header.Selected = 1;
  // The member's own move is left out here, so it must stay at (0.5, 0.5, 1). Carried by the
  // block, it would end at (-0.5, 0.5, 1).
  block->Transform(XformRequest{kXformAllPoints, turn});
  SketchFrameExpectNear(PointOf(member, 0), start0, "a selected member is left to its own move");
  member->Header.Selected = 0;
}

// A sketch whose plane and support were lost (a damaged file) rebuilds
// without failing and keeps its frame.
TEST_F(SketchFrameTest, ASketchWithoutItsPlaneRebuildsSound) {
  auto* sketch = new SolidClass;
  sketch->Header.SetSubType(kSolidSubtypeSketchSolid);
  const Pt3D origin{1, 2, 3};
  sketch->AssignPoints(&origin, 1);
  // A free sketch on curves would have +Y turned to -Y, so finding +Y after the rebuild shows that
  // the stored normal was not chosen anew. No links are added, which leaves the rebuild only these
  // stored values.
  sketch->data.sketch.normal = {0, 1, 0};
  list_.Append(sketch);
  EXPECT_GT(sketch->Rebuild(), 0);
  EXPECT_NE(sketch->data.rebuildState, SolidData::kRebuildFailed);
  SketchFrameExpectNear(PointOf(sketch, 0), origin, "origin");
  SketchFrameExpectNear(sketch->data.sketch.normal, {0, 1, 0}, "normal");
}

// A moved sketch plane carries its sketch whatever kind of rigid transform
// moved it.
TEST_F(SketchFrameTest, AMovedSketchPlaneCarriesItsSketch) {
  Xform3D turn;
  Xform3DRotation({0, 0, 0}, {0, 0, 1}, 90, &turn);
  Xform3D shift;
  shift.Translate(0, 0, 2);
  const struct {
    const char* name;
    Xform3D move;
    // When set, the shift is applied as a transform of its own before move, so the second
    // transform meets a sketch that has already been carried once.
    bool shiftFirst;
    Pt3D memberStart, xDir, origin;
  } cases[] = {
      {"shifted", shift, false, {1, 0, 2}, {1, 0, 0}, {0, 0, 2}},
      {"shifted, then turned about Z", turn, true, {0, 1, 2}, {0, 1, 0}, {0, 0, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CurrentSketchState() = SketchState{};
    auto* sketch = dynamic_cast<SolidClass*>(SketchOnWorkPlane());
    ASSERT_NE(sketch, nullptr);
    LineClass* member = Line({1, 0, 0}, {2, 0, 0});
    LinkSketchMembers({member});
    auto* plane = dynamic_cast<SurfClass*>(LinkSource(sketch, LINK_SKETCH, 1));
    ASSERT_NE(plane, nullptr);
    if (c.shiftFirst) plane->Transform(XformRequest{kXformAllPoints, shift});
    // No rebuild follows, so the expected values must hold as soon as the plane has moved. In the
    // second case the member's start goes from (1, 0, 0) to (1, 0, 2) and then to (0, 1, 2), while
    // the origin, lying on the turning axis, stays at (0, 0, 2).
    plane->Transform(XformRequest{kXformAllPoints, c.move});
    SketchFrameExpectNear(PointOf(member, 0), c.memberStart, "member");
    SketchFrameExpectNear(sketch->data.sketch.xDir, c.xDir, "X direction");
    SketchFrameExpectNear(PointOf(sketch, 0), c.origin, "origin");
    SketchFrameExpectNear(PointOf(SketchAxisLine(sketch, 1), 1) - PointOf(SketchAxisLine(sketch, 1), 0), c.xDir, "X axis line");
  }
}

// A region surface becomes a sketch on its plane: its curves the members,
// its dependants the sketch's, and the region deleted; other kernel
// surfaces are refused.
TEST_F(SketchFrameTest, AProfileSurfaceConvertsToASketch) {
  // The braces give both values the same type, which the list in this loop needs.
  for (std::uint8_t subtype : {ASURF_PROFILE, std::uint8_t{14}}) {
    SCOPED_TRACE(static_cast<int>(subtype));
    auto* region = new ASurfClass;
    region->Header.SetSubType(subtype);
    // XAxis is set perpendicular to the corners' plane z = 2, the direction expected below as the
    // sketch's normal.
    region->XAxis = {0, 0, 1};
    list_.Append(region);
    const Pt3D corners[4] = {{1, 1, 2}, {3, 1, 2}, {3, 2, 2}, {1, 2, 2}};
    LineClass* last = nullptr;
    for (int i = 0; i < 4; ++i) {
      // The remainder closes the outline: for i = 3 the line runs from corner 3 back to corner 0.
      // After the loop last is the fourth edge, which is later used to find the sketch.
      last = Line(corners[i], corners[(i + 1) % 4]);
      LINK_AddLink(last, region, LINK_PROFILE, 0, 1);
    }
    SolidClass* extrusion = BlockSolid({0, 0, 0}, {1, 1, 1}, kSolidSubtypeBodySolid);
    // The region now stands between its curves and a solid that depends on it, so the conversion
    // has links to hand over on both sides.
    LINK_AddLink(region, extrusion, LINK_PROFILE, 0, 1);
    const bool region36 = subtype == ASURF_PROFILE;
    EXPECT_EQ(ConvertProfileToSketch(region), region36 ? 1 : 0);
    auto* sketch = dynamic_cast<SolidClass*>(LinkDependant(last, LINK_SKETCH, 1));
    EXPECT_EQ(sketch != nullptr, region36);
    // A converted region is marked with 2, while a refused one must remain unmarked.
    EXPECT_EQ(region->Header.Deleted, region36 ? 2 : 0);
    if (!sketch) continue;
    SketchFrameExpectNear(sketch->data.sketch.normal, {0, 0, 1}, "normal");
    // The origin is none of the corners but the world origin moved along the normal onto the plane
    // z = 2.
    SketchFrameExpectNear(PointOf(sketch, 0), {0, 0, 2}, "origin");
    EXPECT_EQ(LinkSource(extrusion, LINK_PROFILE, 2), sketch) << "the dependant follows the sketch";
    EXPECT_NE(SketchAxisLine(sketch, 2), nullptr);
  }
}

}  // namespace
