#include "kernel/NetSurface.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <GeomConvert.hxx>
#include <GeomConvert_CompCurveToBSplineCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Wire.hxx>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/NetCurves.h"
#include "kernel/src/RunningCurve.h"

namespace kern {

namespace detail {

// The shape's edges end to end (in the order of its wire), as one B-spline;
// null when they do not join.
Handle(Geom_BSplineCurve) JoinedCurve(const TopoDS_Shape& shape, double tolerance) {
  std::vector<TopoDS_Edge> edges;
  if (shape.ShapeType() == TopAbs_EDGE) {
    edges.push_back(TopoDS::Edge(shape));
  } else {
    TopoDS_Wire wire;
    if (TopExp_Explorer wires(shape, TopAbs_WIRE); wires.More()) {
      wire = TopoDS::Wire(wires.Current());
    } else {
      BRepBuilderAPI_MakeWire made;
      for (TopExp_Explorer ex(shape, TopAbs_EDGE); ex.More(); ex.Next()) made.Add(TopoDS::Edge(ex.Current()));
      if (!made.IsDone()) return {};
      wire = made.Wire();
    }
    for (BRepTools_WireExplorer ex(wire); ex.More(); ex.Next()) edges.push_back(ex.Current());
  }
  GeomConvert_CompCurveToBSplineCurve joined;
  bool any = false;
  for (const TopoDS_Edge& edge : edges) {
    if (BRep_Tool::Degenerated(edge)) continue;
    double first = 0, last = 0;
    const Handle(Geom_Curve) curve = RunningCurve(edge, first, last);
    if (curve.IsNull()) return {};
    if (!joined.Add(GeomConvert::CurveToBSplineCurve(new Geom_TrimmedCurve(curve, first, last)), tolerance,
                    Standard_True))
      return {};
    any = true;
  }
  return any ? joined.BSplineCurve() : Handle(Geom_BSplineCurve)();
}

// The nearest points of the two curves: the best of a grid of samples,
// narrowed around it, then polished by Newton steps on the squared distance.
Crossing Closest(const Handle(Geom_BSplineCurve)& a, const Handle(Geom_BSplineCurve)& b) {
  const double a0 = a->FirstParameter(), a1 = a->LastParameter();
  const double b0 = b->FirstParameter(), b1 = b->LastParameter();
  double s = a0, t = b0, best = a->Value(s).SquareDistance(b->Value(t));
  double ha = (a1 - a0) / 2, hb = (b1 - b0) / 2;
  double ca = (a0 + a1) / 2, cb = (b0 + b1) / 2;
  for (const int steps : {64, 10, 10, 10, 10}) {
    std::vector<gp_Pnt> along(static_cast<std::size_t>(steps) + 1);
    for (int k = 0; k <= steps; ++k) {
      const double tk = std::clamp(cb - hb + 2 * hb * k / steps, b0, b1);
      along[static_cast<std::size_t>(k)] = b->Value(tk);
    }
    for (int i = 0; i <= steps; ++i) {
      const double si = std::clamp(ca - ha + 2 * ha * i / steps, a0, a1);
      const gp_Pnt p = a->Value(si);
      for (int k = 0; k <= steps; ++k) {
        const double d = p.SquareDistance(along[static_cast<std::size_t>(k)]);
        if (d < best) best = d, s = si, t = std::clamp(cb - hb + 2 * hb * k / steps, b0, b1);
      }
    }
    ca = s, cb = t;
    ha = 2 * ha / steps, hb = 2 * hb / steps;
  }
  for (int iteration = 0; iteration < 30; ++iteration) {
    gp_Pnt pa, pb;
    gp_Vec da, dda, db, ddb;
    a->D2(s, pa, da, dda);
    b->D2(t, pb, db, ddb);
    const gp_Vec d(pb, pa);
    const double g1 = d.Dot(da), g2 = -d.Dot(db);
    const double h11 = da.Dot(da) + d.Dot(dda), h22 = db.Dot(db) - d.Dot(ddb), h12 = -da.Dot(db);
    const double det = h11 * h22 - h12 * h12;
    if (!(std::fabs(det) > 1e-300)) break;
    const double ns = std::clamp(s - (h22 * g1 - h12 * g2) / det, a0, a1);
    const double nt = std::clamp(t - (h11 * g2 - h12 * g1) / det, b0, b1);
    const double nd = a->Value(ns).SquareDistance(b->Value(nt));
    if (!(nd <= best)) break;
    const bool still = std::fabs(ns - s) + std::fabs(nt - t) < 1e-15 * (a1 - a0 + b1 - b0);
    s = ns, t = nt, best = nd;
    if (still) break;
  }
  const gp_Pnt pa = a->Value(s), pb = b->Value(t);
  return {s, t, gp_Pnt((pa.XYZ() + pb.XYZ()) / 2), pa.Distance(pb)};
}

}  // namespace detail

using namespace detail;

namespace {

using Spline = Handle(Geom_BSplineCurve);
using NetPatch = Handle(Geom_BSplineSurface);

// Samples per span between crossings: first try, and the most of all
// spans together.
constexpr int kNetFirstSamples = 6;
constexpr int kMostSamples = 4000;
// A resampled curve this close to its curve (a share of the tolerance)
// needs no finer sampling.
constexpr double kCloseEnough = 0.1;

// The crossings of m curves of one family (rows) with n of the other.
struct Grid {
  int m = 0, n = 0;
  std::vector<Crossing> cells;
  Crossing& At(int i, int j) { return cells[static_cast<std::size_t>(i * n + j)]; }
  const Crossing& At(int i, int j) const { return cells[static_cast<std::size_t>(i * n + j)]; }
  Grid Transposed() const {
    Grid t{n, m, std::vector<Crossing>(cells.size())};
    for (int i = 0; i < m; ++i)
      for (int j = 0; j < n; ++j) {
        Crossing c = At(i, j);
        std::swap(c.ta, c.tb);
        t.At(j, i) = c;
      }
    return t;
  }
};

// The area vector of a closed curve: the sense it winds in.
gp_Vec Winding(const Spline& curve) {
  constexpr int kSteps = 64;
  const double first = curve->FirstParameter(), span = curve->LastParameter() - first;
  gp_XYZ sum(0, 0, 0);
  gp_Pnt previous = curve->Value(first);
  for (int k = 1; k <= kSteps; ++k) {
    const gp_Pnt p = curve->Value(first + span * k / kSteps);
    sum += previous.XYZ().Crossed(p.XYZ());
    previous = p;
  }
  return gp_Vec(sum / 2);
}

// The closed curve running from the parameter round to it again; null
// when it cannot be made.
Spline StartingAt(const Spline& curve, double start, double tolerance) {
  const double first = curve->FirstParameter(), last = curve->LastParameter();
  const double room = 1e-9 * (last - first);
  if (start - first < room || last - start < room) return curve;
  GeomConvert_CompCurveToBSplineCurve joined(new Geom_TrimmedCurve(curve, start, last));
  if (!joined.Add(new Geom_TrimmedCurve(curve, first, start), tolerance, Standard_True)) return {};
  return joined.BSplineCurve();
}

void Reverse(const Spline& curve, Grid& grid, int row) {
  for (int j = 0; j < grid.n; ++j) grid.At(row, j).ta = curve->ReversedParameter(grid.At(row, j).ta);
  curve->Reverse();
}

std::string Named(const char* family, int index) { return std::string(family) + " curve " + std::to_string(index + 1); }

// Orders the curves that cross as they meet the first curve along, and
// turns every curve along to run that way; false when a curve along meets
// them in another order or twice at one place. Closed curves along are
// turned to meet the curves across in the same order round and run from
// their crossing with the
// first curve across round to it again: that curve crosses them a second
// time, at the end, as a curve of its own.
bool OrderAcross(std::vector<Spline>& along, bool closed, double tolerance, std::vector<Spline>& across, Grid& grid) {
  std::vector<int> order(static_cast<std::size_t>(grid.n));
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int x, int y) { return grid.At(0, x).ta < grid.At(0, y).ta; });
  const auto own = [&](int i, int k) -> double& { return grid.At(i, order[static_cast<std::size_t>(k)]).ta; };
  const gp_Vec winding = closed ? Winding(along.front()) : gp_Vec();
  for (int i = 0; i < grid.m; ++i) {
    Spline& curve = along[static_cast<std::size_t>(i)];
    if (closed) {
      // Three crossings or more tell the way round; two leave only the
      // sense the curves wind in (which says nothing of curves whose planes
      // stand across each other, as round a torus).
      bool backwards = false;
      if (grid.n >= 3) {
        const double period = curve->LastParameter() - curve->FirstParameter();
        const auto ahead = [&](int k) {
          const double d = std::fmod(own(i, k) - own(i, 0), period);
          return d < 0 ? d + period : d;
        };
        backwards = ahead(1) > ahead(grid.n - 1);
      } else {
        backwards = Winding(curve).Dot(winding) < 0;
      }
      if (backwards) Reverse(curve, grid, i);
      curve = StartingAt(curve, own(i, 0), tolerance);
      if (curve.IsNull()) return false;
      own(i, 0) = curve->FirstParameter();
      for (int k = 1; k < grid.n; ++k)
        own(i, k) = Closest(curve, across[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])]).ta;
    }
    const double room = 1e-9 * (curve->LastParameter() - curve->FirstParameter());
    bool rising = true, falling = true;
    for (int k = 1; k < grid.n; ++k) {
      const double step = own(i, k) - own(i, k - 1);
      rising = rising && step > room;
      falling = falling && step < -room;
    }
    if (closed && !rising) return false;
    if (!rising && !falling) return false;
    if (falling) Reverse(curve, grid, i);
  }
  const int columns = grid.n + (closed ? 1 : 0);
  Grid sorted{grid.m, columns, std::vector<Crossing>(static_cast<std::size_t>(grid.m * columns))};
  std::vector<Spline> sortedAcross;
  for (int k = 0; k < columns; ++k) {
    const int j = order[static_cast<std::size_t>(k % grid.n)];
    const Spline& curve = across[static_cast<std::size_t>(j)];
    sortedAcross.push_back(k < grid.n ? curve : Handle(Geom_BSplineCurve)::DownCast(curve->Copy()));
    for (int i = 0; i < grid.m; ++i) {
      sorted.At(i, k) = grid.At(i, j);
      if (k == grid.n) sorted.At(i, k).ta = along[static_cast<std::size_t>(i)]->LastParameter();
    }
  }
  across = std::move(sortedAcross);
  grid = std::move(sorted);
  return true;
}

// Where each crossing lies along the family, the same for all its curves:
// the mean share of arc length from the first crossing, 0 at the first and
// 1 at the last. Empty when a curve has no length between them or two
// crossings fall together.
std::vector<double> CommonParameters(const std::vector<Spline>& along, const Grid& grid) {
  std::vector<double> w(static_cast<std::size_t>(grid.n), 0.0);
  for (int i = 0; i < grid.m; ++i) {
    GeomAdaptor_Curve curve(along[static_cast<std::size_t>(i)]);
    const double start = grid.At(i, 0).ta;
    const double length = GCPnts_AbscissaPoint::Length(curve, start, grid.At(i, grid.n - 1).ta);
    if (!(length > Precision::Confusion())) return {};
    for (int j = 1; j + 1 < grid.n; ++j)
      w[static_cast<std::size_t>(j)] += GCPnts_AbscissaPoint::Length(curve, start, grid.At(i, j).ta) / length / grid.m;
  }
  w.back() = 1;
  for (std::size_t j = 1; j < w.size(); ++j)
    if (!(w[j] - w[j - 1] > 1e-9)) return {};
  return w;
}

// The monotone cubic (Fritsch and Carlson) through the nodes (x rising, y
// rising).
class Reparametrisation {
 public:
  Reparametrisation(std::vector<double> x, std::vector<double> y) : x_(std::move(x)), y_(std::move(y)) {
    const std::size_t n = x_.size();
    std::vector<double> delta(n - 1);
    for (std::size_t k = 0; k + 1 < n; ++k) delta[k] = (y_[k + 1] - y_[k]) / (x_[k + 1] - x_[k]);
    slope_.assign(n, 0.0);
    slope_[0] = delta[0];
    slope_[n - 1] = delta[n - 2];
    for (std::size_t k = 1; k + 1 < n; ++k) slope_[k] = (delta[k - 1] + delta[k]) / 2;
    for (std::size_t k = 0; k + 1 < n; ++k) {
      const double a = slope_[k] / delta[k], b = slope_[k + 1] / delta[k];
      const double r = a * a + b * b;
      if (r > 9) {
        const double tau = 3 / std::sqrt(r);
        slope_[k] = tau * a * delta[k];
        slope_[k + 1] = tau * b * delta[k];
      }
    }
  }
  double operator()(double u) const {
    std::size_t k = static_cast<std::size_t>(std::upper_bound(x_.begin(), x_.end(), u) - x_.begin());
    k = std::clamp<std::size_t>(k, 1, x_.size() - 1) - 1;
    const double h = x_[k + 1] - x_[k], s = (u - x_[k]) / h;
    const double s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * y_[k] + (s3 - 2 * s2 + s) * h * slope_[k] + (-2 * s3 + 3 * s2) * y_[k + 1] +
           (s3 - s2) * h * slope_[k + 1];
  }

 private:
  std::vector<double> x_, y_, slope_;
};

// The cubic through the points at the parameters; null when it cannot be made.
Spline Through(const std::vector<gp_Pnt>& points, const std::vector<double>& params) {
  const int n = static_cast<int>(points.size());
  Handle(TColgp_HArray1OfPnt) p = new TColgp_HArray1OfPnt(1, n);
  Handle(TColStd_HArray1OfReal) t = new TColStd_HArray1OfReal(1, n);
  for (int k = 0; k < n; ++k) {
    p->SetValue(k + 1, points[static_cast<std::size_t>(k)]);
    t->SetValue(k + 1, params[static_cast<std::size_t>(k)]);
  }
  GeomAPI_Interpolate interpolate(p, t, Standard_False, Precision::Confusion());
  interpolate.Perform();
  return interpolate.IsDone() ? interpolate.Curve() : Spline{};
}

// The points of the row's curve at the common parameters (rising, from 0
// to 1): between crossings its arc length follows the common parameter
// along a monotone cubic through the crossings. Empty when a length cannot
// be stepped off.
std::vector<gp_Pnt> PointsAt(const Spline& curve, const Grid& grid, int row, const std::vector<double>& w,
                             const std::vector<double>& params) {
  GeomAdaptor_Curve adaptor(curve);
  const double t0 = grid.At(row, 0).ta;
  std::vector<double> arc;
  for (int j = 0; j < grid.n; ++j) arc.push_back(GCPnts_AbscissaPoint::Length(adaptor, t0, grid.At(row, j).ta));
  const Reparametrisation lengthAt(w, arc);
  std::vector<gp_Pnt> points;
  // Parameter per length of the last step: where the next one starts its
  // search. Without a start each step first measures a stretch of the curve
  // to guess one, which for a net sampled thousands of times a curve (one it
  // cannot follow, sampled to the most) costs most of its time.
  double t = t0, length = 0, rate = 0;
  std::size_t node = 1;
  for (const double p : params) {
    const double wanted = lengthAt(p);
    // Stepped on from the last point, and from each crossing anew.
    if (node < w.size() && p >= w[node]) {
      t = grid.At(row, static_cast<int>(node)).ta;
      length = arc[node];
      ++node;
    }
    const double ds = wanted - length;
    const double start = std::clamp(t + rate * ds, adaptor.FirstParameter(), adaptor.LastParameter());
    GCPnts_AbscissaPoint step =
        rate > 0 ? GCPnts_AbscissaPoint(adaptor, ds, t, start) : GCPnts_AbscissaPoint(adaptor, ds, t);
    if (!step.IsDone() && rate > 0) step = GCPnts_AbscissaPoint(adaptor, ds, t);
    if (!step.IsDone()) return {};
    if (ds > 0 && step.Parameter() > t) rate = (step.Parameter() - t) / ds;
    t = step.Parameter();
    length = wanted;
    points.push_back(curve->Value(t));
  }
  return points;
}

// Each curve of the family made to pass crossing j at the common parameter
// w[j], between its first and last crossing, through the crossing points;
// all on one set of sample parameters, so that they share degree and knots.
// Sampled finer until every resampled curve keeps to its curve halfway
// between its samples.
Outcome Resample(const std::vector<Spline>& along, const Grid& grid, const std::vector<double>& w, double tolerance,
                 std::vector<Spline>& out) {
  const int spans = grid.n - 1;
  double worst = 0;
  for (int k = kNetFirstSamples; k == kNetFirstSamples || k * spans <= kMostSamples; k *= 2) {
    // Samples at the even places, the checks halfway between at the odd.
    std::vector<double> fine;
    for (int s = 0; s < spans; ++s)
      for (int q = 0; q < 2 * k; ++q) {
        const auto at = static_cast<std::size_t>(s);
        fine.push_back(w[at] + (w[at + 1] - w[at]) * q / (2 * k));
      }
    fine.push_back(1);
    std::vector<double> params;
    for (std::size_t p = 0; p < fine.size(); p += 2) params.push_back(fine[p]);
    out.clear();
    worst = 0;
    for (int i = 0; i < grid.m; ++i) {
      const std::vector<gp_Pnt> onCurve = PointsAt(along[static_cast<std::size_t>(i)], grid, i, w, fine);
      if (onCurve.empty()) return Fail(err::NotDone, "A curve of the net could not be resampled.");
      std::vector<gp_Pnt> points;
      for (std::size_t p = 0; p < fine.size(); p += 2) {
        const auto sample = p / 2;
        points.push_back(sample % static_cast<std::size_t>(k) == 0
                             ? grid.At(i, static_cast<int>(sample / static_cast<std::size_t>(k))).point
                             : onCurve[p]);
      }
      Spline resampled = Through(points, params);
      if (resampled.IsNull()) return Fail(err::NotDone, "A curve of the net could not be resampled.");
      for (std::size_t p = 1; p < fine.size(); p += 2)
        worst = std::max(worst, resampled->Value(fine[p]).Distance(onCurve[p]));
      out.push_back(resampled);
    }
    if (worst <= kCloseEnough * tolerance) return {};
  }
  if (worst <= tolerance) return {};
  return Fail(err::NotDone, "The net surface cannot follow its curves within the tolerance.");
}

// The surface through curves sharing degree and knots (running along u, or
// along v when acrossU), each standing at its parameter across.
NetPatch SkinOfCurves(const std::vector<Spline>& curves, const std::vector<double>& across, bool acrossU) {
  const Spline& first = curves.front();
  const int poles = first->NbPoles();
  std::vector<Spline> rows;
  for (int k = 1; k <= poles; ++k) {
    std::vector<gp_Pnt> points;
    for (const Spline& c : curves) {
      if (c->NbPoles() != poles) return {};
      points.push_back(c->Pole(k));
    }
    rows.push_back(Through(points, across));
    if (rows.back().IsNull()) return {};
  }
  const Spline& row = rows.front();
  const int count = row->NbPoles();
  TColgp_Array2OfPnt grid(1, acrossU ? count : poles, 1, acrossU ? poles : count);
  for (int k = 1; k <= poles; ++k)
    for (int l = 1; l <= count; ++l) {
      const gp_Pnt p = rows[static_cast<std::size_t>(k - 1)]->Pole(l);
      if (acrossU)
        grid(l, k) = p;
      else
        grid(k, l) = p;
    }
  if (acrossU)
    return new Geom_BSplineSurface(grid, row->Knots(), first->Knots(), row->Multiplicities(), first->Multiplicities(),
                                   row->Degree(), first->Degree());
  return new Geom_BSplineSurface(grid, first->Knots(), row->Knots(), first->Multiplicities(), row->Multiplicities(),
                                 first->Degree(), row->Degree());
}

// Gives the patches one degree and one knot vector in each direction.
bool Unify(std::vector<NetPatch>& patches) {
  int du = 0, dv = 0;
  for (const NetPatch& p : patches) du = std::max(du, p->UDegree()), dv = std::max(dv, p->VDegree());
  for (const NetPatch& p : patches) p->IncreaseDegree(du, dv);
  for (const NetPatch& p : patches)
    for (const NetPatch& other : patches) {
      if (p == other) continue;
      p->InsertUKnots(other->UKnots(), other->UMultiplicities(), Precision::PConfusion(), Standard_False);
      p->InsertVKnots(other->VKnots(), other->VMultiplicities(), Precision::PConfusion(), Standard_False);
    }
  const NetPatch& a = patches.front();
  for (const NetPatch& p : patches)
    if (p->NbUPoles() != a->NbUPoles() || p->NbVPoles() != a->NbVPoles()) return false;
  return true;
}

// The Gordon surface of the resampled families: the u curves skinned
// across v, plus the v curves skinned across u, less the surface through
// the crossing points.
NetPatch Gordon(const std::vector<Spline>& u, const std::vector<Spline>& v, const Grid& grid,
             const std::vector<double>& wu, const std::vector<double>& wv) {
  std::vector<Spline> rows;
  for (int i = 0; i < grid.m; ++i) {
    std::vector<gp_Pnt> points;
    for (int j = 0; j < grid.n; ++j) points.push_back(grid.At(i, j).point);
    rows.push_back(Through(points, wu));
    if (rows.back().IsNull()) return {};
  }
  std::vector<NetPatch> patches{SkinOfCurves(u, wv, false), SkinOfCurves(v, wu, true), SkinOfCurves(rows, wv, false)};
  for (const NetPatch& p : patches)
    if (p.IsNull()) return {};
  if (!Unify(patches)) return {};
  const NetPatch& su = patches[0];
  TColgp_Array2OfPnt poles(1, su->NbUPoles(), 1, su->NbVPoles());
  for (int k = 1; k <= su->NbUPoles(); ++k)
    for (int l = 1; l <= su->NbVPoles(); ++l)
      poles(k, l) = gp_Pnt(su->Pole(k, l).XYZ() + patches[1]->Pole(k, l).XYZ() - patches[2]->Pole(k, l).XYZ());
  return new Geom_BSplineSurface(poles, su->UKnots(), su->VKnots(), su->UMultiplicities(), su->VMultiplicities(),
                                 su->UDegree(), su->VDegree());
}

// The family's curves, and whether they are closed (all or none of them).
Outcome Curves(const std::vector<NetCurve>& family, const char* name, double tolerance, std::vector<Spline>& out,
               bool& closed) {
  for (std::size_t i = 0; i < family.size(); ++i) {
    const NetCurve& c = family[i];
    TopoDS_Shape shape;
    if (!c.edge.IsNull()) {
      shape = Resolve(c.edge);
      if (shape.IsNull() || shape.ShapeType() != TopAbs_EDGE) return Fail(err::StaleReference);
    } else if (c.body) {
      shape = Data(*c.body).shape;
    }
    const Spline curve = shape.IsNull() ? Spline{} : JoinedCurve(shape, tolerance);
    if (curve.IsNull())
      return Fail(err::EmptyBody, "The net's " + Named(name, static_cast<int>(i)) + " has no edges that join.");
    const bool ends = curve->StartPoint().Distance(curve->EndPoint()) <= tolerance;
    if (i > 0 && ends != closed)
      return Fail(err::BadArgument, std::string("The net's ") + name + " curves are not all closed or all open.");
    closed = ends;
    out.push_back(curve);
  }
  return {};
}

}  // namespace

Outcome NetSurface(const std::vector<NetCurve>& u, const std::vector<NetCurve>& v, double tolerance, BodyPtr& out) {
  out.reset();
  if (u.size() < 2 || v.size() < 2) return Fail(err::BadArgument, "A net needs two curves or more in each family.");
  if (!(tolerance > 0) || !std::isfinite(tolerance))
    return Fail(err::BadArgument, "The net's tolerance must be positive.");
  return Guard([&]() -> Outcome {
    std::vector<Spline> cu, cv;
    bool closedU = false, closedV = false;
    if (Outcome made = Curves(u, "u", tolerance, cu, closedU); !made.ok()) return made;
    if (Outcome made = Curves(v, "v", tolerance, cv, closedV); !made.ok()) return made;
    Grid grid{static_cast<int>(cu.size()), static_cast<int>(cv.size()), {}};
    for (int i = 0; i < grid.m; ++i)
      for (int j = 0; j < grid.n; ++j) {
        grid.cells.push_back(Closest(cu[static_cast<std::size_t>(i)], cv[static_cast<std::size_t>(j)]));
        if (grid.cells.back().gap > tolerance)
          return Fail(err::BadArgument, "The net's " + Named("u", i) + " and " + Named("v", j) + " do not meet.");
      }
    if (!OrderAcross(cu, closedU, tolerance, cv, grid))
      return Fail(err::BadArgument, "The net's v curves cross the u curves in different orders.");
    Grid byV = grid.Transposed();
    if (!OrderAcross(cv, closedV, tolerance, cu, byV))
      return Fail(err::BadArgument, "The net's u curves cross the v curves in different orders.");
    grid = byV.Transposed();
    const std::vector<double> wu = CommonParameters(cu, grid), wv = CommonParameters(cv, byV);
    if (wu.empty() || wv.empty()) return Fail(err::BadArgument, "Crossings of the net's curves fall together.");
    std::vector<Spline> ru, rv;
    if (Outcome made = Resample(cu, grid, wu, tolerance, ru); !made.ok()) return made;
    if (Outcome made = Resample(cv, byV, wv, tolerance, rv); !made.ok()) return made;
    const NetPatch surface = Gordon(ru, rv, grid, wu, wv);
    if (surface.IsNull()) return Fail(err::NotDone, "The net surface could not be made.");
    BRepBuilderAPI_MakeFace face(surface, Precision::Confusion());
    if (!face.IsDone()) return Fail(err::NotDone, "The net's face could not be made.");
    BRep_Builder builder;
    TopoDS_Shell shell;
    builder.MakeShell(shell);
    builder.Add(shell, face.Face());
    if (closedU || closedV) {
      // The face's sides where the closed curves start and end lie on one
      // another: sewn into a seam.
      BRepBuilderAPI_Sewing sewing(tolerance);
      sewing.Add(face.Face());
      sewing.Perform();
      TopExp_Explorer sewn(sewing.SewedShape(), TopAbs_FACE);
      if (!sewn.More()) return Fail(err::NotDone, "The closed net surface could not be sewn.");
      builder.MakeShell(shell);
      builder.Add(shell, sewn.Current());
    }
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    builder.Add(compound, shell);
    if (!BRepCheck_Analyzer(compound).IsValid())
      return Fail(err::AlgorithmError, "The net surface fails the body check.");
    out = MakeBody(compound);
    return {};
  });
}

}  // namespace kern
