/*
 * Builds a small layered drawing, saves it to a native file, empties the drawing and reads the
 * file back, printing both results and the entity count. The work is done before the timed loop,
 * which is empty, so the output to look at is the printed lines.
 */
#include <benchmark/benchmark.h>
#include "base/FileSpec.h"
#include "base/document/FileSaveDispatcher.h"
#include "base/document/NativeDocument.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
namespace {
void BM_Make(benchmark::State& state) {
  AppContext context; globals = &context;
  EntListClass list; LayerClass layers(true, false);
  gEntList = &list; gLayers = &layers;
  const LayerId parts = layers.CreateLayer("Parts", kRootLayer, false);
  const LayerId bolts = layers.CreateLayer("Bolts", parts, false);
  layers.CreateLayer("Nuts", parts, false);
  const LayerId frame = layers.CreateLayer("Frame", kRootLayer, false);
  layers.CreateLayer("Rails", frame, false);
  for (LayerId id : {parts, bolts, frame}) layers.SetLayerShown(id, true);
  for (int i = 0; i < 4; ++i) {
    auto* line = new EntData; line->Header.SetKind(static_cast<int>(state.range(0)));
    line->Header.LayerId = static_cast<short>(bolts);
    // Four slanted lines, 1.5 apart in x: i = 0 runs from (-3, -2) to (-2, 2), i = 3 starts at x =
    // 1.5.
    const Pt3D p[2] = {{-3.0 + i * 1.5, -2, 0}, {-2.0 + i * 1.5, 2, 0}};
    line->AssignPoints(p, 2); list.Append(line);
  }
  FileSpec spec("/tmp/ctx29shot/", "curves.pn");
  spec.Untitled = 0;
  std::printf("save %d\n", FILE_SaveFile(spec, 1, 1));
  // Entities and layers are emptied before the read, so the count printed next does not include
  // the four lines built above.
  list.DeleteAll();
  layers.Reset(false, false);
  std::printf("read %d count %d\n", FILE_ReadNativeModel(&spec, 1, 1), static_cast<int>(list.Count()));
  for (auto _ : state) {}
}
BENCHMARK(BM_Make)->Arg(27)->Iterations(1);
}
