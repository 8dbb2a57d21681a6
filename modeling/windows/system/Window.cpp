#include "windows/system/Window.h"

#include "preferences/DrawingPrefs.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/document/FileCommands.h"
#include "base/document/FileDocumentHooks.h"
#include "acis/TopologyIdCodes.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/MenuState.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LayerNotify.h"
#include "cad_entities/core/SelectSet.h"
#include "display/view/ColorPalette.h"
#include "display/view/View.h"
#include "plat/message_box.h"
#include "plat/win32_values.h"
#include "preferences/PrefsMgr.h"
#include "undo/UndoManager.h"
#include "windows/system/DrawTarget.h"
#include "windows/system/Printer.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/ShellGlobals.h"
#include "windows/system/SymbolEditEnd.h"
#include "windows/system/WindowPlacement.h"

namespace {

// The records in creation order; slots from gWindowCount on are empty.
std::array<std::unique_ptr<Window>, kMaxWindowRecords> gRecords;
short gWindowCount = 0;

constexpr std::uint32_t kUntitledText = 605;
constexpr std::uint32_t kReadOnlyText = 604;
constexpr short kNewItem = 1, kOpenItem = 2;
// A title holds the file name and the view name with their markers; longer
// texts are cut to this many bytes.
constexpr std::size_t kMaxTitle = 600;

constexpr short kDocumentLikeWindow = 5;
bool IsDocumentKind(short kind) { return kind == kDrawingWindow || kind == kDocumentLikeWindow; }

short SlotOf(short id) {
  if (id < 0) return -1;
  for (short i = 0; i < gWindowCount; ++i)
    if (gRecords[static_cast<std::size_t>(i)] && gRecords[static_cast<std::size_t>(i)]->id == id) return i;
  return -1;
}

// New and Open make windows: offered while the table has room.
void EnableWindowMaking() {
  MenuEnableItem(kFileMenuId, kNewItem, gWindowCount < kMaxWindowRecords);
  MenuEnableItem(kFileMenuId, kOpenItem, gWindowCount < kMaxWindowRecords);
}

// No document is open any more: nothing refers to the closed documents' ids.
void ForgetDocuments() {
  gCurView = nullptr;
  gWinView = nullptr;
  ColorPalette::ClearDocumentColors();
  ResetEntityIds();
  ResetTopologyIdCounter();
  // No tool runs without a document: the current command pair is kept
  // negated until the next document opens.
  if (globals) {
    globals->CommandGroup = static_cast<short>(-std::abs(globals->CommandGroup));
    globals->CommandItem = static_cast<short>(-std::abs(globals->CommandItem));
  }
}

// A new document takes back the command pair the last close negated.
void RestoreCommandPair() {
  if (!globals || globals->CommandGroup >= 0) return;
  globals->CommandGroup = static_cast<short>(-globals->CommandGroup);
  globals->CommandItem = static_cast<short>(std::abs(globals->CommandItem));
  // The loop waiting without a document starts the tool at once: Select
  // All and the other commands of the selection tool answer in the new
  // document before any click.
  ToolChanged = 1;
}

// Default place of a new drawing window inside the MDI client.
constexpr short kSaveItem = 5;
constexpr short kRevertItem = 7;
constexpr short kNewLeft = 10, kNewTop = 10, kNewRight = 650, kNewBottom = 490;

bool AnyDrawingWindow() { return Window::CountDocuments() > 0; }

// With no drawing window the frame offers the no-document bar.
void ShowMenuBarForDocuments() { MenuShowForDocuments(AnyDrawingWindow()); }

// A closed document's file loses the read-only mark its opening or saving
// gave it; a file that was read-only of its own stays so.
void ReleaseFileLock(const Window& rec) {
  if (rec.kind != kDrawingWindow || rec.file.Name().empty() || rec.file.OpenedReadOnly || !FILE_NetFileSharing()) return;
  rec.file.SetReadOnly(false);
}

DrawingWindowHooks gDrawingHooks;
void (*gDocumentClosingHook)(short id) = nullptr;
bool (*gDocumentCloseRefusal)() = nullptr;

void FreeRecord(short id) {
  const short slot = SlotOf(id);
  if (slot < 0) return;
  const bool drawing = Window::Get(id)->kind == kDrawingWindow;
  if (drawing) ReleaseFileLock(*Window::Get(id));
  // The drawing layer lets go of the window while it still exists.
  if (drawing && gDrawingHooks.closing) gDrawingHooks.closing(Window::Get(id));
  DestroyProgramWindow(id);
  std::unique_ptr<Window> record = std::move(gRecords[static_cast<std::size_t>(slot)]);
  for (short i = slot; i + 1 < gWindowCount; ++i)
    gRecords[static_cast<std::size_t>(i)] = std::move(gRecords[static_cast<std::size_t>(i + 1)]);
  --gWindowCount;
  gRecords[static_cast<std::size_t>(gWindowCount)].reset();
  EnableWindowMaking();
  // Nothing keeps pointing at the window's page setup and export options.
  if (InstalledWindowData() == &record->data) SetCurrentWindowData(nullptr);
  if (globals && globals->CurPageSetup == &record->data.pageSetup) globals->CurPageSetup = nullptr;
  record.reset();
  if (globals && globals->CurDrawWindow == id) {
    CurrentFileSpec() = FileSpec();
    // The closed window stays the one that was current while the next
    // document takes its place.
    Window* next = nullptr;
    for (short i = 0; i < gWindowCount && !next; ++i)
      if (Window::At(i) && Window::At(i)->kind == kDrawingWindow) next = Window::At(i);
    if (next) Window::Activate(next, 1);
    if (globals->CurDrawWindow == id) globals->CurDrawWindow = -1;
  }
  if (drawing && !AnyDrawingWindow()) ForgetDocuments();
  if (drawing) ShowMenuBarForDocuments();
}

// Set while a switch runs: showing the window active reaches the window
// procedures, which would start another switch inside this one.
bool gSwitching = false;
WindowSwitchHooks gSwitchHooks;

// The record's members become the current-state globals.
void PublishMembers(Window* record) {
  globals->Modified = record->modified;
  globals->CurPageSetup = &record->data.pageSetup;
  SetCurrentWindowData(&record->data);
  // The printer follows the page's orientation.
  if (const bool landscape = record->data.pageSetup.GetLandscape() != 0; landscape != IsPrinterLandscape())
    SetPrinterLandscape(landscape);
  if (!record->document.Exists()) return;
  CurrentFileSpec() = record->file;
  const LayerClass* const layers = gLayers;
  record->document.Publish();
  if (gLayers != layers) GetLayerHost().DesignExplorerNotify(0);
  if (gUndo) {
    gUndo->UpdateUndoMenu(false);
    gUndo->UpdateRedoMenu(false);
  }
}

// Makes the record current; other when another window (or none) was.
void Switch(Window* record, bool interactive, bool other) {
  if (gSwitching) return;
  gSwitching = true;
  const short previous = globals->CurDrawWindow;
  // Without a document no tool runs, and nothing is left.
  const bool leaving = other && interactive && previous >= 0;
  if (leaving) {
    // The selection and the running tool belong to the document left.
    if (gSelect) gSelect->DeselectAll(1);
    if (gSwitchHooks.leaving) gSwitchHooks.leaving();
    ToolChanged = 1;
    Window::ShowInactive(previous);
    GetLayerHost().LeaveDrawingViewEditing();
  }
  PublishMembers(record);
  if (interactive) {
    Window::ShowActive(record->id);
    if (gSwitchHooks.shownActive) gSwitchHooks.shownActive(record);
  }
  if (other && interactive) RedrawBracket(1);
  globals->CurDrawWindow = record->id;
  if (other && interactive) {
    if (gSwitchHooks.becameCurrent) gSwitchHooks.becameCurrent(record);
    if (gDrawingHooks.switched) gDrawingHooks.switched(record);
  }
  // Also for the window that stays current: what was read into its
  // document since shows in its menus.
  if (interactive) Window::RefreshMenus();
  // Save and Revert follow the document now current.
  MenuEnableItem(kFileMenuId, kSaveItem, record->modified != 0);
  MenuEnableItem(kFileMenuId, kRevertItem, record->modified && !record->file.Untitled);
  if (other && interactive) RedrawBracket(2);
  gSwitching = false;
}

}  // namespace

void SetWindowSwitchHooks(const WindowSwitchHooks& hooks) { gSwitchHooks = hooks; }

void Window::RefreshMenus() { MenuRefreshForDocument(); }

bool Window::New(short l, short t, short r, short b, short kindOfWindow, short, short* outId, PopUpClass* palette) {
  if (gWindowCount >= kMaxWindowRecords) {
    ShowMessageBox(kMessageBoxPlain, "gWindows[] Array FULL!", "Internal Error");
    EnableWindowMaking();
    return false;
  }
  auto record = std::make_unique<Window>();
  record->palette = palette;
  record->left = l;
  record->top = t;
  record->right = r;
  record->bottom = b;
  record->kind = kindOfWindow;
  // A fresh page follows the printer until a size is set; before the
  // printer is first measured it waits for that.
  record->pageAwaitsPrinter = kindOfWindow == kDrawingWindow && !PrinterDefaultsTaken();
  if (double width = 0, height = 0; kindOfWindow == kDrawingWindow && !record->pageAwaitsPrinter &&
                                    MeasurePrintablePage(&width, &height)) {
    record->data.pageSetup.SetWidth(-width);
    record->data.pageSetup.SetHeight(-height);
  }
  if (!CreateProgramWindow(record.get()) || record->index < 0 || record->index >= kMaxWindowRecords) {
    EnableWindowMaking();
    return false;
  }
  record->id = record->index;
  const short id = record->id;
  Window* made = record.get();
  gRecords[static_cast<std::size_t>(gWindowCount++)] = std::move(record);
  EnableWindowMaking();
  if (made->kind == kDrawingWindow && gDrawingHooks.opened) gDrawingHooks.opened(made);
  if (outId) *outId = id;
  return true;
}

void SetDrawingWindowHooks(const DrawingWindowHooks& hooks) { gDrawingHooks = hooks; }

namespace {

// A new drawing window lies wholly inside the frame's client area: where
// the others fill it (tiled), the area's own placing may put it partly past
// its edges. It is moved back in, and made smaller only when it is larger
// than the area.
void KeepInsideFrame(Window* rec) {
  if (!rec || IsViewWindowZoomed(rec->id) || IsViewWindowIconic(rec->id)) return;
  short areaWidth = 0, areaHeight = 0;
  GetViewWindowSize(kMdiClientIndex, &areaWidth, &areaHeight);
  short l = 0, t = 0, r = 0, b = 0;
  GetViewWindowRect(rec->id, &l, &t, &r, &b);
  if (areaWidth <= 0 || areaHeight <= 0 || r <= l || b <= t) return;
  short x = l, y = t;
  ViewScreenToClient(kMdiClientIndex, &x, &y);
  const short width = std::min<short>(static_cast<short>(r - l), areaWidth);
  const short height = std::min<short>(static_cast<short>(b - t), areaHeight);
  const short inX = std::clamp<short>(x, 0, static_cast<short>(areaWidth - width));
  const short inY = std::clamp<short>(y, 0, static_cast<short>(areaHeight - height));
  if (inX != x || inY != y || width != r - l || height != b - t) rec->PlaceAt(inX, inY, width, height);
}

}  // namespace

short Window::OpenNew(short mode) {
  RestoreCommandPair();
  // The first drawing window of a run takes the place the layout kept.
  const bool noneCurrent = !globals || globals->CurDrawWindow < 0;
  short id = -1;
  if (!New(kNewLeft, kNewTop, kNewRight, kNewBottom, kDrawingWindow, 0, &id)) {
    Log::Warning("No drawing window could be opened.");
    return -1;
  }
  Window* rec = Get(id);
  rec->untitledName = MakeUntitledName();
  if (!rec->document.Create(static_cast<short>(kNewRight - kNewLeft), static_cast<short>(kNewBottom - kNewTop))) {
    Log::Warning("No document could be made for the new drawing window.");
    FreeRecord(id);
    return -1;
  }
  // The new document becomes current whether or not another one was.
  if (globals) Switch(rec, true, true);
  // The window view shows its box in the window's own rectangle.
  rec->document.view->RefreshScreenBounds();
  UpdateTitle(id);
  ShowMenuBarForDocuments();
  ShowDocWindow(id, kShowActivate);
  if (mode == 0 && noneCurrent && gGeneralPrefs)
    for (short i = 0; i < Count(); ++i)
      if (At(i) == rec) gGeneralPrefs->PlaceDrawingWindow(i);
  KeepInsideFrame(rec);
  // Shown, the window has its real size: a file read into it next fits its
  // views to that, not to the size it was made with.
  OnResize(rec);
  return id;
}

Window* Window::Get(short id) {
  const short slot = SlotOf(id);
  return slot < 0 ? nullptr : gRecords[static_cast<std::size_t>(slot)].get();
}

bool Window::FindById(short id, Window** out) {
  Window* rec = Get(id);
  if (out) *out = rec;
  return rec != nullptr;
}

short Window::Count() { return gWindowCount; }

Window* Window::At(short index) {
  if (index < 0 || index >= gWindowCount) return nullptr;
  return gRecords[static_cast<std::size_t>(index)].get();
}

short Window::CountDocuments() {
  short n = 0;
  for (short i = 0; i < gWindowCount; ++i)
    if (At(i) && At(i)->kind == kDrawingWindow) ++n;
  return n;
}

void Window::GetSize(short id, short* x, short* y, short* width, short* height) {
  const Window* rec = Get(id);
  if (x) *x = 0;
  if (y) *y = 0;
  if (width) *width = rec ? static_cast<short>(rec->right - rec->left) : 400;
  if (height) *height = rec ? static_cast<short>(rec->bottom - rec->top) : 400;
}

std::string Window::MakeUntitledName() {
  const std::string base = LanguageText(kUntitledText);
  for (int n = 1;; ++n) {
    const std::string name = base + " " + std::to_string(n);
    bool taken = false;
    for (short i = 0; i < gWindowCount && !taken; ++i) taken = At(i) && At(i)->DisplayName() == name;
    if (!taken) return name;
  }
}

std::string Window::TitleOf(const Window& rec) {
  std::string title = rec.DisplayName();
  if (rec.modified) title += "*";
  title += "--";
  if (rec.document.view) title += rec.document.view->name;
  if (rec.file.OpenedReadOnly) title += LanguageText(kReadOnlyText);
  if (title.size() > kMaxTitle) title.resize(kMaxTitle);
  return title;
}

void Window::Activate(Window* record, short interactive) {
  if (!record || !globals || !IsDocumentKind(record->kind) || globals->CurDrawWindow < 0) return;
  // A drawing window whose document is not made yet (its first size
  // arrives while it is created) has nothing to publish.
  if (record->kind == kDrawingWindow && !record->document.Exists()) return;
  Switch(record, interactive != 0, globals->CurDrawWindow != record->id);
}

void Window::ActivateById(short id, short mode) {
  Window* rec = Get(id);
  if (!rec) return;
  Activate(rec, 1);
  if (mode == 2) ShowDocWindow(id, kShowActivate);
}

namespace {
short gDrawPort = -1;
}  // namespace

short CurrentDrawPort() { return Window::Get(gDrawPort) ? gDrawPort : -1; }

short Window::SetDrawPort(short id, short mode) {
  if (id < 0 || !Get(id)) return 0;
  if (globals && globals->Printing) return 1;
  // A window shown or selected becomes the target; one being hidden does not.
  if (mode != kShowHide) gDrawPort = id;
  if (mode == kShowHide || mode == kShowActivate || mode == 3 || mode == 5) ShowDocWindow(id, mode);
  return 1;
}

void Window::ShowActive(short id) {
  if (!Get(id)) return;
  SetDrawPort(id, kShowActivate);
  EnableViewScrollBars(id, 1);
}

void Window::ShowInactive(short id) {
  if (!Get(id)) return;
  SetDrawPort(id, 0);
  EnableViewScrollBars(id, 0);
}

void Window::UpdateTitle(short id) {
  Window* rec = Get(id);
  if (rec && rec->kind == kDrawingWindow) SetViewWindowTitle(id, TitleOf(*rec).c_str());
}

void Window::SetModified(short modified) {
  if (!globals) return;
  globals->Modified = static_cast<std::uint8_t>(modified != 0);
  if (Window* rec = Get(globals->CurDrawWindow)) {
    rec->modified = globals->Modified;
    UpdateTitle(rec->id);
  }
  // Changes count towards the automatic backup; a save starts the count again.
  if (PrefsMgr* prefs = PrefsMgr::Get()) {
    if (globals->Modified) {
      prefs->filePrefs.CheckAutoSave();
    } else {
      prefs->filePrefs.CountCommand(1);
    }
  }
}

bool Window::HoldsChanges(const Window& record) {
  if (record.kind != kDrawingWindow || !record.document.Exists()) return false;
  return record.modified != 0 || (globals && globals->CurDrawWindow == record.id && globals->Modified != 0);
}

bool Window::PublishQuietly(Window* record) {
  if (!record || !globals || record->kind != kDrawingWindow || !record->document.Exists()) return false;
  globals->CurPageSetup = &record->data.pageSetup;
  SetCurrentWindowData(&record->data);
  CurrentFileSpec() = record->file;
  record->document.Publish();
  globals->CurDrawWindow = record->id;
  return true;
}

void Window::Paint(Window* record) {
  if (record && record->kind == kDrawingWindow && gDrawingHooks.paint) gDrawingHooks.paint(record);
}

namespace {
// Windows other than drawing windows take back their rectangle when the
// user moves or sizes them; a folded one keeps its full size.
void ReadBackRect(Window* record) {
  if (!record || record->kind == kDrawingWindow || record->collapsed) return;
  short l = record->left, t = record->top, r = record->right, b = record->bottom;
  GetViewWindowRect(record->id, &l, &t, &r, &b);
  if (r > l && b > t) record->SetRect(l, t, r, b);
}
}  // namespace

void Window::OnMove(Window* record) { ReadBackRect(record); }
void Window::OnResize(Window* record) {
  ReadBackRect(record);
  if (!record || record->kind != kDrawingWindow || !record->document.view) return;
  short l = 0, t = 0, r = 0, b = 0;
  GetViewWindowRect(record->id, &l, &t, &r, &b);
  if (r - l < 1 || b - t < 1) return;
  record->left = l;
  record->top = t;
  record->right = r;
  record->bottom = b;
  // The scale stays; the shown box grows or shrinks with the window.
  record->document.view->SetScreenRect(0, static_cast<short>(r - l), 0, static_cast<short>(b - t));
}
void Window::OnZoomBox(Window* record) {
  if (record) record->OnEnlargeCommand();
}
namespace {
void (*gCollapseHook)() = nullptr;
DoubleClickHookFn gDoubleClickHook = nullptr;
}  // namespace

void Window::CollapseOthers(short id) {
  if (gCollapseHook) gCollapseHook();
  CollapseAllBut(id);
}

void Window::SetCollapseHook(void (*hook)()) { gCollapseHook = hook; }
void Window::Hover(Window*, short, short) {}

void SetDoubleClickHook(DoubleClickHookFn hook) { gDoubleClickHook = hook; }
DoubleClickHookFn GetDoubleClickHook() { return gDoubleClickHook; }

void Window::NotifyDoubleClick(Window* record, short, short, short) {
  if (record && record->palette && globals) {
    globals->CallPaletteActivateHook(record->palette);
    return;
  }
  if (record && record->kind == kDrawingWindow && gDoubleClickHook) gDoubleClickHook();
}

void Window::CaptionMenu(short id, short x, short y) { PaletteContextMenu(id, x, y); }
namespace {
WindowRedrawHooks gRedrawHooks;
constexpr short kHidePalettesOperation = 7, kDrawShownPalettesOperation = 5;
constexpr short kShowMode = 3;
// The application context's window slot of the trackball window.
constexpr short kTrackballWindowSlot = 12;

bool IsStatusKind(short kind) { return kind == kStatusLineWindow || kind == kStatusAreaWindow; }

void PaletteOperation(short operation) {
  if (gRedrawHooks.paletteOperation) gRedrawHooks.paletteOperation(operation);
}

// The window that was current before a walk over the table becomes current
// again, with its own document's members.
void RestoreCurrent(short id) {
  if (!globals) return;
  if (Window* rec = Window::Get(id)) {
    Window::Activate(rec, 1);
    Window::SetDrawPort(id, 0);
  }
}
}  // namespace

void SetWindowRedrawHooks(const WindowRedrawHooks& hooks) { gRedrawHooks = hooks; }

// Drawing windows show their picture anew at the next paint.
void Window::Redraw(Window* record) {
  if (!record) return;
  if (IsDocumentKind(record->kind)) {
    if (!IsViewWindowIconic(record->id)) InvalidateViewRect(record->id, 0, 0, -1, -1);
  } else if (record->kind == kStatusLineWindow) {
    if (gRedrawHooks.statusLine) gRedrawHooks.statusLine();
  } else if (record->kind == kStatusAreaWindow) {
    if (gRedrawHooks.statusArea) gRedrawHooks.statusArea();
  } else if (record->palette && gRedrawHooks.palette) {
    gRedrawHooks.palette(record->palette);
  }
}

void Window::RedrawAll(short includeDocuments) {
  const short current = globals ? globals->CurDrawWindow : -1;
  for (short i = 0; i < gWindowCount; ++i) {
    Window* rec = At(i);
    if (rec && (includeDocuments || !IsDocumentKind(rec->kind))) Redraw(rec);
  }
  if (Get(current)) SetDrawPort(current, 0);
}

void Window::HideAll() {
  for (short i = 0; i < gWindowCount; ++i) {
    const Window* rec = At(i);
    if (!rec) continue;
    if (rec->kind == kDrawingWindow) ShowInactive(rec->id);
    if (IsStatusKind(rec->kind)) SetDrawPort(rec->id, kShowHide);
  }
  PaletteOperation(kHidePalettesOperation);
  if (globals && globals->GetWindowSlot(kTrackballWindowSlot) > 0) SetDrawPort(globals->GetWindowSlot(kTrackballWindowSlot), kShowHide);
  ToolChanged = 1;
}

void Window::ShowAll() {
  const short current = globals ? globals->CurDrawWindow : -1;
  // Activating runs the shell's hooks, which may change the table: walk a
  // copy of the ids.
  std::vector<short> ids;
  for (short i = 0; i < gWindowCount; ++i)
    if (At(i)) ids.push_back(At(i)->id);
  for (short id : ids) {
    Window* rec = Get(id);
    if (!rec) continue;
    if (rec->kind == kDrawingWindow) {
      SetDrawPort(id, kShowMode);
      ActivateById(id, 1);
      SetDrawPort(id, 0);
      Redraw(rec);
    } else if (IsStatusKind(rec->kind)) {
      SetDrawPort(id, kShowMode);
    }
  }
  RestoreCurrent(current);
  // Palette windows come back only when their palette is marked shown.
  if (globals)
    for (short slot = 1; slot <= kPaletteSlots; ++slot)
      if (globals->IsPaletteShown(slot)) SetDrawPort(globals->GetWindowSlot(slot), kShowMode);
  PaletteOperation(kDrawShownPalettesOperation);
  ToolChanged = 1;
}

namespace {
void (*gPaletteClosedHook)(short id) = nullptr;
}  // namespace

void Window::SetPaletteClosedHook(void (*hook)(short id)) { gPaletteClosedHook = hook; }

void Window::CloseThis(Window* record) {
  if (!record) return;
  if (record->palette) {
    // A palette keeps its window for as long as it is registered.
    ShowDocWindow(record->id, kShowHide);
    if (gPaletteClosedHook) gPaletteClosedHook(record->id);
    return;
  }
  FreeRecord(record->id);
}

void Window::Remove(Window* record) {
  if (record) FreeRecord(record->id);
}

void ResetWindowTable() {
  for (auto& r : gRecords) r.reset();
  gWindowCount = 0;
}

void DestroyWindowRecords() {
  while (gWindowCount > 0) {
    const Window* last = Window::At(static_cast<short>(gWindowCount - 1));
    if (!last) {
      gWindowCount--;
      continue;
    }
    FreeRecord(last->id);
  }
}

void SetDocumentClosingHook(void (*hook)(short id)) { gDocumentClosingHook = hook; }
void SetDocumentCloseRefusal(bool (*refused)()) { gDocumentCloseRefusal = refused; }

bool CloseDocumentWindow(short id) {
  Window* rec = Window::Get(id);
  if (!rec) return true;
  if (rec->kind == kDrawingWindow) {
    // A render lets window events run; its document stays until it ends.
    if (gDocumentCloseRefusal && gDocumentCloseRefusal()) {
      rec->closing = false;
      return false;
    }
    if (gDocumentClosingHook) gDocumentClosingHook(id);
    // The question and the teardown are about this window's document.
    Window::Activate(rec, 0);
    if (!ConfirmEndSymbolEdit() || !FILE_CloseDocument()) {
      if ((rec = Window::Get(id))) rec->closing = false;
      return false;
    }
  }
  rec = Window::Get(id);
  const bool maximized = rec && rec->kind == kDrawingWindow && IsViewWindowZoomed(id);
  FreeRecord(id);
  // The documents are shown maximized until the user restores one: the
  // document that comes to the front takes the closed one's place whole.
  if (maximized) {
    Window* next = globals ? Window::Get(globals->CurDrawWindow) : nullptr;
    for (short i = Window::Count() - 1; i >= 0 && (!next || next->kind != kDrawingWindow); --i) next = Window::At(i);
    if (next && next->kind == kDrawingWindow && !IsViewWindowZoomed(next->id)) SizeViewWindow(next->id, 0, 0);
  }
  return true;
}

bool Window::DestroyById(short id) {
  Window* rec = Window::Get(id);
  if (!rec || rec->kind != kDrawingWindow) return false;
  // A render of the document lets window events run: it keeps the document.
  if (gDocumentCloseRefusal && gDocumentCloseRefusal()) return false;
  if (gDocumentClosingHook) gDocumentClosingHook(id);
  if (!(rec = Window::Get(id))) return true;
  Window::Activate(rec, 0);
  rec->modified = 0;
  FILE_DiscardDocument();
  FreeRecord(id);
  return true;
}

void QuitAllDocuments() {
  QuitRequested = 1;
  // Each close changes the table: scan again from the start until no
  // document is left or one is kept open.
  for (;;) {
    Window* rec = nullptr;
    for (short i = 0; i < Window::Count() && !rec; ++i)
      if (Window::At(i) && Window::At(i)->kind == kDrawingWindow) rec = Window::At(i);
    if (!rec) return;
    if (globals) globals->CurDrawWindow = rec->id;
    if (!CloseDocumentWindow(rec->id)) {
      QuitRequested = 0;
      return;
    }
  }
}
