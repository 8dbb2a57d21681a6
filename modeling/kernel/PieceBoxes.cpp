#include "kernel/src/PieceBoxes.h"

#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace kern::detail {

namespace {

// Pieces sought along each parameter, and the most taken (past that, equal
// steps in place of the knots' spans).
constexpr int kPieces = 8;
constexpr int kMostPieces = 16;

// A cut this near a knot is made at the knot (as `Segment` makes it, within
// Precision::PConfusion()).
constexpr double kNear = 2e-9;

// The shortest piece cut: the library's cut of a range not much longer than
// its parametric tolerance writes past the poles it makes.
constexpr double kShortestPiece = 1e-8;

// [a, b] widened by kNear within the bounds [first, last]: a piece's end cut
// at a knot nearer than kNear still holds a and b.
std::pair<double, double> Widened(double a, double b, double first, double last) {
  return {std::max(a - kNear, first), std::min(b + kNear, last)};
}

// The ends of the pieces of [a, b]: at the knots inside it, each span cut
// in equal parts, or equal steps where the spans are too many.
std::vector<double> Breaks(const TColStd_Array1OfReal& knots, double a, double b) {
  std::vector<double> at{a};
  for (int i = knots.Lower(); i <= knots.Upper(); ++i)
    if (knots(i) > a + kNear && knots(i) < b - kNear) at.push_back(knots(i));
  at.push_back(b);
  const int spans = static_cast<int>(at.size()) - 1;
  if (spans > kMostPieces) at = {a, b};
  const int parts = spans > kMostPieces ? kMostPieces : (kPieces + spans - 1) / spans;
  std::vector<double> breaks;
  for (size_t i = 0; i + 1 < at.size(); ++i)
    for (int k = 0; k < parts; ++k) breaks.push_back(at[i] + (at[i + 1] - at[i]) * k / parts);
  breaks.push_back(b);
  std::vector<double> kept{a};
  for (size_t i = 1; i + 1 < breaks.size(); ++i)
    if (breaks[i] - kept.back() >= kShortestPiece && b - breaks[i] >= kShortestPiece) kept.push_back(breaks[i]);
  kept.push_back(b);
  return kept;
}

// The boxes of the curve's control points over each piece of [first, last].
std::vector<Bnd_Box> CurvePieces(Handle(Geom_Curve) curve, double first, double last) {
  if (const auto trimmed = Handle(Geom_TrimmedCurve)::DownCast(curve)) curve = trimmed->BasisCurve();
  if (Handle(Geom_Line)::DownCast(curve)) {
    Bnd_Box box;
    box.Add(curve->Value(first));
    box.Add(curve->Value(last));
    return {box};
  }
  const auto spline = Handle(Geom_BSplineCurve)::DownCast(curve);
  if (spline.IsNull() || spline->IsPeriodic() || !(first < last) || first < spline->FirstParameter() - Precision::PConfusion() ||
      last > spline->LastParameter() + Precision::PConfusion())
    return {};
  std::tie(first, last) = Widened(first, last, spline->FirstParameter(), spline->LastParameter());
  if (!(last - first >= kShortestPiece)) return {};
  const std::vector<double> breaks = Breaks(spline->Knots(), first, last);
  std::vector<Bnd_Box> boxes;
  for (size_t i = 0; i + 1 < breaks.size(); ++i) {
    const auto piece = Handle(Geom_BSplineCurve)::DownCast(spline->Copy());
    piece->Segment(breaks[i], breaks[i + 1]);
    Bnd_Box box;
    for (const gp_Pnt& pole : piece->Poles()) box.Add(pole);
    boxes.push_back(box);
  }
  return boxes;
}

std::vector<Bnd_Box> SplinePieces(const Handle(Geom_BSplineSurface)& spline, double u0, double u1, double v0,
                                  double v1) {
  double s0 = 0, s1 = 0, t0 = 0, t1 = 0;
  spline->Bounds(s0, s1, t0, t1);
  const double slack = Precision::PConfusion();
  if (spline->IsUPeriodic() || spline->IsVPeriodic() || u0 < s0 - slack || u1 > s1 + slack || v0 < t0 - slack ||
      v1 > t1 + slack)
    return {};
  std::tie(u0, u1) = Widened(u0, u1, s0, s1);
  std::tie(v0, v1) = Widened(v0, v1, t0, t1);
  if (!(u1 - u0 >= kShortestPiece) || !(v1 - v0 >= kShortestPiece)) return {};
  const std::vector<double> us = Breaks(spline->UKnots(), u0, u1), vs = Breaks(spline->VKnots(), v0, v1);
  std::vector<Bnd_Box> boxes;
  for (size_t i = 0; i + 1 < us.size(); ++i) {
    const auto strip = Handle(Geom_BSplineSurface)::DownCast(spline->Copy());
    strip->Segment(us[i], us[i + 1], v0, v1);
    for (size_t j = 0; j + 1 < vs.size(); ++j) {
      const auto piece = Handle(Geom_BSplineSurface)::DownCast(strip->Copy());
      piece->Segment(us[i], us[i + 1], vs[j], vs[j + 1]);
      const TColgp_Array2OfPnt& poles = piece->Poles();
      Bnd_Box box;
      for (int r = poles.LowerRow(); r <= poles.UpperRow(); ++r)
        for (int c = poles.LowerCol(); c <= poles.UpperCol(); ++c) box.Add(poles(r, c));
      boxes.push_back(box);
    }
  }
  return boxes;
}

// An extrusion's points are its curve's moved along the direction: each
// piece of the curve, swept between the ends of each step of the sweep.
std::vector<Bnd_Box> ExtrusionPieces(const Handle(Geom_SurfaceOfLinearExtrusion)& extrusion, double u0, double u1,
                                     double v0, double v1) {
  const std::vector<Bnd_Box> curve = CurvePieces(extrusion->BasisCurve(), u0, u1);
  if (curve.empty() || !(v0 < v1)) return {};
  const gp_Vec along(extrusion->Direction());
  std::vector<Bnd_Box> boxes;
  for (const Bnd_Box& piece : curve) {
    double x0, y0, z0, x1, y1, z1;
    piece.Get(x0, y0, z0, x1, y1, z1);
    for (int k = 0; k < kPieces; ++k) {
      Bnd_Box box;
      for (const double v : {v0 + (v1 - v0) * k / kPieces, v0 + (v1 - v0) * (k + 1) / kPieces}) {
        const gp_Vec shift = along * v;
        box.Add(gp_Pnt(x0, y0, z0).Translated(shift));
        box.Add(gp_Pnt(x1, y1, z1).Translated(shift));
      }
      boxes.push_back(box);
    }
  }
  return boxes;
}

std::vector<Bnd_Box> EdgePieces(const TopoDS_Edge& edge) {
  if (BRep_Tool::Degenerated(edge)) return {};
  double first = 0, last = 0;
  const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
  if (curve.IsNull()) return {};
  return CurvePieces(curve, first, last);
}

std::vector<Bnd_Box> FacePieces(const TopoDS_Face& face) {
  Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
  if (surface.IsNull()) return {};
  if (const auto trimmed = Handle(Geom_RectangularTrimmedSurface)::DownCast(surface))
    surface = trimmed->BasisSurface();
  if (Handle(Geom_Plane)::DownCast(surface)) {
    // A plane region lies within the hull of its boundary.
    Bnd_Box all;
    for (TopExp_Explorer it(face, TopAbs_EDGE); it.More(); it.Next()) {
      const TopoDS_Edge& edge = TopoDS::Edge(it.Current());
      if (BRep_Tool::Degenerated(edge)) continue;
      const std::vector<Bnd_Box> pieces = EdgePieces(edge);
      if (pieces.empty()) return {};
      for (const Bnd_Box& piece : pieces) all.Add(piece);
    }
    if (all.IsVoid()) return {};
    return {all};
  }
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  if (const auto spline = Handle(Geom_BSplineSurface)::DownCast(surface)) return SplinePieces(spline, u0, u1, v0, v1);
  if (const auto extrusion = Handle(Geom_SurfaceOfLinearExtrusion)::DownCast(surface))
    return ExtrusionPieces(extrusion, u0, u1, v0, v1);
  return {};
}

// The largest tolerance of the shape, its edges and its corners.
double LargestTolerance(const TopoDS_Shape& shape) {
  double largest = 0;
  if (shape.ShapeType() == TopAbs_FACE) largest = BRep_Tool::Tolerance(TopoDS::Face(shape));
  for (TopExp_Explorer it(shape, TopAbs_EDGE); it.More(); it.Next())
    largest = std::max(largest, BRep_Tool::Tolerance(TopoDS::Edge(it.Current())));
  for (TopExp_Explorer it(shape, TopAbs_VERTEX); it.More(); it.Next())
    largest = std::max(largest, BRep_Tool::Tolerance(TopoDS::Vertex(it.Current())));
  return largest;
}

}  // namespace

std::vector<Bnd_Box> PieceBoxes(const TopoDS_Shape& shape) {
  std::vector<Bnd_Box> boxes;
  try {
    if (shape.ShapeType() == TopAbs_FACE)
      boxes = FacePieces(TopoDS::Face(shape));
    else if (shape.ShapeType() == TopAbs_EDGE)
      boxes = EdgePieces(TopoDS::Edge(shape));
  } catch (const Standard_Failure&) {
    // A piece the library could not cut: the pair is left to it.
    return {};
  }
  const double grow = LargestTolerance(shape) + Precision::Confusion();
  for (Bnd_Box& box : boxes) {
    box.SetGap(0.0);
    box.Enlarge(grow);
  }
  return boxes;
}

bool PiecesApart(const std::vector<Bnd_Box>& a, const std::vector<Bnd_Box>& b) {
  if (a.empty() || b.empty()) return false;
  for (const Bnd_Box& x : a)
    for (const Bnd_Box& y : b)
      if (!x.IsOut(y)) return false;
  return true;
}

}  // namespace kern::detail
