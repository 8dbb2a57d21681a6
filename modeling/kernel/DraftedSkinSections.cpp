#include "kernel/src/DraftedSkinSections.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepGProp.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <Geom_Surface.hxx>
#include <Precision.hxx>
#include <gp_Vec.hxx>

#include <cmath>
#include <cstddef>
#include <vector>

#include "kernel/src/SectionSplits.h"
#include "kernel/src/SkinSolid.h"
#include "kernel/src/TangentLoft.h"

namespace kern::detail {

namespace {

// Points taken along each edge to find a section's area and its run.
constexpr int kProbes = 32;
// Below this turn (radians) a section runs on smoothly through a vertex.
constexpr double kSmoothJoin = 1e-6;

int EdgeCount(const TopoDS_Wire& wire) {
  int n = 0;
  for (BRepTools_WireExplorer ex(wire); ex.More(); ex.Next()) ++n;
  return n;
}

// The flat face the wire bounds; null for a wire that is not flat.
TopoDS_Face FlatFace(const TopoDS_Wire& wire) {
  BRepBuilderAPI_MakeFace face(wire, Standard_True);
  return face.IsDone() ? face.Face() : TopoDS_Face();
}

// The centre of the flat face's area, else of the wire's length.
gp_Pnt SectionCentre(const TopoDS_Wire& wire, const TopoDS_Face& flat) {
  GProp_GProps props;
  if (flat.IsNull())
    BRepGProp::LinearProperties(wire, props);
  else
    BRepGProp::SurfaceProperties(flat, props);
  return props.CentreOfMass();
}

// True when somewhere along the wire it runs within a degree of the axis:
// there the skin could not lean away from it.
bool RunsAlong(const TopoDS_Wire& wire, const gp_Dir& axis) {
  for (BRepTools_WireExplorer ex(wire); ex.More(); ex.Next()) {
    BRepAdaptor_Curve curve(ex.Current());
    for (int k = 0; k <= kProbes; ++k) {
      gp_Pnt p;
      gp_Vec t;
      curve.D1(curve.FirstParameter() + (curve.LastParameter() - curve.FirstParameter()) * k / kProbes, p, t);
      if (t.Magnitude() < Precision::Confusion()) continue;
      if (std::fabs(t.Normalized().Dot(gp_Vec(axis))) > std::cos(M_PI / 180)) return true;
    }
  }
  return false;
}

// Whether the wire turns at each of its vertices: a vertex where it runs on
// smoothly (an ellipse cut in arcs) is no corner to be matched to another
// section's by its place in the wire.
bool AllCorners(const TopoDS_Wire& wire) {
  std::vector<gp_Vec> starts, ends;
  for (BRepTools_WireExplorer ex(wire); ex.More(); ex.Next()) {
    BRepAdaptor_Curve curve(ex.Current());
    const bool reversed = ex.Current().Orientation() == TopAbs_REVERSED;
    gp_Pnt p;
    gp_Vec first, last;
    curve.D1(curve.FirstParameter(), p, first);
    curve.D1(curve.LastParameter(), p, last);
    starts.push_back(reversed ? -last : first);
    ends.push_back(reversed ? -first : last);
  }
  for (std::size_t k = 0; k < starts.size(); ++k) {
    const gp_Vec& in = ends[(k + ends.size() - 1) % ends.size()];
    const gp_Vec& out = starts[k];
    if (in.Magnitude() < 1e-12 || out.Magnitude() < 1e-12 || in.Angle(out) < kSmoothJoin) return false;
  }
  return true;
}

// Sections of unlike edge counts, or with vertices where they run on
// smoothly, cut at each other's corners by their angle about the centres,
// neighbour by neighbour, until all have as many edges; sections that turn
// at every vertex and have as many are matched corner to corner in turn.
// False when some section does not run once round its centre.
bool MatchCorners(std::vector<TopoDS_Wire>& wires, const std::vector<gp_Pnt>& centres, const std::vector<gp_Dir>& axes) {
  const auto alike = [&]() {
    for (const TopoDS_Wire& w : wires)
      if (EdgeCount(w) != EdgeCount(wires.front())) return false;
    return true;
  };
  bool cornered = true;
  for (const TopoDS_Wire& w : wires) cornered = cornered && AllCorners(w);
  for (std::size_t pass = 0; pass < wires.size() && (!alike() || (!cornered && pass == 0)); ++pass)
    for (std::size_t i = 0; i + 1 < wires.size(); ++i) {
      gp_Vec about = gp_Vec(axes[i]) + gp_Vec(axes[i + 1]) * (axes[i].Dot(axes[i + 1]) < 0 ? -1 : 1);
      if (about.Magnitude() < Precision::Confusion()) return false;
      if (!SplitAtEachOthersCorners(wires[i], centres[i], wires[i + 1], centres[i + 1], gp_Dir(about))) return false;
    }
  return alike();
}

// The section's edges each left with no face to be tangent to.
TangentSection Free(const TopoDS_Wire& wire) {
  TangentSection section;
  section.wire = wire;
  section.faces.assign(static_cast<std::size_t>(EdgeCount(wire)), TopoDS_Face());
  return section;
}

// The cap of an end section: its flat face, else the surface straight from
// its outline to its centre.
Outcome Cap(const TopoDS_Wire& wire, const TopoDS_Face& flat, const gp_Pnt& centre, TopoDS_Face& out) {
  if (!flat.IsNull()) {
    out = flat;
    return {};
  }
  TangentSection apex;
  apex.isPoint = true;
  apex.point = centre;
  return TangentLoftFace({Free(wire), apex}, out);
}

// The area vector of a closed polygon.
gp_XYZ Area(const std::vector<gp_Pnt>& points) {
  gp_XYZ area(0, 0, 0);
  for (std::size_t i = 0; i < points.size(); ++i) area += points[i].XYZ().Crossed(points[(i + 1) % points.size()].XYZ());
  return area;
}

}  // namespace

Outcome FoldFailure() {
  return Fail(err::BadArgument, "The side would fold over: its lean or magnitude is too great for the sections.");
}

bool SidesFoldOver(const std::vector<TopoDS_Face>& sides) {
  constexpr int kAlong = 24, kAcross = 32;
  std::vector<Handle(Geom_Surface)> surfaces;
  double v0 = 0, v1 = 0;
  for (const TopoDS_Face& side : sides) {
    if (side.IsNull()) return false;
    surfaces.push_back(BRep_Tool::Surface(side));
    double u0 = 0, u1 = 0;
    surfaces.back()->Bounds(u0, u1, v0, v1);
  }
  const int steps = kAcross * std::max(1, static_cast<int>(std::lround(v1 - v0)));
  // Each cross-section's points about its centre, and its area.
  struct Ring {
    std::vector<gp_Vec> out;
    double mean = 0;
    gp_XYZ area;
  };
  Ring previous;
  for (int k = 0; k <= steps; ++k) {
    const double v = v0 + (v1 - v0) * k / steps;
    std::vector<gp_Pnt> loop;
    for (const Handle(Geom_Surface)& surface : surfaces) {
      double u0 = 0, u1 = 0, w0 = 0, w1 = 0;
      surface->Bounds(u0, u1, w0, w1);
      for (int j = 0; j < kAlong; ++j) loop.push_back(surface->Value(u0 + (u1 - u0) * j / kAlong, v));
    }
    Ring ring;
    ring.area = Area(loop);
    gp_XYZ centre(0, 0, 0);
    for (const gp_Pnt& p : loop) centre += p.XYZ();
    centre /= static_cast<double>(loop.size());
    for (const gp_Pnt& p : loop) {
      ring.out.emplace_back(p.XYZ() - centre);
      ring.mean += ring.out.back().Magnitude() / static_cast<double>(loop.size());
    }
    if (ring.area.Modulus() < Precision::SquareConfusion()) return true;
    if (k > 0) {
      // Turned over (mirrored), or run through its centre and out the
      // other side (turned half round in one step).
      if (ring.area.Dot(previous.area) <= 0) return true;
      for (std::size_t j = 0; j < loop.size(); ++j)
        if (ring.out[j].Magnitude() > ring.mean / 20 && previous.out[j].Magnitude() > previous.mean / 20 &&
            ring.out[j].Dot(previous.out[j]) < 0)
          return true;
    }
    previous = std::move(ring);
  }
  return false;
}

bool AreaNormal(const TopoDS_Wire& wire, gp_Dir& normal) {
  std::vector<gp_Pnt> points;
  for (BRepTools_WireExplorer ex(wire); ex.More(); ex.Next()) {
    BRepAdaptor_Curve curve(ex.Current());
    const bool reversed = ex.Current().Orientation() == TopAbs_REVERSED;
    for (int k = 0; k < kProbes; ++k) {
      const double f = reversed ? 1 - static_cast<double>(k) / kProbes : static_cast<double>(k) / kProbes;
      points.push_back(curve.Value(curve.FirstParameter() + f * (curve.LastParameter() - curve.FirstParameter())));
    }
  }
  const gp_XYZ area = Area(points);
  if (area.Modulus() < Precision::Confusion()) return false;
  normal = gp_Dir(area);
  return true;
}

Outcome DraftedSkinThroughSections(std::vector<TopoDS_Wire> wires, const SkinDraft& draft, BodyPtr& out) {
  const std::size_t n = wires.size();
  std::vector<TopoDS_Face> flats(n);
  std::vector<gp_Pnt> centres(n);
  std::vector<gp_Dir> axes(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (!AreaNormal(wires[i], axes[i])) return Fail(err::BadArgument, "A section of the skin encloses no area.");
    if ((i == 0 || i + 1 == n) && RunsAlong(wires[i], axes[i]))
      return Fail(err::BadArgument, "An end section of the drafted skin runs along the skin's direction there.");
    flats[i] = FlatFace(wires[i]);
    centres[i] = SectionCentre(wires[i], flats[i]);
    if (i > 0 && centres[i].Distance(centres[i - 1]) < Precision::Confusion())
      return Fail(err::BadArgument, "Neighbouring sections of the skin coincide.");
  }
  if (!MatchCorners(wires, centres, axes))
    return Fail(err::BadArgument,
                "The sections of the skin must each run once round their centre to be matched corner for corner.");
  // A cut section's flat face is made again from its new edges.
  for (std::size_t i : {std::size_t{0}, n - 1})
    if (!flats[i].IsNull()) flats[i] = FlatFace(wires[i]);
  std::vector<TangentSection> sections;
  for (const TopoDS_Wire& wire : wires) sections.push_back(Free(wire));
  for (const bool last : {false, true}) {
    const std::size_t end = last ? n - 1 : 0, next = last ? n - 2 : 1;
    const gp_Dir axis = axes[end];
    const gp_Vec towards(last ? centres[next] : centres[end], last ? centres[end] : centres[next]);
    const gp_Vec run = gp_Vec(axis) * (towards.Dot(gp_Vec(axis)) >= 0 ? 1 : -1);
    const double pull = (last ? draft.endMagnitude : draft.startMagnitude) * towards.Magnitude();
    // Leaning out at the start; at the last section the skin arrives leaning in.
    const double radians = last ? -draft.endRadians : draft.startRadians;
    // Anticlockwise about the axis the outside lies to the right. At a
    // corner the tangent given is the mean of its edges' (shorter by the
    // cosine of half the turn), and the lean grows by as much so that the
    // skin there runs along the line where its edges' leaning sides meet.
    sections[end].leave = [run, axis, pull, radians](const gp_Pnt&, const gp_Vec& tangent) {
      const gp_Vec right = tangent.Crossed(gp_Vec(axis));
      const gp_Vec outward = right / (right.Magnitude() * tangent.Magnitude());
      return (run * std::cos(radians) + outward * std::sin(radians)) * pull;
    };
  }
  TopoDS_Face first, last, side;
  if (Outcome made = Cap(wires.front(), flats.front(), centres.front(), first); !made.ok()) return made;
  if (Outcome made = Cap(wires.back(), flats.back(), centres.back(), last); !made.ok()) return made;
  if (Outcome made = TangentLoftFace(sections, side); !made.ok()) return made;
  if (SidesFoldOver({side})) return FoldFailure();
  return SewSolid({first, last, side}, out, kFittedSideGap);
}

}  // namespace kern::detail
