#include "kernel/src/SeamMove.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <BRepTools.hxx>
#include <BRepTools_History.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom2d_Line.hxx>
#include <Geom_Surface.hxx>
#include <ShapeFix_Edge.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>

#include <cmath>
#include <optional>
#include <vector>

#include "kernel/src/Carry.h"
#include "kernel/src/Guard.h"
#include "kernel/src/SewnShells.h"

namespace kern::detail {

namespace {

constexpr int kBendSamples = 512;

double Curvature(const BRepAdaptor_Curve& curve, double t) {
  gp_Pnt p;
  gp_Vec d1, d2;
  curve.D2(t, p, d1, d2);
  const double speed = d1.Magnitude();
  return speed < 1e-12 ? 0.0 : d1.Crossed(d2).Magnitude() / (speed * speed * speed);
}

// The place across the band of one of its bounds: the v of its curve on
// the band (the band's seam runs along v).
std::optional<double> Across(const TopoDS_Edge& edge, const TopoDS_Face& face) {
  double first = 0, last = 0;
  const Handle(Geom2d_Curve) curve = BRep_Tool::CurveOnSurface(edge, face, first, last);
  if (curve.IsNull()) return std::nullopt;
  return curve->Value((first + last) / 2).Y();
}

// Whether the seam runs along v: one u along it.
bool AlongV(const TopoDS_Edge& seam, const TopoDS_Face& face) {
  double first = 0, last = 0;
  const Handle(Geom2d_Curve) curve = BRep_Tool::CurveOnSurface(seam, face, first, last);
  if (curve.IsNull()) return false;
  const gp_Pnt2d a = curve->Value(first), b = curve->Value(last);
  return std::fabs(a.X() - b.X()) < 1e-9 && std::fabs(a.Y() - b.Y()) > 1e-9;
}

// Measured finely: the plain measure of a spline or an extrusion's faces
// strays by more than a change of their seams could.
double FineVolumeOf(const TopoDS_Shape& shape) {
  GProp_GProps props;
  BRepGProp::VolumeProperties(shape, props, 1e-9);
  return props.Mass();
}

// The band's seam and its bounds across (closed edges or points), in the
// band taken forward; false for a face of any other make.
struct Band {
  TopoDS_Face face;
  TopoDS_Edge seam;
  std::vector<TopoDS_Edge> bounds;
};

bool BandOf(const TopoDS_Face& face, Band& band) {
  const TopoDS_Face forward = TopoDS::Face(face.Oriented(TopAbs_FORWARD));
  int wires = 0;
  for (TopExp_Explorer it(forward, TopAbs_WIRE); it.More(); it.Next()) ++wires;
  if (wires != 1) return false;
  band = Band{forward, {}, {}};
  int seamUses = 0;
  for (TopExp_Explorer it(forward, TopAbs_EDGE); it.More(); it.Next()) {
    const TopoDS_Edge e = TopoDS::Edge(it.Current());
    if (BRep_Tool::IsClosed(e, forward) && !BRep_Tool::Degenerated(e)) {
      if (!band.seam.IsNull() && !band.seam.IsSame(e)) return false;
      band.seam = e;
      ++seamUses;
    } else {
      band.bounds.push_back(e);
    }
  }
  return !band.seam.IsNull() && seamUses == 2 && band.bounds.size() == 2 && AlongV(band.seam, forward);
}

// The band on the surface from u round to u + period and from v0 to v1
// across, with its seam at u: the library's faces from bounds put their
// seam at the surface's own.
TopoDS_Face BandFace(const Handle(Geom_Surface)& surface, double u, double period, double v0, double v1) {
  const double tolerance = Precision::Confusion();
  BRep_Builder builder;
  TopoDS_Face face;
  builder.MakeFace(face, surface, tolerance);
  TopoDS_Edge seam;
  builder.MakeEdge(seam, surface->UIso(u), tolerance);
  std::vector<TopoDS_Edge> bounds;
  std::vector<TopoDS_Vertex> corners;
  for (const double v : {v0, v1}) {
    TopoDS_Vertex corner;
    builder.MakeVertex(corner, surface->Value(u, v), tolerance);
    corners.push_back(corner);
    const Handle(Geom_Curve) iso = surface->VIso(v);
    TopoDS_Edge bound;
    if (iso->Value(u).Distance(iso->Value(u + period / 2)) < tolerance) {
      builder.MakeEdge(bound);
      builder.Degenerated(bound, Standard_True);
    } else {
      builder.MakeEdge(bound, iso, tolerance);
    }
    builder.UpdateEdge(bound, new Geom2d_Line(gp_Pnt2d(0, v), gp_Dir2d(1, 0)), face, tolerance);
    builder.Add(bound, corner.Oriented(TopAbs_FORWARD));
    builder.Add(bound, corner.Oriented(TopAbs_REVERSED));
    builder.Range(bound, u, u + period);
    bounds.push_back(bound);
  }
  // Run forward the seam is the band's side at u + period, going up.
  builder.UpdateEdge(seam, new Geom2d_Line(gp_Pnt2d(u + period, 0), gp_Dir2d(0, 1)),
                     new Geom2d_Line(gp_Pnt2d(u, 0), gp_Dir2d(0, 1)), face, tolerance);
  builder.Add(seam, corners[0].Oriented(TopAbs_FORWARD));
  builder.Add(seam, corners[1].Oriented(TopAbs_REVERSED));
  builder.Range(seam, v0, v1);
  TopoDS_Wire wire;
  builder.MakeWire(wire);
  builder.Add(wire, bounds[0]);
  builder.Add(wire, seam);
  builder.Add(wire, bounds[1].Reversed());
  builder.Add(wire, seam.Reversed());
  builder.Add(face, wire);
  return face;
}

}  // namespace

double LoosestBend(const TopoDS_Edge& edge) {
  const BRepAdaptor_Curve curve(edge);
  const double first = curve.FirstParameter(), last = curve.LastParameter();
  double best = first, least = HUGE_VAL;
  for (int k = 0; k < kBendSamples; ++k) {
    const double t = first + (last - first) * k / kBendSamples;
    const double bend = Curvature(curve, t);
    if (bend < least) least = bend, best = t;
  }
  return best;
}

double BendAtVertex(const TopoDS_Edge& edge) {
  const BRepAdaptor_Curve curve(edge);
  const double bend = Curvature(curve, curve.FirstParameter());
  return bend > 0 ? 1 / bend : HUGE_VAL;
}

bool MoveSeam(BodyData& body, const TopoDS_Edge& edge, double parameter) {
  const Outcome moved = Guard([&]() -> Outcome {
    const Outcome no = Fail(err::NotDone);
    if (!BRep_Tool::IsClosed(edge)) return no;
    TopTools_IndexedDataMapOfShapeListOfShape edgeFaces, vertexEdges;
    TopExp::MapShapesAndUniqueAncestors(body.shape, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
    TopExp::MapShapesAndUniqueAncestors(body.shape, TopAbs_VERTEX, TopAbs_EDGE, vertexEdges);
    const TopTools_ListOfShape* faces = edgeFaces.Seek(edge);
    if (faces == nullptr || faces->Extent() != 2) return no;
    Band band;
    TopoDS_Face original;
    for (const TopoDS_Shape& f : *faces) {
      Band found;
      if (band.face.IsNull() && BandOf(TopoDS::Face(f), found)) band = found, original = TopoDS::Face(f);
    }
    if (band.face.IsNull()) return no;
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(band.face);
    if (surface.IsNull() || !surface->IsUPeriodic()) return no;
    const double period = surface->UPeriod();
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    BRepTools::UVBounds(band.face, u0, u1, v0, v1);
    if (std::fabs(u1 - u0 - period) > 1e-9 * std::max(1.0, period)) return no;
    // Only the seam and a bound may meet at the seam's ends.
    TopoDS_Vertex seamStart, seamEnd;
    TopExp::Vertices(band.seam, seamStart, seamEnd);
    for (const TopoDS_Vertex& v : {seamStart, seamEnd}) {
      const TopTools_ListOfShape* edges = vertexEdges.Seek(v);
      if (edges == nullptr) return no;
      for (const TopoDS_Shape& e : *edges) {
        const TopoDS_Edge& other = TopoDS::Edge(e);
        const bool bound = band.bounds[0].IsSame(other) || band.bounds[1].IsSame(other);
        if (!other.IsSame(band.seam) && !(bound && (BRep_Tool::IsClosed(other) || BRep_Tool::Degenerated(other))))
          return no;
      }
    }
    // The new seam's place on the band.
    double first = 0, last = 0;
    const Handle(Geom2d_Curve) onBand = BRep_Tool::CurveOnSurface(edge, band.face, first, last);
    if (onBand.IsNull()) return no;
    double u = onBand->Value(parameter).X();
    u = u0 + std::fmod(std::fmod(u - u0, period) + period, period);
    const TopoDS_Face remade = BandFace(surface, u, period, v0, v1);
    // Each old bound's image: the new face's bound at the same place across.
    BRepTools_ReShape reshape;
    BRepTools_History history;
    std::vector<TopoDS_Edge> newBounds;
    for (const TopoDS_Edge& old : band.bounds) {
      const std::optional<double> at = Across(old, band.face);
      if (!at) return no;
      TopoDS_Edge image;
      for (TopExp_Explorer it(remade, TopAbs_EDGE); it.More(); it.Next()) {
        const TopoDS_Edge e = TopoDS::Edge(it.Current());
        if (BRep_Tool::IsClosed(e, remade) && !BRep_Tool::Degenerated(e)) continue;
        const std::optional<double> there = Across(e, remade);
        if (there && std::fabs(*there - *at) < 1e-9 * std::max(1.0, std::fabs(v1 - v0))) image = e;
      }
      if (image.IsNull() || BRep_Tool::Degenerated(image) != BRep_Tool::Degenerated(old)) return no;
      if (BRep_Tool::Degenerated(old)) continue;
      // Both run round the band the way its boundary does.
      reshape.Replace(old, image);
      history.AddModified(old, image);
      TopoDS_Vertex a, b, c, d;
      TopExp::Vertices(old, a, b);
      TopExp::Vertices(image, c, d);
      history.AddModified(a, c);
      newBounds.push_back(image);
    }
    reshape.Replace(band.face, remade);
    history.AddModified(original, remade);
    TopoDS_Shape shape = reshape.Apply(body.shape);
    // The faces beyond the bounds hold the new edges: their curves on them.
    TopTools_IndexedDataMapOfShapeListOfShape newEdgeFaces;
    TopExp::MapShapesAndUniqueAncestors(shape, TopAbs_EDGE, TopAbs_FACE, newEdgeFaces);
    ShapeFix_Edge fix;
    for (const TopoDS_Edge& e : newBounds) {
      const TopTools_ListOfShape* holders = newEdgeFaces.Seek(e);
      if (holders == nullptr || holders->Extent() != 2) return no;
      for (const TopoDS_Shape& f : *holders) {
        const TopoDS_Face face = TopoDS::Face(f);
        if (face.IsSame(remade)) continue;
        if (BRep_Tool::CurveOnSurface(e, face, first, last).IsNull())
          fix.FixAddPCurve(e, face, Standard_False, Precision::Confusion());
      }
    }
    BRepLib::SameParameter(shape, Precision::Confusion(), Standard_True);
    BRepLib::UpdateTolerances(shape);
    const double before = FineVolumeOf(body.shape);
    if (!BRepCheck_Analyzer(shape).IsValid() || !EveryShellClosed(shape) ||
        std::fabs(FineVolumeOf(shape) - before) > 1e-8 * std::max(1.0, std::fabs(before)))
      return no;
    // The faces rebuilt round the new edges keep their surfaces.
    TopTools_IndexedMapOfShape kept;
    TopExp::MapShapes(shape, TopAbs_FACE, kept);
    for (TopExp_Explorer it(body.shape, TopAbs_FACE); it.More(); it.Next()) {
      if (kept.Contains(it.Current()) || it.Current().IsSame(original)) continue;
      TopLoc_Location where;
      const Handle(Geom_Surface)& held = BRep_Tool::Surface(TopoDS::Face(it.Current()), where);
      for (int i = 1; i <= kept.Extent(); ++i) {
        TopLoc_Location there;
        if (BRep_Tool::Surface(TopoDS::Face(kept(i)), there) == held && there.IsEqual(where))
          history.AddModified(it.Current(), kept(i));
      }
    }
    BodyData input;
    input.SetShape(body.shape);
    input.items = body.items;
    body.SetShape(shape);
    CarryAttributes({&input}, &history, body);
    return {};
  });
  return moved.ok();
}

}  // namespace kern::detail
