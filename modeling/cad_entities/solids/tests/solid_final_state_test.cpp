#include <gtest/gtest.h>

#include "cad_entities/core/CopyXform.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFinalState.h"
#include "kernel/Body.h"
#include "kernel/Topology.h"
#include "math/Xform3D.h"

namespace {

constexpr std::uint8_t kLinkedCopy = 220;

double LowX(SolidClass* solid) {
  kern::Box box;
  EXPECT_TRUE(kern::BodyBox(*solid->data.body, true, box).ok());
  return box.low.x;
}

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
    copy = BlockSolid({10, 0, 0}, {12, 2, 2}, kLinkedCopy);
    Xform3D xf;
    LINK_AddCopyLink(block, copy, xf.Translate(10, 0, 0));
  }
  void TearDown() override {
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

}  // namespace
