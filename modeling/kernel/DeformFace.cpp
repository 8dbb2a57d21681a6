#include "kernel/DeformFace.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepLib.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <BSplCLib.hxx>
#include <Geom2d_Curve.hxx>
#include <GeomConvert_ApproxSurface.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <math.hxx>
#include <math_Matrix.hxx>
#include <math_Vector.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "kernel/src/BandCholesky.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Carry.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

namespace {

constexpr int kMaxParts = 60;
// Constraints are held by springs this much stiffer than the stiffest pole.
constexpr double kPenalty = 1e8;
constexpr int kEdgeSamples = 32;
// How closely a surface that cannot be raised in degree is refitted.
constexpr double kFit = 1e-6;
// Surface derivatives shorter than this give the energy nothing (the
// collapsed side of a sphere's patch).
constexpr double kDegenerate = 1e-12;

bool Finite(double x) { return std::isfinite(x); }
bool Finite(const Pt& p) { return Finite(p.x) && Finite(p.y) && Finite(p.z); }
bool Fraction(double x) { return x >= 0 && x <= 1; }

// The basis functions of one direction that do not vanish at a parameter,
// with their first and second derivatives.
struct Basis1D {
  int first = 0;  // 0-based pole of the first of them
  std::vector<double> d0, d1, d2;
};

Basis1D EvaluateBasis(int degree, const TColStd_Array1OfReal& flatKnots, double t) {
  math_Matrix values(1, 3, 1, degree + 1);
  int first = 0;
  BSplCLib::EvalBsplineBasis(2, degree + 1, flatKnots, t, first, values);
  Basis1D basis;
  basis.first = first - 1;
  for (int k = 1; k <= degree + 1; ++k) {
    basis.d0.push_back(values(1, k));
    basis.d1.push_back(values(2, k));
    basis.d2.push_back(values(3, k));
  }
  return basis;
}

// The poles of the refined surface as unknowns, numbered along v first.
class ControlNet {
 public:
  explicit ControlNet(Handle(Geom_BSplineSurface) surface)
      : surface_(std::move(surface)),
        nu_(surface_->NbUPoles()),
        nv_(surface_->NbVPoles()),
        flatU_(surface_->UKnotSequence()),
        flatV_(surface_->VKnotSequence()) {}

  int Count() const { return nu_ * nv_; }
  std::size_t Band() const {
    return static_cast<std::size_t>(surface_->UDegree() * nv_ + surface_->VDegree());
  }
  std::size_t Index(int i, int j) const { return static_cast<std::size_t>(i * nv_ + j); }
  const Handle(Geom_BSplineSurface)& Surface() const { return surface_; }

  // The (rational) basis functions that do not vanish at (u, v): the pole
  // index and the value, which sum to 1.
  std::vector<std::pair<std::size_t, double>> At(double u, double v) const {
    const Basis1D bu = EvaluateBasis(surface_->UDegree(), flatU_, u);
    const Basis1D bv = EvaluateBasis(surface_->VDegree(), flatV_, v);
    std::vector<std::pair<std::size_t, double>> out;
    double total = 0;
    for (std::size_t a = 0; a < bu.d0.size(); ++a)
      for (std::size_t b = 0; b < bv.d0.size(); ++b) {
        const int i = bu.first + static_cast<int>(a), j = bv.first + static_cast<int>(b);
        const double value = bu.d0[a] * bv.d0[b] * surface_->Weight(i + 1, j + 1);
        out.emplace_back(Index(i, j), value);
        total += value;
      }
    for (auto& entry : out) entry.second /= total;
    return out;
  }

  // Calls back at every quadrature point of the surface's spans with the
  // basis functions of that point: their global index and their value and
  // derivatives along u and v (x, y) in the surface's parameters scaled to
  // run 0 to 1, the point's weight in that unit square and its unit normal.
  // Measured so, a face deforms alike whatever its size.
  struct Local {
    std::size_t index;
    double value, x, y, xx, xy, yy;
  };
  void ForEachPoint(const std::function<void(const std::vector<Local>&, double, const gp_Dir&)>& visit) const {
    const int points = std::min(math::GaussPointsMax(), std::max(surface_->UDegree(), surface_->VDegree()) + 1);
    math_Vector gauss(1, points), weights(1, points);
    math::GaussPoints(points, gauss);
    math::GaussWeights(points, weights);
    const TColStd_Array1OfReal& ku = surface_->UKnots();
    const TColStd_Array1OfReal& kv = surface_->VKnots();
    const double lu = ku(ku.Upper()) - ku(ku.Lower()), lv = kv(kv.Upper()) - kv(kv.Lower());
    std::vector<Local> locals;
    for (int a = ku.Lower(); a < ku.Upper(); ++a)
      for (int b = kv.Lower(); b < kv.Upper(); ++b) {
        const double hu = (ku(a + 1) - ku(a)) / 2, hv = (kv(b + 1) - kv(b)) / 2;
        if (hu <= 0 || hv <= 0) continue;
        for (int p = 1; p <= points; ++p)
          for (int q = 1; q <= points; ++q) {
            const double u = ku(a) + hu * (gauss(p) + 1), v = kv(b) + hv * (gauss(q) + 1);
            gp_Pnt point;
            gp_Vec su, sv;
            surface_->D1(u, v, point, su, sv);
            const gp_Vec cross = su.Crossed(sv);
            if (cross.Magnitude() < kDegenerate) continue;
            const Basis1D bu = EvaluateBasis(surface_->UDegree(), flatU_, u);
            const Basis1D bv = EvaluateBasis(surface_->VDegree(), flatV_, v);
            locals.clear();
            for (std::size_t i = 0; i < bu.d0.size(); ++i)
              for (std::size_t j = 0; j < bv.d0.size(); ++j)
                locals.push_back({Index(bu.first + static_cast<int>(i), bv.first + static_cast<int>(j)),
                                  bu.d0[i] * bv.d0[j], bu.d1[i] * bv.d0[j] * lu, bu.d0[i] * bv.d1[j] * lv,
                                  bu.d2[i] * bv.d0[j] * lu * lu, bu.d1[i] * bv.d1[j] * lu * lv,
                                  bu.d0[i] * bv.d2[j] * lv * lv});
            visit(locals, hu * hv * weights(p) * weights(q) / (lu * lv), gp_Dir(cross));
          }
      }
  }

 private:
  Handle(Geom_BSplineSurface) surface_;
  int nu_, nv_;
  TColStd_Array1OfReal flatU_, flatV_;
};

double Stiffness(const ControlNet::Local& a, const ControlNet::Local& b, double alpha, double beta) {
  return alpha * (a.x * b.x + a.y * b.y) + beta * (a.xx * b.xx + 2 * a.xy * b.xy + a.yy * b.yy);
}

// The face's surface as a spline of degree 3 or more each way, split into at
// least the given parts; its parameters stay those of the face.
Handle(Geom_BSplineSurface) RefinedSurface(const Handle(Geom_Surface)& surface, int parts) {
  Handle(Geom_BSplineSurface) spline = Handle(Geom_BSplineSurface)::DownCast(surface);
  if (spline.IsNull()) return {};
  spline = Handle(Geom_BSplineSurface)::DownCast(spline->Copy());
  if (spline->IsUPeriodic()) spline->SetUNotPeriodic();
  if (spline->IsVPeriodic()) spline->SetVNotPeriodic();
  if (spline->UDegree() < 3 || spline->VDegree() < 3) {
    try {
      spline->IncreaseDegree(std::max(3, spline->UDegree()), std::max(3, spline->VDegree()));
    } catch (const Standard_Failure&) {
      // Raising the degree of some rational nets fails: a polynomial one
      // within the fit takes their place, parameters unchanged.
      GeomConvert_ApproxSurface approx(surface, kFit, GeomAbs_C2, GeomAbs_C2, 5, 5, 100, 1);
      if (!approx.IsDone() || !approx.HasResult()) return {};
      spline = approx.Surface();
    }
  }
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  spline->Bounds(u0, u1, v0, v1);
  for (int k = 1; k < parts; ++k) {
    spline->InsertUKnot(u0 + (u1 - u0) * k / parts, 1, Precision::PConfusion(), Standard_False);
    spline->InsertVKnot(v0 + (v1 - v0) * k / parts, 1, Precision::PConfusion(), Standard_False);
  }
  return spline;
}

// Where the face's held edges pass, in its parameters: samples of each
// curve of the edge on the face (both sides of a seam).
std::vector<gp_Pnt2d> HeldEdgeSamples(const TopoDS_Face& face, const std::vector<TopoDS_Edge>& edges) {
  std::vector<gp_Pnt2d> samples;
  for (const TopoDS_Edge& edge : edges)
    for (const TopoDS_Edge& side : {edge, TopoDS::Edge(edge.Reversed())}) {
      double first = 0, last = 0;
      const Handle(Geom2d_Curve) curve = BRep_Tool::CurveOnSurface(side, face, first, last);
      if (curve.IsNull()) continue;
      for (int k = 0; k <= kEdgeSamples; ++k) samples.push_back(curve->Value(first + (last - first) * k / kEdgeSamples));
      if (!BRep_Tool::IsClosed(edge, face)) break;
    }
  return samples;
}

struct Problem {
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
bool Solve(const Problem& problem, std::array<std::vector<double>, 3>& displacement) {
  const ControlNet& net = problem.net;
  const std::size_t n = static_cast<std::size_t>(net.Count());
  BandCholesky matrix(n, net.Band());
  std::array<std::vector<double>, 3> force{std::vector<double>(n, 0.0), std::vector<double>(n, 0.0),
                                           std::vector<double>(n, 0.0)};
  const double alpha = problem.settings.alpha, beta = problem.settings.beta;
  const double pressure = problem.settings.pressure * (problem.reversed ? -1 : 1);
  net.ForEachPoint([&](const std::vector<ControlNet::Local>& locals, double area, const gp_Dir& normal) {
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
  double stiffest = 0;
  for (std::size_t i = 0; i < n; ++i) stiffest = std::max(stiffest, matrix.Diagonal(i));
  if (!(stiffest > 0)) return false;
  const Handle(Geom_BSplineSurface)& surface = net.Surface();
  // A spring of the weight from (u, v) of the surface to the target.
  const auto spring = [&](double u, double v, const gp_Pnt& target, double weight) {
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
  for (std::size_t k = 0; k < problem.loadPlaces.size(); ++k)
    spring(problem.loadPlaces[k].first, problem.loadPlaces[k].second, problem.loadTargets[k],
           problem.loadGains[k] * stiffest);
  for (const gp_Pnt2d& p : problem.held) spring(p.X(), p.Y(), surface->Value(p.X(), p.Y()), held);
  if (!matrix.Factor()) return false;
  for (int c = 0; c < 3; ++c) {
    matrix.Solve(force[static_cast<std::size_t>(c)]);
    displacement[static_cast<std::size_t>(c)] = std::move(force[static_cast<std::size_t>(c)]);
  }
  return true;
}

// The energy of the displacement over the surface.
double EnergyOf(const ControlNet& net, const std::array<std::vector<double>, 3>& d, double alpha, double beta) {
  double energy = 0;
  net.ForEachPoint([&](const std::vector<ControlNet::Local>& locals, double area, const gp_Dir&) {
    for (int c = 0; c < 3; ++c) {
      double x = 0, y = 0, xx = 0, xy = 0, yy = 0;
      for (const auto& l : locals) {
        const double di = d[static_cast<std::size_t>(c)][l.index];
        x += l.x * di, y += l.y * di, xx += l.xx * di, xy += l.xy * di, yy += l.yy * di;
      }
      energy += area * 0.5 * (alpha * (x * x + y * y) + beta * (xx * xx + 2 * xy * xy + yy * yy));
    }
  });
  return energy;
}

Outcome CheckSettings(const DeformSettings& s) {
  if (!(s.alpha > 0) || !(s.beta > 0) || !Finite(s.alpha) || !Finite(s.beta))
    return Fail(err::BadArgument, "The stiffness of a deformation must be above 0.");
  if (!Finite(s.pressure)) return Fail(err::BadArgument, "The pressure of a deformation is not a number.");
  if (s.parts < 1 || s.parts > kMaxParts)
    return Fail(err::BadArgument, "A deformed surface is split into 1 to 60 parts.");
  for (const DeformPoint& p : s.points)
    if (!Fraction(p.u) || !Fraction(p.v) || !Finite(p.target))
      return Fail(err::BadArgument, "A point of the deformation lies off the face or is no number.");
  for (const DeformCurveLoad& load : s.curveLoads) {
    if (!(load.gain > 0) || !Finite(load.gain)) return Fail(err::BadArgument, "A curve load's gain must be above 0.");
    for (const DeformPoint& p : load.samples)
      if (!Fraction(p.u) || !Fraction(p.v) || !Finite(p.target))
        return Fail(err::BadArgument, "A point of a curve load lies off the face or is no number.");
  }
  return {};
}

}  // namespace

Outcome DeformFace(const Body& body, const Ref& face, const DeformSettings& settings, BodyPtr& out,
                   DeformReport* report) {
  const BodyData& source = Data(body);
  if (source.shape.IsNull()) return Fail(err::EmptyBody);
  const TopoDS_Shape picked = Resolve(face);
  if (picked.IsNull() || picked.ShapeType() != TopAbs_FACE) return Fail(err::StaleReference);
  if (Outcome checked = CheckSettings(settings); !checked.ok()) return checked;
  const int faceIndex = source.Map(TopAbs_FACE).FindIndex(picked);
  if (faceIndex == 0) return Fail(err::StaleReference);
  return Guard([&]() -> Outcome {
    // A copy of its own whose faces are all splines, worked on in place.
    const TopoDS_Shape unplaced = source.shape.Located(TopLoc_Location());
    BRepBuilderAPI_Copy copier(unplaced, Standard_True, Standard_False);
    BodyData copied;
    CarryModified(source, unplaced, copier, copied);
    BRepBuilderAPI_NurbsConvert converter(copied.shape, Standard_True);
    if (!converter.IsDone()) return Fail(err::NotDone, "The body could not be turned into splines.");
    BodyPtr result = MakeBody(TopoDS_Shape(), source.kind);
    BodyData& target = Data(*result);
    CarryModified(copied, copied.shape, converter, target);
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(target.shape, TopAbs_FACE, faces);
    if (faceIndex > faces.Extent()) return Fail(err::NotDone, "The face was lost turning the body into splines.");
    const TopoDS_Face work = TopoDS::Face(faces(faceIndex));

    TopLoc_Location location;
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
      const bool shared = edgeFaces.FindFromKey(edge).Extent() > 1 || BRep_Tool::IsClosed(edge, work);
      auto& list = shared || settings.fixBoundary ? heldEdges : freeEdges;
      if (std::find_if(list.begin(), list.end(), [&](const TopoDS_Edge& e) { return e.IsSame(edge); }) == list.end())
        list.push_back(edge);
    }

    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    BRepTools::UVBounds(work, u0, u1, v0, v1);
    Problem problem{net, settings};
    problem.reversed = work.Orientation() == TopAbs_REVERSED;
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
        problem.loadGains.push_back(load.gain / static_cast<double>(load.samples.size()));
      }
    problem.held = HeldEdgeSamples(work, heldEdges);

    std::array<std::vector<double>, 3> d;
    if (!Solve(problem, d)) return Fail(err::NotDone, "No deformation of the face meets its constraints.");
    Handle(Geom_BSplineSurface) deformed = Handle(Geom_BSplineSurface)::DownCast(refined->Copy());
    for (int i = 1; i <= deformed->NbUPoles(); ++i)
      for (int j = 1; j <= deformed->NbVPoles(); ++j) {
        const std::size_t k = net.Index(i - 1, j - 1);
        deformed->SetPole(i, j, deformed->Pole(i, j).Translated(gp_Vec(d[0][k], d[1][k], d[2][k])));
      }

    DeformReport measured;
    measured.energy = EnergyOf(net, d, settings.alpha, settings.beta);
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
      Handle(Geom2d_Curve) curve, other;
      double first = 0, last = 0;
    };
    std::vector<FaceCurves> curves;
    for (TopExp_Explorer ex(work, TopAbs_EDGE); ex.More(); ex.Next()) {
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
        for (const TopoDS_Shape& e : vertexEdges.FindFromKey(vertex)) fixed = fixed || held(e);
        if (fixed) continue;
        const gp_Pnt2d uv = BRep_Tool::Parameters(vertex, work);
        builder.UpdateVertex(vertex, deformed->Value(uv.X(), uv.Y()).Transformed(location.Transformation()),
                             Precision::Confusion());
      }
      builder.UpdateEdge(edge, Handle(Geom_Curve)(), TopLoc_Location(), Precision::Confusion());
      if (!BRepLib::BuildCurve3d(edge, Precision::Confusion()))
        return Fail(err::NotDone, "An edge of the deformed face could not follow it.");
    }
    BRepLib::SameParameter(target.shape, Precision::Confusion(), Standard_True);
    BRepLib::UpdateTolerances(target.shape);
    if (!BRepCheck_Analyzer(target.shape).IsValid())
      return Fail(err::NotDone, "The deformed face does not make a sound body.");
    target.SetShape(target.shape.Located(source.shape.Location()));
    target.tag = source.tag;
    target.colour = source.colour;
    if (report) *report = measured;
    out = std::move(result);
    return {};
  });
}

}  // namespace kern
