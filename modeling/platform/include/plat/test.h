#pragma once
// Helpers for the layer's own tests and for tests of code built on it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "plat/gdi.h"
#include "plat/types.h"

namespace plat::test {

// Creates the toolkit application once per process with fixed settings:
// off-screen, or on the X display when gl is set. Returns false when the
// asked kind cannot be made (no display for gl).
bool EnsureApplication(bool gl = false);

// A warning through the toolkit's own message road, as its plug-ins give them.
void ToolkitWarning(const std::string& text);

// The page a PDF printer object lays out at 600 pixels per inch on A4 or
// Letter, upright: what MeasureDefaultPrintTarget must answer without one.
struct PrintMetricsOfPdf {
  int width = 0, height = 0, paperLeft = 0, paperTop = 0, paperWidth = 0, paperHeight = 0, dpi = 0;
};
PrintMetricsOfPdf MeasurePdfPrinter(bool metricPaper);

// Pumps (GetMessage/Translate/Dispatch) until pred holds; false on time-out.
bool RunUntil(const std::function<bool()>& pred, int timeoutMs);

// Synthetic input delivered to the window's widget, so it takes the whole
// road through interception into the queue.
void Key(Wnd, int vk, const std::string& text, bool autoRepeat = false);
void KeyUp(Wnd, int vk);
// Whether key and button events come with the modifiers really held, as a
// display's do (the offscreen plug-in's do not); -1: as the plug-in says.
void ModifiersComeWithEvents(int told);
// A key event with the modifiers given, as a display sends it.
void KeyWithModifiers(Wnd, int vk, bool press, bool ctrl);
// The key typed with Ctrl held while the frame's menu bar, or the frame
// itself, holds the keyboard, as Escape out of a menu opened from the bar
// leaves it.
void CtrlKeyOnFrame(Wnd frame, int vk, bool onMenuBar);
void Mouse(Wnd, std::uint32_t message, Point client, std::uintptr_t mkState = 0);
void Wheel(Wnd, Point client, int delta);
// The pointer leaving the window, for wherever it goes.
void Leave(Wnd);
// Which picture the window shows in its title bar: equal keys for the same
// picture, 0 for none.
std::int64_t WindowIconKey(Wnd);
// The user dragging a top-level window to the rectangle (GetWindowRect's
// terms), as the window manager does it: past the program.
void UserPlaceWindow(Wnd, Rect);
// The user pressing the window's close box.
void CloseBox(Wnd);
// The window that the window system is told to keep this top-level window
// above (its owner), 0 when it is told of none.
Wnd KeptAbove(Wnd);
// Whether the window system is asked to draw a frame with a title bar round
// this top-level window.
bool AsksForFrame(Wnd);
// Whether the window system was told, at the window's last show, not to
// activate it.
bool ShownWithoutActivating(Wnd);
// The open pop-up menu chooses the entry with that command id, or closes
// without a choice; false when no pop-up menu is open.
bool ChoosePopupItem(std::uint16_t cmd);
bool DismissPopup();
// The key pressed in the open pop-up menu, as the user types it there; false
// when no pop-up menu is open.
bool KeyInPopup(int vk);
// The key let go in the open pop-up menu; false when none is open.
bool KeyUpInPopup(int vk);
// A pop-up menu of one entry tracked over the window while inMenu plays the
// user's doings in it (once the menu is open, from a timer); what
// TrackPopupMenu answers.
std::uint32_t TrackMenuPlaying(Wnd owner, std::function<void()> inMenu);
// After ms milliseconds, while the toolkit's events are taken in, the open
// message box's button answering id (IDOK, IDNO ...) is pressed; keptAbove,
// when given, receives the window the box is kept above (KeptAbove).
void PressMessageBoxButtonLater(int id, int ms, Wnd* keptAbove = nullptr);
// The user choosing an enabled entry of a menu or of one of its sub-menus.
bool TriggerMenuCommand(std::int32_t menu, std::uint16_t cmd);
// The pop-up menu as it is drawn, off-screen; none for
// a menu bar or a non-menu. The caller deletes the bitmap.
Bitmap RenderMenu(std::int32_t menu);
// The texts of the shown controls inside the top-level window that their
// controls cut at the font they are drawn with (static texts, check boxes,
// radio buttons, group boxes, push buttons), each as "text" needs N of M
// pixels (of a static text's height where its lines stand under each other
// taller than it); empty when every text fits.
std::vector<std::string> CutTexts(Wnd top);
// Takes the toolkit's pending events in without returning any message.
void ProcessToolkitEvents();

// Yardsticks for the toolkit's benchmarks: the same work with the widgets
// alone. A list box filled with numbered items and emptied again.
void BaselineListFill(int items);
// A shown window with pages of edit fields of which one page is visible.
class BaselinePages {
 public:
  BaselinePages(int pages, int controlsPerPage);
  ~BaselinePages();
  BaselinePages(const BaselinePages&) = delete;
  BaselinePages& operator=(const BaselinePages&) = delete;
  // Hides the visible page's fields, shows the page's and focuses its first.
  void Show(int page);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};
// Baselines for the drawing layer's benchmarks: the same work with a bare
// painter on the bitmap (one painter for the whole call).
void PainterLines(Bitmap, const Point* ends, int lines);  // ends: 2 per line
void PainterTexts(Bitmap, const Point* origins, const char* const* texts, int count);

}  // namespace plat::test
