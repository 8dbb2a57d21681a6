#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepLib_FindSurface.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <BSplCLib.hxx>
#include <GProp_GProps.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <GeomConvert.hxx>
#include <GeomConvert_CompCurveToBSplineCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopoDS_Wire.hxx>

#include <algorithm>
#include <vector>

#include "kernel/Skins.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/SectionWire.h"

namespace kern {

using namespace detail;

namespace {

// How far an end section may stray from its plane.
constexpr double kFlatTolerance = 1e-6;
constexpr int kNormalAcross = 3;  // degree of the skin from section to section

// The section's edges in order as one B-spline running with the wire, its
// parameter from 0 to 1; null when an edge has no curve or they do not join.
Handle(Geom_BSplineCurve) SectionCurve(const TopoDS_Wire& wire) {
  GeomConvert_CompCurveToBSplineCurve joined;
  for (BRepTools_WireExplorer ex(wire); ex.More(); ex.Next()) {
    double first = 0, last = 0;
    Handle(Geom_Curve) curve = BRep_Tool::Curve(ex.Current(), first, last);
    if (curve.IsNull()) return {};
    Handle(Geom_BSplineCurve) piece = GeomConvert::CurveToBSplineCurve(new Geom_TrimmedCurve(curve, first, last));
    if (ex.Current().Orientation() == TopAbs_REVERSED) piece->Reverse();
    if (!joined.Add(piece, Precision::Confusion() * 10)) return {};
  }
  Handle(Geom_BSplineCurve) curve = joined.BSplineCurve();
  if (curve.IsNull()) return {};
  TColStd_Array1OfReal knots = curve->Knots();
  BSplCLib::Reparametrize(0, 1, knots);
  curve->SetKnots(knots);
  return curve;
}

// How far apart two curves run, sampled at the same parameters.
double Spread(const Handle(Geom_BSplineCurve)& a, const Handle(Geom_BSplineCurve)& b) {
  constexpr int kSamples = 8;
  double sum = 0;
  for (int k = 0; k <= kSamples; ++k) sum += a->Value(double(k) / kSamples).Distance(b->Value(double(k) / kSamples));
  return sum;
}

// Each section turned to run the way its predecessor runs.
void RunAlike(std::vector<Handle(Geom_BSplineCurve)>& curves) {
  for (std::size_t k = 1; k < curves.size(); ++k) {
    Handle(Geom_BSplineCurve) reversed = Handle(Geom_BSplineCurve)::DownCast(curves[k]->Reversed());
    TColStd_Array1OfReal knots = reversed->Knots();
    BSplCLib::Reparametrize(0, 1, knots);
    reversed->SetKnots(knots);
    if (Spread(curves[k - 1], reversed) < Spread(curves[k - 1], curves[k])) curves[k] = reversed;
  }
}

// Gives every curve the highest degree and the knots of all of them.
void MakeAllCompatible(std::vector<Handle(Geom_BSplineCurve)>& curves) {
  int degree = 0;
  for (const auto& c : curves) degree = std::max(degree, c->Degree());
  for (const auto& c : curves) c->IncreaseDegree(degree);
  for (const auto& from : curves) {
    const TColStd_Array1OfReal knots = from->Knots();
    const TColStd_Array1OfInteger mults = from->Multiplicities();
    for (const auto& c : curves)
      if (c != from) c->InsertKnots(knots, mults, Precision::PConfusion(), false);
  }
}

gp_Pnt WireCentre(const TopoDS_Wire& wire) {
  GProp_GProps props;
  BRepGProp::LinearProperties(wire, props);
  return props.CentreOfMass();
}

// The unit normal of the flat wire's plane, turned to point along `onward`.
Outcome EndNormal(const TopoDS_Wire& wire, const gp_Vec& onward, gp_Vec& normal) {
  BRepLib_FindSurface find(wire, kFlatTolerance, Standard_True);
  Handle(Geom_Plane) plane = find.Found() ? Handle(Geom_Plane)::DownCast(find.Surface()) : Handle(Geom_Plane){};
  if (plane.IsNull()) return Fail(err::Failed, "A skin with normals needs flat end sections.");
  normal = gp_Vec(plane->Axis().Direction());
  const double along = normal.Dot(onward);
  if (std::fabs(along) < Precision::Confusion() * onward.Magnitude())
    return Fail(err::Failed,
                "The skin cannot leave an end section along its normal: the next section lies in its plane.");
  if (along < 0) normal.Reverse();
  return {};
}

// The skin through compatible rational curves: each column of poles, in
// homogeneous form, is interpolated across the sections by a cubic spline
// whose derivative at the ends is the given one (the weights' derivative
// there zero), so that the surface's derivative across the end sections is
// that vector all along them.
Outcome Interpolated(const std::vector<Handle(Geom_BSplineCurve)>& curves, const std::vector<double>& at,
                     const gp_Vec& startDerivative, const gp_Vec& endDerivative, Handle(Geom_BSplineSurface)& out) {
  const int m = static_cast<int>(curves.size());
  const int columns = curves.front()->NbPoles();
  const int rows = m + 2;
  const int dimension = 4 * columns;
  TColStd_Array1OfReal parameters(1, rows);
  TColStd_Array1OfInteger orders(1, rows);
  std::vector<double> data(static_cast<std::size_t>(rows * dimension));
  auto put = [&](int row, int column, const gp_XYZ& xyz, double w) {
    double* cell = &data[static_cast<std::size_t>((row - 1) * dimension + 4 * column)];
    cell[0] = xyz.X();
    cell[1] = xyz.Y();
    cell[2] = xyz.Z();
    cell[3] = w;
  };
  // Each section's row; the derivatives follow the first section and come
  // before the last one, so that the banded system needs no pivoting.
  int row = 1;
  auto derivativeRow = [&](const Handle(Geom_BSplineCurve)& curve, double v, const gp_Vec& derivative) {
    parameters(row) = v;
    orders(row) = 1;
    for (int i = 0; i < columns; ++i) put(row, i, derivative.XYZ() * curve->Weight(i + 1), 0);
    ++row;
  };
  for (int k = 0; k < m; ++k) {
    const Handle(Geom_BSplineCurve)& curve = curves[static_cast<std::size_t>(k)];
    const double v = at[static_cast<std::size_t>(k)];
    if (k == m - 1) derivativeRow(curve, v, endDerivative);
    parameters(row) = v;
    orders(row) = 0;
    for (int i = 0; i < columns; ++i)
      put(row, i, curve->Pole(i + 1).XYZ() * curve->Weight(i + 1), curve->Weight(i + 1));
    ++row;
    if (k == 0) derivativeRow(curve, v, startDerivative);
  }
  // A clamped cubic with a knot at each inner section.
  TColStd_Array1OfReal knots(1, m);
  TColStd_Array1OfInteger mults(1, m);
  for (int k = 0; k < m; ++k) {
    knots(k + 1) = at[static_cast<std::size_t>(k)];
    mults(k + 1) = k == 0 || k == m - 1 ? kNormalAcross + 1 : 1;
  }
  TColStd_Array1OfReal flat(1, rows + kNormalAcross + 1);
  BSplCLib::KnotSequence(knots, mults, flat);
  int problem = 0;
  BSplCLib::Interpolate(kNormalAcross, flat, parameters, orders, dimension, data[0], problem);
  if (problem != 0) return Fail(err::NotDone, "The skin could not be fitted through the sections.");
  TColgp_Array2OfPnt poles(1, columns, 1, rows);
  TColStd_Array2OfReal weights(1, columns, 1, rows);
  for (int j = 1; j <= rows; ++j)
    for (int i = 0; i < columns; ++i) {
      const double* cell = &data[static_cast<std::size_t>((j - 1) * dimension + 4 * i)];
      if (!(cell[3] > Precision::PConfusion()))
        return Fail(err::NotDone, "The skin through these sections would fold back on itself.");
      poles(i + 1, j) = gp_Pnt(cell[0] / cell[3], cell[1] / cell[3], cell[2] / cell[3]);
      weights(i + 1, j) = cell[3];
    }
  const Handle(Geom_BSplineCurve)& u = curves.front();
  out = new Geom_BSplineSurface(poles, weights, u->Knots(), knots, u->Multiplicities(), mults, u->Degree(), kNormalAcross);
  return {};
}

Outcome NormalSkin(const std::vector<TopoDS_Wire>& wires, BodyPtr& out) {
  std::vector<Handle(Geom_BSplineCurve)> curves;
  std::vector<gp_Pnt> centres;
  for (const TopoDS_Wire& wire : wires) {
    Handle(Geom_BSplineCurve) curve = SectionCurve(wire);
    if (curve.IsNull()) return Fail(err::BadArgument, "A section of the skin is not one chain of curves.");
    curves.push_back(curve);
    centres.push_back(WireCentre(wire));
  }
  // Across the sections the skin runs with the distance between their
  // centres, so that a unit normal is a derivative of the skin's own scale.
  std::vector<double> at{0};
  for (std::size_t k = 1; k < centres.size(); ++k) {
    const double step = centres[k - 1].Distance(centres[k]);
    if (step < Precision::Confusion())
      return Fail(err::BadArgument, "Two neighbouring sections of the skin share their centre.");
    at.push_back(at.back() + step);
  }
  gp_Vec start, end;
  if (Outcome o = EndNormal(wires.front(), gp_Vec(centres[0], centres[1]), start); !o.ok()) return o;
  if (Outcome o = EndNormal(wires.back(), gp_Vec(centres[centres.size() - 2], centres.back()), end); !o.ok()) return o;
  RunAlike(curves);
  MakeAllCompatible(curves);
  for (const auto& c : curves)
    if (c->NbPoles() != curves.front()->NbPoles())
      return Fail(err::NotDone, "The sections of the skin could not be matched.");
  Handle(Geom_BSplineSurface) surface;
  if (Outcome o = Interpolated(curves, at, start, end, surface); !o.ok()) return o;
  BRepBuilderAPI_MakeFace face(surface, Precision::Confusion());
  if (!face.IsDone()) return Fail(err::NotDone, "The skin could not be made through the sections.");
  if (!BRepCheck_Analyzer(face.Face()).IsValid()) return Fail(err::AlgorithmError, "The skin fails the body check.");
  out = MakeBody(face.Face());
  return {};
}

}  // namespace

Outcome NormalSkinWires(const std::vector<const Body*>& sections, BodyPtr& out) {
  if (sections.size() < 2) return Fail(err::BadArgument, "A skin needs at least two sections.");
  return Guard([&]() -> Outcome {
    std::vector<TopoDS_Wire> wires;
    if (!SectionWires(sections, wires)) return Fail(err::BadArgument, "A section has no wire.");
    return NormalSkin(wires, out);
  });
}

}  // namespace kern
