// Change Type against its floor, each pair in one run:
// - circles to line segments in one undo step and undone, against appending
//   as many two-point lines in one undo group and undoing them (2x);
// - a symbol of 10,000 members taken apart, against one walk of its member
//   links (2x);
// - the faceting preview of 50 blocks in the mesh parameters dialog, against
//   faceting their bodies with the kernel alone (1.2x).
#include <benchmark/benchmark.h>

#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/FacetSettings.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/draw/KernelDrawing.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/ConvertDlg.h"
#include "dialogs/ConvertEntities.h"
#include "dialogs/zolMeshParamsDlgC.h"
#include "drafting/SymbolClass.h"
#include "kernel/Facet.h"
#include "kernel/Primitives.h"
#include "math/Xform3D.h"
#include "undo/PurgeDeleted.h"
#include "undo/UndoManager.h"

namespace {

// The globals point at this object's own members for its lifetime, so only one Document can be
// current at a time, and it must exist before entities are made or undo steps recorded.
struct Document {
  Document() {
    globals = &context;
    gUndo = &undo;
    gEntList = &list;
  }
  ~Document() {
    // The undo records go first, while the list's entities still exist; the globals are cleared
    // last so that both clean-ups still run with a current document.
    undo.ClearAll();
    list.Clear(true);
    gEntList = nullptr;
    gUndo = nullptr;
    globals = nullptr;
  }
  AppContext context;
  UndoManager undo;
  EntListClass list;
};

// Radius 1 at a pitch of 3 leaves a gap of 1 between neighbours. The list owns the circles, and
// the returned pointers only borrow them.
std::vector<EntData*> Circles(EntListClass& list, int n) {
  std::vector<EntData*> circles;
  for (int i = 0; i < n; ++i) {
    CircleClass* c = CircleClass::ConstructCenterRadiusXY(Pt3D(3.0 * i, 0, 0), 1);
    // Fills the display polyline whose points Segments counts.
    c->Regenerate();
    list.Append(c);
    circles.push_back(c);
  }
  return circles;
}

// A polyline of p points has p - 1 segments, so a circle shown with 33 points counts as 32 lines.
// The circles must have been regenerated first.
int Segments(const std::vector<EntData*>& circles) {
  int n = 0;
  for (EntData* c : circles) n += c->NumDispPts - 1;
  return n;
}

void BM_CirclesToLines(benchmark::State& state) {
  InstallCurveKernelServices();
  Document doc;
  const std::vector<EntData*> circles = Circles(doc.list, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    zolConvertDlgC::ConvertToLines(circles, 0, 1);
    // The undo is timed along with the conversion, and it gives the next round the same circles to
    // convert.
    DoUndoCommand(1);
    state.PauseTiming();
    // Purging between rounds is kept off the clock, as it is in the floor.
    PurgeDeletedEntities(1, nullptr);
    state.ResumeTiming();
  }
  // Counted in segments rather than circles, so that items per second compare directly with
  // BM_AppendLinesFloor.
  state.SetItemsProcessed(state.iterations() * Segments(circles));
}

void BM_AppendLinesFloor(benchmark::State& state) {
  InstallCurveKernelServices();
  Document doc;
  // These circles are not converted here; they fix the number of lines and give the list the same
  // starting content as the measured conversion.
  const std::vector<EntData*> circles = Circles(doc.list, static_cast<int>(state.range(0)));
  const int lines = Segments(circles);
  for (auto _ : state) {
    // One group around all the appends lets the single DoUndoCommand below take back every line.
    doc.undo.BeginGroup("Lines", 1);
    for (int i = 0; i < lines; ++i) {
      LineClass* line = LineClass::ConstructFromTwoPoints(Pt3D(i, 0, 0), Pt3D(i, 1, 0));
      doc.list.Append(line);
      gUndoRecorder->RecordCreate(line, 0);
    }
    doc.undo.CloseGroup();
    DoUndoCommand(1);
    state.PauseTiming();
    PurgeDeletedEntities(1, nullptr);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * lines);
}

// A definition of n lines and one instance of it.
SymbolClass* Symbol(EntListClass& list, int n) {
  // The list ends up with n + 2 entities: the definition, its n members and the instance. Only the
  // instance is returned; the definition is reached through GetDefinition.
  SymbolClass* definition = nullptr;
  SymbolClass::NewDefinition(&definition, Pt3D(0, 0, 0), "bench");
  list.Append(definition);
  for (int i = 0; i < n; ++i) {
    LineClass* member = LineClass::ConstructFromTwoPoints(Pt3D(i, 0, 0), Pt3D(i, 1, 0));
    member->Header.Member = 1;
    list.Append(member);
    // This link ties the line to the definition, and such links are what the floor's walk follows.
    LINK_AddLink(member, definition, LINK_SYMBOL, 0, 3);
  }
  const Pt3D at(0, 0, 0);
  SymbolClass* instance = SymbolClass::NewInstance(definition, 1, &at, 0, Pt3D(1, 1, 1), Pt3D(0, 0, 0));
  list.Append(instance);
  return instance;
}

void BM_ExplodeSymbol(benchmark::State& state) {
  Document doc;
  SymbolClass* instance = Symbol(doc.list, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    zolConvertDlgC::ExplodeSymbols({instance}, 0);
    state.PauseTiming();
    // Unlike the circle benchmark, the undo is untimed: the floor is a plain walk with nothing to
    // undo. It still has to run, since every round explodes the same instance.
    DoUndoCommand(1);
    PurgeDeletedEntities(1, nullptr);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_MemberWalkFloor(benchmark::State& state) {
  Document doc;
  SymbolClass* instance = Symbol(doc.list, static_cast<int>(state.range(0)));
  // The definition is looked up once before the loop, so the timing covers only Members().
  SymbolClass* definition = nullptr;
  instance->GetDefinition(&definition);
  for (auto _ : state) benchmark::DoNotOptimize(definition->Members());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

std::vector<SolidClass*> Blocks(EntListClass& list, int n) {
  std::vector<SolidClass*> blocks;
  for (int i = 0; i < n; ++i) {
    kern::BodyPtr body;
    kern::Block(kern::Pt{3.0 * i, 0, 0}, kern::Pt{3.0 * i + 2, 1, 1}, body);
    auto* solid = new SolidClass;
    // release() gives up the BodyPtr's ownership, so the body outlives this loop pass with its
    // solid.
    ReplaceAcisEntity(solid, body.release(), 1);
    list.Append(solid);
    blocks.push_back(solid);
  }
  return blocks;
}

// Shared by the dialog and the kernel floor, so both facet to the same tolerances.
const FacetSettings kPreview{2, 0.01, 10, 0.2, 1};

void BM_PreviewAllBlocks(benchmark::State& state) {
  KernelStart();
  InstallKernelDrawing();
  Document doc;
  Blocks(doc.list, static_cast<int>(state.range(0)));
  zolMeshParamsDlgC dialog(nullptr, 0, 1);
  // Called once the blocks are in the list; the dialog is declared after doc and so is destroyed
  // before it.
  dialog.SetAllEntities();
  std::uint32_t facets = 0, nodes = 0;
  for (auto _ : state) dialog.FacetTargets(kPreview, &facets, &nodes);
  state.counters["facets"] = facets;
}

// Adds up the polygon counts and drops nodes and triangles, so the floor pays for faceting but not
// for storing a mesh.
class CountingSink : public kern::FacetSink {
 public:
  void BeginFace(const kern::Ref&) override {}
  bool Counts(int polygons, int) override {
    total += polygons;
    return true;
  }
  void Node(int, const kern::Pt&, const kern::Pt&) override {}
  void Triangle(int, int, int) override {}
  long total = 0;
};

void BM_KernelFacetFloor(benchmark::State& state) {
  KernelStart();
  Document doc;
  const std::vector<SolidClass*> blocks = Blocks(doc.list, static_cast<int>(state.range(0)));
  // The settings are copied field by field, because the kernel takes its own parameter type.
  kern::FacetParams params;
  params.normalTolerance = kPreview.normalTolerance;
  params.surfaceTolerance = kPreview.surfaceTolerance;
  params.maxEdgeLength = kPreview.maxEdgeLength;
  params.gridAspectRatio = kPreview.gridAspectRatio;
  CountingSink sink;
  for (auto _ : state)
    for (SolidClass* b : blocks) kern::Facet(*b->data.body, params, sink);
  // The sink is never reset, so its total spans all rounds: 6,000 polygons over 10 rounds would
  // report 600, the figure for one pass over the blocks.
  state.counters["facets"] = static_cast<double>(sink.total) / static_cast<double>(state.iterations());
}

}  // namespace

// Both halves of a pair must keep the same argument, or their time ratio means nothing.
BENCHMARK(BM_CirclesToLines)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppendLinesFloor)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExplodeSymbol)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemberWalkFloor)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewAllBlocks)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KernelFacetFloor)->Arg(50)->Unit(benchmark::kMillisecond);
