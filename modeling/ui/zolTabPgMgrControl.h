#pragma once
// The tab strip and the tab strip that switches control pages: every tab
// shows one page, named by the tab's text.
#include <cstdint>
#include <vector>

#include "ui/zolControl.h"
#include "ui/zolCtlPage.h"

class zolTabSetControl : public zolControl {
 public:
  zolTabSetControl(zolDialog* dialog, std::int32_t id, std::uint32_t flags, const zolRect& rect);
};

class zolTabPgMgrControl : public zolTabSetControl {
 public:
  zolTabPgMgrControl(zolDialog* dialog, std::int32_t id, std::uint32_t flags, const zolRect& rect);

  void HandleEvent(zolDialog* dialog, zolEvent* event) override;
  virtual void NotifyCurrentPage(std::int32_t a, std::int32_t b);
  virtual bool RestorePages();
  virtual bool SavePages();
  virtual bool RevertPages(std::int16_t all);

  std::int16_t AddPage(zolCtlPage* page);
  std::int16_t AddNewPage(std::int32_t pageId, const char* name, std::int32_t flags);
  std::int16_t AddNewPageAuto(const char* name, std::int32_t flags);
  std::int16_t ShowPage(std::int32_t pageId);
  std::int16_t ShowPageByName(const char* name);
  // The pages belong to the caller again.
  std::vector<zolCtlPage*> ClearPages();
  zolCtlPageMgr& Pages() { return pages; }

 private:
  zolCtlPageMgr pages;
};
