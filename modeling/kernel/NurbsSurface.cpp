/*
 * Converts between plain NURBS forms and Open CASCADE faces, and reads the boundary of a face as
 * curves in its parameter plane. Surface forms coming in pass NurbsSurfaceProblem first, so that
 * the conversion can index poles, weights and knots by the counts without testing again. NurbsOf,
 * FaceTrimLoops and PcurveOf all start from SplineFaceOf, so the surface and the curves they
 * return share one parametrisation. FaceLoopEdges reads the unconverted face instead, since it
 * hands out edges in space. Results are built locally and assigned to the output last, so a
 * failure leaves the caller's value alone.
 */
#include "kernel/NurbsSurface.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_PointsToBSplineSurface.hxx>
#include <GeomConvert.hxx>
#include <GeomProjLib.hxx>
#include <Geom2dConvert.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Precision.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>

#include <cmath>
#include <cstddef>
#include <utility>

#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/OneFaceSheet.h"
#include "kernel/src/PointConvert.h"
#include "kernel/src/SplineForms.h"

namespace kern {

using namespace detail;

namespace {

// Each test relies on the ones before it: the count test also rejects negative counts before the
// cast to an unsigned size, and GroupKnots gets values already known to be finite and ordered. For
// example, 4 control points of degree 3 need 8 knots, such as 0 0 0 0 1 1 1 1.
std::string KnotProblem(const std::vector<double>& knots, int count, int degree, const char* direction) {
  const std::string where = std::string(" in ") + direction;
  const int highest = Geom_BSplineSurface::MaxDegree();
  if (degree < 1 || degree > highest)
    return "degree " + std::to_string(degree) + where + " outside 1 .. " + std::to_string(highest);
  if (count < degree + 1) return std::to_string(count) + " control points" + where + " are too few for the degree";
  if (knots.size() != static_cast<std::size_t>(count + degree + 1))
    return std::to_string(knots.size()) + " knots" + where + " do not fit " + std::to_string(count) +
           " control points of degree " + std::to_string(degree);
  for (std::size_t i = 0; i < knots.size(); ++i) {
    // Has to come before the order test: comparisons with NaN are false, so a NaN would pass as
    // not decreasing.
    if (!std::isfinite(knots[i])) return "a knot" + where + " is not a finite number";
    if (i > 0 && knots[i] < knots[i - 1]) return "the knots" + where + " decrease at knot " + std::to_string(i);
  }
  std::vector<double> values;
  std::vector<int> multiplicities;
  GroupKnots(knots, values, multiplicities);
  // When all knots are equal there is one value and no parameter range. Past this test the first
  // and last values are different entries.
  if (values.size() < 2) return "the knots" + where + " span no range";
  for (std::size_t i = 0; i < values.size(); ++i) {
    const bool end = i == 0 || i + 1 == values.size();
    // Inner knots are held to degree repetitions, one fewer than the ends. With degree 3, an inner
    // 0.5 may stand three times; a fourth would let the surface come apart there.
    if (multiplicities[i] > degree + (end ? 1 : 0)) return "a knot" + where + " is repeated too often";
  }
  return {};
}

// The library wants each distinct knot once, with its repetitions in a parallel array of the same
// length; both count from 1.
struct KnotArrays {
  TColStd_Array1OfReal knots;
  TColStd_Array1OfInteger multiplicities;
};

// For example, 0 0 0 1 2 2 2 becomes the knots 0 1 2 with the multiplicities 3 1 3.
KnotArrays ArraysOf(const std::vector<double>& full) {
  std::vector<double> values;
  std::vector<int> multiplicities;
  GroupKnots(full, values, multiplicities);
  const int n = static_cast<int>(values.size());
  KnotArrays out{TColStd_Array1OfReal(1, n), TColStd_Array1OfInteger(1, n)};
  for (int i = 0; i < n; ++i) {
    out.knots.SetValue(i + 1, values[static_cast<std::size_t>(i)]);
    out.multiplicities.SetValue(i + 1, multiplicities[static_cast<std::size_t>(i)]);
  }
  return out;
}

}  // namespace

// Expects a form that NurbsSurfaceProblem accepts; nothing is tested here, and a short pole or
// weight list would be read past its end.
Handle(Geom_BSplineSurface) detail::SplineOfSurfaceForm(const NurbsSurface& s) {
  TColgp_Array2OfPnt poles(1, s.uCount, 1, s.vCount);
  TColStd_Array2OfReal weights(1, s.uCount, 1, s.vCount);
  for (int i = 0; i < s.uCount; ++i)
    for (int j = 0; j < s.vCount; ++j) {
      // The factors are widened before multiplying, so a large net cannot overflow int. With
      // vCount 4, pole (2, 1) is entry 2 * 4 + 1 = 9.
      const std::size_t at = static_cast<std::size_t>(i) * static_cast<std::size_t>(s.vCount) + static_cast<std::size_t>(j);
      poles.SetValue(i + 1, j + 1, gp_Pnt(s.poles[at].x, s.poles[at].y, s.poles[at].z));
      // The weight list may be empty when the form is not rational, so it must not be read then.
      // Equal weights make the library treat the surface as polynomial, and FormOfSurface then
      // reports it as not rational.
      weights.SetValue(i + 1, j + 1, s.rational ? s.weights[at] : 1.0);
    }
  const KnotArrays u = ArraysOf(s.uKnots), v = ArraysOf(s.vKnots);
  return new Geom_BSplineSurface(poles, weights, u.knots, v.knots, u.multiplicities, v.multiplicities, s.uDegree,
                                 s.vDegree);
}

// Expects a surface that is not periodic: a periodic one has fewer poles and knots than the full
// form needs. SplineSurfaceOf removes periodicity before calling this.
NurbsSurface detail::FormOfSurface(const Geom_BSplineSurface& spline) {
  NurbsSurface out;
  out.uDegree = spline.UDegree();
  out.vDegree = spline.VDegree();
  // Weights that vary in one direction alone already make the whole net rational.
  out.rational = spline.IsURational() || spline.IsVRational();
  out.uCount = spline.NbUPoles();
  out.vCount = spline.NbVPoles();
  for (int i = 1; i <= out.uCount; ++i)
    for (int j = 1; j <= out.vCount; ++j) {
      const gp_Pnt p = spline.Pole(i, j);
      out.poles.push_back(Pt{p.X(), p.Y(), p.Z()});
      out.weights.push_back(out.rational ? spline.Weight(i, j) : 1.0);
    }
  // Undoes the grouping of ArraysOf: the knots 0 1 with multiplicities 3 3 are written out as 0 0
  // 0 1 1 1.
  for (int i = 1; i <= spline.NbUKnots(); ++i)
    for (int k = 0; k < spline.UMultiplicity(i); ++k) out.uKnots.push_back(spline.UKnot(i));
  for (int i = 1; i <= spline.NbVKnots(); ++i)
    for (int k = 0; k < spline.VMultiplicity(i); ++k) out.vKnots.push_back(spline.VKnot(i));
  return out;
}

namespace {

Outcome SheetOfSurface(const Handle(Geom_BSplineSurface)& surface, BodyPtr& out) {
  // Without explicit bounds the face covers the surface's whole parameter range. The tolerance
  // decides when a side that shrinks to a point becomes a degenerated edge.
  BRepBuilderAPI_MakeFace face(surface, Precision::Confusion());
  if (!face.IsDone()) return Fail(err::AlgorithmError, "The spline face could not be made.");
  out = OneFaceSheet(face.Face());
  return {};
}

// A reference that resolves to nothing and one of another kind give the same error. The kind is
// tested before the cast, which would throw on a shape that is not a face.
Outcome FaceOf(const Ref& face, TopoDS_Face& out) {
  const TopoDS_Shape shape = Resolve(face);
  if (shape.IsNull() || face.kind != RefKind::Face) return Fail(err::StaleReference);
  out = TopoDS::Face(shape);
  return {};
}

// The face itself when its surface is a spline, else a converted copy whose
// parameter curves follow the new surface; forward in both cases. A part of
// the face given in *part is changed to its counterpart on the copy.
TopoDS_Face SplineFaceOf(const TopoDS_Face& face, TopoDS_Shape* part = nullptr) {
  // Exploring a reversed face flips the orientation of its wires and edges; taking it forward
  // keeps the loops in the sense of the surface.
  const TopoDS_Face forward = TopoDS::Face(face.Oriented(TopAbs_FORWARD));
  if (!Handle(Geom_BSplineSurface)::DownCast(BRep_Tool::Surface(forward)).IsNull()) return forward;
  // The second argument makes the conversion copy the geometry, which keeps the body's own face
  // unchanged.
  BRepBuilderAPI_NurbsConvert convert(forward, Standard_True);
  // The copy has its own edges, so a search with the original edge would find nothing on it.
  if (part) *part = convert.ModifiedShape(*part);
  // Returns at the first face; a conversion without one falls through to a null face, which the
  // callers test for.
  for (TopExp_Explorer f(convert.Shape(), TopAbs_FACE); f.More(); f.Next())
    return TopoDS::Face(f.Current().Oriented(TopAbs_FORWARD));
  return {};
}

Handle(Geom_BSplineSurface) SplineSurfaceOf(const TopoDS_Face& face) {
  Handle(Geom_BSplineSurface) spline = Handle(Geom_BSplineSurface)::DownCast(BRep_Tool::Surface(face));
  if (spline.IsNull()) return spline;
  // The handle may be shared with the face, so periodicity is removed on a copy; otherwise reading
  // a face would change its body.
  spline = Handle(Geom_BSplineSurface)::DownCast(spline->Copy());
  if (spline->IsUPeriodic()) spline->SetUNotPeriodic();
  if (spline->IsVPeriodic()) spline->SetVNotPeriodic();
  return spline;
}

// The parameter plane is stored as z = 0. Like FormOfSurface it needs a curve that is not
// periodic, which EdgePcurve provides.
NurbsCurve FormOf2d(const Geom2d_BSplineCurve& spline) {
  NurbsCurve out;
  out.degree = spline.Degree();
  out.rational = spline.IsRational();
  for (int i = 1; i <= spline.NbPoles(); ++i) {
    const gp_Pnt2d p = spline.Pole(i);
    out.poles.push_back(Pt{p.X(), p.Y(), 0});
    out.weights.push_back(out.rational ? spline.Weight(i) : 1.0);
  }
  for (int i = 1; i <= spline.NbKnots(); ++i)
    for (int k = 0; k < spline.Multiplicity(i); ++k) out.knots.push_back(spline.Knot(i));
  return out;
}

// The edge's parameter curve on the face, trimmed to the edge and running
// the way the edge is used; null when there is none and none can be made.
Handle(Geom2d_BSplineCurve) EdgePcurve(const TopoDS_Edge& edge, const TopoDS_Face& face) {
  double first = 0, last = 0;
  Handle(Geom2d_Curve) curve = BRep_Tool::CurveOnSurface(edge, face, first, last);
  if (curve.IsNull()) {
    // This call also resets first and last to the range of the space curve, which the projection
    // and the trimming below then use. A degenerated edge has no space curve and ends here with
    // null.
    const Handle(Geom_Curve) carrier = BRep_Tool::Curve(edge, first, last);
    if (carrier.IsNull()) return {};
    curve = GeomProjLib::Curve2d(carrier, first, last, BRep_Tool::Surface(face));
    if (curve.IsNull()) return {};
  }
  Handle(Geom2d_BSplineCurve) spline =
      Geom2dConvert::CurveToBSplineCurve(new Geom2d_TrimmedCurve(curve, first, last));
  if (spline.IsNull()) return spline;
  if (spline->IsPeriodic()) spline->SetNotPeriodic();
  // The stored curve follows the edge's own direction; reversing it for a reversed edge makes
  // consecutive curves of a loop join end to start.
  if (edge.Orientation() == TopAbs_REVERSED) spline->Reverse();
  return spline;
}

// The wires of the face, the outer one first.
std::vector<TopoDS_Wire> LoopsOf(const TopoDS_Face& face) {
  const TopoDS_Wire outer = BRepTools::OuterWire(face);
  std::vector<TopoDS_Wire> wires;
  if (!outer.IsNull()) wires.push_back(outer);
  for (TopExp_Explorer w(face, TopAbs_WIRE); w.More(); w.Next())
    if (!w.Current().IsSame(outer)) wires.push_back(TopoDS::Wire(w.Current()));
  return wires;
}

}  // namespace

// The knot tests run first because they prove both counts positive, which the unsigned product
// below depends on. A 4 x 3 net needs exactly 12 control points. Weights of a form that is not
// rational are not looked at.
std::string NurbsSurfaceProblem(const NurbsSurface& s) {
  if (std::string p = KnotProblem(s.uKnots, s.uCount, s.uDegree, "u"); !p.empty()) return p;
  if (std::string p = KnotProblem(s.vKnots, s.vCount, s.vDegree, "v"); !p.empty()) return p;
  const std::size_t poles = static_cast<std::size_t>(s.uCount) * static_cast<std::size_t>(s.vCount);
  if (s.poles.size() != poles)
    return std::to_string(s.poles.size()) + " control points do not fill a net of " + std::to_string(s.uCount) +
           " x " + std::to_string(s.vCount);
  for (const Pt& p : s.poles)
    if (!Finite(p)) return "a control point is not a finite number";
  if (s.rational) {
    if (s.weights.size() != poles) return "the weights do not match the control points";
    for (double w : s.weights)
      if (!std::isfinite(w) || !(w > 0)) return "a weight is not a positive number";
  }
  return {};
}

Outcome FaceFromNurbs(const NurbsSurface& surface, BodyPtr& out) {
  const std::string problem = NurbsSurfaceProblem(surface);
  if (!problem.empty()) return Fail(err::BadArgument, "The NURBS surface is inconsistent: " + problem + ".");
  return Guard([&]() -> Outcome { return SheetOfSurface(SplineOfSurfaceForm(surface), out); });
}

Outcome NurbsOf(const Ref& face, NurbsSurface& out) {
  TopoDS_Face f;
  if (Outcome found = FaceOf(face, f); !found.ok()) return found;
  return Guard([&]() -> Outcome {
    const TopoDS_Face spline = SplineFaceOf(f);
    // A null face must not reach SplineSurfaceOf, which would ask it for its surface.
    const Handle(Geom_BSplineSurface) surface = spline.IsNull() ? nullptr : SplineSurfaceOf(spline);
    if (surface.IsNull()) return Fail(err::NotDone, "The face's surface cannot be given as a spline.");
    out = FormOfSurface(*surface);
    return {};
  });
}

Outcome FitFace(const std::vector<Pt>& grid, int uCount, int vCount, double tolerance, BodyPtr& out) {
  // Also keeps zero and negative counts out of the unsigned product in the next test.
  if (uCount < 2 || vCount < 2) return Fail(err::BadArgument, "A fit needs at least 2 x 2 points.");
  if (grid.size() != static_cast<std::size_t>(uCount) * static_cast<std::size_t>(vCount))
    return Fail(err::BadArgument, std::to_string(grid.size()) + " points do not fill a grid of " +
                                      std::to_string(uCount) + " x " + std::to_string(vCount) + ".");
  if (!std::isfinite(tolerance) || !(tolerance > 0)) return Fail(err::BadArgument, "The fit tolerance is not positive.");
  for (const Pt& p : grid)
    if (!Finite(p)) return Fail(err::BadArgument, "A point is not a finite number.");
  return Guard([&]() -> Outcome {
    TColgp_Array2OfPnt points(1, uCount, 1, vCount);
    for (int i = 0; i < uCount; ++i)
      for (int j = 0; j < vCount; ++j) {
        const Pt& p = grid[static_cast<std::size_t>(i) * static_cast<std::size_t>(vCount) + static_cast<std::size_t>(j)];
        points.SetValue(i + 1, j + 1, gp_Pnt(p.x, p.y, p.z));
      }
    // Approximates with degrees from 3 to 8 and continuous second derivatives, so the surface
    // passes within the tolerance of the points rather than exactly through them.
    GeomAPI_PointsToBSplineSurface fit(points, 3, 8, GeomAbs_C2, tolerance);
    if (!fit.IsDone()) return Fail(err::NotDone, "No surface fits the points within the tolerance.");
    return SheetOfSurface(fit.Surface(), out);
  });
}

Outcome FaceTrimLoops(const Ref& face, std::vector<std::vector<NurbsCurve>>& out) {
  TopoDS_Face f;
  if (Outcome found = FaceOf(face, f); !found.ok()) return found;
  return Guard([&]() -> Outcome {
    const TopoDS_Face spline = SplineFaceOf(f);
    if (spline.IsNull()) return Fail(err::NotDone, "The face's surface cannot be given as a spline.");
    std::vector<std::vector<NurbsCurve>> loops;
    for (const TopoDS_Wire& wire : LoopsOf(spline)) {
      std::vector<NurbsCurve> loop;
      // Given the face as well as the wire, the explorer follows the edges in connected order
      // rather than in the order they are stored.
      for (BRepTools_WireExplorer e(wire, spline); e.More(); e.Next()) {
        // A seam edge occurs twice in its loop with opposite orientations, and the orientation
        // selects which of its two parameter curves is read. The edge must therefore be passed as
        // the explorer gives it.
        const Handle(Geom2d_BSplineCurve) pcurve = EdgePcurve(e.Current(), spline);
        if (pcurve.IsNull()) return Fail(err::NotDone, "An edge of the face has no parameter curve.");
        loop.push_back(FormOf2d(*pcurve));
      }
      // Wires without edges are left out, so a loop's index need not match the wire's.
      if (!loop.empty()) loops.push_back(std::move(loop));
    }
    out = std::move(loops);
    return {};
  });
}

Outcome PcurveOf(const Ref& face, const Ref& edge, NurbsCurve& out) {
  TopoDS_Face f;
  if (Outcome found = FaceOf(face, f); !found.ok()) return found;
  const TopoDS_Shape e = Resolve(edge);
  if (e.IsNull() || edge.kind != RefKind::Edge) return Fail(err::StaleReference);
  return Guard([&]() -> Outcome {
    // SplineFaceOf replaces this with the copy's edge when it converts the face, and leaves it
    // alone when the surface is a spline already.
    TopoDS_Shape onSpline = e;
    const TopoDS_Face spline = SplineFaceOf(f, &onSpline);
    if (spline.IsNull()) return Fail(err::NotDone, "The face's surface cannot be given as a spline.");
    for (TopExp_Explorer x(spline, TopAbs_EDGE); x.More(); x.Next()) {
      if (!x.Current().IsSame(onSpline)) continue;
      // The edge found on the face is used, not the one passed in, because it carries the
      // orientation the loop gives it. For a seam edge the first of its two uses is returned.
      const Handle(Geom2d_BSplineCurve) pcurve = EdgePcurve(TopoDS::Edge(x.Current()), spline);
      if (pcurve.IsNull()) return Fail(err::NotDone, "The edge has no parameter curve on the face.");
      out = FormOf2d(*pcurve);
      return {};
    }
    return Fail(err::BadArgument, "The edge does not bound the face.");
  });
}

Outcome FaceLoopEdges(const Ref& face, std::vector<std::vector<BodyPtr>>& out) {
  TopoDS_Face f;
  if (Outcome found = FaceOf(face, f); !found.ok()) return found;
  return Guard([&]() -> Outcome {
    // Unlike in FaceTrimLoops the face is not converted, so the copies keep the curves of the
    // body's own edges.
    const TopoDS_Face forward = TopoDS::Face(f.Oriented(TopAbs_FORWARD));
    std::vector<std::vector<BodyPtr>> loops;
    for (const TopoDS_Wire& wire : LoopsOf(forward)) {
      std::vector<BodyPtr> loop;
      for (BRepTools_WireExplorer e(wire, forward); e.More(); e.Next())
        if (!BRep_Tool::Degenerated(e.Current()))
          loop.push_back(MakeBody(BRepBuilderAPI_Copy(e.Current()).Shape(), BodyKind::Edge));
      if (!loop.empty()) loops.push_back(std::move(loop));
    }
    out = std::move(loops);
    return {};
  });
}

Outcome TrimNurbsCurve(const NurbsCurve& curve, double low, double high, NurbsCurve& out) {
  if (std::string problem = NurbsProblem(curve); !problem.empty())
    return Fail(err::BadArgument, "The NURBS curve is inconsistent: " + problem + ".");
  return Guard([&]() -> Outcome {
    const Handle(Geom_BSplineCurve) spline = SplineOfForm(curve);
    // The limits are put in order for the cut, and the direction is restored at the end. On a
    // curve from 0 to 1, low 0.8 and high 0.2 cut out 0.2 to 0.8 and then reverse it.
    const double a = std::fmin(low, high), b = std::fmax(low, high);
    const double slack = Precision::PConfusion();
    // A single NaN limit is dropped by fmin and fmax, which makes a equal to b, so the width test
    // refuses it. That test also refuses pieces no longer than the slack.
    if (!std::isfinite(a) || !std::isfinite(b) || a < spline->FirstParameter() - slack ||
        b > spline->LastParameter() + slack || !(b - a > slack))
      return Fail(err::BadArgument, "The range lies outside the curve.");
    Handle(Geom_BSplineCurve) piece = Handle(Geom_BSplineCurve)::DownCast(spline->Copy());
    // Limits that overshoot an end within the slack are pulled back onto it, so the cut stays
    // inside the curve's range.
    piece->Segment(std::fmax(a, spline->FirstParameter()), std::fmin(b, spline->LastParameter()));
    // Reversing keeps the parameter range: the piece from 0.2 to 0.8 still has knots from 0.2 to
    // 0.8, but starts where it used to end.
    if (low > high) piece->Reverse();
    out = FormOfSpline(*piece);
    return {};
  });
}

}  // namespace kern
