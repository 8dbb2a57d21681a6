// The curvature plot kept live: one idle tick of the plot dialog over 20
// bodies of 1,000,000 display vertices in all, beside one plain pass over
// their kept curvature pairs (the tick should cost about that pass: nothing
// is measured again); and the first plot of a finely faceted sphere, which
// measures every vertex through the kernel, beside a plain loop of the same
// kernel calls at the same vertices.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisFacets.h"
#include "acis/AcisKernel.h"
#include "acis/FacetSettings.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/ShadeRecord.h"
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/AnalysisPlotDialogs.h"
#include "display/FalseColorAnalysis.h"
#include "display/tests/grid_sheet.h"
#include "edit_dialog_document.h"
#include "kernel/Body.h"
#include "kernel/Picks.h"
#include "kernel/Primitives.h"
#include "kernel/SurfaceProbes.h"
#include "math/FaceList.h"
#include "ui/zolDialog.h"

namespace {

constexpr int kBodies = 20, kSide = 224;  // 20 x 224 x 224 = 1,003,520 vertices

// Bodies faceted as wavy sheets whose curvature pairs are already kept.
struct MeasuredBodies : EditDialogDocument {
  MeasuredBodies() {
    for (int b = 0; b < kBodies; ++b) {
      auto* solid = new SolidClass;
      FaceListClass faces = zoltest::GridSheet(kSide, [b](int i, int j, DPt3D& point, DPt3D& normal) {
        point = DPt3D(static_cast<float>(i), static_cast<float>(j), static_cast<float>(std::sin(0.1 * (i + j + b))));
        normal = DPt3D(0, 0, 1);
      });
      solid->data.faceList.CopyFaces(&faces);
      AllocFalseColorBuffers(kSide * kSide, *solid->data.faceList.Faces(), solid);
      std::vector<double>& pairs = solid->data.shade.caches.values;
      for (std::size_t i = 0; i < pairs.size(); ++i) pairs[i] = std::cos(0.001 * static_cast<double>(i + b));
      list.Append(solid);
      solids.push_back(solid);
    }
  }
  std::vector<EntData*> solids;
};

void BM_Baseline_OnePassOverKeptPairs(benchmark::State& state) {
  MeasuredBodies doc;
  for (auto _ : state) {
    double low = 1e12, high = -1e12;
    for (EntData* e : doc.solids) {
      const std::vector<double>& pairs = static_cast<SolidClass*>(e)->data.shade.caches.values;
      for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        const double v = pairs[i] * pairs[i + 1];
        low = std::min(low, v);
        high = std::max(high, v);
      }
    }
    benchmark::DoNotOptimize(low + high);
  }
}
BENCHMARK(BM_Baseline_OnePassOverKeptPairs)->Unit(benchmark::kMillisecond);

void BM_IdleCurvaturePlotTick(benchmark::State& state) {
  MeasuredBodies doc;
  zolCrvPlotSettingsDlgC dialog(doc.solids, 0x8000000 | kDlgNoOwner);
  dialog.Apply(0);  // the first tick colours; the later ones find nothing moved
  for (auto _ : state) benchmark::DoNotOptimize(dialog.Apply(1));
}
BENCHMARK(BM_IdleCurvaturePlotTick)->Unit(benchmark::kMillisecond);

// A sphere faceted to about 100,000 vertices.
struct FacetedSphere : EditDialogDocument {
  FacetedSphere() {
    KernelStart();
    kern::BodyPtr body;
    if (!kern::Sphere({0, 0, 0}, 10, body).ok()) return;
    solid = new SolidClass;
    ReplaceAcisEntity(solid, body.release(), 1);
    list.Append(solid);
    FacetSettings settings;
    settings.normalTolerance = 1;
    settings.maxEdgeLength = 0.37;
    FacetAcisEntityInto(solid, &settings, 0, 1, &solid->data.faceList, nullptr);
  }
  SolidClass* solid = nullptr;
};

void BM_Baseline_KernelCurvatureLoop(benchmark::State& state) {
  FacetedSphere doc;
  const FaceListClass* faces = doc.solid ? doc.solid->data.faceList.Faces() : nullptr;
  if (!faces) return state.SkipWithError("no sphere");
  kern::Body* body = GetAcisEntity(doc.solid);
  for (auto _ : state) {
    double sum = 0;
    for (const FaceRecord& record : faces->Faces()) {
      const kern::Ref face = FindFaceById(body, record.faceId, false);
      for (const DPt3D& vertex : record.vertices) {
        kern::Pt foot;
        double u = 0, v = 0;
        kern::Curvatures k;
        if (kern::ClosestPointOnFace(face, {vertex.x, vertex.y, vertex.z}, foot, u, v).ok() &&
            kern::FaceCurvatures(face, u, v, foot, k).ok())
          sum += k.first * k.second;
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["vertices"] = static_cast<double>(faces->VertexCount());
}
BENCHMARK(BM_Baseline_KernelCurvatureLoop)->Unit(benchmark::kMillisecond);

void BM_FirstCurvaturePlot(benchmark::State& state) {
  FacetedSphere doc;
  if (!doc.solid || !doc.solid->data.faceList.Faces()) return state.SkipWithError("no sphere");
  for (auto _ : state) {
    doc.solid->data.shade.FreeCaches();
    double low = 1e12, high = -1e12;
    benchmark::DoNotOptimize(ComputeCurvatureColors(doc.solid, 0, &low, &high));
  }
}
BENCHMARK(BM_FirstCurvaturePlot)->Unit(benchmark::kMillisecond);

}  // namespace
