// Curves, planes and solids imprinted on copies of a block and a cylinder,
// handed back one sheet per face.
#include "cad_entities/curves/CurveImprints.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisReport.h"
#include "acis/TopologyIds.h"
#include "base/zolList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LinkRecord.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "kernel/Attributes.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"

namespace {

using namespace curvetest;

// The plane is given by one point and a normal and has no outline of its own. How far it reaches
// is left to the code that imprints it.
Owned PlaneAt(const Pt3D& centre, const Pt3D& normal) {
  auto plane = std::make_unique<SurfClass>();
  plane->Header.SetSubType(SurfClass::kClipPlaneSubType);
  plane->AssignPoints(&centre, 1);
  plane->Normal = normal;
  return plane;
}

class CurveImprints : public KernelContextTest {};

TEST_F(CurveImprints, EntriesSplitTheFacesOfACopy) {
  auto block = BlockSolid({0, 0, 0}, {10, 10, 10});
  kern::BodyPtr cylinderBody;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 10}, 5, 1, 5, nullptr, cylinderBody).ok());
  auto cylinder = SolidOf(std::move(cylinderBody));
  // Wider than the block: only its face at x = 5 crosses the block.
  auto neighbour = BlockSolid({5, -5, -5}, {15, 15, 15});
  // The line lies in the top face and runs from edge to edge, so it splits that face alone: 6 + 1
  // = 7 sheets.
  Owned across = Line({0, 5, 10}, {10, 5, 10});
  Owned round = Circle({0, 0, 5}, 5);
  // The plane z = 5 cuts the four upright faces of the block, 6 + 4 = 10 sheets, but only the
  // round wall of the cylinder, 3 + 1 = 4.
  Owned middle = PlaneAt({5, 5, 5}, {0, 0, 1});
  // A disk of the least radius about the end would stop 1000 along.
  auto longBlock = BlockSolid({0, 0, 0}, {3000, 10, 10});
  // The plane is centred on one end, so its imprint has to reach 3000 along x to split the long
  // faces right across.
  Owned atTheEnd = PlaneAt({0, 5, 5}, {0, 0, 1});
  struct Case {
    const char* name;
    EntData* target;
    std::vector<EntData*> entries;
    // One sheet is expected for each face after splitting. Entries add up: the line splits the top
    // and the plane the four sides, 6 + 1 + 4 = 11.
    std::size_t sheets;
  };
  const Case cases[] = {
      {"a line across the top face", block.get(), {across.get()}, 7},
      {"a plane through the middle", block.get(), {middle.get()}, 10},
      {"a solid over half of it", block.get(), {neighbour.get()}, 10},
      {"a line and a plane", block.get(), {across.get(), middle.get()}, 11},
      {"a plane at the end of a long block reaches across it", longBlock.get(), {atTheEnd.get()}, 10},
      {"a circle round a cylinder", cylinder.get(), {round.get()}, 4},
      {"a plane through a cylinder", cylinder.get(), {middle.get()}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zolList entries;
    for (EntData* e : c.entries) entries.Add(e);
    // Counted before the call, so that the last check can show the splitting was done on a copy.
    const std::size_t faces = kern::Faces(*GetAcisEntity(c.target)).size();
    std::vector<kern::BodyPtr> sheets;
    ASSERT_EQ(ImprintCurvesToFaceSheets(c.target, &entries, sheets), 1);
    EXPECT_EQ(sheets.size(), c.sheets);
    for (const kern::BodyPtr& sheet : sheets) {
      ASSERT_EQ(kern::Faces(*sheet).size(), 1u);
      // Each sheet is a single face with no inside, so it must count as two-sided.
      EXPECT_EQ(kern::Sides(kern::Faces(*sheet).front()), 2);
      EXPECT_NE(GetTopologyId(kern::Faces(*sheet).front()), -1) << "fresh ids";
    }
    EXPECT_EQ(kern::Faces(*GetAcisEntity(c.target)).size(), faces) << "the target is not changed";
  }
}

TEST_F(CurveImprints, TheFirstFailureEndsTheList) {
  auto block = BlockSolid({0, 0, 0}, {10, 10, 10});
  auto neighbour = BlockSolid({5, 0, 0}, {15, 10, 10});
  // A line without points has no geometry to imprint, which makes it the entry that fails.
  Owned unmade = Owned(new LineClass(nullptr, 0));
  // Both orders matter. With the good entry first, its imprint has already been made when the
  // second fails, and still no sheet may be handed back.
  for (bool failingFirst : {true, false}) {
    SCOPED_TRACE(failingFirst);
    zolList entries;
    entries.Add(failingFirst ? unmade.get() : neighbour.get());
    entries.Add(failingFirst ? neighbour.get() : unmade.get());
    std::vector<kern::BodyPtr> sheets;
    // The failure is expected, so reporting is silenced for this call only and restored before the
    // checks.
    AcisSetErrorReporting(0);
    EXPECT_EQ(ImprintCurvesToFaceSheets(block.get(), &entries, sheets), 0);
    AcisSetErrorReporting(1);
    EXPECT_TRUE(sheets.empty());
  }
  // An empty list is a failure too, not a request for the unsplit faces.
  zolList none;
  std::vector<kern::BodyPtr> sheets;
  EXPECT_EQ(ImprintCurvesToFaceSheets(block.get(), &none, sheets), 0);
  zolList one;
  one.Add(neighbour.get());
  // A solid that holds no body fails in the same way, even with an entry that can be imprinted.
  SolidClass bodiless;
  EXPECT_EQ(ImprintCurvesToFaceSheets(&bodiless, &one, sheets), 0);
}

// A curve whose making is linked to it is imprinted the way it was made,
// wherever the curve itself lies: a far-off line linked as a projection,
// as the crossing of two bodies or as a plane section of the target splits
// the block as the projection, the other body or the plane does.
TEST_F(CurveImprints, LinkedCurvesAreImprintedAsTheyWereMade) {
  auto block = BlockSolid({0, 0, 0}, {10, 10, 10});
  auto neighbour = BlockSolid({5, -5, -5}, {15, 15, 15});
  // The line is above the block and overshoots it by 1 at each side. Projected down, it cuts the
  // top, the bottom and the two faces across x, 6 + 4 = 10 sheets.
  Owned source = Line({-1, 5, 20}, {11, 5, 20});
  Owned middle = PlaneAt({5, 5, 5}, {0, 0, 1});
  // The record's two points, the second giving the downward direction of the projection.
  const Pt3D down[2] = {{0, 0, 0}, {0, 0, -1}};
  struct Case {
    const char* name;
    std::uint8_t kind;
    EntData* first;   // the record's first parent
    EntData* second;  // its second
    std::size_t sheets;
  };
  const Case cases[] = {
      {"no record", 0, nullptr, nullptr, 6},
      {"projected down across the block", LINK_ISECT_CRVSURFPROJ, source.get(), block.get(), 10},
      {"the crossing with another body", LINK_ISECT_SURFSURF, block.get(), neighbour.get(), 10},
      {"the crossing, the target second", LINK_ISECT_SURFSURF, neighbour.get(), block.get(), 10},
      {"the crossing of two other bodies", LINK_ISECT_SURFSURF, neighbour.get(), source.get(), 6},
      {"a plane section", LINK_ISECT_PLNSURF, middle.get(), block.get(), 10},
      {"a section by no plane", LINK_ISECT_PLNSURF, block.get(), block.get(), 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The line itself touches nothing, so any sheet beyond the block's 6 faces must come from the
    // record.
    Owned far = Line({100, 100, 100}, {101, 100, 100});
    ASurfClass record;
    record.AssignPoints(down, 2);
    if (c.kind != 0) {
      // The chain runs from the parents through the record to the curve. The first parent is
      // linked before the second, and that order is what the two crossing cases swap.
      LINK_AddLink(&record, far.get(), c.kind, 0, LinkFlag::kDependency);
      LINK_AddLink(c.first, &record, c.kind, 0, LinkFlag::kDependency);
      LINK_AddLink(c.second, &record, c.kind, 0, LinkFlag::kDependency);
    }
    zolList entries;
    entries.Add(far.get());
    std::vector<kern::BodyPtr> sheets;
    AcisSetErrorReporting(0);
    // The result is not checked, since some cases imprint nothing. The number of sheets tells the
    // cases apart.
    ImprintCurvesToFaceSheets(block.get(), &entries, sheets);
    AcisSetErrorReporting(1);
    EXPECT_EQ(sheets.size(), c.sheets);
    // The parents are used again by later cases, so these links are cut before the next record is
    // built.
    LINK_Unlink(&record, far.get());
    LINK_Unlink(c.first, &record);
    LINK_Unlink(c.second, &record);
  }
}

}  // namespace
