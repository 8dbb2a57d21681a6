#pragma once
// Records of the program windows: drawing windows with their documents,
// palettes and the docked bars. A record and its system window are paired by
// the window index of the shell's handle table; the record's id is that index.
#include <cstdint>
#include <memory>
#include <string>

#include "base/FileSpec.h"
#include "display/view/WindowData.h"
#include "windows/system/WindowDocument.h"

class EntData;
class PictClass;
class PopUpClass;

constexpr short kWindowSignature = 12345;
constexpr short kMaxWindowRecords = 100;

// Window kinds
constexpr short kDrawingWindow = 1;
constexpr short kMainToolPalette = 4;
constexpr short kStatusLineWindow = 12;
constexpr short kStatusAreaWindow = 13;
// Earlier names of kinds 4 and 13.
constexpr short kPopupPalette = kMainToolPalette;
constexpr short kBottomWindow = kStatusAreaWindow;

class Window {
 public:
  short signature = kWindowSignature;
  short left = 0, right = 0, top = 0, bottom = 0;
  short index = -1;
  short id = -1;
  short kind = 0;
  bool closing = false;
  std::uint8_t modified = 0;
  FileSpec file;
  // The name shown for a document that names no file yet ("Untitled 2").
  std::string untitledName;
  const std::string& DisplayName() const { return file.Name().empty() || file.Untitled ? untitledName : file.Name(); }
  // Palette windows: the palette shown in the window (not owned).
  PopUpClass* palette = nullptr;
  // Made before the printer was first measured: its page follows the
  // printer once it is (RefreshPrinterPage).
  bool pageAwaitsPrinter = false;
  // Drawing windows only.
  WindowDocument document;
  // Drawing windows: the page setup, PDF options and display settings kept
  // with the model; current while the window is.
  WindowModelData data;
  PageSetup& pageSetup() { return data.pageSetup; }
  std::vector<ShortSet>& GetPdfPageSets() { return data.pdf.pageSets; }
  std::vector<PlacementRecord>& GetPdfPlacements() { return data.pdf.placements; }
  void ClearPdfPageSets() { data.pdf.pageSets.clear(); }
  void ClearPdfPlacements() { data.pdf.placements.clear(); }
  void ResetPdfIndex() { data.pdf.index = -1; }
  // Drawing windows: the rendered picture shown in the view and the one
  // shown behind it (the window's own copies), and the file the window's
  // last render went to.
  std::shared_ptr<PictClass> picture;
  std::shared_ptr<PictClass> backgroundPicture;
  std::string lastRenderPath;
  // Gives the window a copy of the picture (or of the entity, when it is a
  // picture) in place of the one it showed; false when neither is given.
  static bool SetPicture(Window* window, const PictClass* picture, EntData* entity);
  // A copy of the picture behind the view, replacing the previous one;
  // none clears it. False without a window.
  static bool SetBackgroundPicture(Window* window, const PictClass* picture, short reserved);
  WindowAnalysisSettings& GetDisplaySettings() { return data.GetDisplaySettings(); }

  // Placement (WindowPlacement.cpp). Enlarge state 2 while a drawing window
  // fills the work area; the saved rectangle is the one it had before.
  short enlargeState = 0;
  short savedLeft = 0, savedTop = 0, savedRight = 0, savedBottom = 0;
  // The edge a palette window folds to, and whether it is folded.
  short collapseLeft = 0, collapseRight = 0, collapseTop = 0, collapseBottom = 0;
  short collapsed = 0;

  // Stores the rectangle; ignored while the window is folded, which keeps
  // its full size.
  void SetRect(short l, short t, short r, short b);
  void ToggleEnlarge();
  void OnEnlargeCommand();
  void PlaceAt(short x, short y, short width, short height);
  void Collapse();
  void RestoreSize();
  // Restores the record with the id and folds every other one.
  static void CollapseAllBut(short id);
  // Pulls a rectangle into the work area (the frame's client area with the
  // frame flag, else the screen's).
  static void ClampToWorkArea(short* left, short* top, short* width, short* height, short frame);

  // Layout entries (WindowLayoutEntries.cpp). For the record at a table
  // index: whether its window is shown, and, when the entry is to be kept
  // (a palette with a layout name that is shown or with force; the rotation
  // window when shown or with force), its name and position. The first form
  // gives a palette's layout name and the rotation window's title, the
  // second the palette's title and "TrackBall:".
  static bool GetLayoutInfo(short index, short* shown, std::string* name, short* x, short* y, bool force);
  static bool GetLayoutInfo2(short index, short* shown, std::string* name, short* x, short* y, bool force);
  // Moves the palette or rotation window at a table index to (x, y), pulled
  // into the work area with clamp, and shows it with show; false for an
  // index without such a window.
  static bool ApplyLayout(short index, short x, short y, bool show, bool clamp);
  // ApplyLayout, pulled into the work area, for the first window that is no
  // drawing window whose layout name is exactly name; false when none is.
  static bool ApplyLayoutByName(const char* name, short x, short y, bool show);

  // Creates a record and its system window; false (and no record) on failure.
  static bool New(short left, short top, short right, short bottom, short kind, short option, short* outId,
                  PopUpClass* palette = nullptr);
  // Opens a new drawing window with an empty document and makes it current;
  // its id or -1.
  static short OpenNew(short flag);
  // The record of a window number; null for none (numbers below 0 name no
  // window).
  static Window* Get(short id);
  static bool FindById(short id, Window** out);
  // Destroys a drawing window with its document, changes dropped without a
  // question; another drawing window becomes current, or none. False for an
  // id of no drawing window or while a render keeps the document.
  static bool DestroyById(short id);
  // Records in the table, in creation order.
  static short Count();
  static Window* At(short index);
  static short CountDocuments();
  // Width and height of the window's record; 400 by 400 for an unknown id.
  static void GetSize(short id, short* x, short* y, short* width, short* height);
  // The first "Untitled N" that no record carries as its file name.
  static std::string MakeUntitledName();
  // The title: file name, "*" when modified, "--", the window view's name
  // and the read-only marker.
  static std::string TitleOf(const Window& record);

  // Makes the record's document current: only drawing (and document-like)
  // windows, and only while some window is current (a new document becomes
  // current when it is made). An interactive switch leaves the former
  // window first (selection cleared, running tool ended, shown inactive),
  // shows the new one active and refreshes what follows the current
  // document; a repaint of another window activates it with 0 and back,
  // which only publishes the members. A switch started while one runs (the
  // window procedures hear of the window shown active) is ignored.
  static void Activate(Window* record, short interactive);
  static void ActivateById(short id, short mode);
  // Rebuilds the menus that follow the current document.
  static void RefreshMenus();
  // Makes the window the drawing target: 2, 3 and 5 show it (a drawing
  // window also takes the focus), others only select it; mode 4 hides it
  // and leaves the target alone.
  // 0 for no window; 1 otherwise, also while a page is printed, when
  // nothing happens.
  static short SetDrawPort(short id, short mode);
  // Shown with mode 2 and its scroll bars on; selected and its scroll bars
  // off.
  static void ShowActive(short id);
  static void ShowInactive(short id);
  // Draws one window by its kind: a drawing window is repainted, a palette
  // or the status windows draw themselves through the shell's hooks.
  static void Redraw(Window* record);
  // Takes every window off the screen for a while (drawing windows made
  // inactive, the status windows and palettes hidden), and puts them back.
  // Both raise ToolChanged.
  static void HideAll();
  static void ShowAll();
  static void UpdateTitle(short id);
  static void SetModified(short modified);
  static void Paint(Window* record);
  static void OnMove(Window* record);
  static void OnResize(Window* record);
  // The enlarge box of the caption.
  static void OnZoomBox(Window* record);
  // The mouse works over a program window: floating dialogs roll up, through
  // the hook the toolkit's owner installs (none: nothing happens), and every
  // other window with a collapse edge folds to it while this one opens.
  static void CollapseOthers(short id);
  static void SetCollapseHook(void (*hook)());
  static void Hover(Window* record, short x, short y);
  static void NotifyDoubleClick(Window* record, short flag, short x, short y);
  static void CaptionMenu(short id, short x, short y);
  // The close box: a palette's window is hidden (the palette hook hears of
  // it), any other window is closed with its record.
  static void CloseThis(Window* record);
  static void SetPaletteClosedHook(void (*hook)(short id));
  // Destroys the record and its system window.
  static void Remove(Window* record);
  // With includeDocuments every drawing window is repainted.
  static void RedrawAll(short includeDocuments);
  // Whether the drawing window's document has changes not saved: its own
  // flag, or the current document's while it is the current window.
  static bool HoldsChanges(const Window& record);
  // Points the current document at the drawing window's members and file
  // and nothing else: no menu, hook, printer or window is touched, so that
  // it serves where nothing else may run (the crash handler). False for a
  // record that holds no document.
  static bool PublishQuietly(Window* record);
};

// Called when a drawing window is double-clicked (point input finishes on
// it); null for none.
using DoubleClickHookFn = short (*)();
void SetDoubleClickHook(DoubleClickHookFn hook);
DoubleClickHookFn GetDoubleClickHook();

// What drawing windows ask of the drawing layers above: a rendering context
// made with the window and freed before it goes, the picture painted, and
// the word that another drawing window became current. Without hooks
// nothing is painted and nothing else happens.
struct DrawingWindowHooks {
  void (*opened)(Window* record) = nullptr;
  void (*closing)(Window* record) = nullptr;
  void (*paint)(Window* record) = nullptr;
  void (*switched)(Window* record) = nullptr;
};
void SetDrawingWindowHooks(const DrawingWindowHooks& hooks);

// What an interactive switch of the current document asks of the layers
// above, in its order: the window that was current is left (the drafting
// assistant's feedback), the new one was shown active (the feature tree,
// the trackball, the render menu's marks), and it became current (status
// line and area, coordinates, message). Without hooks nothing is asked.
struct WindowSwitchHooks {
  void (*leaving)() = nullptr;
  void (*shownActive)(Window* record) = nullptr;
  void (*becameCurrent)(Window* record) = nullptr;
};
void SetWindowSwitchHooks(const WindowSwitchHooks& hooks);

// How windows that are no drawing windows draw themselves, and the palette
// operations of the whole set (5 draws the shown ones again, 7 hides them
// all and keeps them marked shown). Without hooks nothing is drawn.
struct WindowRedrawHooks {
  void (*palette)(PopUpClass* palette) = nullptr;
  void (*statusLine)() = nullptr;
  void (*statusArea)() = nullptr;
  void (*paletteOperation)(short operation) = nullptr;
};
void SetWindowRedrawHooks(const WindowRedrawHooks& hooks);

// Marks every record free (start-up).
void ResetWindowTable();
// Destroys every record with its window (shutdown).
void DestroyWindowRecords();
// Asks whether to save a modified document and closes its window; false when
// the user kept it open or saving failed.
bool CloseDocumentWindow(short id);
// Told before a drawing window's document is asked to close, so that a mode
// editing a document ends first; none by default.
void SetDocumentClosingHook(void (*hook)(short id));
// Asked before a drawing window's document closes: true keeps it open (a
// render of it runs); none by default.
void SetDocumentCloseRefusal(bool (*refused)());
// Sets QuitRequested and closes every document window; a refusal clears
// QuitRequested again and leaves the remaining windows open.
void QuitAllDocuments();
