#include "windows/WindowProcs.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/TextEncoding.h"
#include "base/document/FileCommands.h"
#include "cad_entities/core/AppContext.h"
#include "dialogs/zolSelectFontDlgC.h"
#include "display/view/View.h"
#include "misc/DataEntryBar.h"
#include "misc/StatusArea.h"
#include "plat/capture.h"
#include "plat/drop.h"
#include "plat/ipc.h"
#include "plat/pump.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/commands/MenuBars.h"
#include "ui/commands/PaletteHover.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolInput.h"
#include "ui/commands/ViewWindowMenus.h"
#include "ui/zolMenu.h"
#include "ui/zolToolTip.h"
#include "windows/CatalogExports.h"
#include "windows/EventPump.h"
#include "windows/ProgramIcons.h"
#include "windows/WindowMenuDocuments.h"
#include "windows/system/Journal.h"
#include "windows/system/MiniCaption.h"
#include "windows/system/OpenDocuments.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/PublishedDocument.h"
#include "windows/system/ShellGlobals.h"
#include "windows/system/Window.h"

namespace {

constexpr std::uint16_t kTileVertical = 35353, kTileHorizontal = 35354, kArrangeIcons = 35356;
constexpr std::uint16_t kWheelJournalExempt = 51723;
// Posted to a drawing window to scroll it as its vertical bar does.
constexpr std::uint32_t kScrollRequestMessage = 1099;

plat::WndProc gClientClassProc = nullptr;

bool CtrlHeld() { return (plat::AsyncKeyState(plat::VK_CONTROL) & 0x8000) != 0; }

plat::Wnd ActiveMdiChild() {
  const plat::Wnd client = MdiClientWindow();
  return client ? static_cast<plat::Wnd>(plat::SendMessage(client, plat::WM_MDIGETACTIVE, 0, 0)) : 0;
}

void LayOutFrame(plat::Wnd frame) {
  plat::Rect client;
  if (!plat::GetClientRect(frame, &client)) return;
  const int width = client.Width(), height = client.Height();
  for (short id = 0; id < kMaxWindowRecords; ++id) {
    Window* rec = Window::Get(id);
    if (!rec) continue;
    if (rec->kind == kStatusLineWindow) plat::MoveWindow(GetViewWindowHandle(id), {0, 0, width, kStatusLineHeight}, true);
    if (rec->kind == kBottomWindow)
      plat::MoveWindow(GetViewWindowHandle(id), {0, height - kBottomBarHeight, width, height}, true);
  }
  // The MDI client keeps between the status line and the bottom bar.
  if (const plat::Wnd mdi = MdiClientWindow())
    plat::MoveWindow(mdi, {0, kStatusLineHeight, width, std::max(kStatusLineHeight, height - kBottomBarHeight)}, false);
}

void OpenHandedOverFile(std::uintptr_t wParam) {
  char* block = reinterpret_cast<char*>(wParam);
  if (!block) return;
  const char* folder = block;
  const char* name = block + plat::kRecordFolderSize;
  if (std::strcmp(folder, "@@BRISEL_BUSy@@") == 0 || std::strcmp(folder, "@@BRISEL_DONe@@") == 0) {
    // The Parasolid conversion's progress reports: no conversion runs yet.
  } else if (!ShowOpenDocument(std::string(folder) + name)) {
    FILE_OpenNamedFile(folder, name, 0);
  }
  std::free(block);
}

void SplitPath(const std::string& path, std::string& folder, std::string& name) {
  const std::size_t slash = path.rfind('/');
  folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  name = slash == std::string::npos ? path : path.substr(slash + 1);
}

void FrameCommand(plat::Wnd frame, std::uint16_t id, std::uintptr_t wParam, std::intptr_t lParam) {
  // A key with Ctrl held (Ctrl+S) is a combination before its command runs:
  // what Ctrl alone began (the selection's copy mode) ends ahead of the box
  // the command may open.
  if (plat::HiWord(wParam) == 1 && CtrlHeld()) EndCtrlAloneForCombination();
  if (ActivateListedDocument(id)) return;
  if (id == kTileVertical || id == kTileHorizontal || id == kArrangeIcons) {
    if (id == kArrangeIcons)
      plat::SendMessage(MdiClientWindow(), plat::WM_MDIICONARRANGE, 0, 0);
    else
      plat::SendMessage(MdiClientWindow(), plat::WM_MDITILE, id == kTileHorizontal ? plat::MDITILE_HORIZONTAL : plat::MDITILE_VERTICAL, 0);
    ReshowSelectFontDlg(1);
    ReshowSelectDimFontDlg(1);
    ActivateWindowOf(ActiveMdiChild());
    return;
  }
  if (!DispatchMenuCommandId(id)) {
    plat::DefWindowProc(frame, plat::WM_COMMAND, wParam, lParam);
    return;
  }
  if (id != kWheelJournalExempt && JournalIsRecording()) {
    JournalRecord record;
    record.lParam = JOURNAL_MENU_MARK;
    record.message = id;
    record.time = 1;
    JournalWriteRecord(record);
  }
}

void PressButton(plat::Wnd wnd, Window* rec, short button, bool drawing) {
  static plat::Point lastDrawPoint{-100, -100}, lastToolPoint{-100, -100};
  static short lastButton = -1;
  plat::Point& last = drawing ? lastDrawPoint : lastToolPoint;
  if (drawing) {
    plat::SetFocus(wnd);
    // A click gives the tool its point with the values typed; panning or
    // the context menu does not.
    if (button == 1) DataEntryBar_NoteDrawingPress();
    // A drag that leaves the window still ends in it.
    plat::SetCapture(wnd);
  }
  MouseButtonState = button;
  const plat::Msg& m = LastDispatchedMessage;
  // The press's own position, in screen terms so that presses in different
  // windows are told apart.
  plat::Point at{plat::PointX(m.lParam), plat::PointY(m.lParam)};
  plat::ClientToScreen(wnd, &at);
  if (rec) {
    if (drawing && button != lastButton) LastPressTime = 0;
    const bool near = std::abs(at.x - last.x) < 5 && std::abs(at.y - last.y) < 5;
    if (m.time - LastPressTime < plat::DoubleClickTime() && near) {
      Window::NotifyDoubleClick(rec, 1, static_cast<short>(plat::PointX(m.lParam)), static_cast<short>(plat::PointY(m.lParam)));
      MouseButtonState = 0;
    }
  }
  if (drawing) lastButton = button;
  LastPressTime = m.time;
  last = at;
}

void StoreKeyCode(std::uint8_t code) {
  EventKeyCode = code;
  if (globals) globals->LastKey = static_cast<std::int8_t>(code);
}

}  // namespace

std::uint16_t WheelCommandId(std::int16_t delta) {
  if (delta == 0) return 0;  // no turn at all
  return static_cast<std::uint16_t>(132 * 256 + (delta > 0 ? 65 : 66));
}

bool DispatchMenuCommandId(std::uint16_t commandId) {
  zolMenuBar* bar = ShownMenuBar();
  return bar && bar->DispatchCommand(commandId) != 0;
}

void ActivateWindowOf(plat::Wnd wnd) {
  Window* rec = WindowFromHandle(wnd);
  if (rec && globals && globals->CurDrawWindow != rec->id) {
    Window::Activate(rec, 1);
    // The status area shows the new document's layer.
    StatusArea_Draw();
  }
}

bool TranslateDrawingKey(int vk, std::intptr_t keyFlags) {
  const bool repeat = (keyFlags & (1 << 30)) != 0;
  switch (vk) {
    case plat::VK_LEFT: StoreKeyCode(0x80); break;
    case plat::VK_RIGHT: StoreKeyCode(0x81); break;
    case plat::VK_UP: StoreKeyCode(0x82); break;
    case plat::VK_DOWN: StoreKeyCode(0x83); break;
    case plat::VK_DELETE: StoreKeyCode(8); break;
    default:
      if (vk >= plat::VK_F1 && vk < plat::VK_F1 + 15 && !repeat) StoreKeyCode(static_cast<std::uint8_t>(0xF0 + (vk - plat::VK_F1)));
      break;
  }
  return EventKeyCode != kNoKey;
}

std::intptr_t FrameWindowProc(plat::Wnd wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  switch (message) {
    case plat::WM_CREATE: {
      const plat::Wnd client = plat::CreateWindow(plat::kMdiClientClass, "", plat::WS_CHILD | plat::WS_CLIPCHILDREN | plat::WS_CLIPSIBLINGS | plat::WS_VISIBLE, 0,
                                      {1, 1, 641, 481}, wnd, 0);
      SetFrameWindows(wnd, client);
      CatalogExports_Start();
      if (client) gClientClassProc = plat::SetWindowProc(client, ClientAreaProc);
      return client ? 0 : -1;
    }
    case plat::WM_DESTROY: plat::PostMessage(0, plat::WM_QUIT, 0, 0); return 0;
    case plat::WM_SIZE:
      if (wParam != plat::SIZE_MINIMIZED) LayOutFrame(wnd);
      return 0;
    case plat::WM_ACTIVATE:
      HideToolTip(1);
      if (plat::LoWord(wParam) != plat::WA_INACTIVE)
        if (const plat::Wnd child = ActiveMdiChild()) plat::SetFocus(child);
      return 0;
    case plat::WM_SETFOCUS:
    case plat::WM_KILLFOCUS: HideToolTip(1); return 0;
    case plat::WM_CLOSE:
      if (plat::IsIconic(wnd)) plat::ShowWindow(wnd, plat::SW_RESTORE);
      RequestDocAction(kDocActionQuit);
      return 0;
    // Over the frame no window stays open: -1 names none (0 is a window).
    case plat::WM_MOUSEMOVE: Window::CollapseOthers(-1); return 0;
    case plat::WM_KEYDOWN:
      if (const plat::Wnd child = ActiveMdiChild()) {
        const std::uint8_t saved = EventKeyCode;
        EventKeyCode = kNoKey;
        const bool programKey = TranslateDrawingKey(static_cast<int>(wParam), lParam);
        EventKeyCode = saved;
        if (programKey) {
          ActivateWindowOf(child);
          plat::PostMessage(child, message, wParam, lParam);
        }
      }
      return 0;
    case plat::WM_CHAR:
      if (const plat::Wnd child = ActiveMdiChild()) {
        ActivateWindowOf(child);
        plat::PostMessage(child, message, wParam, lParam);
      }
      return 0;
    case plat::WM_COMMAND: FrameCommand(wnd, plat::LoWord(wParam), wParam, lParam); return 0;
    case plat::WM_INITMENUPOPUP:
      if (zolMenuBar* bar = ShownMenuBar(); bar && bar->GetMenu())
        if (zolMenu* windowMenu = bar->GetMenu()->FindSubMenu(kWindowMenuId);
            windowMenu && windowMenu->GetHandle() == static_cast<NativeMenu>(wParam))
          ListDocumentsInWindowMenu(windowMenu->GetHandle());
      return 0;
    case plat::WM_MOUSEWHEEL:
      if (const plat::Wnd child = ActiveMdiChild()) {
        plat::SetFocus(child);
        plat::PostMessage(child, message, wParam, lParam);
      }
      return 0;
    case plat::WM_DROPFILES: OpenDroppedFiles(wParam, (plat::AsyncKeyState(plat::VK_SHIFT) & 0x8000) ? 1 : 2); return 0;
    case plat::WM_OPENFILERECORD: OpenHandedOverFile(wParam); return 0;
    default: return plat::DefWindowProc(wnd, message, wParam, lParam);
  }
}

std::intptr_t ClientAreaProc(plat::Wnd wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  switch (message) {
    case plat::WM_SETFOCUS:
    case plat::WM_KILLFOCUS: HideToolTip(1); break;
    case plat::WM_MOUSEMOVE: Window::CollapseOthers(-1); break;
    default: break;
  }
  return gClientClassProc ? gClientClassProc(wnd, message, wParam, lParam) : plat::DefWindowProc(wnd, message, wParam, lParam);
}

// The window's scroll bars scroll the current view: lines and pages by
// steps, the thumb to its place (tracking as a position past 1000), top and
// bottom to the ends. Requests that arrive while one is handled are dropped.
void ScrollDrawingWindow(short vertical, std::uintptr_t wParam) {
  static bool running = false;
  const auto code = static_cast<std::uint16_t>(plat::LoWord(wParam));
  if (running || code == plat::SB_ENDSCROLL || !gCurView) return;
  const double position = static_cast<std::uint16_t>(plat::HiWord(wParam));
  double amount = 0;
  switch (code) {
    case plat::SB_LINEUP: amount = 202.0; break;
    case plat::SB_LINEDOWN: amount = -202.0; break;
    case plat::SB_PAGEUP: amount = 200.0; break;
    case plat::SB_PAGEDOWN: amount = -200.0; break;
    case plat::SB_THUMBPOSITION: amount = position / 100.0; break;
    case plat::SB_THUMBTRACK: amount = position + 1000.0; break;
    case plat::SB_TOP: amount = 0.0; break;
    case plat::SB_BOTTOM: amount = 1.0; break;
    default: return;
  }
  running = true;
  ScrollInProgress = 1;
  gCurView->Scroll(vertical, amount);
  ScrollInProgress = 0;
  running = false;
}

std::intptr_t DrawingWindowProc(plat::Wnd wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  Window* rec = WindowFromHandle(wnd);
  if (StartupComplete == 0 && message != plat::WM_CREATE) return message == plat::WM_CLOSE ? 0 : plat::DefWindowProc(wnd, message, wParam, lParam);
  switch (message) {
    case plat::WM_CREATE: return 0;
    case plat::WM_DESTROY: return 0;
    // Moves and sizes never activate: the MDI client moves and sizes its
    // windows as the activation passes between them (a maximised window
    // hands its state to the one activated), and an activation here would
    // start the next change.
    case plat::WM_MOVE:
      if (rec && !rec->closing && !plat::IsIconic(wnd)) Window::OnMove(rec);
      return 0;
    case plat::WM_SIZE:
      if (rec && !rec->closing && wParam != plat::SIZE_MINIMIZED) {
        // The window's own document takes the size, current or not.
        const PublishedDocument published(rec);
        Window::OnResize(rec);
        // Stored views take the new size too.
        if (rec->document.view) rec->document.view->DoCommand(ViewClass::kResizeCommand);
        // The view keeps its scale about the new size: the whole picture moves.
        InvalidateViewRect(rec->id, 0, 0, -1, -1);
      }
      return 0;
    case plat::WM_PAINT: {
      plat::Rect update;
      const plat::Dc dc = plat::BeginPaint(wnd, &update);
      if (rec && !plat::IsIconic(wnd) && !(globals && globals->RepaintSuppressed)) Window::Paint(rec);
      plat::EndPaint(wnd, dc);
      return 0;
    }
    case plat::WM_CLOSE:
      if (!rec) return plat::DefWindowProc(wnd, message, wParam, lParam);
      if (!rec->closing) {
        ActivateWindowOf(wnd);
        RequestDocAction(kDocActionClose);
        rec->closing = true;
      }
      return 0;
    case plat::WM_KEYDOWN: TranslateDrawingKey(static_cast<int>(wParam), lParam); return 0;
    case plat::WM_CHAR: {
      auto ch = static_cast<std::uint8_t>(wParam & 0xFF);
      if (wParam >= 0x80) {
        EventWideCharacter.clear();
        AppendUtf8(EventWideCharacter, static_cast<std::uint32_t>(wParam));
        ch = kKeyWideCharacter;
      }
      StoreKeyCode(ch);
      if (!globals) return 0;
      if (ch == 9 && DataEntryBarExists() && !CtrlHeld()) DataEntryBar_NextField();
      if (ch == 32) globals->SpacePressed = 1;
      if (ch == 13) {
        globals->EnterPressed = 1;
        if (DataEntryBarExists()) DataEntryBar_Commit(0);
      }
      if (ch == 27) globals->EscapePressed = 1;
      return 0;
    }
    case plat::WM_COMMAND:
      if (plat::LoWord(wParam) == kNextFieldCommand && DataEntryBarExists()) DataEntryBar_NextField();
      if (plat::LoWord(wParam) == kAcceptValueCommand && DataEntryBarExists()) {
        plat::SetFocus(wnd);
        DataEntryBar_Commit(0);
      }
      return 0;
    case plat::WM_HSCROLL:
    case plat::WM_VSCROLL:
    case kScrollRequestMessage:
      if (rec && !rec->closing) ScrollDrawingWindow(message == plat::WM_HSCROLL ? 0 : 1, wParam);
      return 0;
    case plat::WM_MOUSEWHEEL:
      if (const std::uint16_t command = WheelCommandId(static_cast<std::int16_t>(plat::HiWord(wParam)))) DispatchMenuCommandId(command);
      return 0;
    case plat::WM_MDIACTIVATE:
      // The notice is posted: one that an activation since has outdated
      // (two documents opened at once, a window brought forward by the
      // program) would bring its window back to the front, and that one's
      // notice the other again.
      if (globals && globals->PendingAction != kDocActionClose && static_cast<plat::Wnd>(lParam) == wnd &&
          ActiveMdiChild() == wnd)
        ActivateWindowOf(wnd);
      return 0;
    case plat::WM_DROPFILES:
      ActivateWindowOf(wnd);
      OpenDroppedFiles(wParam, 3);
      return 0;
    case plat::WM_LBUTTONDOWN: PressButton(wnd, rec, 1, true); return 0;
    case plat::WM_RBUTTONDOWN: PressButton(wnd, rec, 3, true); return 0;
    case plat::WM_MBUTTONDOWN: PressButton(wnd, rec, 2, true); return 0;
    case plat::WM_LBUTTONUP:
    case plat::WM_RBUTTONUP:
    case plat::WM_MBUTTONUP:
    // A dialog that disabled the frame took the press's release.
    case plat::WM_CANCELMODE:
      MouseButtonState = 0;
      if (plat::GetCapture() == wnd) plat::ReleaseCapture();
      return 0;
    case plat::WM_MOUSEMOVE:
      // The buttons the message was made with: a posted or replayed drag
      // reads the same as the user's.
      MouseButtonState = ButtonStateAfter(message, wParam, MouseButtonState);
      if (MouseButtonState == 0 && rec) Window::CollapseOthers(rec->id);
      return 0;
    default: return plat::DefWindowProc(wnd, message, wParam, lParam);
  }
}

std::intptr_t MenuWindowProc(plat::Wnd wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  Window* rec = WindowFromHandle(wnd);
  // A drag that began on a button may end off the window (over the frame or
  // outside it): the buttons' state is kept whichever part hears of it.
  if (message == plat::WM_MOUSEMOVE || message == plat::WM_LBUTTONUP || message == plat::WM_RBUTTONUP || message == plat::WM_MBUTTONUP)
    MouseButtonState = ButtonStateAfter(message, wParam, MouseButtonState);
  // The frame and the caption bar lie inside the window's surface.
  if (std::intptr_t result = 0; MiniCaption_RouteClientMouse(wnd, message, lParam, &result)) return result;
  switch (message) {
    case plat::WM_CREATE: MiniCaptionWndProc(wnd, plat::WM_NCCREATE, wParam, lParam); return 0;
    case plat::WM_DESTROY: MiniCaptionWndProc(wnd, plat::WM_NCDESTROY, wParam, lParam); return 0;
    case plat::WM_MOVE:
      if (rec) Window::OnMove(rec);
      return 0;
    case plat::WM_MOUSEACTIVATE: return 3;  // MA_NOACTIVATE
    case plat::WM_PAINT: {
      plat::Rect update;
      const plat::Dc dc = plat::BeginPaint(wnd, &update);
      if (rec) Window::Paint(rec);
      plat::EndPaint(wnd, dc);
      if (rec && rec->kind == kStatusAreaWindow) {
        StatusArea_Draw();
        DataEntryBar_Layout(true);
      }
      if (rec && rec->kind == kStatusLineWindow)
        if (StatusLine* line = GetStatusLine()) line->Draw();
      MiniCaptionWndProc(wnd, plat::WM_NCPAINT, 0, 0);
      return 0;
    }
    case plat::WM_CLOSE:
      if (rec) Window::CloseThis(rec);
      return 0;
    case plat::WM_CHAR:
      // Escape closes a palette that has a close box, as the box does.
      if (static_cast<std::uint8_t>(wParam & 0xFF) == 27) {
        if (plat::Rect box; rec && MiniCaption_GetCloseBoxRect(wnd, &box)) {
          plat::SendMessage(wnd, plat::WM_CLOSE, 0, 0);
          return 0;
        }
      }
      // The status line's and the bottom bar's keys are the drawing's, Esc
      // among them (it ends the tool whose option was just clicked).
      if (rec && (rec->kind == kStatusLineWindow || rec->kind == kBottomWindow))
        if (const plat::Wnd child = ActiveMdiChild()) {
          ActivateWindowOf(child);
          plat::PostMessage(child, message, wParam, lParam);
        }
      return 0;
    case plat::WM_NCMOUSEMOVE:
      if (rec) Window::CollapseOthers(rec->id);
      HidePaletteToolTip(1);
      HideToolTip(1);
      return 0;
    case plat::WM_NCRBUTTONDOWN:
      if (rec) Window::CaptionMenu(rec->id, static_cast<short>(LastDispatchedMessage.pt.x), static_cast<short>(LastDispatchedMessage.pt.y));
      return 0;
    case plat::WM_COMMAND:
      if (rec && rec->kind == kStatusAreaWindow &&
          DataEntryBar_OnCommand(plat::LoWord(wParam), plat::HiWord(wParam), static_cast<plat::Wnd>(lParam)))
        return 0;
      if (plat::LoWord(wParam) == kZoomBoxCommand && rec) Window::OnZoomBox(rec);
      return 0;
    case plat::WM_LBUTTONDOWN:
      // A click on the status line or the bottom bar leaves the keyboard
      // with the drawing window, as a palette's does.
      if (rec && (rec->kind == kStatusLineWindow || rec->kind == kBottomWindow) && plat::GetFocusWindow() == wnd)
        if (const plat::Wnd child = ActiveMdiChild()) plat::SetFocus(child);
      // The status area's fields take their clicks; the rest of its strip
      // goes on as a press.
      if (rec && rec->kind == kStatusAreaWindow &&
          StatusArea_OnClick(rec->id, static_cast<short>(plat::PointX(lParam)), static_cast<short>(plat::PointY(lParam))))
        return 0;
      PressButton(wnd, rec, 1, false);
      return 0;
    case plat::WM_RBUTTONDOWN: PressButton(wnd, rec, 3, false); return 0;
    case plat::WM_MBUTTONDOWN: PressButton(wnd, rec, 2, false); return 0;
    case plat::WM_LBUTTONUP:
    case plat::WM_RBUTTONUP:
    case plat::WM_MBUTTONUP: MouseButtonState = 0; return 0;
    case plat::WM_MOUSEMOVE:
      if (rec) Window::CollapseOthers(rec->id);
      if (rec && rec->palette) {
        plat::Point at{plat::PointX(lParam), plat::PointY(lParam)};
        plat::ClientToScreen(wnd, &at);
        rec->palette->OnMouseMove(static_cast<short>(at.x), static_cast<short>(at.y));
      }
      return 0;
    default: return MiniCaptionWndProc(wnd, message, wParam, lParam);
  }
}

void OpenDroppedFiles(std::uintptr_t drop, short mode) {
  if (!drop) return;
  FileSpec remembered;
  short target = -1;
  const std::uint32_t count = plat::DragFileCount(drop);
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string folder, name;
    SplitPath(plat::DragFilePath(drop, i), folder, name);
    if (mode == 2) {
      Window::OpenNew(0);
      FILE_OpenNamedFile(folder.c_str(), name.c_str(), 0);
      continue;
    }
    if (mode == 1 && i == 0) {
      target = Window::OpenNew(0);
      if (const Window* rec = Window::Get(target)) remembered = rec->file;
    }
    FILE_OpenNamedFile(folder.c_str(), name.c_str(), 1);
  }
  // The imports keep the new window untitled.
  if (Window* rec = Window::Get(target)) {
    rec->file = remembered;
    Window::UpdateTitle(target);
  }
  plat::DragFinish(drop);
}

std::intptr_t ToolTipWindowProc(plat::Wnd wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  return ToolTipMessage(wnd, message, wParam, lParam);
}

namespace {

// A missing or unreadable icon leaves the window system's own in its place.
void SetIconOf(const char* cls, const char* iconName) {
  if (const ProgramIconData* icon = FindProgramIcon(iconName)) plat::SetClassIcon(cls, icon->png, icon->size);
}

}  // namespace

bool RegisterMainWindowClasses() {
  if (!(plat::RegisterClass(kFrameClass, FrameWindowProc, 0, 0, 0, 0) &&
        plat::RegisterClass(kChildClass, DrawingWindowProc, plat::CS_OWNDC, 20, 0, 0) &&
        plat::RegisterClass(kMenuClass, MenuWindowProc, plat::CS_OWNDC, 8, 0, 0) &&
        plat::RegisterClass(kToolTipClass, ToolTipWindowProc, plat::CS_SAVEBITS, 4, 0, 0)))
    return false;
  SetIconOf(kFrameClass, "ZOLAPPICON");
  SetIconOf(kChildClass, "ZOLDRAWICON");
  // Dialogs and boxes show the main window's icon.
  if (const ProgramIconData* icon = FindProgramIcon("ZOLAPPICON")) plat::SetProgramIcon(icon->png, icon->size);
  return true;
}

void UnregisterMainWindowClasses() {
  for (const char* cls : {kMenuClass, kChildClass, kFrameClass, kToolTipClass}) plat::UnregisterClass(cls);
}
