// The Feature Tree built for the top state of a 500-feature chain, beside
// adding as many rows to the tree directly (BM_BaselineRows); and the tree
// of a curve made through 16 levels, each from the two before it, beside a
// curve made from two curves (BM_OneLevelCurve).
#include <benchmark/benchmark.h>

#include <vector>

#include "edit_dialog_document.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/DEFeatTreeCtlPg.h"
#include "dialogs/DesignExplorer.h"
#include "plat/test.h"
#include "ui/zolTreeControl.h"
#include "undo/UndoManager.h"

namespace {

// Times how long the Feature Tree page takes to fill, for a long chain of solids and for curves
// with shared parents. Each benchmark makes its own document, appends entities to its list and
// joins parents to children with LINK_AddLink. The tree benchmarks then select the last entity
// made and open the explorer before asking for the page, and time DoTree alone. The baseline skips
// DoTree and adds its rows by hand.
struct Document : EditDialogDocument {
  EntData* Line(int i) {
    auto* line = LineClass::ConstructFromTwoPoints({0, double(i), 0}, {1, double(i), 0});
    list.Append(line);
    return line;
  }
};

constexpr int kFeatures = 500;

std::vector<EntData*> MakeChain(Document& doc) {
  std::vector<EntData*> chain;
  // The bound is inclusive: one starting solid plus 500 features gives 501 states.
  for (int i = 0; i <= kFeatures; ++i) {
    auto* state = new SolidClass;
    state->Header.SubType = i == 0 ? 1 : 210;
    doc.list.Append(state);
    if (!chain.empty()) {
      LINK_AddLink(chain.back(), state, 53, 0, 4);
      // Set on each state once it has a successor, so only the last one is left without it.
      chain.back()->Header.Member = 1;
    }
    chain.push_back(state);
  }
  return chain;
}

void BM_FeatureTreeOfAChain(benchmark::State& state) {
  Document doc;
  const std::vector<EntData*> chain = MakeChain(doc);
  doc.select.Select(chain.back(), 1, 1, 0);
  DesignExplorerCommand(1, 1);
  zolDEObjectsCtlPgC* page = FeatureTreePage();
  for (auto _ : state) page->DoTree(0);
  // The row count is that of one build, multiplied by the passes to give rows a second.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(page->Nodes().size()));
}
BENCHMARK(BM_FeatureTreeOfAChain)->Unit(benchmark::kMillisecond);

void BM_BaselineRows(benchmark::State& state) {
  Document doc;
  const std::vector<EntData*> chain = MakeChain(doc);
  DesignExplorerCommand(1, 1);
  zolDEObjectsCtlPgC* page = FeatureTreePage();
  for (auto _ : state) {
    // Rows of the last pass must go first, or the tree would grow with every pass.
    page->Tree()->DeleteAllItems();
    zolDEObjsTreeItem* root = page->AddNode(chain.front(), nullptr, "History");
    for (EntData* e : chain) page->AddNode(e, root, "State");
  }
  // The 501 states and the root row above them make 502 rows a pass.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(chain.size() + 1));
}
BENCHMARK(BM_BaselineRows)->Unit(benchmark::kMillisecond);

// Each curve of a level is made from the two curves before it.
void CurveTree(benchmark::State& state, int levels) {
  Document doc;
  // Two plain lines start the series. With 16 levels, curves 2 to 17 follow, each with two links.
  // Unfolded with no sharing, the last would give 5,167 nodes, as each curve counts one plus the
  // nodes of both its parents; the counter shows how many the page really makes.
  std::vector<EntData*> curves{doc.Line(0), doc.Line(1)};
  for (int i = 2; i < levels + 2; ++i) {
    EntData* made = doc.Line(i);
    LINK_AddLink(curves[curves.size() - 2], made, 12, 0, 1);
    LINK_AddLink(curves.back(), made, 12, 0, 1);
    curves.push_back(made);
  }
  doc.select.Select(curves.back(), 1, 1, 0);
  DesignExplorerCommand(1, 1);
  zolDEObjectsCtlPgC* page = FeatureTreePage();
  for (auto _ : state) page->DoTree(0);
  state.counters["nodes"] = static_cast<double>(page->Nodes().size());
}

void BM_SixteenLevelCurve(benchmark::State& state) { CurveTree(state, 16); }
BENCHMARK(BM_SixteenLevelCurve)->Unit(benchmark::kMillisecond);

void BM_OneLevelCurve(benchmark::State& state) { CurveTree(state, 1); }
BENCHMARK(BM_OneLevelCurve)->Unit(benchmark::kMillisecond);

}  // namespace
