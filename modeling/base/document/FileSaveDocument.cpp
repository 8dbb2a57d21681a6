// Save and Save As of the current document: choosing the target, the checks
// of the file on disk and the file-sharing lock around FILE_SaveFile.
#include <cstring>
#include <string>

#include "base/document/FileBackup.h"
#include "base/document/FileCommands.h"
#include "base/document/FileDialog.h"
#include "base/document/FileDocumentHooks.h"
#include "base/document/FileSaveDispatcher.h"
#include "base/FileSpec.h"
#include "base/FileTypes.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/StrUtils.h"
#include "base/document/NativeFileKinds.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "files/FileSaveHelpers.h"
#include "preferences/PrefsMgr.h"
#include "undo/PurgeDeleted.h"
#include "undo/UndoManager.h"

namespace {

constexpr short kFileSaveDocumentNativeText = 2;
constexpr std::uint32_t kTextUntitled = 605;

struct Message {
  int kind;
  std::uint32_t first, second, caption;
  bool bang;
};
constexpr Message kOtherReadOnlyStop{kMessageBoxQuestion, 802, 804, 803, false};
constexpr Message kOtherReadOnlyOverwrite{kMessageBoxQuestion, 802, 805, 803, false};
constexpr Message kFileGone{kMessageBoxQuestion, 806, 807, 25, true};
constexpr Message kFileUnlocked{kMessageBoxQuestion, 808, 807, 25, true};
constexpr Message kCannotUnlock{kMessageBoxInformation, 810, 811, 809, true};
constexpr Message kOpenedReadOnly{kMessageBoxInformation, 4112, 0, 803, false};

// Two beeps, then the question; a silenced box counts as No.
bool Ask(const Message& m) {
  const FileDocumentHooks& hooks = FILE_DocumentHooks();
  for (int i = 0; i < 2; ++i)
    if (hooks.beep) hooks.beep();
  std::string text = LanguageText(m.first);
  if (m.second) text += "\n\n" + LanguageText(m.second);
  const std::string caption = LanguageText(m.caption) + (m.bang ? "!!" : "");
  return FILE_Ask(m.kind, text.c_str(), caption.c_str());
}

std::string NativeExtension(short type = kNativeBinary) {
  const char* extension = FILE_GetFileTypeExtension(type);
  return extension ? extension : "";
}

FileSpec WithName(const FileSpec& spec, const std::string& name) {
  FileSpec named(spec.Folder().c_str(), name.c_str());
  named.Untitled = spec.Untitled;
  return named;
}

bool SamePathIgnoringCase(const FileSpec& a, const FileSpec& b) {
  const std::string first = a.Folder() + a.Name();
  const std::string second = b.Folder() + b.Name();
  return StrEqualNoCaseN(first.c_str(), second.c_str(), -1) != 0;
}

bool ClearUndoOnSave() {
  const PrefsMgr* prefs = PrefsMgr::Get();
  return prefs && prefs->filePrefs.ClearUndoOnSave;
}

// The undo history and the entities that only it still kept go.
void ClearUndoHistory() {
  if (!gUndo) return;
  gUndo->ClearAll();
  PurgeDeletedEntities(1, nullptr);
}

// The name of a document that names no file yet, as its window shows it.
std::string UntitledName() {
  const FileDocumentHooks& hooks = FILE_DocumentHooks();
  const std::string shown = hooks.documentName ? hooks.documentName() : std::string();
  return shown.empty() ? LanguageText(kTextUntitled) : shown;
}

// The save dialog; false when cancelled. otherFile tells that the user chose
// a read-only file that is not the document's own.
bool ChooseTarget(short type, FileSpec& target, bool* otherFile) {
  const FileSpec& current = CurrentFileSpec();
  // A window named after a drawing it was read from proposes that name with
  // the model's extension.
  std::string untitled = UntitledName();
  if (const std::size_t dot = untitled.rfind('.'); dot != std::string::npos && dot > 0) untitled.resize(dot);
  const std::string name = current.Name().empty() ? untitled + "." + NativeExtension() : current.Name();
  target = WithName(target, name);
  if (!FileDialog::Save(type, target)) return false;
  bool readOnly = false;
  if (target.Exists(&readOnly) && readOnly) {
    char named[FileSpec::kTextSize + 1] = {};
    std::strncpy(named, target.Name().c_str(), FileSpec::kTextSize);
    const std::string extension = "." + NativeExtension(FILE_NativeTypeForName(type, target.Name()));
    FILE_EnsureExtension(named, sizeof named, extension.c_str());
    target = WithName(target, named);
    *otherFile = !SamePathIgnoringCase(target, current);
  }
  return true;
}

// The checks of the target on disk; false when the save must stop.
bool CheckTarget(FileSpec& target, bool quiet, bool* otherFile) {
  if (*otherFile) {
    if (Ask(kOtherReadOnlyStop)) return false;
    if (!Ask(kOtherReadOnlyOverwrite)) return false;
    target.SetReadOnly(false);
    *otherFile = false;
    return true;
  }
  bool readOnly = false;
  if (!target.Exists(&readOnly)) return target.Untitled || quiet || Ask(kFileGone);
  if (!FILE_NetFileSharing()) return true;
  if (!readOnly) return quiet || Ask(kFileUnlocked);
  if (target.SetReadOnly(false)) return true;
  Ask(kCannotUnlock);
  return false;
}

}  // namespace

bool FILE_EnsureExtension(char* name, int size, const char* extension) {
  if (!name || !extension || size <= 0) return false;
  const std::size_t length = std::strlen(name);
  const std::size_t extLength = std::strlen(extension);
  if (extLength == 0) return true;
  if (std::strstr(name, extension) && length > 0 && name[length - 1] == extension[extLength - 1]) return true;
  if (length + extLength + 1 < static_cast<std::size_t>(size)) std::strcat(name, extension);
  return true;
}

short FILE_SaveDocument(short type, short mode) {
  if (!gEntList || !globals || globals->CurDrawWindow == -1) return 0;
  FileSpec target;
  short result = 1;
  bool quiet = false;
  if (mode == kSaveBackupCopy) {
    const std::string name = CurrentFileSpec().GetName();
    FILE_MakeBackupSpec(name.c_str(), target);
    if (target.Folder().empty()) return 0;
    type = kNativeBinary;
    quiet = true;
  } else if (mode == kSaveDocument) {
    target = CurrentFileSpec();
    type = kNativeBinary;
  }
  // The user opened the file read-only, perhaps because someone else holds
  // it: a plain Save must not write over it. Save As still can.
  if (mode == kSaveDocument && !target.Untitled && target.OpenedReadOnly) {
    Ask(kOpenedReadOnly);
    return 0;
  }
  bool otherFile = false;
  const FileSpec previous = CurrentFileSpec();
  if (target.Untitled || mode == kSaveDocumentAs || mode == kSaveSelection) {
    result = ChooseTarget(type, target, &otherFile) ? 1 : 0;
    type = FILE_NativeTypeForName(type, target.Name());
    quiet = true;
  }
  // The document never takes a text-form file as its own: it keeps its file
  // and that file's lock.
  const bool takesFile = type != kFileSaveDocumentNativeText && mode != kSaveBackupCopy;
  if (result && mode == kSaveBackupCopy) {
    target.SetReadOnly(false);
  } else if (result && type == kNativeBinary && !CheckTarget(target, quiet, &otherFile)) {
    return 0;
  }
  if (result) {
    // Only the lock of this program is taken off the file the document leaves.
    if (quiet && takesFile && !previous.Untitled && !previous.OpenedReadOnly && FILE_NetFileSharing())
      previous.SetReadOnly(false);
    if (mode != kSaveBackupCopy && ClearUndoOnSave()) ClearUndoHistory();
    FILE_CollectExportEntities(mode, true);
    result = FILE_SaveFile(target, type, mode);
    FILE_CollectExportEntities(mode, false);
    if (FILE_NetFileSharing() && !otherFile && takesFile) target.SetReadOnly(true);
  }
  FILE_TakeErrorText(1);
  return result;
}
