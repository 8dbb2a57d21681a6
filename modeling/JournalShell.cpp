/*
 * Supplies the window, event and model operations the journal calls through its JournalServices
 * table. InstallJournalShell fills the table with the local functions and hands it over. The
 * drawing window is looked up anew on each call, so the services follow the current window and do
 * nothing or report failure when there is none. Notes in their own window share gNoteWindow and
 * gNote, from which NoteProc paints.
 */
#include "JournalShell.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "ShellMenus.h"
#include "base/FileSpec.h"
#include "base/document/FileOpenDispatcher.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "display/view/ShadedRenderOptions.h"
#include "plat/gdi.h"
#include "plat/pump.h"
#include "plat/shell.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/commands/ViewToolPalette.h"
#include "ui/zolToolTip.h"
#include "undo/UndoManager.h"
#include "windows/EventPump.h"
#include "windows/system/JournalServices.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/Window.h"

namespace {

constexpr const char* kNoteClass = "JournalNote";
constexpr short kTopView = 5;
constexpr short kZoomHome = 27;
constexpr std::int32_t kJournalToolTipId = 0;

plat::Wnd gNoteWindow = 0;
// What the open note window shows. NoteProc reads it at every paint, so it must stay filled while
// the window exists.
JournalNoteWindow gNote;

plat::Wnd CurrentDrawingWindow() {
  if (!globals || !IsValidWindowIndex(globals->CurDrawWindow)) return 0;
  return GetViewWindowHandle(globals->CurDrawWindow);
}

// Handles painting only and leaves every other message to the default procedure. With a size of 12
// the lines are 18 pixels apart: the first is drawn at y = 18 - 12 = 6, the second at 36 - 12 =
// 24.
std::intptr_t NoteProc(plat::Wnd wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (message != plat::WM_PAINT) return plat::DefWindowProc(wnd, message, wParam, lParam);
  plat::Rect update;
  const plat::Dc dc = plat::BeginPaint(wnd, &update);
  plat::Rect client;
  plat::GetClientRect(wnd, &client);
  plat::FillRect(dc, client, {plat::FillKind::Solid, plat::Rgb(255, 255, 0)});
  plat::FontSpec font;
  font.face = gNote.font;
  font.pixelHeight = gNote.size;
  plat::SetDcFont(dc, font);
  plat::SetDcTextColor(dc, plat::Rgb(0, 0, 0));
  plat::SetDcBkMode(dc, plat::TRANSPARENT);
  // Lines hang from their base line, k lines of size + 6 down.
  for (std::size_t k = 0; k < gNote.lines.size(); ++k)
    plat::TextOut(dc, 5, static_cast<int>(k + 1) * (gNote.size + 6) - gNote.size, gNote.lines[k].c_str());
  plat::EndPaint(wnd, dc);
  return 0;
}

void CloseNote() {
  if (gNoteWindow) plat::DestroyWindow(gNoteWindow);
  gNoteWindow = 0;
}

// At most one note is open: a new one replaces the old. The class is registered on the first call
// only, and if that fails, later calls also return without a window.
void OpenNote(const JournalNoteWindow& note) {
  CloseNote();
  static const bool registered = plat::RegisterClass(kNoteClass, NoteProc, 0, 0, 0, 0);
  if (!registered) return;
  // Stored before the window is created, because UpdateWindow below paints at once and NoteProc
  // needs the new text by then.
  gNote = note;
  gNoteWindow = plat::CreateWindow(kNoteClass, "", plat::WS_POPUP | plat::WS_BORDER, plat::WS_EX_TOPMOST, note.rect,
                                   FrameWindow(), 0);
  if (!gNoteWindow) return;
  // Shown without activation, so that the keyboard focus stays where it was.
  plat::ShowWindow(gNoteWindow, plat::SW_SHOWNOACTIVATE);
  plat::UpdateWindow(gNoteWindow);
}

// Draws straight onto the drawing window instead of opening a note window. The text is not kept
// here, so a later repaint has nothing here to restore it from.
void DrawNote(int x, int y, const std::string& text, const std::string& face, int size) {
  const plat::Wnd wnd = CurrentDrawingWindow();
  if (!wnd) return;
  const plat::Dc dc = plat::GetDC(wnd);
  plat::FontSpec font;
  font.face = face;
  font.pixelHeight = size;
  plat::SetDcFont(dc, font);
  plat::SetDcBkMode(dc, plat::TRANSPARENT);
  // An x of -1 asks for centring: in a client area 800 wide, a text 200 wide starts at 400 - 100 =
  // 300. The font must already be selected, as it decides the measured width.
  if (x == -1) {
    plat::Rect client;
    plat::GetClientRect(wnd, &client);
    x = client.Width() / 2 - plat::TextExtent(dc, text.c_str()).x / 2;
  }
  plat::TextOut(dc, x, y, text.c_str());
  plat::ReleaseDC(wnd, dc);
  plat::FlushSurface(wnd, nullptr);
}

void ResetDisplay() {
  const plat::Wnd wnd = CurrentDrawingWindow();
  if (!wnd) return;
  plat::ShowWindow(wnd, plat::SW_SHOW);
  Window::Paint(WindowFromHandle(wnd));
}

// List elements without an entity and entities marked deleted do not count, so a list that is not
// empty can still give false.
bool DrawingHasEntities() {
  if (!gEntList) return false;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (e->GetEnt() && !e->GetEnt()->Header.Deleted) return true;
  return false;
}

bool ClearDrawing() {
  if (!gEntList) return false;
  gEntList->DeleteAll();
  // The undo history goes with the entities, so that no undo reaches back to what was just
  // deleted.
  if (gUndo) gUndo->ClearAll();
  return true;
}

bool LoadModel(const std::string& path) {
  FileSpec spec(path.c_str());
  if (!spec.Exists()) return false;
  const bool read = FILE_OpenFile(spec, 1, 102) == 1;
  // Redraws even when the read failed; only a missing file returns before this.
  RedrawCurrentView(CurrentDisplayMode());
  return read;
}

// Waits on the monotonic clock, letting windows paint meanwhile; input stays
// in the queue for the playback to meet after the wait.
void WaitPainting(int hundredths) {
  // A hundredth is 10 ms, so 50 waits 500 ms. Zero returns without handling a message.
  const std::uint64_t until = plat::TickCount64() + 10u * static_cast<std::uint64_t>(hundredths);
  for (std::uint64_t now = plat::TickCount64(); now < until; now = plat::TickCount64()) {
    plat::Msg msg;
    while (plat::PeekMessage(msg, plat::WM_PAINT, plat::WM_PAINT, true)) plat::DispatchMessage(msg);
    // Sleeps at most 10 ms at a time so that paints are served in between, and less near the end:
    // with 4 ms left it sleeps 4. The loop condition keeps until - now above zero.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min<std::uint64_t>(until - now, 10)));
  }
}

bool PollEvent() {
  // Called for its effect on EventQueueIdle; the event's details are not asked for.
  GetNextEvent(nullptr, nullptr, nullptr, nullptr, nullptr, kPollMode);
  return globals && !globals->EventQueueIdle;
}

}  // namespace

// Nothing is looked up at installation: window and display mode are fetched when a service runs,
// so this may be called before a drawing is open.
void InstallJournalShell() {
  JournalServices s;
  s.escapePressed = CheckEscape;
  s.beep = plat::Beep;
  s.pollEvent = PollEvent;
  s.wait = WaitPainting;
  s.resetDisplay = ResetDisplay;
  s.drawingHasEntities = DrawingHasEntities;
  s.clearDrawing = ClearDrawing;
  s.setWindowTitle = [](const std::string& title) {
    if (const plat::Wnd wnd = CurrentDrawingWindow()) plat::SetWindowText(wnd, title.c_str());
  };
  s.openNoteWindow = OpenNote;
  s.closeNoteWindow = CloseNote;
  s.drawNote = DrawNote;
  s.showToolTip = [](int x, int y, const std::string& text) {
    ShowToolTip(CurrentDrawingWindow(), kJournalToolTipId, x, y, text.c_str());
  };
  s.hideToolTip = [] { HideToolTip(1); };
  s.loadModel = LoadModel;
  s.defaultStart = [] {
    // The view is set first, so that the zoom applies to the new view.
    DoViewMenu(kTopView);
    RunViewTool(kZoomHome);
  };
  s.repaint = [] { RedrawCurrentView(CurrentDisplayMode()); };
  SetJournalServices(std::move(s));
}
