// The load of a STEP file of long lists (one B-spline curve of n points, n
// knots and n multiplicities, the points entities of their own) by the
// kernel layer's linear parse against the modelling library's own parse of
// the same file, in the same run, at 4,900 and 49,000 points. Each run is
// one measure of alternating rounds (the library's load, then ours);
// counters give the medians and the range of the ratio ours / library's.
#include <benchmark/benchmark.h>

#include <Interface_InterfaceModel.hxx>
#include <STEPControl_Controller.hxx>
#include <StepData_Protocol.hxx>
#include <StepSelect_WorkLibrary.hxx>
#include <XSControl_Controller.hxx>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "kernel/src/StepModelRead.h"

namespace {

constexpr int kRounds = 5;

std::string SplineFile(int points) {
  char name[256];
  std::snprintf(name, sizeof name, "%s/step_read_bench_%d.stp", P_tmpdir, points);
  const std::string path = name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\n"
         "FILE_NAME('spline','2027-01-02T00:00:00',(''),(''),'','','');\n"
         "FILE_SCHEMA(('AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }'));\nENDSEC;\nDATA;\n";
  for (int i = 0; i < points; ++i)
    out << "#" << (i + 1) << "=CARTESIAN_POINT('',(" << i << ".5," << (i % 17) << ".25,0.));\n";
  out << "#" << (points + 1) << "=B_SPLINE_CURVE_WITH_KNOTS('',1,(";
  for (int i = 0; i < points; ++i) out << (i ? "," : "") << "#" << (i + 1);
  out << "),.UNSPECIFIED.,.F.,.F.,(";
  for (int i = 0; i < points; ++i) out << (i ? "," : "") << (i == 0 || i == points - 1 ? 2 : 1);
  out << "),(";
  for (int i = 0; i < points; ++i) out << (i ? "," : "") << i << ".";
  out << "),.UNSPECIFIED.);\nENDSEC;\nEND-ISO-10303-21;\n";
  return path;
}

double SecondsToLoad(const Handle(IFSelect_WorkLibrary) & library, const std::string& path,
                     const Handle(StepData_Protocol) & protocol) {
  const auto start = std::chrono::steady_clock::now();
  Handle(Interface_InterfaceModel) model;
  if (library->ReadFile(path.c_str(), model, protocol) != 0 || model.IsNull() || model->NbEntities() == 0)
    std::abort();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_StepLongLists(benchmark::State& state) {
  STEPControl_Controller::Init();
  const Handle(StepData_Protocol) protocol =
      Handle(StepData_Protocol)::DownCast(XSControl_Controller::Recorded("STEP")->Protocol());
  const std::string path = SplineFile(static_cast<int>(state.range(0)));
  const Handle(IFSelect_WorkLibrary) library = new StepSelect_WorkLibrary;
  const Handle(IFSelect_WorkLibrary) linear = kern::detail::LinearStepLibrary();
  std::vector<double> theirs, ours, ratios;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      theirs.push_back(SecondsToLoad(library, path, protocol));
      ours.push_back(SecondsToLoad(linear, path, protocol));
      ratios.push_back(ours.back() / theirs.back());
    }
  }
  state.counters["library_ms"] = 1000 * Median(theirs);
  state.counters["ours_ms"] = 1000 * Median(ours);
  state.counters["ratio"] = Median(ratios);
  state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
  state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
  std::remove(path.c_str());
}
BENCHMARK(BM_StepLongLists)->Arg(4900)->Arg(49000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
