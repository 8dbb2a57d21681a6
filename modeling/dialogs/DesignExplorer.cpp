#include "dialogs/DesignExplorer.h"

#include <memory>

#include "cad_entities/core/AppContext.h"

namespace {

std::unique_ptr<zolDELayerMgrCtlPgC> gLayerPage;
FeatureTreeRebuildFn gRebuild = nullptr;

}  // namespace

std::int32_t zolDELayerMgrCtlPgC::SelectKindMask(std::int32_t mask) {
  const std::int32_t former = kindMask_;
  kindMask_ = mask;
  return former;
}

zolDELayerMgrCtlPgC* DesignExplorerOpen(short) {
  if (!gLayerPage) gLayerPage = std::make_unique<zolDELayerMgrCtlPgC>();
  return gLayerPage.get();
}

std::int32_t DELayerMgr_Select(std::int32_t mask, short) {
  return gLayerPage ? gLayerPage->SelectKindMask(mask) : 0;
}

void DesignExplorerClose() { gLayerPage.reset(); }

void RebuildFeatureTree(short flag) {
  if (globals && !globals->FeatureTreeRebuildEnabled) return;
  if (gRebuild) gRebuild(flag);
}

void SetFeatureTreeRebuildHook(FeatureTreeRebuildFn hook) { gRebuild = hook; }

void DesignExplorerNotify(short) {
  if (gLayerPage) gLayerPage->Repaint();
}
