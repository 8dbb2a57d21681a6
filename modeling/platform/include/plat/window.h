#pragma once
// Window classes, windows and their procedures, surfaces and painting.
//
// A window created without parent and without WS_POPUP is a frame window
// (menu bar above its client area). A child of the built-in class "mdiclient"
// becomes an MDI child (drawing window). WS_POPUP windows are owned top-level
// windows: their owner is kept by the layer, not by the toolkit.
#include <cstddef>
#include <cstdint>

#include "plat/types.h"

namespace plat {

// Built-in class of the MDI client window.
inline constexpr const char* kMdiClientClass = "mdiclient";

bool RegisterClass(const char* name, WndProc proc, std::uint32_t classStyle, int extraBytes,
                   int cursor, int bkColorRole);
bool UnregisterClass(const char* name);
// The picture (PNG data) that windows of the class show in their title bars,
// those made before included; false for an unknown class or unreadable data.
bool SetClassIcon(const char* name, const std::uint8_t* png, std::size_t size);
// The program's own picture: windows whose class names none (dialogs,
// message boxes) show it, and the window system shows it for the program.
bool SetProgramIcon(const std::uint8_t* png, std::size_t size);

// rect: position and size of the window in parent client (or screen)
// coordinates; width = right - left. A top-level window is placed as
// MoveWindow places it.
Wnd CreateWindow(const char* cls, const char* title, std::uint32_t style, std::uint32_t exStyle,
                 Rect rect, Wnd parentOrOwner, int childId);
bool DestroyWindow(Wnd);
bool IsWindow(Wnd);
std::intptr_t DefWindowProc(Wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
// Replaces the window's procedure; returns the one it had (the class's at
// first), to which the new one passes what it does not handle. Null on failure.
WndProc SetWindowProc(Wnd, WndProc proc);

// Extra bytes: one slot of pointer size at each byte offset the class asked for.
std::intptr_t GetWindowLong(Wnd, int byteOffset);
std::intptr_t SetWindowLong(Wnd, int byteOffset, std::intptr_t value);  // returns the old value

// Class name into buf (cut to size - 1); returns its length, 0 for no window.
int GetClassName(Wnd, char* buf, int size);
std::uint32_t GetWindowStyle(Wnd);
int GetDlgCtrlID(Wnd);
// The child of parent with that control id, 0 when none.
Wnd GetDlgItem(Wnd parent, int id);
// The first live window of the class, 0 when there is none.
Wnd FindWindow(const char* cls);
// The screen's work area (right and bottom inclusive).
Rect WorkArea();
Wnd GetParent(Wnd);  // the parent of a child window, the owner of an owned window
Wnd GetFocusWindow();
// The window system's own number for the window's top-level window (an X11
// window id), by which another program can keep its windows above it; 0
// when the window system has none (no window, or the off-screen platform).
std::int64_t NativeWindowId(Wnd);

bool ShowWindow(Wnd, int swCommand);
bool IsWindowVisible(Wnd);
bool IsIconic(Wnd);
bool IsZoomed(Wnd);  // maximised
// The place a top-level window takes when it is neither maximised nor
// minimised, measured as GetWindowRect measures; its current place while it
// is normal. False for child windows and when the system keeps none.
bool GetNormalWindowRect(Wnd, Rect* rect);
// Returns true when the window was disabled before. Disabling a window whose
// own or child window holds the mouse capture sends the holder WM_CANCELMODE
// and releases the capture, as no release would reach it.
bool EnableWindow(Wnd, bool enable);
bool IsWindowEnabled(Wnd);
// The window's own switch only: a window inside a disabled one (a drawing
// window while a modal dialog has disabled the frame) is enabled itself.
bool IsWindowEnabledItself(Wnd);
// Places a top-level window so that GetWindowRect reads the rectangle back (its
// corner is the outer corner of the window manager's frame); a child window
// takes the rectangle in its parent's client coordinates. Before the toolkit
// has made a top-level window its frame is not known: the frame then comes
// around the rectangle.
bool MoveWindow(Wnd, Rect rect, bool repaint);
bool GetClientRect(Wnd, Rect* rect);
bool SetWindowText(Wnd, const char* text);
bool SetFocus(Wnd);
bool SetForegroundWindow(Wnd);
// The program's top-level window that is active (takes the keyboard); 0
// when none of the program's windows is.
Wnd GetForegroundWindow();
bool ClientToScreen(Wnd, Point* point);
bool ScreenToClient(Wnd, Point* point);

// The scroll bars of a window made with WS_HSCROLL or WS_VSCROLL (a drawing
// window in the MDI client), bar SB_HORZ or SB_VERT: the range and the
// position (the user moving a bar sends WM_HSCROLL or WM_VSCROLL and leaves
// the position to the program). False, or -1, for a bar the window lacks.
bool SetScrollRange(Wnd, int bar, int minPos, int maxPos);
int SetScrollPos(Wnd, int bar, int pos);  // the previous position
int GetScrollPos(Wnd, int bar);
bool EnableScrollBars(Wnd, bool enable);
bool IsScrollBarEnabled(Wnd, int bar);

// Update region and WM_PAINT. A null rect names the whole client area.
bool InvalidateRect(Wnd, const Rect* rect, bool erase);
bool ValidateRect(Wnd, const Rect* rect);
bool GetUpdateRect(Wnd, Rect* rect);
// Sends WM_PAINT at once when the window has an update region.
bool UpdateWindow(Wnd);
// Adds the rectangle (null: the client area) to the update region and
// paints it before returning; erase first fills it with the class's
// background colour.
bool InvalidateRectNow(Wnd, const Rect* rect, bool erase);

// The window's surface: pixels the program draws into at any time and that
// the screen shows. A DC from GetDC/BeginPaint names the surface until it is
// released; the drawing layer works on it.
Dc GetDC(Wnd);
bool ReleaseDC(Wnd, Dc);
Dc BeginPaint(Wnd, Rect* update);  // validates the update region
bool EndPaint(Wnd, Dc);
Wnd WindowFromDC(Dc);
ImageView GetSurface(Wnd);
// Shows the surface's changed pixels now (a null rect: the whole surface).
void FlushSurface(Wnd, const Rect* rect);
// Inverts the surface's pixels in the rectangle and shows them; twice
// restores them.
bool InvertSurfaceRect(Wnd, const Rect& rect);

// Inverting feedback over a picture the program does not draw with the
// drawing layer (a rendering context's, which switches this on for its
// window). While on, the window keeps what the inverting write modes drew on
// its surface since, and PresentPicture puts a new picture on the surface
// with that feedback inverted into it again: a rubber band stays on screen
// over a new picture, and drawing it once more still takes it away.
// Primitives drawn in other modes clear the feedback under their pixels.
void KeepFeedbackOverPicture(Wnd, bool on);
bool KeepsFeedbackOverPicture(Wnd);
// The kept feedback no longer fits the next picture (the view moved): it is
// dropped, and the next picture shows alone.
void ForgetFeedback(Wnd);
// The picture (rows top-down, 0x??RRGGBB) onto the surface at (0, 0), the
// kept feedback over it, shown at once. False for no window or picture.
bool PresentPicture(Wnd, const ImageView& picture);
// The window as it shows now, as a new bitmap (GDI handle, freed with
// DeleteBitmap): its surface with every control on it. Frames and captions
// belong to the window manager on this system and are not part of it.
// 0 for no window.
std::int32_t CaptureWindowImage(Wnd);
// What the primary screen shows in the rectangle (screen pixels), as a new
// bitmap; 0 when the window system gives no picture of its screen.
std::int32_t CaptureScreenImage(const Rect& rect);

}  // namespace plat
