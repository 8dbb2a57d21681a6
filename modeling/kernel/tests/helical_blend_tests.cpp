// Blends along a helical edge: a half round twisted about its flat side's
// middle (made here exactly, its profile carried by a pipe along the axis
// whose guide is a helix), its rim edges helices of radius 2 rising 1 per
// radian. The blend is one section swept by the screw and run on past the
// ends (square to the axis) until it clears the body: what it takes is
// then screwed onto itself, its slices across the axis alike, so that half
// a turn of the body loses half of what a turn of the swept section holds,
// the section's area weighted by the screw's speed across it: 2 pi / L *
// integral of (L^2 - r u) over it (u its depth from the edge towards the
// axis, L the helix's length per radian). A coil swept along a helix, its
// square carried by the screw, is blended along its long edges up to its
// end faces; on one swept with the pipe's own frame (its edges off helices)
// a blend whose end face leans over the plane across the edge is refused,
// and one the user stops while its sections are measured stops.
#include <gtest/gtest.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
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
#include <TopExp_Explorer.hxx>
#include <math.hxx>
#include <math_Vector.hxx>
#include <gp_Lin.hxx>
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

// The pipe built and closed into a solid, turned outwards.
kern::BodyPtr SolidOfPipe(BRepOffsetAPI_MakePipeShell& pipe) {
  pipe.Build();
  EXPECT_TRUE(pipe.IsDone() && pipe.MakeSolid());
  TopoDS_Shape solid = pipe.Shape();
  GProp_GProps props;
  BRepGProp::VolumeProperties(solid, props);
  if (props.Mass() < 0) solid.Reverse();
  return kern::detail::MakeBody(solid);
}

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
  return SolidOfPipe(pipe);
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

// The helical edge's lower end.
gp_Pnt LowerEnd(const kern::Ref& edge) {
  const BRepAdaptor_Curve curve(TopoDS::Edge(kern::detail::Resolve(edge)));
  const gp_Pnt first = curve.Value(curve.FirstParameter()), last = curve.Value(curve.LastParameter());
  return last.Z() < first.Z() ? last : first;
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

// A polygon's signed area and its first moment in u.
std::pair<double, double> AreaAndMoment(const std::vector<std::pair<double, double>>& outline) {
  double area = 0, moment = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const auto [u0, v0] = outline[i];
    const auto [u1, v1] = outline[(i + 1) % outline.size()];
    const double cross = u0 * v1 - u1 * v0;
    area += cross / 2;
    moment += (u0 + u1) * cross / 6;
  }
  return {area, moment};
}

// What a turn of the section bounded by the outline takes (its
// curved sides finely divided).
double HelicalTakenPerTurn(const std::vector<std::pair<double, double>>& outline) {
  const double r = kHelicalRadius, c = kHelicalRise, L = std::hypot(r, c);
  const auto [area, moment] = AreaAndMoment(outline);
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
// line to where it meets the side (sideFrom: the v there, 0 short of the
// centre). Each curved side in so many pieces.
std::vector<std::pair<double, double>> HelicalOutline(double d, double e, bool elliptical, double* sideFrom = nullptr,
                                                     int pieces = 4000) {
  const double r = kHelicalRadius, c = kHelicalRise, L = std::hypot(r, c), fold = r + c * c / r;
  const double a = HelicalRoundAtChord(e);
  const std::pair<double, double> onRound = HelicalOnRound(a);
  const double u2 = onRound.first, v2 = onRound.second;
  // The side from the flat face's contact (s = 0) to the round's (s = 1).
  std::function<std::pair<double, double>(double)> side = [&](double s) {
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
  if (sideFrom) *sideFrom = 0;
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
    if (sideFrom) *sideFrom = vx;
    for (int k = 0; k < pieces; ++k) outline.emplace_back(onFlat(vx * k / pieces), vx * k / pieces);
  }
  for (int k = 0; k < pieces; ++k) outline.push_back(side(from + (1 - from) * k / pieces));
  for (int k = pieces; k > 0; --k) outline.push_back(HelicalOnRound(a * k / pieces));
  return outline;
}

double HelicalVolumeOf(const kern::Body& body) {
  double v = -1;
  EXPECT_TRUE(kern::Volume(body, 1e-10, v).ok());
  return v;
}

// Of the half round's edge from the corner (at the body's lower end, on
// the x axis; the body turning counter-clockwise as it rises, or
// clockwise): 1 where the round's section across the edge runs down the
// axis from the corner, -1 where up (HelicalOutline puts the round at
// v < 0, v along the binormal).
double HelicalRoundDown(const gp_Pnt& corner, bool right) {
  const double c = kHelicalRise, sense = right ? 1 : -1;
  const double at = std::atan2(corner.Y(), corner.X()) + (corner.X() > 0 ? 1e-3 : -1e-3);
  const gp_Vec velocity(-sense * corner.Y(), sense * corner.X(), c);
  const gp_Pnt q(kHelicalRadius * std::cos(at), kHelicalRadius * std::sin(at), corner.Z());
  const auto across = [&](double angle) {
    const double turn = sense * angle;
    const gp_Pnt p(q.X() * std::cos(turn) - q.Y() * std::sin(turn), q.X() * std::sin(turn) + q.Y() * std::cos(turn),
                   q.Z() + c * angle);
    return gp_Vec(corner, p).Dot(velocity);
  };
  double lo = -0.5, hi = 0.5;
  const bool rising = across(hi) > across(lo);
  for (int i = 0; i < 100; ++i) {
    const double mid = (lo + hi) / 2;
    ((across(mid) < 0) == rising ? lo : hi) = mid;
  }
  return c * (lo + hi) / 2 < 0 ? 1 : -1;
}

// The fraction of the edge's parameter, along its own direction, at which
// the edge (rising or falling steadily) stands at the height z.
double FractionAtHeight(const TopoDS_Edge& along, const BRepAdaptor_Curve& curve, double z) {
  const double f = curve.FirstParameter(), l = curve.LastParameter();
  const bool upwards = curve.Value(l).Z() > curve.Value(f).Z();
  double lo = f, hi = l;
  for (int i = 0; i < 100; ++i) {
    const double mid = (lo + hi) / 2;
    ((curve.Value(mid).Z() < z) == upwards ? lo : hi) = mid;
  }
  const double t = (lo + hi) / 2;
  return along.Orientation() == TopAbs_REVERSED ? (l - t) / (l - f) : (t - f) / (l - f);
}

// What a chamfer by points whose distances change along the half round's
// edge from the corner (the law's fractions of the edge's parameter along
// its own direction, found on the edge by the corner's height; straight on
// past the ends as they leave them, or held past the foot or the top) takes
// along the turns: the integral over the places of the section across the
// edge of the volume a radian of the screw sweeps from each of its points,
// (L^2 - r u) / L, over the part of it that lies between the body's end
// faces (square to the axis: the point (u, v) of the place t lies at the
// height c t + down v r / L). The part changes smoothly but where an end
// passes a corner of the section's outline (its corner, its side's ends),
// at the ends themselves and at the law's points: Simpson's rule between
// those places.
double HelicalChangingTakes(const kern::Ref& edge, const gp_Pnt& corner, const std::vector<kern::BevelAt>& law,
                            double turns, double down, std::pair<bool, bool> held = {false, false}) {
  const double r = kHelicalRadius, c = kHelicalRise, L = std::hypot(r, c);
  const double angle = 2 * kHelicalPi * turns, top = c * angle;
  const TopoDS_Edge along = TopoDS::Edge(kern::detail::Resolve(edge));
  const BRepAdaptor_Curve curve(along);
  const double f = curve.FirstParameter(), l = curve.LastParameter();
  const bool reversed = along.Orientation() == TopAbs_REVERSED;
  const auto lawAt = [&](double at) {
    const double s = FractionAtHeight(along, curve, corner.Z() + c * at);
    const auto onBoth = [](const kern::BevelAt& p) { return std::pair{p.distance, p.right > 0 ? p.right : p.distance}; };
    std::size_t i = 0;
    while (i + 2 < law.size() && s > law[i + 1].fraction) ++i;
    const double w = (s - law[i].fraction) / (law[i + 1].fraction - law[i].fraction);
    const auto [d0, e0] = onBoth(law[i]);
    const auto [d1, e1] = onBoth(law[i + 1]);
    return std::pair{d0 + (d1 - d0) * w, e0 + (e1 - e0) * w};
  };
  const auto distancesAt = [&](double at) {
    if (at >= 0 && at <= angle) return lawAt(at);
    const double end = at < 0 ? 0 : angle, in = at < 0 ? 1e-3 : angle - 1e-3;
    const auto [d, e] = lawAt(end);
    if (at < 0 ? held.first : held.second) return std::pair{d, e};
    const auto [dIn, eIn] = lawAt(in);
    const double over = (at - end) / (end - in);
    return std::pair{d + (d - dIn) * over, e + (e - eIn) * over};
  };
  const auto height = [&](double v) { return down * v * r / L; };
  // What a radian sweeps of the section at the place, between the ends.
  const auto between = [&](double at) {
    const auto [d, e] = distancesAt(at);
    auto outline = HelicalOutline(d, e, false);
    for (const double sense : {1.0, -1.0}) {  // below the top, above the foot
      const auto beyond = [&](const std::pair<double, double>& p) {
        return sense * (c * at + height(p.second)) - (sense > 0 ? top : 0);
      };
      std::vector<std::pair<double, double>> kept;
      for (std::size_t i = 0; i < outline.size(); ++i) {
        const auto &a = outline[i], &b = outline[(i + 1) % outline.size()];
        const double pa = beyond(a), pb = beyond(b);
        if (pa <= 0) kept.push_back(a);
        if ((pa <= 0) != (pb <= 0)) {
          const double t = pa / (pa - pb);
          kept.emplace_back(a.first + (b.first - a.first) * t, a.second + (b.second - a.second) * t);
        }
      }
      outline = std::move(kept);
    }
    const std::pair<double, double> held = AreaAndMoment(outline);
    return std::fabs(L * L * held.first - r * held.second) / L;
  };
  // Where each end passes the section's corner, its side's start and its
  // round's contact.
  std::vector<double> breaks;
  for (const double end : {0.0, top})
    for (int k = 0; k < 3; ++k) {
      const auto heightOf = [&](double at) {
        const auto [d, e] = distancesAt(at);
        double from = 0;
        HelicalOutline(d, e, false, &from, 0);
        return k == 0 ? 0.0 : height(k == 1 ? from : HelicalOnRound(HelicalRoundAtChord(e)).second);
      };
      double lo = end / c - 3, hi = end / c + 3;
      for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        (c * mid + heightOf(mid) < end ? lo : hi) = mid;
      }
      breaks.push_back((lo + hi) / 2);
    }
  breaks.insert(breaks.end(), {0.0, angle});  // the ends, where the law is held past them
  for (const kern::BevelAt& p : law) {  // and the law's own bends
    const double t = reversed ? l - p.fraction * (l - f) : f + p.fraction * (l - f);
    if (const double at = (curve.Value(t).Z() - corner.Z()) / c; at > 1e-9 && at < angle - 1e-9) breaks.push_back(at);
  }
  std::sort(breaks.begin(), breaks.end());
  constexpr int kSteps = 16;  // per piece
  double taken = 0;
  for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
    const double h = (breaks[i + 1] - breaks[i]) / kSteps;
    if (h > 1e-12)
      for (int k = 0; k <= kSteps; ++k) taken += (k == 0 || k == kSteps ? 1 : k % 2 ? 4 : 2) * h / 3 * between(breaks[i] + h * k);
  }
  return taken;
}

struct HelicalCase {
  std::string name;
  bool right, elliptical;
  double d, e;  // on the flat face, on the round
  double turns = 0.5;
  double toD = 0, toE = 0;  // at the edge's other end, where they change along it
  double midD = 0, midE = 0;  // where the law bends between its ends
  bool heldAtTop = false;     // held past the body's upper end, where run on they would reach the centre
  double midAt = 0.5;         // the fraction of the edge the law bends at
  bool heldAtFoot = false;    // held past the body's lower end so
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
// pass every check but take 1.1e-4 too much. Along one turn, 2.44 along
// the flat face and 0.7 round the round, the booleans' intersection of the
// region's arc with the round, both spline faces, walked along their
// contact for four minutes at the relaxed resolution (and no cut passed
// the checks); the region is taken without intersecting the faces where it
// only touches them. A chamfer whose distances change past the centre, or
// near it where a helix through a section comes round to it, takes each
// place's section square to the axis from the sections across the edge its
// points lie in (refused before; each place's own section screwed into
// that plane was 9.4% off along the quarter turn), also where the law bends
// halfway (refused before; lofted through the bend, 2.4e-5 off; with the
// lofts ended about the bend, up to 8.9e-7 off) and where it is held past
// an end (refused before), left-handed with the law rising (the reference
// took the round's section across the edge to run up the axis, as it does
// on a right-handed body, where it runs down: 9% off): what it takes is
// the integral over the places of what the screw sweeps from the part of
// each section across the edge between the end faces. Just past the
// centre, run on straight past the end nearer it, the contacts of the
// places beside that end are interpolated from distances on the middle's
// side of one that has none (refused before: held there, cut into
// nothing). A law bending near the centre along a quarter turn, held past
// its upper end, whose stretches were lofted through places 0.075 apart,
// took 1.8e-4 too much.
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
      {"elliptical near the centre along one turn, right-handed", true, true, 2.44, 0.7, 1},
      {"chamfer by points 2.7/0.3 -> 3/0.5 past the centre along a quarter turn, right-handed", true, false, 2.7, 0.3,
       0.25, 3, 0.5},
      {"chamfer by points 2.3/0.3 -> 2.4/0.3 near the centre along a quarter turn, right-handed", true, false, 2.3, 0.3,
       0.25, 2.4, 0.3},
      {"chamfer by points 2.85/0.3, 3.1/0.4 halfway, 2.85/0.3 past the centre along a quarter turn, right-handed", true,
       false, 2.85, 0.3, 0.25, 2.85, 0.3, 3.1, 0.4},
      {"chamfer by points 2.6/0.3, 2.9/0.45 halfway, 3.1/0.4 along 0.2 of a turn, held past its upper end, left-handed",
       false, false, 2.6, 0.3, 0.2, 3.1, 0.4, 2.9, 0.45, true},
      {"chamfer by points 2.5476/0.5326 -> 2.69/0.4394 just past the centre, run on straight past the end nearer it, "
       "right-handed",
       true, false, 2.547647193, 0.5326028717, 0.5, 2.690022577, 0.4393658505},
      {"chamfer by points 2.5679/0.4629, 2.953/0.3417 at 0.5072, 2.8503/0.418 along a quarter turn, held past its "
       "upper end, right-handed",
       true, false, 2.567920648, 0.4628987864, 0.25, 2.850282221, 0.4180437143, 2.952990469, 0.3417331618, true,
       0.5072159782},
      // Held past its lower end and bending, the lofts' sections, 0.06 apart
      // with 12 samples a broken side, took 1.8e-5 of it too much.
      {"chamfer by points 2.88/0.33, 2.98/0.33 at 0.6, 2.6/0.6 along 0.2 of a turn, held past its lower end, "
       "right-handed",
       true, false, 2.88, 0.33, 0.2, 2.6, 0.6, 2.98, 0.33, false, 0.6, true},
      // Bending short of the centre, held nowhere: its lofts' places 0.06
      // apart took 1.8e-6 of it too much.
      {"chamfer by points 2.27/0.45, 2.36/0.61 at 0.55, 1.7/0.31 along 0.2 of a turn, left-handed", false, false, 2.27,
       0.45, 0.2, 1.7, 0.31, 2.36, 0.61, false, 0.55},
      // Past the centre all along, held nowhere: the booleans missed its
      // region whole, and it was refused as leaving the body as it was.
      {"chamfer by points 2.9/0.38 -> 2.64/0.27 past the centre along 0.2 of a turn, left-handed", false, false, 2.9,
       0.38, 0.2, 2.64, 0.27},
  };
  for (const HelicalCase& c : cases) {
    kern::BodyPtr body = TwistedHalfRound(c.turns, c.right), out;
    const kern::Ref edge = HelicalEdge(*body);
    const long setUp = kern::detail::ProjectorsSetUp();
    std::vector<kern::BevelAt> law{{0, c.d, c.e}};
    if (c.midD > 0) law.push_back({c.midAt, c.midD, c.midE});
    if (c.toD > 0) law.push_back({1, c.toD, c.toE});
    const kern::Outcome made = c.elliptical ? kern::EllipticalBlend(*body, {{edge, c.d, c.e}}, out)
                                            : kern::VariableBevel(*body, edge, law, out);
    ASSERT_TRUE(made.ok()) << c.name << ": " << made.text;
    // The sections' contacts are searched on the edge's two faces: one
    // projector each for the whole blend (not one per contact); held past
    // the lower end and bending, each face is searched both into it and
    // beside the edge, a projector each way.
    EXPECT_LE(kern::detail::ProjectorsSetUp() - setUp, c.heldAtFoot ? 4 : 2) << c.name;
    kerntest::ExpectSoundSolid(*out);
    double expected = HelicalTakenPerTurn(HelicalOutline(c.d, c.e, c.elliptical)) * c.turns;
    if (c.toD > 0) {
      const gp_Pnt corner = LowerEnd(edge);
      expected =
          HelicalChangingTakes(edge, corner, law, c.turns, HelicalRoundDown(corner, c.right),
                               {c.heldAtFoot, c.heldAtTop});
    }
    EXPECT_NEAR(HelicalVolumeOf(*body) - HelicalVolumeOf(*out), expected, 1e-6 * expected) << c.name;
  }
}

// At the centre itself the flat face lies along the plane across the edge
// and the contact there has no place in it: refused saying so, the body as
// it was. So is a law passing the centre, though none of its places may
// land on it (made with its contacts interpolated across it, 2.4 to 2.7
// took 2.1e-6 too much along a quarter turn).
TEST(KernelHelicalBlend, ADistanceEndingWhereTheFaceLiesAlongThePlaneIsRefusedSayingSo) {
  kern::BodyPtr body = TwistedHalfRound(0.5, true), quarter = TwistedHalfRound(0.25, true), bevelled, blended, passing;
  const double before = HelicalVolumeOf(*body), quarterBefore = HelicalVolumeOf(*quarter);
  const kern::Ref edge = HelicalEdge(*body);
  for (const kern::Outcome& made :
       {kern::VariableBevel(*body, edge, {{0, 2.5, 0.3}}, bevelled), kern::EllipticalBlend(*body, {{edge, 2.5, 0.3}}, blended),
        kern::VariableBevel(*quarter, HelicalEdge(*quarter), {{0, 2.4, 0.3}, {1, 2.7, 0.3}}, passing)}) {
    EXPECT_EQ(made.error, kern::err::NotDone);
    EXPECT_EQ(made.text, kern::detail::kHelixContactTouches);
  }
  EXPECT_EQ(bevelled, nullptr);
  EXPECT_EQ(blended, nullptr);
  EXPECT_EQ(passing, nullptr);
  EXPECT_DOUBLE_EQ(HelicalVolumeOf(*body), before);
  EXPECT_DOUBLE_EQ(HelicalVolumeOf(*quarter), quarterBefore);
}

// Held past the top of a right-handed body whose distance there lies just
// past where the flat face lies along the plane across the edge (a run on
// would pass it), a chamfer's sections square to the axis are broken at
// that end and its side runs within the booleans' resolutions of the face
// for a long way: the cut took nothing, and was refused as leaving the
// body as it was, which told the user nothing and named no edge. Along 0.3
// of a turn, a law bending between ends 2.603 / 0.354 and 3.009 / 0.548
// (the chamfer would take 1.9 of the body's 11.84) was cut taking all of
// the body, and refused as the distances reaching across all of it, which
// they do not (with its stretches lofted through places closer together
// it is made; cut again at the relaxed resolution the booleans missed its
// region whole, and its halves either side of the plane square to the
// axis take what its sections take: made). Along 0.4 of a turn, a law past
// the centre bending between its ends (nothing held) was cut taking 2.3174
// where its sections take 2.3022, the cut merging vertices 1e-2 apart, and
// the checker passed it. Along 0.2 of a turn, held past its foot and
// bending between its ends, the cut merged vertices 7e-3 apart beside the
// round where the bend's break stops following its crease. Along 0.3 of a
// turn, left-handed, bending between its ends, the sides taken from past
// their left contacts, the cut merged vertices 2e-2 apart across the short
// loft from where a crease meets the sides' start. Each refused saying why
// the blend could not be cut there, naming the edge, the body as it was,
// or made taking what its sections take; those with no refusal must be
// made.
TEST(KernelHelicalBlend, AWrongCutOfARegionBrokenAtItsCreasesIsRefusedSayingSo) {
  const struct {
    const char* name;
    double turns;
    std::vector<kern::BevelAt> law;
    const char* refusal;
    std::pair<bool, bool> held;  // the reference's distances held past the foot, the top
    bool right = true;  // the body right-handed
  } cases[] = {
      {"held past the top, the cut taking nothing", 0.25, {{0, 2.51, 0.5}, {1, 2.69, 0.44}},
       kern::detail::kHelixCutNotClosed, {false, true}},
      {"bending between its ends, once cut taking the whole body", 0.3,
       {{0, 2.603068116, 0.3537578023}, {0.487594972, 2.886996556, 0.4961842236}, {1, 3.008914152, 0.5480701557}},
       nullptr, {false, false}},
      // Cut merging its vertices while its short lofts take two steps, and
      // made again with three (given to two digits, cut so while its places
      // lay farther apart).
      {"past the centre bending between its ends, once cut taking too much", 0.4,
       {{0, 2.950322693, 0.3587245128}, {0.4303774424, 2.835929698, 0.5853220541}, {1, 3.070427873, 0.3323114035}},
       nullptr, {false, false}},
      // Cut merging its vertices (7e-3 wide, beside the round) where the
      // bend's break stops following its crease 1/96 of the side from its
      // end, through two steps or three; made again with the breaks twice
      // as far from the ends.
      {"held past its foot, bending between its ends, once cut merging its vertices", 0.2,
       {{0, 2.945604472, 0.3076469685}, {0.4696676147, 2.878570622, 0.4488440091}, {1, 2.637234547, 0.5725428863}},
       nullptr, {true, false}},
      // Cut merging its vertices, 2e-2 wide, beside the round, through two
      // steps or three, the breaks as far or farther off; made again with
      // no loft ended where the crease meets the sides' start, and the
      // breaks half as far from the ends.
      {"left-handed, past the centre bending between its ends, once cut merging its vertices", 0.3,
       {{0, 2.674720231, 0.5319162671}, {0.3828033971, 2.712521308, 0.5513632679}, {1, 2.937242244, 0.5810200838}},
       nullptr, {false, false}, false},
  };
  for (const auto& c : cases) {
    kern::BodyPtr body = TwistedHalfRound(c.turns, c.right), out;
    const double before = HelicalVolumeOf(*body);
    const kern::Ref edge = HelicalEdge(*body);
    const kern::Outcome made = kern::VariableBevel(*body, edge, c.law, out);
    if (!made.ok() && !c.refusal) {
      ADD_FAILURE() << c.name << ": " << made.text;
      continue;
    }
    if (made.ok()) {
      kerntest::ExpectSoundSolid(*out);
      const gp_Pnt corner = LowerEnd(edge);
      const double expected =
          HelicalChangingTakes(edge, corner, c.law, c.turns, HelicalRoundDown(corner, c.right), c.held);
      EXPECT_NEAR(before - HelicalVolumeOf(*out), expected, 1e-6 * expected) << c.name;
      continue;
    }
    EXPECT_EQ(made.error, kern::err::NotDone) << c.name;
    EXPECT_EQ(made.text, c.refusal) << c.name;
    EXPECT_EQ(made.culprit, edge) << c.name;
    EXPECT_EQ(out, nullptr) << c.name;
    EXPECT_DOUBLE_EQ(HelicalVolumeOf(*body), before) << c.name;
  }
}

// Coils about the z axis: half a turn of a helix of radius 5 rising 4 a
// turn, right- or left-handed, from (5, 0, 0); the 1 x 1 square about its
// start stands in the plane y = 0 through the axis, which leans 7.3 degrees
// off the plane across the path, and so do the coil's end faces off the
// planes across its long edges.
constexpr double kCoilRadius = 5, kCoilPitch = 4;

kern::BodyPtr CoilPath(bool right) {
  kern::BodyPtr path;
  EXPECT_TRUE(kern::HelixEdge({0, 0, 0}, {0, 0, kCoilPitch / 2}, {1, 0, 0}, kCoilRadius, kCoilPitch, right, path).ok());
  return path;
}

TopoDS_Wire CoilSquare() {
  return BRepBuilderAPI_MakePolygon(gp_Pnt(4.5, 0, -0.5), gp_Pnt(5.5, 0, -0.5), gp_Pnt(5.5, 0, 0.5),
                                    gp_Pnt(4.5, 0, 0.5), Standard_True)
      .Wire();
}

// The coil as the sweep tool makes it: the square carried by the helix's
// screw.
kern::BodyPtr SweptCoil(bool right) {
  kern::BodyPtr coil;
  const kern::BodyPtr profile = kern::detail::MakeBody(BRepBuilderAPI_MakeFace(CoilSquare()).Face());
  EXPECT_TRUE(kern::SweepAlongPath(*profile, *CoilPath(right), {}, coil).ok());
  return coil;
}

// The coil swept with the pipe's own frame, which turns about the path
// against the screw (as a coil made elsewhere may be): its long edges are
// far off helices.
kern::BodyPtr LeaningCoil() {
  const kern::BodyPtr path = CoilPath(true);
  const TopoDS_Edge along = TopoDS::Edge(TopExp_Explorer(kern::detail::Data(*path).shape, TopAbs_EDGE).Current());
  BRepOffsetAPI_MakePipeShell pipe(BRepBuilderAPI_MakeWire(along).Wire());
  pipe.Add(CoilSquare(), Standard_False, Standard_False);
  return SolidOfPipe(pipe);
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

// The coil's screw through the angle (rise signed as the coil turns).
gp_Pnt CoilScrewed(const gp_Pnt& p, double angle, double rise) {
  const double c = std::cos(angle), s = std::sin(angle);
  return {c * p.X() - s * p.Y(), s * p.X() + c * p.Y(), p.Z() + rise * angle};
}

// Of a point of the half-turn coil: its height screwed back into the
// square's plane.
double CoilHeightBack(const gp_Pnt& p, double rise) { return p.Z() - rise * std::atan2(p.Y(), p.X()); }

// The square's sides from the corner under the edge's left face (the one
// that uses the edge in its own direction) and its right one: the flat
// face's along x, the round one's along z.
std::pair<gp_Vec, gp_Vec> CoilSides(const kern::Body& coil, const kern::Ref& edge, const gp_Pnt& corner, double rise) {
  const gp_Vec alongX(corner.X() < kCoilRadius ? 1 : -1, 0, 0), alongZ(0, 0, corner.Z() < 0 ? 1 : -1);
  const TopoDS_Shape& e = kern::detail::Resolve(edge);
  for (TopExp_Explorer faces(kern::detail::Data(coil).shape, TopAbs_FACE); faces.More(); faces.Next())
    for (TopExp_Explorer edges(faces.Current(), TopAbs_EDGE); edges.More(); edges.Next()) {
      if (!edges.Current().IsSame(e) || edges.Current().Orientation() != e.Orientation()) continue;
      const BRepAdaptor_Surface face(TopoDS::Face(faces.Current()));
      const gp_Pnt middle = face.Value((face.FirstUParameter() + face.LastUParameter()) / 2,
                                       (face.FirstVParameter() + face.LastVParameter()) / 2);
      if (std::fabs(CoilHeightBack(middle, rise) - corner.Z()) < 1e-3) return {alongX, alongZ};
      return {alongZ, alongX};
    }
  ADD_FAILURE() << "no left face";
  return {alongX, alongZ};
}

// The sides against the faces found by hand at the square (the coil's
// screw carries each face along the edge): seen from outside, walking along
// a long edge away from the corner (along +y on the right-handed coil, -y
// on the left-handed one), the face on the left has outward normal n with
// n x the walk pointing into it. So the flat face is on the left along the
// inner lower and outer upper edges of the right-handed coil, the round one
// along the other two, and the other way round on the left-handed coil;
// walking towards the corner, the other face. Taken as the face using the
// edge forwards, the left one was wrong wherever the body holds the edge
// reversed (four of the eight).
TEST(KernelHelicalBlend, TheCoilsLeftFaceIsTheOneUsingTheLongEdgeInItsOwnDirection) {
  struct Row {
    bool right;
    gp_Pnt corner;
    bool flatLeftAway;  // the flat face on the left walking away from the corner
  } const rows[] = {
      {true, {4.5, 0, -0.5}, true},   {true, {5.5, 0, -0.5}, false},  {true, {5.5, 0, 0.5}, true},
      {true, {4.5, 0, 0.5}, false},   {false, {4.5, 0, -0.5}, false}, {false, {5.5, 0, -0.5}, true},
      {false, {5.5, 0, 0.5}, false},  {false, {4.5, 0, 0.5}, true},
  };
  for (const bool right : {true, false}) {
    kern::BodyPtr coil = SweptCoil(right);
    ASSERT_TRUE(coil);
    const double rise = (right ? 1 : -1) * kCoilPitch / (2 * kHelicalPi);
    for (const Row& row : rows) {
      if (row.right != right) continue;
      const kern::Ref edge = LongEdgeFrom(*coil, row.corner);
      const TopoDS_Edge along = TopoDS::Edge(kern::detail::Resolve(edge));
      const BRepAdaptor_Curve curve(along);
      const gp_Pnt start =
          curve.Value(along.Orientation() == TopAbs_REVERSED ? curve.LastParameter() : curve.FirstParameter());
      const bool away = start.Distance(row.corner) < 1e-6;
      const gp_Vec alongFlat(row.corner.X() < kCoilRadius ? 1 : -1, 0, 0);
      const gp_Vec alongRound(0, 0, row.corner.Z() < 0 ? 1 : -1);
      const auto [left, rightSide] = CoilSides(*coil, edge, row.corner, rise);
      const bool flatLeft = row.flatLeftAway == away;
      const std::string at = std::string(right ? "right-handed, " : "left-handed, ") + std::to_string(row.corner.X()) +
                             ", " + std::to_string(row.corner.Z()) + (away ? ", away" : ", towards");
      EXPECT_LT((left - (flatLeft ? alongFlat : alongRound)).Magnitude(), 1e-12) << at;
      EXPECT_LT((rightSide - (flatLeft ? alongRound : alongFlat)).Magnitude(), 1e-12) << at;
    }
  }
}

// The angle through which the coil's screw carries the point into the plane
// across the edge at the corner.
double CoilIntoPlane(const gp_Pnt& corner, const gp_Pnt& p, double rise) {
  const gp_Vec tangent = gp_Vec(0, corner.X(), rise).Normalized();
  const auto across = [&](double angle) { return gp_Vec(corner, CoilScrewed(p, angle, rise)).Dot(tangent); };
  double lo = -0.5, hi = 0.5;
  const bool rising = across(hi) > across(lo);
  for (int i = 0; i < 100; ++i) {
    const double mid = (lo + hi) / 2;
    ((across(mid) < 0) == rising ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

// The region a blend of the coil's long edge from the corner takes in the
// square's plane, as (rho, z) round its outline from the corner (the coil
// and the blend alike at every place, screwed). The section in the plane
// across the edge at the corner: each face's there found point by point (a
// point of the square's side screwed into that plane), the contacts at the
// chords d and e from the corner, the chord or quarter ellipse between them
// (its half diameters conjugate, along the faces' sections at the
// contacts). Each point of that side is screwed back into the square's
// plane; the region is closed along the square's sides.
std::vector<std::pair<double, double>> CoilSlice(const gp_Pnt& corner, const std::pair<gp_Vec, gp_Vec>& sides,
                                                 double d, double e, bool elliptical, double rise) {
  const auto onFace = [&](const gp_Vec& w, double t) {
    const gp_Pnt p = corner.Translated(w * t);
    return CoilScrewed(p, CoilIntoPlane(corner, p, rise), rise);
  };
  const auto atChord = [&](const gp_Vec& w, double chord) {
    double lo = 0, hi = 3 * chord;
    for (int i = 0; i < 100; ++i) {
      const double mid = (lo + hi) / 2;
      (onFace(w, mid).Distance(corner) < chord ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
  };
  const double tl = atChord(sides.first, d), tr = atChord(sides.second, e);
  const gp_Pnt a = onFace(sides.first, tl), b = onFace(sides.second, tr);
  std::function<gp_Pnt(double)> side = [&](double s) { return a.Translated(gp_Vec(a, b) * s); };
  if (elliptical) {
    // The faces' tangents at the contacts meet at the pole a + ta x.
    constexpr double h = 1e-6;
    const gp_Vec ta(onFace(sides.first, tl - h), onFace(sides.first, tl + h));
    const gp_Vec tb(onFace(sides.second, tr - h), onFace(sides.second, tr + h));
    const gp_Vec ab(a, b);
    const double aa = ta.Dot(ta), bb = tb.Dot(tb), ab2 = ta.Dot(tb);
    const double x = (ab.Dot(ta) * bb - ab.Dot(tb) * ab2) / (aa * bb - ab2 * ab2);
    const gp_Pnt centre(a.XYZ() + b.XYZ() - a.Translated(ta * x).XYZ());
    side = [=](double s) {
      const double t = kHelicalPi / 2 * s;
      return centre.Translated(gp_Vec(centre, a) * std::cos(t) + gp_Vec(centre, b) * std::sin(t));
    };
  }
  constexpr int kPieces = 2000;
  std::vector<std::pair<double, double>> outline{{corner.X(), corner.Z()}};
  for (int k = 0; k <= kPieces; ++k) {
    const gp_Pnt p = side(static_cast<double>(k) / kPieces);
    outline.emplace_back(std::hypot(p.X(), p.Y()), CoilHeightBack(p, rise));
  }
  return outline;
}

// What the blend takes per radian: Pappus's moment about the axis of its
// slice.
double CoilTakenPerRadian(const gp_Pnt& corner, const std::pair<gp_Vec, gp_Vec>& sides, double d, double e,
                          bool elliptical, double rise) {
  const auto outline = CoilSlice(corner, sides, d, e, elliptical, rise);
  double moment = 0;  // of rho over the region: round its outline, rho^2 / 2 dz
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const auto [r0, z0] = outline[i];
    const auto [r1, z1] = outline[(i + 1) % outline.size()];
    moment += (r0 * r0 + r0 * r1 + r1 * r1) / 6 * (z1 - z0);
  }
  return std::fabs(moment);
}

// Where the distances change along the edge, the blend's sections stand in
// the planes across the edge and the coil's ends in planes through the
// axis: a point q of the square's plane lies in the section whose corner is
// theta(q) round from that plane, and through the coil's angle it meets the
// sections whose corners lie from there on. Besides the integral of what
// each place's distances take per radian, the far end adds and the near
// end loses, of the slice R at its distances, G = the moment of theta and,
// as R grows or shrinks along those few thousandths of a radian, half the
// change along the edge (per radian) of H = the moment of theta^2 (where
// the distances are held past an end, of the part of H whose sections lie
// within the edge). G and H (the parts where theta is above and below
// zero), by the slice's fan of thin triangles from the corner, three points
// across each.
struct CoilEnd {
  double g = 0, above = 0, below = 0;
};
CoilEnd CoilEndMoments(const gp_Pnt& corner, const std::pair<gp_Vec, gp_Vec>& sides, double d, double e,
                       double rise) {
  const auto outline = CoilSlice(corner, sides, d, e, false, rise);
  constexpr int kAcross = 3;
  math_Vector nodes(1, kAcross), weights(1, kAcross);
  math::GaussPoints(kAcross, nodes);
  math::GaussWeights(kAcross, weights);
  const auto [rc, zc] = outline.front();
  CoilEnd end;
  double total = 0;
  for (std::size_t i = 1; i + 1 < outline.size(); ++i) {
    const auto [r0, z0] = outline[i];
    const auto [r1, z1] = outline[i + 1];
    const double area = ((r0 - rc) * (z1 - zc) - (r1 - rc) * (z0 - zc)) / 2;
    total += area;
    for (int k = 1; k <= kAcross; ++k) {
      const double u = (nodes(k) + 1) / 2, r = rc + u * ((r0 + r1) / 2 - rc), z = zc + u * ((z0 + z1) / 2 - zc);
      const double theta = -CoilIntoPlane(corner, gp_Pnt(r, 0, z), rise), w = weights(k) * u * area * r;
      end.g += w * theta;
      (theta > 0 ? end.above : end.below) += w * theta * theta;
    }
  }
  const double sign = total > 0 ? 1 : -1;
  return {sign * end.g, sign * end.above, sign * end.below};
}

// What a chamfer by points whose distances change along the coil's edge
// from the corner takes (the law's fractions of the edge's parameter along
// its own direction), the coil running through the angle from the start
// angle about the axis: the integral by Simpson's rule between the law's
// points (their places found on the edge by the corner's height), and the
// ends' moments, H's change read a hundredth of a radian in from each end
// (heldFar: the far end's distances held past it).
double CoilChangingTakes(const kern::Ref& edge, const gp_Pnt& corner, const std::pair<gp_Vec, gp_Vec>& sides,
                         const std::vector<kern::BevelAt>& law, double rise, double start, double angle,
                         bool heldFar = false) {
  const TopoDS_Edge along = TopoDS::Edge(kern::detail::Resolve(edge));
  const BRepAdaptor_Curve curve(along);
  const double f = curve.FirstParameter(), l = curve.LastParameter();
  const bool reversed = along.Orientation() == TopAbs_REVERSED;
  const auto fractionAt = [&](double at) { return FractionAtHeight(along, curve, corner.Z() + rise * at); };
  const auto distancesAt = [&](double at) {
    const double s = fractionAt(at);
    const auto onBoth = [](const kern::BevelAt& p) { return std::pair{p.distance, p.right > 0 ? p.right : p.distance}; };
    if (s <= law.front().fraction) return onBoth(law.front());
    for (std::size_t i = 0; i + 1 < law.size(); ++i)
      if (s <= law[i + 1].fraction) {
        const double w = (s - law[i].fraction) / (law[i + 1].fraction - law[i].fraction);
        const auto [d0, e0] = onBoth(law[i]);
        const auto [d1, e1] = onBoth(law[i + 1]);
        return std::pair{d0 + (d1 - d0) * w, e0 + (e1 - e0) * w};
      }
    return onBoth(law.back());
  };
  std::vector<double> breaks{start, start + angle};
  for (const kern::BevelAt& p : law) {
    const double t = reversed ? l - p.fraction * (l - f) : f + p.fraction * (l - f);
    if (const double at = (curve.Value(t).Z() - corner.Z()) / rise; at > start + 1e-9 && at < start + angle - 1e-9)
      breaks.push_back(at);
  }
  std::sort(breaks.begin(), breaks.end());
  constexpr int kSteps = 32;  // per piece
  double taken = 0;
  for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
    const double h = (breaks[i + 1] - breaks[i]) / kSteps;
    for (int k = 0; k <= kSteps; ++k) {
      const auto [d, e] = distancesAt(breaks[i] + h * k);
      taken += (k == 0 || k == kSteps ? 1 : k % 2 ? 4 : 2) * h / 3 * CoilTakenPerRadian(corner, sides, d, e, false, rise);
    }
  }
  const auto endTakes = [&](double at, double in, bool held) {
    const auto [d, e] = distancesAt(at);
    const auto [dIn, eIn] = distancesAt(at + in);
    const CoilEnd end = CoilEndMoments(corner, sides, d, e, rise), inside = CoilEndMoments(corner, sides, dIn, eIn, rise);
    // Held past the far end, only the sections before it (theta below zero)
    // change.
    const double h = end.below + (held ? 0 : end.above), hIn = inside.below + (held ? 0 : inside.above);
    return end.g + (h - hIn) / (-2 * in);
  };
  return taken + endTakes(start + angle, -0.01, heldFar) - endTakes(start, 0.01, false);
}

struct CoilCase {
  const char* name;
  bool right, elliptical;
  gp_Pnt corner;  // where the long edge starts
  double d, e;    // on its left face, on its right one
  const char* refused = nullptr;
  double toD = 0, toE = 0;  // at the edge's other end, where they change along it
  bool heldPast = false;    // there, held past the end (run on, they would reach past the face)
};

// Swept by the screw, the coil's long edges are helices about its axis and
// its faces are carried along them by the screw, so that a blend of a long
// edge is one section swept, run on past the coil's ends and cut there by
// its end faces (in planes through the axis). Half a turn takes pi times
// the moment about the axis of the blend's slice in the square's plane. A
// distance reaching past a face is refused saying so (the coil's leaning
// ends were found unmeasurable first, and that was said instead). A chamfer
// whose distances change along the edge is lofted through each place's
// section (they were refused at the leaning ends; measured against the
// integral alone, the ends' moments left out, they were 1e-3 off): rising,
// and two-sided with its distances crossing (closed outside the body by
// the larger of them, the loft took 2.2e-6 too much here and 7.5e-5 too
// little along a turn), and rising to 0.95 on a face 1 across, where run
// on past the end the distances would reach past the face and are held
// there (refused as not running clear before; holding them without a
// break in the loft there took 5.5e-5 too much).
TEST(KernelHelicalBlend, ACoilSweptAlongAHelixIsBlendedAlongItsLongEdgesUpToItsEnds) {
  const CoilCase cases[] = {
      {"chamfer by points of the inner lower edge, right-handed", true, false, {4.5, 0, -0.5}, 0.2, 0.3},
      {"elliptical blend of the outer upper edge, left-handed", false, true, {5.5, 0, 0.5}, 0.3, 0.2},
      {"chamfer by points 1.2 on a face 1 across", true, false, {4.5, 0, -0.5}, 1.2, 0.5, kern::kBlendPastFace},
      {"chamfer by points 0.2 -> 0.3 of the inner lower edge, right-handed", true, false, {4.5, 0, -0.5}, 0.2, 0.2,
       nullptr, 0.3, 0.3},
      {"chamfer by points 0.2/0.1 -> 0.3/0.4 of the outer upper edge, left-handed", false, false, {5.5, 0, 0.5}, 0.2, 0.1,
       nullptr, 0.3, 0.4},
      {"chamfer by points 0.2 -> 0.95 of the inner lower edge, right-handed", true, false, {4.5, 0, -0.5}, 0.2, 0.2,
       nullptr, 0.95, 0.95, true},
  };
  for (const CoilCase& c : cases) {
    kern::BodyPtr coil = SweptCoil(c.right), out;
    ASSERT_TRUE(coil) << c.name;
    const double rise = (c.right ? 1 : -1) * kCoilPitch / (2 * kHelicalPi);
    for (const gp_Pnt& corner : {gp_Pnt(4.5, 0, -0.5), gp_Pnt(5.5, 0, -0.5), gp_Pnt(5.5, 0, 0.5), gp_Pnt(4.5, 0, 0.5)}) {
      kern::detail::Helix helix;
      ASSERT_TRUE(kern::detail::HelixOf(TopoDS::Edge(kern::detail::Resolve(LongEdgeFrom(*coil, corner))), helix))
          << c.name;
      EXPECT_NEAR(helix.radius, corner.X(), 1e-6) << c.name;
      EXPECT_NEAR(helix.rise, rise, 1e-7) << c.name;
      EXPECT_NEAR(std::fabs(helix.axis.Direction().Z()), 1, 1e-9) << c.name;
      EXPECT_NEAR(gp_Lin(helix.axis).Distance(gp_Pnt(0, 0, 0)), 0, 1e-6) << c.name;
    }
    const double before = HelicalVolumeOf(*coil);
    EXPECT_NEAR(before, kHelicalPi * kCoilRadius, 1e-7) << c.name;
    const kern::Ref edge = LongEdgeFrom(*coil, c.corner);
    std::vector<kern::BevelAt> law{{0, c.d, c.e}};
    if (c.toD > 0) law.push_back({1, c.toD, c.toE});
    const kern::Outcome made = c.elliptical ? kern::EllipticalBlend(*coil, {{edge, c.d, c.e}}, out)
                                            : kern::VariableBevel(*coil, edge, law, out);
    if (c.refused) {
      EXPECT_EQ(made.error, kern::err::NotDone) << c.name;
      EXPECT_EQ(made.text, c.refused) << c.name;
      EXPECT_EQ(out, nullptr) << c.name;
      EXPECT_DOUBLE_EQ(HelicalVolumeOf(*coil), before) << c.name;
      continue;
    }
    ASSERT_TRUE(made.ok()) << c.name << ": " << made.text;
    kerntest::ExpectSoundSolid(*out);
    const auto sides = CoilSides(*coil, edge, c.corner, rise);
    double expected = kHelicalPi * CoilTakenPerRadian(c.corner, sides, c.d, c.e, c.elliptical, rise);
    if (c.toD > 0)
      expected = CoilChangingTakes(edge, c.corner, sides, law, rise, c.right ? 0 : -kHelicalPi, kHelicalPi, c.heldPast);
    EXPECT_NEAR(before - HelicalVolumeOf(*out), expected, 1e-6 * expected) << c.name;
  }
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
