#pragma once
// What the rest of the program reaches of the Design Explorer: its layer
// manager page (the root layer and the mask of layer kinds it lists) and the
// rebuild of its feature tree. The explorer window itself is not built yet:
// the page keeps its settings without showing them, and a rebuild goes to
// whoever installed one.
#include <cstdint>

class zolDELayerMgrCtlPgC {
 public:
  // The mask of layer kinds the page lists (user and other layers at first).
  std::int32_t GetNewLayerArg() const { return kindMask_; }
  // The layer whose sub-layers the page lists (the root at first).
  std::uint16_t GetNewLayerParent() const { return parent_; }
  void SetNewLayerParent(std::uint16_t parent) { parent_ = parent; }
  // Sets the mask; the former one.
  std::int32_t SelectKindMask(std::int32_t mask);
  // Shows the layers anew (a layer's role changed); counted while the page
  // has no window.
  void Repaint() { ++repaints_; }
  int Repaints() const { return repaints_; }

 private:
  std::int32_t kindMask_ = 6;
  std::uint16_t parent_ = 0;
  int repaints_ = 0;
};

// Makes sure the explorer exists (show 0 keeps it hidden) and answers its
// layer manager page.
zolDELayerMgrCtlPgC* DesignExplorerOpen(short show);
// Sets the page's kind mask and answers the former one; 0 while the
// explorer does not exist.
std::int32_t DELayerMgr_Select(std::int32_t mask, short refresh);
// Drops the explorer (document closed, program end).
void DesignExplorerClose();

// A change the explorer shows (layers, names): its page is drawn again.
void DesignExplorerNotify(short code);

// Rebuilds the feature tree of the explorer; nothing while the context's
// FeatureTreeRebuildEnabled is 0.
void RebuildFeatureTree(short flag);
using FeatureTreeRebuildFn = void (*)(short flag);
void SetFeatureTreeRebuildHook(FeatureTreeRebuildFn hook);
