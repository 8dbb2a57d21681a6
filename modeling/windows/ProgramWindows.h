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
void ViewScreenToClient(short index, short* x, short* y);
void ViewClientToScreen(short index, short* x, short* y);
