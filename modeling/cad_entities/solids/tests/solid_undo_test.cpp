// Undo of a solid's construction data: a body solid gets its body back, any
// other solid its inputs (its body is rebuilt from them).
#include <gtest/gtest.h>

#include "acis/AcisBinding.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "kernel/MassProps.h"
#include "undo/UndoManager.h"

namespace {

class SolidUndoTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    // UndoAction takes no manager, so the solids' records reach undo_ through this global.
    gUndo = &undo_;
  }
  void TearDown() override {
    // The records are dropped while the kernel document is still up, and gUndo is reset before
    // undo_ is destroyed with the fixture.
    undo_.ClearAll();
    gUndo = nullptr;
    KernelDocumentTest::TearDown();
  }
  static double Volume(SolidClass* s) {
    double v = 0;
    kern::Body* body = GetAcisEntity(s);
    // A missing body fails the expectation here without being dereferenced, and the volume stays
    // 0.
    EXPECT_TRUE(body && kern::Volume(*body, 1e-7, v).ok());
    return v;
  }
  // Records the construction data, then lets the change run, in one group.
  template <class Change>
  void Edit(SolidClass* s, Change change) {
    ASSERT_TRUE(undo_.BeginGroup("Edit", 1));
    // This has to run before change(), so that the record holds the old values.
    s->UndoAction(6, 0);
    change();
    undo_.CloseGroup();
  }
  UndoManager undo_;
};

TEST_F(SolidUndoTest, ABodySolidGetsItsBodyBackAndAgain) {
  SolidClass* solid = BlockSolid({0, 0, 0}, {1, 1, 1}, kSolidSubtypeBodySolid);
  // params[0] carries the volume as a marker, 1 now and 2 * 2 * 2 = 8 after the edit, so body and
  // data can be checked separately.
  solid->data.params[0] = 1;
  Edit(solid, [&] {
    kern::BodyPtr bigger;
    ASSERT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{2, 2, 2}, bigger).ok());
    ReplaceAcisEntity(solid, bigger.release(), 1);
    solid->data.params[0] = 8;
  });
  ASSERT_NEAR(Volume(solid), 8, 1e-9);
  undo_.PerformUndo(0);
  EXPECT_NEAR(Volume(solid), 1, 1e-9);
  EXPECT_DOUBLE_EQ(solid->data.params[0], 1);
  undo_.PerformRedo(0);
  EXPECT_NEAR(Volume(solid), 8, 1e-9);
  EXPECT_DOUBLE_EQ(solid->data.params[0], 8);
}

TEST_F(SolidUndoTest, APrimitiveGetsItsInputsBackAndRebuilds) {
  const Pt3D base{0, 0, 0};
  auto* block = new BlockClass(&base, 1.0, 1.0, 1.0);
  list_.Append(block);
  Edit(block, [&] {
    block->data.params[0] = 3;
    ASSERT_GT(block->Rebuild(), 0);
  });
  ASSERT_NEAR(Volume(block), 3, 1e-9);
  undo_.PerformUndo(0);
  EXPECT_DOUBLE_EQ(block->data.params[0], 1);
  // Undo is only relied on for the input, 3 back to 1; the volume is measured after this rebuild.
  ASSERT_GT(block->Rebuild(), 0);
  EXPECT_NEAR(Volume(block), 1, 1e-9);
}

TEST_F(SolidUndoTest, CommandsOutsideTheRangeRecordNothing) {
  SolidClass* solid = BlockSolid({0, 0, 0}, {1, 1, 1});
  // With a group open, an empty undo list shows that 0 and 16 were ignored, and that a group
  // without records leaves nothing to undo.
  ASSERT_TRUE(undo_.BeginGroup("Nothing", 1));
  solid->UndoAction(0, 0);
  solid->UndoAction(16, 0);
  undo_.CloseGroup();
  EXPECT_TRUE(undo_.IsUndoEmpty());
}

}  // namespace
