#pragma once
// The window handle table: every program window is known by a small index.
// 0..99 program windows (one per Window record), 100 the frame, 101 the MDI
// client; -1 none.
#include "plat/types.h"

class Window;

constexpr short kWindowTableSize = 102;
constexpr short kFrameWindowIndex = 100;
constexpr short kMdiClientIndex = 101;

// Window classes of the shell
inline constexpr const char* kFrameClass = "ZOL-CADD Frame";
inline constexpr const char* kChildClass = "ZOL-CADD Child";
inline constexpr const char* kMenuClass = "ZOL-CADD Menu";
inline constexpr const char* kToolTipClass = "ZOL-CADD ToolTip";

// Extra-byte offsets of program windows
constexpr int kWindowTagOffset = 0;
constexpr int kWindowRecordOffset = 4;
constexpr std::intptr_t kWindowTag = 0x44414357;  // "WCAD" in memory order

// ShowDocWindow modes
constexpr short kShowHide = 4;
constexpr short kShowActivate = 2;

void ClearWindowTable();
bool IsValidWindowIndex(short index);
short FindFreeWindowSlot();
plat::Wnd GetViewWindowHandle(short index);
// Slots 100 and 101, filled by the frame window procedure.
void SetFrameWindows(plat::Wnd frame, plat::Wnd mdiClient);
plat::Wnd FrameWindow();
plat::Wnd MdiClientWindow();

bool CreateFrameWindow();
bool CreateProgramWindow(Window* record);
plat::Wnd MdiCreateDocWindow(short left, short top, short width, short height);
void DestroyProgramWindow(short index);
// Destroys the MDI client and the frame (process end).
void DestroyFrameWindows();

Window* WindowFromHandle(plat::Wnd wnd);
short WindowIdFromHandle(plat::Wnd wnd);

short ShowDocWindow(short index, short mode);
void SetViewWindowTitle(short index, const char* text);
bool IsViewWindowIconic(short index);
void GetViewWindowSize(short index, short* width, short* height);
void InvalidateViewRect(short index, short left, short top, short right, short bottom);
// The window's scroll bars: bar 1 horizontal, 2 vertical, set to the range
// 0 to 100 and the position; nothing for a window that shows none.
void SetWindowScrollBar(short index, short bar, short position);
void EnableViewScrollBars(short index, short on);
void ViewScreenToClient(short index, short* x, short* y);
void ViewClientToScreen(short index, short* x, short* y);

// Geometry of program windows by index. Rectangles are in screen coordinates;
// positions given to MoveViewWindow are in the parent's client coordinates
// (the screen for top-level windows).
// The client area in screen coordinates; empty for no window.
plat::Rect ClientRectOnScreen(plat::Wnd wnd);
// The client area's origin from the window rectangle's corner (the window
// manager's frame of a top-level window); (0, 0) for no window.
plat::Point ClientOffset(plat::Wnd wnd);
bool IsViewWindowZoomed(short index);
// Indexes 100 and 101: the window rectangle; others: the client area.
void GetViewWindowRect(short index, short* left, short* top, short* right, short* bottom);
void GetWindowRectShort(short index, short* left, short* top, short* right, short* bottom);
// keepFrame 0: (x, y) is where the client area starts; else the outer corner.
void MoveViewWindow(short index, short x, short y, short keepFrame);
// The point MoveViewWindow with keepFrame 0 takes to leave the window where
// it stands; false for no window.
bool GetViewWindowPlace(short index, short* x, short* y);
// (0, 0) maximises, (-1, -1) minimises, any other pair is the client size.
void SizeViewWindow(short index, short width, short height);
bool HasPendingPaint(short index);
// full: the screen's work area (right and bottom inclusive); else the MDI
// client's client area narrowed by 7 at the left and 3 at the right.
void GetWorkArea(short full, short* left, short* top, short* right, short* bottom, short* count);
short ScreenMode(short any);
short GetDisplayColorBits();
// On top of every other window and shown, not moved or sized.
void SetWindowTopmost(plat::Wnd wnd);
