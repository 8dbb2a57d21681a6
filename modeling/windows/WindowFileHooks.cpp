#include "windows/WindowFileHooks.h"

#include "base/AppContext.h"
#include "base/FileDocumentHooks.h"
#include "dialogs/MessageBoxDlg.h"
#include "display/Window.h"
#include "plat/message_box.h"
#include "plat/win32_values.h"
#include "preferences/PrefsMgr.h"
#include "ui/FileMenu.h"
#include "ui/MenuBars.h"
#include "ui/zolMenuBar.h"
#include "undo/UndoManager.h"
#include "windows/DocumentRefresh.h"
#include "windows/SystemLanguage.h"

namespace {

constexpr int kSaveItem = 5;
constexpr int kRevertItem = 7;

Window* CurrentDrawingWindow() {
  Window* rec = globals ? Window::Get(globals->CurDrawWindow) : nullptr;
  return rec && rec->kind == kDrawingWindow ? rec : nullptr;
}

void EnableFileItem(int item, bool enabled) {
  if (gMenuBar) gMenuBar->EnableItem(kFileMenuId, item, enabled ? 1 : 0);
}

bool OpenNewDocument() { return Window::OpenNew(0) >= 0; }

FileSpec* WindowFile() {
  Window* rec = CurrentDrawingWindow();
  return rec ? &rec->file : nullptr;
}

void ActivateWindow() {
  Window* rec = CurrentDrawingWindow();
  if (!rec) return;
  Window::Activate(rec, 1);
  Window::UpdateTitle(rec->id);
}

// Revert is offered only for a changed document that has a file to go back to.
void SetModified(bool modified) {
  Window::SetModified(modified ? 1 : 0);
  EnableFileItem(kSaveItem, modified);
  EnableFileItem(kRevertItem, modified && !CurrentFileSpec().Untitled);
}

void DocumentChanged() { SetModified(true); }

void AddRecentFile(const FileSpec& spec) {
  PrefsMgr* prefs = PrefsMgr::Get();
  if (!prefs) return;
  prefs->filePrefs.AddRecentFile(spec);
  UpdateRecentFileItems();
}

// The questions of the file roads are system message boxes; kind 2 asks Yes
// or No, 4 OK or Cancel, any other informs.
bool Ask(int kind, const char* text, const char* caption) {
  if (SilentMessages()) return false;
  const std::uint32_t buttons = kind == 2 ? plat::MB_YESNO : kind == 4 ? plat::MB_OKCANCEL : plat::MB_OK;
  const std::uint32_t icon = kind == 2 || kind == 4 ? plat::MB_ICONQUESTION : plat::MB_ICONINFORMATION;
  const int answer = plat::MessageBox(0, text ? text : "", caption ? caption : "", buttons | icon);
  return answer == plat::IDYES || answer == plat::IDOK;
}

void SystemBeep() { Beep(0); }

}  // namespace

void InstallWindowFileHooks() {
  FileDocumentHooks hooks;
  hooks.openNewDocument = OpenNewDocument;
  hooks.windowFile = WindowFile;
  hooks.activateWindow = ActivateWindow;
  hooks.setModified = SetModified;
  hooks.enableRevert = [](bool enabled) { EnableFileItem(kRevertItem, enabled); };
  hooks.addRecentFile = AddRecentFile;
  hooks.refreshInterface = RefreshDocumentInterface;
  hooks.beep = SystemBeep;
  hooks.ask = Ask;
  FILE_SetDocumentHooks(hooks);
  SetDocumentModifiedHook(DocumentChanged);
}
