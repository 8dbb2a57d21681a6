#include "windows/system/Window.h"

#include <array>
#include <memory>
#include <string>

#include "base/document/FileCommands.h"
#include "base/document/FileDocumentHooks.h"
#include "base/Log.h"
#include "base/MenuState.h"
#include "cad_entities/core/AppContext.h"
#include "plat/message_box.h"
#include "plat/win32_values.h"
#include "preferences/PrefsMgr.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/ShellGlobals.h"

namespace {

std::array<std::unique_ptr<Window>, kMaxWindowRecords> gRecords;

// Default place of a new drawing window inside the MDI client.
constexpr short kSaveItem = 5;
constexpr short kRevertItem = 7;
constexpr short kNewLeft = 10, kNewTop = 10, kNewRight = 650, kNewBottom = 490;

bool AnyDrawingWindow() {
  for (short id = 0; id < kMaxWindowRecords; ++id)
    if (const Window* rec = Window::Get(id); rec && rec->kind == kDrawingWindow) return true;
  return false;
}

// With no drawing window the frame offers the no-document bar.
void ShowMenuBarForDocuments() { MenuShowForDocuments(AnyDrawingWindow()); }

// A closed document's file loses the read-only mark its opening or saving
// gave it; a file that was read-only of its own stays so.
void ReleaseFileLock(const Window& rec) {
  if (rec.kind != kDrawingWindow || rec.file.Name().empty() || rec.file.OpenedReadOnly || !FILE_NetFileSharing()) return;
  rec.file.SetReadOnly(false);
}

void FreeRecord(short id) {
  if (id < 0 || id >= kMaxWindowRecords) return;
  const bool drawing = Window::Get(id) && Window::Get(id)->kind == kDrawingWindow;
  if (drawing) ReleaseFileLock(*Window::Get(id));
  DestroyProgramWindow(id);
  gRecords[static_cast<std::size_t>(id)].reset();
  if (globals && globals->CurDrawWindow == id) {
    globals->CurDrawWindow = -1;
    CurrentFileSpec() = FileSpec();
    for (short other = 0; other < kMaxWindowRecords; ++other) {
      Window* rec = Window::Get(other);
      if (rec && rec->kind == kDrawingWindow) {
        Window::Activate(rec, 1);
        break;
      }
    }
  }
  if (drawing) ShowMenuBarForDocuments();
}

}  // namespace

bool Window::New(short l, short t, short r, short b, short kindOfWindow, short, short* outId, PopUpClass* palette) {
  auto record = std::make_unique<Window>();
  record->palette = palette;
  record->left = l;
  record->top = t;
  record->right = r;
  record->bottom = b;
  record->kind = kindOfWindow;
  if (!CreateProgramWindow(record.get()) || record->index < 0 || record->index >= kMaxWindowRecords) return false;
  record->id = record->index;
  const short id = record->id;
  gRecords[static_cast<std::size_t>(id)] = std::move(record);
  if (outId) *outId = id;
  return true;
}

short Window::OpenNew(short) {
  short id = -1;
  if (!New(kNewLeft, kNewTop, kNewRight, kNewBottom, kDrawingWindow, 0, &id)) {
    Log::Warning("No drawing window could be opened.");
    return -1;
  }
  Window* rec = Get(id);
  if (!rec->document.Create()) {
    Log::Warning("No document could be made for the new drawing window.");
    FreeRecord(id);
    return -1;
  }
  UpdateTitle(id);
  Activate(rec, 1);
  ShowMenuBarForDocuments();
  ShowDocWindow(id, kShowActivate);
  return id;
}

Window* Window::Get(short id) {
  if (id < 0 || id >= kMaxWindowRecords) return nullptr;
  return gRecords[static_cast<std::size_t>(id)].get();
}

short Window::Count() {
  short n = 0;
  for (const auto& r : gRecords)
    if (r) ++n;
  return n;
}

void Window::Activate(Window* record, short) {
  if (!record || !globals) return;
  globals->CurDrawWindow = record->id;
  globals->Modified = record->modified;
  if (record->kind != kDrawingWindow) return;
  record->document.Publish();
  CurrentFileSpec() = record->file;
  // Save and Revert follow the document now current.
  MenuEnableItem(kFileMenuId, kSaveItem, record->modified != 0);
  MenuEnableItem(kFileMenuId, kRevertItem, record->modified && !record->file.Untitled);
}

void Window::ActivateById(short id, short mode) {
  Window* rec = Get(id);
  if (!rec) return;
  Activate(rec, 1);
  if (mode == 2) ShowDocWindow(id, kShowActivate);
}

void Window::SetDrawPort(short id, short mode) {
  if (id < 0 || !Get(id) || (globals && globals->Printing)) return;
  if (mode == 2) ShowDocWindow(id, kShowActivate);
  if (mode == 4) ShowDocWindow(id, kShowHide);
}

void Window::UpdateTitle(short id) {
  Window* rec = Get(id);
  if (rec && rec->kind == kDrawingWindow) SetViewWindowTitle(id, rec->file.Name().empty() ? "Untitled" : rec->file.Name().c_str());
}

void Window::SetModified(short modified) {
  if (!globals) return;
  globals->Modified = static_cast<std::uint8_t>(modified != 0);
  if (Window* rec = Get(globals->CurDrawWindow)) rec->modified = globals->Modified;
  // Changes count towards the automatic backup; a save starts the count again.
  if (PrefsMgr* prefs = PrefsMgr::Get()) {
    if (globals->Modified) {
      prefs->filePrefs.CheckAutoSave();
    } else {
      prefs->filePrefs.CountCommand(1);
    }
  }
}

// Nothing is drawn into windows yet: the views that draw the model do not exist.
void Window::Paint(Window*) {}
void Window::OnMove(Window*) {}
void Window::OnResize(Window*) {}
void Window::OnZoomBox(Window*) {}
namespace {
void (*gCollapseHook)() = nullptr;
DoubleClickHookFn gDoubleClickHook = nullptr;
}  // namespace

void Window::CollapseOthers(short) {
  if (gCollapseHook) gCollapseHook();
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

void Window::CaptionMenu(short, short, short) {}
void Window::RedrawAll(short) {}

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
}

void DestroyWindowRecords() {
  for (short id = 0; id < kMaxWindowRecords; ++id)
    if (Window::Get(id)) FreeRecord(id);
}

bool CloseDocumentWindow(short id) {
  Window* rec = Window::Get(id);
  if (!rec) return true;
  if (rec->kind == kDrawingWindow) {
    // The question and the teardown are about this window's document.
    Window::Activate(rec, 0);
    if (!FILE_CloseDocument()) {
      if ((rec = Window::Get(id))) rec->closing = false;
      return false;
    }
  }
  FreeRecord(id);
  return true;
}

void QuitAllDocuments() {
  QuitRequested = 1;
  for (short id = 0; id < kMaxWindowRecords; ++id) {
    Window* rec = Window::Get(id);
    if (!rec || rec->kind != kDrawingWindow) continue;
    if (globals) globals->CurDrawWindow = id;
    if (!CloseDocumentWindow(id)) {
      QuitRequested = 0;
      return;
    }
  }
}
