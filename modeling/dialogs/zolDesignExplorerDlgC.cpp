#include "dialogs/zolDesignExplorerDlgC.h"

#include <string>

#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/TextCopy.h"
#include "dialogs/DesignExplorer.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolEvent.h"
#include "ui/zolTabPgMgrControl.h"

namespace {

constexpr std::uint32_t kDesignExplorerDlgCaptionText = 1104, kFeatureTreeText = 606,
                        kDesignExplorerDlgLayerManagerText = 3216;
constexpr std::uint32_t kDesignExplorerDlgPlacement = 0x10000000;
constexpr const char* kFeatureTreeWord = "Feature Tree";
constexpr const char* kLayerManagerWord = "Layer Manager";
constexpr int kCurTabSize = 64;

zolRect DesignExplorerDlgRect(int l, int t, int r, int b) {
  zolRect rect;
  rect.Set(l, t, r, b);
  return rect;
}

}  // namespace

zolDesignExplorerDlgC::zolDesignExplorerDlgC(zolUserObj* parent, std::uint32_t flags)
    : zolDialog(parent, kIdDialog, LanguageText(kDesignExplorerDlgCaptionText).c_str(),
                DesignExplorerDlgRect(0, 0, 750, 250), flags, nullptr, kName) {
  featureTree_ = new zolDEObjectsCtlPgC(this);
  layerManager_ = new zolDELayerMgrCtlPgC(this);
  if (GetSysObj()) tabs_ = new zolTabPgMgrControl(this, kTabId, 0, DesignExplorerDlgRect(0, 0, 750, 250));
  if (tabs_ && tabs_->GetSysObj()) {
    tabs_->Pages().MoveTo({0, 0});
    tabs_->AddPage(featureTree_);
    tabs_->AddPage(layerManager_);
    tabs_->Pages().SelectPage(zolDEObjectsCtlPgC::kPageId);
  } else {
    ownsPages_ = true;
  }
  SetSizeLimits(kMinWidth, kMinHeight, 0, 0);
  if (!GetSysObj()) return;
  LoadLayout(kDesignExplorerDlgPlacement, 0);
  // The tab strip and the pages fill the window as a resize would place them.
  zolRect window, client;
  if (WindowGetRect(GetSysObj(), &window, false) && ClientRectFromWindowRect(GetSysObj(), window, &client))
    LayoutTabs(client.right - client.left, client.bottom - client.top);
}

zolDesignExplorerDlgC::~zolDesignExplorerDlgC() {
  if (tabs_ && tabs_->Pages().GetCurrentPage()) {
    const std::int32_t id = tabs_->Pages().GetCurrentPage()->GetId();
    IniFile file(DialogSettingsFilePath());
    file.SetString(kName, "CurTab",
                   id == zolDEObjectsCtlPgC::kPageId     ? kFeatureTreeWord
                   : id == zolDELayerMgrCtlPgC::kPageId ? kLayerManagerWord
                                                        : "");
  }
  if (GetSysObj()) SaveLayout();
  if (ownsPages_) {
    delete featureTree_;
    delete layerManager_;
  }
}

zolCtlPage* zolDesignExplorerDlgC::FindPage(std::int32_t pageId) const {
  if (tabs_ && !ownsPages_) return tabs_->Pages().FindPage(pageId);
  if (pageId == zolDELayerMgrCtlPgC::kPageId) return layerManager_;
  return pageId == 0 || pageId == zolDEObjectsCtlPgC::kPageId ? featureTree_ : nullptr;
}

bool zolDesignExplorerDlgC::SelectPage(std::int32_t pageId) {
  if (!tabs_ || ownsPages_) return false;
  zolCtlPage* page = FindPage(pageId);
  return page && tabs_->ShowPage(page->GetId()) != 0;
}

void zolDesignExplorerDlgC::OnOpened() {
  std::string stored;
  {
    const IniFile file(DialogSettingsFilePath(), false);
    stored = file.GetString(kName, "CurTab", "");
  }
  stored = CutText(stored, kCurTabSize - 1);
  if (tabs_ && !ownsPages_) {
    bool shown = false;
    if (!stored.empty()) {
      shown = tabs_->ShowPageByName(stored.c_str()) != 0;
      if (!shown && stored == kFeatureTreeWord)
        shown = tabs_->ShowPageByName(LanguageText(kFeatureTreeText).c_str()) != 0;
      if (!shown && stored == kLayerManagerWord)
        shown = tabs_->ShowPageByName(LanguageText(kDesignExplorerDlgLayerManagerText).c_str()) != 0;
    }
    if (!shown && tabs_->Pages().GetPageCount() > 0) tabs_->ShowPage(zolDEObjectsCtlPgC::kPageId);
  }
  if (featureTree_) featureTree_->Manage();
  if (layerManager_) layerManager_->Manage();
}

void zolDesignExplorerDlgC::LayoutTabs(int width, int height) {
  tabRight_ = width - 10;
  tabBottom_ = height - 10;
  if (!tabs_) return;
  tabs_->SetRect(DesignExplorerDlgRect(5, 5, tabRight_, tabBottom_), 1, 0);
  zolRect display;
  if (!TabAdjustRect(tabs_->GetSysObj(), &display)) return;
  tabs_->Pages().SetRect(display);
  if (featureTree_) featureTree_->Layout(display);
  if (layerManager_) layerManager_->Layout(display);
}

void zolDesignExplorerDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (controlId == kTabId) return;
  if (controlId == kIdDialog) {
    if (event->reason == DLG_OPENED) {
      OnOpened();
    } else if (event->reason == DLG_SIZED) {
      const auto* sized = static_cast<const zolEventDlg*>(event);
      LayoutTabs(sized->width, sized->height);
      event->handled = 1;
    }
    return;
  }
  if (tabs_) tabs_->Pages().ForwardEvent(controlId, event);
}
