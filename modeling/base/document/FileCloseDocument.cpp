// Closing the current document: the question whether to save its changes,
// then the teardown of its undo history, entities, layers, views and work
// plane.
#include "base/DocumentVariables.h"
#include "base/document/FileCommands.h"
#include "base/document/FileDocumentHooks.h"
#include "base/Log.h"
#include "base/document/NativeFileKinds.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/SelectSet.h"
#include "display/view/ModelWindowData.h"
#include "undo/UndoManager.h"

namespace {

constexpr short kSaveDocumentMode = 1;

int AskSaveChanges(const FileSpec& spec) {
  const FileDocumentHooks& hooks = FILE_DocumentHooks();
  if (hooks.askSaveChanges) return hooks.askSaveChanges(spec);
  Log::Warning("No one can be asked whether to save the changes: the document stays open.");
  return kSaveAnswerCancel;
}

// Empties the document in the order its parts depend on one another: undo
// may still hold entities that the list no longer does.
void TearDownDocument() {
  // The selection outlives the document: no record may name its entities.
  if (gSelect) gSelect->ForgetAll();
  if (gUndo) gUndo->ClearAll();
  if (gEntList) {
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) e->GetEnt()->Header.Selected = 0;
    gEntList->DeleteAll();
  }
  if (gLayers) gLayers->Reset(false, false);
  CurrentDocumentViews() = DocumentViews{};

  const FileDocumentHooks& hooks = FILE_DocumentHooks();
  if (hooks.releaseDocument) {
    hooks.releaseDocument();
  } else {
    gUndo = nullptr;
    gEntList = nullptr;
    gLayers = nullptr;
    gWorkPlane = nullptr;
    gVarList = nullptr;
  }
}

}  // namespace

short FILE_CloseDocument() {
  if (globals && globals->Modified) {
    const short before = globals->CurDrawWindow;
    const int answer = AskSaveChanges(CurrentFileSpec());
    // Another document became current meanwhile: the answer was not about it.
    if (!globals || globals->CurDrawWindow != before) return 0;
    if (answer != kSaveAnswerYes && answer != kSaveAnswerNo) return 0;
    // A failed save keeps the document open: its changes would be lost otherwise.
    if (answer == kSaveAnswerYes && !FILE_SaveDocument(kNativeBinary, kSaveDocumentMode)) return 0;
  }
  TearDownDocument();
  return 1;
}

short FILE_DiscardDocument() {
  TearDownDocument();
  if (globals) globals->Modified = 0;
  return 1;
}
