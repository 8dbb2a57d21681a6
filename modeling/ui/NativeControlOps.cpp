// Per-type operations on the native windows of edit, button, list,
// drop-down, tab and slider controls.
#include <string>
#include <string_view>

#include "plat/control.h"
#include "plat/pump.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/DialogWindows.h"

namespace {

std::intptr_t Send(SysWindow w, std::uint32_t m, std::uintptr_t wp = 0, std::intptr_t lp = 0) {
  return plat::SendMessage(w, m, wp, lp);
}
std::intptr_t TextArg(const char* text) { return reinterpret_cast<std::intptr_t>(text); }
std::uintptr_t Index(int i) { return static_cast<std::uintptr_t>(static_cast<std::intptr_t>(i)); }

std::int16_t ItemText(SysWindow window, std::uint32_t lenMsg, std::uint32_t textMsg, int index, char* buffer, int size,
                      int* length) {
  if (!window) return 0;
  const std::intptr_t len = Send(window, lenMsg, Index(index));
  if (length) *length = len < 0 ? -1 : static_cast<int>(len);
  if (len < 0 || !buffer || len >= size) return 0;
  return Send(window, textMsg, Index(index), reinterpret_cast<std::intptr_t>(buffer)) >= 0 ? 1 : 0;
}

}  // namespace

std::int16_t EditSetLimit(SysWindow window, int n) {
  if (!window || static_cast<std::int16_t>(n) < 0) return 0;
  Send(window, plat::EM_LIMITTEXT, static_cast<std::uintptr_t>(n));
  return 1;
}

std::int16_t EditGetLimit(SysWindow window, int* n) {
  if (!window || !n) return 0;
  *n = static_cast<int>(Send(window, plat::EM_GETLIMITTEXT));
  return 1;
}

std::int16_t EditSetSelection(SysWindow window, int start, int end) {
  if (!window) return 0;
  Send(window, plat::EM_SETSEL, Index(start), end);
  return 1;
}

std::int16_t EditGetSelection(SysWindow window, int* start, int* end) {
  if (!window || (!start && !end)) return 0;
  std::uint32_t s = 0, e = 0;
  Send(window, plat::EM_GETSEL, reinterpret_cast<std::uintptr_t>(&s), reinterpret_cast<std::intptr_t>(&e));
  if (start) *start = static_cast<int>(s);
  if (end) *end = static_cast<int>(e);
  return 1;
}

std::int16_t ButtonSetCheck(SysWindow window, bool on) {
  if (!window) return 0;
  Send(window, plat::BM_SETCHECK, on ? plat::BST_CHECKED : plat::BST_UNCHECKED);
  return 1;
}

std::int16_t ButtonGetCheck(SysWindow window) { return window && Send(window, plat::BM_GETCHECK) != 0 ? 1 : 0; }

std::int16_t CheckBoxSetState(SysWindow window, int state) {
  if (!window) return 0;
  const std::uintptr_t s = state == 2 ? plat::BST_INDETERMINATE : state ? plat::BST_CHECKED : plat::BST_UNCHECKED;
  Send(window, plat::BM_SETCHECK, s);
  return 1;
}

int CheckBoxGetState(SysWindow window) { return window ? static_cast<int>(Send(window, plat::BM_GETCHECK)) : 0; }

std::int16_t ListInsertString(SysWindow window, int index, const char* text) {
  return window && text && Send(window, plat::LB_INSERTSTRING, Index(index), TextArg(text)) >= 0 ? 1 : 0;
}

std::int16_t ListGetItemText(SysWindow window, int index, char* buffer, int size, int* length) {
  return ItemText(window, plat::LB_GETTEXTLEN, plat::LB_GETTEXT, index, buffer, size, length);
}

std::int16_t ListDeleteString(SysWindow window, int index) {
  return window && Send(window, plat::LB_DELETESTRING, Index(index)) >= 0 ? 1 : 0;
}

int ListGetCount(SysWindow window) { return window ? static_cast<int>(Send(window, plat::LB_GETCOUNT)) : 0; }

std::int16_t ListResetContent(SysWindow window) {
  if (!window) return 0;
  Send(window, plat::LB_RESETCONTENT);
  return 1;
}

std::int16_t ListFindExact(SysWindow window, const char* text, int* index) {
  if (!window || !text) return 0;
  const std::intptr_t found = Send(window, plat::LB_FINDSTRINGEXACT, Index(-1), TextArg(text));
  if (found < 0) return 0;
  if (index) *index = static_cast<int>(found);
  return 1;
}

std::int16_t ListGetCurSel(SysWindow window, int* index, char* buffer, int size, int* length) {
  if (!window) return 0;
  const std::intptr_t sel = Send(window, plat::LB_GETCURSEL);
  if (sel < 0) return 0;
  if (index) *index = static_cast<int>(sel);
  if (buffer && size > 0) return ListGetItemText(window, static_cast<int>(sel), buffer, size, length);
  return 1;
}

std::int16_t ListSetCurSel(SysWindow window, int index) {
  if (!window) return 0;
  return Send(window, plat::LB_SETCURSEL, Index(index)) >= 0 || index == -1 ? 1 : 0;
}

std::int16_t ListSelectText(SysWindow window, const char* text) {
  int index = -1;
  return ListFindExact(window, text, &index) && ListSetCurSel(window, index);
}

std::int16_t ComboInsertString(SysWindow window, int index, const char* text) {
  return window && text && Send(window, plat::CB_INSERTSTRING, Index(index), TextArg(text)) >= 0 ? 1 : 0;
}

std::int16_t ComboGetItemText(SysWindow window, int index, char* buffer, int size, int* length) {
  return ItemText(window, plat::CB_GETLBTEXTLEN, plat::CB_GETLBTEXT, index, buffer, size, length);
}

std::int16_t ComboDeleteString(SysWindow window, int index) {
  return window && Send(window, plat::CB_DELETESTRING, Index(index)) >= 0 ? 1 : 0;
}

int ComboGetCount(SysWindow window) { return window ? static_cast<int>(Send(window, plat::CB_GETCOUNT)) : 0; }

std::int16_t ComboResetContent(SysWindow window) {
  if (!window) return 0;
  Send(window, plat::CB_RESETCONTENT);
  return 1;
}

std::int16_t ComboFindExact(SysWindow window, const char* text, int* index) {
  if (!window || !text) return 0;
  const std::intptr_t found = Send(window, plat::CB_FINDSTRINGEXACT, Index(-1), TextArg(text));
  if (found < 0) return 0;
  if (index) *index = static_cast<int>(found);
  return 1;
}

std::int16_t ComboGetCurSel(SysWindow window, int* index, char* buffer, int size, int* length) {
  if (!window) return 0;
  const std::intptr_t sel = Send(window, plat::CB_GETCURSEL);
  if (sel < 0) return 0;
  if (index) *index = static_cast<int>(sel);
  if (buffer && size > 0) return ComboGetItemText(window, static_cast<int>(sel), buffer, size, length);
  return 1;
}

std::int16_t ComboSetCurSel(SysWindow window, int index) {
  if (!window) return 0;
  return Send(window, plat::CB_SETCURSEL, Index(index)) >= 0 || index == -1 ? 1 : 0;
}

std::int16_t ComboSelectText(SysWindow window, const char* text) {
  if (!text) return ComboSetCurSel(window, -1);
  int index = -1;
  return ComboFindExact(window, text, &index) && ComboSetCurSel(window, index);
}

std::int16_t TabInsertItem(SysWindow window, int index, const char* text) {
  if (!window || !text) return 0;
  WindowToBottom(window);
  return Send(window, plat::TCM_INSERTITEM, Index(index), TextArg(text)) >= 0 ? 1 : 0;
}

std::int16_t TabDeleteItem(SysWindow window, int index) {
  return window && Send(window, plat::TCM_DELETEITEM, Index(index)) ? 1 : 0;
}

std::int16_t TabGetItemText(SysWindow window, int index, char* buffer, int size) {
  if (!window || !buffer || size < 2) return 0;
  plat::TabItemText item{buffer, size};
  return Send(window, plat::TCM_GETITEM, Index(index), reinterpret_cast<std::intptr_t>(&item)) ? 1 : 0;
}

std::int16_t TabGetCurSel(SysWindow window, int* index, char* buffer, int size) {
  if (!window) return 0;
  const std::intptr_t sel = Send(window, plat::TCM_GETCURSEL);
  if (sel < 0) return 0;
  if (index) *index = static_cast<int>(sel);
  if (buffer && size >= 2) return TabGetItemText(window, static_cast<int>(sel), buffer, size);
  return 1;
}

std::int16_t TabGetCurSelText(SysWindow window, char* buffer, int size) { return TabGetCurSel(window, nullptr, buffer, size); }

std::int16_t TabSetCurSel(SysWindow window, int index) {
  if (!window) return 0;
  WindowToBottom(window);
  Send(window, plat::TCM_SETCURSEL, Index(index));
  return index >= 0 && Send(window, plat::TCM_GETCURSEL) == index ? 1 : 0;
}

std::int16_t TabFindText(SysWindow window, const char* text, int* index) {
  if (!window || !text) return 0;
  char name[128];
  for (int i = 0; TabGetItemText(window, i, name, sizeof name); ++i)
    if (std::string_view(name) == text) {
      if (index) *index = i;
      return 1;
    }
  return 0;
}

std::int16_t TabSelectText(SysWindow window, const char* text) {
  int index = -1;
  return TabFindText(window, text, &index) && TabSetCurSel(window, index);
}

std::int16_t TabGetCount(SysWindow window, int* count) {
  if (!window || !count) return 0;
  WindowToBottom(window);
  *count = static_cast<int>(Send(window, plat::TCM_GETITEMCOUNT));
  return 1;
}

std::int16_t TabAdjustRect(SysWindow window, zolRect* rect) {
  zolRect r;
  if (!rect || !WindowGetRect(window, &r, true)) return 0;
  WindowToBottom(window);
  plat::Rect area{r.left, r.top, r.right + 1, r.bottom + 1};
  Send(window, plat::TCM_ADJUSTRECT, 0, reinterpret_cast<std::intptr_t>(&area));
  rect->Set(area.left, area.top + 1, area.right - 3, area.bottom - 3);
  return 1;
}

bool SliderIsScrollBar(SysWindow window) {
  char name[8];
  return window && plat::GetClassName(window, name, sizeof name) > 0 && name[0] == 'S';
}

std::int16_t SliderSetRange(SysWindow window, int first, int last) {
  if (!window) return 0;
  if (SliderIsScrollBar(window)) return Send(window, plat::SBM_SETRANGEREDRAW, Index(first), last) ? 1 : 0;
  Send(window, plat::TBM_SETRANGEMIN, 0, first);
  Send(window, plat::TBM_SETRANGEMAX, 1, last);
  return 1;
}

std::int16_t SliderGetRange(SysWindow window, int* first, int* last) {
  if (!window || !first || !last) return 0;
  if (SliderIsScrollBar(window))
    return Send(window, plat::SBM_GETRANGE, reinterpret_cast<std::uintptr_t>(first), reinterpret_cast<std::intptr_t>(last)) ? 1 : 0;
  *first = static_cast<int>(Send(window, plat::TBM_GETRANGEMIN));
  *last = static_cast<int>(Send(window, plat::TBM_GETRANGEMAX));
  return 1;
}

std::int16_t SliderSetSteps(SysWindow window, int line, int page) {
  if (!window) return 0;
  if (SliderIsScrollBar(window)) {
    // A scroll bar keeps its steps in its user data: line low, page high.
    const auto steps = static_cast<std::uint32_t>(plat::GetWindowLong(window, plat::GWLP_USERDATA));
    const std::uint32_t lo = line == -1 ? (steps & 0xFFFF) : static_cast<std::uint16_t>(line);
    const std::uint32_t hi = page == -1 ? (steps >> 16) : static_cast<std::uint16_t>(page);
    plat::SetWindowLong(window, plat::GWLP_USERDATA, static_cast<std::intptr_t>(lo | (hi << 16)));
    return 1;
  }
  if (line != -1) Send(window, plat::TBM_SETLINESIZE, 0, line);
  if (page != -1) Send(window, plat::TBM_SETPAGESIZE, 0, page);
  return 1;
}

std::int16_t SliderGetSteps(SysWindow window, int* line, int* page) {
  if (!window) return 0;
  if (SliderIsScrollBar(window)) {
    const auto steps = static_cast<std::uint32_t>(plat::GetWindowLong(window, plat::GWLP_USERDATA));
    if (line) *line = static_cast<int>(steps & 0xFFFF);
    if (page) *page = static_cast<int>(steps >> 16);
    return 1;
  }
  if (line) *line = static_cast<int>(Send(window, plat::TBM_GETLINESIZE));
  if (page) *page = static_cast<int>(Send(window, plat::TBM_GETPAGESIZE));
  return 1;
}

std::int16_t SliderSetPos(SysWindow window, int position) {
  if (!window) return 0;
  if (SliderIsScrollBar(window))
    Send(window, plat::SBM_SETPOS, Index(position), 1);
  else
    Send(window, plat::TBM_SETPOS, 1, position);
  return 1;
}

std::int16_t SliderGetPos(SysWindow window, int* position) {
  if (!window || !position) return 0;
  *position = static_cast<int>(Send(window, SliderIsScrollBar(window) ? plat::SBM_GETPOS : plat::TBM_GETPOS));
  return 1;
}
