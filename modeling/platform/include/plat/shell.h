#pragma once
// System services: documents, folders and web addresses opened by the
// desktop, programs started with an argument list (never through a shell),
// the clipboard's picture, the colour dialog, cursors, monitors, the beep.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "plat/gdi.h"

namespace plat {

// A web address ("http://...", "mailto:...") or a local file or folder path,
// handed to the desktop's default program. False when refused.
bool OpenWithDesktop(const std::string& target);
// Whether the desktop names a program that opens the file (a handler set for
// tests answers yes): the opener starts whether or not one exists.
bool DesktopCanOpen(const std::string& target);
// Starts the program with exactly these arguments, detached; no shell sees them.
bool StartProgram(const std::string& program, const std::vector<std::string>& args);
// Scripted runs see the requests instead of the desktop: the answer is the result.
struct ShellRequest {
  std::string program;  // empty: a desktop open of args[0]
  std::vector<std::string> args;
};
using ShellRequestHandler = std::function<bool(const ShellRequest&)>;
void SetShellRequestHandler(ShellRequestHandler handler);

// The clipboard's picture as a new bitmap; 0 when it holds none.
Bitmap ClipboardBitmap();
bool ClipboardHasPicture();
bool SetClipboardBitmap(Bitmap);
bool SetClipboardText(const std::string& text);

// The system colour dialog: color in and out; custom holds the 16 remembered
// colours in and out (0xFFFFFFFF: none, shown white). True when chosen.
bool ChooseColor(Wnd owner, std::uint32_t* color, std::uint32_t custom[16]);
using ColorDialogAnswerer = std::function<bool(std::uint32_t* color, std::uint32_t custom[16])>;
void SetColorDialogAnswerer(ColorDialogAnswerer answerer);

// The system folder browser owned by the window: the chosen folder's path,
// empty when cancelled.
std::string BrowseForFolder(Wnd owner);
using FolderDialogAnswerer = std::function<std::string(Wnd owner)>;
void SetFolderDialogAnswerer(FolderDialogAnswerer answerer);

// Pointer shapes the program's cursor table is made of.
enum class CursorShape { Arrow, Cross, IBeam, Wait, Busy, UpArrow, SizeAll, SizeNWSE, SizeNESW, SizeWE, SizeNS,
                         Forbidden, PointingHand, OpenHand, ClosedHand, WhatsThis, Blank };
// Shows the shape over every program window; CursorShapeNow reads it back.
void SetCursorShapeNow(CursorShape shape);
CursorShape CursorShapeNow();
// Shows a pointer the program draws itself: PNG data with its hot spot, named
// by key (0 or more) so that CursorPictureNow can tell it (-1 while a shape
// shows). False, with the pointer unchanged, for data that is no picture.
bool SetCursorPictureNow(int key, const std::uint8_t* png, std::size_t size, int hotX, int hotY);
int CursorPictureNow();

int MonitorCount();  // at least 1
void Beep();

}  // namespace plat
