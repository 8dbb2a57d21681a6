/*
 * Bends one face of a body as a thin plate and hands back the result as a new body. The settings
 * are checked, the body is copied with spline faces, and the poles of the picked face's refined
 * surface become the unknowns. Solve gathers stiffness, pressure and springs in one banded matrix
 * and gets the x, y and z displacements from it. The poles are then moved, the misses measured,
 * and the copy's face, corners and edges brought onto the new surface. The output and the report
 * are written at the very end, so a failure on the way leaves both as they were.
 */
#include "kernel/DeformFace.h"

#include <BRepCheck_Analyzer.hxx>
#include <BRepLib.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <array>
#include <cmath>

#include "kernel/src/BandCholesky.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/DeformNet.h"
#include "kernel/src/Guard.h"
#include "kernel/src/PointConvert.h"

namespace kern {

using namespace detail;

namespace {

// Constraints are held by springs this much stiffer than the stiffest pole.
constexpr double kPenalty = 1e8;
// Each curve is cut into 32 equal steps of its parameter, which gives 33 samples with both ends
// included.
constexpr int kEdgeSamples = 32;

// Where the face's held edges pass, in its parameters: samples of each
// curve of the edge on the face (both sides of a seam).
std::vector<gp_Pnt2d> HeldEdgeSamples(const TopoDS_Face& face, const std::vector<TopoDS_Edge>& edges) {
  std::vector<gp_Pnt2d> samples;
  for (const TopoDS_Edge& edge : edges)
    for (const TopoDS_Edge& side : {edge, TopoDS::Edge(edge.Reversed())}) {
      // The reversed edge gives the second curve of a seam. Any other edge stops after its first
      // curve, so a plain edge adds 33 samples and a seam 66.
      double first = 0, last = 0;
      const Handle(Geom2d_Curve) curve = BRep_Tool::CurveOnSurface(side, face, first, last);
      if (curve.IsNull()) continue;
      for (int k = 0; k <= kEdgeSamples; ++k) samples.push_back(curve->Value(first + (last - first) * k / kEdgeSamples));
      if (!BRep_Tool::IsClosed(edge, face)) break;
    }
  return samples;
}

// What Solve needs, gathered by DeformFace. The net and the settings are references and must
// outlive it. The place, target and gain lists run in parallel: entry k of each belongs to the
// same constraint or load.
struct DeformProblem {
  const ControlNet& net;
  const DeformSettings& settings;
  bool reversed = false;  // the face runs against its surface's normal
  std::vector<std::pair<double, double>> pointPlaces;  // (u, v) of each point constraint
  std::vector<gp_Pnt> pointTargets;                    // in the surface's frame
  std::vector<std::pair<double, double>> loadPlaces;
  std::vector<gp_Pnt> loadTargets;
  std::vector<double> loadGains;
  std::vector<gp_Pnt2d> held;
};

// The displacement of every pole (x, y, z in turn) of least energy.
bool Solve(const DeformProblem& problem, std::array<std::vector<double>, 3>& displacement) {
  // The energy is quadratic in the pole displacements, so its least value is where matrix times
  // displacement equals force. The three components share one matrix, which is factored once and
  // solved three times.
  const ControlNet& net = problem.net;
  const std::size_t n = static_cast<std::size_t>(net.Count());
  BandCholesky matrix(n, net.Band());
  std::array<std::vector<double>, 3> force{std::vector<double>(n, 0.0), std::vector<double>(n, 0.0),
                                           std::vector<double>(n, 0.0)};
  const double alpha = problem.settings.alpha, beta = problem.settings.beta;
  // The net's normals are those of the surface. On a reversed face they point into the body, so
  // the sign is turned to keep a positive pressure pushing outward.
  const double pressure = problem.settings.pressure * (problem.reversed ? -1 : 1);
  net.ForEachPoint([&](const std::vector<ControlNet::Local>& locals, double area, const gp_Dir& normal) {
    // The matrix is symmetric: each pair of poles is added once, with the smaller index first. The
    // springs below keep to the same rule.
    for (const auto& a : locals) {
      for (const auto& b : locals)
        if (a.index <= b.index) matrix.Add(a.index, b.index, area * Stiffness(a, b, alpha, beta));
      if (pressure != 0) {
        const double push = area * pressure * a.value;
        force[0][a.index] += push * normal.X();
        force[1][a.index] += push * normal.Y();
        force[2][a.index] += push * normal.Z();
      }
    }
  });
  // Read before any spring is added, so that the spring weights are measured against the plate's
  // own stiffness and not against each other.
  double stiffest = 0;
  for (std::size_t i = 0; i < n; ++i) stiffest = std::max(stiffest, matrix.Diagonal(i));
  if (!(stiffest > 0)) return false;
  const Handle(Geom_BSplineSurface)& surface = net.Surface();
  // A spring of the weight from (u, v) of the surface to the target.
  const auto spring = [&](double u, double v, const gp_Pnt& target, double weight) {
    // Minimising weight * (moved - pull)^2 puts weight * bi * bj in the matrix and weight * bi *
    // pull in the force. With a single basis value of 1, a weight of 10 and a pull of 3, the pole
    // gets 10 d = 30, so d = 3 if nothing else acts on it.
    const auto basis = net.At(u, v);
    const gp_Vec pull(surface->Value(u, v), target);
    for (const auto& [i, bi] : basis) {
      for (const auto& [j, bj] : basis)
        if (i <= j) matrix.Add(i, j, weight * bi * bj);
      force[0][i] += weight * bi * pull.X();
      force[1][i] += weight * bi * pull.Y();
      force[2][i] += weight * bi * pull.Z();
    }
  };
  const double held = kPenalty * stiffest;
  for (std::size_t k = 0; k < problem.pointPlaces.size(); ++k)
    spring(problem.pointPlaces[k].first, problem.pointPlaces[k].second, problem.pointTargets[k], held);
  // Loads are soft where constraints are stiff: a sample with a gain of 0.25 pulls with a quarter
  // of the stiffest pole's stiffness, while a point constraint pulls with 1e8 times that
  // stiffness.
  for (std::size_t k = 0; k < problem.loadPlaces.size(); ++k)
    spring(problem.loadPlaces[k].first, problem.loadPlaces[k].second, problem.loadTargets[k],
           problem.loadGains[k] * stiffest);
  // The target is the surface's own point, so the pull is zero: these springs add to the matrix
  // alone and resist movement.
  for (const gp_Pnt2d& p : problem.held) spring(p.X(), p.Y(), surface->Value(p.X(), p.Y()), held);
  if (!matrix.Factor()) return false;
  // The matrix solves in place: each force vector goes in as the right-hand side and comes out as
  // the displacement, which is then moved to the caller.
  for (int c = 0; c < 3; ++c) {
    matrix.Solve(force[static_cast<std::size_t>(c)]);
    displacement[static_cast<std::size_t>(c)] = std::move(force[static_cast<std::size_t>(c)]);
  }
  return true;
}

}  // namespace

namespace detail {

namespace {

// The limit is also spelled out in the message of CheckDeformSettings and in the header; the three
// have to change together.
constexpr int kMaxParts = 60;

bool FiniteNumber(double x) { return std::isfinite(x); }
// A value that is not a number fails both comparisons, so it is refused along with those outside 0
// to 1.
bool Fraction(double x) { return x >= 0 && x <= 1; }

}  // namespace

// Shared by both ways of deforming a face. The tests are written as !(x > 0) so that a value that
// is not a number is refused too. A curve load without samples passes and adds nothing later, as
// its gain is shared out inside the loop over its samples.
Outcome CheckDeformSettings(const DeformSettings& s) {
  if (!(s.alpha > 0) || !(s.beta > 0) || !FiniteNumber(s.alpha) || !FiniteNumber(s.beta))
    return Fail(err::BadArgument, "The stiffness of a deformation must be above 0.");
  if (!FiniteNumber(s.pressure)) return Fail(err::BadArgument, "The pressure of a deformation is not a number.");
  if (s.parts < 1 || s.parts > kMaxParts)
    return Fail(err::BadArgument, "A deformed surface is split into 1 to 60 parts.");
  for (const DeformPoint& p : s.points)
    if (!Fraction(p.u) || !Fraction(p.v) || !Finite(p.target))
      return Fail(err::BadArgument, "A point of the deformation lies off the face or is no number.");
  for (const DeformCurveLoad& load : s.curveLoads) {
    if (!(load.gain > 0) || !FiniteNumber(load.gain)) return Fail(err::BadArgument, "A curve load's gain must be above 0.");
    for (const DeformPoint& p : load.samples)
      if (!Fraction(p.u) || !Fraction(p.v) || !Finite(p.target))
        return Fail(err::BadArgument, "A point of a curve load lies off the face or is no number.");
  }
  return {};
}

}  // namespace detail

Outcome DeformFace(const Body& body, const Ref& face, const DeformSettings& settings, BodyPtr& out,
                   DeformReport* report) {
  const BodyData& source = Data(body);
  if (source.shape.IsNull()) return Fail(err::EmptyBody);
  const TopoDS_Shape picked = Resolve(face);
  if (picked.IsNull() || picked.ShapeType() != TopAbs_FACE) return Fail(err::StaleReference);
  if (Outcome checked = CheckDeformSettings(settings); !checked.ok()) return checked;
  // The face is found again in the copy by its index, which relies on the spline copy listing its
  // faces in the same order as the source. An index of 0 means that the face is not one of this
  // body's.
  const int faceIndex = source.Map(TopAbs_FACE).FindIndex(picked);
  if (faceIndex == 0) return Fail(err::StaleReference);
  return Guard([&]() -> Outcome {
    // A copy of its own whose faces are all splines, worked on in place.
    BodyPtr result;
    if (Outcome copied = SplineCopy(source, result); !copied.ok()) return copied;
    BodyData& target = Data(*result);
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(target.shape, TopAbs_FACE, faces);
    if (faceIndex > faces.Extent()) return Fail(err::NotDone, "The face was lost turning the body into splines.");
    const TopoDS_Face work = TopoDS::Face(faces(faceIndex));

    TopLoc_Location location;
    // The surface comes without its location, which is kept apart and given back with the new
    // surface further down.
    const Handle(Geom_BSplineSurface) refined = RefinedSurface(BRep_Tool::Surface(work, location), settings.parts);
    if (refined.IsNull()) return Fail(err::NotDone, "The face's surface could not be made a spline.");
    const ControlNet net(refined);
    // Targets come in model space; the surface lies in its own frame.
    const gp_Trsf toSurface = (source.shape.Location() * location).Transformation().Inverted();

    TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
    TopExp::MapShapesAndAncestors(target.shape, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
    std::vector<TopoDS_Edge> heldEdges, freeEdges;
    for (TopExp_Explorer ex(work, TopAbs_EDGE); ex.More(); ex.Next()) {
      const TopoDS_Edge& edge = TopoDS::Edge(ex.Current());
      if (BRep_Tool::Degenerated(edge)) continue;
      // A seam counts as shared because the face meets itself there: left free, its two sides
      // could part.
      const bool shared = edgeFaces.FindFromKey(edge).Extent() > 1 || BRep_Tool::IsClosed(edge, work);
      auto& list = shared || settings.fixBoundary ? heldEdges : freeEdges;
      // IsSame ignores orientation, so a seam, which the explorer visits twice, is listed once.
      // HeldEdgeSamples covers both of its sides itself.
      if (std::find_if(list.begin(), list.end(), [&](const TopoDS_Edge& e) { return e.IsSame(edge); }) == list.end())
        list.push_back(edge);
    }

    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    BRepTools::UVBounds(work, u0, u1, v0, v1);
    DeformProblem problem{net, settings};
    problem.reversed = work.Orientation() == TopAbs_REVERSED;
    // Fractions are spread over the face's parameter box: with u running from 2 to 6, a fraction
    // of 0.25 lands at 2 + 4 * 0.25 = 3.
    const auto place = [&](const DeformPoint& p) {
      return std::make_pair(u0 + (u1 - u0) * p.u, v0 + (v1 - v0) * p.v);
    };
    const auto local = [&](const Pt& p) { return gp_Pnt(p.x, p.y, p.z).Transformed(toSurface); };
    for (const DeformPoint& p : settings.points) {
      problem.pointPlaces.push_back(place(p));
      problem.pointTargets.push_back(local(p.target));
    }
    for (const DeformCurveLoad& load : settings.curveLoads)
      for (const DeformPoint& p : load.samples) {
        problem.loadPlaces.push_back(place(p));
        problem.loadTargets.push_back(local(p.target));
        // The gain is shared among the load's samples, so sampling a curve more finely does not
        // make it pull harder: a gain of 1 over 4 samples gives 0.25 each.
        problem.loadGains.push_back(load.gain / static_cast<double>(load.samples.size()));
      }
    problem.held = HeldEdgeSamples(work, heldEdges);

    std::array<std::vector<double>, 3> d;
    if (!Solve(problem, d)) return Fail(err::NotDone, "No deformation of the face meets its constraints.");
    // The refined surface is left as it is: the net was built on it, and the residuals below
    // compare against it.
    Handle(Geom_BSplineSurface) deformed = Handle(Geom_BSplineSurface)::DownCast(refined->Copy());
    for (int i = 1; i <= deformed->NbUPoles(); ++i)
      for (int j = 1; j <= deformed->NbVPoles(); ++j) {
        // Surface poles count from 1 and the net's from 0.
        const std::size_t k = net.Index(i - 1, j - 1);
        deformed->SetPole(i, j, deformed->Pole(i, j).Translated(gp_Vec(d[0][k], d[1][k], d[2][k])));
      }

    DeformReport measured;
    measured.energy = EnergyOf(net, d, 0, settings.alpha, settings.beta);
    // Springs give way a little, so the constraints are met closely but not exactly. What is left
    // over is measured here, and the edge residual also sets the tolerance below.
    for (std::size_t k = 0; k < problem.pointPlaces.size(); ++k)
      measured.pointResidual =
          std::max(measured.pointResidual, deformed->Value(problem.pointPlaces[k].first, problem.pointPlaces[k].second)
                                               .Distance(problem.pointTargets[k]));
    for (const gp_Pnt2d& p : problem.held)
      measured.edgeResidual = std::max(measured.edgeResidual,
                                       deformed->Value(p.X(), p.Y()).Distance(refined->Value(p.X(), p.Y())));

    // The face takes the new surface; edges it holds stay, free edges and
    // the corners only they meet follow it.
    const double tolerance = std::max(Precision::Confusion(), 2 * measured.edgeResidual);
    BRep_Builder builder;
    // The edges' curves on the face are kept by its surface: they are given
    // again for the new one (same parameters).
    struct FaceCurves {
      TopoDS_Edge edge;
      // The second curve is filled for a seam alone; a null one later tells the two kinds of edge
      // apart.
      Handle(Geom2d_Curve) curve, other;
      double first = 0, last = 0;
    };
    std::vector<FaceCurves> curves;
    // The curves have to be read before the face gets its new surface, since they are looked up by
    // the surface the face has at the time.
    for (TopExp_Explorer ex(work, TopAbs_EDGE); ex.More(); ex.Next()) {
      // Taken forward, so that the first curve is always the forward side and a seam's second one
      // the reversed side, as the update below expects them.
      const TopoDS_Edge edge = TopoDS::Edge(ex.Current().Oriented(TopAbs_FORWARD));
      if (std::any_of(curves.begin(), curves.end(), [&](const FaceCurves& c) { return c.edge.IsSame(edge); })) continue;
      FaceCurves c;
      c.edge = edge;
      c.curve = BRep_Tool::CurveOnSurface(edge, work, c.first, c.last);
      if (BRep_Tool::IsClosed(edge, work)) {
        double f = 0, l = 0;
        c.other = BRep_Tool::CurveOnSurface(TopoDS::Edge(edge.Reversed()), work, f, l);
      }
      if (c.curve.IsNull()) return Fail(err::NotDone, "An edge of the face has no curve on it.");
      curves.push_back(c);
    }
    builder.UpdateFace(work, deformed, location, tolerance);
    for (const FaceCurves& c : curves) {
      if (c.other.IsNull())
        builder.UpdateEdge(c.edge, c.curve, work, tolerance);
      else
        builder.UpdateEdge(c.edge, c.curve, c.other, work, tolerance);
      // The range on the face is set again with the curve, so that the edge covers the same
      // stretch of it as before.
      builder.Range(c.edge, work, c.first, c.last);
    }
    TopTools_IndexedDataMapOfShapeListOfShape vertexEdges;
    TopExp::MapShapesAndAncestors(target.shape, TopAbs_VERTEX, TopAbs_EDGE, vertexEdges);
    const auto held = [&](const TopoDS_Shape& edge) {
      return std::any_of(heldEdges.begin(), heldEdges.end(), [&](const TopoDS_Edge& e) { return e.IsSame(edge); });
    };
    for (const TopoDS_Edge& edge : freeEdges) {
      for (TopExp_Explorer vx(edge, TopAbs_VERTEX); vx.More(); vx.Next()) {
        const TopoDS_Vertex& vertex = TopoDS::Vertex(vx.Current());
        bool fixed = false;
        // A corner touched by a held edge stays where it is, even if a free edge also ends there;
        // moving it would pull it off the held edge.
        for (const TopoDS_Shape& e : vertexEdges.FindFromKey(vertex)) fixed = fixed || held(e);
        if (fixed) continue;
        const gp_Pnt2d uv = BRep_Tool::Parameters(vertex, work);
        // The surface's point is in its own frame, so the face's location is applied to bring the
        // corner into the shape's frame.
        builder.UpdateVertex(vertex, deformed->Value(uv.X(), uv.Y()).Transformed(location.Transformation()),
                             Precision::Confusion());
      }
      // BuildCurve3d leaves an edge alone if it already has a 3D curve. The old curve is dropped
      // first so that a new one is built from the edge's curve on the deformed surface.
      builder.UpdateEdge(edge, Handle(Geom_Curve)(), TopLoc_Location(), Precision::Confusion());
      if (!BRepLib::BuildCurve3d(edge, Precision::Confusion()))
        return Fail(err::NotDone, "An edge of the deformed face could not follow it.");
    }
    // Forced, because the edges may still be marked as matching from before the surface changed.
    // Tolerances are then widened where needed, and both steps must come before the validity
    // check.
    BRepLib::SameParameter(target.shape, Precision::Confusion(), Standard_True);
    BRepLib::UpdateTolerances(target.shape);
    if (!BRepCheck_Analyzer(target.shape).IsValid())
      return Fail(err::NotDone, "The deformed face does not make a sound body.");
    // The work was done without the body's own location; it is put back here, the counterpart of
    // its use in toSurface.
    target.SetShape(target.shape.Located(source.shape.Location()));
    target.tag = source.tag;
    target.colour = source.colour;
    if (report) *report = measured;
    out = std::move(result);
    return {};
  });
}

}  // namespace kern
