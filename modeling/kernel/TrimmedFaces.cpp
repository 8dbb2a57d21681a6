#include "kernel/TrimmedFaces.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <BRepLib.hxx>
#include <BRepTools.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Curve.hxx>
#include <Precision.hxx>
#include <ShapeAnalysis.hxx>
#include <ShapeAnalysis_FreeBounds.hxx>
#include <ShapeAnalysis_Surface.hxx>
#include <ShapeFix_Edge.hxx>
#include <ShapeFix_Face.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_HSequenceOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>

#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/OneFaceSheet.h"
#include "kernel/src/SplineForms.h"

namespace kern {

using namespace detail;

namespace {

// The closed wires the loop's edges make; false when an edge cannot be made
// or a wire stays open.
bool LoopWires(const std::vector<NurbsCurve>& loop, double tolerance, std::vector<TopoDS_Wire>& out) {
  Handle(TopTools_HSequenceOfShape) edges = new TopTools_HSequenceOfShape;
  for (const NurbsCurve& curve : loop) {
    BRepBuilderAPI_MakeEdge edge(SplineOfForm(curve));
    if (!edge.IsDone()) return false;
    edges->Append(edge.Edge());
  }
  Handle(TopTools_HSequenceOfShape) wires;
  ShapeAnalysis_FreeBounds::ConnectEdgesToWires(edges, tolerance, Standard_False, wires);
  if (wires.IsNull() || wires->IsEmpty()) return false;
  for (int i = 1; i <= wires->Length(); ++i) {
    const TopoDS_Wire wire = TopoDS::Wire(wires->Value(i));
    if (!BRep_Tool::IsClosed(wire)) return false;
    out.push_back(wire);
  }
  return true;
}

// A surface of one flat patch (degree 1 both ways, four poles on a
// parallelogram): its parameters are an affine function of the points.
struct PlaneMap {
  gp_XYZ origin, uAxis, vAxis;  // the points at the low corner and along each way
  double u0 = 0, uSpan = 1, v0 = 0, vSpan = 1;
  double uu = 0, uv = 0, vv = 0, det = 0;

  // The parameters of the point's foot on the plane.
  gp_XY Parameters(const gp_XYZ& point) const {
    const gp_XYZ d = point - origin;
    const double du = d.Dot(uAxis), dv = d.Dot(vAxis);
    const double s = (du * vv - dv * uv) / det, t = (dv * uu - du * uv) / det;
    return {u0 + s * uSpan, v0 + t * vSpan};
  }
};

std::optional<PlaneMap> PlaneMapOf(const Handle(Geom_BSplineSurface) & surface) {
  if (surface->UDegree() != 1 || surface->VDegree() != 1 || surface->NbUPoles() != 2 || surface->NbVPoles() != 2 ||
      surface->IsURational() || surface->IsVRational() || surface->IsUPeriodic() || surface->IsVPeriodic())
    return std::nullopt;
  PlaneMap map;
  const gp_XYZ p00 = surface->Pole(1, 1).XYZ(), p10 = surface->Pole(2, 1).XYZ(), p01 = surface->Pole(1, 2).XYZ();
  const gp_XYZ twist = surface->Pole(2, 2).XYZ() - p10 - p01 + p00;
  map.origin = p00;
  map.uAxis = p10 - p00;
  map.vAxis = p01 - p00;
  map.uu = map.uAxis.Dot(map.uAxis);
  map.uv = map.uAxis.Dot(map.vAxis);
  map.vv = map.vAxis.Dot(map.vAxis);
  map.det = map.uu * map.vv - map.uv * map.uv;
  if (twist.Modulus() > Precision::Confusion() || !(map.det > Precision::Confusion() * map.uu * map.vv))
    return std::nullopt;
  map.u0 = surface->UKnot(1);
  map.uSpan = surface->UKnot(surface->NbUKnots()) - map.u0;
  map.v0 = surface->VKnot(1);
  map.vSpan = surface->VKnot(surface->NbVKnots()) - map.v0;
  return map;
}

// The edge's curve in the flat patch's parameter plane: its spline's poles
// mapped there, the same knots and weights. False when the edge's curve is
// no spline.
bool AddMappedPCurve(const TopoDS_Edge& edge, const TopoDS_Face& face, const PlaneMap& map, double tolerance) {
  TopLoc_Location location;
  double first = 0, last = 0;
  const Handle(Geom_BSplineCurve) curve =
      Handle(Geom_BSplineCurve)::DownCast(BRep_Tool::Curve(edge, location, first, last));
  if (curve.IsNull() || !location.IsIdentity()) return false;
  TColgp_Array1OfPnt2d poles(1, curve->NbPoles());
  for (int i = 1; i <= curve->NbPoles(); ++i) poles(i) = gp_Pnt2d(map.Parameters(curve->Pole(i).XYZ()));
  TColStd_Array1OfReal knots(1, curve->NbKnots());
  TColStd_Array1OfInteger multiplicities(1, curve->NbKnots());
  curve->Knots(knots);
  curve->Multiplicities(multiplicities);
  Handle(Geom2d_BSplineCurve) mapped;
  if (curve->IsRational()) {
    TColStd_Array1OfReal weights(1, curve->NbPoles());
    curve->Weights(weights);
    mapped = new Geom2d_BSplineCurve(poles, weights, knots, multiplicities, curve->Degree(), curve->IsPeriodic());
  } else {
    mapped = new Geom2d_BSplineCurve(poles, knots, multiplicities, curve->Degree(), curve->IsPeriodic());
  }
  BRep_Builder().UpdateEdge(edge, mapped, face, tolerance);
  BRep_Builder().Range(edge, face, first, last);
  return true;
}

// Whether every edge of the wire runs along the surface's own bounds (its
// seam, the edge a pole shrinks to, its ends). On a surface closed on itself
// such a loop bounds the whole surface: its edges need the two parameter
// curves of a seam and the degenerate edges of the poles, which the whole
// face has and no projection gives.
bool RunsAlongTheBounds(const TopoDS_Wire& wire, const Handle(Geom_BSplineSurface) & surface,
                        const Handle(ShapeAnalysis_Surface) & analysis, double tolerance) {
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  surface->Bounds(u0, u1, v0, v1);
  constexpr int kSamples = 8;
  for (TopExp_Explorer ex(wire, TopAbs_EDGE); ex.More(); ex.Next()) {
    double first = 0, last = 0;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(TopoDS::Edge(ex.Current()), first, last);
    if (curve.IsNull()) return false;
    gp_Pnt2d uv;
    for (int i = 0; i <= kSamples; ++i) {
      const gp_Pnt point = curve->Value(first + (last - first) * i / kSamples);
      // Each sample from the one before: a few steps where a projection
      // from nothing searches the whole surface.
      uv = i == 0 ? analysis->ValueOfUV(point, tolerance) : analysis->NextValueOfUV(uv, point, tolerance);
      const double u = uv.X(), v = uv.Y();
      const gp_Pnt2d onBounds[] = {{u0, v}, {u1, v}, {u, v0}, {u, v1}};
      const bool along = std::any_of(std::begin(onBounds), std::end(onBounds), [&](const gp_Pnt2d& at) {
        return surface->Value(at.X(), at.Y()).Distance(point) <= tolerance;
      });
      if (!along) return false;
    }
  }
  return true;
}

double TrimmedFaceArea(const TopoDS_Face& face) {
  GProp_GProps props;
  BRepGProp::SurfaceProperties(face, props);
  return std::abs(props.Mass());
}

}  // namespace

Outcome TrimmedFaceFromNurbs(const NurbsSurface& surface, const std::vector<std::vector<NurbsCurve>>& loops,
                             double tolerance, BodyPtr& out) {
  const std::string problem = NurbsSurfaceProblem(surface);
  if (!problem.empty()) return Fail(err::BadArgument, "The NURBS surface is inconsistent: " + problem + ".");
  if (!std::isfinite(tolerance) || !(tolerance > 0)) return Fail(err::BadArgument, "The tolerance is not positive.");
  for (const std::vector<NurbsCurve>& loop : loops) {
    if (loop.empty()) return Fail(err::BadArgument, "A trimming loop has no curve.");
    for (const NurbsCurve& curve : loop) {
      const std::string bad = NurbsProblem(curve);
      if (!bad.empty()) return Fail(err::BadArgument, "A trimming curve is inconsistent: " + bad + ".");
    }
  }
  return Guard([&]() -> Outcome {
    const Handle(Geom_BSplineSurface) spline = SplineOfSurfaceForm(surface);
    if (loops.empty()) {
      BRepBuilderAPI_MakeFace whole(spline, Precision::Confusion());
      if (!whole.IsDone()) return Fail(err::AlgorithmError, "The spline face could not be made.");
      out = OneFaceSheet(whole.Face());
      return {};
    }
    std::vector<TopoDS_Wire> wires;
    for (const std::vector<NurbsCurve>& loop : loops)
      if (!LoopWires(loop, tolerance, wires)) return Fail(err::NotDone, "A trimming loop does not close.");
    // The wires go onto an empty copy of the whole face once their edges
    // carry curves in its parameter plane. Each is first turned to run as an
    // outer boundary; the one enclosing most bounds the face and the others,
    // turned back, are its holes, whichever way and order the file gave them.
    BRepBuilderAPI_MakeFace whole(spline, Precision::Confusion());
    if (!whole.IsDone()) return Fail(err::AlgorithmError, "The spline face could not be made.");
    const TopoDS_Face natural = whole.Face();
    BRep_Builder builder;
    ShapeFix_Edge edgeFix;
    // One analysis of the surface for every edge: its projections start
    // from what the edges before found.
    const Handle(ShapeAnalysis_Surface) analysis = new ShapeAnalysis_Surface(spline);
    // On a flat patch the curves map onto the parameter plane exactly.
    const std::optional<PlaneMap> plane = PlaneMapOf(spline);
    // Loops along the bounds of a closed surface make it whole (the file may
    // give its seam and ends as loops of their own); the other loops are
    // its holes.
    std::vector<bool> alongBounds(wires.size(), false);
    if (spline->IsUClosed() || spline->IsVClosed())
      for (std::size_t i = 0; i < wires.size(); ++i) alongBounds[i] = RunsAlongTheBounds(wires[i], spline, analysis, tolerance);
    const bool wholeSurface = std::find(alongBounds.begin(), alongBounds.end(), true) != alongBounds.end();
    std::optional<std::size_t> outer;
    double largest = -1;
    for (std::size_t i = 0; i < wires.size(); ++i) {
      if (alongBounds[i]) continue;
      for (TopExp_Explorer ex(wires[i], TopAbs_EDGE); ex.More(); ex.Next())
        if (!plane || !AddMappedPCurve(TopoDS::Edge(ex.Current()), natural, *plane, tolerance))
          edgeFix.FixAddPCurve(TopoDS::Edge(ex.Current()), natural, Standard_False, analysis, tolerance);
      TopoDS_Face alone = TopoDS::Face(natural.EmptyCopied());
      builder.Add(alone, wires[i]);
      if (!ShapeAnalysis::IsOuterBound(alone)) wires[i].Reverse();
      if (wholeSurface) continue;
      TopoDS_Face turned = TopoDS::Face(natural.EmptyCopied());
      builder.Add(turned, wires[i]);
      const double area = TrimmedFaceArea(turned);
      if (area > largest) {
        largest = area;
        outer = i;
      }
    }
    TopoDS_Face bounded = wholeSurface ? natural : TopoDS::Face(natural.EmptyCopied());
    for (std::size_t i = 0; i < wires.size(); ++i)
      if (!alongBounds[i]) builder.Add(bounded, i == outer ? wires[i] : TopoDS::Wire(wires[i].Reversed()));
    ShapeFix_Face fix(bounded);
    fix.SetPrecision(tolerance);
    fix.SetMaxTolerance(std::max(tolerance * 10.0, Precision::Confusion()));
    fix.FixOrientationMode() = 1;
    fix.Perform();
    TopoDS_Face face = fix.Face();
    BRepLib::SameParameter(face, tolerance, Standard_True);
    BRepLib::UpdateTolerances(face);
    if (face.IsNull() || !BRepCheck_Analyzer(face).IsValid())
      return Fail(err::NotDone, "The trimmed face is not sound.");
    out = OneFaceSheet(face);
    return {};
  });
}

}  // namespace kern
