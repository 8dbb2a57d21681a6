#include "windows/PathRequest.h"

#include <cstring>
#include <iterator>

#include "base/FileTables.h"
#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "plat/message_box.h"
#include "plat/path_request.h"
#include "plat/pump.h"
#include "plat/shell.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "windows/EventPump.h"
#include "windows/system/ProgramWindows.h"

namespace {

constexpr FolderID kConverterFolder = 21;
constexpr const char* kConverterProgram = "Brisel";
constexpr int kDrainLimit = 10000;

}  // namespace

void dispatchPeekOpenDlg() {
  plat::Msg msg;
  while (plat::PeekMessage(msg, plat::WM_PAINT, plat::WM_PAINT, true)) plat::DispatchMessage(msg);
}

bool RequestFilePath(FileDialog::PathRequest& request) {
  plat::PathRequestTexts texts;
  texts.mode = request.mode;
  texts.filters = request.filters;
  texts.extra = request.extra;
  texts.initialFolder = request.initialFolder;
  // The file-dialog program keeps its dialog above the main window by the
  // window system's number for it.
  texts.owner = static_cast<long>(plat::NativeWindowId(FrameWindow()));
  texts.proposedName = request.proposedName;
  std::string answer;
  const plat::PathRequestResult result = plat::RequestPath(request.program, texts, answer, dispatchPeekOpenDlg);
  request.answer = result == plat::PathRequestResult::Answered ? answer : std::string();
  if (result == plat::PathRequestResult::Answered || result == plat::PathRequestResult::Cancelled) return true;
  Log::Warning(kNoFileDialog);
  plat::MessageBox(0, kNoFileDialog, "", plat::MB_OK | plat::MB_ICONINFORMATION);
  return false;
}

void DrainEventQueue() {
  GetNextEvent(nullptr, nullptr, nullptr, nullptr, nullptr, kPollMode);
  if (!globals) return;
  globals->EventQueueIdle = 0;
  for (int i = 0; i < kDrainLimit && !globals->EventQueueIdle; ++i)
    GetNextEvent(nullptr, nullptr, nullptr, nullptr, nullptr, kPollMode);
  globals->EventQueueIdle = 0;
}

void InstallPathRequest() { FileDialog::SetPathRequester(RequestFilePath, DrainEventQueue); }

namespace {

// A field's text up to its NUL, at most the 1023 bytes it holds.
std::string FieldText(const char (&field)[1024]) { return std::string(field, ::strnlen(field, sizeof field - 1)); }

}  // namespace

extern "C" int xGetPath(plat::PathRequestRecord* record, const std::int32_t* owner) {
  if (!record) return -1;
  std::memset(record->reply, 0, sizeof record->reply);
  plat::PathRequestTexts texts;
  texts.mode = record->mode;
  texts.filters = FieldText(record->filterText);
  texts.extra = FieldText(record->auxText);
  texts.initialFolder = FieldText(record->initialFolder);
  texts.owner = owner ? *owner : 0;
  if (record->mode == 'S') texts.proposedName = FieldText(record->fileName);
  std::string answer;
  const plat::PathRequestResult result =
      plat::RequestPath(FieldText(record->helperPath), texts, answer, dispatchPeekOpenDlg);
  if (result == plat::PathRequestResult::NoSocket) return -1;
  if (result != plat::PathRequestResult::Answered) answer.clear();
  std::memcpy(record->reply, answer.data(), answer.size());
  return static_cast<int>(answer.size()) + 1;
}

std::vector<std::string> ParasolidConverterArguments(const std::string& path, int versionIndex, bool flag) {
  static constexpr const char* kCodes[] = {"70", "71", "80", "90", "91", "100", "101", "110", "111", "120"};
  const bool known = versionIndex >= 0 && versionIndex < static_cast<int>(std::size(kCodes));
  return {path, known ? kCodes[versionIndex] : "110", flag ? "1" : "0"};
}

bool LaunchParasolidConverter(const std::string& path, int versionIndex, bool flag) {
  const std::string program = FILE_GetFolderPath(kConverterFolder, kConverterProgram);
  if (!plat::StartProgram(program, ParasolidConverterArguments(path, versionIndex, flag))) {
    Log::Warning("The solid-model converter " + program + " could not be started.");
    return false;
  }
  return true;
}
