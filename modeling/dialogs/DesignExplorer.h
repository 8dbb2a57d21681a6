#pragma once
// What the rest of the program reaches of the Design Explorer, the modeless
// tool window with the Feature Tree and Layer Manager tabs: its controller,
// its pages and the notifications that keep the feature tree in step with
// the selection. Every entry does nothing while the explorer or the page it
// concerns does not exist.
#include <cstdint>

#include "dialogs/DEFeatTreeCtlPg.h"

// The Layer Manager page. Until the layer tree is shown here the page keeps
// the settings the layer commands read: the kinds of layer listed and the
// layer whose sub-layers new layers join.
class zolDELayerMgrCtlPgC : public zolDesignExplCtlPg {
 public:
  static constexpr std::int32_t kPageId = 2;
  explicit zolDELayerMgrCtlPgC(zolDialog* dialog);

  // The mask of layer kinds the page lists (user and other layers at first).
  std::int32_t GetNewLayerArg() const { return kindMask_; }
  // The layer whose sub-layers the page lists (the root at first).
  std::uint16_t GetNewLayerParent() const { return parent_; }
  void SetNewLayerParent(std::uint16_t parent) { parent_ = parent; }
  // Sets the mask; the former one.
  std::int32_t SelectKindMask(std::int32_t mask);
  // Shows the layers anew (a layer's role changed).
  void Repaint() { ++repaints_; }
  int Repaints() const { return repaints_; }

 private:
  std::int32_t kindMask_ = 6;
  std::uint16_t parent_ = 0;
  int repaints_ = 0;
};

// The controller of the modeless-dialog command codes: 1 show (and, with a
// page id, select that page), -6 build hidden, 0 destroy, -1 hide, -2 toggle,
// -3 ask, -4 enable, -5 disable, 99 show when it was open at the last quit,
// 100 remember whether it is open. 1 when the explorer exists and is open
// afterwards, else -1.
std::int16_t DesignExplorerCommand(std::int16_t code, std::int32_t pageId);
// Un-collapses the explorer; with fit moves it into the screen's work area,
// without hides it.
void ReshowDesignExplorer(std::int16_t fit);
// The layer tree and the feature tree refreshed after an open or when a
// window's document becomes current.
void DesignExplorerNotifyAndRefresh();
// The page with the id (0 the first), the explorer built (and with show
// shown) first; null when it cannot be built.
zolCtlPage* DesignExplorerGetPage(std::int32_t pageId, std::int16_t show);
// Makes sure the explorer exists (show 0 keeps it hidden) and answers its
// layer manager page.
zolDELayerMgrCtlPgC* DesignExplorerOpen(short show);
// Sets the page's kind mask and answers the former one; 0 while the
// explorer does not exist.
std::int32_t DELayerMgr_Select(std::int32_t mask, short refresh);
// The layer tree's notification; the Layer Manager page is repainted.
void DesignExplorerNotify(short code);
