#include "windows/WindowFileHooks.h"

#include "base/document/FileCommands.h"
#include "base/document/FileDocumentHooks.h"
#include "base/document/FileSaveDispatcher.h"
#include "base/MessageBoxDlg.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/PenStyles.h"
#include "cad_entities/core/commands/SketchMode.h"
#include "display/view/View.h"
#include "plat/message_box.h"
#include "plat/win32_values.h"
#include "preferences/PrefsMgr.h"
#include "ui/commands/DynamicViewTools.h"
#include "ui/commands/FileMenu.h"
#include "ui/commands/MenuBars.h"
#include "ui/commands/PlacePicture.h"
#include "ui/zolMenuBar.h"
#include "undo/UndoManager.h"
#include "windows/CurrentWindow.h"
#include "windows/DocumentRefresh.h"
#include "windows/system/AskSaveChanges.h"
#include "windows/system/OpenDocuments.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/ShellGlobals.h"
#include "windows/system/Window.h"

namespace {

constexpr int kSaveItem = 5;
constexpr int kRevertItem = 7;

void EnableFileItem(int item, bool enabled) {
  if (gMenuBar) gMenuBar->EnableItem(kFileMenuId, item, enabled ? 1 : 0);
}

bool OpenNewDocument() { return Window::OpenNew(0) >= 0; }
void CloseCurrentDocument() {
  if (globals && globals->CurDrawWindow != -1) CloseDocumentWindow(globals->CurDrawWindow);
}

FileSpec* WindowFile() {
  Window* rec = CurrentDrawingWindow();
  return rec ? &rec->file : nullptr;
}

void ActivateWindow() {
  Window* rec = CurrentDrawingWindow();
  if (!rec) return;
  Window::Activate(rec, 1);
  Window::UpdateTitle(rec->id);
  // A window that took the document it was showing only now shows what was read.
  Window::Redraw(rec);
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
}

// The questions of the file roads are system message boxes; a question asks
// Yes or No, an OK-or-Cancel box OK or Cancel, any other kind informs.
bool Ask(int kind, const char* text, const char* caption) {
  if (SilentMessages()) return false;
  const bool question = kind == kMessageBoxQuestion, okCancel = kind == kMessageBoxOkCancel;
  const std::uint32_t buttons = question ? plat::MB_YESNO : okCancel ? plat::MB_OKCANCEL : plat::MB_OK;
  const std::uint32_t icon = question || okCancel ? plat::MB_ICONQUESTION : plat::MB_ICONINFORMATION;
  const int answer = plat::MessageBox(0, text ? text : "", caption ? caption : "", buttons | icon);
  return answer == plat::IDYES || answer == plat::IDOK;
}

void SystemBeep() { Beep(0); }

// The question names the document as the title of its window does.
int AskToSave(const FileSpec& spec) {
  const Window* rec = CurrentDrawingWindow();
  switch (AskSaveChanges(rec ? rec->DisplayName() : std::string(spec.GetName()))) {
    case plat::IDYES: return kSaveAnswerYes;
    case plat::IDNO: return kSaveAnswerNo;
    default: return kSaveAnswerCancel;
  }
}

void ReleaseDocument() {
  if (Window* rec = CurrentDrawingWindow()) rec->document.Release();
}

constexpr short kNativeBinary = 1;

void WriteBackup() { FILE_SaveDocument(kNativeBinary, kSaveBackupCopy); }

bool HasCurrentDocument() { return gEntList && globals && globals->CurDrawWindow != -1; }

// Files that were read-only of their own when they were opened stay as they are.
void MarkOpenFiles(bool readOnly) {
  for (short id = 0; id < kMaxWindowRecords; ++id) {
    const Window* rec = Window::Get(id);
    if (!rec || rec->kind != kDrawingWindow || rec->file.Name().empty() || rec->file.OpenedReadOnly) continue;
    rec->file.SetReadOnly(readOnly);
  }
}

}  // namespace

void InstallWindowFileHooks() {
  FileDocumentHooks hooks;
  hooks.openNewDocument = OpenNewDocument;
  hooks.closeCurrentDocument = CloseCurrentDocument;
  hooks.windowFile = WindowFile;
  hooks.activateWindow = ActivateWindow;
  hooks.documentName = [] {
    const Window* rec = CurrentDrawingWindow();
    return rec ? rec->DisplayName() : std::string();
  };
  hooks.nameUntitledDocument = [](const std::string& name) {
    Window* rec = CurrentDrawingWindow();
    if (!rec || name.empty()) return;
    rec->untitledName = name;
    Window::UpdateTitle(rec->id);
  };
  hooks.showOpenDocument = [](const FileSpec& file) { return ShowOpenDocument(file.Folder() + file.Name()); };
  hooks.setModified = SetModified;
  hooks.enableRevert = [](bool enabled) { EnableFileItem(kRevertItem, enabled); };
  hooks.addRecentFile = AddRecentFile;
  hooks.refreshInterface = RefreshDocumentInterface;
  hooks.beep = SystemBeep;
  hooks.ask = Ask;
  hooks.askSaveChanges = AskToSave;
  hooks.releaseDocument = ReleaseDocument;
  hooks.interruptTool = [] { ToolChanged = 1; };
  hooks.beforeOpen = [] { ExitSketchModeIfActive(); };
  hooks.placePicture = [](const FileSpec& file) {
    // The user picks where the picture goes: the windows must be on show,
    // also for a file of the command line, which is opened before they are.
    ShowDocWindow(kFrameWindowIndex, kShowActivate);
    if (globals && globals->CurDrawWindow != -1) {
      Window::SetDrawPort(globals->CurDrawWindow, 2);
      ShowDocWindow(globals->CurDrawWindow, kShowActivate);
    }
    return PlacePicture(kPlacePictureOpened, file);
  };
  hooks.fitView = [] {
    if (ViewClass* view = gWinView ? gWinView : gCurView) view->DoCommand(ViewClass::kFitCommand);
  };
  hooks.autoSpin = [] {
    // The window the file opened in is shown before its model turns.
    ActivateWindow();
    RunAutoSpin();
  };
  FILE_SetDocumentHooks(hooks);
  SetDocumentModifiedHook(DocumentChanged);
  SetDocumentClosingHook([](short) { ExitSketchModeIfActive(); });
  SetPenStylesModifiedHook(DocumentChanged);
  FILEPREFS_SetHooks({WriteBackup, HasCurrentDocument, MarkOpenFiles, UpdateRecentFileItems});
}
