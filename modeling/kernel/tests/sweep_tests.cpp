// Extrusions, revolves and path sweeps of a numbered square: the solid each
// mode makes, the ids the square's face and edges keep, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "kernel/EdgeMakers.h"
#include "kernel/FaceQueries.h"
#include "kernel/FacetBodies.h"
#include "kernel/Booleans.h"
#include "kernel/Kernel.h"
#include "kernel/MassProps.h"
#include "kernel/Picks.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/Splits.h"
#include "kernel/Sweeps.h"
#include "kernel/Windings.h"
#include "kernel_fixture.h"

namespace {

constexpr double kSweepPi = std::numbers::pi;
constexpr int kFaceId = 1;
const std::vector<int> kEdgeIds{11, 12, 13, 14};

// A square sheet of side 10 centred on the point, in the plane z = point.z,
// facing +z; its face is numbered 1 and its edges 11 to 14.
kern::BodyPtr SweepSquare(const kern::Pt& centre = {}, bool number = true) {
  const double x = centre.x, y = centre.y, z = centre.z;
  kern::BodyPtr wire, sheet;
  EXPECT_TRUE(kern::PolylineWire({{x - 5, y - 5, z}, {x + 5, y - 5, z}, {x + 5, y + 5, z}, {x - 5, y + 5, z},
                                  {x - 5, y - 5, z}},
                                 wire)
                  .ok());
  EXPECT_TRUE(kern::CoverWireFacing(*wire, {0, 0, 1}, sheet).ok());
  if (number) kerntest::NumberItems(*sheet, kFaceId, kEdgeIds.front());
  return sheet;
}

kern::BodyPtr Path(const std::vector<kern::Pt>& points) {
  kern::BodyPtr wire;
  EXPECT_TRUE(kern::PolylineWire(points, wire).ok());
  return wire;
}

kern::Ref FirstFace(kern::Body& body) { return kern::Faces(body).front(); }

double SweepVolumeOf(const kern::Body& body) {
  double v = -1;
  EXPECT_TRUE(kern::Volume(body, 1e-6, v).ok());
  return v;
}

class SweepTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(kern::Start().ok()); }
};

using Make = std::function<kern::Outcome(kern::Body& square, kern::BodyPtr& out)>;

kern::Outcome Along(kern::Body& square, const std::vector<kern::Pt>& path, kern::SweepOptions options,
                    kern::BodyPtr& out) {
  kern::BodyPtr spine = Path(path);
  return kern::SweepAlongPath(square, *spine, options, out);
}

struct ModeRow {
  const char* name;
  Make make;
  int faces;
  double volume;
  double tolerance;
  bool startFace = true;  // false: the sweep leaves no face where it began
  bool flat = false;      // every face a plane
};

class SweepModes : public SweepTest, public testing::WithParamInterface<ModeRow> {};

// Every mode gives a closed solid of the expected size; the square's face
// and edges keep their ids where the sweep starts, and nothing else has one.
TEST_P(SweepModes, MakeTheSolidAndCarryTheProfilesIds) {
  const ModeRow& row = GetParam();
  kern::BodyPtr square = SweepSquare();
  kern::BodyPtr result;
  const kern::Outcome made = row.make(*square, result);
  ASSERT_TRUE(made.ok()) << made.text;
  ASSERT_TRUE(result);
  EXPECT_TRUE(kern::IsClosed(*result));
  EXPECT_EQ(kern::Faces(*result).size(), static_cast<size_t>(row.faces));
  EXPECT_NEAR(SweepVolumeOf(*result), row.volume, row.tolerance);
  if (row.flat) {
    for (const kern::Ref& face : kern::Faces(*result)) {
      EXPECT_EQ(kern::FaceSurfaceKind(face), 1);
    }
  }
  const int carried = row.startFace ? 1 : 0;
  std::vector<int> faceIds = kerntest::FaceIds(*result);
  EXPECT_EQ(std::count(faceIds.begin(), faceIds.end(), kFaceId), carried);
  EXPECT_EQ(std::count(faceIds.begin(), faceIds.end(), -1), row.faces - carried);
  std::vector<int> edgeIds = kerntest::EdgeIds(*result);
  for (int id : kEdgeIds) EXPECT_EQ(std::count(edgeIds.begin(), edgeIds.end(), id), carried) << id;
  EXPECT_EQ(static_cast<int>(std::count(edgeIds.begin(), edgeIds.end(), -1)),
            static_cast<int>(edgeIds.size()) - 4 * carried);
  EXPECT_EQ(kerntest::FaceIds(*square), std::vector<int>{kFaceId}) << "the profile is unchanged";
}

// A frustum of side 10 narrowing by 1 on every side over a height of 10.
const double kFrustum = 10.0 / 3 * (100 + 64 + 80);
// 20 * 4 * (25 t - 10 t^2 / 2 + t^3 / 3) at t = pi / 2: the offset square's
// area integrated along its centre's quarter circle.
const double kDraftedQuarterTurn =
    80 * (25 * kSweepPi / 2 - 5 * (kSweepPi / 2) * (kSweepPi / 2) + (kSweepPi / 2) * (kSweepPi / 2) * (kSweepPi / 2) / 3);

INSTANTIATE_TEST_SUITE_P(
    Modes, SweepModes,
    testing::Values(
        ModeRow{"extrude_along_normal",
                [](kern::Body& s, kern::BodyPtr& out) { return kern::ExtrudeFace(FirstFace(s), {0, 0, 10}, 0, out); },
                6, 1000, 1e-6},
        ModeRow{"extrude_slanted",
                [](kern::Body& s, kern::BodyPtr& out) { return kern::ExtrudeFace(FirstFace(s), {5, 0, 10}, 0, out); },
                6, 1000, 1e-6},
        ModeRow{"extrude_against_normal",
                [](kern::Body& s, kern::BodyPtr& out) { return kern::ExtrudeFace(FirstFace(s), {0, 0, -4}, 0, out); },
                6, 400, 1e-6},
        ModeRow{"extrude_drafted",
                [](kern::Body& s, kern::BodyPtr& out) {
                  return kern::ExtrudeFace(FirstFace(s), {0, 0, 10}, std::atan(0.1), out);
                },
                6, kFrustum, 1e-4, true, true},
        ModeRow{"extrude_up_to_a_face",
                [](kern::Body& s, kern::BodyPtr& out) {
                  kern::BodyPtr target = SweepSquare({2, 1, 7}, false);
                  return kern::ExtrudeFaceUpTo(FirstFace(s), {0, 0, 1}, FirstFace(*target), out);
                },
                6, 700, 1e-6},
        ModeRow{"revolve_full_turn",
                [](kern::Body& s, kern::BodyPtr& out) {
                  return kern::RevolveFace(FirstFace(s), {-20, 0, 0}, {0, 1, 0}, 2 * kSweepPi, 0, out);
                },
                4, 2 * kSweepPi * 20 * 100, 1e-4, false},
        ModeRow{"revolve_half_turn_backwards",
                [](kern::Body& s, kern::BodyPtr& out) {
                  return kern::RevolveFace(FirstFace(s), {-20, 0, 0}, {0, 1, 0}, -kSweepPi, 0, out);
                },
                6, kSweepPi * 20 * 100, 1e-4},
        // The square narrows by 1 for each unit its centre travels (radius 20
        // about the axis); its centre keeps to the circle.
        ModeRow{"revolve_drafted",
                [](kern::Body& s, kern::BodyPtr& out) {
                  return kern::RevolveFace(FirstFace(s), {-20, 0, 0}, {0, 1, 0}, kSweepPi / 2, std::atan(0.05), out);
                },
                6, kDraftedQuarterTurn, 1e-3},
        ModeRow{"sweep_drafted",
                [](kern::Body& s, kern::BodyPtr& out) {
                  kern::SweepOptions o;
                  o.draftRadians = std::atan(0.1);
                  return Along(s, {{0, 0, 0}, {0, 0, 10}}, o, out);
                },
                6, kFrustum, 1e-6, true, true},
        ModeRow{"sweep_straight",
                [](kern::Body& s, kern::BodyPtr& out) { return Along(s, {{0, 0, 0}, {0, 0, 10}}, {}, out); }, 6,
                1000, 1e-6},
        ModeRow{"sweep_twisted",
                [](kern::Body& s, kern::BodyPtr& out) {
                  kern::SweepOptions o;
                  o.twistRadians = kSweepPi / 2;
                  return Along(s, {{0, 0, 0}, {0, 0, 10}}, o, out);
                },
                6, 1000, 5},
        // Along a straight path the profile keeps the pose it was placed in.
        ModeRow{"sweep_slanted",
                [](kern::Body& s, kern::BodyPtr& out) { return Along(s, {{0, 0, 0}, {5, 0, 10}}, {}, out); }, 6,
                1000, 1e-4},
        ModeRow{"sweep_slanted_rigid",
                [](kern::Body& s, kern::BodyPtr& out) {
                  kern::SweepOptions o;
                  o.rigid = true;
                  return Along(s, {{0, 0, 0}, {5, 0, 10}}, o, out);
                },
                6, 1000, 1e-4},
        // Along a helix the profile is carried by the helix's screw, wherever
        // it stands off the path (here its side's middle on the path's start):
        // standing in a plane through the axis, the solid holds the square's
        // moment about the axis turned through the helix's angle. The pipe's
        // own frame turns against the screw and holds 9% less.
        ModeRow{"sweep_along_a_helix",
                [](kern::Body& s, kern::BodyPtr& out) {
                  kern::BodyPtr helix;
                  EXPECT_TRUE(kern::HelixEdge({-20, 0, 0}, {-20, 20, 0}, {1, 0, 0}, 15, 40, true, helix).ok());
                  return kern::SweepAlongPath(s, *helix, {}, out);
                },
                6, kSweepPi * 20 * 100, 1e-4},
        ModeRow{"sweep_up_to_a_body",
                [](kern::Body& s, kern::BodyPtr& out) {
                  kern::BodyPtr block;
                  EXPECT_TRUE(kern::Block(kern::Pt{-20, -20, 6}, kern::Pt{20, 20, 8}, block).ok());
                  kern::SweepOptions o;
                  o.toBody = block.get();
                  return Along(s, {{0, 0, 0}, {0, 0, 10}}, o, out);
                },
                6, 600, 1e-4},
        ModeRow{"sweep_a_portion",
                [](kern::Body& s, kern::BodyPtr& out) {
                  kern::SweepOptions o;
                  o.portion = true;
                  o.from = {0, 0, 0};
                  o.to = {0, 0, 5};
                  return Along(s, {{0, 0, 0}, {0, 0, 10}}, o, out);
                },
                6, 500, 1e-4}),
    [](const testing::TestParamInfo<ModeRow>& info) { return info.param.name; });

struct RefusalRow {
  const char* name;
  Make make;
};

class SweepRefusals : public SweepTest, public testing::WithParamInterface<RefusalRow> {};

TEST_P(SweepRefusals, FailWithAReasonAndNoBody) {
  kern::BodyPtr square = SweepSquare();
  kern::BodyPtr result;
  const kern::Outcome made = GetParam().make(*square, result);
  EXPECT_FALSE(made.ok());
  EXPECT_FALSE(made.text.empty());
  EXPECT_FALSE(result);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, SweepRefusals,
    testing::Values(
        RefusalRow{"extrude_without_length",
                   [](kern::Body& s, kern::BodyPtr& out) { return kern::ExtrudeFace(FirstFace(s), {0, 0, 0}, 0, out); }},
        RefusalRow{"draft_across_the_normal",
                   [](kern::Body& s, kern::BodyPtr& out) {
                     return kern::ExtrudeFace(FirstFace(s), {5, 0, 10}, 0.1, out);
                   }},
        RefusalRow{"up_to_a_face_behind",
                   [](kern::Body& s, kern::BodyPtr& out) {
                     kern::BodyPtr target = SweepSquare({0, 0, -7}, false);
                     return kern::ExtrudeFaceUpTo(FirstFace(s), {0, 0, 1}, FirstFace(*target), out);
                   }},
        RefusalRow{"full_turn_with_draft",
                   [](kern::Body& s, kern::BodyPtr& out) {
                     return kern::RevolveFace(FirstFace(s), {-20, 0, 0}, {0, 1, 0}, 2 * kSweepPi, 0.1, out);
                   }},
        RefusalRow{"draft_closing_the_profile",
                   [](kern::Body& s, kern::BodyPtr& out) {
                     return kern::RevolveFace(FirstFace(s), {-20, 0, 0}, {0, 1, 0}, kSweepPi / 2, std::atan(0.5), out);
                   }},
        RefusalRow{"revolve_about_no_axis",
                   [](kern::Body& s, kern::BodyPtr& out) {
                     return kern::RevolveFace(FirstFace(s), {-20, 0, 0}, {0, 0, 0}, kSweepPi, 0, out);
                   }},
        RefusalRow{"sweep_twisted_with_draft",
                   [](kern::Body& s, kern::BodyPtr& out) {
                     kern::SweepOptions o;
                     o.draftRadians = 0.1;
                     o.twistRadians = 0.5;
                     return Along(s, {{0, 0, 0}, {0, 0, 10}}, o, out);
                   }},
        RefusalRow{"sweep_short_of_the_body",
                   [](kern::Body& s, kern::BodyPtr& out) {
                     kern::BodyPtr block;
                     EXPECT_TRUE(kern::Block(kern::Pt{-20, -20, 16}, kern::Pt{20, 20, 18}, block).ok());
                     kern::SweepOptions o;
                     o.toBody = block.get();
                     return Along(s, {{0, 0, 0}, {0, 0, 10}}, o, out);
                   }}),
    [](const testing::TestParamInfo<RefusalRow>& info) { return info.param.name; });

// Sharp corners of the path are mitred: the centred section fills the bend
// exactly, so the volume is the section's area times the length of the path.
TEST_F(SweepTest, RightCornersMitreASharpTurn) {
  kern::BodyPtr profile = SweepSquare();
  kern::BodyPtr path = Path({{0, 0, 0}, {0, 0, 20}, {20, 0, 20}});
  const kern::SweepOptions options;
  kern::BodyPtr result;
  ASSERT_TRUE(kern::SweepAlongPath(*profile, *path, options, result).ok());
  EXPECT_NEAR(SweepVolumeOf(*result), 100 * 40, 1e-3);
}

TEST_F(SweepTest, PathsJoinAndStartWhereTheirFirstCurveStarts) {
  kern::BodyPtr a = Path({{0, 0, 0}, {0, 0, 10}});
  kern::BodyPtr b = Path({{0, 0, 10}, {10, 0, 10}});
  kern::BodyPtr joined;
  ASSERT_TRUE(kern::JoinWires({a.get(), b.get()}, joined).ok());
  EXPECT_EQ(kern::Edges(*joined).size(), 2u);
  kern::Pt start, tangent;
  ASSERT_TRUE(kern::PathStart(*joined, start, tangent).ok());
  EXPECT_NEAR(start.z, 0, 1e-12);
  EXPECT_NEAR(tangent.z, 1, 1e-12);
  kern::BodyPtr apart = Path({{50, 0, 0}, {60, 0, 0}});
  EXPECT_FALSE(kern::JoinWires({a.get(), apart.get()}, joined).ok());
}

TEST_F(SweepTest, ACoverFacesTheWayItIsAsked) {
  kern::BodyPtr wire = Path({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0, 0}});
  for (double facing : {1.0, -1.0}) {
    kern::BodyPtr sheet;
    ASSERT_TRUE(kern::CoverWireFacing(*wire, {0, 0, facing}, sheet).ok());
    // A face swept along or against its own normal, straight or slanted, is
    // a positive solid every way.
    for (const kern::Pt& vector : {kern::Pt{0, 0, 2 * facing}, kern::Pt{0, 0, -2 * facing}, kern::Pt{3, 1, 2}}) {
      kern::BodyPtr solid;
      ASSERT_TRUE(kern::ExtrudeFace(FirstFace(*sheet), vector, 0, solid).ok());
      EXPECT_NEAR(SweepVolumeOf(*solid), 100, 1e-6) << facing << " " << vector.x;
    }
  }
  kern::BodyPtr open = Path({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  kern::BodyPtr sheet;
  EXPECT_FALSE(kern::CoverWireFacing(*open, {0, 0, 1}, sheet).ok());
}

// A part turn is a positive solid whichever way it turns, the face faces
// and the axis lies.
TEST_F(SweepTest, ARevolveIsAPositiveSolidEveryWay) {
  kern::BodyPtr wire = Path({{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}, {-5, -5, 0}});
  for (double facing : {1.0, -1.0}) {
    kern::BodyPtr sheet;
    ASSERT_TRUE(kern::CoverWireFacing(*wire, {0, 0, facing}, sheet).ok());
    for (double axisX : {-20.0, 20.0})
      for (double angle : {kSweepPi / 2, -kSweepPi / 2, 1.5 * kSweepPi}) {
        kern::BodyPtr solid;
        ASSERT_TRUE(kern::RevolveFace(FirstFace(*sheet), {axisX, 0, 0}, {0, 1, 0}, angle, 0, solid).ok());
        EXPECT_NEAR(SweepVolumeOf(*solid), std::abs(angle) * 20 * 100, 1e-4) << facing << " " << axisX << " " << angle;
      }
  }
}

// A face with a hole keeps its ids where the sweep starts, the hole's edges
// with the rest.
TEST_F(SweepTest, AHoledFaceKeepsItsIdsWhereTheSweepStarts) {
  kern::BodyPtr frame, hole, sheet;
  ASSERT_TRUE(kern::Block(kern::Pt{-5, -5, 0}, kern::Pt{5, 5, 1}, frame).ok());
  ASSERT_TRUE(kern::Block(kern::Pt{-2, -2, -1}, kern::Pt{2, 2, 2}, hole).ok());
  ASSERT_TRUE(kern::Subtract(*hole, *frame).ok());
  for (const kern::Ref& face : kern::Faces(*frame)) {
    kern::Pt n;
    if (kern::PlanarFaceNormal(face, n).ok() && n.z > 0.5) {
      ASSERT_TRUE(kern::PieceBody(face, sheet).ok());
    }
  }
  ASSERT_TRUE(sheet);
  constexpr int kFirstEdge = 20;
  kerntest::NumberItems(*sheet, kFaceId, kFirstEdge);
  kern::BodyPtr solid;
  ASSERT_TRUE(kern::ExtrudeFace(FirstFace(*sheet), {0, 0, 3}, 0, solid).ok());
  EXPECT_NEAR(SweepVolumeOf(*solid), (100 - 16) * 3, 1e-6);
  const std::vector<int> faceIds = kerntest::FaceIds(*solid);
  EXPECT_EQ(std::count(faceIds.begin(), faceIds.end(), kFaceId), 1);
  const std::vector<int> edgeIds = kerntest::EdgeIds(*solid);
  for (int id = kFirstEdge; id < kFirstEdge + 8; ++id)
    EXPECT_EQ(std::count(edgeIds.begin(), edgeIds.end(), id), 1) << id;
}

// A drafted extrusion runs along its vector and narrows, whichever way the
// face faces; up to a face the same.
TEST_F(SweepTest, ADraftedExtrusionRunsTheWayItIsAsked) {
  kern::BodyPtr wire = Path({{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}, {-5, -5, 0}});
  kern::BodyPtr below = SweepSquare({0, 0, -10}, false);
  kern::BodyPtr above = SweepSquare({0, 0, 10}, false);
  for (double facing : {1.0, -1.0}) {
    for (double dz : {10.0, -10.0}) {
      kern::BodyPtr sheet, solid, upTo;
      ASSERT_TRUE(kern::CoverWireFacing(*wire, {0, 0, facing}, sheet).ok());
      ASSERT_TRUE(kern::ExtrudeFace(FirstFace(*sheet), {0, 0, dz}, std::atan(0.1), solid).ok());
      kern::Box box;
      ASSERT_TRUE(kern::BodyBox(*solid, true, box).ok());
      EXPECT_NEAR(dz > 0 ? box.high.z : box.low.z, dz, 1e-6) << facing << " " << dz;
      EXPECT_NEAR(SweepVolumeOf(*solid), kFrustum, 1e-4) << facing << " " << dz;
      kern::Body& target = dz > 0 ? *above : *below;
      ASSERT_TRUE(kern::ExtrudeFaceUpTo(FirstFace(*sheet), {0, 0, dz}, std::atan(0.1), FirstFace(target), upTo).ok());
      EXPECT_NEAR(SweepVolumeOf(*upTo), kFrustum, 1e-4) << facing << " " << dz;
    }
  }
}

// The body's faces as bodies of their own, to measure how far a point lies
// from the nearest of them.
class FacePieces {
 public:
  explicit FacePieces(kern::Body& body) {
    for (const kern::Ref& f : kern::Faces(body)) {
      pieces_.emplace_back();
      EXPECT_TRUE(kern::PieceBody(f, pieces_.back()).ok());
    }
  }
  double Distance(const kern::Pt& p) const {
    double nearest = 1e300;
    for (const kern::BodyPtr& face : pieces_) {
      kern::Pt on;
      double d = 0;
      if (face && kern::PointDistance(*face, p, on, d).ok()) nearest = std::min(nearest, d);
    }
    return nearest;
  }

 private:
  std::vector<kern::BodyPtr> pieces_;
};

// A square of side 10 in the plane y = 0 turned a quarter about the z axis
// through (-20, 0, 0) with a draft of atan 0.05, and swept with that draft
// along the quarter circle its centre then runs: at the turn t each side
// has moved in by 20 t 0.05 = t, so the outer side lies at 25 - t from the
// axis and the top at z = 5 - t. Both stay within 1e-6 of those sides
// halfway between their sections, and hold the offset square's area carried
// along the centre's path.
TEST(KernelDraftedSweeps, DraftedTurnsFollowTheirExactSides) {
  const double draft = std::atan(0.05);
  const auto profile = [] {
    kern::BodyPtr sheet;
    EXPECT_TRUE(kern::PolygonSheet({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, sheet).ok());
    return sheet;
  };
  struct Case {
    const char* name;
    std::function<kern::Outcome(kern::Body&, kern::BodyPtr&)> make;
  };
  const Case cases[] = {
      {"revolve",
       [&](kern::Body& square, kern::BodyPtr& out) {
         return kern::RevolveFace(kern::Faces(square).front(), {-20, 0, 0}, {0, 0, 1}, std::numbers::pi / 2, draft, out);
       }},
      {"sweep along an arc",
       [&](kern::Body& square, kern::BodyPtr& out) {
         kern::BodyPtr arc;
         EXPECT_TRUE(kern::ArcThroughPoints({0, 0, 0}, {-20 + 20 * std::sqrt(0.5), 20 * std::sqrt(0.5), 0}, {-20, 20, 0}, arc)
                         .ok());
         kern::SweepOptions options;
         options.draftRadians = draft;
         return kern::SweepAlongPath(square, *arc, options, out);
       }},
  };
  const double quarter = std::numbers::pi / 2;
  const double carried = 80 * (25 * quarter - 5 * quarter * quarter + quarter * quarter * quarter / 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kern::BodyPtr square = profile(), out;
    const kern::Outcome made = c.make(*square, out);
    ASSERT_TRUE(made.ok()) << made.text;
    const FacePieces faces(*out);
    double worst = 0;
    for (int degrees = 5; degrees < 90; degrees += 10) {
      const double t = degrees * std::numbers::pi / 180, r = 25 - t;
      for (const kern::Pt& p : {kern::Pt{-20 + r * std::cos(t), r * std::sin(t), 1.5},
                                kern::Pt{-20 + (20 + 2) * std::cos(t), (20 + 2) * std::sin(t), 5 - t}})
        worst = std::max(worst, faces.Distance(p));
    }
    EXPECT_LT(worst, 1e-6);
    EXPECT_NEAR(SweepVolumeOf(*out), carried, 1e-3);
    const kern::BodyPtr reloaded = kerntest::Reloaded(*out);
    ASSERT_TRUE(reloaded);
    EXPECT_NEAR(SweepVolumeOf(*reloaded), SweepVolumeOf(*out), 1e-9);
  }
}

// A square of side 10 and a disc of radius 5 in the plane z = 0 swept with a
// draft of atan 0.1 along the slanted line to (3, 0, 10): at the fraction t
// of the line the outline has moved in by t L / 10 (L the line's length)
// and across by (3 t, 0, 10 t), so the sides are planes and an oblique cone
// the result must lie on (the sections, offset linearly, are joined without
// a ripple), and its volume is the offset outline's area integrated over the
// height of 10.
TEST(KernelDraftedSweeps, ASlantedStraightSweepFollowsItsExactSides) {
  const double slope = 0.1, length = std::sqrt(109.0), shrink = length * slope;
  struct Case {
    const char* name;
    std::function<kern::BodyPtr()> profile;
    std::function<kern::Pt(double t, double angle)> side;  // a point of the exact side
    double volume;
  };
  const Case cases[] = {
      {"square",
       [] {
         kern::BodyPtr sheet;
         EXPECT_TRUE(kern::PolygonSheet({{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}}, sheet).ok());
         return sheet;
       },
       [=](double t, double angle) {
         const double half = 5 - t * shrink;
         return kern::Pt{3 * t + half, half * std::sin(angle) * 0.9, 10 * t};
       },
       10 * (100 - 20 * shrink + 4 * shrink * shrink / 3)},
      {"disc",
       [] {
         kern::BodyPtr sheet;
         EXPECT_TRUE(kern::PlaneDiskSheet({0, 0, 0}, {0, 0, 1}, 5, sheet).ok());
         return sheet;
       },
       [=](double t, double angle) {
         const double r = 5 - t * shrink;
         return kern::Pt{3 * t + r * std::cos(angle), r * std::sin(angle), 10 * t};
       },
       10 * kSweepPi * (25 - 5 * shrink + shrink * shrink / 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kern::BodyPtr profile = c.profile(), path, out;
    ASSERT_TRUE(kern::LineEdge({0, 0, 0}, {3, 0, 10}, path).ok());
    kern::SweepOptions options;
    options.draftRadians = std::atan(slope);
    const kern::Outcome made = kern::SweepAlongPath(*profile, *path, options, out);
    ASSERT_TRUE(made.ok()) << made.text;
    const FacePieces faces(*out);
    double worst = 0;
    for (double t : {0.13, 0.5, 0.91})
      for (double angle : {-1.2, 0.3, 0.7}) worst = std::max(worst, faces.Distance(c.side(t, angle)));
    EXPECT_LT(worst, 1e-7);
    EXPECT_NEAR(SweepVolumeOf(*out), c.volume, 1e-6 * c.volume);
    const kern::BodyPtr reloaded = kerntest::Reloaded(*out);
    ASSERT_TRUE(reloaded);
    EXPECT_NEAR(SweepVolumeOf(*reloaded), c.volume, 1e-6 * c.volume);
  }
}

}  // namespace
