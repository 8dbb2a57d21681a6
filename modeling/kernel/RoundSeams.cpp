/*
 * Gives faces on surfaces closed round an axis the seam that their outline needs. Loops are sorted
 * into those that turn once round u and those that close on the face; the turning ones are then
 * joined by a seam edge at u = 0, or by a seam up to a pole when there is only one. The seam has
 * to start at a corner of each loop, so SeamSplit finds an edge that crosses u = 0 without a
 * corner and cuts it, and CloseRoundFace can be used once the pieces are in the face.
 */
#include "kernel/src/RoundSeams.h"

#include <BRepCheck_Analyzer.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom2dAPI_InterCurveCurve.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <GeomAPI_ExtremaCurveCurve.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_Line.hxx>
#include <Geom_ElementarySurface.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <IntRes2d_IntersectionPoint.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Wire.hxx>

#include <cmath>
#include <optional>
#include <vector>

namespace kern::detail {

namespace {

// One loop of the face: its edges as the face runs them, and how far it
// runs round u.
struct Loop {
  TopoDS_Wire wire;
  std::vector<TopoDS_Edge> edges;
  // About plus or minus one period for a loop round the axis and about zero for a hole. The sign
  // gives the direction, which later tells on which side of the loop the face lies.
  double run = 0;
};

// The loop's edges turned to start at the corner on u = seam (within whole
// turns), each line moved by whole turns to follow on from the one before;
// the start's v is left in v.
bool StartOnSeam(Loop& loop, const TopoDS_Face& face, double seam, double period, double tolerance,
                 double& start, double& v) {
  const std::size_t n = loop.edges.size();
  for (std::size_t k = 0; k < n; ++k) {
    double first = 0, last = 0;
    const TopoDS_Edge& edge = loop.edges[k];
    const Handle(Geom2d_Curve) line = BRep_Tool::CurveOnSurface(edge, face, first, last);
    if (line.IsNull()) return false;
    // A reversed edge is run from the end of its line to the start, so its first corner is at the
    // last parameter.
    const gp_Pnt2d at = line->Value(edge.Orientation() == TopAbs_REVERSED ? last : first);
    // The remainder lies within half a period of zero, so a corner just short of a full turn
    // counts as near the seam. With seam 0 and period 6.2832, a corner at 12.5664 gives 0, and
    // start becomes 12.5664, not 0.
    const double off = std::remainder(at.X() - seam, period);
    if (std::fabs(off) > tolerance) continue;
    // Rotates the list without changing the order round the loop: A B C D with the corner at C
    // becomes C D A B. If no corner fits, the loop is left as it was.
    std::vector<TopoDS_Edge> turned(loop.edges.begin() + static_cast<long>(k), loop.edges.end());
    turned.insert(turned.end(), loop.edges.begin(), loop.edges.begin() + static_cast<long>(k));
    loop.edges = turned;
    start = at.X() - off;
    v = at.Y();
    return true;
  }
  return false;
}

// Each edge's line on the face moved by whole turns so that the loop runs on
// without a jump from u = start.
void Chain(const Loop& loop, const TopoDS_Face& face, double start, double period, double tolerance) {
  BRep_Builder builder;
  double u = start;
  for (const TopoDS_Edge& edge : loop.edges) {
    double first = 0, last = 0;
    const Handle(Geom2d_Curve) line = BRep_Tool::CurveOnSurface(edge, face, first, last);
    const bool back = edge.Orientation() == TopAbs_REVERSED;
    // If the loop has reached u = 6.2832 and the next line starts at 0, the shift is one period.
    // Rounding ignores small gaps, so a line that already follows on gets a shift of zero and is
    // left alone.
    const double shift = period * std::round((u - line->Value(back ? last : first).X()) / period);
    if (std::fabs(shift) > 0) {
      const Handle(Geom2d_Curve) moved = Handle(Geom2d_Curve)::DownCast(line->Translated(gp_Vec2d(shift, 0)));
      builder.UpdateEdge(edge, moved, face, tolerance);
    }
    u = line->Value(back ? first : last).X() + shift;
  }
}

TopoDS_Edge SeamEdge(const Handle(Geom_Surface)& surface, const TopLoc_Location& location, const TopoDS_Face& face, double u0, double u1, double va,
                     double vb, const TopoDS_Vertex& a, const TopoDS_Vertex& b, double tolerance) {
  BRep_Builder builder;
  TopoDS_Edge seam;
  builder.MakeEdge(seam);
  // One curve in space serves both sides of the seam, because u0 and u1 are a whole period apart.
  builder.UpdateEdge(seam, surface->UIso(u0), location, tolerance);
  const bool up = va < vb;
  // The loop climbs the seam at u1 from va to vb and comes back at u0.
  const Handle(Geom2d_Line) atU1 = new Geom2d_Line(gp_Pnt2d(u1, 0), gp_Dir2d(0, 1));
  const Handle(Geom2d_Line) atU0 = new Geom2d_Line(gp_Pnt2d(u0, 0), gp_Dir2d(0, 1));
  // The first line belongs to the edge's forward use and the second to its reversed use. With va =
  // 5 and vb = 2 the edge still runs from 2 to 5, so the caller uses it reversed first, and that
  // use must find the line at u1.
  if (up) builder.UpdateEdge(seam, atU1, atU0, face, tolerance);
  else builder.UpdateEdge(seam, atU0, atU1, face, tolerance);
  builder.Add(seam, (up ? a : b).Oriented(TopAbs_FORWARD));
  builder.Add(seam, (up ? b : a).Oriented(TopAbs_REVERSED));
  builder.Range(seam, std::min(va, vb), std::max(va, vb));
  // These flags hold because the curve in space and both lines have v itself as their parameter:
  // the lines start at v = 0 and run in unit steps.
  builder.SameParameter(seam, Standard_True);
  builder.SameRange(seam, Standard_True);
  return seam;
}

// The untrimmed surface of the face when it is closed round an axis, with
// its period.
Handle(Geom_Surface) RoundBasis(const TopoDS_Face& made, double& period) {
  Handle(Geom_Surface) basis = BRep_Tool::Surface(made);
  // Trimmed surfaces may be nested, so they are peeled off until the surface beneath is reached;
  // the type tests would not recognise it through a trim.
  while (const auto trimmed = Handle(Geom_RectangularTrimmedSurface)::DownCast(basis))
    basis = trimmed->BasisSurface();
  // Has to come before the period is read, since a surface that is not periodic has none to give.
  // A null result tells the callers that the face is not round.
  if (!IsRound(basis)) return {};
  period = basis->UPeriod();
  return basis;
}

// The face's loops, forward, sorted into those that run a whole turn round u
// and those that close on the face.
bool SortLoops(const TopoDS_Face& made, double period, TopoDS_Face& face, std::vector<Loop>& turning,
               std::vector<TopoDS_Wire>& closed) {
  // Working on the forward face makes the direction of a loop depend on the surface alone.
  // CloseRoundFace puts the orientation back at the end.
  face = TopoDS::Face(made.Oriented(TopAbs_FORWARD));
  for (TopExp_Explorer w(face, TopAbs_WIRE); w.More(); w.Next()) {
    Loop loop;
    loop.wire = TopoDS::Wire(w.Current());
    // The wire explorer gives the edges in the order they connect, which StartOnSeam and Chain
    // need; a plain explorer gives them as stored.
    for (BRepTools_WireExplorer e(loop.wire, face); e.More(); e.Next()) {
      double first = 0, last = 0;
      const Handle(Geom2d_Curve) line = BRep_Tool::CurveOnSurface(e.Current(), face, first, last);
      if (line.IsNull()) return false;
      const double du = line->Value(last).X() - line->Value(first).X();
      loop.run += e.Current().Orientation() == TopAbs_REVERSED ? -du : du;
      loop.edges.push_back(e.Current());
    }
    // The sum is near either zero or a full period, so half a period separates the two with plenty
    // of room. Lines that are whole turns apart do not disturb it, as only the change of u along
    // each edge is added.
    if (std::fabs(loop.run) > period / 2) turning.push_back(loop);
    else closed.push_back(loop.wire);
  }
  return true;
}

}  // namespace

std::optional<double> PoleBeyond(const Handle(Geom_Surface)& surface, double v, bool above) {
  if (const auto sphere = Handle(Geom_SphericalSurface)::DownCast(surface); !sphere.IsNull())
    return above ? M_PI / 2 : -M_PI / 2;
  if (const auto cone = Handle(Geom_ConicalSurface)::DownCast(surface); !cone.IsNull()) {
    // The radius at v is the reference radius plus v times the sine of the half angle, and the tip
    // is where it becomes zero. For radius 1 and 30 degrees that is v = -2, so a search upwards
    // from v = 0 finds no pole.
    const double apex = -cone->RefRadius() / std::sin(cone->SemiAngle());
    if ((apex > v) == above) return apex;
  }
  const auto revolution = Handle(Geom_SurfaceOfRevolution)::DownCast(surface);
  if (revolution.IsNull()) return std::nullopt;
  // Where the turned curve meets the axis, the nearest past v.
  const Handle(Geom_Curve) meridian = revolution->BasisCurve();
  const Handle(Geom_Line) axis = new Geom_Line(revolution->Axis());
  // The allowed gap grows with the distance from the axis's origin, so that rounding on a large
  // model does not hide a real meeting point.
  const double reach = 1e-7 * (1 + meridian->Value(v).Distance(revolution->Axis().Location()));
  GeomAPI_ExtremaCurveCurve meet(meridian, axis);
  std::optional<double> best;
  for (int i = 1; i <= meet.NbExtrema(); ++i) {
    if (meet.Distance(i) > reach) continue;
    double t = 0, s = 0;
    meet.Parameters(i, t, s);
    // On a closed meridian the meeting point recurs every period, so t is moved to the first one
    // past v. With period 6.283, v = 4 and t = 1, looking up gives 7.283 and looking down leaves
    // 1.
    if (meridian->IsPeriodic()) {
      const double period = meridian->Period();
      t += period * (above ? std::ceil((v + 1e-9 - t) / period) : std::floor((v - 1e-9 - t) / period));
    }
    // Drops points on the wrong side, and v itself, which would leave a seam of no length.
    if ((t > v) != above || std::fabs(t - v) < 1e-9) continue;
    if (!best || std::fabs(t - v) < std::fabs(*best - v)) best = t;
  }
  return best;
}

// Both conditions count: a plane is elementary but not periodic, and a periodic spline surface has
// no axis to turn round.
bool IsRound(const Handle(Geom_Surface)& surface) {
  return !surface.IsNull() && surface->IsUPeriodic() &&
         (!Handle(Geom_ElementarySurface)::DownCast(surface).IsNull() ||
          !Handle(Geom_SurfaceOfRevolution)::DownCast(surface).IsNull());
}

// Turns the surface about its own axis so that the points at parameter u come to lie at 0; the
// shape in space stays the same and only the start of u moves. Surfaces of other kinds are
// returned unchanged.
Handle(Geom_Surface) TurnedRound(const Handle(Geom_Surface)& surface, double u) {
  if (const auto elementary = Handle(Geom_ElementarySurface)::DownCast(surface); !elementary.IsNull()) {
    const Handle(Geom_ElementarySurface) turned = Handle(Geom_ElementarySurface)::DownCast(elementary->Copy());
    gp_Ax3 position = turned->Position();
    // In a left-handed frame u grows the other way round the axis, so the angle changes sign.
    position.Rotate(position.Axis(), position.Direct() ? u : -u);
    turned->SetPosition(position);
    return Handle(Geom_Surface)(turned);
  }
  if (const auto revolution = Handle(Geom_SurfaceOfRevolution)::DownCast(surface); !revolution.IsNull())
    return Handle(Geom_Surface)::DownCast(revolution->Rotated(revolution->Axis(), u));
  return surface;
}

// Cuts at most one edge per call and passes over a loop that already has a corner on the seam, so
// a second call after the replacement can reach the other loop. False means either that nothing
// needs cutting or that no cut could be made.
bool SeamSplit(const TopoDS_Face& made, double tolerance, TopoDS_Edge& edge, TopoDS_Edge& first,
               TopoDS_Edge& second) {
  double period = 0;
  TopoDS_Face face;
  std::vector<Loop> turning;
  std::vector<TopoDS_Wire> closed;
  if (RoundBasis(made, period).IsNull() || !SortLoops(made, period, face, turning, closed) || turning.size() != 2)
    return false;
  for (Loop& loop : turning) {
    double start = 0, v = 0;
    if (StartOnSeam(loop, face, 0, period, 1e-7 * period, start, v)) continue;
    for (const TopoDS_Edge& crossed : loop.edges) {
      double a = 0, b = 0;
      const Handle(Geom2d_Curve) line = BRep_Tool::CurveOnSurface(crossed, face, a, b);
      const double ua = line->Value(a).X(), ub = line->Value(b).X();
      // The first whole turn beyond the edge's smaller u. With period 6.283, an edge from 5 to 7
      // gives k = 1 and is crossed at 6.283, while one from 1 to 4 also gives 1 but ends before it
      // and is skipped. The small margins leave out crossings at the edge's ends.
      const double k = std::ceil(std::min(ua, ub) / period + 1e-7);
      if (k * period >= std::max(ua, ub) - 1e-7 * period) continue;
      Geom2dAPI_InterCurveCurve meet(new Geom2d_TrimmedCurve(line, a, b),
                                     new Geom2d_Line(gp_Pnt2d(k * period, 0), gp_Dir2d(0, 1)), 1e-9);
      // Two pieces can replace the edge only if it meets the seam once.
      if (meet.NbPoints() != 1) return false;
      const double at = meet.Intersector().Point(1).ParamOnFirst();
      double f = 0, l = 0;
      // Taken forward so that v1 belongs to parameter a and v2 to b. The crossing is found on the
      // line and then used on the curve in space, which needs both to have the same parameter.
      const TopoDS_Edge forward = TopoDS::Edge(crossed.Oriented(TopAbs_FORWARD));
      const Handle(Geom_Curve) curve = BRep_Tool::Curve(forward, f, l);
      if (curve.IsNull() || at <= a || at >= b) return false;
      TopoDS_Vertex v1, v2, middle;
      TopExp::Vertices(forward, v1, v2);
      BRep_Builder builder;
      builder.MakeVertex(middle, curve->Value(at), tolerance);
      const auto piece = [&](const TopoDS_Vertex& from, double t0, const TopoDS_Vertex& to, double t1) {
        // The copy keeps the edge's curves but not its vertices, and the original edge is not
        // altered. Both pieces share the new middle vertex, which keeps them connected.
        TopoDS_Edge made = TopoDS::Edge(forward.EmptyCopied());
        builder.Add(made, from.Oriented(TopAbs_FORWARD));
        builder.Add(made, to.Oriented(TopAbs_REVERSED));
        builder.Range(made, t0, t1);
        builder.UpdateVertex(from, t0, made, tolerance);
        builder.UpdateVertex(to, t1, made, tolerance);
        return made;
      };
      edge = forward;
      first = piece(v1, a, middle, at);
      second = piece(middle, at, v2, b);
      return true;
    }
    return false;
  }
  return false;
}

// Returns a null face when the surface is not round, when a loop has no corner on the seam or no
// pole is found, and when the checker refuses the result.
TopoDS_Face CloseRoundFace(const TopoDS_Face& made, double tolerance) {
  double period = 0;
  TopoDS_Face face;
  std::vector<Loop> turning;
  std::vector<TopoDS_Wire> closed;
  const Handle(Geom_Surface) basis = RoundBasis(made, period);
  if (basis.IsNull() || !SortLoops(made, period, face, turning, closed)) return {};
  TopLoc_Location location;
  const Handle(Geom_Surface) surface = BRep_Tool::Surface(made, location);
  if (turning.empty() || turning.size() > 2) return {};
  // The loop running towards larger u has the face above it.
  Loop& lower = turning.front().run > 0 ? turning.front() : turning.back();
  double u0 = 0, va = 0;
  if (!StartOnSeam(lower, face, 0, period, 1e-7 * period, u0, va)) return {};
  // Where the loop arrives after its full turn. With a single loop running down in u this lies one
  // period below u0, and the face is then on the side of smaller v.
  const double u1 = u0 + (lower.run > 0 ? period : -period);
  Chain(lower, face, u0, period, tolerance);
  TopoDS_Vertex a = TopExp::FirstVertex(lower.edges.front(), Standard_True);

  BRep_Builder builder;
  TopoDS_Wire wire;
  builder.MakeWire(wire);
  for (const TopoDS_Edge& edge : lower.edges) builder.Add(wire, edge);
  if (turning.size() == 2) {
    Loop& upper = &lower == &turning.front() ? turning.back() : turning.front();
    // The two loops must run opposite ways, or the face would not lie between them.
    if ((upper.run > 0) == (lower.run > 0)) return {};
    double start = 0, vb = 0;
    if (!StartOnSeam(upper, face, u1, period, 1e-7 * period, start, vb)) return {};
    Chain(upper, face, u1, period, tolerance);
    const TopoDS_Vertex b = TopExp::FirstVertex(upper.edges.front(), Standard_True);
    const TopoDS_Edge seam = SeamEdge(basis, location, face, u0, u1, va, vb, a, b, tolerance);
    // The outline is a rectangle in u and v: along the lower loop from u0 to u1, over the seam at
    // u1, back along the upper loop to u0, and over the same seam edge the other way. The edges
    // are added in that order.
    builder.Add(wire, seam.Oriented(va < vb ? TopAbs_FORWARD : TopAbs_REVERSED));
    for (const TopoDS_Edge& edge : upper.edges) builder.Add(wire, edge);
    builder.Add(wire, seam.Oriented(va < vb ? TopAbs_REVERSED : TopAbs_FORWARD));
  } else {
    const std::optional<double> pole = PoleBeyond(basis, va, lower.run > 0);
    if (!pole) return {};
    TopoDS_Vertex tip;
    builder.MakeVertex(tip, basis->Value(u0, *pole).Transformed(location.Transformation()), tolerance);
    const TopoDS_Edge seam = SeamEdge(basis, location, face, u0, u1, va, *pole, a, tip, tolerance);
    TopoDS_Edge point;
    builder.MakeEdge(point);
    // Takes the place of the second loop: a line at the pole's v from u1 back to u0, one period
    // long. It has no length in space, so the edge is marked degenerated and has the tip as both
    // its ends.
    const Handle(Geom2d_Line) across =
        new Geom2d_Line(gp_Pnt2d(u1, *pole), gp_Dir2d(u0 > u1 ? 1 : -1, 0));
    builder.UpdateEdge(point, across, face, tolerance);
    builder.Degenerated(point, Standard_True);
    builder.Add(point, tip.Oriented(TopAbs_FORWARD));
    builder.Add(point, tip.Oriented(TopAbs_REVERSED));
    builder.Range(point, 0, period);
    builder.Add(wire, seam.Oriented(va < *pole ? TopAbs_FORWARD : TopAbs_REVERSED));
    builder.Add(wire, point);
    builder.Add(wire, seam.Oriented(va < *pole ? TopAbs_REVERSED : TopAbs_FORWARD));
  }
  // The builder does not work out by itself that the wire is closed, so the flag is set here.
  wire.Closed(Standard_True);
  TopoDS_Face closedFace;
  builder.MakeFace(closedFace, surface, location, BRep_Tool::Tolerance(face));
  builder.Add(closedFace, wire);
  for (const TopoDS_Wire& hole : closed) builder.Add(closedFace, hole);
  closedFace.Orientation(made.Orientation());
  if (!BRepCheck_Analyzer(closedFace).IsValid()) return {};
  return closedFace;
}

}  // namespace kern::detail
