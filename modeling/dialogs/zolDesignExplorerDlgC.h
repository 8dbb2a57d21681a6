#pragma once
// The Design Explorer window: a resizable tool window whose tab strip shows
// the Feature Tree and the Layer Manager pages. It remembers in its settings
// section which tab was current and keeps the tab area fitted to the window.
#include <cstdint>

#include "ui/zolDialog.h"

class zolTabPgMgrControl;
class zolDEObjectsCtlPgC;
class zolDELayerMgrCtlPgC;
class zolCtlPage;

class zolDesignExplorerDlgC : public zolDialog {
 public:
  static constexpr const char* kName = "Design Explorer";
  static constexpr std::int32_t kTabId = 1;
  static constexpr std::uint16_t kMinWidth = 375, kMinHeight = 125;

  zolDesignExplorerDlgC(zolUserObj* parent, std::uint32_t flags);
  // Writes the current tab's name and the window's layout.
  ~zolDesignExplorerDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  // Shown again: the tab the settings name, then each page managed.
  void OnOpened();
  void LayoutTabs(int width, int height);

  zolTabPgMgrControl* Tabs() const { return tabs_; }
  zolDEObjectsCtlPgC* FeatureTree() const { return featureTree_; }
  zolDELayerMgrCtlPgC* LayerManager() const { return layerManager_; }
  // The page with the id; 0 the first.
  zolCtlPage* FindPage(std::int32_t pageId) const;
  // Selects the page (the tab too); false when there is no such page.
  bool SelectPage(std::int32_t pageId);
  int TabRight() const { return tabRight_; }
  int TabBottom() const { return tabBottom_; }

 private:
  int tabRight_ = 750, tabBottom_ = 250;
  zolTabPgMgrControl* tabs_ = nullptr;
  zolDEObjectsCtlPgC* featureTree_ = nullptr;
  zolDELayerMgrCtlPgC* layerManager_ = nullptr;
  // Pages kept by the dialog itself while it has no tab strip.
  bool ownsPages_ = false;
};
