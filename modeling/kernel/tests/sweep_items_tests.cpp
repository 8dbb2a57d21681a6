// The items of extrusions and revolves: each held at one place only, none
// shared with the profile, and the profile's ids on the face where the sweep
// starts, that face lying where the profile lay and facing out of the solid.
#include <gtest/gtest.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "kernel/Booleans.h"
#include "kernel/Kernel.h"
#include "kernel/MassProps.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/Sweeps.h"
#include "kernel/Transform.h"
#include "kernel/src/BodyData.h"
#include "kernel_fixture.h"

namespace {

constexpr double kSweepItemsPi = std::numbers::pi;
constexpr int kSweepItemsFaceId = 1;
constexpr int kSweepItemsFirstEdge = 20;

// A 10 by 10 sheet centred on the origin in the plane z = 0, facing up or
// down, with a 4 by 4 hole or without; its face is numbered 1 and its edges
// from 20.
kern::BodyPtr Profile(bool holed, double facing) {
  kern::BodyPtr plate, sheet;
  EXPECT_TRUE(kern::Block(kern::Pt{-5, -5, facing > 0 ? -1.0 : 0.0}, kern::Pt{5, 5, facing > 0 ? 0.0 : 1.0}, plate)
                  .ok());
  if (holed) {
    kern::BodyPtr hole;
    EXPECT_TRUE(kern::Block(kern::Pt{-2, -2, -2}, kern::Pt{2, 2, 2}, hole).ok());
    EXPECT_TRUE(kern::Subtract(*hole, *plate).ok());
  }
  for (const kern::Ref& face : kern::Faces(*plate)) {
    kern::Pt n;
    if (kern::PlanarFaceNormal(face, n).ok() && n.z * facing > 0.5) {
      EXPECT_TRUE(kern::PieceBody(face, sheet).ok());
    }
  }
  if (sheet) kerntest::NumberItems(*sheet, kSweepItemsFaceId, kSweepItemsFirstEdge);
  return sheet;
}

using Sweep = std::function<kern::Outcome(const kern::Ref& face, kern::BodyPtr& out)>;

struct SweepRow {
  std::string name;
  Sweep sweep;
  double volumePerArea;  // the solid's volume over the profile's area
  // The way the solid leaves the start face at a point of it; a zero vector
  // where the sweep leaves no start face.
  std::function<gp_Vec(const gp_Pnt&)> away;
};

void PrintTo(const SweepRow& row, std::ostream* os) { *os << row.name; }

// A quarter turn about the line x = axisX along y, one way or the other.
SweepRow Turn(double axisX, double angle) {
  const std::string name = "revolve_" + std::string(axisX > 0 ? "right" : "left") + (angle > 0 ? "_plus" : "_minus");
  return {name,
          [=](const kern::Ref& face, kern::BodyPtr& out) {
            return kern::RevolveFace(face, {axisX, 0, 0}, {0, 1, 0}, angle, 0, out);
          },
          std::abs(angle) * std::abs(axisX),
          [=](const gp_Pnt& p) {
            return angle * gp_Vec(0, 1, 0).Crossed(gp_Vec(gp_Pnt(axisX, 0, 0), p));
          }};
}

std::vector<SweepRow> Rows() {
  return {
      {"extrude_up", [](const kern::Ref& f, kern::BodyPtr& out) { return kern::ExtrudeFace(f, {0, 0, 3}, 0, out); },
       3, [](const gp_Pnt&) { return gp_Vec(0, 0, 1); }},
      {"extrude_down", [](const kern::Ref& f, kern::BodyPtr& out) { return kern::ExtrudeFace(f, {0, 0, -3}, 0, out); },
       3, [](const gp_Pnt&) { return gp_Vec(0, 0, -1); }},
      {"extrude_slanted",
       [](const kern::Ref& f, kern::BodyPtr& out) { return kern::ExtrudeFace(f, {2, 1, 3}, 0, out); }, 3,
       [](const gp_Pnt&) { return gp_Vec(2, 1, 3); }},
      Turn(20, kSweepItemsPi / 2),
      Turn(20, -kSweepItemsPi / 2),
      Turn(-20, kSweepItemsPi / 2),
      Turn(-20, -kSweepItemsPi / 2),
      {"revolve_full_turn",
       [](const kern::Ref& f, kern::BodyPtr& out) {
         return kern::RevolveFace(f, {20, 0, 0}, {0, 1, 0}, 2 * kSweepItemsPi, 0, out);
       },
       2 * kSweepItemsPi * 20, [](const gp_Pnt&) { return gp_Vec(); }},
  };
}

std::vector<const TopoDS_TShape*> ItemsOf(const TopoDS_Shape& shape) {
  std::vector<const TopoDS_TShape*> items;
  for (TopAbs_ShapeEnum type : {TopAbs_FACE, TopAbs_WIRE, TopAbs_EDGE, TopAbs_VERTEX})
    for (TopExp_Explorer ex(shape, type); ex.More(); ex.Next()) items.push_back(ex.Current().TShape().get());
  return items;
}

gp_Pnt SweepItemsMidPoint(const TopoDS_Shape& edge) {
  BRepAdaptor_Curve curve(TopoDS::Edge(edge));
  return curve.Value((curve.FirstParameter() + curve.LastParameter()) / 2);
}

// The middle of each numbered edge of the body, by id.
std::unordered_map<int, gp_Pnt> EdgeMiddles(kern::Body& body) {
  std::unordered_map<int, gp_Pnt> middles;
  const auto& edges = kern::detail::Data(body).Map(TopAbs_EDGE);
  for (const kern::Ref& edge : kern::Edges(body))
    if (const int id = kern::GetId(edge); id != kern::NoId) middles[id] = SweepItemsMidPoint(edges(edge.index + 1));
  return middles;
}

class SweepItems : public testing::TestWithParam<SweepRow> {
 protected:
  void SetUp() override { ASSERT_TRUE(kern::Start().ok()); }
};

TEST_P(SweepItems, OneItemOnePlaceAndTheStartCarriesTheProfile) {
  const SweepRow& row = GetParam();
  for (bool holed : {false, true})
    for (double facing : {1.0, -1.0})
      for (bool placed : {false, true}) {
        SCOPED_TRACE(testing::Message() << (holed ? "holed" : "plain") << " facing " << facing
                                        << (placed ? " turned in place" : ""));
        kern::BodyPtr profile = Profile(holed, facing);
        ASSERT_TRUE(profile);
        if (placed) {
          // A quarter turn about z, held as the body's placement.
          kern::Xform turn;
          turn.m[0][0] = turn.m[1][1] = 0;
          turn.m[0][1] = -1;
          turn.m[1][0] = 1;
          ASSERT_TRUE(kern::Transform(*profile, turn).ok());
          ASSERT_FALSE(kern::detail::Data(*profile).shape.Location().IsIdentity());
        }
        const kern::Ref face = kern::Faces(*profile).front();
        const std::unordered_map<int, gp_Pnt> profileEdges = EdgeMiddles(*profile);
        const int edgeCount = holed ? 8 : 4;
        ASSERT_EQ(profileEdges.size(), static_cast<size_t>(edgeCount));
        kern::BodyPtr solid;
        const kern::Outcome made = row.sweep(face, solid);
        ASSERT_TRUE(made.ok()) << made.text;
        ASSERT_TRUE(kern::IsClosed(*solid));
        double volume = 0;
        ASSERT_TRUE(kern::Volume(*solid, 1e-6, volume).ok());
        EXPECT_NEAR(volume, row.volumePerArea * (holed ? 84 : 100), 1e-4 * volume);

        // Each item at one place, and none taken from the profile.
        const TopoDS_Shape& shape = kern::detail::Data(*solid).shape;
        std::unordered_map<const TopoDS_TShape*, TopLoc_Location> places;
        for (TopAbs_ShapeEnum type : {TopAbs_FACE, TopAbs_WIRE, TopAbs_EDGE, TopAbs_VERTEX})
          for (TopExp_Explorer ex(shape, type); ex.More(); ex.Next()) {
            const auto [it, added] = places.emplace(ex.Current().TShape().get(), ex.Current().Location());
            EXPECT_TRUE(added || it->second.IsEqual(ex.Current().Location())) << "an item held at two places";
          }
        const std::vector<const TopoDS_TShape*> own = ItemsOf(kern::detail::Data(*profile).shape);
        EXPECT_TRUE(std::none_of(own.begin(), own.end(), [&](const TopoDS_TShape* t) { return places.contains(t); }));
        EXPECT_EQ(EdgeMiddles(*profile).size(), profileEdges.size()) << "the profile keeps its ids";

        // The profile's ids where the sweep starts, nowhere else.
        const bool start = row.away(gp_Pnt()).Magnitude() > 0;
        const std::vector<int> faceIds = kerntest::FaceIds(*solid);
        EXPECT_EQ(std::count(faceIds.begin(), faceIds.end(), kSweepItemsFaceId), start ? 1 : 0);
        EXPECT_EQ(std::count(faceIds.begin(), faceIds.end(), kern::NoId), static_cast<long>(faceIds.size()) - start);
        const std::unordered_map<int, gp_Pnt> carried = EdgeMiddles(*solid);
        EXPECT_EQ(carried.size(), start ? profileEdges.size() : 0u);
        for (const auto& [id, middle] : carried) {
          ASSERT_TRUE(profileEdges.contains(id)) << id;
          EXPECT_LT(middle.Distance(profileEdges.at(id)), 1e-7) << id;
        }
        const std::vector<int> edgeIds = kerntest::EdgeIds(*solid);
        EXPECT_EQ(static_cast<size_t>(std::count(edgeIds.begin(), edgeIds.end(), kern::NoId)),
                  edgeIds.size() - carried.size());
        if (!start) continue;

        // That face lies in the profile's plane and faces out of the solid.
        const kern::Ref startFace = kern::Faces(*solid)[std::find(faceIds.begin(), faceIds.end(), kSweepItemsFaceId) -
                                                        faceIds.begin()];
        const TopoDS_Shape& startShape = kern::detail::Data(*solid).Map(TopAbs_FACE)(startFace.index + 1);
        for (TopExp_Explorer ex(startShape, TopAbs_VERTEX); ex.More(); ex.Next())
          EXPECT_NEAR(BRep_Tool::Pnt(TopoDS::Vertex(ex.Current())).Z(), 0, 1e-9);
        kern::Pt n;
        ASSERT_TRUE(kern::PlanarFaceNormal(startFace, n).ok());
        EXPECT_LT(gp_Vec(n.x, n.y, n.z).Dot(row.away(gp_Pnt(3, 3, 0))), 0);
      }
}

INSTANTIATE_TEST_SUITE_P(Sweeps, SweepItems, testing::ValuesIn(Rows()),
                         [](const testing::TestParamInfo<SweepRow>& info) { return info.param.name; });

}  // namespace
