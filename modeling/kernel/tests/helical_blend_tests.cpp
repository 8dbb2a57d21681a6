// Blends along a helical edge: a half round twisted about its flat side's
// middle (made here exactly, its profile carried by a pipe along the axis
// whose guide is a helix), its rim edges helices of radius 2 rising 1 per
// radian. The blend is one section swept by the screw and run on past the
// ends (square to the axis) until it clears the body: what it takes is
// then screwed onto itself, its slices across the axis alike, so that half
// a turn of the body loses half of what a turn of the swept section holds,
// the section's area weighted by the screw's speed across it: 2 pi / L *
// integral of (L^2 - r u) over it (u its depth from the edge towards the
// axis, L the helix's length per radian). A blend of a coil's edge whose
// end face leans over the plane across the edge is refused, and one the
// user stops while its sections are measured stops.
#include <gtest/gtest.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepGProp.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepLib.hxx>
#include <BRepOffsetAPI_MakePipeShell.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <GProp_GProps.hxx>
#include <Geom2d_Line.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "kernel/EllipticalBlend.h"
#include "kernel/Chamfers.h"
#include "kernel/Interrupt.h"
#include "kernel/MassProps.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"
#include "kernel/Windings.h"
#include "kernel/src/BlendMessages.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/EdgeContacts.h"
#include "kernel/src/HelicalSweep.h"
#include "sound_solid.h"

namespace {

constexpr double kHelicalPi = std::numbers::pi;
constexpr double kHelicalRadius = 2;
constexpr double kHelicalRise = 1;  // per radian

// The half round of radius 2 turned by `turns` about the z axis while it
// rises, counter-clockwise (right) or clockwise seen from above.
kern::BodyPtr TwistedHalfRound(double turns, bool right) {
  const double r = kHelicalRadius, c = kHelicalRise, angle = 2 * kHelicalPi * turns;
  BRepBuilderAPI_MakeWire profile;
  profile.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(-r, 0, 0), gp_Pnt(r, 0, 0)));
  profile.Add(BRepBuilderAPI_MakeEdge(GC_MakeArcOfCircle(gp_Pnt(r, 0, 0), gp_Pnt(0, r, 0), gp_Pnt(-r, 0, 0)).Value()));
  const TopoDS_Wire spine = BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(0, 0, c * angle)));
  const Handle(Geom2d_Line) line = new Geom2d_Line(gp_Pnt2d(0, 0), gp_Dir2d(right ? 1 : -1, c));
  TopoDS_Edge guide =
      BRepBuilderAPI_MakeEdge(line, new Geom_CylindricalSurface(gp_Ax3(gp::XOY()), 1), 0, std::hypot(1, c) * angle);
  EXPECT_TRUE(BRepLib::BuildCurves3d(guide, 1e-9, GeomAbs_C2, 14, 400));
  BRepOffsetAPI_MakePipeShell pipe(spine);
  pipe.SetMode(BRepBuilderAPI_MakeWire(guide).Wire(), Standard_False);
  pipe.SetTolerance(1e-7, 1e-7, 1e-6);
  pipe.SetMaxDegree(11);
  pipe.SetMaxSegments(200);
  pipe.Add(profile.Wire(), Standard_False, Standard_False);
  pipe.Build();
  EXPECT_TRUE(pipe.IsDone() && pipe.MakeSolid());
  TopoDS_Shape solid = pipe.Shape();
  GProp_GProps props;
  BRepGProp::VolumeProperties(solid, props);
  if (props.Mass() < 0) solid.Reverse();
  return kern::detail::MakeBody(solid);
}

// One of the rim's helical edges.
kern::Ref HelicalEdge(kern::Body& body) {
  for (const kern::Ref& edge : kern::Edges(body)) {
    const BRepAdaptor_Curve curve(TopoDS::Edge(kern::detail::Resolve(edge)));
    if (std::fabs(curve.Value(curve.LastParameter()).Z() - curve.Value(curve.FirstParameter()).Z()) > 1) return edge;
  }
  ADD_FAILURE() << "no helical edge";
  return {};
}

// In the plane across the edge (u towards the axis, v along the binormal,
// the corner at the origin) the flat face runs straight along u and the
// round is the ellipse u = r (1 - cos a), v = -(r L / c) sin a. The point of
// the ellipse at the chord from the corner, and the parameter there.
std::pair<double, double> HelicalOnRound(double a) {
  const double r = kHelicalRadius, c = kHelicalRise, L = std::hypot(r, c);
  return {r * (1 - std::cos(a)), -r * L / c * std::sin(a)};
}
double HelicalRoundAtChord(double chord) {
  double lo = 0, hi = 1;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    const auto [u, v] = HelicalOnRound(mid);
    (std::hypot(u, v) < chord ? lo : hi) = mid;
  }
  return lo;
}

// What a turn of the section bounded by the outline takes (its
// curved sides finely divided).
double HelicalTakenPerTurn(const std::vector<std::pair<double, double>>& outline) {
  const double r = kHelicalRadius, c = kHelicalRise, L = std::hypot(r, c);
  double area = 0, moment = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const auto [u0, v0] = outline[i];
    const auto [u1, v1] = outline[(i + 1) % outline.size()];
    const double cross = u0 * v1 - u1 * v0;
    area += cross / 2;
    moment += (u0 + u1) * cross / 6;
  }
  return 2 * kHelicalPi / L * std::fabs(L * L * area - r * moment);
}

// The section of a chamfer by points or an elliptical blend of legs d on
// the flat face and e on the round: the flat face's contact (d, 0), the
// round's at the chord e, the chord or the quarter ellipse between them,
// and the round back to the corner. Past the centre of the bend (d beyond
// r + c^2 / r) the flat face's section is also that of the sections'
// envelope: the screw carries a point (u, v) of the plane across the edge
// onto the flat face where u = r + (c v / L) cot(r v / (c L)) (the fold
// line u = r + c^2 / r at v = 0), and the side between it and the contact
// runs outside the body. The section then follows that curve from the fold
// line to where it meets the side.
std::vector<std::pair<double, double>> HelicalOutline(double d, double e, bool elliptical) {
  constexpr int kPieces = 4000;
  const double r = kHelicalRadius, c = kHelicalRise, L = std::hypot(r, c), fold = r + c * c / r;
  const double a = HelicalRoundAtChord(e);
  const auto [u2, v2] = HelicalOnRound(a);
  // The side from the flat face's contact (s = 0) to the round's (s = 1).
  std::function<std::pair<double, double>(double)> side = [&, u2 = u2, v2 = v2](double s) {
    return std::pair{d + (u2 - d) * s, v2 * s};
  };
  if (elliptical) {
    // The tangents at the contacts meet at the pole on the flat face's line.
    const double tu = r * std::sin(a), tv = -r * L / c * std::cos(a);
    const double pole = u2 - v2 / tv * tu;
    const std::pair<double, double> centre{d + u2 - pole, v2};
    side = [=](double s) {
      const double t = kHelicalPi / 2 * s;
      return std::pair{centre.first + (d - centre.first) * std::cos(t) + (u2 - centre.first) * std::sin(t),
                       centre.second + (0 - centre.second) * std::cos(t) + (v2 - centre.second) * std::sin(t)};
    };
  }
  const auto onFlat = [&](double v) { return v == 0 ? fold : r + c * v / L / std::tan(r * v / (c * L)); };
  double from = 0;
  std::vector<std::pair<double, double>> outline{{0, 0}};
  if (d <= fold) {
    outline.emplace_back(d, 0);
  } else {
    double hi = 1;
    for (int i = 0; i < 200; ++i) {
      const double mid = (from + hi) / 2;
      const auto [u, v] = side(mid);
      (u > onFlat(v) ? from : hi) = mid;
    }
    const double vx = side(from).second;
    for (int k = 0; k < kPieces; ++k) outline.emplace_back(onFlat(vx * k / kPieces), vx * k / kPieces);
  }
  for (int k = 0; k < kPieces; ++k) outline.push_back(side(from + (1 - from) * k / kPieces));
  for (int k = kPieces; k > 0; --k) outline.push_back(HelicalOnRound(a * k / kPieces));
  return outline;
}

double HelicalVolumeOf(const kern::Body& body) {
  double v = -1;
  EXPECT_TRUE(kern::Volume(body, 1e-10, v).ok());
  return v;
}

struct HelicalCase {
  std::string name;
  bool right, elliptical;
  double d, e;  // on the flat face, on the round
  double turns = 0.5;
};

// Past the centre of the bend, r + c^2 / r = 2.5 along the flat face, the
// blend's side leaves the body through the flat face just short of it. The
// round's contact at 1 or 1.4 lies 0.89 or 1.25 beyond its corner along
// the axis, past the end face from places within 0.15 of the edge's rise
// of its ends; at 1.4 it lies a quarter of a turn round the axis from the
// corner, so that the section is closed round the round outside the body.
// Just short of the centre the flat face leans nearly into the plane
// across the edge, and an elliptical side leaving it tangentially runs
// close to it for a long way. Round the round by 1.55, the section run on
// past the lower end is clear of the body seven steps past it but for its
// round's contact, still on the round just above the end. Just past the
// centre a chamfer's side runs outside the body very close to the flat
// face (within 6.6e-5 at 2.55) before it leaves through it. Within 0.005
// of the centre the flat face meets the plane across the edge 0.23 degrees
// off it, so that its contact's place in that plane moves by far more
// than the face's own error. Along 1.5 turns, 2.3 along the flat face
// (leaning 9.9 degrees off that plane), the cuts at the finer resolutions
// pass every check but take 1.1e-4 too much.
TEST(KernelHelicalBlend, HalfATurnLosesHalfATurnOfTheSweptSection) {
  const HelicalCase cases[] = {
      {"chamfer by points, right-handed", true, false, 0.3, 0.3},
      {"elliptical, left-handed", false, true, 0.5, 0.5},
      {"chamfer by points past the centre, far round the round, right-handed", true, false, 3, 1.4},
      {"chamfer by points just past the centre, right-handed", true, false, 2.55, 0.3},
      {"chamfer by points within 0.005 of the centre, right-handed", true, false, 2.495, 0.3},
      {"elliptical past the centre, left-handed", false, true, 3, 1},
      {"elliptical just short of the centre, right-handed", true, true, 2.4, 1.2},
      {"elliptical far round the round, its contact just inside the end, right-handed", true, true, 0.5, 1.55},
      {"elliptical nearer the centre along one and a half turns, right-handed", true, true, 2.3, 1.4, 1.5},
  };
  for (const HelicalCase& c : cases) {
    kern::BodyPtr body = TwistedHalfRound(c.turns, c.right), out;
    const kern::Ref edge = HelicalEdge(*body);
    const long setUp = kern::detail::ProjectorsSetUp();
    const kern::Outcome made = c.elliptical ? kern::EllipticalBlend(*body, {{edge, c.d, c.e}}, out)
                                            : kern::VariableBevel(*body, edge, {{0, c.d, c.e}}, out);
    ASSERT_TRUE(made.ok()) << c.name << ": " << made.text;
    // The sections' contacts are searched on the edge's two faces: one
    // projector each for the whole blend (not one per contact).
    EXPECT_LE(kern::detail::ProjectorsSetUp() - setUp, 2) << c.name;
    kerntest::ExpectSoundSolid(*out);
    const double expected = HelicalTakenPerTurn(HelicalOutline(c.d, c.e, c.elliptical)) * c.turns;
    EXPECT_NEAR(HelicalVolumeOf(*body) - HelicalVolumeOf(*out), expected, 1e-6 * expected) << c.name;
  }
}

// At the centre itself the flat face lies along the plane across the edge
// and the contact there has no place in it: refused saying so, the body as
// it was.
TEST(KernelHelicalBlend, ADistanceEndingWhereTheFaceLiesAlongThePlaneIsRefusedSayingSo) {
  kern::BodyPtr body = TwistedHalfRound(0.5, true), bevelled, blended;
  const double before = HelicalVolumeOf(*body);
  const kern::Ref edge = HelicalEdge(*body);
  for (const kern::Outcome& made : {kern::VariableBevel(*body, edge, {{0, 2.5, 0.3}}, bevelled),
                                    kern::EllipticalBlend(*body, {{edge, 2.5, 0.3}}, blended)}) {
    EXPECT_EQ(made.error, kern::err::NotDone);
    EXPECT_EQ(made.text, kern::detail::kHelixContactTouches);
  }
  EXPECT_EQ(bevelled, nullptr);
  EXPECT_EQ(blended, nullptr);
  EXPECT_DOUBLE_EQ(HelicalVolumeOf(*body), before);
}

// A 1 x 1 square swept along half a turn of a helix (radius 5, pitch 4) as
// the sweep tool sweeps it: the square stands in the plane through the
// axis, which leans 7.3 degrees off the plane across the path, and so do
// the coil's end faces off the planes across its long edges.
kern::BodyPtr LeaningCoil() {
  kern::BodyPtr path, coil;
  EXPECT_TRUE(kern::HelixEdge({0, 0, 0}, {0, 0, 2}, {1, 0, 0}, 5, 4, true, path).ok());
  BRepBuilderAPI_MakePolygon square(gp_Pnt(4.5, 0, -0.5), gp_Pnt(5.5, 0, -0.5), gp_Pnt(5.5, 0, 0.5),
                                    gp_Pnt(4.5, 0, 0.5), Standard_True);
  const kern::BodyPtr profile = kern::detail::MakeBody(BRepBuilderAPI_MakeFace(square.Wire()).Face());
  EXPECT_TRUE(kern::SweepAlongPath(*profile, *path, {}, coil).ok());
  return coil;
}

// The coil's long edge from the square's corner.
kern::Ref LongEdgeFrom(kern::Body& coil, const gp_Pnt& corner) {
  for (const kern::Ref& edge : kern::Edges(coil)) {
    const BRepAdaptor_Curve curve(TopoDS::Edge(kern::detail::Resolve(edge)));
    const gp_Pnt a = curve.Value(curve.FirstParameter()), b = curve.Value(curve.LastParameter());
    if (std::fabs(b.Z() - a.Z()) > 1.5 && std::min(a.Distance(corner), b.Distance(corner)) < 1e-6) return edge;
  }
  ADD_FAILURE() << "no long edge";
  return kern::Ref{};
}

// At an end of the leaning coil the plane across the edge leaves a face
// beside it before it reaches the blend's distance; a little way in, the
// sections are sound. Refused saying so, not that the distance reaches past
// the face (the faces are 1 across).
TEST(KernelHelicalBlend, CoilEndsLeaningOverThePlaneAcrossTheEdgeAreRefusedSayingSo) {
  kern::BodyPtr coil = LeaningCoil();
  ASSERT_TRUE(coil);
  const double before = HelicalVolumeOf(*coil);
  // The inner lower edge bevelled by points (its faces at the end could not
  // be measured), the outer upper one blended (its distance was said to
  // reach past the face).
  const kern::Ref inner = LongEdgeFrom(*coil, {4.5, 0, -0.5}), outer = LongEdgeFrom(*coil, {5.5, 0, 0.5});
  kern::BodyPtr bevelled, blended;
  for (const kern::Outcome& made : {kern::VariableBevel(*coil, inner, {{0, 0.2, 0}}, bevelled),
                                    kern::EllipticalBlend(*coil, {{outer, 0.2, 0.2}}, blended)}) {
    EXPECT_EQ(made.error, kern::err::NotDone);
    EXPECT_EQ(made.text, kern::kBlendEndLeans);
  }
  EXPECT_EQ(bevelled, nullptr);
  EXPECT_EQ(blended, nullptr);
  EXPECT_DOUBLE_EQ(HelicalVolumeOf(*coil), before);
}

// The same refusals take over a thousand searches of the faces each, and
// the user's interrupt is asked while the sections are measured: answered
// yes at the asked time, the construction stops then, the check not asked
// again (the shell's takes the key it answers to), the coil left as it was.
// A stop held past its construction would stop the next row before its
// first ask.
int gHelicalAsks = 0, gHelicalStopAt = 0;

TEST(KernelHelicalBlend, TheUsersInterruptStopsTheSectionsWhereAsked) {
  kern::BodyPtr coil = LeaningCoil();
  ASSERT_TRUE(coil);
  const double before = HelicalVolumeOf(*coil);
  const kern::Ref inner = LongEdgeFrom(*coil, {4.5, 0, -0.5}), outer = LongEdgeFrom(*coil, {5.5, 0, 0.5});
  struct Row {
    const char* name;
    bool elliptical;
    int stopAt;
  } const rows[] = {
      {"bevel by points, at its first ask", false, 1},
      {"bevel by points, at its 300th ask", false, 300},
      {"elliptical blend, at its 300th ask", true, 300},
  };
  for (const Row& row : rows) {
    gHelicalAsks = 0, gHelicalStopAt = row.stopAt;
    kern::SetInterruptCheck([] { return ++gHelicalAsks >= gHelicalStopAt; });
    kern::BodyPtr out;
    const kern::Outcome made = row.elliptical ? kern::EllipticalBlend(*coil, {{outer, 0.2, 0.2}}, out)
                                              : kern::VariableBevel(*coil, inner, {{0, 0.2, 0}}, out);
    kern::SetInterruptCheck(nullptr);
    EXPECT_EQ(made.error, kern::err::Interrupted) << row.name << ": " << made.text;
    EXPECT_EQ(gHelicalAsks, row.stopAt) << row.name;
    EXPECT_EQ(out, nullptr) << row.name;
  }
  EXPECT_DOUBLE_EQ(HelicalVolumeOf(*coil), before);
}

}  // namespace
