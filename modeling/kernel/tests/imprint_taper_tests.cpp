// Parting lines imprinted on a block by a sheet or by curves, and the faces
// on both sides tapered about the line.
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/Attributes.h"
#include "kernel/EdgeTaper.h"
#include "kernel/Imprint.h"
#include "kernel/MassProps.h"
#include "kernel/NurbsCurve.h"
#include "kernel/Primitives.h"
#include "kernel/Splits.h"
#include "kernel/Topology.h"
#include "kernel_fixture.h"

namespace {

// The volume is measured to 1e-7. A failed measurement is recorded with EXPECT, because gtest's
// ASSERT macros cannot be used in a function that returns a value.
double ImprintTaperVolumeOf(const kern::Body& body) {
  double v = -1;
  EXPECT_TRUE(kern::Volume(body, 1e-7, v).ok());
  return v;
}

// The four lines around a 10 block at height z.
std::vector<kern::BodyPtr> Belt(double z) {
  const kern::Pt corners[] = {{0, 0, z}, {10, 0, z}, {10, 10, z}, {0, 10, z}};
  std::vector<kern::BodyPtr> wires;
  for (int i = 0; i < 4; ++i) {
    // The remainder closes the loop: the fourth line runs from corner 3 back to corner 0.
    const std::vector<kern::Pt> points = {corners[i], corners[(i + 1) % 4]};
    kern::BodyPtr edge;
    EXPECT_TRUE(kern::InterpolatedEdge(points, nullptr, nullptr, edge).ok());
    wires.push_back(std::move(edge));
  }
  return wires;
}

// Faces on both sides of the line, each tapered by its side's angle.
std::vector<kern::EdgeTaperFace> Sides(const std::vector<kern::Ref>& line, const kern::Pt& up, double first,
                                      double second) {
  std::vector<kern::EdgeTaperFace> faces;
  for (const kern::Ref& edge : line) {
    for (const kern::Ref& face : kern::EdgeFaces(edge)) {
      double along = 0;
      EXPECT_TRUE(kern::FaceSideAlong(face, up, along).ok());
      // The limit of 5 fits only a line at z = 5 with up along z, so a test with its line at
      // another height needs another limit here.
      faces.push_back({face, edge, along > 5 ? first : second});  // the line lies at half height
    }
  }
  return faces;
}

// Each test gets a fresh 10 block, its six faces numbered from 1 and its edges from 101 before
// anything is imprinted, so that ids found on the pieces can only have come from the source.
class KernelPartingLine : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kern::Block({0, 0, 0}, {10, 10, 10}, block).ok());
    kerntest::NumberItems(*block, 1, 101);
  }
  kern::BodyPtr block;
};

TEST_F(KernelPartingLine, SheetAndCurvesImprintTheSameLine) {
  kern::BodyPtr sheet, bySheet, byCurves;
  // The corners of the section lie sqrt(50), about 7.07, from its centre, so the disk reaches past
  // all four sides and the line closes round the block.
  ASSERT_TRUE(kern::PlaneDiskSheet({5, 5, 5}, {0, 0, 1}, 20, sheet).ok());
  std::vector<kern::Ref> sheetLine, curveLine;
  ASSERT_TRUE(kern::Imprint(*block, *sheet, bySheet, sheetLine).ok());
  const std::vector<kern::BodyPtr> belt = Belt(5);
  std::vector<const kern::Body*> wires;
  // These pointers don't own the wires, so belt has to stay alive until ImprintWires has returned.
  for (const kern::BodyPtr& wire : belt) wires.push_back(wire.get());
  ASSERT_TRUE(kern::ImprintWires(*block, wires, byCurves, curveLine).ok());
  for (auto* pair : {&sheetLine, &curveLine}) EXPECT_EQ(pair->size(), 4u);
  for (kern::Body* body : {bySheet.get(), byCurves.get()}) {
    // Four sides in two pieces each and the uncut top and bottom make 4 * 2 + 2 = 10.
    EXPECT_EQ(kern::Faces(*body).size(), 10u) << "four sides split in two";
    EXPECT_NEAR(ImprintTaperVolumeOf(*body), 1000, 1e-6);
    for (const kern::Ref& face : kern::Faces(*body)) EXPECT_NE(kern::GetId(face), -1) << "pieces keep the id";
  }
  EXPECT_EQ(kern::Faces(*block).size(), 6u) << "the source is left as it was";

  // A sheet that misses the body gives no line.
  kern::BodyPtr far, missed;
  std::vector<kern::Ref> none;
  ASSERT_TRUE(kern::PlaneDiskSheet({5, 5, 50}, {0, 0, 1}, 20, far).ok());
  // Missing the body counts as success: the call still hands back a body, with its six faces
  // unsplit.
  ASSERT_TRUE(kern::Imprint(*block, *far, missed, none).ok());
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(kern::Faces(*missed).size(), 6u);
}

TEST_F(KernelPartingLine, BothSidesNarrowAwayFromTheLine) {
  kern::BodyPtr sheet, imprinted;
  ASSERT_TRUE(kern::PlaneDiskSheet({5, 5, 5}, {0, 0, 1}, 20, sheet).ok());
  std::vector<kern::Ref> line;
  ASSERT_TRUE(kern::Imprint(*block, *sheet, imprinted, line).ok());
  ASSERT_EQ(line.size(), 4u);
  const double angle = 0.1;
  // A 10 x 10 x 5 half whose sides lean in: its section h above the line is
  // a square of 10 - 2 h tan(angle).
  const double t = std::tan(angle);
  // The section's area (10 - 2 h t)^2 summed over h from 0 to 5 is 500 - 500 t + 500 t^2 / 3, and
  // the loss is what that lacks of 500. At 0.1 radians t is about 0.1003 and each half loses about
  // 48.49, so both sides tapered leave about 903.02.
  const double halfLoss = 500 * t - 500 * t * t / 3;
  struct Case {
    const char* name;
    double first, second;
    int tapered;  // halves
  };
  // Faces with a zero angle are still passed in, so these rows also check that such a face is
  // accepted and keeps its shape.
  for (const Case& c : {Case{"both sides", angle, angle, 2}, Case{"first side only", angle, 0, 1},
                        Case{"second side only", 0, angle, 1}, Case{"neither", 0, 0, 0}}) {
    SCOPED_TRACE(c.name);
    kern::BodyPtr tapered;
    ASSERT_TRUE(kern::EdgeTaper(*imprinted, Sides(line, {0, 0, 1}, c.first, c.second), {0, 0, 1}, tapered).ok());
    EXPECT_NEAR(ImprintTaperVolumeOf(*tapered), 1000 - c.tapered * halfLoss, 1e-3);
    kern::Box box;
    ASSERT_TRUE(kern::BodyBox(*tapered, true, box).ok());
    // The section at z = 5 keeps its full width, so the box still reaches x = 0 even when both
    // halves lean in.
    EXPECT_NEAR(box.low.x, 0, 1e-6) << "the line stays where it was";
    EXPECT_NEAR(box.high.z, 10, 1e-6);
    EXPECT_EQ(kern::Faces(*tapered).size(), 10u);
    EXPECT_TRUE(kern::IsClosed(*tapered));
  }
}

TEST_F(KernelPartingLine, RefusesSteepAnglesAndForeignFaces) {
  kern::BodyPtr sheet, imprinted, out;
  ASSERT_TRUE(kern::PlaneDiskSheet({5, 5, 5}, {0, 0, 1}, 20, sheet).ok());
  std::vector<kern::Ref> line;
  ASSERT_TRUE(kern::Imprint(*block, *sheet, imprinted, line).ok());
  ASSERT_FALSE(line.empty());
  const kern::Ref face = kern::EdgeFaces(line[0])[0];
  // The angle is in radians: 2.0 is past a right angle, about 1.571.
  EXPECT_EQ(kern::EdgeTaper(*imprinted, {{face, line[0], 2.0}}, {0, 0, 1}, out).error, kern::err::BadArgument);
  // The face and edge belong to the imprinted body, not to the block. Only failure is asked for
  // here, not a particular error.
  EXPECT_FALSE(kern::EdgeTaper(*block, {{face, line[0], 0.1}}, {0, 0, 1}, out).ok());
  // A direction of no length is refused even though the face, edge and angle would do.
  EXPECT_EQ(kern::EdgeTaper(*imprinted, {{face, line[0], 0.1}}, {0, 0, 0}, out).error, kern::err::BadArgument);
}

}  // namespace
