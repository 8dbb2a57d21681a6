/*
 * Ties a native tab strip to a set of pages, with the tab's text as the link between the two. A
 * tab change arrives as a TAB_CHANGED event, whose handler reads the selected tab's text and shows
 * the page of that name; ShowPage starts from a page id and moves the tab as well. Saving,
 * restoring and reverting run one page method over the pages through an iterator.
 */
#include "ui/zolTabPgMgrControl.h"

#include "ui/DialogWindows.h"
#include "ui/zolDialog.h"
#include "ui/zolEvent.h"
#include "ui/zolIter.h"

namespace {

// Carries a pointer to a parameterless page method and calls it on each visited item; null items
// are passed over without ending the walk.
class TabPgMgrControlPageIter : public zolIter {
 public:
  explicit TabPgMgrControlPageIter(void (zolCtlPage::*call)()) : op(call) {}
  bool Visit(void* item, void*) override {
    if (item) (static_cast<zolCtlPage*>(item)->*op)();
    return true;
  }

 private:
  void (zolCtlPage::*op)();
};

}  // namespace

zolTabSetControl::zolTabSetControl(zolDialog* dialog, std::int32_t controlId, std::uint32_t creationFlags,
                                   const zolRect& rect)
    : zolControl(dialog, kTypeTabSet, controlId, creationFlags) {
  sysObj = CreateTabControlWindow(ParentWindow(), controlId, rect, creationFlags);
  if (dialog) dialog->AddControl(this);
}

zolTabPgMgrControl::zolTabPgMgrControl(zolDialog* dialog, std::int32_t controlId, std::uint32_t creationFlags,
                                       const zolRect& rect)
    : zolTabSetControl(dialog, controlId, creationFlags, rect), pages(dialog, rect, 1) {
  // The pages start with the whole control's rectangle and then take the strip's display area; if
  // that cannot be read, they keep the first one.
  zolRect display;
  if (TabAdjustRect(sysObj, &display)) pages.SetRect(display);
}

void zolTabPgMgrControl::HandleEvent(zolDialog*, zolEvent* event) {
  if (!event || event->reason != TAB_CHANGED) return;
  // Holds 128 characters and the terminator; the text must match a page's name for the page to be
  // found.
  char text[129] = {};
  if (TabGetCurSel(sysObj, nullptr, text, sizeof text)) ShowPageByName(text);
}

void zolTabPgMgrControl::NotifyCurrentPage(std::int32_t a, std::int32_t b) {
  if (zolCtlPage* page = pages.GetCurrentPage()) page->Notify(a, b);
}

bool zolTabPgMgrControl::RestorePages() {
  TabPgMgrControlPageIter visit(&zolCtlPage::Restore);
  return pages.ForEachPage(visit, nullptr);
}

bool zolTabPgMgrControl::SavePages() {
  TabPgMgrControlPageIter visit(&zolCtlPage::Save);
  return pages.ForEachPage(visit, nullptr);
}

bool zolTabPgMgrControl::RevertPages(std::int16_t all) {
  // With all at 0 the result is true even when no page is current.
  if (!all) {
    if (zolCtlPage* page = pages.GetCurrentPage()) page->Revert();
    return true;
  }
  TabPgMgrControlPageIter visit(&zolCtlPage::Revert);
  return pages.ForEachPage(visit, nullptr);
}

std::int16_t zolTabPgMgrControl::AddPage(zolCtlPage* page) {
  if (!page || !pages.AddPage(page)) return 0;
  zolRect display;
  if (!TabInsertItem(sysObj, -1, page->GetName()) || !TabAdjustRect(sysObj, &display)) return 0;
  pages.MoveTo({display.left, display.top});
  return 1;
}

std::int16_t zolTabPgMgrControl::AddNewPage(std::int32_t pageId, const char* name, std::int32_t pageFlags) {
  return AddPage(new zolCtlPage(GetDialog(), pageId, name, pageFlags));
}

std::int16_t zolTabPgMgrControl::AddNewPageAuto(const char* name, std::int32_t pageFlags) {
  int count = 0;
  if (!TabGetCount(sysObj, &count)) return 0;
  // Three tabs give the new page the id 4; once ClearPages has emptied the strip, numbering starts
  // again at 1.
  return AddNewPage(count + 1, name, pageFlags);
}

std::int16_t zolTabPgMgrControl::ShowPage(std::int32_t pageId) {
  zolCtlPage* page = pages.FindPage(pageId);
  if (!page || !TabSelectText(sysObj, page->GetName())) return 0;
  return pages.SelectPageObject(page) ? 1 : 0;
}

std::int16_t zolTabPgMgrControl::ShowPageByName(const char* name) {
  const zolCtlPage* named = pages.FindPageByName(name);
  if (!named || !TabSelectText(sysObj, named->GetName())) return 0;
  // The first page that carries the named page's id is shown.
  return pages.SelectPage(named->GetId()) ? 1 : 0;
}

std::vector<zolCtlPage*> zolTabPgMgrControl::ClearPages() {
  std::vector<zolCtlPage*> removed = pages.RemoveAllPages();
  // Tabs go from the last to the first, because deleting one moves the later ones down: 2, 1, 0
  // for three tabs.
  int count = 0;
  if (TabGetCount(sysObj, &count))
    for (int i = count - 1; i >= 0; --i) TabDeleteItem(sysObj, i);
  return removed;
}
