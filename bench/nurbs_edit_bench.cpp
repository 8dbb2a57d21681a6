// Knot insertion and degree elevation of a 50 x 50 bicubic net (polynomial
// and rational) by the program's NURBS editing library beside the
// modelling library's Geom_BSplineSurface doing the same on the same net.
// Each side starts from its own copy of the net every time; the set-up
// checks that both give the same net within 1e-9.
#include <benchmark/benchmark.h>

#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>

#include <cmath>
#include <random>
#include <vector>

#include "cad_entities/surfaces/nurbs/NurbElevate.h"
#include "cad_entities/surfaces/nurbs/NurbKnotInsert.h"

namespace {

// Compares two NURBS implementations on one generated net. Net builds the program's record, and
// Library turns it into a Geom_BSplineSurface through Grouped, which rewrites the knots in that
// library's form. Before timing, each benchmark calls Agree, which performs the operation once on
// both sides and skips the benchmark if the results differ. All operations act in the u direction
// only.
constexpr int kCount = 50;
constexpr int kDegree = 3;
// Must not coincide with a knot of the net. The inner knots are i / 47, and 0.4321 lies between
// 20/47 (0.4255) and 21/47 (0.4468), so the insertion adds one new knot and one row of points.
constexpr double kInserted = 0.4321;

// Uniform short knots 0 (degree times), inner knots, 1 (degree times).
std::vector<double> ShortKnots() {
  std::vector<double> knots(kDegree, 0.0);
  // 50 points of degree 3 give 47 spans and 46 inner knots, so the list has 3 + 46 + 3 = 52
  // entries.
  const int spans = kCount - kDegree;
  for (int i = 1; i < spans; ++i) knots.push_back(static_cast<double>(i) / spans);
  knots.insert(knots.end(), kDegree, 1.0);
  return knots;
}

NurbSurfRec Net(bool rational) {
  // The fixed seed makes every call with the same argument return the same net, so the net that
  // Agree checks is the one that is timed.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> wobble(-0.3, 0.3), weight(0.6, 1.6);
  NurbSurfRec s;
  s.u = {kDegree, ShortKnots(), {}};
  s.v = s.u;
  NURB_MarkKnotRuns(s.u.knots, kNurbRunTolerance, s.u.flags);
  NURB_MarkKnotRuns(s.v.knots, kNurbRunTolerance, s.v.flags);
  s.rational = rational ? 1 : 0;
  s.rows.assign(kCount, std::vector<Pt3D>(kCount));
  s.weightRows.assign(kCount, std::vector<double>(kCount, 1.0));
  for (int i = 0; i < kCount; ++i)
    for (int j = 0; j < kCount; ++j) {
      s.rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = {i + wobble(rng), j + wobble(rng),
                                                                           std::sin(i * 0.2) * std::cos(j * 0.3)};
      // Weights are drawn from the same generator between the points, so the rational net's points
      // differ from the polynomial net's after the first one. Polynomial weights stay 1.
      if (rational) s.weightRows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = weight(rng);
    }
  return s;
}

// Turns a flat knot list into distinct values and their multiplicities. The 52 short knots become
// 48 values with multiplicities 4, 1 (46 times), 4. The list must not be empty.
void Grouped(const std::vector<double>& shortKnots, TColStd_Array1OfReal& knots, TColStd_Array1OfInteger& mults) {
  std::vector<double> values;
  std::vector<int> counts;
  for (double k : shortKnots) {
    // Exact comparison is enough, because repeated end knots are copies of the same constant.
    if (!values.empty() && k == values.back()) {
      ++counts.back();
    } else {
      values.push_back(k);
      counts.push_back(1);
    }
  }
  // The short form leaves out one knot at each end, while the library wants degree + 1 there. The
  // sum is then 54 = 50 + 3 + 1, as it requires for 50 poles.
  counts.front() += 1;
  counts.back() += 1;
  knots.Resize(1, static_cast<int>(values.size()), false);
  mults.Resize(1, static_cast<int>(values.size()), false);
  for (std::size_t i = 0; i < values.size(); ++i) {
    knots.SetValue(static_cast<int>(i) + 1, values[i]);
    mults.SetValue(static_cast<int>(i) + 1, counts[i]);
  }
}

Handle(Geom_BSplineSurface) Library(const NurbSurfRec& s) {
  TColgp_Array2OfPnt poles(1, kCount, 1, kCount);
  TColStd_Array2OfReal weights(1, kCount, 1, kCount);
  for (int i = 0; i < kCount; ++i)
    for (int j = 0; j < kCount; ++j) {
      const Pt3D& p = s.rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
      // The library counts from 1. Points are passed as they are, not multiplied by their weights,
      // which is how it expects poles.
      poles.SetValue(i + 1, j + 1, gp_Pnt(p.x, p.y, p.z));
      weights.SetValue(i + 1, j + 1, s.weightRows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
    }
  TColStd_Array1OfReal knots(1, 1);
  TColStd_Array1OfInteger mults(1, 1);
  // One knot list serves both directions, which holds only because Net gives u and v the same
  // knots.
  Grouped(s.u.knots, knots, mults);
  if (s.rational) return new Geom_BSplineSurface(poles, weights, knots, knots, mults, mults, kDegree, kDegree);
  return new Geom_BSplineSurface(poles, knots, knots, mults, mults, kDegree, kDegree);
}

// The largest difference between the record's points and weights and the
// library surface's poles; infinite when the counts differ.
double Difference(const NurbSurfRec& mine, const Geom_BSplineSurface& theirs) {
  // Infinity fails any tolerance test, so a wrong number of points counts as disagreement and the
  // loops never index past either net.
  if (mine.UCount() != theirs.NbUPoles() || mine.VCount() != theirs.NbVPoles()) return INFINITY;
  double most = 0;
  for (int i = 0; i < mine.UCount(); ++i)
    for (int j = 0; j < mine.VCount(); ++j) {
      const Pt3D& p = mine.rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
      const gp_Pnt q = theirs.Pole(i + 1, j + 1);
      most = std::fmax(most, std::fmax(std::fabs(p.x - q.X()), std::fmax(std::fabs(p.y - q.Y()), std::fabs(p.z - q.Z()))));
      most = std::fmax(most, std::fabs(mine.weightRows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] -
                                        theirs.Weight(i + 1, j + 1)));
    }
  return most;
}

bool Agree(benchmark::State& state, bool insert) {
  const NurbSurfRec net = Net(state.range(0) != 0);
  NurbSurfRec mine = net;
  Handle(Geom_BSplineSurface) theirs = Library(net);
  // Insertion changes the record in place, while elevation reads one record and fills another; the
  // result is put into mine either way.
  if (insert) {
    NURB_SurfInsertKnot(0, mine, kInserted);
    theirs->InsertUKnot(kInserted, 1, 0.0, true);
  } else {
    NurbSurfRec raised;
    NURB_SurfElevate(0, net, raised);
    mine = raised;
    // Raises u from 3 to 4 and leaves v at 3. The u count grows from 50 to 97, one more for each
    // of the 47 spans.
    theirs->IncreaseDegree(kDegree + 1, kDegree);
  }
  if (Difference(mine, *theirs) <= 1e-9) return true;
  state.SkipWithError("the nets differ by more than 1e-9");
  return false;
}

void BM_InsertKnot(benchmark::State& state) {
  if (!Agree(state, true)) return;
  const NurbSurfRec net = Net(state.range(0) != 0);
  for (auto _ : state) {
    // The copy is inside the timing, as is net->Copy() in the library's version, so both sides
    // carry that cost.
    NurbSurfRec work = net;
    benchmark::DoNotOptimize(NURB_SurfInsertKnot(0, work, kInserted));
    benchmark::DoNotOptimize(work.rows.data());
  }
}

void BM_InsertKnotLibrary(benchmark::State& state) {
  if (!Agree(state, true)) return;
  const Handle(Geom_BSplineSurface) net = Library(Net(state.range(0) != 0));
  for (auto _ : state) {
    // Copy returns a handle to the general geometry type, so it is cast back down. Copying the
    // handle alone would share one surface, and the knots would build up in it from pass to pass.
    Handle(Geom_BSplineSurface) work = Handle(Geom_BSplineSurface)::DownCast(net->Copy());
    work->InsertUKnot(kInserted, 1, 0.0, true);
    benchmark::DoNotOptimize(work.get());
  }
}

void BM_ElevateDegree(benchmark::State& state) {
  if (!Agree(state, false)) return;
  const NurbSurfRec net = Net(state.range(0) != 0);
  for (auto _ : state) {
    // Made anew in each pass, so its allocation is timed. The source net is only read and needs no
    // copy here, whereas the library raises the degree in place and has to work on one.
    NurbSurfRec raised;
    benchmark::DoNotOptimize(NURB_SurfElevate(0, net, raised));
    benchmark::DoNotOptimize(raised.rows.data());
  }
}

void BM_ElevateDegreeLibrary(benchmark::State& state) {
  if (!Agree(state, false)) return;
  const Handle(Geom_BSplineSurface) net = Library(Net(state.range(0) != 0));
  for (auto _ : state) {
    Handle(Geom_BSplineSurface) work = Handle(Geom_BSplineSurface)::DownCast(net->Copy());
    work->IncreaseDegree(kDegree + 1, kDegree);
    benchmark::DoNotOptimize(work.get());
  }
}

}  // namespace

// Argument: 0 polynomial, 1 rational.
BENCHMARK(BM_InsertKnot)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsertKnotLibrary)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ElevateDegree)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ElevateDegreeLibrary)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
