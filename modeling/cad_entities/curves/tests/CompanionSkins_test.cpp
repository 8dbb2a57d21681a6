// Ruled skins from curves on a flat sheet to their companions, and targets
// imprinted by a list of curves in turn.
#include "cad_entities/curves/CompanionSkins.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/TopologyIds.h"
#include "base/MessageBoxDlg.h"
#include "base/zolList.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/FaceQueries.h"
#include "kernel/FacetBodies.h"
#include "kernel/Measure.h"
#include "kernel/Topology.h"

namespace {

using namespace curvetest;

// release() passes the body to the surface, and the caller owns the surface.
std::unique_ptr<ASurfClass> SurfaceOf(kern::BodyPtr body) {
  auto surface = std::make_unique<ASurfClass>();
  ReplaceAcisEntity(surface.get(), body.release(), 1);
  return surface;
}

// The square sheet 0 .. 10 in x and y at z = 0.
std::unique_ptr<ASurfClass> FlatSheet() {
  kern::BodyPtr wire, sheet;
  EXPECT_TRUE(kern::PolylineWire({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}}, wire).ok());
  EXPECT_TRUE(kern::CoverPlanarWire(*wire, sheet).ok());
  return SurfaceOf(std::move(sheet));
}

// The id of the sheet's edge along y = 0.
int EdgeAlongX(EntData* surface) {
  // The box test leaves one edge: the far edge and both side edges reach y = 10, and the length in
  // x must be over 9. With no match the answer is -1, which the test rules out before it uses the
  // id.
  for (const kern::Ref& edge : kern::Edges(*GetAcisEntity(surface))) {
    kern::Box box;
    if (kern::ItemBox(edge, true, box).ok() && box.high.y < 1e-6 && box.high.x - box.low.x > 9) return GetTopologyId(edge);
  }
  return -1;
}

class CompanionSkins : public KernelContextTest {
 protected:
  void SetUp() override {
    KernelContextTest::SetUp();
    // Message boxes are answered with 1 and counted, so a test can tell whether the user would
    // have been told of a problem. The handler holds a pointer to this fixture, so TearDown has to
    // remove it before the fixture is destroyed.
    SetMessageBoxDlgAnswerer([this](const char*, const char*, int) {
      ++boxes_;
      return 1;
    });
  }
  void TearDown() override {
    SetMessageBoxDlgAnswerer({});
    KernelContextTest::TearDown();
  }
  int boxes_ = 0;
};

TEST_F(CompanionSkins, TheSkinReachesTheCompanionByAngleAndSide) {
  auto sheet = FlatSheet();
  const int edgeId = EdgeAlongX(sheet.get());
  ASSERT_NE(edgeId, -1);
  Owned middle = Line({2, 5, 0}, {8, 5, 0});
  // A bump far tighter than the offset: its companion on the inner side
  // folds over itself.
  Owned bump = Through({{1, 2, 0}, {4, 2, 0}, {5, 3, 0}, {6, 2, 0}, {9, 2, 0}});
  struct Case {
    const char* name;
    // When this is null the curve is taken from the sheet's edge with the id in the next field.
    EntData* curve;
    int edgeId;
    double angle, distance, side;
    short result;
    double area;
    kern::Pt low, high;  // the skin's box (z: only its height counts)
    int boxes;
  };
  // The angle is measured from the sheet: 90 leaves it squarely and 0 stays within it. The line is
  // 6 long, so a distance of 3 gives 18; the edge of 10 with a distance of 2 gives 20. Within the
  // sheet, side 0 moves the line from y = 5 to y = 8 and side 1 to y = 2. A side that is not a
  // number counts as 0, while a distance that is not a number makes the call fail.
  const Case cases[] = {
      {"square off the sheet", middle.get(), 0, 90, 3, 0, 1, 18, {2, 5, -3}, {8, 5, 0}, 0},
      {"in the sheet, to the left", middle.get(), 0, 0, 3, 0, 1, 18, {2, 5, 0}, {8, 8, 0}, 0},
      {"in the sheet, to the right", middle.get(), 0, 0, 3, 1, 1, 18, {2, 2, 0}, {8, 5, 0}, 0},
      {"from the sheet's own edge", nullptr, edgeId, 90, 2, 0, 1, 20, {0, 0, -2}, {10, 0, 0}, 0},
      {"an edge id no edge carries", nullptr, 987654, 90, 2, 0, 0, 0, {}, {}, 0},
      {"a distance that is no number", middle.get(), 0, 90, std::nan(""), 0, 0, 0, {}, {}, 0},
      {"a side that is no number: the left", middle.get(), 0, 0, 3, std::nan(""), 1, 18, {2, 5, 0}, {8, 8, 0}, 0},
      {"a companion that crosses itself", bump.get(), 0, 0, 1.5, 1, 0, 0, {}, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes_ = 0;
    ASurfClass result;
    ASSERT_EQ(SkinCurveToCompanion(sheet.get(), c.curve, c.edgeId, c.angle, c.distance, c.side, &result), c.result);
    EXPECT_EQ(boxes_, c.boxes);
    if (c.result == 0) {
      // A failed call must leave the result without a body. Only the companion that crosses itself
      // also shows a message; a bad id or distance fails silently.
      EXPECT_EQ(GetAcisEntity(&result), nullptr);
      continue;
    }
    ASSERT_NE(GetAcisEntity(&result), nullptr);
    double area = 0;
    ASSERT_TRUE(kern::Area(*GetAcisEntity(&result), 1e-6, area).ok());
    EXPECT_NEAR(area, c.area, 0.05);
    kern::Box box;
    ASSERT_TRUE(kern::BodyBox(*GetAcisEntity(&result), true, box).ok());
    for (const auto& [got, want] : {std::pair{box.low, c.low}, std::pair{box.high, c.high}}) {
      EXPECT_NEAR(got.x, want.x, 0.01);
      EXPECT_NEAR(got.y, want.y, 0.01);
    }
    // Only the height is compared, so the test does not fix whether the skin leaves the sheet
    // upwards or downwards.
    EXPECT_NEAR(box.high.z - box.low.z, c.high.z - c.low.z, 0.01);
  }
}

class RepeatedImprints : public KernelContextTest {};

TEST_F(RepeatedImprints, EveryCurveIsImprintedOnACopyOfTheBase) {
  auto base = BlockSolid({0, 0, 0}, {10, 10, 10});
  // Reaching past the block, each line's trace runs round it: it splits
  // the top, the bottom and the two sides it crosses.
  Owned first = Line({-1, 3, 20}, {11, 3, 20});
  // The lines run at z = 20, above the block, and are carried down along (0, 0, -1). Each one
  // splits four of the six faces and the second splits the same four again: 6 + 4 + 4 = 14.
  Owned second = Line({-1, 7, 20}, {11, 7, 20});
  auto surfaceTarget = FlatSheet();
  surfaceTarget->RealParams[0] = 1;
  auto solidTarget = BlockSolid({0, 0, 0}, {1, 1, 1});
  solidTarget->data.params[0] = 1;
  SolidClass bodiless;
  struct Case {
    const char* name;
    EntData* base;
    EntData* target;
    std::vector<EntData*> curves;
    // Non-zero makes the call give up with 0 and leave the target untouched.
    short stop;
    short result;
    std::size_t faces;  // of the target afterwards; 0: unchanged
  };
  const Case cases[] = {
      {"no curves: a copy of the base", base.get(), surfaceTarget.get(), {}, 0, 1, 6},
      {"two lines through a surface target", base.get(), surfaceTarget.get(), {first.get(), second.get()}, 0, 1, 14},
      {"two lines through a solid target", base.get(), solidTarget.get(), {first.get(), second.get()}, 0, 1, 14},
      {"stopped", base.get(), surfaceTarget.get(), {first.get()}, 1, 0, 0},
      {"a base without a body", &bodiless, surfaceTarget.get(), {first.get()}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Kept to compare with later. A successful call replaces the target's body, so this pointer is
    // followed again only in the branch where the target must be unchanged.
    kern::Body* before = GetAcisEntity(c.target);
    const std::size_t facesBefore = kern::Faces(*before).size();
    zolList curves;
    for (EntData* curve : c.curves) curves.Add(curve);
    EXPECT_EQ(ImprintThroughEntities(c.base, c.target, {0, 0, -1}, c.stop, &curves), c.result);
    if (c.faces == 0) {
      // The very same body has to be there, not an equal copy, and with as many faces as before.
      EXPECT_EQ(GetAcisEntity(c.target), before);
      EXPECT_EQ(kern::Faces(*before).size(), facesBefore);
      continue;
    }
    ASSERT_NE(GetAcisEntity(c.target), GetAcisEntity(c.base)) << "a copy";
    // The surface target is used by several cases and already holds a body from the one before.
    // The count is still exact, because each run starts from the base and not from what the target
    // held.
    EXPECT_EQ(kern::Faces(*GetAcisEntity(c.target)).size(), c.faces);
  }
  // Checked after all the cases, since imprinting on the base's own body would add faces that
  // carry over from one case to the next.
  EXPECT_EQ(kern::Faces(*GetAcisEntity(base.get())).size(), 6u) << "the base is not changed";
}

}  // namespace
