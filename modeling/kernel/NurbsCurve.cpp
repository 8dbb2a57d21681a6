/*
 * Converts between the plain NURBS form (degree, poles, weights, knots) and the kernel's B-spline
 * curves and edges. Forms coming in are checked first, which also groups repeated knots into
 * distinct values with multiplicities, and only a form that passes is built into a spline. Work on
 * a curve, such as raising its degree or cutting it, is done on that spline and read back as a
 * form with its knots written out in full. Failures come back as an Outcome, and the modelling
 * calls run inside Guard.
 */
#include "kernel/NurbsCurve.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRep_Tool.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineCurve.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TColStd_HArray1OfBoolean.hxx>
#include <TColgp_Array1OfVec.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>

#include <cmath>
#include <cstddef>
#include <utility>

#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/PointConvert.h"
#include "kernel/src/SplineForms.h"

namespace kern {

using namespace detail;

namespace {

// Two knots closer than this count as one repeated knot.
bool SameKnot(double a, double b) { return std::fabs(b - a) <= 1e-12 * std::fmax(1.0, std::fabs(a)); }

// The full knot vector of a checked form.
std::vector<double> FullKnots(const NurbsCurve& curve) {
  std::vector<double> knots = curve.knots;
  // Two knot conventions are accepted: the full one with poles + degree + 1 knots, and a short one
  // that leaves out the first and last. The short one is filled up by repeating its end knots:
  // degree 3 with 4 poles and knots 0 0 0 1 1 1 becomes 0 0 0 0 1 1 1 1. Needs at least one knot,
  // which the check guarantees.
  if (knots.size() + 2 == curve.poles.size() + static_cast<std::size_t>(curve.degree) + 1) {
    knots.insert(knots.begin(), knots.front());
    knots.push_back(knots.back());
  }
  return knots;
}

// Two parallel lists: multiplicities[i] counts how often values[i] occurs.
struct Distinct {
  std::vector<double> values;
  std::vector<int> multiplicities;
};

// Expects ascending knots, since only neighbours are merged: 0 0 0 1 2 2 2 gives values 0 1 2 with
// multiplicities 3 1 3. An empty list gives two empty lists.
Distinct Group(const std::vector<double>& knots) {
  Distinct out;
  for (double k : knots) {
    // Each knot is compared with the first of its run, not with the one just before it, so a chain
    // of tiny steps cannot drift into one long run.
    if (!out.values.empty() && SameKnot(out.values.back(), k)) {
      ++out.multiplicities.back();
    } else {
      out.values.push_back(k);
      out.multiplicities.push_back(1);
    }
  }
  return out;
}

// The spline of a checked form over its distinct knots.
Handle(Geom_BSplineCurve) SplineOfKnots(const NurbsCurve& curve, const Distinct& distinct) {
  // The form's vectors count from 0 and the library's arrays from 1, hence the i + 1 throughout.
  const int n = static_cast<int>(curve.poles.size());
  TColgp_Array1OfPnt poles(1, n);
  TColStd_Array1OfReal weights(1, n);
  for (int i = 0; i < n; ++i) {
    const Pt& p = curve.poles[static_cast<std::size_t>(i)];
    poles.SetValue(i + 1, gp_Pnt(p.x, p.y, p.z));
    // Weights are read only for a rational form; otherwise the list may be empty or of another
    // length.
    weights.SetValue(i + 1, curve.rational ? curve.weights[static_cast<std::size_t>(i)] : 1.0);
  }
  const int m = static_cast<int>(distinct.values.size());
  TColStd_Array1OfReal knots(1, m);
  TColStd_Array1OfInteger mults(1, m);
  for (int i = 0; i < m; ++i) {
    knots.SetValue(i + 1, distinct.values[static_cast<std::size_t>(i)]);
    mults.SetValue(i + 1, distinct.multiplicities[static_cast<std::size_t>(i)]);
  }
  return curve.rational ? new Geom_BSplineCurve(poles, weights, knots, mults, curve.degree)
                        : new Geom_BSplineCurve(poles, knots, mults, curve.degree);
}

}  // namespace

// Does no checking of its own: the form must already have passed NurbsProblem.
Handle(Geom_BSplineCurve) detail::SplineOfForm(const NurbsCurve& curve) {
  return SplineOfKnots(curve, Group(FullKnots(curve)));
}

// The grouping is finished before either output is written, so an output may be the same vector as
// the input.
void detail::GroupKnots(const std::vector<double>& knots, std::vector<double>& values,
                        std::vector<int>& multiplicities) {
  Distinct distinct = Group(knots);
  values = std::move(distinct.values);
  multiplicities = std::move(distinct.multiplicities);
}

// The weights are filled with 1 for a non-rational spline, so the result has one weight per pole
// either way. Expects a non-periodic spline: a periodic one has fewer poles than the written-out
// knots call for.
NurbsCurve detail::FormOfSpline(const Geom_BSplineCurve& spline) {
  NurbsCurve result;
  result.degree = spline.Degree();
  result.rational = spline.IsRational();
  for (int i = 1; i <= spline.NbPoles(); ++i) {
    const gp_Pnt p = spline.Pole(i);
    result.poles.push_back(Pt{p.X(), p.Y(), p.Z()});
    result.weights.push_back(result.rational ? spline.Weight(i) : 1.0);
  }
  for (int i = 1; i <= spline.NbKnots(); ++i)
    for (int k = 0; k < spline.Multiplicity(i); ++k) result.knots.push_back(spline.Knot(i));
  return result;
}

namespace {

// The check of NurbsProblem; the distinct knots it found stay in *distinct.
std::string FormProblem(const NurbsCurve& curve, Distinct* distinct) {
  const int highest = Geom_BSplineCurve::MaxDegree();
  if (curve.degree < 1 || curve.degree > highest)
    return "degree " + std::to_string(curve.degree) + " outside 1 .. " + std::to_string(highest);
  const std::size_t poles = curve.poles.size();
  const auto degree = static_cast<std::size_t>(curve.degree);
  // Together with the knot count below, this leaves at least two knots, so the later steps can
  // take the first and last knot without asking.
  if (poles < degree + 1) return std::to_string(poles) + " control points are too few for the degree";
  // The full or the short count: 8 or 6 knots for 4 control points of degree 3.
  if (curve.knots.size() != poles + degree + 1 && curve.knots.size() != poles + degree - 1)
    return std::to_string(curve.knots.size()) + " knots do not fit " + std::to_string(poles) +
           " control points of degree " + std::to_string(curve.degree);
  for (const Pt& p : curve.poles)
    if (!Finite(p)) return "a control point is not a finite number";
  if (curve.rational) {
    if (curve.weights.size() != poles) return "the weights do not match the control points";
    for (double w : curve.weights)
      if (!std::isfinite(w) || !(w > 0)) return "a weight is not a positive number";
  }
  // Equal neighbours pass here; how often a knot may repeat is judged after grouping. The index in
  // the message counts from 0.
  for (std::size_t i = 0; i < curve.knots.size(); ++i) {
    if (!std::isfinite(curve.knots[i])) return "a knot is not a finite number";
    if (i > 0 && curve.knots[i] < curve.knots[i - 1]) return "the knots decrease at knot " + std::to_string(i);
  }
  *distinct = Group(FullKnots(curve));
  // Knots that all fall within the merging tolerance end up as one value, which leaves the curve
  // no parameter range.
  if (distinct->values.size() < 2) return "the knots span no range";
  for (std::size_t i = 0; i < distinct->values.size(); ++i) {
    const bool end = i == 0 || i + 1 == distinct->values.size();
    // An end knot may occur degree + 1 times, an inner one degree times: 4 and 3 for a cubic. One
    // more inside would let the curve break apart at that knot. The count is taken on the
    // filled-up knots, so a short form may repeat an end knot only degree times.
    const int most = curve.degree + (end ? 1 : 0);
    if (distinct->multiplicities[i] > most) return "a knot is repeated more often than the degree allows";
  }
  return {};
}

}  // namespace

// An empty text means that the form is consistent.
std::string NurbsProblem(const NurbsCurve& curve) {
  Distinct distinct;
  return FormProblem(curve, &distinct);
}

// The check runs before Guard and hands over its grouped knots, so they are not worked out twice.
Outcome EdgeFromNurbs(const NurbsCurve& curve, BodyPtr& out) {
  Distinct distinct;
  const std::string problem = FormProblem(curve, &distinct);
  if (!problem.empty()) return Fail(err::BadArgument, "The NURBS curve is inconsistent: " + problem + ".");
  return Guard([&]() -> Outcome {
    Handle(Geom_BSplineCurve) spline = SplineOfKnots(curve, distinct);
    BRepBuilderAPI_MakeEdge edge(spline, spline->FirstParameter(), spline->LastParameter());
    if (!edge.IsDone()) return Fail(err::NotDone);
    out = MakeBody(edge.Edge(), BodyKind::Edge);
    return {};
  });
}

// Sends the form through a spline and back, so the caller sees it as the kernel holds it: knots in
// full, nearly equal ones made equal, weights of 1 where it is not rational. The spline holds its
// own data, so out may be the same object as curve.
Outcome KeptNurbsForm(const NurbsCurve& curve, NurbsCurve& out) {
  Distinct distinct;
  const std::string problem = FormProblem(curve, &distinct);
  if (!problem.empty()) return Fail(err::BadArgument, "The NURBS curve is inconsistent: " + problem + ".");
  return Guard([&]() -> Outcome {
    out = FormOfSpline(*SplineOfKnots(curve, distinct));
    return {};
  });
}

Outcome NurbsOfEdge(const Ref& edge, NurbsCurve& out) {
  const TopoDS_Shape shape = Resolve(edge);
  // The kind is tested as well, because the cast to an edge below requires one.
  if (shape.IsNull() || edge.kind != RefKind::Edge) return Fail(err::StaleReference);
  return Guard([&]() -> Outcome {
    const TopoDS_Edge e = TopoDS::Edge(shape);
    double first = 0, last = 0;
    const Handle(Geom_Curve) carrier = BRep_Tool::Curve(e, first, last);
    if (carrier.IsNull()) return Fail(err::NotDone, "The edge has no 3D curve.");
    // The edge may use only a stretch of its carrier, so the curve is cut to the edge's range
    // before conversion.
    Handle(Geom_BSplineCurve) spline =
        GeomConvert::CurveToBSplineCurve(new Geom_TrimmedCurve(carrier, first, last));
    if (spline.IsNull()) return Fail(err::NotDone);
    // The form has no way to mark a periodic curve, so its knots and poles are written out as
    // those of an ordinary one.
    if (spline->IsPeriodic()) spline->SetNotPeriodic();
    // A reversed edge runs against its carrier; turning the spline makes the form run the way the
    // edge does.
    if (e.Orientation() == TopAbs_REVERSED) spline->Reverse();
    NurbsCurve result = FormOfSpline(*spline);
    out = std::move(result);
    return {};
  });
}

Outcome InterpolatedEdge(const std::vector<Pt>& points, const Pt* startTangent, const Pt* endTangent, BodyPtr& out) {
  if (points.size() < 2) return Fail(err::BadArgument, "At least two points are needed.");
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!Finite(points[i])) return Fail(err::BadArgument, "A point is not a finite number.");
    // Only neighbours are compared, as coinciding ones would get the same chord-length parameter.
    // A point may return later, so a curve can end where it began. The negated test also refuses a
    // distance that is not a number.
    if (i > 0) {
      const gp_Pnt a(points[i - 1].x, points[i - 1].y, points[i - 1].z), b(points[i].x, points[i].y, points[i].z);
      if (!(a.Distance(b) > ResAbs())) return Fail(err::BadArgument, "Two consecutive points coincide.");
    }
  }
  // A missing tangent is accepted and leaves v as it was. The length is tested before Normalize,
  // which throws on a zero vector and would do so here outside Guard.
  const auto direction = [](const Pt* t, gp_Vec& v) {
    if (!t) return true;
    v = gp_Vec(t->x, t->y, t->z);
    if (!Finite(*t) || !(v.Magnitude() > 1e-12)) return false;
    v.Normalize();
    return true;
  };
  gp_Vec start(1, 0, 0), end(1, 0, 0);
  if (!direction(startTangent, start) || !direction(endTangent, end))
    return Fail(err::BadArgument, "An end tangent has no direction.");
  return Guard([&]() -> Outcome {
    const int n = static_cast<int>(points.size());
    Handle(TColgp_HArray1OfPnt) through = new TColgp_HArray1OfPnt(1, n);
    for (int i = 0; i < n; ++i) {
      const Pt& p = points[static_cast<std::size_t>(i)];
      through->SetValue(i + 1, gp_Pnt(p.x, p.y, p.z));
    }
    GeomAPI_Interpolate interpolate(through, Standard_False, ResAbs());
    // With neither tangent given, nothing is loaded and the ends are left to the interpolation.
    if (startTangent || endTangent) {
      // Only the ends given are held; the others stay free.
      TColgp_Array1OfVec tangents(1, n);
      Handle(TColStd_HArray1OfBoolean) held = new TColStd_HArray1OfBoolean(1, n, Standard_False);
      // Fillers only: a tangent counts where its flag in held is true, so with just a start
      // tangent the entries from 2 to n are ignored.
      for (int i = 1; i <= n; ++i) tangents.SetValue(i, gp_Vec(1, 0, 0));
      if (startTangent) tangents.SetValue(1, start), held->SetValue(1, Standard_True);
      if (endTangent) tangents.SetValue(n, end), held->SetValue(n, Standard_True);
      // Unit tangents over the chord-length parameters the points get: the
      // same curve whichever way the points run.
      interpolate.Load(tangents, held, Standard_False);
    }
    interpolate.Perform();
    if (!interpolate.IsDone()) return Fail(err::NotDone);
    const Handle(Geom_BSplineCurve) curve = interpolate.Curve();
    BRepBuilderAPI_MakeEdge edge(curve, curve->FirstParameter(), curve->LastParameter());
    if (!edge.IsDone()) return Fail(err::NotDone);
    out = MakeBody(edge.Edge(), BodyKind::Edge);
    return {};
  });
}

// The shape stays the same while poles and knots grow: degree 2 with 3 poles and knots 0 0 0 1 1 1
// raised to 3 gives 4 poles and 8 knots. Asking for the present degree is allowed and just returns
// the form with full knots.
Outcome ElevateNurbsDegree(const NurbsCurve& curve, int degree, NurbsCurve& out) {
  const std::string problem = NurbsProblem(curve);
  if (!problem.empty()) return Fail(err::BadArgument, "The NURBS curve is inconsistent: " + problem + ".");
  if (degree < curve.degree || degree > Geom_BSplineCurve::MaxDegree())
    return Fail(err::BadArgument, "The degree cannot be raised to " + std::to_string(degree) + ".");
  return Guard([&]() -> Outcome {
    Handle(Geom_BSplineCurve) spline = SplineOfForm(curve);
    spline->IncreaseDegree(degree);
    out = FormOfSpline(*spline);
    return {};
  });
}

}  // namespace kern

namespace kern {

// The point need not lie on the curve; the cut is made at its nearest foot. The pieces keep the
// curve's parameters, so the first ends at the knot value where the second begins.
Outcome SplitNurbsAtPoint(const NurbsCurve& curve, const Pt& at, NurbsCurve& first, NurbsCurve& second) {
  const std::string problem = NurbsProblem(curve);
  if (!problem.empty()) return Fail(err::BadArgument, "The NURBS curve is inconsistent: " + problem + ".");
  if (!Finite(at)) return Fail(err::BadArgument, "The point is not a finite number.");
  return Guard([&]() -> Outcome {
    const Handle(Geom_BSplineCurve) spline = SplineOfForm(curve);
    const double u0 = spline->FirstParameter(), u1 = spline->LastParameter();
    GeomAPI_ProjectPointOnCurve foot(gp_Pnt(at.x, at.y, at.z), spline, u0, u1);
    if (foot.NbPoints() < 1) return Fail(err::NotDone, "The point has no foot on the curve.");
    const double u = foot.LowerDistanceParameter();
    const gp_Pnt cut = spline->Value(u);
    // The parameter test alone would let through a cut so near an end that one piece had next to
    // no extent, so the distance to both ends is measured too.
    if (!(u > u0 && u < u1) || cut.Distance(spline->Value(u0)) <= ResAbs() ||
        cut.Distance(spline->Value(u1)) <= ResAbs())
      return Fail(err::NotDone, "The point lies at an end of the curve.");
    // Segment cuts a spline in place, so each piece needs its own copy.
    Handle(Geom_BSplineCurve) head = Handle(Geom_BSplineCurve)::DownCast(spline->Copy());
    Handle(Geom_BSplineCurve) tail = Handle(Geom_BSplineCurve)::DownCast(spline->Copy());
    head->Segment(u0, u);
    tail->Segment(u, u1);
    // Both forms are complete before either output is written, so a failure on the way leaves
    // first and second as they were.
    NurbsCurve a = FormOfSpline(*head), b = FormOfSpline(*tail);
    first = std::move(a);
    second = std::move(b);
    return {};
  });
}

}  // namespace kern
