/*
 * Builds two solids for the corner between two faces whose surfaces share a cross-section: the
 * fill under the rolling ball, and a block that cuts the sheet back. FindSweep picks the line or
 * axis along which both surfaces keep their section; TraceOf then reduces each surface to a line
 * or circle in one plane, where the ball's centre, its contacts and the foot are solved in closed
 * form. The ball rolled by MakeBallStrip places that plane and tells which of several crossings is
 * meant. Sweep position zero is that ball's section: the extents are searched outwards from it,
 * snapped to the faces' edges, and both outlines are swept over the same range.
 */
#include "kernel/src/FinRounds.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRep_Tool.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <GC_MakeSegment.hxx>
#include <Extrema_ExtCC.hxx>
#include <GeomAPI_ExtremaCurveCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Line.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Ax3.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Vec2d.hxx>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "kernel/src/BallStrip.h"

namespace kern::detail {

namespace {

// How the two faces keep their cross-section: along the axis's direction,
// or turned about the axis.
struct Sweep {
  // Decides the unit of every sweep position below: a length along the axis's direction when
  // false, an angle in radians about the axis when true. The axis's location matters only for a
  // turn.
  bool turn = false;
  gp_Ax1 axis;
};

// Planes and spheres yield false and leave the axis untouched, since neither has one axis of its
// own; FindSweep derives theirs from the other face.
bool AxisOf(const BRepAdaptor_Surface& s, gp_Ax1& axis) {
  switch (s.GetType()) {
    case GeomAbs_Cylinder: axis = s.Cylinder().Axis(); return true;
    case GeomAbs_Cone: axis = s.Cone().Axis(); return true;
    case GeomAbs_Torus: axis = s.Torus().Axis(); return true;
    default: return false;
  }
}

// Serves both as an angle in radians and as the bound on a dot product of unit vectors that should
// be perpendicular; for such small values the two agree.
constexpr double kAngular = 1e-9;
constexpr double kPlace = 1e-7;

bool OnLine(const gp_Pnt& p, const gp_Ax1& axis) { return gp_Lin(axis).Distance(p) < kPlace; }

// Whether the face's surface keeps its cross-section along the sweep.
bool Keeps(const BRepAdaptor_Surface& s, const Sweep& sweep) {
  const gp_Dir& d = sweep.axis.Direction();
  gp_Ax1 own;
  if (!sweep.turn) {
    // Sliding along d maps a plane onto itself when d lies in it, so its normal must be
    // perpendicular to d. For a turn the opposite holds: the normal must be parallel to the axis.
    if (s.GetType() == GeomAbs_Plane) return std::fabs(s.Plane().Axis().Direction().Dot(d)) < kAngular;
    return s.GetType() == GeomAbs_Cylinder && s.Cylinder().Axis().Direction().IsParallel(d, kAngular);
  }
  if (s.GetType() == GeomAbs_Plane) return s.Plane().Axis().Direction().IsParallel(d, kAngular);
  // A sphere is symmetric about any line through its centre, so no direction needs checking.
  if (s.GetType() == GeomAbs_Sphere) return OnLine(s.Sphere().Location(), sweep.axis);
  // AxisOf must come first, because it fills the axis the other two tests read.
  return AxisOf(s, own) && own.Direction().IsParallel(d, kAngular) && OnLine(own.Location(), sweep.axis);
}

// The first candidate both faces keep wins, with straight sweeps before turns. For a cylinder and
// a plane square to its axis, the slide along the axis fails on the plane and the turn about it is
// taken. Two planes offer no candidate and give nullopt.
std::optional<Sweep> FindSweep(const BRepAdaptor_Surface& a, const BRepAdaptor_Surface& b) {
  std::vector<Sweep> tries;
  for (const BRepAdaptor_Surface* s : {&a, &b})
    if (s->GetType() == GeomAbs_Cylinder) tries.push_back({false, s->Cylinder().Axis()});
  gp_Ax1 axis;
  for (const BRepAdaptor_Surface* s : {&a, &b})
    if (AxisOf(*s, axis)) tries.push_back({true, axis});
  for (const auto& [sphere, other] : {std::pair(&a, &b), std::pair(&b, &a)}) {
    if (sphere->GetType() != GeomAbs_Sphere) continue;
    const gp_Pnt centre = sphere->Sphere().Location();
    if (other->GetType() == GeomAbs_Plane) tries.push_back({true, gp_Ax1(centre, other->Plane().Axis().Direction())});
    // Concentric spheres define no line through their centres, and a gp_Dir cannot be made from a
    // null vector.
    if (other->GetType() == GeomAbs_Sphere && other->Sphere().Location().Distance(centre) > kPlace)
      tries.push_back({true, gp_Ax1(centre, gp_Dir(gp_Vec(centre, other->Sphere().Location())))});
  }
  for (const Sweep& sweep : tries)
    if (Keeps(a, sweep) && Keeps(b, sweep)) return sweep;
  return std::nullopt;
}

// A curve of the cross-section: a line through `at` along `along`, or a
// circle about `at`, in the section plane's coordinates.
struct Trace {
  // For a line, at is some point on it and radius stays 0; for a circle, along is a filler that is
  // not read.
  bool circle = false;
  gp_Pnt2d at;
  gp_Dir2d along{1, 0};
  double radius = 0;
};

// The section plane: for a sweep along a line, across it; for a turn, the
// half plane from the axis with x the distance from it and y along it.
struct Section {
  // x and y must be perpendicular unit vectors, or To3d and To2d are not inverses within the
  // plane. To2d drops whatever part of a point lies off the plane.
  gp_Pnt origin;
  gp_Dir x, y;
  gp_Pnt To3d(const gp_Pnt2d& p) const { return origin.Translated(gp_Vec(x) * p.X() + gp_Vec(y) * p.Y()); }
  gp_Pnt2d To2d(const gp_Pnt& p) const {
    const gp_Vec v(origin, p);
    return {v.Dot(gp_Vec(x)), v.Dot(gp_Vec(y))};
  }
  gp_Dir2d Along(const gp_Dir& d) const { return gp_Dir2d(d.Dot(x), d.Dot(y)); }
};

bool TraceOf(const BRepAdaptor_Surface& s, const Sweep& sweep, const Section& section, Trace& out) {
  const gp_Dir& d = sweep.axis.Direction();
  if (!sweep.turn) {
    if (s.GetType() == GeomAbs_Plane) {
      const gp_Pln plane = s.Plane();
      const gp_Dir n = plane.Axis().Direction();
      // Drops the section's origin onto the plane along its normal. The normal is perpendicular to
      // the sweep here, so the point stays in the section plane.
      const gp_Pnt on = section.origin.Translated(-gp_Vec(n) * gp_Vec(plane.Location(), section.origin).Dot(gp_Vec(n)));
      out = {false, section.To2d(on), section.Along(n.Crossed(d)), 0};
      return true;
    }
    const gp_Cylinder cylinder = s.Cylinder();
    const gp_Pnt base = cylinder.Location();
    // Slides the cylinder's location along the sweep until it is level with the section's origin,
    // which gives the circle's centre in the section plane.
    const gp_Pnt centre = base.Translated(gp_Vec(d) * gp_Vec(base, section.origin).Dot(gp_Vec(d)));
    out = {true, section.To2d(centre), {1, 0}, cylinder.Radius()};
    return true;
  }
  const auto height = [&](const gp_Pnt& p) { return gp_Vec(section.origin, p).Dot(gp_Vec(section.y)); };
  switch (s.GetType()) {
    // In the half plane a plane across the axis is a level line at its height, and a cylinder an
    // upright line at its radius.
    case GeomAbs_Plane: out = {false, {0, height(s.Plane().Location())}, {1, 0}, 0}; return true;
    case GeomAbs_Cylinder: out = {false, {s.Cylinder().Radius(), 0}, {0, 1}, 0}; return true;
    case GeomAbs_Cone: {
      const gp_Cone cone = s.Cone();
      // The cone's own axis may run against y, which flips the height but not the radius. With a
      // half angle of 30 degrees, a reference radius of 10 and an opposed axis, the direction is
      // (0.5, -0.866): 2 units along it the radius is 11 and the height has dropped by 1.73.
      const double sense = cone.Axis().Direction().Dot(section.y) > 0 ? 1 : -1;
      out = {false, {cone.RefRadius(), height(cone.Location())},
             gp_Dir2d(std::sin(cone.SemiAngle()), sense * std::cos(cone.SemiAngle())), 0};
      return true;
    }
    case GeomAbs_Sphere: out = {true, {0, height(s.Sphere().Location())}, {1, 0}, s.Sphere().Radius()}; return true;
    case GeomAbs_Torus:
      out = {true, {s.Torus().MajorRadius(), height(s.Torus().Location())}, {1, 0}, s.Torus().MinorRadius()};
      return true;
    default: return false;
  }
}

// The direction turned a quarter counterclockwise; unit length, so scaling it gives a distance.
gp_Vec2d Normal(const gp_Dir2d& d) { return {-d.Y(), d.X()}; }

gp_Pnt2d NearestOn(const Trace& t, const gp_Pnt2d& p) {
  if (t.circle) {
    const gp_Vec2d v(t.at, p);
    // From the circle's centre all its points are equally near and there is no direction to
    // normalize, so the centre itself is returned.
    return v.Magnitude() < 1e-12 ? t.at : t.at.Translated(v.Normalized() * t.radius);
  }
  const gp_Vec2d d(t.along);
  return t.at.Translated(d * gp_Vec2d(t.at, p).Dot(d));
}

std::vector<gp_Pnt2d> Meet(const Trace& a, const Trace& b) {
  std::vector<gp_Pnt2d> out;
  if (!a.circle && !b.circle) {
    const gp_Vec2d da(a.along), db(b.along), w(a.at, b.at);
    const double cross = da.Crossed(db);
    if (std::fabs(cross) < 1e-12) return out;
    // Solves a.at + da * s = b.at + db * u for s. With a along x from (0, 0) and b upright through
    // (3, -1), w is (3, -1), w x db is 3 and cross is 1, so they meet at (3, 0).
    out.push_back(a.at.Translated(da * (w.Crossed(db) / cross)));
    return out;
  }
  if (!a.circle || !b.circle) {
    const Trace& line = a.circle ? b : a;
    const Trace& circle = a.circle ? a : b;
    const gp_Pnt2d q = NearestOn(line, circle.at);
    const double h = q.Distance(circle.at);
    if (h > circle.radius) return out;
    // Half the chord the circle cuts from the line, measured from the point nearest its centre. A
    // tangent line gives that point twice, which does no harm to callers that pick the nearest.
    const double half = std::sqrt(std::max(0.0, circle.radius * circle.radius - h * h));
    out.push_back(q.Translated(gp_Vec2d(line.along) * half));
    out.push_back(q.Translated(gp_Vec2d(line.along) * -half));
    return out;
  }
  const double d = a.at.Distance(b.at);
  if (d < 1e-12 || d > a.radius + b.radius || d < std::fabs(a.radius - b.radius)) return out;
  // Distance from a's centre to the chord joining the crossings. Two circles of radius 5 with
  // centres 6 apart give 36 / 12 = 3, and a half chord of 4. The clamp below keeps rounding at
  // tangency from taking the root of a negative number.
  const double along = (d * d + a.radius * a.radius - b.radius * b.radius) / (2 * d);
  const double half = std::sqrt(std::max(0.0, a.radius * a.radius - along * along));
  const gp_Dir2d u(gp_Vec2d(a.at, b.at));
  const gp_Pnt2d m = a.at.Translated(gp_Vec2d(u) * along);
  out.push_back(m.Translated(Normal(u) * half));
  out.push_back(m.Translated(Normal(u) * -half));
  return out;
}

// The curves at the radius from the trace, on both sides.
std::vector<Trace> Offsets(const Trace& t, double r) {
  if (!t.circle) {
    Trace plus = t, minus = t;
    plus.at.Translate(Normal(t.along) * r);
    minus.at.Translate(Normal(t.along) * -r);
    return {plus, minus};
  }
  std::vector<Trace> out{t};
  out.back().radius = t.radius + r;
  // The inner offset exists only while the ball is smaller than the circle; otherwise it has no
  // room to touch from inside.
  if (t.radius - r > 1e-12) {
    out.push_back(t);
    out.back().radius = t.radius - r;
  }
  return out;
}

// The piece of the trace from a to b, the short way on a circle.
Handle(Geom_TrimmedCurve) Piece(const Trace& t, const Section& section, const gp_Pnt2d& a, const gp_Pnt2d& b) {
  if (!t.circle) return GC_MakeSegment(section.To3d(a), section.To3d(b)).Value();
  const gp_Vec2d m = gp_Vec2d(t.at, a).Normalized() + gp_Vec2d(t.at, b).Normalized();
  // Opposite points have no short way between them. The null handle returned here makes
  // SectionFace give up.
  if (m.Magnitude() < 1e-9) return {};
  const gp_Pnt2d middle = t.at.Translated(m.Normalized() * t.radius);
  GC_MakeArcOfCircle arc(section.To3d(a), section.To3d(middle), section.To3d(b));
  return arc.IsDone() ? arc.Value() : Handle(Geom_TrimmedCurve)();
}

std::optional<TopoDS_Face> SectionFace(const std::vector<Handle(Geom_TrimmedCurve)>& pieces) {
  BRepBuilderAPI_MakeWire wire;
  for (const Handle(Geom_TrimmedCurve)& piece : pieces) {
    // A null piece stands for an arc that could not be made. The pieces must come in order, end to
    // end, as each edge has to connect to the wire built so far.
    if (piece.IsNull()) return std::nullopt;
    wire.Add(BRepBuilderAPI_MakeEdge(piece).Edge());
    if (!wire.IsDone()) return std::nullopt;
  }
  BRepBuilderAPI_MakeFace face(wire.Wire(), Standard_True);
  if (!face.IsDone()) return std::nullopt;
  return face.Face();
}

// Tells whether points lie on the face (or its boundary), with the
// projection onto its surface and the classifier of its parameters made once.
class OnFace {
 public:
  explicit OnFace(const TopoDS_Face& face) : classifier_(face, 1e-6) {
    ProjectAround(face, BRep_Tool::Surface(face), projector_);
  }

  bool operator()(const gp_Pnt& p) {
    projector_.Perform(p);
    // A point farther than 1e-6 from the surface is off the face, whatever its parameters say; the
    // classifier sees only u and v and could not tell.
    if (!projector_.IsDone() || projector_.NbPoints() == 0 || projector_.LowerDistance() > 1e-6) return false;
    double u = 0, v = 0;
    projector_.LowerDistanceParameters(u, v);
    return classifier_.Perform(gp_Pnt2d(u, v)) != TopAbs_OUT;
  }

 private:
  GeomAPI_ProjectPointOnSurf projector_;
  BRepTopAdaptor_FClass2d classifier_;
};

// How far the ball's ends may lie from the edges that end the fill.
constexpr double kSnap = 1e-5;

}  // namespace

// BlendSolidWithSheet compares a failure's text with this one to switch to SewnFin, so it must be
// reported only when no common sweep exists. Any other failure carrying it would be retried by
// sewing.
const char* const kNoOneSection =
    "A fillet standing on a curved face is made only where the two faces keep one cross-section along a line or "
    "round an axis.";

Outcome CurvedFinFill(const TopoDS_Face& onSolid, const TopoDS_Face& onSheet, double radius, const Pt* help,
                      TopoDS_Shape& fill, TopoDS_Shape& cut) {
  const BRepAdaptor_Surface solidSurface(onSolid, Standard_False), sheetSurface(onSheet, Standard_False);
  const std::optional<Sweep> sweep = FindSweep(solidSurface, sheetSurface);
  if (!sweep) return Fail(err::NotDone, kNoOneSection);
  BallStrip strip;
  const BallSide one{onSolid, BRep_Tool::Surface(onSolid)}, two{onSheet, BRep_Tool::Surface(onSheet)};
  if (Outcome rolled = MakeBallStrip(one, two, radius, help, 3, strip); !rolled.ok()) return rolled;
  const gp_Dir d = sweep->axis.Direction();
  Section section;
  if (sweep->turn) {
    const gp_Pnt& c = strip.middle.centre;
    const gp_Pnt& base = sweep->axis.Location();
    // The point of the axis level with the ball's centre, so the centre lies at height 0 and x
    // measures distance from the axis.
    section.origin = base.Translated(gp_Vec(d) * gp_Vec(base, c).Dot(gp_Vec(d)));
    const gp_Vec out(section.origin, c);
    if (out.Magnitude() < kPlace) return Fail(err::NotDone, "The round would meet the axis of the faces.");
    section.x = gp_Dir(out);
    section.y = d;
  } else {
    section.origin = strip.middle.centre;
    // The helper direction must not be near parallel to d, or the cross product would degenerate;
    // a d close to the X axis takes Y instead.
    const gp_Dir across = std::fabs(d.X()) < 0.9 ? gp_Dir(1, 0, 0) : gp_Dir(0, 1, 0);
    section.x = gp_Dir(d.Crossed(across));
    section.y = d.Crossed(section.x);
  }
  Trace s, t;
  if (!TraceOf(solidSurface, *sweep, section, s) || !TraceOf(sheetSurface, *sweep, section, t))
    return Fail(err::NotDone, "The faces' cross-section could not be made.");
  // The ball's centre exactly: where the curves at the radius from both
  // traces cross, the crossing nearest the rolled ball's.
  const gp_Pnt2d rolled = section.To2d(strip.middle.centre);
  // The sides of both traces give up to four pairs of offsets with up to two crossings each, one
  // for every corner a ball could sit in. The rolled ball, which already respects the help point,
  // tells which is meant.
  std::optional<gp_Pnt2d> centre;
  for (const Trace& a : Offsets(s, radius))
    for (const Trace& b : Offsets(t, radius))
      for (const gp_Pnt2d& p : Meet(a, b))
        if (!centre || p.Distance(rolled) < centre->Distance(rolled)) centre = p;
  // A crossing far from the rolled ball belongs to another corner. The allowance is 0.001 up to
  // radius 1 and grows with it from there, to 0.02 at radius 20.
  if (!centre || centre->Distance(rolled) > 1e-3 * std::max(radius, 1.0))
    return Fail(err::NotDone, "No ball of this radius touches both faces.");
  const gp_Pnt2d cs = NearestOn(s, *centre), ct = NearestOn(t, *centre);
  std::optional<gp_Pnt2d> foot;
  for (const gp_Pnt2d& p : Meet(s, t))
    if (!foot || p.Distance(*centre) < foot->Distance(*centre)) foot = p;
  if (!foot) return Fail(err::NotDone, "The sheet does not meet the solid's face.");
  const gp_Vec2d toFoot(*centre, *foot);
  // A foot on or inside the ball leaves no corner to fill. In a square corner with radius 5 it
  // lies 7.07 from the centre.
  if (toFoot.Magnitude() <= radius * (1 + 1e-9)) return Fail(err::NotDone, "The sheet lies flat on the solid's face.");
  // The arc's point facing the foot; passing through it makes the ball's arc take the side towards
  // the corner.
  const gp_Pnt2d middle = centre->Translated(toFoot.Normalized() * radius);
  GC_MakeArcOfCircle ball(section.To3d(cs), section.To3d(middle), section.To3d(ct));
  if (!ball.IsDone()) return Fail(err::NotDone, "The fillet's fill could not be made.");
  const std::optional<TopoDS_Face> face =
      SectionFace({Piece(s, section, *foot, cs), ball.Value(), Piece(t, section, ct, *foot)});
  // The sheet is cut back by a block about its trace from as far below the
  // foot as the round reaches above it to where the round leaves it.
  const double reach = foot->Distance(ct), thick = t.circle ? std::min(reach, t.radius / 2) : reach;
  std::optional<TopoDS_Face> block;
  if (!t.circle) {
    // Turned about an axis, the block keeps off it: it shrinks towards the
    // foot until its corners lie at over a quarter of the foot's distance.
    gp_Vec2d up(*foot, ct), side = Normal(t.along) * thick;
    for (int k = 0; k < 30 && sweep->turn; ++k) {
      // The smallest distance of a block corner from the axis. With foot and contact both at 4 on
      // an upright trace and a reach of 5, it is 4 - 5 = -1; one halving makes it 4 - 2.5 = 1.5,
      // above the quarter, 1, and the loop stops. The upper end stays at the contact throughout.
      const double nearest = std::min({foot->X() - up.X() - std::fabs(side.X()), ct.X() - std::fabs(side.X())});
      if (nearest > std::min(foot->X(), ct.X()) / 4) break;
      up /= 2;
      side /= 2;
    }
    const gp_Pnt2d below = foot->Translated(-up);
    // A default Trace is a line, so Piece returns straight segments here.
    block = SectionFace({Piece({}, section, below.Translated(-side), ct.Translated(-side)),
                         Piece({}, section, ct.Translated(-side), ct.Translated(side)),
                         Piece({}, section, ct.Translated(side), below.Translated(side)),
                         Piece({}, section, below.Translated(side), below.Translated(-side))});
  } else {
    const gp_Vec2d a(t.at, *foot), b(t.at, ct);
    const double turn = a.Angle(b);
    // The contact's direction mirrored across the foot's: with the foot at 0 and the contact at 30
    // degrees, the block runs from -30 to 30.
    const gp_Vec2d under = a.Rotated(-turn);
    Trace outer = t, inner = t;
    outer.radius += thick;
    inner.radius -= thick;
    const auto at = [&](const Trace& c, const gp_Vec2d& v) { return c.at.Translated(v.Normalized() * c.radius); };
    // The arcs span twice the turn, which is under a half turn: their middle
    // is the foot's side.
    const auto arc = [&](const Trace& c, const gp_Vec2d& from, const gp_Vec2d& to) {
      GC_MakeArcOfCircle made(section.To3d(at(c, from)), section.To3d(at(c, a)), section.To3d(at(c, to)));
      return made.IsDone() ? made.Value() : Handle(Geom_TrimmedCurve)();
    };
    // From a quarter turn on the block stays empty, and the check further down reports the
    // failure.
    if (std::fabs(turn) < M_PI / 2)
      block = SectionFace({arc(outer, under, b), Piece({}, section, at(outer, b), at(inner, b)), arc(inner, b, under),
                           Piece({}, section, at(inner, under), at(outer, under))});
  }
  // A section touching or crossing its own axis would sweep into itself when revolved. The arc's
  // middle is tested too, since it can lie nearer the axis than both contacts.
  if (sweep->turn && std::min({foot->X(), cs.X(), ct.X(), middle.X()}) <= kPlace)
    return Fail(err::NotDone, "The round would reach across the axis the faces are turned about.");
  if (!face || !block) return Fail(err::NotDone, "The fillet's fill could not be made.");

  // Along the sweep, from the rolled ball's middle each way as far as the
  // fill's lines stay on their faces, then snapped to the edges of the faces
  // that end them there.
  const auto moved = [&](const gp_Pnt2d& p, double at) {
    gp_Trsf move;
    if (sweep->turn) move.SetRotation(sweep->axis, at);
    else move.SetTranslation(gp_Vec(d) * at);
    return section.To3d(p).Transformed(move);
  };
  OnFace onSolidFace(onSolid), onSheetFace(onSheet);
  const auto stands = [&](double at) {
    // The foot has to lie on both faces, while each contact is needed only on the face the ball
    // touches there.
    return onSolidFace(moved(*foot, at)) && onSolidFace(moved(cs, at)) && onSheetFace(moved(*foot, at)) &&
           onSheetFace(moved(ct, at));
  };
  if (!stands(0)) return Fail(err::NotDone, "The sheet does not stand on the solid's face along the fillet.");
  // Half a turn each way covers the full circle. For a straight sweep the diagonal of the box
  // round both faces is enough, as no line can stay inside them for longer.
  double limit = M_PI;
  if (!sweep->turn) {
    Bnd_Box box;
    BRepBndLib::Add(onSolid, box);
    BRepBndLib::Add(onSheet, box);
    limit = std::sqrt(box.SquareExtent());
  }
  constexpr int kSteps = 64;
  bool whole = sweep->turn;
  double ends[2] = {0, 0};
  for (const int sense : {-1, 1}) {
    // in is a position known to stand, starting from the tested 0, and out the bound beyond it.
    // The steps find the first position that fails; the halving then closes in between the two.
    double in = 0, out = sense * limit;
    bool left = false;
    for (int k = 1; k <= kSteps && !left; ++k) {
      const double at = sense * limit * k / kSteps;
      if (stands(at)) in = at;
      else out = at, left = true;
    }
    if (!left) {
      ends[sense > 0] = in;
      continue;
    }
    whole = false;
    // A turn's bracket starts at most pi / 64 = 0.049 wide, and 48 halvings bring it down to the
    // limit of double precision. The end kept is in, so it has passed the test.
    for (int k = 0; k < 48; ++k) {
      const double half = (in + out) / 2;
      (stands(half) ? in : out) = half;
    }
    ends[sense > 0] = in;
  }
  double from = ends[0], to = ends[1];
  // The fill's lines along the sweep, each with the length a unit of its
  // parameter runs.
  std::vector<std::pair<Handle(Geom_Curve), double>> lines;
  for (const gp_Pnt2d& p : {*foot, cs, ct}) {
    if (!sweep->turn) {
      // The curve's parameter equals the sweep position: the line starts in the section plane, and
      // the circle below counts its angle from section.x about d. That lets a crossing's parameter
      // replace an end directly.
      lines.emplace_back(new Geom_Line(section.To3d(p), d), 1.0);
    } else if (p.X() > kPlace) {
      const gp_Pnt c = section.origin.Translated(gp_Vec(d) * p.Y());
      // A radian runs the radius in length, so the circle's scale is its radius.
      lines.emplace_back(new Geom_Circle(gp_Ax2(c, d, section.x), p.X()), p.X());
    }
  }
  for (double* end : {&from, &to}) {
    // A full turn closes on itself and has no ends to snap.
    if (whole) break;
    double nearest = *end, best = kSnap;
    for (const auto& [line, scale] : lines)
      for (const TopoDS_Face& f : {onSolid, onSheet})
        for (TopExp_Explorer it(f, TopAbs_EDGE); it.More(); it.Next()) {
          double first = 0, last = 0;
          const Handle(Geom_Curve) curve = BRep_Tool::Curve(TopoDS::Edge(it.Current()), first, last);
          // Degenerate edges, such as those at a sphere's pole, have no curve in space.
          if (curve.IsNull()) continue;
          // Searches 0.001 in length to each side of the end; on a circle of radius 50 that is
          // 0.00002 radians.
          GeomAPI_ExtremaCurveCurve meet(line, curve, *end - 1e-3 / scale, *end + 1e-3 / scale, first, last);
          // An edge running alongside the line has no single nearest point to snap to.
          if (meet.Extrema().IsParallel()) continue;
          for (int i = 1; i <= meet.NbExtrema(); ++i) {
            double u = 0, w = 0;
            meet.Parameters(i, u, w);
            // The curves must really touch, and the crossing must be nearer the end than the best
            // so far. With none found, the end from the halving stands.
            if (meet.Distance(i) < kSnap && std::fabs(u - *end) * scale < best)
              best = std::fabs(u - *end) * scale, nearest = u;
          }
        }
    *end = nearest;
  }
  if (!whole && !(to - from > 1e-9)) return Fail(err::NotDone, "The fillet's strip has no length.");
  const auto swept = [&](const TopoDS_Face& section2d, TopoDS_Shape& out) {
    gp_Trsf start;
    // A full turn starts at the rolled ball's own section, and a partial one at from, so that
    // sweeping by to - from finishes at to.
    if (sweep->turn) start.SetRotation(sweep->axis, whole ? 0 : from);
    else start.SetTranslation(gp_Vec(d) * from);
    const TopoDS_Shape placed = BRepBuilderAPI_Transform(section2d, start, Standard_True).Shape();
    if (sweep->turn) {
      BRepPrimAPI_MakeRevol revol(placed, sweep->axis, whole ? 2 * M_PI : to - from);
      if (!revol.IsDone()) return false;
      out = revol.Shape();
    } else {
      BRepPrimAPI_MakePrism prism(placed, gp_Vec(d) * (to - from));
      if (!prism.IsDone()) return false;
      out = prism.Shape();
    }
    return true;
  };
  // Both solids are swept over the same range, so the sheet is cut back over just the length that
  // is filled.
  if (!swept(*face, fill) || !swept(*block, cut)) return Fail(err::NotDone, "The fillet's fill could not be made.");
  return {};
}

}  // namespace kern::detail
