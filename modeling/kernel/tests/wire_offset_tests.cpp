// Planar wires of lines, arcs and splines offset as one chain: how many
// pieces of which shape each gap mode makes, that every piece lies at the
// distance on the asked side and that the pieces run on end to end; and
// the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "kernel/CurveEval.h"
#include "kernel/FacetBodies.h"
#include "kernel/Isolines.h"
#include "kernel/NurbsCurve.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"
#include "kernel/WireOffsets.h"

namespace {

using kern::PieceShape;
using kern::Pt;
using kern::WireGap;

constexpr double kWireOffsetPi = std::numbers::pi;
// The normal that settles the sides: seen from its tip, a positive distance moves a wire to the
// left of its run and a negative one to the right.
const Pt kUp{0, 0, 1};

double WireOffsetDistance(const Pt& a, const Pt& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

kern::BodyPtr WireOffsetPolyline(std::vector<Pt> points) {
  kern::BodyPtr out;
  EXPECT_TRUE(kern::PolylineWire(points, out).ok());
  return out;
}

// The arc about the centre of the radius from angle a0 to a1 (radians).
kern::BodyPtr WireOffsetArc(const Pt& centre, double radius, double a0, double a1) {
  kern::BodyPtr out;
  // With a ratio of 1 the ellipse is a circle, its angles counted from the x axis anticlockwise
  // about kUp. Centre (10, 5), radius 5 and angles from -pi/2 to 0 run from (10, 0) to (15, 5).
  EXPECT_TRUE(kern::EllipseEdge(centre, kUp, Pt{radius, 0, 0}, 1, a0, a1, out).ok());
  return out;
}

kern::BodyPtr Spline(std::vector<Pt> points) {
  kern::BodyPtr out;
  EXPECT_TRUE(kern::InterpolatedEdge(points, nullptr, nullptr, out).ok());
  return out;
}

// The distance from the point to the wire's edges, each clamped to its ends.
double DistanceToWire(kern::Body& wire, const Pt& p) {
  // Stays this large when no edge yields a closest point, so the caller's distance check fails
  // instead of passing by accident.
  double best = 1e300;
  for (const kern::Ref& edge : kern::Edges(wire)) {
    Pt foot, tangent, d, k;
    double t = 0;
    if (!kern::EdgeClosestPoint(edge, p, foot, tangent, t).ok()) continue;
    // Outside 0 to 1 the foot lies beyond the edge's end, so it is taken again at that end. The
    // middle of an arc rounding the corner (10, 0) is thus measured from the corner itself and
    // comes out at the offset distance.
    if (t < 0 || t > 1) kern::EdgeDerivatives(edge, std::clamp(t, 0.0, 1.0), foot, d, k);
    best = std::min(best, WireOffsetDistance(p, foot));
  }
  return best;
}

// One chain to offset. The parts come from a function, so each case builds its own bodies inside
// the loop, under its own trace.
struct Case {
  const char* what;
  std::vector<kern::BodyPtr> (*pieces)();
  double distance;
  WireGap gap;
  std::vector<PieceShape> shapes;  // empty: not checked
  Pt side;                         // near the middle of the first piece made
  // When set, the last piece must also end where the first starts.
  bool closed;
};

// The arc leaves (10, 0) in the line's own direction and bends left. With no corner between them,
// neither side opens a gap, and both gap modes give just two pieces.
std::vector<kern::BodyPtr> LineAndArc() {
  std::vector<kern::BodyPtr> v;
  v.push_back(WireOffsetPolyline({{0, 0, 0}, {10, 0, 0}}));
  v.push_back(WireOffsetArc({10, 5, 0}, 5, -kWireOffsetPi / 2, 0));
  return v;
}
// A left turn at (10, 0), so a negative distance lies outside the corner, where the two offset
// lines no longer meet and the gap mode decides.
std::vector<kern::BodyPtr> Corner() {
  std::vector<kern::BodyPtr> v;
  v.push_back(WireOffsetPolyline({{0, 0, 0}, {10, 0, 0}}));
  v.push_back(WireOffsetPolyline({{10, 0, 0}, {10, 10, 0}}));
  return v;
}
// The arc reaches (5, 5) heading up and the line leaves to the right. Here the positive side is
// the outside of the corner, while -1 falls inside, where the pieces are cut back and even Round
// adds no arc.
std::vector<kern::BodyPtr> ArcCorner() {
  std::vector<kern::BodyPtr> v;
  v.push_back(WireOffsetArc({0, 5, 0}, 5, -kWireOffsetPi / 2, 0));
  v.push_back(WireOffsetPolyline({{5, 5, 0}, {12, 5, 0}}));
  return v;
}
// The second spline is the first turned half round about (8, 0), so the chain runs through that
// point without a corner and rounding is expected to add no piece.
std::vector<kern::BodyPtr> Splines() {
  std::vector<kern::BodyPtr> v;
  v.push_back(Spline({{0, 0, 0}, {4, 1, 0}, {8, 0, 0}}));
  v.push_back(Spline({{8, 0, 0}, {12, -1, 0}, {16, 0, 0}}));
  return v;
}
// The spline sets off upwards from the line's end, again a left turn, so -1 is the outer side,
// here with a curve that has to be extended or joined by an arc.
std::vector<kern::BodyPtr> LineSplineCorner() {
  std::vector<kern::BodyPtr> v;
  v.push_back(WireOffsetPolyline({{0, 0, 0}, {10, 0, 0}}));
  v.push_back(Spline({{10, 0, 0}, {11, 5, 0}, {10, 10, 0}}));
  return v;
}
// Runs anticlockwise, so the inside is on the left and a positive distance shrinks it.
std::vector<kern::BodyPtr> WireOffsetSquare() {
  std::vector<kern::BodyPtr> v;
  v.push_back(WireOffsetPolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}}));
  return v;
}
// The same square run clockwise: the inside is now on the right, and shrinking it takes a negative
// distance.
std::vector<kern::BodyPtr> SquareTurningRight() {
  std::vector<kern::BodyPtr> v;
  v.push_back(WireOffsetPolyline({{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}, {0, 0, 0}}));
  return v;
}

TEST(WireOffsets, ChainsKeepTheirPiecesJoinedAtTheDistanceOnTheAskedSide) {
  // The side points follow from the gap mode. At the outer corner Extend carries the first line on
  // to (11, -1), so its middle is (5.5, -1); Round stops it at (10, -1), with the middle at (5,
  // -1), and puts an arc in between.
  const Case cases[] = {
      {"line and tangent arc, inside the bend", LineAndArc, 1, WireGap::Extend, {PieceShape::Line, PieceShape::Arc},
       {5, 1, 0}, false},
      {"line and tangent arc, outside", LineAndArc, -1, WireGap::Round, {PieceShape::Line, PieceShape::Arc},
       {5, -1, 0}, false},
      {"corner, pieces extended", Corner, -1, WireGap::Extend, {PieceShape::Line, PieceShape::Line}, {5.5, -1, 0},
       false},
      {"corner, gap rounded", Corner, -1, WireGap::Round, {PieceShape::Line, PieceShape::Arc, PieceShape::Line},
       {5, -1, 0}, false},
      {"arc meeting a line, inside the corner", ArcCorner, -1, WireGap::Round, {PieceShape::Arc, PieceShape::Line},
       {4.243, 0.757, 0}, false},
      {"arc meeting a line, outside the corner, rounded", ArcCorner, 1, WireGap::Round,
       {PieceShape::Arc, PieceShape::Arc, PieceShape::Line}, {2.828, 2.172, 0}, false},
      {"line and spline at a corner, outside, extended", LineSplineCorner, -1, WireGap::Extend,
       {PieceShape::Line, PieceShape::Curve}, {5.5, -1, 0}, false},
      {"line and spline at a corner, outside, rounded", LineSplineCorner, -1, WireGap::Round,
       {PieceShape::Line, PieceShape::Arc, PieceShape::Curve}, {5, -1, 0}, false},
      {"two splines", Splines, 0.5, WireGap::Extend, {PieceShape::Curve, PieceShape::Curve}, {4, 1.5, 0}, false},
      {"two splines, other side", Splines, -0.5, WireGap::Round, {PieceShape::Curve, PieceShape::Curve},
       {4, 0.5, 0}, false},
      {"closed square, inwards", WireOffsetSquare, 1, WireGap::Extend,
       {PieceShape::Line, PieceShape::Line, PieceShape::Line, PieceShape::Line}, {5, 1, 0}, true},
      {"closed square turning right, inwards", SquareTurningRight, -1, WireGap::Extend,
       {PieceShape::Line, PieceShape::Line, PieceShape::Line, PieceShape::Line}, {1, 5, 0}, true},
      {"closed square turning right, outwards, rounded", SquareTurningRight, 1, WireGap::Round, {}, {-1, 5, 0},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<kern::BodyPtr> parts = c.pieces();
    // Borrowed pointers in chain order; parts owns the bodies and has to outlive the join.
    std::vector<const kern::Body*> raw;
    for (const kern::BodyPtr& b : parts) raw.push_back(b.get());
    kern::BodyPtr wire;
    ASSERT_TRUE(kern::JoinWires(raw, wire).ok());
    std::vector<kern::WireOffsetPiece> out;
    const kern::Outcome done = kern::OffsetPlanarWire(*wire, kUp, c.distance, c.gap, out);
    ASSERT_TRUE(done.ok()) << done.text;
    ASSERT_FALSE(out.empty());
    if (!c.shapes.empty()) {
      std::vector<PieceShape> shapes;
      for (const auto& p : out) shapes.push_back(p.shape);
      EXPECT_EQ(shapes, c.shapes);
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
      // Only middles are held to the distance, because the ends of extended pieces lie further
      // off: the corner (11, -1) is 1.414 from the wire's (10, 0) for a distance of 1.
      EXPECT_NEAR(DistanceToWire(*wire, out[i].middle), std::abs(c.distance), 1e-4) << i;
      ASSERT_NE(out[i].edge, nullptr);
      if (i > 0) {
        // Checks position only; the pieces may still meet at an angle, as extended ones do.
        EXPECT_LT(WireOffsetDistance(out[i - 1].end, out[i].start), 1e-6) << "pieces run on " << i;
      }
    }
    if (c.closed) {
      EXPECT_LT(WireOffsetDistance(out.back().end, out.front().start), 1e-6);
    }
    // The first piece lies on the asked side.
    EXPECT_LT(WireOffsetDistance(out.front().middle, c.side), 1.0);
  }
}

// One edge alone, moved to the left for a positive distance.
TEST(WireOffsets, SingleEdgesMoveAcrossTheirTangent) {
  // Hides the Case of the chain tests inside this function; this one expects a single piece and
  // its middle.
  struct Case {
    const char* what;
    kern::BodyPtr (*make)();
    double distance;
    PieceShape shape;
    // For the arc, which runs anticlockwise, left is towards the centre: the radius drops from 5
    // to 4 and the middle from (0, 5) to (0, 4).
    Pt middle;
  } const cases[] = {
      {"line, left", [] { return WireOffsetPolyline({{0, 0, 0}, {10, 0, 0}}); }, 2, PieceShape::Line, {5, 2, 0}},
      {"line, right", [] { return WireOffsetPolyline({{0, 0, 0}, {10, 0, 0}}); }, -2, PieceShape::Line, {5, -2, 0}},
      {"arc, towards its centre", [] { return WireOffsetArc({0, 0, 0}, 5, 0, kWireOffsetPi); }, 1, PieceShape::Arc, {0, 4, 0}},
      {"spline", [] { return Spline({{0, 0, 0}, {4, 1, 0}, {8, 0, 0}}); }, 0.5, PieceShape::Curve, {4, 1.5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kern::BodyPtr body = c.make();
    const std::vector<kern::Ref> edges = kern::Edges(*body);
    ASSERT_EQ(edges.size(), 1u);
    kern::WireOffsetPiece piece;
    const kern::Outcome done = kern::OffsetEdgeInPlane(edges[0], kUp, c.distance, piece);
    ASSERT_TRUE(done.ok()) << done.text;
    EXPECT_EQ(piece.shape, c.shape);
    // A loose check that the piece is on the right side and about half way along; the exact
    // distance is left to the next line.
    EXPECT_LT(WireOffsetDistance(piece.middle, c.middle), 0.05);
    EXPECT_NEAR(DistanceToWire(*body, piece.middle), std::abs(c.distance), 1e-5);
    ASSERT_NE(piece.edge, nullptr);
  }
  kern::BodyPtr line = WireOffsetPolyline({{0, 0, 0}, {10, 0, 0}});
  kern::WireOffsetPiece piece;
  EXPECT_EQ(kern::OffsetEdgeInPlane(kern::Edges(*line)[0], kUp, 0, piece).error, kern::err::BadArgument);
  // A default reference names no edge, and that is reported as a stale reference, not as a bad
  // argument.
  EXPECT_EQ(kern::OffsetEdgeInPlane(kern::Ref{}, kUp, 1, piece).error, kern::err::StaleReference);
}

TEST(WireOffsets, RefusesWhatMakesNoFlatChain) {
  std::vector<kern::BodyPtr> corner = Corner();
  kern::BodyPtr wire;
  ASSERT_TRUE(kern::JoinWires({corner[0].get(), corner[1].get()}, wire).ok());
  // One list serves all the calls below, and its emptiness is checked once at the end.
  std::vector<kern::WireOffsetPiece> out;
  EXPECT_EQ(kern::OffsetPlanarWire(*wire, kUp, 0, WireGap::Extend, out).error, kern::err::BadArgument);
  EXPECT_EQ(kern::OffsetPlanarWire(*wire, kUp, NAN, WireGap::Extend, out).error, kern::err::BadArgument);
  EXPECT_EQ(kern::OffsetPlanarWire(*wire, Pt{0, 0, 0}, 1, WireGap::Extend, out).error, kern::err::BadArgument);
  // The wire reaches from x = 0 to x = 10, so it cannot lie in a plane across the x axis.
  EXPECT_EQ(kern::OffsetPlanarWire(*wire, Pt{1, 0, 0}, 1, WireGap::Extend, out).error, kern::err::BadArgument)
      << "the wire does not lie across that normal";
  // Shares no end with the first line, which runs along y = 0. Either step may refuse the pair: if
  // the join accepts it, the offset has to fail.
  const kern::BodyPtr apart = WireOffsetPolyline({{0, 5, 0}, {3, 5, 0}});
  kern::BodyPtr loose;
  if (kern::JoinWires({corner[0].get(), apart.get()}, loose).ok()) {
    EXPECT_FALSE(kern::OffsetPlanarWire(*loose, kUp, 1, WireGap::Extend, out).ok());
  }
  EXPECT_TRUE(out.empty()) << "nothing is written on failure";
}

}  // namespace
