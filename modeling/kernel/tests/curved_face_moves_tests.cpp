// Curved faces with seams and poles moved and offset along their own
// geometry: cylinders, cones, spheres and tori stay what they were, checked
// against their closed forms, read back, and the body left alone on every
// refusal.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kernel/Booleans.h"
#include "kernel/Check.h"
#include "kernel/ElementMoves.h"
#include "kernel/FacetBodies.h"
#include "kernel/Kernel.h"
#include "kernel/LocalFaces.h"
#include "kernel/MassProps.h"
#include "kernel/Primitives.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/Topology.h"
#include "closed_forms.h"
#include "kernel_fixture.h"

namespace curvedmoves {
namespace {

using Surface = std::function<double(const kern::Pt&)>;
using FaceOfBody = std::function<std::pair<kern::BodyPtr, kern::Ref>()>;
using Operation = std::function<kern::Outcome(kern::Body&, const kern::Ref&, kern::BodyPtr&)>;

// Starts at -1, which no solid here can have, so a failed measurement does not pass for a real
// volume.
double Volume(const kern::Body& body) {
  double v = -1;
  EXPECT_TRUE(kern::Volume(body, 1e-7, v).ok());
  return v;
}

// The body with its ids numbered, and its face nearest the point.
FaceOfBody Picked(std::function<kern::BodyPtr()> make, kern::Pt near) {
  // Each call builds a new body, so cases that share a picker cannot see each other's changes. The
  // captures are copies because the returned function outlives the arguments.
  return [=] {
    kern::BodyPtr body = make();
    // The ids are set before the operation so that the faces of the result can be compared with
    // those of the original.
    kerntest::NumberItems(*body, 1, 101);
    const kern::Ref face = kerntest::FaceNear(*body, near);
    return std::make_pair(std::move(body), face);
  };
}

// A cylinder (a cone to the top radius when that differs) on the z axis
// from z = 0 to 10, its side with a seam.
kern::BodyPtr Drum(double radius, double topRadius) {
  kern::BodyPtr body;
  EXPECT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 10}, radius, 1, topRadius, nullptr, body).ok());
  return body;
}

// The part of a solid above z = cut.
kern::BodyPtr Above(kern::BodyPtr body, double cut) {
  // The block reaches 30 to each side and downwards, well past the ball's 10 and the ring's 13, so
  // nothing below the cut survives. Subtract changes its second argument in place, which is why
  // body is returned.
  kern::BodyPtr below;
  EXPECT_TRUE(kern::Block({-30, -30, -30}, {30, 30, cut}, below).ok());
  EXPECT_TRUE(kern::Subtract(*below, *body).ok());
  return body;
}

kern::BodyPtr Ball(double radius) {
  kern::BodyPtr body;
  EXPECT_TRUE(kern::Sphere({0, 0, 0}, radius, body).ok());
  return body;
}

kern::BodyPtr Ring(double major, double minor) {
  kern::BodyPtr body;
  EXPECT_TRUE(kern::Torus({0, 0, 0}, major, minor, body).ok());
  return body;
}

// The vector is captured by value, as the returned operation runs long after this call.
Operation Move(kern::Pt vector) {
  return [=](kern::Body& body, const kern::Ref& face, kern::BodyPtr& out) {
    return kern::MoveFaces(body, {face}, vector, out);
  };
}

// A positive distance grows these solids: 1 takes the drum's radius from 5 to 6, and -2 takes it
// to 3.
Operation Offset(double distance) {
  return [=](kern::Body& body, const kern::Ref& face, kern::BodyPtr& out) {
    return kern::OffsetFaces(body, {{face, distance}}, out);
  };
}

// The height is measured from the cutting plane to the top. A ball of radius 10 cut at z = 4 has a
// cap 6 high, with volume 36 * 24 / 3 = 288 times pi.
double CapVolume(double radius, double height) { return M_PI * height * height * (3 * radius - height) / 3; }
double Frustum(double r0, double r1, double height) { return M_PI * height * (r0 * r0 + r0 * r1 + r1 * r1) / 3; }
// The larger part of a disc of the radius cut by a chord at the distance
// from its centre.
double Segment(double radius, double distance) {
  // At distance 0 this is half the disc and at distance = radius the whole of it. For radius 3 and
  // distance 1 it gives about 20.02 of the disc's 28.27. A distance beyond the radius would put
  // acos and the root out of range.
  return radius * radius * (M_PI - std::acos(distance / radius)) + distance * std::sqrt(radius * radius - distance * distance);
}

class CurvedFaceMoves : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running on a kernel that did not start.
  void SetUp() override { ASSERT_TRUE(kern::Start().ok()); }
};

TEST_F(CurvedFaceMoves, FacesStayOnTheirClosedForms) {
  struct Case {
    const char* name;
    // A maker and not a finished body, so that the solid is built when its case runs.
    FaceOfBody face;
    Operation operation;
    double volume;
    Surface off;
    kern::Pt onNew;  // a point of the moved face
  };
  const kern::Pt z{0, 0, 1};
  const FaceOfBody drumSide = Picked([] { return Drum(5, 5); }, {0, 5, 5});
  // Halfway up, the cone's radius is (5 + 3) / 2 = 4, which puts the pick on its side.
  const FaceOfBody coneSide = Picked([] { return Drum(5, 3); }, {0, 4, 5});
  const FaceOfBody cap = Picked([] { return Above(Ball(10), 4); }, {0, 0, 10});
  const FaceOfBody halfRing = Picked([] { return Above(Ring(10, 3), 0); }, {0, 13, 1});
  const FaceOfBody ring = Picked([] { return Ring(10, 3); }, {0, 13, 0});
  // The quarter of the torus where x and y are positive, closed round its
  // tube only.
  const FaceOfBody bend = Picked(
      [] {
        // The first block removes the part with negative x and the second the part with negative
        // y. Their height from -5 to 5 clears the tube's radius of 3.
        kern::BodyPtr torus = Ring(10, 3), half;
        for (const kern::Pt high : {kern::Pt{0, 20, 5}, kern::Pt{20, 0, 5}}) {
          EXPECT_TRUE(kern::Block({-20, -20, -5}, high, half).ok());
          EXPECT_TRUE(kern::Subtract(*half, *torus).ok());
        }
        return torus;
      },
      {9, 9, 0});
  // The cone narrows by 2 over a height of 10, a slope of 0.2. An offset of 1 along the slanted
  // normal therefore widens each level section by sqrt(1.04), about 1.02.
  const double slant = std::sqrt(1 + 0.2 * 0.2);
  // Neighbouring planes stay put while the face moves. Raising the cone's side by 2 adds 0.2 * 2 =
  // 0.4 to the radius at each height, giving 5.4 and 3.4. Raising the cap by 1 lifts its top to 11
  // over a base still at 4, so its height is 7. Raising the half torus by 1 leaves the cut 1 below
  // the tube's centre, and the larger segment of the tube sweeps a circle of radius 10. The bend
  // is a quarter of a full torus: 180 / 4 = 45 times pi squared.
  const Case cases[] = {
      {"cylinder moved across its axis", drumSide, Move({1, 0, 0}), M_PI * 250,
       kerntest::OffCylinder({1, 0, 0}, z, 5), {1, 5, 5}},
      {"cylinder moved along its axis", drumSide, Move({0, 0, 3}), M_PI * 250, kerntest::OffCylinder({}, z, 5),
       {0, 5, 5}},
      {"cone moved along its axis", coneSide, Move({0, 0, 2}), Frustum(5.4, 3.4, 10), kerntest::OffCone(5.4, -0.2),
       {0, 4.4, 5}},
      {"ball moved", Picked([] { return Ball(10); }, {0, 0, 10}), Move({1, 2, 3}), 4000 * M_PI / 3,
       kerntest::OffSphere({1, 2, 3}, 10), {1, 2, 13}},
      {"ball offset in", Picked([] { return Ball(10); }, {0, 0, 10}), Offset(-2), 2048 * M_PI / 3,
       kerntest::OffSphere({}, 8), {0, 0, 8}},
      {"cap moved up", cap, Move({0, 0, 1}), CapVolume(10, 7), kerntest::OffSphere({0, 0, 1}, 10), {0, 0, 11}},
      {"cap moved aside", cap, Move({1, 0, 0}), CapVolume(10, 6), kerntest::OffSphere({1, 0, 0}, 10), {1, 0, 10}},
      {"half torus moved up", halfRing, Move({0, 0, 1}), 2 * M_PI * 10 * Segment(3, 1),
       kerntest::OffTorus({0, 0, 1}, 10, 3), {0, 13, 1}},
      {"whole torus moved", ring, Move({2, 0, 1}), 2 * M_PI * M_PI * 10 * 9, kerntest::OffTorus({2, 0, 1}, 10, 3),
       {2, 13, 1}},
      {"cylinder's every face moved", drumSide,
       [](kern::Body& body, const kern::Ref&, kern::BodyPtr& out) {
         // The picked face is ignored. With all faces moved alike the solid shifts as a whole, so
         // its caps rise too and the volume stays the same.
         return kern::MoveFaces(body, kern::Faces(body), {1, 0, 2}, out);
       },
       M_PI * 250, kerntest::OffCylinder({1, 0, 0}, z, 5), {1, 5, 7}},
      {"bend moved up", bend, Move({0, 0, 1}), M_PI * M_PI * 45, kerntest::OffTorus({0, 0, 1}, 10, 3), {9, 9, 1}},
      {"bend offset out", bend, Offset(1), M_PI * M_PI * 80, kerntest::OffTorus({}, 10, 4), {10, 10, 0}},
      {"cylinder offset out", drumSide, Offset(1), M_PI * 360, kerntest::OffCylinder({}, z, 6), {0, 6, 5}},
      {"cylinder offset in", drumSide, Offset(-2), M_PI * 90, kerntest::OffCylinder({}, z, 3), {0, 3, 5}},
      {"cone offset out", coneSide, Offset(1), Frustum(5 + slant, 3 + slant, 10), kerntest::OffCone(5 + slant, -0.2),
       {0, 4 + slant, 5}},
      {"cap offset out", cap, Offset(1), CapVolume(11, 7), kerntest::OffSphere({}, 11), {0, 0, 11}},
      {"half torus offset out", halfRing, Offset(1), M_PI * M_PI * 10 * 16, kerntest::OffTorus({}, 10, 4),
       {0, 14, 1}},
      {"whole torus offset in", ring, Offset(-1), 2 * M_PI * M_PI * 10 * 4, kerntest::OffTorus({}, 10, 2),
       {0, 12, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto [body, face] = c.face();
    ASSERT_FALSE(face.IsNull());
    const double before = Volume(*body);
    // Read before the operation, which receives the body as non-const and could alter it.
    const std::vector<int> faces = kerntest::FaceIds(*body);
    kern::BodyPtr result;
    const kern::Outcome outcome = c.operation(*body, face, result);
    ASSERT_TRUE(outcome.ok()) << outcome.text;
    ASSERT_TRUE(result);
    kerntest::ExpectFollows(*result, c.volume, 1e-4, c.off, c.onNew);
    // Equal ids mean that no face was lost, added or renumbered on the way to the result.
    EXPECT_EQ(kerntest::FaceIds(*result), faces);
    // The operation must build a new body. The bound is relative, as the volumes run from hundreds
    // to thousands.
    EXPECT_NEAR(Volume(*body), before, 1e-9 * before);
  }
}

TEST_F(CurvedFaceMoves, MovesThatLoseANeighbourAreRefused) {
  struct Case {
    const char* name;
    FaceOfBody face;
    Operation operation;
    std::string text;
  };
  // Each move goes just past what the shape can bear. Lowered by 7, the ball's top is at z = 3,
  // under the base at 4. Lowered by 4, the tube's top is at -1, under the cut at 0. An offset of
  // -5 brings the cylinder's radius to 0.
  const Case cases[] = {
      {"cap moved below its base", Picked([] { return Above(Ball(10), 4); }, {0, 0, 10}), Move({0, 0, -7}),
       "A neighbouring face does not meet the new surface."},
      {"half torus moved below its base", Picked([] { return Above(Ring(10, 3), 0); }, {0, 13, 1}),
       Move({0, 0, -4}), "A neighbouring face does not meet the new surface."},
      {"cylinder offset through its axis", Picked([] { return Drum(5, 5); }, {0, 5, 5}), Offset(-5),
       "The offset reaches through the face's centre of curvature."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto [body, face] = c.face();
    const double before = Volume(*body);
    kern::BodyPtr result;
    const kern::Outcome outcome = c.operation(*body, face, result);
    EXPECT_FALSE(outcome.ok());
    // The wording is compared exactly, so a change to the kernel's message has to be made here as
    // well.
    EXPECT_EQ(outcome.text, c.text);
    // A refusal must leave the output null, with no half-made body.
    EXPECT_FALSE(result);
    EXPECT_NEAR(Volume(*body), before, 1e-9 * before);
  }
}

// The body's edge nearest the point, by samples along each edge.
kern::Ref EdgeNear(kern::Body& body, kern::Pt at) {
  // Stays null if no sample can be evaluated, and the caller asserts against that.
  kern::Ref best;
  double nearest = 1e300;
  for (const kern::Ref& edge : kern::Edges(body))
    for (int i = 0; i <= 16; ++i) {
      // Seventeen samples per edge, both ends included. The distance is to the nearest sample and
      // not to the curve itself, so the point should be clearly closer to the wanted edge than to
      // the others.
      kern::Pt p, tangent;
      if (!kern::EdgePointAndTangent(edge, i / 16.0, p, tangent).ok()) continue;
      const double d = kerntest::Reach(kerntest::Towards(p, at));
      // The strict comparison keeps the first edge found when two are equally near, as at a shared
      // vertex.
      if (d < nearest) {
        nearest = d;
        best = edge;
      }
    }
  return best;
}

// Fatal assertions need a void function, so a wrong count is recorded here and an empty body gives
// a null reference, which stops the calling test.
kern::Ref OnlyVertex(kern::Body& body) {
  const std::vector<kern::Ref> vertices = kern::Vertices(body);
  EXPECT_EQ(vertices.size(), 1u);
  return vertices.empty() ? kern::Ref{} : vertices.front();
}

// An edge or the vertex moved: the faces around it that stay on a surface
// of their kind are laid onto it, seams and poles kept, and the sheets sew
// into a solid that follows the closed form.
TEST_F(CurvedFaceMoves, ElementMovesKeepClosedForms) {
  struct Case {
    const char* name;
    std::function<kern::BodyPtr()> body;
    // Takes the body as an argument because the element has to belong to the very solid built for
    // this case.
    std::function<kern::Ref(kern::Body&)> element;
    kern::Pt vector;
    double volume;
    Surface off;
    kern::Pt onNew;  // a point inside the face that must follow the closed form
  };
  const kern::Pt z{0, 0, 1};
  const auto near = [](kern::Pt at) { return [at](kern::Body& b) { return EdgeNear(b, at); }; };
  const auto drum = [] { return Drum(5, 5); };
  // Raising the drum's top edge by 2 gives 25 * 12 = 300 times pi. The cone keeps its top radius
  // of 3 at the new height of 12, so its slope becomes 2 / 12 and its radius at z = 6 is 4. Moving
  // a seam carries the whole solid along: the cap's base rises with it to z = 5 and the height
  // stays 6, unlike the face move above that left the base behind and gave 7.
  const Case cases[] = {
      {"cylinder's top edge raised", drum, near({0, 5, 10}), {0, 0, 2}, M_PI * 300, kerntest::OffCylinder({}, z, 5),
       {0, 5, 6}},
      {"cylinder's top edge lowered", drum, near({0, 5, 10}), {0, 0, -4}, M_PI * 150, kerntest::OffCylinder({}, z, 5),
       {0, 5, 3}},
      {"cylinder's seam moved aside", drum, near({5, 0, 5}), {1, 0, 0}, M_PI * 250,
       kerntest::OffCylinder({1, 0, 0}, z, 5), {1, 5, 5}},
      {"cone's top edge raised", [] { return Drum(5, 3); }, near({0, 3, 10}), {0, 0, 2}, Frustum(5, 3, 12),
       kerntest::OffCone(5, -2.0 / 12), {0, 4, 6}},
      {"ball's seam moved aside", [] { return Ball(10); }, near({10, 0, 0}), {1, 0, 0}, 4000 * M_PI / 3,
       kerntest::OffSphere({1, 0, 0}, 10), {1, 10, 0}},
      {"cap's seam raised", [] { return Above(Ball(10), 4); }, near({8, 0, 6}), {0, 0, 1}, CapVolume(10, 6),
       kerntest::OffSphere({0, 0, 1}, 10), {0, 0, 11}},
      {"torus's vertex moved", [] { return Ring(10, 3); }, OnlyVertex, {2, 0, 1}, 2 * M_PI * M_PI * 90,
       kerntest::OffTorus({2, 0, 1}, 10, 3), {2, 13, 1}},
      {"half torus's seam raised", [] { return Above(Ring(10, 3), 0); }, near({10, 0, 3}), {0, 0, 1},
       M_PI * M_PI * 90, kerntest::OffTorus({0, 0, 1}, 10, 3), {0, 10, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kern::BodyPtr body = c.body();
    const double before = Volume(*body);
    const kern::Ref element = c.element(*body);
    ASSERT_FALSE(element.IsNull());
    std::vector<kern::BodyPtr> sheets;
    const kern::Outcome outcome = kern::MovedElementFaces(*body, element, c.vector, sheets);
    ASSERT_TRUE(outcome.ok()) << outcome.text;
    // Plain pointers for the sewing call; sheets still owns the bodies and has to outlive it.
    std::vector<const kern::Body*> all;
    for (const kern::BodyPtr& sheet : sheets) all.push_back(sheet.get());
    kern::BodyPtr sewn;
    // The moved faces come back as separate sheets, so their borders must agree within 1e-6 for
    // the sewing to close them into a solid with a volume to compare.
    ASSERT_TRUE(kern::SewSheets(all, 1e-6, sewn).ok());
    kerntest::ExpectFollows(*sewn, c.volume, 1e-4, c.off, c.onNew);
    EXPECT_NEAR(Volume(*body), before, 1e-9 * before);
  }
}

}  // namespace
}  // namespace curvedmoves
