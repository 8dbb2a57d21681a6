#include "ui/DialogWindows.h"

#include <algorithm>
#include <vector>

#include "plat/message_box.h"
#include "plat/pump.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/DialogWindowProc.h"
#include "ui/zolDialog.h"
#include "windows/system/NativeMenu.h"
#include "windows/system/ProgramWindows.h"

namespace {

constexpr int kDialogExtraBytes = 34;

std::int16_t gRegistered = 0;
plat::Font gDialogFont = 0;
plat::Font gFixedFont = 0;
std::vector<SysWindow> gDialogWindows;  // 0 = empty slot
std::vector<SysWindow> gModalStack;
// The other dialogs each modal run disabled, given back when it ends.
std::vector<std::vector<SysWindow>> gDisabledByModal;

plat::Rect DialogWindowsToPlat(const zolRect& r) { return {r.left, r.top, r.right + 1, r.bottom + 1}; }

zolRect DialogWindowsFromPlat(const plat::Rect& r) {
  zolRect z;
  z.Set(r.left, r.top, r.right - 1, r.bottom - 1);
  return z;
}

// Where a dialog's client area lies in its window rectangle, as the window
// has it now: the client's offset from the window's corner and the room the
// window takes beyond the client's size.
struct FrameRoom {
  int dx = 0, dy = 0, dw = 0, dh = 0;
};

bool FrameRoomOf(SysWindow window, FrameRoom* room) {
  plat::Rect outer, client;
  if (!plat::GetWindowRect(window, &outer) || !plat::GetClientRect(window, &client)) return false;
  const plat::Point offset = ClientOffset(window);
  *room = {offset.x, offset.y, outer.Width() - client.Width(), outer.Height() - client.Height()};
  return true;
}

SysWindow CreateControl(SysWindow parent, int type, const char* cls, std::uint32_t exStyle, std::uint32_t style, int id,
                        const zolRect& rect, const char* caption, std::uint32_t flags) {
  if (!IsDialogWindow(parent) && !(type == 4 && plat::IsWindow(parent))) return 0;
  style |= plat::WS_CHILD | plat::WS_VISIBLE;
  if (flags & kCtlTabStop) style |= plat::WS_TABSTOP;
  if (flags & kCtlGroup) style |= plat::WS_GROUP;
  return CreateNativeWindow(parent, type, cls, exStyle, style, id, rect, caption, flags);
}

}  // namespace

std::int16_t InitDialogSystem() {
  if (!gRegistered) {
    // No window may be created before the classes exist, so a partial
    // registration is undone.
    if (plat::RegisterClass(kDialogWindowClass, DialogWindowProc, plat::CS_OWNDC, kDialogExtraBytes, 0, 15 + 1)) {
      if (plat::RegisterClass(kOwnerDrawWindowClass, OwnerDrawWindowProc, plat::CS_DBLCLKS, 0, 0, 0))
        gRegistered = 1;
      else
        plat::UnregisterClass(kDialogWindowClass);
    }
  }
  // 8 points at 96 dots per inch.
  const int height = -(8 * 96 / 72);
  if (!gDialogFont) gDialogFont = plat::CreateFont("MS Sans Serif", height, false, false, false);
  if (!gFixedFont) gFixedFont = plat::CreateFont("Courier New", height, false, false, false);
  return gRegistered;
}

std::int16_t ShutdownDialogSystem() {
  plat::DeleteFont(gDialogFont);
  plat::DeleteFont(gFixedFont);
  gDialogFont = gFixedFont = 0;
  DeleteAcceleratorList();
  const bool done = plat::UnregisterClass(kDialogWindowClass);
  plat::UnregisterClass(kOwnerDrawWindowClass);
  gRegistered = 0;
  return done ? 1 : 0;
}

plat::Font GetDialogFont() { return gDialogFont; }
plat::Font GetFixedPitchFont() { return gFixedFont; }

bool IsWindowOfClass(SysWindow window, const char* className) {
  if (!window || !className) return false;
  char name[64];
  return plat::GetClassName(window, name, sizeof name) > 0 && std::string_view(name) == className;
}

bool IsDialogWindow(SysWindow window) { return IsWindowOfClass(window, kDialogWindowClass); }
bool IsOwnerDrawWindow(SysWindow window) { return IsWindowOfClass(window, kOwnerDrawWindowClass); }

std::int16_t GetDialogObject(SysWindow window, zolDialog** object) {
  if (!IsDialogWindow(window)) return 0;
  if (object) *object = reinterpret_cast<zolDialog*>(plat::GetWindowLong(window, kDialogObjectOffset));
  return 1;
}

std::int16_t SetDialogObject(SysWindow window, zolDialog* object) {
  if (!IsDialogWindow(window)) return 0;
  plat::SetWindowLong(window, kDialogObjectOffset, reinterpret_cast<std::intptr_t>(object));
  return 1;
}

SysWindow CreateDialogWindow(SysWindow owner, const char* title, const zolRect& clientRect, std::uint32_t flags) {
  if (flags & kDlgNoOwner)
    owner = 0;
  else if (!IsDialogWindow(owner))
    owner = FrameWindow();
  if (!(flags & kDlgNoOwner) && !owner) return 0;
  std::uint32_t exStyle = plat::WS_EX_CONTROLPARENT;
  exStyle |= (flags & kDlgToolWindow) ? plat::WS_EX_TOOLWINDOW : plat::WS_EX_DLGMODALFRAME;
  if (flags & kDlgThinBorder) exStyle |= plat::WS_EX_CLIENTEDGE;
  std::uint32_t style = plat::WS_POPUP | ((flags & kDlgThinBorder) ? plat::WS_BORDER : plat::WS_CAPTION);
  if (flags & kDlgResizable) style |= plat::WS_THICKFRAME;
  if (flags & kDlgSystemMenu) style |= plat::WS_SYSMENU;
  if (flags & kDlgVisible) style |= plat::WS_VISIBLE;
  if (flags & kDlgDisabled) style |= plat::WS_DISABLED;
  const SysWindow window = CreateNativeWindow(owner, 1, kDialogWindowClass, exStyle, style, 0, clientRect, title, flags);
  if (!window) return 0;
  RegisterDialogWindow(window);
  // The window manager's frame, where the window has one, lies around the
  // client area asked for.
  zolRect outer;
  if (WindowRectFromClientRect(window, clientRect, &outer) && !outer.Equals(clientRect))
    plat::MoveWindow(window, {outer.left, outer.top, outer.right, outer.bottom}, false);
  return window;
}

std::int16_t DestroyDialogWindow(SysWindow window) {
  if (!IsDialogWindow(window)) return 0;
  UnregisterDialogWindow(window);
  // A modal dialog destroyed in its run gives back what it disabled.
  for (std::size_t i = gModalStack.size(); i-- > 0;) {
    if (gModalStack[i] != window) continue;
    if (i < gDisabledByModal.size()) {
      for (const SysWindow other : gDisabledByModal[i])
        if (other != window && IsDialogWindow(other)) plat::EnableWindow(other, true);
      gDisabledByModal.erase(gDisabledByModal.begin() + static_cast<std::ptrdiff_t>(i));
    }
    gModalStack.erase(gModalStack.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return plat::DestroyWindow(window) ? 1 : 0;
}

std::int16_t BeginModal(SysWindow window) {
  zolDialog* dialog = nullptr;
  if (!GetDialogObject(window, &dialog) || !dialog) return 0;
  const SysWindow owner = plat::GetParent(window);
  if (!owner) return 0;
  std::vector<SysWindow> disabled;
  if (!dialog->TestFlags(kDlgClickOutside) && dialog->GetActiveInputSetKind() == 0) {
    plat::EnableWindow(owner, false);
    // A modeless dialog beside it (the one whose button opened the box) waits
    // too: a click there would open a second box or bring it over this one.
    for (const SysWindow other : gDialogWindows)
      if (other && other != window && other != owner && plat::IsWindowVisible(other) && plat::IsWindowEnabled(other)) {
        plat::EnableWindow(other, false);
        disabled.push_back(other);
      }
  }
  gModalStack.push_back(window);
  gDisabledByModal.push_back(std::move(disabled));
  return 1;
}

std::int16_t EndModal(SysWindow window) {
  if (!IsDialogWindow(window) || !plat::IsWindowEnabled(window)) return 0;
  const SysWindow owner = plat::GetParent(window);
  if (!owner || gModalStack.empty() || gModalStack.back() != window) return 0;
  plat::EnableWindow(owner, true);
  gModalStack.pop_back();
  if (!gDisabledByModal.empty()) {
    for (const SysWindow other : gDisabledByModal.back())
      if (IsDialogWindow(other)) plat::EnableWindow(other, true);
    gDisabledByModal.pop_back();
  }
  return 1;
}

void RegisterDialogWindow(SysWindow window) {
  auto empty = std::find(gDialogWindows.begin(), gDialogWindows.end(), 0);
  if (empty != gDialogWindows.end())
    *empty = window;
  else
    gDialogWindows.push_back(window);
}

void UnregisterDialogWindow(SysWindow window) {
  std::replace(gDialogWindows.begin(), gDialogWindows.end(), window, 0);
}

int DialogWindowSlotCount() { return static_cast<int>(gDialogWindows.size()); }

SysWindow DialogWindowInSlot(int slot) {
  return slot >= 0 && slot < DialogWindowSlotCount() ? gDialogWindows[static_cast<std::size_t>(slot)] : 0;
}

int DialogWindowCount() {
  return static_cast<int>(std::count_if(gDialogWindows.begin(), gDialogWindows.end(), [](SysWindow w) { return w != 0; }));
}

std::int16_t DialogMessageBox(SysWindow window, int kind, const char* text, const char* caption) {
  if (!IsDialogWindow(window) || !text) return 0;
  std::uint32_t flags = plat::MB_ICONWARNING | plat::MB_OK;
  if (kind == kDialogBoxInformation) flags = plat::MB_ICONINFORMATION | plat::MB_OK;
  if (kind == kDialogBoxOkCancel) flags = plat::MB_ICONWARNING | plat::MB_OKCANCEL;
  if (kind == kDialogBoxQuestion) flags = plat::MB_ICONQUESTION | plat::MB_YESNO;
  const int answer = plat::MessageBox(window, text, caption ? caption : "", flags);
  switch (kind) {
    case kDialogBoxInformation: return kIdOk;
    case kDialogBoxOkCancel: return answer == plat::IDOK ? kIdOk : kIdCancel;
    case kDialogBoxQuestion: return answer == plat::IDYES ? kIdYes : kIdNo;
    default: return static_cast<std::int16_t>(answer);
  }
}

SysWindow CreateNativeWindow(SysWindow parent, int typeCode, const char* className, std::uint32_t exStyle,
                             std::uint32_t style, int id, const zolRect& rect, const char* caption,
                             std::uint32_t creationFlags) {
  if ((parent && !plat::IsWindow(parent)) || !className) return 0;
  const plat::Rect r{rect.left, rect.top, rect.right, rect.bottom};
  const SysWindow window = plat::CreateWindow(className, caption ? caption : "", style, exStyle, r, parent, id);
  if (!window || typeCode == 1) return window;
  const plat::Font font = (creationFlags & kCtlFixedFont) ? gFixedFont : gDialogFont;
  if (font) plat::SendMessage(window, plat::WM_SETFONT, static_cast<std::uintptr_t>(font), 0);
  if (typeCode == 6 && (style & plat::BS_TYPEMASK) == plat::BS_DEFPUSHBUTTON)
    plat::SendMessage(parent, plat::DM_SETDEFID, static_cast<std::uintptr_t>(id), 0);
  return window;
}

SysWindow CreateStaticWindow(SysWindow parent, int id, const zolRect& rect, std::uint32_t flags, const char* caption) {
  std::uint32_t style = plat::SS_NOTIFY;
  if (flags & 0x2) style |= plat::SS_CENTER;
  if (flags & 0x4) style |= plat::SS_RIGHT;
  if (flags & 0x8) style |= plat::SS_CENTERIMAGE;
  if (flags & 0x10) style |= plat::SS_EDITCONTROL;
  return CreateControl(parent, 2, plat::kStaticClass, plat::WS_EX_TRANSPARENT, style, id, rect, caption, flags);
}

SysWindow CreateEditWindow(SysWindow parent, int id, const zolRect& rect, std::uint32_t flags, const char* caption) {
  if (!IsDialogWindow(parent) && !((flags & kCtlInOwnerDraw) && IsOwnerDrawWindow(parent))) return 0;
  std::uint32_t style = plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_TABSTOP;
  if (flags & kCtlGroup) style |= plat::WS_GROUP;
  style |= (flags & 0x1) ? (plat::ES_MULTILINE | plat::ES_AUTOVSCROLL) : plat::ES_AUTOHSCROLL;
  if (flags & 0x2) style |= plat::ES_READONLY;
  if (flags & 0x4) style |= plat::WS_BORDER;
  if ((flags & 0x8) && !(flags & 0x1)) style |= plat::ES_PASSWORD;
  const std::uint32_t exStyle = (flags & 0x4) ? 0 : plat::WS_EX_CLIENTEDGE;
  return CreateNativeWindow(parent, 3, plat::kEditClass, exStyle, style, id, rect, caption, flags);
}

SysWindow CreateRadioButtonWindow(SysWindow parent, int id, const zolRect& rect, std::uint32_t flags,
                                  const char* caption) {
  return CreateControl(parent, 4, plat::kButtonClass, 0, plat::BS_AUTORADIOBUTTON, id, rect, caption, flags);
}

SysWindow CreateCheckBoxWindow(SysWindow parent, int id, const zolRect& rect, std::uint32_t flags, const char* caption) {
  const std::uint32_t style = (flags & 0x1) ? plat::BS_AUTO3STATE : plat::BS_AUTOCHECKBOX;
  return CreateControl(parent, 5, plat::kButtonClass, 0, style, id, rect, caption, flags);
}

SysWindow CreatePushButtonWindow(SysWindow parent, int id, const zolRect& rect, std::uint32_t flags,
                                 const char* caption) {
  std::uint32_t style = plat::WS_TABSTOP;
  if (flags & 0x1) style |= plat::BS_DEFPUSHBUTTON;
  if (flags & 0x2) style |= plat::BS_BITMAP;
  if (flags & 0x4) style |= plat::BS_OWNERDRAW;
  return CreateControl(parent, 6, plat::kButtonClass, 0, style, id, rect, (flags & 0x2) ? "" : caption, flags);
}

SysWindow CreateGroupBoxWindow(SysWindow parent, int id, const zolRect& rect, std::uint32_t flags, const char* caption) {
  const std::uint32_t exStyle = (flags & kCtlTransparentGroup) ? plat::WS_EX_TRANSPARENT : 0;
  return CreateControl(parent, 7, plat::kButtonClass, exStyle, plat::BS_GROUPBOX | plat::BS_NOTIFY, id, rect, caption,
                       flags);
}

SysWindow CreateListBoxWindow(SysWindow parent, int id, const zolRect& rect, std::uint32_t flags, int) {
  std::uint32_t style = plat::WS_VSCROLL | plat::LBS_NOTIFY | plat::LBS_NOINTEGRALHEIGHT;
  style |= (flags & 0x2) ? plat::LBS_OWNERDRAWFIXED : plat::LBS_HASSTRINGS;
  if (flags & 0x1) style |= plat::LBS_MULTIPLESEL | plat::LBS_EXTENDEDSEL;
  return CreateControl(parent, 8, plat::kListBoxClass, plat::WS_EX_CLIENTEDGE, style, id, rect, "", flags);
}

SysWindow CreateBoxWindow(SysWindow parent, int id, const zolRect& rect, std::uint32_t flags) {
  std::uint32_t kind = plat::SS_BLACKFRAME;
  if (flags & 0x2)
    kind = plat::SS_ETCHEDFRAME;
  else if (flags & 0x1)
    kind = (flags & 0x8) ? plat::SS_WHITERECT : (flags & 0x10) ? plat::SS_GRAYRECT : plat::SS_BLACKRECT;
  else
    kind = (flags & 0x8) ? plat::SS_WHITEFRAME : (flags & 0x10) ? plat::SS_GRAYFRAME : plat::SS_BLACKFRAME;
  return CreateControl(parent, 9, plat::kStaticClass, 0, plat::SS_NOTIFY | kind, id, rect, "", flags);
}

SysWindow CreateBitmapWindow(SysWindow parent, int id, const zolRect& rect, std::uint32_t flags) {
  return CreateControl(parent, kTypeBitmap, plat::kStaticClass, 0, plat::SS_NOTIFY | plat::SS_BITMAP, id, rect, "",
                       flags);
}

SysWindow CreateComboBoxWindow(SysWindow parent, int id, const zolRect& rect, std::uint32_t flags) {
  std::uint32_t style = plat::WS_VSCROLL | plat::CBS_DROPDOWNLIST;
  style |= (flags & 0x2) ? plat::CBS_OWNERDRAWFIXED : plat::CBS_HASSTRINGS;
  return CreateControl(parent, 12, plat::kComboBoxClass, 0, style, id, rect, "", flags);
}

SysWindow CreateTabControlWindow(SysWindow parent, int id, const zolRect& rect, std::uint32_t flags) {
  return CreateControl(parent, 11, plat::kTabControlClass, 0, plat::WS_CLIPSIBLINGS, id, rect, "", flags);
}

SysWindow CreateProgressBarWindow(SysWindow parent, int id, const zolRect& rect, std::uint32_t flags, int range) {
  const SysWindow window = CreateControl(parent, 14, plat::kProgressClass, 0, 0, id, rect, "", flags);
  if (window) plat::SendMessage(window, plat::PBM_SETRANGE32, 0, range);
  return window;
}

SysWindow CreateSliderWindow(SysWindow parent, int id, const zolRect& rect, std::uint32_t flags) {
  if (flags & 0x1) {
    std::uint32_t style = plat::SBS_BOTTOMALIGN;
    if (flags & 0x2) style |= plat::SBS_VERT;
    return CreateControl(parent, 15, plat::kScrollBarClass, 0, style, id, rect, "", flags);
  }
  std::uint32_t style = (flags & 0x2) ? plat::TBS_VERT : 0;
  const std::uint32_t ticks = flags & 0xC;
  if (ticks == 0xC)
    style |= plat::TBS_AUTOTICKS | plat::TBS_BOTH;
  else if (ticks == 0x4)
    style |= plat::TBS_AUTOTICKS;
  else if (ticks == 0x8)
    style |= plat::TBS_AUTOTICKS | plat::TBS_TOP;
  else
    style |= plat::TBS_NOTICKS;
  return CreateControl(parent, 15, plat::kTrackbarClass, 0, style, id, rect, "", flags);
}

std::int16_t WindowSetRedraw(SysWindow window, bool on) { return window && plat::SetWindowRedraw(window, on) ? 1 : 0; }

plat::Font CreateWindowFont(SysWindow window, const char* face, int height, int style) {
  if (!window || !face || height == 0 || IsDialogWindow(window)) return 0;
  const plat::Font font = plat::CreateFont(face, height, style & 1, style & 2, style & 4);
  if (font) plat::SendMessage(window, plat::WM_SETFONT, static_cast<std::uintptr_t>(font), 0);
  return font;
}

plat::Font SetWindowFontByIndex(SysWindow, int, int, int) {
  // The program's font table is not built yet: no face can be named by index.
  return 0;
}

void DeleteFontObject(plat::Font font) {
  if (plat::IsFont(font)) plat::DeleteFont(font);
}

int WindowGetTextLength(SysWindow window) { return window ? plat::GetWindowTextLength(window) : 0; }

std::int16_t WindowSetText(SysWindow window, const char* text) {
  return window && text && plat::SetWindowText(window, text) ? 1 : 0;
}

std::int16_t WindowSetTextRaw(SysWindow window, const char* text) {
  return window && plat::SetWindowText(window, text ? text : "") ? 1 : 0;
}

int WindowGetText(SysWindow window, char* buffer, int size) {
  if (!window || !buffer || size <= 0) return 0;
  return plat::GetWindowText(window, buffer, size);
}

std::int16_t WindowSetFocus(SysWindow window, bool take) {
  if (!window) return 0;
  if (take) {
    // The dialog manager sees a Tab addressed to the window first.
    plat::Msg tab;
    tab.wnd = window;
    tab.message = plat::WM_KEYDOWN;
    tab.wParam = plat::VK_TAB;
    tab.lParam = 0x000F0001;
    if (const SysWindow dialog = GetDialogParent(window)) plat::IsDialogMessage(dialog, tab);
    plat::SetFocus(window);
  } else
    plat::ClearFocus();
  return 1;
}

bool WindowHasFocus(SysWindow window) { return plat::HasFocus(window); }

bool WindowShow(SysWindow window, bool show) {
  if (!window) return false;
  const bool wasVisible =
      plat::ShowWindow(window, !show ? plat::SW_HIDE : plat::IsIconic(window) ? plat::SW_RESTORE : plat::SW_SHOWNA);
  if (!show && IsDialogWindow(window))
    if (const SysWindow owner = plat::GetParent(window)) plat::SetFocus(owner);
  return wasVisible;
}

bool WindowShowInFront(SysWindow window) {
  if (!window) return false;
  const bool wasVisible = plat::ShowWindow(window, plat::SW_SHOW);
  plat::SetForegroundWindow(window);
  return wasVisible;
}

bool WindowIsVisible(SysWindow window) { return window && plat::IsWindowVisible(window); }

bool WindowIsMinimised(SysWindow window) { return window && plat::IsWindowVisible(window) && plat::IsIconic(window); }

bool WindowEnable(SysWindow window, bool enable) { return window && plat::EnableWindow(window, enable); }

std::int16_t WindowCenterOver(SysWindow over, SysWindow window) {
  if (!window) return 0;
  if (!over) over = FrameWindow();
  zolRect o, w;
  if (!over || !WindowGetRect(over, &o, false) || !WindowGetRect(window, &w, false)) return 0;
  const plat::Rect screen = plat::WorkArea();
  const auto place = [](int start, int outer, int inner, int extent) {
    const int v = start + (outer - inner) / 2;
    return std::max(0, std::min(v, std::max(0, extent - inner)));
  };
  const zolPoint at{static_cast<std::int16_t>(place(o.left, o.Width(), w.Width(), screen.Width())),
                    static_cast<std::int16_t>(place(o.top, o.Height(), w.Height(), screen.Height()))};
  return WindowSetPosition(window, at);
}

std::int16_t WindowSetPosition(SysWindow window, zolPoint point) {
  zolRect r;
  if (!WindowGetRect(window, &r, true)) return 0;
  r.MoveTo(point.x, point.y);
  return plat::MoveWindow(window, DialogWindowsToPlat(r), false) ? 1 : 0;
}

std::int16_t WindowSetSize(SysWindow window, zolSize size) {
  zolRect r;
  if (!WindowGetRect(window, &r, true)) return 0;
  r.right = static_cast<std::int16_t>(r.left + size.width - 1);
  r.bottom = static_cast<std::int16_t>(r.top + size.height - 1);
  return plat::MoveWindow(window, DialogWindowsToPlat(r), false) ? 1 : 0;
}

std::int16_t WindowSetRect(SysWindow window, const zolRect& rect, bool client) {
  if (!window || !rect.IsValid()) return 0;
  zolRect r = rect;
  if (client && IsDialogWindow(window)) WindowRectFromClientRect(window, rect, &r);
  return plat::MoveWindow(window, DialogWindowsToPlat(r), true) ? 1 : 0;
}

std::int16_t WindowGetRect(SysWindow window, zolRect* rect, bool inParent) {
  plat::Rect r;
  if (!window || !rect || !plat::GetWindowRect(window, &r)) return 0;
  const SysWindow parent = plat::GetParent(window);
  if (inParent && parent && (plat::GetWindowStyle(window) & plat::WS_CHILD)) {
    plat::Point topLeft{r.left, r.top};
    plat::ScreenToClient(parent, &topLeft);
    r = {topLeft.x, topLeft.y, topLeft.x + r.Width(), topLeft.y + r.Height()};
  }
  *rect = DialogWindowsFromPlat(r);
  return 1;
}

std::int16_t WindowRectFromClientRect(SysWindow window, const zolRect& in, zolRect* out) {
  FrameRoom f;
  if (!IsDialogWindow(window) || !out || !FrameRoomOf(window, &f)) return 0;
  out->Set(in.left - f.dx, in.top - f.dy, in.right - f.dx + f.dw, in.bottom - f.dy + f.dh);
  return 1;
}

std::int16_t ClientRectFromWindowRect(SysWindow window, const zolRect& in, zolRect* out) {
  FrameRoom f;
  if (!IsDialogWindow(window) || !out || !FrameRoomOf(window, &f)) return 0;
  out->Set(in.left + f.dx, in.top + f.dy, in.right + f.dx - f.dw, in.bottom + f.dy - f.dh);
  return 1;
}

std::int16_t WindowToTop(SysWindow window) { return window && plat::SetWindowZOrder(window, true) ? 1 : 0; }
std::int16_t WindowToBottom(SysWindow window) { return window && plat::SetWindowZOrder(window, false) ? 1 : 0; }

std::int16_t MapPoint(zolPoint* point, SysWindow from, SysWindow to) {
  if (!point) return 0;
  plat::Point p{point->x, point->y};
  if (from && !plat::ClientToScreen(from, &p)) return 0;
  if (to && !plat::ScreenToClient(to, &p)) return 0;
  *point = {static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y)};
  return 1;
}

std::int16_t MapRect(zolRect* rect, SysWindow from, SysWindow to) {
  if (!rect) return 0;
  zolPoint a{rect->left, rect->top}, b{rect->right, rect->bottom};
  if (!MapPoint(&a, from, to) || !MapPoint(&b, from, to)) return 0;
  rect->Set(a.x, a.y, b.x, b.y);
  return 1;
}

SysWindow GetDialogParent(SysWindow window) {
  const SysWindow parent = window ? plat::GetParent(window) : 0;
  return IsDialogWindow(parent) ? parent : 0;
}

SysWindow GetDialogItem(SysWindow dialogWindow, int id) {
  return IsDialogWindow(dialogWindow) ? plat::GetDlgItem(dialogWindow, id) : 0;
}

SysWindow CreateOwnerDrawWindow(SysWindow parent, int id, const zolRect& rect, const char* caption, std::uint32_t flags) {
  if (!IsDialogWindow(parent)) return 0;
  std::uint32_t style = plat::WS_CHILD | plat::WS_VISIBLE;
  if (flags & kCtlTabStop) style |= plat::WS_TABSTOP;
  return CreateNativeWindow(parent, 17, kOwnerDrawWindowClass, plat::WS_EX_CLIENTEDGE, style, id, rect, caption, flags);
}

std::int16_t OwnerDrawGetClientRect(SysWindow window, zolRect* rect) {
  plat::Rect r;
  if (!rect || !IsOwnerDrawWindow(window) || !plat::GetClientRect(window, &r)) return 0;
  rect->Set(r.left, r.top, r.right, r.bottom);
  return 1;
}
