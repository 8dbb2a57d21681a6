// Edges and faces that follow laws: the law sampled evenly over its range
// and a B-spline put through the samples, their number doubled until it
// passes within the tolerance between them too (checked at two places in
// each step, so that a law that swings with the step is not taken for
// smooth).
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRep_Builder.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <GeomAPI_PointsToBSplineSurface.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>

#include <algorithm>
#include <cmath>

#include "kernel/Laws.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/PointConvert.h"

namespace kern {

using namespace detail;

namespace {

// Doubling from 32 to 4096 steps gives at most eight tries.
constexpr int kFirstSamples = 32;
constexpr int kMostCurveSamples = 4096;
// Laws that stand still somewhere cannot be put through their samples;
// they are fitted instead, which is slow for many samples.
constexpr int kMostFittedSamples = 256;
constexpr int kFirstGrid = 8;
// Counts steps in each direction, so the last of the four tries evaluates 65 by 65 = 4225 grid
// points.
constexpr int kMostGrid = 64;
// Relative to the shape's size but never scaled below 1: a shape reaching 200 from its first
// sample may deviate by 0.002.
constexpr double kFitTolerance = 1e-5;
// Where between two samples the law is checked, as fractions of the step.
constexpr double kChecks[] = {0.5, 0.2913};

// The ends may be in descending order, in which case the shape is sampled from the first end
// towards the second.
bool GoodRange(double a, double b) { return std::isfinite(a) && std::isfinite(b) && std::abs(b - a) > 1e-12; }

// The law's point at one input, or false.
bool At(const Law& law, double t, gp_Pnt& out) {
  Pt p;
  if (!law.Evaluate(&t, p)) return false;
  out = ToPnt(p);
  return true;
}
bool At(const Law& law, double u, double v, gp_Pnt& out) {
  const double in[2] = {u, v};
  Pt p;
  if (!law.Evaluate(in, p)) return false;
  out = ToPnt(p);
  return true;
}

// The cubic through the points at the parameters; a fitted curve when they
// cannot all be passed through; null without either.
Handle(Geom_BSplineCurve) CurveThrough(const TColgp_Array1OfPnt& points, const TColStd_Array1OfReal& params,
                                       double tolerance) {
  // Interpolation throws when neighbouring points coincide, as they do where a law stands still.
  // The failure is swallowed here so that the fit below gets its turn.
  try {
    Handle(TColgp_HArray1OfPnt) p = new TColgp_HArray1OfPnt(points);
    Handle(TColStd_HArray1OfReal) t = new TColStd_HArray1OfReal(params);
    GeomAPI_Interpolate through(p, t, Standard_False, Precision::Confusion());
    through.Perform();
    if (through.IsDone()) return through.Curve();
  } catch (const Standard_Failure&) {
  }
  // One more point than steps, so 256 steps, or 257 points, are still fitted. Beyond that the null
  // makes the caller go on to denser samples, which pass only if they can be interpolated.
  if (points.Length() > kMostFittedSamples + 1) return nullptr;
  // Asks for a tenth of the tolerance at the samples, leaving room for the deviation between them
  // that the caller checks.
  GeomAPI_PointsToBSpline fit(points, params, 3, 8, GeomAbs_C2, tolerance * 0.1);
  return fit.IsDone() ? fit.Curve() : nullptr;
}

Outcome NoPoint() { return Fail(err::AlgorithmError, "The law has no point somewhere in its range."); }
Outcome NoFit() { return Fail(err::AlgorithmError, "The law's shape could not be followed closely enough."); }

}  // namespace

// The range and the text are checked before any geometry is built, and the body is set only once a
// curve has passed every check. A place without a point ends the work at once, while a poor fit
// only leads to more samples.
Outcome EdgeFromLaw(const std::string& text, double t0, double t1, BodyPtr& out) {
  if (!GoodRange(t0, t1)) return Fail(err::BadArgument, "The law's range must have two different, finite ends.");
  std::unique_ptr<Law> law;
  if (Outcome parsed = ParseLaw(text, 1, law); !parsed.ok()) return parsed;
  return Guard([&]() -> Outcome {
    for (int n = kFirstSamples; n <= kMostCurveSamples; n *= 2) {
      TColgp_Array1OfPnt points(1, n + 1);
      TColStd_Array1OfReal params(1, n + 1);
      double size = 0;
      for (int i = 0; i <= n; ++i) {
        // The curve's parameter is this fraction and not the law's input, so it runs from 0 to 1
        // for any range: over 2 to 6, step 8 of 32 has s = 0.25 and input 3.
        const double s = i / static_cast<double>(n);
        gp_Pnt p;
        if (!At(*law, t0 + s * (t1 - t0), p)) return NoPoint();
        points.SetValue(i + 1, p);
        params.SetValue(i + 1, s);
        // The size is the greatest distance from the first sample, which also shows up a law that
        // never leaves its first point.
        size = std::max(size, p.Distance(points.Value(1)));
      }
      if (size <= Precision::Confusion()) return Fail(err::AlgorithmError, "The law gives one point only.");
      const double tolerance = kFitTolerance * std::max(1.0, size);
      const Handle(Geom_BSplineCurve) curve = CurveThrough(points, params, tolerance);
      if (curve.IsNull()) continue;
      // Between the samples too.
      bool close = true;
      for (int i = 0; i < n && close; ++i)
        for (const double offset : kChecks) {
          // The same fraction serves the curve and, scaled to the range, the law. Comparing at
          // equal parameters is stricter than measuring the distance to the curve, since a point
          // in the right place at the wrong parameter fails too.
          const double at = (i + offset) / n;
          gp_Pnt p;
          if (!At(*law, t0 + at * (t1 - t0), p)) return NoPoint();
          close = close && curve->Value(at).Distance(p) <= tolerance;
        }
      if (!close) continue;
      BRepBuilderAPI_MakeEdge edge(curve);
      if (!edge.IsDone()) return Fail(err::AlgorithmError, "The law's edge could not be made.");
      out = MakeBody(edge.Edge(), BodyKind::Edge);
      return {};
    }
    return NoFit();
  });
}

// Works as EdgeFromLaw does, on a square grid over both ranges, but without a fitted fallback: a
// grid that cannot be interpolated leads straight to a denser one.
Outcome FaceFromLaw(const std::string& text, double u0, double u1, double v0, double v1, BodyPtr& out) {
  if (!GoodRange(u0, u1) || !GoodRange(v0, v1))
    return Fail(err::BadArgument, "The law's ranges must have two different, finite ends.");
  std::unique_ptr<Law> law;
  if (Outcome parsed = ParseLaw(text, 2, law); !parsed.ok()) return parsed;
  return Guard([&]() -> Outcome {
    for (int n = kFirstGrid; n <= kMostGrid; n *= 2) {
      TColgp_Array2OfPnt points(1, n + 1, 1, n + 1);
      double size = 0;
      for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) {
          gp_Pnt p;
          if (!At(*law, u0 + (u1 - u0) * i / n, v0 + (v1 - v0) * j / n, p)) return NoPoint();
          points.SetValue(i + 1, j + 1, p);
          size = std::max(size, p.Distance(points.Value(1, 1)));
        }
      if (size <= Precision::Confusion()) return Fail(err::AlgorithmError, "The law gives one point only.");
      const double tolerance = kFitTolerance * std::max(1.0, size);
      GeomAPI_PointsToBSplineSurface fit;
      try {
        // Evenly spaced parameters match the even grid. With parameters spaced by distance, the
        // check below would compare the surface and the law at different places.
        fit.Interpolate(points, Approx_IsoParametric);
      } catch (const Standard_Failure&) {
        continue;
      }
      if (!fit.IsDone()) continue;
      const Handle(Geom_BSplineSurface) surface = fit.Surface();
      double su0 = 0, su1 = 0, sv0 = 0, sv1 = 0;
      // The surface chooses its own parameter range, so fractions of the step are scaled to these
      // bounds before it is evaluated.
      surface->Bounds(su0, su1, sv0, sv1);
      bool close = true;
      for (int i = 0; i < n && close; ++i)
        for (int j = 0; j < n && close; ++j)
          for (const double offset : kChecks) {
            // Both directions use the same offset, so each cell is checked at two places on its
            // diagonal: 128 checks for a grid of 8.
            const double a = (i + offset) / n, b = (j + offset) / n;
            gp_Pnt p;
            if (!At(*law, u0 + (u1 - u0) * a, v0 + (v1 - v0) * b, p)) return NoPoint();
            close = close && surface->Value(su0 + a * (su1 - su0), sv0 + b * (sv1 - sv0)).Distance(p) <= tolerance;
          }
      if (!close) continue;
      BRepBuilderAPI_MakeFace face(surface, Precision::Confusion());
      if (!face.IsDone()) return Fail(err::AlgorithmError, "The law's face could not be made.");
      // The face is wrapped in a shell and a compound before it becomes a body, unlike the edge
      // above, which is handed over bare with its kind.
      BRep_Builder builder;
      TopoDS_Shell shell;
      builder.MakeShell(shell);
      builder.Add(shell, face.Face());
      TopoDS_Compound compound;
      builder.MakeCompound(compound);
      builder.Add(compound, shell);
      out = MakeBody(compound);
      return {};
    }
    return NoFit();
  });
}

}  // namespace kern
