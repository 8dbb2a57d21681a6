#include "base/document/FileDocumentHooks.h"

#include "base/MessageBoxDlg.h"
#include "preferences/PrefsMgr.h"

namespace {

FileDocumentHooks gHooks;

}  // namespace

void FILE_SetDocumentHooks(const FileDocumentHooks& hooks) { gHooks = hooks; }

const FileDocumentHooks& FILE_DocumentHooks() { return gHooks; }

// The preferences manager keeps the record while it exists.
FileSpec& CurrentFileSpec() {
  if (PrefsMgr* prefs = PrefsMgr::Get()) return prefs->filePrefs.CurrentFileSpec;
  static FileSpec spec;
  return spec;
}

AutoSaveSuspension::AutoSaveSuspension() {
  FILEPREFS_SuspendAutoSave(this);
  if (gHooks.suspendAutoSave) gHooks.suspendAutoSave(true);
}

AutoSaveSuspension::~AutoSaveSuspension() {
  if (gHooks.suspendAutoSave) gHooks.suspendAutoSave(false);
  FILEPREFS_ResumeAutoSave(this);
}

bool FILE_NetFileSharing() {
  if (gHooks.netFileSharing) return gHooks.netFileSharing();
  const PrefsMgr* prefs = PrefsMgr::Get();
  return prefs && prefs->filePrefs.NetFileSharing;
}

bool FILE_Ask(int kind, const char* text, const char* caption) {
  if (gHooks.ask) return gHooks.ask(kind, text, caption);
  return ShowMessageBox(kind, text, caption);
}
