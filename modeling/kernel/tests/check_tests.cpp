// The body check on sound bodies and on bodies damaged behind the layer's back.
#include <gtest/gtest.h>

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Builder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>

#include <functional>

#include "kernel/Booleans.h"
#include "kernel/Check.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "kernel/src/BodyData.h"

namespace {

kern::BodyPtr Made(const std::function<kern::Outcome(kern::BodyPtr&)>& make) {
  kern::BodyPtr body;
  EXPECT_TRUE(make(body).ok());
  return body;
}

TEST(KernelCheck, SoundBodiesHaveNoProblems) {
  const kern::Pt xPoint{1, 0, 0};
  std::vector<kern::BodyPtr> bodies;
  bodies.push_back(Made([](auto& b) { return kern::Block(1, 2, 3, b); }));
  bodies.push_back(Made([](auto& b) { return kern::Sphere({1, 1, 1}, 2, b); }));
  bodies.push_back(Made([](auto& b) { return kern::Torus({0, 0, 0}, 3, 1, b); }));
  bodies.push_back(Made([&](auto& b) { return kern::CylinderCone({0, 0, 0}, {0, 1, 1}, 1, 1, 1, &xPoint, b); }));
  bodies.push_back(Made([](auto& b) { return kern::CylinderCone({0, 0, 0}, {0, 0, 2}, 2, 1, 0.5, nullptr, b); }));
  bodies.push_back(Made([](auto& b) { return kern::CylinderCone({0, 0, 0}, {0, 0, 2}, 2, 0.5, 2, nullptr, b); }));
  kern::BodyPtr hole = Made([](auto& b) { return kern::CylinderCone({0, 0, -3}, {0, 0, 3}, 0.25, 1, 0.25, nullptr, b); });
  EXPECT_TRUE(kern::Subtract(*hole, *bodies[0]).ok());

  for (size_t i = 0; i < bodies.size(); ++i) {
    std::vector<kern::Problem> problems;
    ASSERT_TRUE(kern::Check(*bodies[i], problems).ok()) << i;
    EXPECT_TRUE(problems.empty()) << i << ": " << problems.front().text;
    EXPECT_TRUE(kern::IsClosed(*bodies[i])) << i;
  }
}

TEST(KernelCheck, DamagedBodiesReportTheFaultyItem) {
  // A vertex moved away from the edges that end at it.
  TopoDS_Shape moved = BRepPrimAPI_MakeBox(1, 1, 1).Shape();
  BRep_Builder().UpdateVertex(TopoDS::Vertex(TopExp_Explorer(moved, TopAbs_VERTEX).Current()),
                              gp_Pnt(5, 5, 5), 1e-7);
  // A solid whose shell has lost a face.
  TopoDS_Shape box = BRepPrimAPI_MakeBox(1, 1, 1).Shape();
  TopoDS_Shell shell;
  BRep_Builder builder;
  builder.MakeShell(shell);
  int n = 0;
  for (TopExp_Explorer ex(box, TopAbs_FACE); ex.More(); ex.Next())
    if (n++ > 0) builder.Add(shell, ex.Current());
  TopoDS_Solid open;
  builder.MakeSolid(open);
  builder.Add(open, shell);

  for (const TopoDS_Shape& shape : {moved, static_cast<TopoDS_Shape>(open)}) {
    kern::BodyPtr body = kern::detail::MakeBody(shape);
    const auto generation = body->Generation();
    std::vector<kern::Problem> problems;
    ASSERT_TRUE(kern::Check(*body, problems).ok());
    ASSERT_FALSE(problems.empty());
    EXPECT_FALSE(problems.front().text.empty());
    EXPECT_GT(problems.front().code, 0);
    EXPECT_TRUE(kern::IsValid(problems.front().item));
    EXPECT_EQ(body->Generation(), generation);
  }
}

TEST(KernelCheck, EmptyBodyCannotBeChecked) {
  kern::BodyPtr tool = Made([](auto& b) { return kern::Block(1, 1, 1, b); });
  kern::BodyPtr blank = Made([](auto& b) { return kern::Block(2, 2, 2, b); });
  ASSERT_TRUE(kern::Unite(*tool, *blank).ok());
  std::vector<kern::Problem> problems;
  EXPECT_EQ(kern::Check(*tool, problems).error, kern::err::EmptyBody);
}

TEST(KernelTopology, OpenShellIsNotClosed) {
  kern::BodyPtr sphere = Made([](auto& b) { return kern::Sphere({0, 0, 0}, 1, b); });
  kern::BodyPtr cut = Made([](auto& b) { return kern::Block({-2, -2, 0}, {2, 2, 2}, b); });
  EXPECT_TRUE(kern::IsClosed(*sphere));
  ASSERT_TRUE(kern::Subtract(*cut, *sphere).ok());
  EXPECT_TRUE(kern::IsClosed(*sphere));  // a closed half ball
  kern::BodyPtr sheet = kern::detail::MakeBody(TopExp_Explorer(kern::detail::Data(*sphere).shape, TopAbs_FACE).Current());
  EXPECT_FALSE(kern::IsClosed(*sheet));
  kern::Box box;
  ASSERT_TRUE(kern::BodyBox(*sphere, true, box).ok());
  EXPECT_NEAR(box.high.z, 0, 1e-6);
  EXPECT_NEAR(box.low.z, -1, 1e-6);
}

}  // namespace
