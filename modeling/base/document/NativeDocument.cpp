#include "base/document/NativeDocument.h"

#include <memory>
#include <string>
#include <vector>

#include "base/document/DocumentLoad.h"
#include "base/document/FileDocumentHooks.h"
#include "base/document/FileHeaderBlocks.h"
#include "base/IString.h"
#include "base/LanguageText.h"
#include "base/LeftOutReports.h"
#include "base/LoadNotices.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/document/NativeFileKinds.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LayerNotify.h"
#include "cad_entities/core/LinkMgr.h"
#include "files/NativeModel.h"
#include "files/stream/ModelFile.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kTextRevertQuestion = 3482;
constexpr std::uint32_t kTextLeftOutCaption = 5980;
constexpr std::uint32_t kTextLeftOutLead = 5981;

// Tells the user what the load that just finished left out, if anything.
void ReportDrops() {
  const std::vector<LoadDrop> drops = TakeLoadDrops();
  if (drops.empty()) return;
  std::string text = LanguageText(kTextLeftOutLead);
  for (const LoadDrop& drop : drops) {
    text += "\n- " + LanguageText(drop.textId);
    if (!drop.detail.empty()) text += ": " + drop.detail;
    // One record kept unread is an entity the drawing does not show: every
    // line says how many.
    text += " (" + std::to_string(drop.count) + ")";
  }
  Log::Warning(text);
  NoteLeftOutReport(text);
  ShowMessageBox(kMessageBoxInformation, text.c_str(), LanguageText(kTextLeftOutCaption).c_str());
}

void ApplyOpened(const FileSpec& spec, const ModelHeaderBlocks& blocks, bool takeRecord) {
  if (takeRecord) CurrentFileSpec() = spec;
  FILE_ApplyHeaderBlocks(blocks);
}

// Removes the entities from the head of the list up to and including last.
void DeleteUpTo(EntData* last) {
  while (last && gEntList && gEntList->FirstEntity()) {
    EntData* entity = gEntList->FirstEntity();
    gEntList->Remove(gEntList->Head());
    LINK_RemoveLinks(entity, false, false);
    delete entity;
    if (entity == last) break;
  }
}

}  // namespace

short FILE_WriteNativeModel(const FileSpec&, bool selectedOnly, ModelStream* stream, short kind) {
  return FILE_WriteModel(selectedOnly, stream, kind);
}

short FILE_ReadNativeModel(FileSpec* spec, short fileType, short mode) {
  if (!spec) return 0;
  const bool wasEmpty = !gEntList || !gEntList->FirstEntity();
  ModelHeaderBlocks blocks;
  BeginLoadNotices();
  if (!FILE_ReadModel(spec, fileType, mode, &blocks)) {
    TakeLoadDrops();
    return 0;
  }
  ApplyOpened(*spec, blocks, !(mode == kOpenImport && !wasEmpty));
  ReportDrops();
  return 1;
}

void FILE_ClearDocument() {
  if (gUndo) gUndo->ClearAll();
  if (gLayers) gLayers->Reset(false, false);
  if (!gEntList) return;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) e->GetEnt()->Header.Selected = 0;
  gEntList->DeleteAll();
}

short FILE_RevertDocument(FileSpec spec) {
  AutoSaveSuspension suspension;
  const FileDocumentHooks& hooks = FILE_DocumentHooks();
  LocalString question(kTextRevertQuestion);
  if (!FILE_Ask(kMessageBoxOkCancel, question.c_str() ? question.c_str() : "", nullptr)) return 0;
  if (!gEntList) return 0;

  // The file is opened and its header read before anything of the document
  // goes: a file that cannot be read leaves the document as it is.
  char path[FileSpec::kTextSize * 2 + 2] = {};
  if (!spec.GetFullPath(path, sizeof path)) return 0;
  double version = kProgramFileVersion;
  spec.stream = ModelFileOpen(kModelStreamBinary, kModelFileRead, path, &version, 1);
  if (!spec.stream) {
    Log::Warning("Revert: the file cannot be opened as a model file; the document is kept.");
    return 0;
  }
  // The old entities stay until the file has been read, so that a failed
  // read, which removes what it added, leaves them. The file's layers go
  // into a table of their own, which replaces the document's only then.
  EntData* oldLast = gEntList->LastEntity();
  LayerClass* documentLayers = gLayers;
  std::unique_ptr<LayerClass> fileLayers;
  if (documentLayers) {
    fileLayers = std::make_unique<LayerClass>(false, false);
    gLayers = fileLayers.get();
  }
  ModelHeaderBlocks blocks;
  BeginLoadNotices();
  // Until the read is whole the document is the one it was.
  const DocumentLoadScope loading(false);
  const short ok = FILE_ReadModelBody(&spec, kModelStreamBinary, &blocks, version, kOpenNewDocument, 1);
  gLayers = documentLayers;
  if (ok) {
    if (documentLayers) {
      documentLayers->Swap(*fileLayers);
      NotifyLayerChange(kLayerCreated, true);
    }
    DeleteUpTo(oldLast);
    if (gUndo) gUndo->ClearAll();
    if (hooks.enableRevert) hooks.enableRevert(false);
    ApplyOpened(spec, blocks, true);
    if (hooks.activateWindow) hooks.activateWindow();
    if (hooks.setModified) hooks.setModified(false);
    if (hooks.refreshInterface) hooks.refreshInterface();
    ReportDrops();
  }
  TakeLoadDrops();
  if (hooks.interruptTool) hooks.interruptTool();
  return ok;
}
