/*
 * Moves a solid's body to where the end of its link chain places it, and puts its own body back
 * afterwards. The fixtures link blocks by copy, state and group links, call ShowFinalState and
 * RestoreOwnBody in pairs, and read the position from the body's box. The last test goes through
 * DrawAsFinalState, which does both steps around one drawing call, and records what that call saw.
 * The group transform source, the drawing hooks and the render options are global, so they are put
 * back after use.
 */
#include <gtest/gtest.h>

#include "cad_entities/core/CopyXform.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFinalState.h"
#include "display/view/ShadedRenderOptions.h"
#include "kernel/Body.h"
#include "kernel/Topology.h"
#include "math/Xform3D.h"

namespace {

constexpr std::uint8_t kLinkedCopy = 220;

double LowX(SolidClass* solid) {
  // The body is dereferenced without a test, so the solid must have one bound.
  kern::Box box;
  EXPECT_TRUE(kern::BodyBox(*solid->data.body, true, box).ok());
  return box.low.x;
}

// Answers the same move of 100 along y for any group, so a y of 100 in a test can come only from a
// group's placement.
bool GroupAtPlusY(EntData*, Xform3D* out) {
  Xform3D xf;
  *out = xf.Translate(0, 100, 0);
  return true;
}

// A block, a linked copy of it moved 10 along x, and a group holding the copy.
class FinalStateTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    block = BlockSolid({0, 0, 0}, {2, 2, 2}, 120);
    // The copy is built at x = 10 already, and its link carries the same move of 10. Block and
    // copy therefore coincide once the block is shown at its final place.
    copy = BlockSolid({10, 0, 0}, {12, 2, 2}, kLinkedCopy);
    Xform3D xf;
    LINK_AddCopyLink(block, copy, xf.Translate(10, 0, 0));
  }
  void TearDown() override {
    // Clears the source in every test, whether or not it set one, before the document goes down.
    SetGroupXformSource(nullptr);
    KernelDocumentTest::TearDown();
  }
  SolidClass* block = nullptr;
  SolidClass* copy = nullptr;
};

TEST_F(FinalStateTest, AStateIsShownWhereItsLinkedCopyIsAndGetsItsBodyBack) {
  ShowFinalState(block);
  EXPECT_EQ(block->data.linkFlag2, 1);
  EXPECT_NEAR(LowX(block), 10, 1e-9);
  // If the move were applied again, the box would start at x = 20. The flag linkFlag2 stays 1 from
  // showing until restoring and marks that a moved body is bound.
  ShowFinalState(block);
  EXPECT_NEAR(LowX(block), 10, 1e-9) << "a second call does nothing";
  RestoreOwnBody(block);
  EXPECT_EQ(block->data.linkFlag2, 0);
  EXPECT_NEAR(LowX(block), 0, 1e-9);
  EXPECT_EQ(block->data.linkValue, nullptr);
  RestoreOwnBody(block);
  EXPECT_NEAR(LowX(block), 0, 1e-9) << "restoring without a shown state does nothing";
}

TEST_F(FinalStateTest, TheEndOfAChainKeepsItsShape) {
  // Nothing follows the copy in the chain, so its own link's move must not be applied to it: it
  // stays at 10 and does not go to 20.
  ShowFinalState(copy);
  EXPECT_NEAR(LowX(copy), 10, 1e-9);
  RestoreOwnBody(copy);
}

TEST_F(FinalStateTest, AGroupAfterTheCopyPassesThroughAndAGroupAfterAStateMoves) {
  SetGroupXformSource(GroupAtPlusY);
  auto* group = new EntData;
  group->Header.SetKind(EntKind::kGroup);
  list_.Append(group);
  LINK_AddLink(copy, group, LINK_GROUP, 0, 1);
  ShowFinalState(block);
  EXPECT_NEAR(LowX(block), 10, 1e-9) << "a group holding the copy does not move it again";
  RestoreOwnBody(block);
  auto* lone = BlockSolid({0, 0, 0}, {1, 1, 1}, 120);
  auto* middle = BlockSolid({0, 0, 0}, {1, 1, 1}, 200);
  // The same kind of state link as a rounding feature has to its parent, but with kind 49. It
  // makes middle the state after lone, so the group around middle also decides where lone is
  // shown.
  LINK_AddLink(lone, middle, 49, 0, 4);
  auto* outer = new EntData;
  outer->Header.SetKind(EntKind::kGroup);
  list_.Append(outer);
  LINK_AddLink(middle, outer, LINK_GROUP, 0, 1);
  ShowFinalState(lone);
  kern::Box box;
  ASSERT_TRUE(kern::BodyBox(*lone->data.body, true, box).ok());
  EXPECT_NEAR(box.low.y, 100, 1e-9) << "a group after a plain state places it";
  RestoreOwnBody(lone);
}

// What the drawing saw: where the body was and the display it was drawn in.
struct SeenDrawing {
  int draws = 0;
  double lowY = 0;
  int displayMode = 0, outlines = 0;
};
SeenDrawing gSeen;

void RecordDrawing(EntData* entity, short) {
  auto* solid = dynamic_cast<SolidClass*>(entity);
  // Counted before the entity is examined, so a call with something other than a solid, or with a
  // solid that has no body, still shows in the number of draws.
  ++gSeen.draws;
  kern::Box box;
  if (solid && solid->data.body && kern::BodyBox(*solid->data.body, true, box).ok()) gSeen.lowY = box.low.y;
  gSeen.displayMode = gRenderOptions->CurrentMode;
  gSeen.outlines = gRenderOptions->FacetEdges;
}

// A state, the next state after it and a group holding that state: the
// first state is drawn where the group places the chain's end, in the plain
// OpenGL wireframe display without facet outlines; a solid that ends its
// chain (the linked copy) is drawn as it is.
TEST_F(FinalStateTest, AnEarlierStateIsDrawnAsTheFinalStateAndGivenBack) {
  SetGroupXformSource(GroupAtPlusY);
  auto* first = BlockSolid({0, 0, 0}, {1, 1, 1}, 120);
  auto* last = BlockSolid({0, 0, 0}, {1, 1, 1}, 200);
  LINK_AddLink(first, last, 49, 0, 4);
  auto* group = new EntData;
  group->Header.SetKind(EntKind::kGroup);
  list_.Append(group);
  LINK_AddLink(last, group, LINK_GROUP, 0, 1);
  // A local object takes the place of the global options, so the test can see each change made
  // during the drawing. The global pointer has to be set back before this object goes out of
  // scope.
  ShadedRenderOptions options;
  options.CurrentMode = 2;
  options.FacetEdges = 1;
  ShadedRenderOptions* const savedOptions = gRenderOptions;
  gRenderOptions = &options;
  const EntityDrawing savedDrawing = GetEntityDrawing();
  EntityDrawing drawing;
  drawing.drawGeometry = RecordDrawing;
  SetEntityDrawing(drawing);
  struct Case {
    SolidClass* solid;
    double lowY;
    int displayMode, outlines;
  };
  // The first solid has a later state, so it is seen at y = 100 with display mode 16 and no
  // outlines. The copy ends its chain, so it is seen at y = 0 with mode 2 and outline setting 1,
  // just as they were set.
  for (const Case& c : {Case{first, 100, 16, 0}, Case{copy, 0, 2, 1}}) {
    gSeen = {};
    SolidClass::DrawAsFinalState(c.solid);
    EXPECT_EQ(gSeen.draws, 1);
    EXPECT_NEAR(gSeen.lowY, c.lowY, 1e-9);
    EXPECT_EQ(gSeen.displayMode, c.displayMode);
    EXPECT_EQ(gSeen.outlines, c.outlines);
    // The values recorded during the call differ from those found after it: body, display mode and
    // outlines must all be as before once the drawing returns.
    EXPECT_EQ(c.solid->data.linkFlag2, 0) << "the own body is bound again";
    kern::Box box;
    ASSERT_TRUE(kern::BodyBox(*c.solid->data.body, true, box).ok());
    EXPECT_NEAR(box.low.y, 0, 1e-9);
    EXPECT_EQ(options.CurrentMode, 2);
    EXPECT_EQ(options.FacetEdges, 1);
  }
  gSeen = {};
  SolidClass::DrawAsFinalState(nullptr);
  EXPECT_EQ(gSeen.draws, 0);
  SetEntityDrawing(savedDrawing);
  gRenderOptions = savedOptions;
}

}  // namespace
