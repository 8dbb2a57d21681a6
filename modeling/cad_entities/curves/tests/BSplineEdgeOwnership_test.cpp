// The kernel edge a B-spline keeps is its own: made by every road that
// makes such a curve (the drawing imports' through points, the spline
// tools, stored control points, Bezier forms), it stays the one edge the
// curve holds while others ask the curve for edges, wires and meetings,
// and it is freed once, with the curve. Run under the address sanitizer,
// a use of an edge freed early or a second free stops the test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "acis/CurveEdges.h"
#include "acis/EntityWires.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CurveKernelServices.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/Topology.h"
#include "math/Xform3D.h"

namespace {

using curvetest::Owned;

BSplClass* Regenerated(BSplClass* curve) {
  if (curve && !curve->Regenerate()) {
    delete curve;
    return nullptr;
  }
  return curve;
}

// A B-spline of the subtype on exactly these defining points.
BSplClass* OnPoints(std::uint8_t subType, const std::vector<Pt3D>& points) {
  auto* curve = new BSplClass;
  curve->Header.SetSubType(subType);
  curve->AssignPoints(points.data(), static_cast<int>(points.size()));
  return Regenerated(curve);
}

BSplClass* ThroughPointsOfImport(const std::vector<Pt3D>& points) {
  EntData* made = nullptr;
  EXPECT_EQ(EntApi::NewBSpline(points.data(), static_cast<int>(points.size()), &made), EntApi::kDone);
  return dynamic_cast<BSplClass*>(made);
}

struct Road {
  const char* name;
  std::function<BSplClass*()> make;
};

const Pt3D kTangentStart{1, 1, 0}, kTangentEnd{1, -1, 0};

const Road kRoads[] = {
    {"three fit points, through points as the drawing import made them",
     [] { return ThroughPointsOfImport({{0, 0, 0}, {3, 2, 0}, {6, 0, 0}}); }},
    {"four fit points and both tangents",
     [] {
       const std::vector<Pt3D> fit = {{0, 0, 0}, {2, 2, 0}, {4, -1, 0}, {6, 0, 0}};
       EntData* made = nullptr;
       EXPECT_EQ(EntApi::NewBSplineWithSlopes(fit.data(), 4, &kTangentStart, &kTangentEnd, &made), EntApi::kDone);
       return dynamic_cast<BSplClass*>(made);
     }},
    {"a closed run of fit points",
     [] { return ThroughPointsOfImport({{0, 0, 0}, {3, 2, 0}, {6, 0, 0}, {3, -2, 0}, {0, 0, 0}}); }},
    {"the spline tool's through points",
     [] {
       const std::vector<Pt3D> points = {{0, 0, 0}, {2, 1, 0}, {4, -1, 0}, {6, 0, 0}};
       BSplClass* made = nullptr;
       EXPECT_EQ(BSplClass::ToBSpline(points.data(), 4, &made), 1);
       return made;
     }},
    {"stored control points, knots and degree",
     [] {
       return Regenerated(BSplClass::ConstructFromControlData(3, {{0, 0, 0}, {2, 3, 0}, {4, -3, 0}, {6, 0, 0}},
                                                              nullptr, {0, 0, 0, 0, 1, 1, 1, 1}));
     }},
    {"a Bezier chain",
     [] {
       const std::vector<Pt3D> points = {{0, 0, 0}, {2, 3, 0}, {4, -3, 0}, {6, 0, 0}};
       return Regenerated(BSplClass::ConstructFromPoints(points.data(), 4, BSplSubType::kBezierChain));
     }},
    {"the Bezier tool's points with their slopes",
     [] {
       return OnPoints(BSplSubType::kThroughWithSlopes,
                       {{0, 0, 0}, {3, 1, 0}, {6, 0, 0}, {1, 1, 0}, {4, 2, 0}, {7, 1, 0}});
     }},
};

double LengthOf(const kern::Ref& edge) {
  double length = -1;
  EXPECT_TRUE(kern::EdgeLength(edge, length).ok());
  return length;
}

class BSplineEdgeOwnership : public curvetest::KernelContextTest {};

TEST_F(BSplineEdgeOwnership, TheCurveKeepsItsOneEdgeUntilItIsDeleted) {
  for (const Road& road : kRoads) {
    SCOPED_TRACE(road.name);
    std::unique_ptr<BSplClass> curve(road.make());
    ASSERT_TRUE(curve);
    const kern::Body* own = curve->kernelEntity;
    ASSERT_NE(own, nullptr);
    const kern::Ref held = GetCurveEdge(curve.get());
    ASSERT_EQ(held.owner, own);
    const double length = LengthOf(held);
    ASSERT_GT(length, 0);

    // Where it meets a group that holds it beside a line across it: the
    // group's edges are made while the curve's edge is in use.
    {
      Owned across = curvetest::Line({3, -3, 0}, {3, 3, 0});
      GroupClass group;
      group.AddMember(across.get());
      group.AddMember(curve.get());
      Pt3D points[8];
      int count = 8;
      IntersectCurveEntities(curve.get(), &group, 0, points, &count);
      EXPECT_GE(count, 1);
      for (int i = 0; i < count; ++i) EXPECT_NEAR(points[i].x, 3, 1e-6) << i;
    }
    ASSERT_EQ(curve->kernelEntity, own);
    EXPECT_NEAR(LengthOf(held), length, 1e-9 * length);

    // A free edge and a wire of it: copies, the curve's own edge untouched.
    kern::BodyPtr free;
    EXPECT_EQ(MakeAcisCurveBody(curve.get(), free), 1);
    ASSERT_TRUE(free);
    EXPECT_NE(free.get(), own);
    EXPECT_NEAR(LengthOf(kern::Edges(*free).front()), length, 1e-9 * length);
    EXPECT_TRUE(MakeEntityWireBody(curve.get()));
    EXPECT_EQ(curve->kernelEntity, own);
    ASSERT_TRUE(kern::IsValid(held));

    // A copy has an edge of its own; deleting it leaves the curve's.
    Xform3D identity;
    identity.SetIdentity();
    std::unique_ptr<EntData> copy(curve->Copy(identity));
    ASSERT_TRUE(copy);
    EXPECT_NE(static_cast<BSplClass*>(copy.get())->kernelEntity, own);
    copy.reset();
    EXPECT_NEAR(LengthOf(held), length, 1e-9 * length);
    free.reset();
    curve.reset();
  }
}

}  // namespace
