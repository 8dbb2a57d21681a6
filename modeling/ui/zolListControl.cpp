/*
 * Puts a native list box behind the control interface and, in a second class, uses such a list to
 * switch control pages. List methods turn into native messages or List helper calls on sysObj and
 * return 1 or 0, writing results through optional pointers. Single and multiple selection are kept
 * apart by a flag fixed at creation: the current-selection methods refuse a multiple list, and the
 * per-item ones refuse a single list. In the page switcher a row's text is the page's name, so a
 * selection change travels from row text to page lookup to page display, while other controls'
 * events go on to the page manager.
 */
#include "ui/zolListControl.h"

#include <cstring>
#include <vector>

#include "plat/pump.h"
#include "plat/win32_values.h"
#include "ui/DialogWindows.h"
#include "ui/zolDialog.h"
#include "ui/zolEvent.h"
#include "ui/zolIter.h"

namespace {

std::intptr_t ListControlSend(plat::Wnd window, std::uint32_t message, std::uintptr_t wParam = 0,
                              std::intptr_t lParam = 0) {
  return plat::SendMessage(window, message, wParam, lParam);
}

// Widens with the sign kept, so -1 reaches the native list box as -1 and not as a large positive
// index.
std::uintptr_t ListControlIndex(int index) { return static_cast<std::uintptr_t>(static_cast<std::intptr_t>(index)); }

}  // namespace

zolListControl::zolListControl(zolDialog* dialog, std::int32_t controlId, std::uint32_t creationFlags,
                               const zolRect& rect, std::uint32_t)
    : zolBaseListControl(dialog, kTypeList, controlId, creationFlags),
      multiple(static_cast<std::int16_t>(creationFlags & kCtlMultiSelect ? 1 : 0)) {
  sysObj = CreateListBoxWindow(ParentWindow(), controlId, rect, creationFlags, 0);
  // Registration comes after the window is created, because the dialog should receive a control
  // whose sysObj has already been assigned.
  if (dialog) dialog->AddControl(this);
}

void zolListControl::HandleEvent(zolDialog*, zolEvent*) {}

std::int16_t zolListControl::AddItem(const char* text) { return ListInsertString(sysObj, -1, text); }

std::int16_t zolListControl::InsertItem(int index, const char* text) { return ListInsertString(sysObj, index, text); }

// A native multiple-selection list has no single current row to set, so this fails there;
// SetItemSelectedByText is the counterpart for such lists.
std::int16_t zolListControl::SelectText(const char* text) {
  if (multiple) return 0;
  return ListSelectText(sysObj, text);
}

std::int16_t zolListControl::SetSelection(int index) {
  if (multiple || !sysObj) return 0;
  return ListSetCurSel(sysObj, index);
}

std::int16_t zolListControl::GetSelectedText(char* buffer, int length) {
  if (multiple || !buffer || length < 1) return 0;
  return ListGetCurSel(sysObj, nullptr, buffer, length, nullptr);
}

// Either output may be left out. The index is written last, so a text that does not fit the buffer
// makes the call fail with *index untouched.
std::int16_t zolListControl::GetSelection(std::int32_t* index, char* buffer, int length) {
  if (multiple) return 0;
  int at = -1;
  if (!ListGetCurSel(sysObj, &at, nullptr, 0, nullptr)) return 0;
  if (buffer && length > 0 && !GetItemText(at, buffer, length)) return 0;
  if (index) *index = at;
  return 1;
}

std::int16_t zolListControl::DeleteItem(int index) { return ListDeleteString(sysObj, index); }

std::int16_t zolListControl::Clear() { return ListResetContent(sysObj); }

std::int16_t zolListControl::GetItemText(int index, char* buffer, int size) const {
  return buffer && size > 0 ? ListGetItemText(sysObj, index, buffer, size, nullptr) : 0;
}

// The native length leaves out the terminator: for "Plan" it is 4, and GetItemText then needs a
// buffer of 5. A bad index comes back negative and is reported as 0.
std::int16_t zolListControl::GetTextLength(int index, std::int32_t* length) const {
  if (!sysObj) return 0;
  const std::intptr_t n = ListControlSend(sysObj, plat::LB_GETTEXTLEN, ListControlIndex(index));
  if (n < 0) return 0;
  if (length) *length = static_cast<std::int32_t>(n);
  return 1;
}

// The search writes to a local first, so the caller's index keeps its old value when no row
// matches.
std::int16_t zolListControl::FindText(const char* text, std::int32_t* index) const {
  int at = -1;
  if (!ListFindExact(sysObj, text, &at)) return 0;
  if (index) *index = at;
  return 1;
}

std::int16_t zolListControl::GetCount(std::int32_t* count) const {
  if (!sysObj) return 0;
  if (count) *count = ListGetCount(sysObj);
  return 1;
}

std::int16_t zolListControl::SetTopIndex(int index) {
  return sysObj && ListControlSend(sysObj, plat::LB_SETTOPINDEX, ListControlIndex(index)) != plat::LB_ERR ? 1 : 0;
}

std::int16_t zolListControl::GetTopIndex(std::int32_t* index) const {
  if (!sysObj) return 0;
  if (index) *index = static_cast<std::int32_t>(ListControlSend(sysObj, plat::LB_GETTOPINDEX));
  return 1;
}

// The height is measured from the row's rectangle, so a valid index is needed even though all rows
// are equally high.
std::int16_t zolListControl::GetItemHeight(std::int32_t* height, int index) const {
  if (!sysObj || !TestFlags(kListOwnerDrawn)) return 0;
  zolRect r;
  if (!GetItemRect(r, index)) return 0;
  if (height) *height = r.Height();
  return 1;
}

std::int16_t zolListControl::SetItemHeight(int, int height) {
  // The native list keeps one height for all its items.
  return sysObj && TestFlags(kListOwnerDrawn) && height > 0 ? 1 : 0;
}

std::int16_t zolListControl::GetItemRect(zolRect& rect, int index) const {
  plat::Rect r;
  if (!sysObj || ListControlSend(sysObj, plat::LB_GETITEMRECT, ListControlIndex(index),
                                 reinterpret_cast<std::intptr_t>(&r)) == plat::LB_ERR)
    return 0;
  // Native rectangles exclude their right and bottom edges, while zolRect includes them. A native
  // row from top 16 to bottom 32 becomes 16 to 31, so the next row, starting at 32, does not
  // overlap it. ItemFromPoint relies on this in its edge tests.
  rect.Set(r.left, r.top, r.right - 1, r.bottom - 1);
  return 1;
}

std::int16_t zolListControl::ItemFromPoint(zolPoint point, std::int32_t* index, std::int16_t onScreen, char* buffer,
                                           int size) const {
  if (index) *index = -1;
  if (!sysObj) return 0;
  // The native hit test and the row rectangles both use client coordinates. The point is this
  // method's own copy, so the caller's point stays as it was.
  if (onScreen && !ScreenToClient(point)) return 0;
  const auto found = static_cast<std::uintptr_t>(
      ListControlSend(sysObj, plat::LB_ITEMFROMPOINT, 0, plat::MakeLParam(point.x, point.y)));
  const int at = plat::LoWord(found);
  zolRect item;
  // The native call answers with the nearest row and sets the high word only for points outside
  // the client area. A click in the blank space below the last row would therefore still name that
  // row, which is why the point is also tested against the row's rectangle.
  if (plat::HiWord(found) || !GetItemRect(item, at) || point.x < item.left || point.x > item.right ||
      point.y < item.top || point.y > item.bottom)
    return 0;
  // The index is stored before the text is copied, so a buffer that is too small gives 0 with the
  // found index already set. Other failures leave -1.
  if (index) *index = at;
  if (buffer && size > 0) return GetItemText(at, buffer, size);
  return 1;
}

std::int16_t zolListControl::SetItemSelected(int index, std::int16_t on) {
  if (!multiple || !sysObj) return 0;
  // This message takes the on/off state first and the index second, the reverse of the query in
  // IsItemSelected. An index of -1 applies the state to every row.
  return ListControlSend(sysObj, plat::LB_SETSEL, on ? 1 : 0, index) != plat::LB_ERR ? 1 : 0;
}

std::int16_t zolListControl::IsItemSelected(int index, std::int16_t* on) const {
  if (!multiple || !sysObj) return 0;
  const std::intptr_t state = ListControlSend(sysObj, plat::LB_GETSEL, ListControlIndex(index));
  // The error value is nonzero, so it has to be ruled out before the state is read as true or
  // false.
  if (state == plat::LB_ERR) return 0;
  if (on) *on = state ? 1 : 0;
  return 1;
}

std::int16_t zolListControl::SetItemSelectedByText(const char* text, std::int16_t on) {
  std::int32_t at = -1;
  return multiple && FindText(text, &at) ? SetItemSelected(at, on) : 0;
}

std::int16_t zolListControl::IsItemSelectedByText(const char* text, std::int16_t* on) const {
  std::int32_t at = -1;
  return multiple && FindText(text, &at) ? IsItemSelected(at, on) : 0;
}

namespace {

// Carries one zolCtlPage member function through a page walk and calls it on each page visited.
// This lets the restore, save, revert and factory methods share one visitor. The item is cast
// without a check, so it may be used only with walks that hand out zolCtlPage pointers.
class PageIter : public zolIter {
 public:
  explicit PageIter(void (zolCtlPage::*call)()) : op(call) {}
  bool Visit(void* item, void*) override {
    if (item) (static_cast<zolCtlPage*>(item)->*op)();
    return true;
  }

 private:
  void (zolCtlPage::*op)();
};

}  // namespace

// The base class is built first, so AddControl gets this control before pages exists, and at that
// moment virtual calls on it still resolve to zolListControl.
zolListPgMgrControl::zolListPgMgrControl(zolDialog* dialog, std::int32_t controlId, std::uint32_t creationFlags,
                                         const zolRect& rect, const zolRect& pageArea, std::uint32_t nativeStyle)
    : zolListControl(dialog, controlId, creationFlags, rect, nativeStyle), pages(dialog, pageArea, 1) {}

void zolListPgMgrControl::HandleEvent(zolDialog*, zolEvent* event) { HandleEventFor(GetId(), event); }

void zolListPgMgrControl::HandleEventFor(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (controlId != GetId()) {
    // An id other than the list's own belongs to a control elsewhere in the dialog, so the page
    // manager gets the event with that id.
    pages.ForwardEvent(controlId, event);
    return;
  }
  if (event->reason != LIST_SELCHANGE) return;
  char text[129] = {};
  // The buffer takes 128 characters and a terminator. The event counts as handled even when no
  // page matches the row's text, and in a multiple-selection list, where no text is returned, no
  // page is switched.
  if (GetSelectedText(text, sizeof text)) SelectPageByName(text);
  event->handled = 1;
}

void zolListPgMgrControl::RestoreAll() {
  PageIter visit(&zolCtlPage::Restore);
  pages.ForEachPage(visit, nullptr);
}

void zolListPgMgrControl::SaveAll() {
  PageIter visit(&zolCtlPage::Save);
  pages.ForEachPage(visit, nullptr);
}

void zolListPgMgrControl::Revert(std::int16_t all) {
  if (!all) {
    if (zolCtlPage* page = pages.GetCurrentPage()) page->Revert();
    return;
  }
  PageIter visit(&zolCtlPage::Revert);
  pages.ForEachPage(visit, nullptr);
}

void zolListPgMgrControl::FactoryAll() {
  PageIter visit(&zolCtlPage::Factory);
  pages.ForEachPage(visit, nullptr);
}

// The page joins the manager before its row is added, so the result speaks for the row alone. The
// name becomes the row's text, which the page lookups later depend on.
std::int16_t zolListPgMgrControl::AddPage(zolCtlPage* page) {
  if (!page) return 0;
  pages.AddPage(page);
  return zolBaseListControl::AddItem(page->GetName(), 0);
}

std::int16_t zolListPgMgrControl::CreatePage(std::int32_t pageId, const char* name, std::int32_t userValue) {
  return AddPage(new zolCtlPage(pageId, name, userValue));
}

// The id is the current row count plus one: an empty list gives 1, a list of three rows gives 4.
// It follows the number of rows, not the ids in use.
std::int16_t zolListPgMgrControl::CreatePageAuto(const char* name, std::int32_t userValue) {
  std::int32_t count = 0;
  if (!GetCount(&count)) return 0;
  return CreatePage(count + 1, name, userValue);
}

void zolListPgMgrControl::GetPageArea(zolRect& rect, std::int16_t absolute) const {
  pages.GetRect(rect);
  if (!absolute) rect.MoveTo(0, 0);
}

// The row is selected before the page is shown. If the list has no such row, or allows multiple
// selection, the call stops there and the shown page does not change, which keeps list and page in
// step.
std::int16_t zolListPgMgrControl::SelectPageById(std::int32_t pageId) {
  zolCtlPage* page = pages.FindPage(pageId);
  if (!page || !SelectText(page->GetName())) return 0;
  return pages.SelectPage(page->GetId()) ? 1 : 0;
}

std::int16_t zolListPgMgrControl::SelectPageByName(const char* name) {
  zolCtlPage* page = pages.FindPageByName(name);
  if (!page || !SelectText(page->GetName())) return 0;
  // The page found by name is made current even when an earlier page shares its id.
  return pages.SelectPageObject(page) ? 1 : 0;
}
