// Layouts: model files kept in the Layouts folders and merged into the
// current document, as the title-block command does with the layout a title
// block names.
#include <cstdio>
#include <string>

#include "base/document/FileCommands.h"
#include "base/document/FileDocumentHooks.h"
#include "base/document/FileHeaderBlocks.h"
#include "base/CLocaleNumbers.h"
#include "base/FileSpec.h"
#include "base/FolderList.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/document/NativeFileKinds.h"
#include "base/msglog.h"
#include "cad_entities/core/EntList.h"
#include "files/ModelHeaderBlocks.h"
#include "files/NativeModel.h"
#include "files/stream/ModelFile.h"
#include "undo/UndoManager.h"

namespace {

constexpr FolderID kLayoutsFolder = 1;
constexpr std::uint32_t kTextCannotRead = 4113;
constexpr std::uint32_t kTextNewerFile = 3768;
constexpr std::uint32_t kTextMissing = 812;
constexpr std::uint32_t kTextUndoImport = 770;

void Refuse(const std::string& text, const std::string& caption) {
  Log::Warning(caption + ": " + text);
  ShowMessageBox(kMessageBoxInformation, text.c_str(), caption.c_str());
}

}  // namespace

short FILE_ReadLayoutEntities(const char* name, ModelHeaderBlocks* blocks) {
  const std::string layout = name ? name : "";
  if (!gEntList || !gUndo) {
    Log::Warning("A layout can only be merged into an open document.");
    return 0;
  }
  std::string path;
  const zolFolder folder(kLayoutsFolder, "", "", 1, kSearchAll);
  if (layout.empty() || !folder.Find(layout, path)) {
    AssertFailed("folder.GetFullName(name, fullname)", __FILE__, __LINE__);
    Refuse(LanguageText(kTextMissing), layout);
    return 0;
  }

  AutoSaveSuspension suspension;
  // The file's own header tells its version: a layout from a newer program
  // is refused before anything of it is read.
  double version = 0;
  ModelStream* stream = ModelFileOpen(kModelStreamBinary, kModelFileRead, path.c_str(), &version, 1);
  if (!stream) {
    Refuse(LanguageText(kTextCannotRead), layout);
    return 0;
  }
  if (version > kProgramFileVersion + kVersionTolerance) {
    ModelFileClose(stream, kModelStreamBinary);
    char versions[64];
    CFormat(versions, sizeof versions, " (%.2f / %.2f)", version, kProgramFileVersion);
    Refuse(LanguageText(kTextCannotRead), LanguageText(kTextNewerFile) + versions);
    return 0;
  }

  FileSpec spec(path.c_str());
  spec.stream = stream;
  ModelHeaderBlocks read;
  // A layout that cannot be read whole leaves nothing behind; the reader
  // says which file and why.
  return FILE_ReadModelBody(&spec, kModelStreamBinary, blocks ? blocks : &read, version, kOpenImport, 1) ? 1 : 0;
}

short FILE_MergeLayoutFile(const char* name) {
  const std::string layout = name ? name : "";
  if (!gEntList || !gUndo) {
    Log::Warning("A layout can only be merged into an open document.");
    return 0;
  }
  EntData* marker = gEntList->LastEntity();
  ModelHeaderBlocks blocks;
  if (!FILE_ReadLayoutEntities(name, &blocks)) return 0;
  const std::string group = LanguageText(kTextUndoImport) + " " + layout;
  gUndo->BeginGroup(group.c_str(), 1);
  for (EntListElement* e = gEntList->NextAfter(marker); e; e = e->Next()) gUndo->RecordCreate(e->GetEnt(), 0);
  gUndo->CloseGroup();

  // Background, zoom and spin; the layout's window size is not taken.
  FILE_ApplyHeaderBlocks(blocks);
  const FileDocumentHooks& hooks = FILE_DocumentHooks();
  if (hooks.refreshInterface) hooks.refreshInterface();
  return 1;
}
