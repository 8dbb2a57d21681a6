// Booleans of copies of two entities by operation code, surfaces stitched
// through healing, and curves pierced through a body up to the caller's room.
#include "cad_entities/curves/EntityBooleans.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "acis/AcisBinding.h"
#include "base/zolList.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/MassProps.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"

namespace {

using namespace curvetest;

double VolumeOf(EntData* entity) {
  double volume = -1;
  if (kern::Body* body = GetAcisEntity(entity)) {
    EXPECT_TRUE(kern::Volume(*body, 1e-6, volume).ok());
  }
  return volume;
}

class EntityBooleans : public KernelContextTest {};

TEST_F(EntityBooleans, CodesCombineCopiesAndLeaveTheOperandsAlone) {
  struct Case {
    const char* name;
    kern::Pt low, high;  // the second block; the first is 10 x 10 x 10 at the origin
    short code;
    short result;
    double volume;       // of the result entity (1 for the old body it keeps)
  };
  const Case cases[] = {
      {"unite overlapping", {5, 0, 0}, {15, 10, 10}, RegionBoolean::kUnite, 1, 1500},
      {"subtract overlapping", {5, 0, 0}, {15, 10, 10}, RegionBoolean::kSubtract, 1, 500},
      {"intersect overlapping", {5, 0, 0}, {15, 10, 10}, RegionBoolean::kIntersect, 1, 500},
      {"code 3 hands over the first unchanged", {5, 0, 0}, {15, 10, 10}, 3, 1, 1000},
      {"code -1 hands over the first unchanged", {5, 0, 0}, {15, 10, 10}, -1, 1, 1000},
      {"subtract a disjoint block", {20, 0, 0}, {30, 10, 10}, RegionBoolean::kSubtract, 1, 1000},
      {"intersect disjoint blocks", {20, 0, 0}, {30, 10, 10}, RegionBoolean::kIntersect, 0, 1},
      {"subtract a block inside", {2, 2, 2}, {4, 4, 4}, RegionBoolean::kSubtract, 1, 992},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto a = BlockSolid({0, 0, 0}, {10, 10, 10});
    auto b = BlockSolid(c.low, c.high);
    auto target = BlockSolid({0, 0, 0}, {1, 1, 1});
    EXPECT_EQ(AcisBooleanEntities(a.get(), b.get(), c.code, target.get()), c.result);
    EXPECT_NEAR(VolumeOf(target.get()), c.volume, 1e-6);
    EXPECT_NEAR(VolumeOf(a.get()), 1000, 1e-6);
    EXPECT_NEAR(VolumeOf(b.get()), (c.high.x - c.low.x) * (c.high.y - c.low.y) * (c.high.z - c.low.z), 1e-6);
  }
  auto a = BlockSolid({0, 0, 0}, {10, 10, 10});
  auto b = BlockSolid({5, 0, 0}, {15, 10, 10});
  EXPECT_EQ(AcisBooleanEntities(a.get(), b.get(), RegionBoolean::kUnite, nullptr), 0);
  EXPECT_EQ(AcisBooleanEntities(a.get(), nullptr, RegionBoolean::kUnite, a.get()), 0);
}

// The faces of a block as one-face kernel surfaces.
std::vector<std::unique_ptr<ASurfClass>> BlockFaces(std::size_t count) {
  kern::BodyPtr block;
  EXPECT_TRUE(kern::Block(10, 10, 10, block).ok());
  std::vector<std::unique_ptr<ASurfClass>> faces;
  for (const kern::Ref& face : kern::Faces(*block)) {
    if (faces.size() == count) break;
    kern::BodyPtr sheet;
    EXPECT_TRUE(kern::PieceBody(face, sheet).ok());
    faces.push_back(std::make_unique<ASurfClass>());
    ReplaceAcisEntity(faces.back().get(), sheet.release(), 1);
  }
  return faces;
}

TEST_F(EntityBooleans, StitchedSurfacesAnswerByClosedness) {
  struct Case {
    const char* name;
    std::size_t faces;
    double stitchTolerance;
    short result;
  };
  const Case cases[] = {
      {"six faces sewn close", 6, 0.1, 2},
      {"three faces stay open", 3, 0.1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto faces = BlockFaces(c.faces);
    zolList list;
    for (auto& f : faces) list.Add(f.get());
    ASurfClass result;
    result.RealParams[0] = c.stitchTolerance;
    result.RealParams[3] = 1;
    EXPECT_EQ(StitchSurfaceList(&list, &result), c.result);
    ASSERT_NE(GetAcisEntity(&result), nullptr);
    EXPECT_EQ(kern::Faces(*GetAcisEntity(&result)).size(), c.faces);
    for (auto& f : faces) EXPECT_NE(GetAcisEntity(f.get()), nullptr) << "the inputs keep their bodies";
  }
  auto faces = BlockFaces(2);
  ASurfClass empty;
  zolList list;
  list.Add(faces[0].get());
  list.Add(&empty);
  ASurfClass result;
  EXPECT_EQ(StitchSurfaceList(&list, &result), 0) << "an entry without a body";
  EXPECT_EQ(GetAcisEntity(&result), nullptr);
}

TEST_F(EntityBooleans, PiercingsStopAtTheCallersRoom) {
  auto block = BlockSolid({0, 0, 0}, {10, 10, 10});
  // Crosses the block four times: in and out, and in and out again after a bend.
  Owned zigzag = Polyline({{-5, 5, 5}, {15, 5, 5}, {15, 5, 8}, {-5, 5, 8}});
  struct Case {
    short room;
    short result;
    int count;
  };
  const Case cases[] = {{100, 1, 4}, {4, 1, 4}, {3, 1, 3}, {1, 1, 1}, {0, 0, 0}, {-2, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    std::vector<Pt3D> points(5, Pt3D{-99, -99, -99});
    int count = -1;
    EXPECT_EQ(EdgeFaceIntersect(block.get(), zigzag.get(), c.room, points.data(), &count), c.result);
    EXPECT_EQ(count, c.count);
    for (int i = c.count; i < 5; ++i) EXPECT_EQ(points[i].x, -99) << "nothing written past the count";
  }
  Pt3D points[4];
  int count = -1;
  EXPECT_EQ(EdgeFaceIntersect(block.get(), nullptr, 4, points, &count), 1) << "a curve without a kernel form";
  EXPECT_EQ(count, 0);
  SolidClass bodiless;
  EXPECT_EQ(EdgeFaceIntersect(&bodiless, zigzag.get(), 4, points, &count), 0);
}

}  // namespace
