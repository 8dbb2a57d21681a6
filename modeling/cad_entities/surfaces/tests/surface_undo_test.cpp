// Undo of a kernel surface's construction data: the snapshot gives back
// every parameter (the skin reads IntParams[0]) and the points are
// recorded with it, with the transform of a linked copy and the body of a
// body-only surface.
#include <gtest/gtest.h>

#include "cad_entities/core/tests/custom_block_recorder.h"
#include "cad_entities/surfaces/ASurfClass.h"

namespace {

TEST(SurfaceUndo, TheSnapshotGivesBackTheConstructionData) {
  zoltest::CustomBlockRecorder recorder;
  UndoRecorder* saved = gUndoRecorder;
  gUndoRecorder = &recorder;
  ASurfClass surface;
  surface.IntParams = {4, 9};
  surface.Options = {1, 2, 3, 4};
  surface.IsoU = 5;
  surface.RealParams[3] = 2.5;
  surface.XAxis = {0, 1, 0};
  surface.UndoAction(6, 0);
  gUndoRecorder = saved;
  ASSERT_NE(recorder.restore, nullptr);
  EXPECT_EQ(recorder.points, 1);
  surface.IntParams = {0, 0};
  surface.Options = {};
  surface.IsoU = 1;
  surface.RealParams[3] = 0;
  surface.XAxis = {1, 0, 0};
  recorder.restore(&surface, recorder.block.data(), static_cast<int>(recorder.block.size()));
  EXPECT_EQ(surface.IntParams[0], 4) << "the skin reads it";
  EXPECT_EQ(surface.IntParams[1], 9);
  EXPECT_EQ(surface.Options[3], 4);
  EXPECT_EQ(surface.IsoU, 5);
  EXPECT_EQ(surface.RealParams[3], 2.5);
  EXPECT_EQ(surface.XAxis.y, 1);
  EXPECT_EQ(ASurfClass::RestoreUndoSnapshot(&surface, recorder.block.data(), 3), 0) << "a short block";
}

TEST(SurfaceUndo, TheConstructionDataGoesWithWhatPlacesTheBody) {
  const struct {
    std::uint8_t type;
    const char* order;
  } cases[] = {{11, "cp"}, {22, "cxp"}, {225, "cps"}};
  for (const auto& c : cases) {
    zoltest::CustomBlockRecorder recorder;
    UndoRecorder* saved = gUndoRecorder;
    gUndoRecorder = &recorder;
    ASurfClass surface;
    surface.Header.SetSubType(c.type);
    surface.UndoAction(6, 0);
    gUndoRecorder = saved;
    EXPECT_EQ(recorder.order, c.order) << int{c.type};
  }
}

}  // namespace
