/*
 * Groups dialog controls into pages that share one area, of which the manager shows one at a time.
 * A page only lists its controls and passes show, refresh and reset on to them, while the manager
 * owns the pages and keeps the current one. Controls are laid out relative to the page and shifted
 * by the area's corner when the page is added, so moving the area means moving the controls of
 * every page. Switching hides the old page and disables its input sets before the new page is
 * shown and its sets are enabled.
 */
#include "ui/zolCtlPage.h"

#include <algorithm>
#include <cstring>

#include "base/TextCopy.h"
#include "ui/DialogWindows.h"
#include "ui/zolControl.h"
#include "ui/zolDialog.h"
#include "ui/zolInputSet.h"
#include "ui/zolIter.h"

namespace {

// Shared by all pages and read only while a page is constructed, so a change affects later pages
// and not existing ones.
bool gPageFrameOn = false;
zolRect gPageFrame;

// Shows or hides each control. When showing, the first edit control also gets the focus; done then
// stops later ones from taking it.
class ActivateIter : public zolIter {
 public:
  ActivateIter(std::int16_t showIt, bool focusDone) : show(showIt), done(focusDone) {}
  bool Visit(void* item, void*) override {
    auto* control = static_cast<zolControl*>(item);
    if (!control) return true;
    control->ShowOnPage(show);
    if (show && !done && control->GetType() == kTypeEdit) {
      control->SetFocus(1);
      EditSetSelection(control->GetSysObj(), 0, -1);
      done = true;
    }
    return true;
  }

 private:
  std::int16_t show;
  bool done;
};

}  // namespace

void zolCtlPage::SetPageFrame(bool on, const zolRect& area) {
  gPageFrameOn = on;
  gPageFrame = area;
}

bool zolCtlPage::PageFrameOn() { return gPageFrameOn; }

zolCtlPage::zolCtlPage(zolDialog* owner, std::int32_t pageId, const char* pageName, std::int32_t value)
    : id(pageId), userValue(value), dialog(owner) {
  SetName(pageName);
  if (gPageFrameOn && dialog) {
    const int w = gPageFrame.right - gPageFrame.left, h = gPageFrame.bottom - gPageFrame.top;
    zolRect frame;
    // Relative to the page, since AddPage shifts it later with the other controls. A frame area
    // 200 wide and 150 high gives -3, -2, 194, 125.
    frame.Set(-3, -2, w - 6, h - 25);
    auto* box = new zolBoxControl(dialog, -1, 0, frame);
    AddControl(box, 0);
  }
}

zolCtlPage::zolCtlPage(std::int32_t pageId, const char* pageName, std::int32_t value)
    : zolCtlPage(nullptr, pageId, pageName, value) {}

void zolCtlPage::SetName(const char* text) {
  // Cutting to kNameSize - 1 leaves room for the terminator, which the copy below includes through
  // its + 1. Null becomes an empty name.
  const std::string cut = CutText(text ? text : "", kNameSize - 1);
  std::memcpy(name, cut.c_str(), cut.size() + 1);
}

const char* zolCtlPage::GetName(char* buffer, int length) const { return CopyTextOrOwn(name, buffer, length); }

std::int32_t zolCtlPage::SetUserValue(std::int32_t value) {
  const std::int32_t old = userValue;
  userValue = value;
  return old;
}

std::int16_t zolCtlPage::AddControl(zolControl* control, std::int16_t show) {
  if (!control) return 0;
  controls.push_back(control);
  control->SetShown(show);
  // Controls such as the box register with the dialog in their own constructor, so this check
  // prevents a second registration.
  if (dialog && !dialog->HasControl(control)) dialog->AddControl(control);
  return 1;
}

// Id 0 finds nothing. When several controls have the same id, the one added last is found.
zolControl* zolCtlPage::FindControlById(std::int32_t controlId) const {
  if (!controlId) return nullptr;
  for (auto it = controls.rbegin(); it != controls.rend(); ++it)
    if ((*it)->GetId() == controlId) return *it;
  return nullptr;
}

// Positions count from 1, so that 0 can mean the control is not on this page.
int zolCtlPage::IndexOf(const zolControl* control) const {
  if (!control) return 0;
  for (auto i = controls.size(); i > 0; --i)
    if (controls[i - 1] == control) return static_cast<int>(i);
  return 0;
}

// When Begin refuses, nothing is visited and End is not called. Otherwise End gives the result,
// and state tells it whether the walk was complete (1) or stopped by Visit (2).
bool zolCtlPage::ForEachControl(zolIter& iterator, void* context) {
  if (!iterator.Begin(static_cast<int>(controls.size()), context)) return false;
  iterator.state = 1;
  for (zolControl* c : controls)
    if (!iterator.Visit(c, context)) {
      iterator.state = 2;
      break;
    }
  return iterator.End(context);
}

void zolCtlPage::Activate(std::int16_t show, std::int16_t focus) {
  // A focus of 0 starts the iterator as already done, so no edit control takes the focus.
  ActivateIter iterator(show, focus == 0);
  ForEachControl(iterator, nullptr);
  active = show;
}

void zolCtlPage::RefreshControls() {
  for (zolControl* c : controls) c->Refresh();
}

void zolCtlPage::ResetControls() {
  for (zolControl* c : controls) c->Reset();
}

zolCtlPageMgr::zolCtlPageMgr(zolDialog* owner, const zolRect& pageArea, std::int16_t focus)
    : dialog(owner), area(pageArea), focusOnActivate(focus) {}

zolCtlPageMgr::~zolCtlPageMgr() {
  // Cleared first so that it never points to a page already destroyed; the pages then go in
  // reverse order of adding.
  current = nullptr;
  while (!pages.empty()) pages.pop_back();
}

void zolCtlPageMgr::ForwardEvent(std::int32_t controlId, zolEvent* event) {
  if (current) current->HandleEvent(controlId, event);
}

// Input sets are reached through the page's controls, so a set is switched if even one of its
// controls is on the page.
void zolCtlPageMgr::SetInputSets(zolCtlPage* page, std::int16_t enabled) const {
  if (!dialog || !page) return;
  for (zolControl* c : page->Controls())
    if (zolInputSet* set = dialog->FindInputSetOfControl(c)) set->enabled = enabled;
}

void zolCtlPageMgr::Slide(zolCtlPage* page, int dx, int dy) {
  if (!dx && !dy) return;
  for (zolControl* c : page->Controls())
    c->MoveBy({static_cast<std::int16_t>(dx), static_cast<std::int16_t>(dy)});
}

// Takes ownership, so a page must not be added twice. Its controls move from page to dialog
// coordinates: with the area at 100, 50, a control at 10, 10 ends at 110, 60. The page then waits
// hidden, with its input sets disabled, until it is selected.
std::int16_t zolCtlPageMgr::AddPage(zolCtlPage* page) {
  if (!page) return 0;
  SetInputSets(page, 0);
  Slide(page, area.left, area.top);
  page->Deactivate();
  pages.emplace_back(page);
  return 1;
}

zolCtlPage* zolCtlPageMgr::SelectPageObject(zolCtlPage* page) {
  // Compares addresses only, so a pointer to a page not held here is refused without being
  // dereferenced.
  if (!page || std::none_of(pages.begin(), pages.end(), [&](const auto& p) { return p.get() == page; })) return nullptr;
  // Selecting the current page again changes nothing and does not move the focus.
  if (page == current) return page;
  if (current) {
    SetInputSets(current, 0);
    current->Deactivate();
  }
  current = page;
  page->Activate(1, focusOnActivate);
  // Done after the old page's sets were disabled, so a set with controls on both pages ends up
  // enabled.
  SetInputSets(page, 1);
  return page;
}

zolCtlPage* zolCtlPageMgr::FindPage(std::int32_t pageId) const {
  if (pages.empty()) return nullptr;
  // Id 0 stands for the first page, so the calls that look a page up by id accept 0 as well.
  if (!pageId) return pages.front().get();
  for (const auto& p : pages)
    if (p->GetId() == pageId) return p.get();
  return nullptr;
}

zolCtlPage* zolCtlPageMgr::FindPageByName(const char* pageName) const {
  if (!pageName) return nullptr;
  for (auto it = pages.rbegin(); it != pages.rend(); ++it)
    if (std::strcmp((*it)->GetName(), pageName) == 0) return it->get();
  return nullptr;
}

zolCtlPage* zolCtlPageMgr::FindPageOfControlId(std::int32_t controlId) const {
  for (auto it = pages.rbegin(); it != pages.rend(); ++it)
    if ((*it)->FindControlById(controlId)) return it->get();
  return nullptr;
}

// The position counts from 1 within the page and is set to 0 when no page has the control.
zolCtlPage* zolCtlPageMgr::FindPageOfControl(const zolControl* control, int* position) const {
  for (auto it = pages.rbegin(); it != pages.rend(); ++it)
    if (const int at = (*it)->IndexOf(control)) {
      if (position) *position = at;
      return it->get();
    }
  if (position) *position = 0;
  return nullptr;
}

std::int16_t zolCtlPageMgr::AddControlToPage(std::int32_t pageId, zolControl* control) {
  if (!control) return 0;
  control->MoveBy({area.left, area.top});
  zolCtlPage* page = FindPage(pageId);
  if (!page) return 0;
  return page->AddControl(control, 0);
}

std::int16_t zolCtlPageMgr::AddControlIdToPage(std::int32_t pageId, std::int32_t controlId) {
  return dialog ? AddControlToPage(pageId, dialog->FindControlById(controlId)) : 0;
}

zolControl* zolCtlPageMgr::FindControl(std::int32_t pageId, std::int32_t controlId) const {
  const zolCtlPage* page = FindPage(pageId);
  return page ? page->FindControlById(controlId) : nullptr;
}

// Controls hold dialog coordinates, so they move by the difference: going from 100, 50 to 120, 40
// shifts each by 20, -10. The area is updated last, as the difference comes from its old corner.
std::int16_t zolCtlPageMgr::MoveTo(zolPoint point) {
  const int dx = point.x - area.left, dy = point.y - area.top;
  if (!dx && !dy) return 1;
  for (auto it = pages.rbegin(); it != pages.rend(); ++it) Slide(it->get(), dx, dy);
  area.Offset(dx, dy);
  return 1;
}

std::int16_t zolCtlPageMgr::SetRect(const zolRect& rect) {
  if (!rect.IsValid()) return 0;
  // Must run before the assignment, which would otherwise hide the distance to move. The
  // assignment then changes only the size.
  MoveTo({rect.left, rect.top});
  area = rect;
  return 1;
}

// A nonzero direction goes from page to dialog coordinates, 0 goes back.
void zolCtlPageMgr::ToAreaCoordinates(zolRect& rect, std::int16_t direction) const {
  if (direction)
    rect.Offset(area.left, area.top);
  else
    rect.Offset(-area.left, -area.top);
}

// Hands the pages over to the caller, who must delete them. Moving to 0, 0 first undoes the shift
// made by AddPage, so the pages can be added to another area. This manager's own area stays at 0,
// 0 afterwards.
std::vector<zolCtlPage*> zolCtlPageMgr::RemoveAllPages() {
  std::vector<zolCtlPage*> out;
  for (auto& p : pages) p->Deactivate();
  MoveTo({0, 0});
  // Releasing each page before the vector is cleared keeps clear from deleting it.
  for (auto& p : pages) out.push_back(p.release());
  pages.clear();
  current = nullptr;
  return out;
}

const char* zolCtlPageMgr::GetPageName(std::int32_t pageId, char* buffer, int length) const {
  const zolCtlPage* page = FindPage(pageId);
  return page ? page->GetName(buffer, length) : nullptr;
}

std::int16_t zolCtlPageMgr::SetPageName(std::int32_t pageId, const char* text) {
  zolCtlPage* page = FindPage(pageId);
  if (!page) return 0;
  page->SetName(text);
  return 1;
}

// Follows the same protocol as the walk over a page's controls: no End after a refused Begin, and
// state 2 after an early stop.
bool zolCtlPageMgr::ForEachPage(zolIter& iterator, void* context) {
  if (!iterator.Begin(static_cast<int>(pages.size()), context)) return false;
  iterator.state = 1;
  for (auto& p : pages)
    if (!iterator.Visit(p.get(), context)) {
      iterator.state = 2;
      break;
    }
  return iterator.End(context);
}

std::int16_t zolCtlPageMgr::GetPagesRect(zolRect& rect, std::int32_t pageId) const {
  // A page has no extent of its own: every page reports the empty rectangle.
  rect = zolRect::Empty();
  // Id 0 skips the lookup, while an unknown id returns 0 with the rectangle already emptied.
  if (pageId && !FindPage(pageId)) return 0;
  return rect.IsValid() ? 1 : 0;
}
