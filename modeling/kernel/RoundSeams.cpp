#include "kernel/src/RoundSeams.h"

#include <BRepCheck_Analyzer.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Line.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_ElementarySurface.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SphericalSurface.hxx>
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
    const gp_Pnt2d at = line->Value(edge.Orientation() == TopAbs_REVERSED ? last : first);
    const double off = std::remainder(at.X() - seam, period);
    if (std::fabs(off) > tolerance) continue;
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
  builder.UpdateEdge(seam, surface->UIso(u0), location, tolerance);
  const bool up = va < vb;
  // The loop climbs the seam at u1 from va to vb and comes back at u0.
  const Handle(Geom2d_Line) atU1 = new Geom2d_Line(gp_Pnt2d(u1, 0), gp_Dir2d(0, 1));
  const Handle(Geom2d_Line) atU0 = new Geom2d_Line(gp_Pnt2d(u0, 0), gp_Dir2d(0, 1));
  if (up) builder.UpdateEdge(seam, atU1, atU0, face, tolerance);
  else builder.UpdateEdge(seam, atU0, atU1, face, tolerance);
  builder.Add(seam, (up ? a : b).Oriented(TopAbs_FORWARD));
  builder.Add(seam, (up ? b : a).Oriented(TopAbs_REVERSED));
  builder.Range(seam, std::min(va, vb), std::max(va, vb));
  builder.SameParameter(seam, Standard_True);
  builder.SameRange(seam, Standard_True);
  return seam;
}

// The v of the apex or pole past v (above when `above`), where the surface
// has one.
std::optional<double> PoleBeyond(const Handle(Geom_Surface)& surface, double v, bool above) {
  if (const auto sphere = Handle(Geom_SphericalSurface)::DownCast(surface); !sphere.IsNull())
    return above ? M_PI / 2 : -M_PI / 2;
  if (const auto cone = Handle(Geom_ConicalSurface)::DownCast(surface); !cone.IsNull()) {
    const double apex = -cone->RefRadius() / std::sin(cone->SemiAngle());
    if ((apex > v) == above) return apex;
  }
  return std::nullopt;
}

}  // namespace

TopoDS_Face CloseRoundFace(const TopoDS_Face& made, double tolerance) {
  TopLoc_Location location;
  const Handle(Geom_Surface) surface = BRep_Tool::Surface(made, location);
  Handle(Geom_Surface) basis = surface;
  while (const auto trimmed = Handle(Geom_RectangularTrimmedSurface)::DownCast(basis))
    basis = trimmed->BasisSurface();
  if (Handle(Geom_ElementarySurface)::DownCast(basis).IsNull() || !basis->IsUPeriodic()) return {};
  const double period = basis->UPeriod();
  const TopoDS_Face face = TopoDS::Face(made.Oriented(TopAbs_FORWARD));
  std::vector<Loop> turning;
  std::vector<TopoDS_Wire> closed;
  for (TopExp_Explorer w(face, TopAbs_WIRE); w.More(); w.Next()) {
    Loop loop;
    loop.wire = TopoDS::Wire(w.Current());
    for (BRepTools_WireExplorer e(loop.wire, face); e.More(); e.Next()) {
      double first = 0, last = 0;
      const Handle(Geom2d_Curve) line = BRep_Tool::CurveOnSurface(e.Current(), face, first, last);
      if (line.IsNull()) return {};
      const double du = line->Value(last).X() - line->Value(first).X();
      loop.run += e.Current().Orientation() == TopAbs_REVERSED ? -du : du;
      loop.edges.push_back(e.Current());
    }
    if (std::fabs(loop.run) > period / 2) turning.push_back(loop);
    else closed.push_back(loop.wire);
  }
  if (turning.empty() || turning.size() > 2) return {};
  // The loop running towards larger u has the face above it.
  Loop& lower = turning.front().run > 0 ? turning.front() : turning.back();
  double u0 = 0, va = 0;
  if (!StartOnSeam(lower, face, 0, period, 1e-7 * period, u0, va)) return {};
  const double u1 = u0 + (lower.run > 0 ? period : -period);
  Chain(lower, face, u0, period, tolerance);
  TopoDS_Vertex a = TopExp::FirstVertex(lower.edges.front(), Standard_True);

  BRep_Builder builder;
  TopoDS_Wire wire;
  builder.MakeWire(wire);
  for (const TopoDS_Edge& edge : lower.edges) builder.Add(wire, edge);
  if (turning.size() == 2) {
    Loop& upper = &lower == &turning.front() ? turning.back() : turning.front();
    if ((upper.run > 0) == (lower.run > 0)) return {};
    double start = 0, vb = 0;
    if (!StartOnSeam(upper, face, u1, period, 1e-7 * period, start, vb)) return {};
    Chain(upper, face, u1, period, tolerance);
    const TopoDS_Vertex b = TopExp::FirstVertex(upper.edges.front(), Standard_True);
    const TopoDS_Edge seam = SeamEdge(basis, location, face, u0, u1, va, vb, a, b, tolerance);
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
