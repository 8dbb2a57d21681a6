#include "kernel/src/TangentLoft.h"

#include <BRepAdaptor_CompCurve.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Precision.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace kern::detail {

namespace {

// Points taken along each section; the cubic interpolation through them
// lies within about r (2 pi / n)^4 / 400 of a circle of radius r.
constexpr int kLoftSamples = 64;
// Spread evenly by length, they come closer along a section with a tight
// bend: a step may turn the section by at most this (the fit strays with
// the fourth power of the turn; at 48 points along half an ellipse of 6 by
// 1.8 the skin's volume missed by 5e-6), up to the most points there.
constexpr double kTurnPerSample = 0.1;
constexpr int kMostSamples = 256;
// Points along each edge at which its bend is measured.
constexpr int kBendProbes = 64;

struct Samples {
  std::vector<gp_Pnt> points;
  std::vector<gp_Vec> tangents;
  std::vector<int> edges;  // the index of the wire's edge each sample lies on
  bool backwards = false;  // the samples run against the wire
};

bool Closed(const TopoDS_Wire& wire) { return BRep_Tool::IsClosed(wire) || wire.Closed(); }

std::vector<TopoDS_Edge> WireEdges(const TopoDS_Wire& wire) {
  std::vector<TopoDS_Edge> edges;
  for (BRepTools_WireExplorer ex(wire); ex.More(); ex.Next()) edges.push_back(ex.Current());
  return edges;
}

// The edge's length and its tightest bend (the largest curvature).
void LengthAndBend(const TopoDS_Edge& edge, double& length, double& bend) {
  const BRepAdaptor_Curve curve(edge);
  length = GCPnts_AbscissaPoint::Length(curve);
  bend = 0;
  for (int k = 0; k <= kBendProbes; ++k) {
    gp_Pnt p;
    gp_Vec d1, d2;
    curve.D2(curve.FirstParameter() + (curve.LastParameter() - curve.FirstParameter()) * k / kBendProbes, p, d1, d2);
    const double speed = d1.Magnitude();
    if (speed > 1e-12) bend = std::max(bend, d1.Crossed(d2).Magnitude() / (speed * speed * speed));
  }
}

// The points a run of that length and tightest bend takes, at least `least`.
int SamplesFor(double length, double bend, int least) {
  const double turn = length * bend / kTurnPerSample;
  return std::max(least, static_cast<int>(std::min<double>(kMostSamples, std::ceil(turn))));
}

// The points each edge takes (byEdge) or the whole section, for all the
// sections alike.
int SampleCount(const std::vector<TangentSection>& sections, bool byEdge, int least) {
  int count = least;
  for (const TangentSection& section : sections) {
    if (section.isPoint) continue;
    double total = 0, tightest = 0;
    for (const TopoDS_Edge& edge : WireEdges(section.wire)) {
      double length = 0, bend = 0;
      LengthAndBend(edge, length, bend);
      if (byEdge) count = std::max(count, SamplesFor(length, bend, least));
      total += length;
      tightest = std::max(tightest, bend);
    }
    if (!byEdge) count = std::max(count, SamplesFor(total, tightest, least));
  }
  return count;
}

// `count` points spread evenly by length along the whole section.
bool SampleEvenly(const TangentSection& section, bool closed, int count, Samples& out) {
  const std::vector<TopoDS_Edge> edges = WireEdges(section.wire);
  if (edges.empty() || edges.size() != section.faces.size()) return false;
  const BRepAdaptor_CompCurve curve(section.wire);
  const double length = GCPnts_AbscissaPoint::Length(curve);
  if (!(length > Precision::Confusion())) return false;
  const int spans = closed ? count : count - 1;
  for (int j = 0; j < count; ++j) {
    const double u =
        j == 0 ? curve.FirstParameter() : GCPnts_AbscissaPoint(curve, length * j / spans, curve.FirstParameter()).Parameter();
    gp_Pnt p;
    gp_Vec t;
    curve.D1(u, p, t);
    if (t.Magnitude() < 1e-12) return false;
    TopoDS_Edge on;
    double onEdge = 0;
    curve.Edge(u, on, onEdge);
    const auto found = std::find_if(edges.begin(), edges.end(), [&](const TopoDS_Edge& e) { return e.IsSame(on); });
    out.points.push_back(p);
    out.tangents.push_back(t.Normalized());
    out.edges.push_back(found == edges.end() ? 0 : static_cast<int>(found - edges.begin()));
  }
  return true;
}

// `perEdge` points spread by length along each edge in turn, the first at
// its start; where two edges meet, the mean of their unit tangents. An open
// section ends with its last point.
bool SampleByEdge(const TangentSection& section, bool closed, int perEdge, Samples& out) {
  const std::vector<TopoDS_Edge> edges = WireEdges(section.wire);
  if (edges.empty() || edges.size() != section.faces.size()) return false;
  std::vector<gp_Vec> ends;  // each edge's tangent at its end
  for (std::size_t k = 0; k < edges.size(); ++k) {
    const BRepAdaptor_Curve curve(edges[k]);
    const bool reversed = edges[k].Orientation() == TopAbs_REVERSED;
    const double length = GCPnts_AbscissaPoint::Length(curve);
    if (!(length > Precision::Confusion())) return false;
    const double from = reversed ? curve.LastParameter() : curve.FirstParameter();
    const int count = !closed && k + 1 == edges.size() ? perEdge + 1 : perEdge;
    for (int j = 0; j < count; ++j) {
      const double u = j == 0 ? from : GCPnts_AbscissaPoint(curve, (reversed ? -length : length) * j / perEdge, from).Parameter();
      gp_Pnt p;
      gp_Vec t;
      curve.D1(u, p, t);
      if (t.Magnitude() < 1e-12) return false;
      if (reversed) t.Reverse();
      out.points.push_back(p);
      out.tangents.push_back(t.Normalized());
      out.edges.push_back(static_cast<int>(k));
    }
    gp_Pnt p;
    gp_Vec t;
    curve.D1(reversed ? curve.FirstParameter() : curve.LastParameter(), p, t);
    ends.push_back((reversed ? -t : t).Normalized());
  }
  for (std::size_t k = 0; k < edges.size(); ++k) {
    if (k == 0 && !closed) continue;
    const gp_Vec& in = ends[k == 0 ? edges.size() - 1 : k - 1];
    gp_Vec& at = out.tangents[k * static_cast<std::size_t>(perEdge)];
    if ((in + at).Magnitude() > 1e-9) at = (in + at) / 2;
  }
  return true;
}

gp_XYZ Centroid(const std::vector<gp_Pnt>& points) {
  gp_XYZ sum(0, 0, 0);
  for (const gp_Pnt& p : points) sum += p.XYZ();
  return sum / static_cast<double>(points.size());
}

// Renumbers the samples of a section from the given start, backwards when
// asked, so that they follow the previous section's.
void Reorder(Samples& s, int start, bool backwards, bool closed) {
  const int n = static_cast<int>(s.points.size());
  Samples moved;
  for (int j = 0; j < n; ++j) {
    const int k = closed ? ((backwards ? start - j : start + j) % n + n) % n : (backwards ? n - 1 - j : j);
    moved.points.push_back(s.points[static_cast<std::size_t>(k)]);
    moved.tangents.push_back(backwards ? -s.tangents[static_cast<std::size_t>(k)] : s.tangents[static_cast<std::size_t>(k)]);
    moved.edges.push_back(s.edges[static_cast<std::size_t>(k)]);
  }
  moved.backwards = s.backwards != backwards;
  s = std::move(moved);
}

// Turns the section's samples to run with the previous section's: the
// start and sense that bring the two nearest, their centres laid together
// for closed sections.
void Align(const Samples& previous, Samples& s, bool closed, int step) {
  const int n = static_cast<int>(s.points.size());
  if (!closed) {
    const double kept = previous.points.front().Distance(s.points.front()) + previous.points.back().Distance(s.points.back());
    const double turned = previous.points.front().Distance(s.points.back()) + previous.points.back().Distance(s.points.front());
    if (turned < kept) Reorder(s, 0, true, false);
    return;
  }
  const gp_XYZ a = Centroid(previous.points), b = Centroid(s.points);
  double best = std::numeric_limits<double>::max();
  int bestStart = 0;
  bool bestBackwards = false;
  for (const bool backwards : {false, true})
    for (int start = 0; start < n; start += step) {
      double sum = 0;
      for (int j = 0; j < n && sum < best; ++j) {
        const int k = ((backwards ? start - j : start + j) % n + n) % n;
        sum += ((s.points[static_cast<std::size_t>(k)].XYZ() - b) - (previous.points[static_cast<std::size_t>(j)].XYZ() - a))
                   .SquareModulus();
      }
      if (sum < best) {
        best = sum;
        bestStart = start;
        bestBackwards = backwards;
      }
    }
  Reorder(s, bestStart, bestBackwards, true);
}

// The unit direction across the section in the tangent plane of its face at
// the sample, or the face's outward normal there; null where the face gives
// no normal there.
gp_Vec Across(const TopoDS_Face& face, const gp_Pnt& p, const gp_Vec& along, bool normal) {
  const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
  GeomAPI_ProjectPointOnSurf foot(p, surface);
  if (!foot.IsDone() || foot.NbPoints() == 0) return {};
  double u = 0, v = 0;
  foot.LowerDistanceParameters(u, v);
  gp_Pnt at;
  gp_Vec du, dv;
  surface->D1(u, v, at, du, dv);
  gp_Vec outward = du.Crossed(dv);
  if (face.Orientation() == TopAbs_REVERSED) outward.Reverse();
  if (normal) return outward.Magnitude() < 1e-12 ? gp_Vec() : outward.Normalized();
  gp_Vec across = du.Crossed(dv).Crossed(along);
  return across.Magnitude() < 1e-12 ? gp_Vec() : across.Normalized();
}

// The values interpolated at even parameters over [0, 1]; periodic: the
// curve runs on from the last value back into the first.
Handle(Geom_BSplineCurve) SmoothRow(const std::vector<gp_Pnt>& values, bool periodic) {
  const int n = static_cast<int>(values.size());
  const int params = periodic ? n + 1 : n;
  Handle(TColgp_HArray1OfPnt) points = new TColgp_HArray1OfPnt(1, n);
  Handle(TColStd_HArray1OfReal) u = new TColStd_HArray1OfReal(1, params);
  for (int j = 0; j < n; ++j) points->SetValue(j + 1, values[static_cast<std::size_t>(j)]);
  for (int j = 0; j < params; ++j) u->SetValue(j + 1, static_cast<double>(j) / (params - 1));
  GeomAPI_Interpolate interpolate(points, u, periodic, Precision::Confusion());
  interpolate.Perform();
  return interpolate.IsDone() ? interpolate.Curve() : Handle(Geom_BSplineCurve)();
}

// The values in `spans` runs of `per` + 1 (each run's last the next one's
// first), each run interpolated over one unit of parameter and joined to
// the next with a corner allowed.
Handle(Geom_BSplineCurve) SpannedRow(const std::vector<gp_Pnt>& values, int spans, int per) {
  std::vector<Handle(Geom_BSplineCurve)> runs;
  for (int s = 0; s < spans; ++s) {
    const auto from = values.begin() + static_cast<std::ptrdiff_t>(s) * per;
    runs.push_back(SmoothRow(std::vector<gp_Pnt>(from, from + per + 1), false));
    if (runs.back().IsNull() || runs.back()->NbPoles() != runs.front()->NbPoles()) return {};
  }
  const Handle(Geom_BSplineCurve)& run = runs.front();
  const int degree = run->Degree(), runPoles = run->NbPoles(), runKnots = run->NbKnots();
  TColgp_Array1OfPnt poles(1, spans * (runPoles - 1) + 1);
  TColStd_Array1OfReal knots(1, spans * (runKnots - 1) + 1);
  TColStd_Array1OfInteger mults(1, spans * (runKnots - 1) + 1);
  int pole = 1, knot = 1;
  for (int s = 0; s < spans; ++s) {
    for (int i = s == 0 ? 1 : 2; i <= runPoles; ++i) poles.SetValue(pole++, runs[static_cast<std::size_t>(s)]->Pole(i));
    for (int i = s == 0 ? 1 : 2; i <= runKnots; ++i) {
      knots.SetValue(knot, s + run->Knot(i));
      const bool join = i == runKnots && s + 1 < spans;
      mults.SetValue(knot++, join ? degree : run->Multiplicity(i));
    }
  }
  return new Geom_BSplineCurve(poles, knots, mults, degree);
}

}  // namespace

Outcome TangentLoftFace(const std::vector<TangentSection>& sections, TopoDS_Face& out) {
  const std::size_t count = sections.size();
  if (count < 2) return Fail(err::BadArgument, "A loft needs at least two sections.");
  for (std::size_t i = 1; i + 1 < count; ++i)
    if (sections[i].isPoint) return Fail(err::BadArgument, "A point can only be the first or the last section of a loft.");
  const std::size_t first = sections.front().isPoint ? 1 : 0;
  if (sections[first].isPoint) return Fail(err::BadArgument, "A loft needs a section of edges.");
  const bool closed = Closed(sections[first].wire);
  // Sections of as many edges each are matched edge to edge, each edge a
  // span of the surface that may meet the next at a corner; others are
  // sampled along their whole length into one smooth span.
  const std::size_t edgeCount = WireEdges(sections[first].wire).size();
  bool byEdge = edgeCount > 1;
  for (const TangentSection& section : sections)
    byEdge = byEdge && (section.isPoint || WireEdges(section.wire).size() == edgeCount);
  const int perEdge =
      byEdge ? SampleCount(sections, true, std::max(48, (kLoftSamples + static_cast<int>(edgeCount) - 1) / static_cast<int>(edgeCount)))
             : 0;
  const int evenly = byEdge ? 0 : SampleCount(sections, false, kLoftSamples);
  std::vector<Samples> grid(count);
  std::size_t previous = count;
  for (std::size_t i = 0; i < count; ++i) {
    if (sections[i].isPoint) continue;
    if (Closed(sections[i].wire) != closed)
      return Fail(err::BadArgument, "A tangent loft needs sections that are all open or all closed.");
    const bool sampled = byEdge ? SampleByEdge(sections[i], closed, perEdge, grid[i]) : SampleEvenly(sections[i], closed, evenly, grid[i]);
    if (!sampled) return Fail(err::BadArgument, "A section of the loft has no length.");
    if (previous < count) Align(grid[previous], grid[i], closed, byEdge ? perEdge : 1);
    previous = i;
  }
  const int samples = static_cast<int>(grid[first].points.size());
  // A point end: every sample at the point, running as its neighbour's.
  for (const std::size_t end : {std::size_t{0}, count - 1}) {
    if (!sections[end].isPoint) continue;
    const Samples& next = grid[end == 0 ? 1 : count - 2];
    grid[end].points.assign(static_cast<std::size_t>(samples), sections[end].point);
    grid[end].tangents = next.tangents;
    grid[end].edges = next.edges;
    grid[end].backwards = next.backwards;
  }

  // The derivative across the sections at each sample, in units of one span.
  std::vector<std::vector<gp_Vec>> d(count, std::vector<gp_Vec>(samples));
  std::vector<std::vector<bool>> known(count, std::vector<bool>(samples, false));
  for (std::size_t i = 0; i < count; ++i) {
    const TangentSection& section = sections[i];
    if (section.leave) {
      const Samples& given = section.isPoint ? grid[i == 0 ? 1 : count - 2] : grid[i];
      for (int j = 0; j < samples; ++j) {
        const auto js = static_cast<std::size_t>(j);
        const gp_Vec& t = given.tangents[js];
        d[i][js] = section.leave(given.points[js], given.backwards ? -t : t);
        known[i][js] = true;
      }
      continue;
    }
    if (section.isPoint) continue;
    // Each face sets its own sense: the one that leads on to the next
    // section (away from the previous one at the last).
    std::vector<double> lead(section.faces.size(), 0);
    std::vector<gp_Vec> across(samples);
    for (int j = 0; j < samples; ++j) {
      const TopoDS_Face& face = section.faces[static_cast<std::size_t>(grid[i].edges[static_cast<std::size_t>(j)])];
      if (face.IsNull()) continue;
      across[static_cast<std::size_t>(j)] =
          Across(face, grid[i].points[static_cast<std::size_t>(j)], grid[i].tangents[static_cast<std::size_t>(j)],
                 section.alongNormal);
      const gp_Vec onward = i + 1 < count ? gp_Vec(grid[i].points[static_cast<std::size_t>(j)], grid[i + 1].points[static_cast<std::size_t>(j)])
                                          : gp_Vec(grid[i - 1].points[static_cast<std::size_t>(j)], grid[i].points[static_cast<std::size_t>(j)]);
      lead[static_cast<std::size_t>(grid[i].edges[static_cast<std::size_t>(j)])] += across[static_cast<std::size_t>(j)].Dot(onward);
    }
    for (int j = 0; j < samples; ++j) {
      const auto js = static_cast<std::size_t>(j);
      const int edge = grid[i].edges[js];
      if (section.faces[static_cast<std::size_t>(edge)].IsNull()) continue;
      if (across[js].Magnitude() < 0.5)
        return Fail(err::AlgorithmError, "A face the loft is to be tangent to has no normal along its section.");
      double chord = 0;
      int chords = 0;
      if (i > 0) chord += grid[i].points[js].Distance(grid[i - 1].points[js]), ++chords;
      if (i + 1 < count) chord += grid[i].points[js].Distance(grid[i + 1].points[js]), ++chords;
      const double sense = section.alongNormal ? (i + 1 == count ? -1 : 1) : lead[static_cast<std::size_t>(edge)] < 0 ? -1 : 1;
      d[i][js] = across[js] * (sense * std::fabs(section.weight) * chord / chords);
      known[i][js] = true;
    }
  }
  for (int j = 0; j < samples; ++j) {
    const auto js = static_cast<std::size_t>(j);
    for (std::size_t i = 1; i + 1 < count; ++i)
      if (!known[i][js]) d[i][js] = gp_Vec(grid[i - 1].points[js], grid[i + 1].points[js]) / 2;
    // A free end bends as a parabola into its neighbour's direction.
    const gp_Vec first(grid[0].points[js], grid[1].points[js]);
    const gp_Vec last(grid[count - 2].points[js], grid[count - 1].points[js]);
    if (!known[0][js]) d[0][js] = count > 2 || known[1][js] ? first * 2 - d[1][js] : first;
    if (!known[count - 1][js]) d[count - 1][js] = count > 2 || known[count - 2][js] ? last * 2 - d[count - 2][js] : last;
  }

  // Each sample's curve across the sections as cubic spans; its poles,
  // row by row, are interpolated along the sections into the surface.
  const int rows = 3 * static_cast<int>(count - 1) + 1;
  std::vector<Handle(Geom_BSplineCurve)> along(static_cast<std::size_t>(rows));
  // The rows at a point end are the point itself; they take the knots of
  // the row beside them.
  const auto atPoint = [&](int k) {
    return k % 3 == 0 && sections[static_cast<std::size_t>(k / 3)].isPoint;
  };
  for (int k = 0; k < rows; ++k) {
    if (atPoint(k)) continue;
    const auto span = static_cast<std::size_t>(k / 3);
    std::vector<gp_Pnt> row;
    for (int j = 0; j < samples; ++j) {
      const auto js = static_cast<std::size_t>(j);
      switch (k % 3) {
        case 0: row.push_back(grid[span].points[js]); break;
        case 1: row.push_back(grid[span].points[js].Translated(d[span][js] / 3)); break;
        default: row.push_back(grid[span + 1].points[js].Translated(-d[span + 1][js] / 3)); break;
      }
    }
    if (byEdge && closed) row.push_back(row.front());
    along[static_cast<std::size_t>(k)] =
        byEdge ? SpannedRow(row, static_cast<int>(edgeCount), perEdge) : SmoothRow(row, closed);
    const Handle(Geom_BSplineCurve)& first = along[atPoint(0) ? 1 : 0];
    if (along[static_cast<std::size_t>(k)].IsNull() || along[static_cast<std::size_t>(k)]->NbPoles() != first->NbPoles() ||
        along[static_cast<std::size_t>(k)]->NbKnots() != first->NbKnots())
      return Fail(err::AlgorithmError, "The tangent loft could not be made.");
  }
  for (const int k : {0, rows - 1}) {
    if (!atPoint(k)) continue;
    const Handle(Geom_BSplineCurve) point =
        Handle(Geom_BSplineCurve)::DownCast(along[static_cast<std::size_t>(k == 0 ? 1 : rows - 2)]->Copy());
    for (int p = 1; p <= point->NbPoles(); ++p) point->SetPole(p, sections[static_cast<std::size_t>(k / 3)].point);
    along[static_cast<std::size_t>(k)] = point;
  }
  const Handle(Geom_BSplineCurve)& model = along.front();
  TColgp_Array2OfPnt poles(1, model->NbPoles(), 1, rows);
  for (int k = 0; k < rows; ++k)
    for (int p = 1; p <= model->NbPoles(); ++p) poles.SetValue(p, k + 1, along[static_cast<std::size_t>(k)]->Pole(p));
  TColStd_Array1OfReal vKnots(1, static_cast<int>(count));
  TColStd_Array1OfInteger vMults(1, static_cast<int>(count));
  for (int i = 1; i <= static_cast<int>(count); ++i) {
    vKnots.SetValue(i, i - 1);
    vMults.SetValue(i, i == 1 || i == static_cast<int>(count) ? 4 : 3);
  }
  const Handle(Geom_BSplineSurface) surface = new Geom_BSplineSurface(
      poles, model->Knots(), vKnots, model->Multiplicities(), vMults, model->Degree(), 3, model->IsPeriodic(), Standard_False);
  BRepBuilderAPI_MakeFace face(surface, Precision::Confusion());
  if (!face.IsDone() || !BRepCheck_Analyzer(face.Face()).IsValid())
    return Fail(err::AlgorithmError, "The tangent loft gave no valid face.");
  out = face.Face();
  return {};
}

}  // namespace kern::detail
