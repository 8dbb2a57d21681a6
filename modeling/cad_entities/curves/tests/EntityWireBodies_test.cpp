// Entities of every kind that can be read as a wire give a new wire body of
// their own; the entity keeps its body.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/EntityWires.h"
#include "acis/ProfileBodies.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SketchKinds.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"

namespace {

using curvetest::Line;
using curvetest::Owned;


class EntityWireBodies : public curvetest::CurvePairTest {
 protected:
  // Curves linked to the holder with the kind, kept alive by the fixture.
  void LinkLines(EntData* holder, std::uint8_t kind, const std::vector<Pt3D>& corners, bool closed) {
    const std::size_t n = closed ? corners.size() : corners.size() - 1;
    for (std::size_t i = 0; i < n; ++i) {
      kept_.push_back(Line(corners[i], corners[(i + 1) % corners.size()]));
      LINK_AddLink(kept_.back().get(), holder, kind, 0, 0);
    }
  }
  // A holder of the kind with lines along the corners linked to it.
  Owned Holding(int kind, std::uint8_t subtype, std::uint8_t link, const std::vector<Pt3D>& corners, bool closed) {
    Owned holder = Holder(kind, subtype);
    LinkLines(holder.get(), link, corners, closed);
    return holder;
  }
  Owned Holder(int kind, std::uint8_t subtype) {
    auto e = std::make_unique<EntData>();
    e->Header.SetKind(kind);
    e->Header.SubType = subtype;
    return e;
  }
  const std::vector<Pt3D> square_{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
  std::vector<Owned> kept_;
};

TEST_F(EntityWireBodies, EachKindGivesItsWire) {
  struct Case {
    const char* name;
    std::function<Owned()> make;
    std::size_t edges;  // 0: no wire at all
    std::size_t faces = 0;
  };
  const Case cases[] = {
      {"line", [] { return Line({0, 0, 0}, {1, 0, 0}); }, 1},
      {"B-spline", [] { return curvetest::Through({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}); }, 1},
      {"sketch-driven solid", [&] { return Holding(EntKind::kSolid, kSolidSubtypeSketchSolid, LINK_SKETCH, square_, true); }, 4},
      {"sketch-driven solid, curves out of order and turned",
       [&] {
         Owned solid = Holder(EntKind::kSolid, kSolidSubtypeSketchSolid);
         for (const auto& [a, b] : {std::pair{0, 1}, std::pair{2, 3}, std::pair{2, 1}, std::pair{0, 3}})
           LinkLines(solid.get(), LINK_SKETCH, {square_[a], square_[b]}, false);
         return solid;
       },
       4},
      {"sketch-driven solid of a square with a square hole, covered",
       [&] {
         Owned solid = Holding(EntKind::kSolid, kSolidSubtypeSketchSolid, LINK_SKETCH, square_, true);
         LinkLines(solid.get(), LINK_SKETCH, {{1, 1, 0}, {3, 1, 0}, {3, 3, 0}, {1, 3, 0}}, true);
         return solid;
       },
       8, 1},
      {"sketch-driven solid with its plane and a point",
       [&] {
         Owned solid = Holding(EntKind::kSolid, kSolidSubtypeSketchSolid, LINK_SKETCH, square_, true);
         kept_.push_back(Holder(EntKind::kSurface, 73));
         LINK_AddLink(kept_.back().get(), solid.get(), LINK_SKETCH, 0, 1);
         kept_.push_back(Holder(EntKind::kPoint, 0));
         kept_.back()->AssignPoints(&square_[1], 1);
         LINK_AddLink(kept_.back().get(), solid.get(), LINK_SKETCH, 0, 2);
         return solid;
       },
       4},
      {"other solid", [&] { return Holding(EntKind::kSolid, 16, LINK_SKETCH, square_, true); }, 0},
      {"chained polygon",
       [&] { return Holding(EntKind::kPolygon, kCompositePolygonSubtype, LINK_POLYGON, square_, true); }, 4},
      {"chained polygon whose members do not join",
       [&] {
         Owned polygon = Holder(EntKind::kPolygon, kCompositePolygonSubtype);
         LinkLines(polygon.get(), LINK_POLYGON, {{0, 0, 0}, {1, 0, 0}}, false);
         LinkLines(polygon.get(), LINK_POLYGON, {{5, 5, 0}, {6, 5, 0}}, false);
         return polygon;
       },
       2},
      {"polygon of sixty members, all of them taken",
       [&] {
         Owned polygon = Holder(EntKind::kPolygon, 1);
         for (int i = 0; i < 60; ++i) LinkLines(polygon.get(), LINK_POLYGON, {{0, 2.0 * i, 0}, {1, 2.0 * i, 0}}, false);
         return polygon;
       },
       60},
      {"polygon outline", [] { return curvetest::Polygon({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}}); }, 3},
      {"group", [&] { return Holding(EntKind::kGroup, 1, LINK_GROUP, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, false); }, 2},
      {"text", [&] { return Holder(EntKind::kText, 0); }, 0},
      {"mesh", [&] { return Holder(EntKind::kMesh, 0); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Owned entity = c.make();
    kern::BodyPtr wire = MakeEntityWireBody(entity.get());
    if (c.edges == 0) {
      EXPECT_EQ(wire, nullptr);
      continue;
    }
    ASSERT_NE(wire, nullptr);
    EXPECT_NE(wire.get(), GetAcisEntity(entity.get()));
    EXPECT_EQ(kern::Edges(*wire).size(), c.edges);
    EXPECT_EQ(kern::Faces(*wire).size(), c.faces);
  }
}

TEST_F(EntityWireBodies, APointAndASurfaceGiveCopiesOfWhatTheyAre) {
  Owned point = curvetest::PointEntity({1, 2, 3});
  kern::BodyPtr vertex = MakeEntityWireBody(point.get());
  ASSERT_NE(vertex, nullptr);
  EXPECT_EQ(kern::Vertices(*vertex).size(), 1u);

  ASurfClass surface;
  kern::BodyPtr block;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 1, 1}, block).ok());
  kern::Body* own = block.get();
  ReplaceAcisEntity(&surface, block.release(), 1);
  kern::BodyPtr copy = MakeEntityWireBody(&surface);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy.get(), own);
  EXPECT_EQ(GetAcisEntity(&surface), own) << "the surface keeps its own body";
  EXPECT_EQ(kern::Faces(*copy).size(), 6u);
  EXPECT_EQ(MakeEntityWireBody(nullptr), nullptr);
}

}  // namespace
