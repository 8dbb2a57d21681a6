// Polygons: chaining 2,000 shuffled segments of one closed loop (every
// third running against the loop) into an outline, against sampling each
// segment once in the same run (goal within 3 times); and redrawing 10,000
// filled stars of 12 points in one GL pass, against their outlines drawn as
// plain polylines (goal within 1.5 times). The GL pair needs an X display
// (run it under xvfb-run); without one it skips itself.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "cad_entities/core/draw/PolygonDraw.h"
#include "display/DrawUtil.h"
#include "drafting/PolyClass.h"
#include "gl_bench_window.h"

namespace {

constexpr int kSegments = 2000;
constexpr int kStars = 10000;

struct Loop {
  std::vector<std::unique_ptr<EntData>> lines;
  std::vector<EntData*> shuffled;
};

Loop MakeLoop() {
  Loop loop;
  for (int i = 0; i < kSegments; ++i) {
    const double a = 2 * M_PI * i / kSegments, b = 2 * M_PI * (i + 1) / kSegments;
    Pt3D ends[2] = {{100 * std::cos(a), 100 * std::sin(a), 0}, {100 * std::cos(b), 100 * std::sin(b), 0}};
    if (i % 3 == 0) std::swap(ends[0], ends[1]);
    auto line = std::make_unique<EntData>();
    line->Header.SetKind(EntKind::kLine);
    line->AssignPoints(ends, 2);
    loop.shuffled.push_back(line.get());
    loop.lines.push_back(std::move(line));
  }
  std::mt19937 random(2024);
  std::shuffle(loop.shuffled.begin(), loop.shuffled.end(), random);
  return loop;
}

void BM_GatherCurveChain(benchmark::State& state) {
  const Loop loop = MakeLoop();
  std::vector<Pt3D> outline;
  for (auto _ : state) {
    PolyClass::GatherCurveChain(loop.shuffled, &outline, 20);
    benchmark::DoNotOptimize(outline.data());
  }
  state.SetItemsProcessed(state.iterations() * kSegments);
}
BENCHMARK(BM_GatherCurveChain)->Unit(benchmark::kMillisecond);

// The baseline: each segment sampled once.
void BM_SampleEachSegmentOnce(benchmark::State& state) {
  const Loop loop = MakeLoop();
  for (auto _ : state) {
    std::size_t points = 0;
    for (EntData* line : loop.shuffled) points += PolyClass::SampleCurve(line, 20).size();
    benchmark::DoNotOptimize(points);
  }
  state.SetItemsProcessed(state.iterations() * kSegments);
}
BENCHMARK(BM_SampleEachSegmentOnce)->Unit(benchmark::kMillisecond);

struct Stars {
  std::vector<std::unique_ptr<PolyClass>> stars;
};

Stars MakeStars() {
  Stars s;
  for (int i = 0; i < kStars; ++i) {
    auto star = std::make_unique<PolyClass>();
    star->Header.SubType = PolyClass::kSubtypeStar;
    star->Own.ShapeValue = 12;
    star->SetFillPattern(1);
    const Pt3D c{10.0 * (i % 100), 10.0 * (i / 100), 0};
    const Pt3D pts[3] = {c, c + Pt3D{4, 0, 0}, c + Pt3D{2, 0, 0}};
    star->AssignPoints(pts, 3);
    star->Regenerate();
    s.stars.push_back(std::move(star));
  }
  return s;
}

template <class Draw>
void RunStars(benchmark::State& state, const char* windowClass, Draw draw) {
  bench::GLBenchWindow window(windowClass);
  if (window.Error()) {
    state.SkipWithError(window.Error());
    return;
  }
  ViewClass view = bench::GLBenchWindow::View({-10, -10, 0}, {1010, 1010, 0});
  view.depth = 100;
  gCurView = gWinView = &view;
  window.context.CurDrawWindow = 0;
  {
    Stars stars = MakeStars();
    GL_Control(4, &view, 0);
    for (auto _ : state) {
      GL_Control(1, &view, 1);
      window.context.DrawingInGL = 1;
      draw(stars);
      GL_Control(2, &view, 1);
      window.context.DrawingInGL = 0;
    }
    state.SetItemsProcessed(state.iterations() * kStars);
  }
  gCurView = gWinView = nullptr;
}

void BM_FilledStarsRedraw(benchmark::State& state) {
  RunStars(state, "ZolPolygonStarsBench", [](Stars& s) {
    for (const auto& star : s.stars) DrawPolygonGeometry(star.get(), 1);
  });
}
BENCHMARK(BM_FilledStarsRedraw)->Unit(benchmark::kMillisecond);

// The same stars unfilled: what the fill adds.
void BM_UnfilledStarsRedraw(benchmark::State& state) {
  RunStars(state, "ZolPolygonUnfilledBench", [](Stars& s) {
    for (const auto& star : s.stars) {
      star->SetFillPattern(0);
      DrawPolygonGeometry(star.get(), 1);
    }
  });
}
BENCHMARK(BM_UnfilledStarsRedraw)->Unit(benchmark::kMillisecond);

// The baseline: the same outlines as plain polylines.
void BM_StarOutlinesAsPolylines(benchmark::State& state) {
  std::vector<Pt3D> scratch;
  RunStars(state, "ZolPolygonOutlinesBench", [&scratch](Stars& s) {
    for (const auto& star : s.stars) {
      scratch.clear();
      for (int i = 0; i < star->NumDispPts; ++i) scratch.emplace_back(&star->DispPts[i]);
      DrawUtil::DrawPolyline(static_cast<int>(scratch.size()), scratch.data(), nullptr, DrawUtil::kModelPoints);
    }
  });
}
BENCHMARK(BM_StarOutlinesAsPolylines)->Unit(benchmark::kMillisecond);

}  // namespace
