/*
 * Routes a save request to the code that writes its file type and carries out native model saves
 * itself. FILE_SaveFile settles the type from the name, sets the model header's version, name and
 * tag, and then hands over to SaveNative, the raw triangle export or a writer looked up by type.
 * Native failures pass through globals->ErrorCode, which FILE_TakeErrorText turns into text and
 * clears. A binary Save or Save As that succeeds also makes the written file the document's
 * current one.
 */
#include "base/document/FileSaveDispatcher.h"

#include <cstdio>
#include <string>

#include "base/document/FileDocumentHooks.h"
#include "base/document/FileExchangeTypes.h"
#include "base/document/NativeDocument.h"
#include "base/FileReplace.h"
#include "base/WholeFileWrite.h"
#include "base/FileTypes.h"
#include "base/FileVersions.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/document/NativeFileKinds.h"
#include "cad_entities/core/AppContext.h"
#include "files/CatiaFiles.h"
#include "files/FileSaveHelpers.h"
#include "files/stream/ModelFile.h"

namespace {

constexpr short kFileSaveDispatcherNativeText = 2;
constexpr short kRawTriangles = 31;
constexpr int kPathSize = 4096;
constexpr std::uint32_t kTextNameStartsWithDot = 3757;
constexpr std::uint32_t kTextSaveFailed = 3758;
constexpr std::uint32_t kTextCopyFailed = 3759;
constexpr std::uint32_t kTextSaveCaption = 3760;
constexpr std::uint32_t kTextLinkLoop = 5996;

bool IsNative(short type) {
  return type == kNativeBinary || type == kFileSaveDispatcherNativeText || type == kNativeOldExtension;
}

void Beep() {
  if (FILE_DocumentHooks().beep) FILE_DocumentHooks().beep();
}

// The most specific cause wins: a link loop, then the text form, then a name starting with a dot.
// Only the general message takes the pending error text; a given reason is added on its own line
// in all cases.
void ReportNativeFailure(const FileSpec& file, short type, short mode, bool linkLoop = false,
                         const std::string& reason = {}) {
  std::string message;
  if (linkLoop) {
    message = LanguageText(kTextLinkLoop);
  } else if (type == kFileSaveDispatcherNativeText) {
    message = "Could Not Save ASCII File";
  } else if (!file.Name().empty() && file.Name()[0] == '.') {
    message = LanguageText(kTextNameStartsWithDot);
  } else {
    message = LanguageText(mode == kSaveBackupCopy ? kTextCopyFailed : kTextSaveFailed);
    if (const char* error = FILE_TakeErrorText(0)) message += std::string(" - ") + error;
  }
  if (!reason.empty()) message += "\n" + reason;
  // FILE_SaveDocument ends with FILE_TakeErrorText(1); a code left here would bring up a second
  // box for the same failure.
  if (globals) globals->ErrorCode = kErrorNone;
  Log::Warning(message);
  ShowMessageBox(kMessageBoxInformation, message.c_str(), LanguageText(kTextSaveCaption).c_str());
  Beep();
}

void TakeNewFile(FileSpec& copy) {
  const FileDocumentHooks& hooks = FILE_DocumentHooks();
  // Cleared before the copies below, so that both the current record and the window's own record
  // say the document now has a file.
  copy.Untitled = 0;
  CurrentFileSpec() = copy;
  if (FileSpec* window = hooks.windowFile ? hooks.windowFile() : nullptr) *window = copy;
  if (hooks.activateWindow) hooks.activateWindow();
  if (hooks.setModified) hooks.setModified(false);
  if (hooks.enableRevert) hooks.enableRevert(false);
  if (hooks.addRecentFile) hooks.addRecentFile(copy);
}

// The model goes into a new file beside the old one, which takes the old
// file's name only once it is complete and on disk: the name holds the old
// or the new version at every moment, and a failed save leaves the old file
// as it was and nothing else behind.
short SaveNative(FileSpec& copy, short type, short mode, const char* path) {
  if (InLinkLoop(path)) {
    Log::Warning(std::string("No new file can be written beside ") + path + ": it names a loop of links.");
    if (globals) globals->ErrorCode = kErrorNativeWriteFailed;
    ReportNativeFailure(copy, type, mode, true);
    return 0;
  }
  const short kind = type == kFileSaveDispatcherNativeText ? kModelStreamText : kModelStreamBinary;
  // The callback writes to the path it is handed, not to the target, and answers with an empty
  // string for success or the reason for failure.
  const std::string failure = WriteWholeFileAt(path, [&](const std::string& at) -> std::string {
    ModelStream* stream = ModelFileOpen(kind, kModelFileWrite, at.c_str(), nullptr, 1);
    if (!stream) return "it cannot be opened";
    return FILE_WriteNativeModel(copy, mode == kSaveSelection, stream, kind) ? std::string() : "a write failed";
  });
  if (failure.empty()) {
    // Text files, selections and backup copies are written without the document changing its file
    // or its modified state.
    if (type != kFileSaveDispatcherNativeText && (mode == kSaveDocument || mode == kSaveDocumentAs)) TakeNewFile(copy);
    return 1;
  }
  Log::Warning(std::string("The model could not be saved to ") + path + ": " + failure);
  // A code already set during the write is kept, since it tells more than the general one.
  if (globals && globals->ErrorCode == kErrorNone) globals->ErrorCode = kErrorNativeWriteFailed;
  ReportNativeFailure(copy, type, mode, false, failure);
  return 0;
}

}  // namespace

short FILE_NativeTypeForName(short type, const std::string& name) {
  if (type != kNativeBinary) return type;
  // Only the part after the last dot counts: "part.v2" looks up "v2". A name without a dot stays
  // binary.
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return type;
  return FILE_FindFileTypeByExtension(name.c_str() + dot + 1) == kFileSaveDispatcherNativeText
             ? kFileSaveDispatcherNativeText
             : type;
}

double FILE_VersionNumber(short code) { return HeaderVersionForSaveVersion(code); }

const char* FILE_TakeErrorText(short show) {
  // The returned pointer refers to this one string, so it holds only until a later call finds
  // another error; copy the text to keep it.
  static std::string text;
  const short code = globals ? globals->ErrorCode : kErrorNone;
  if (globals) globals->ErrorCode = kErrorNone;
  if (code == kErrorNone) return nullptr;
  // Used for any code that has no case below.
  std::uint32_t id = 799;
  switch (code) {
    case -34: id = 793; break;
    case -43: id = 794; break;
    case -45: id = 795; break;
    case -41: id = 796; break;
    case -39: id = 797; break;
    case -100: id = 798; break;
    default: break;
  }
  text = LanguageText(id);
  if (show) {
    Log::Error(text);
    ShowMessageBox(kMessageBoxInformation, text.c_str(), nullptr);
  }
  return text.c_str();
}

// The record is taken by value, so SaveNative clearing Untitled does not reach the caller's copy.
short FILE_SaveFile(FileSpec file, short type, short mode) {
  if (type == kFileTypeCatia) return ReportCatiaUnavailable();
  type = FILE_NativeTypeForName(type, file.Name());
  // The header values are set ahead of the dispatch because the writers are not given them as
  // arguments.
  ModelSetHeaderVersion(FILE_VersionNumber(FILE_GetSaveVersion()));
  const FileDocumentHooks& hooks = FILE_DocumentHooks();
  ModelSetHeaderName(hooks.userName ? hooks.userName() : nullptr);
  ModelSetHeaderTag(nullptr);
  // Lives until the function returns, so it also covers the failure message boxes.
  AutoSaveSuspension suspension;
  char path[kPathSize] = {};
  if (!file.GetFullPath(path, sizeof path)) {
    Log::Warning("The file's path is too long to save to.");
    return 0;
  }
  if (IsNative(type)) return SaveNative(file, type, mode, path);
  if (type == kRawTriangles) return FILE_ExportRawTriangles(file, mode);
  if (FileTypeHandler writer = FILE_TypeWriter(type)) return writer(file, mode);
  Log::Warning("No writer for file type " + std::to_string(type) + " is available yet: nothing was written.");
  return 0;
}
