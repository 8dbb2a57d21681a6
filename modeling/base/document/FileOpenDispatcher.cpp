#include "base/document/FileOpenDispatcher.h"

#include <cmath>
#include <memory>
#include <string>

#include "acis/AcisReport.h"
#include "base/document/DocumentLoad.h"
#include "base/document/FileDocumentHooks.h"
#include "base/document/FileExchangeTypes.h"
#include "base/document/NativeDocument.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/document/NativeFileKinds.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LayerNotify.h"
#include "cad_entities/curves/SplineImport.h"
#include "cad_entities/surfaces/PointGridImport.h"
#include "display/view/ModelWindowData.h"
#include "files/CatiaFiles.h"
#include "files/stream/ModelFile.h"
#include "undo/UndoManager.h"

namespace {

constexpr short kFileOpenDispatcherNativeText = 2;
constexpr short kSplineText = 15;
constexpr short kSurfaceGrid = 44;
constexpr short kFileOpenDispatcherModeImport = 102;
constexpr double kFrameTolerance = 1e-6;

// Missing and read-only native files; false when the open must not go on.
bool CheckNativeFile(FileSpec& file, short mode) {
  bool readOnly = false;
  if (!file.Exists(&readOnly)) {
    ShowMessageBox(kMessageBoxInformation, LanguageText(812).c_str(), LanguageText(813).c_str());
    return false;
  }
  file.OpenedReadOnly = 0;
  if (readOnly && mode != kFileOpenDispatcherModeImport) {
    const std::string question = LanguageText(814) + "!!" + LanguageText(815);
    if (!FILE_Ask(kMessageBoxQuestion, question.c_str(), LanguageText(803).c_str())) return false;
    file.OpenedReadOnly = 1;
  }
  return true;
}

// The file's whole name: Undo and Redo say which import they take back.
std::string ImportGroupName(const FileSpec& file) { return LanguageText(770) + " " + file.Name(); }

// A new document unless the current one exists and is empty; opened tells
// whether a window was opened for the file.
bool PrepareDocument(bool* opened = nullptr) {
  if (opened) *opened = false;
  const FileDocumentHooks& hooks = FILE_DocumentHooks();
  if (!gEntList || gEntList->FirstEntity()) {
    if (!hooks.openNewDocument || !hooks.openNewDocument() || !gEntList) {
      Log::Warning("No new document could be opened for the file.");
      return false;
    }
    if (opened) *opened = true;
  }
  return true;
}

// What an import changes besides its entities, which the reader removes
// itself when it fails: the layer table, the views, the PDF options and the
// page setup. A failed import puts them back as they were.
class DocumentTables {
 public:
  DocumentTables() : views_(CurrentDocumentViews()), pdf_(CurrentPdfOptions()), page_(CurrentPageSetup()) {
    if (!gLayers) return;
    layers_ = std::make_unique<LayerClass>(false, false);
    layers_->CopyFrom(*gLayers);
  }
  void Restore() {
    CurrentDocumentViews() = views_;
    CurrentPdfOptions() = pdf_;
    CurrentPageSetup() = page_;
    if (!gLayers || !layers_) return;
    gLayers->Swap(*layers_);
    NotifyLayerChange(kLayerCreated, true);
  }

 private:
  std::unique_ptr<LayerClass> layers_;
  DocumentViews views_;
  WindowPdfOptions pdf_;
  PageSetup page_;
};

// An image file opened is placed as a picture in the current document (a
// new one when there is none); the document keeps its own file.
short OpenPicture(const FileSpec& file) {
  const FileDocumentHooks& hooks = FILE_DocumentHooks();
  if (!hooks.placePicture) {
    Log::Warning("Pictures cannot be placed: " + file.Name() + " was not opened.");
    return 0;
  }
  if (!file.Exists()) {
    ShowMessageBox(kMessageBoxInformation, LanguageText(812).c_str(), LanguageText(813).c_str());
    return 0;
  }
  if (!gEntList && !PrepareDocument()) return 0;
  return hooks.placePicture(file) ? 1 : 0;
}

// A native model is read in the form its content shows, whatever its name
// says: a text model named ".txt" or a binary one named ".asc" opens all
// the same.
short NativeTypeByContent(const FileSpec& file, short type) {
  if (type != kNativeBinary && type != kFileOpenDispatcherNativeText && type != kNativeOldExtension) return type;
  char path[FileSpec::kTextSize * 2 + 2] = {};
  if (!file.GetFullPath(path, sizeof path)) return type;
  const short form = ModelFileFormOf(path);
  if (form == kModelStreamText) return kFileOpenDispatcherNativeText;
  if (form == kModelStreamBinary && type == kFileOpenDispatcherNativeText) return kNativeBinary;
  return type;
}

short ReadByType(FileSpec& file, short type, short mode) {
  switch (type) {
    case kNativeBinary:
    case kNativeOldExtension:
      return FILE_ReadNativeModel(&file, type, mode);
    case kFileOpenDispatcherNativeText:
      return FILE_ReadNativeModel(&file, type, mode);
    case kSplineText:
      return ImportSplineFile(&file);
    case kSurfaceGrid:
      return ImportPointGridSurface(&file);
    default:
      if (FileTypeHandler reader = FILE_TypeReader(type)) return reader(file, mode);
      Log::Warning("No reader for file type " + std::to_string(type) + " is available yet: nothing was read.");
      return 0;
  }
}

// A file that is not the document's own (the text form, a spline file)
// leaves the window untitled, so that a later Save cannot write over it;
// one that is becomes the document's file, however it was chosen.
void FinishOpen(const FileSpec& file, bool ownFile) {
  const FileDocumentHooks& hooks = FILE_DocumentHooks();
  FileSpec record = file;
  record.Untitled = 0;
  if (!ownFile) {
    record = FileSpec();
    record.Untitled = 1;
  }
  if (FileSpec* window = hooks.windowFile ? hooks.windowFile() : nullptr) *window = record;
  if (!ownFile && hooks.nameUntitledDocument) hooks.nameUntitledDocument(file.Name());
  CurrentFileSpec() = record;
  if (hooks.setModified) hooks.setModified(false);
}

}  // namespace

bool IsGlobalWorkFrame(const double origin[3], const double x[3], const double y[3], const double z[3]) {
  const double expected[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const double* actual[4] = {origin, x, y, z};
  for (int v = 0; v < 4; ++v)
    for (int c = 0; c < 3; ++c)
      if (!(std::fabs(actual[v][c] - expected[v][c]) < kFrameTolerance)) return false;
  return true;
}

short FILE_OpenFile(FileSpec& file, short type, short mode) {
  AutoSaveSuspension suspension;
  // Items of the file the kernel refuses are told in one box after the read.
  AcisReportGathering gathered;
  Log::Info("Opening " + file.Folder() + file.Name() + " (type " + std::to_string(type) + ", mode " +
            std::to_string(mode) + ")");
  // A damaged file makes its reader repeat a complaint for every record.
  const Log::RepeatLimit repeats;
  const FileDocumentHooks& hooks = FILE_DocumentHooks();
  if (type == kOpenedPictureType) return OpenPicture(file);
  // Before any window is opened or document touched for it.
  if (type == kFileTypeCatia) return ReportCatiaUnavailable();
  type = NativeTypeByContent(file, type);
  const bool native = type == kNativeBinary || type == kNativeOldExtension;
  if (native && !CheckNativeFile(file, mode)) return 0;
  if (type == kFileOpenDispatcherNativeText && !file.Exists()) {
    ShowMessageBox(kMessageBoxInformation, LanguageText(812).c_str(), LanguageText(813).c_str());
    return 0;
  }

  if (mode == kFileOpenDispatcherModeImport) {
    if (!gEntList || !gUndo) {
      Log::Warning("A file can only be imported into an open document.");
      return 0;
    }
    // The undo history, redo included, changes only for an import that
    // succeeded.
    EntData* marker = gEntList->LastEntity();
    DocumentTables tables;
    const DocumentLoadScope loading(false);
    const short result = ReadByType(file, type, mode);
    if (result) {
      gUndo->BeginGroup(ImportGroupName(file).c_str(), 1);
      for (EntListElement* e = gEntList->NextAfter(marker); e; e = e->Next()) gUndo->RecordCreate(e->GetEnt(), 0);
      gUndo->CloseGroup();
    } else {
      tables.Restore();
    }
    if (hooks.refreshInterface) hooks.refreshInterface();
    return result;
  }

  if (hooks.beforeOpen) hooks.beforeOpen();
  bool opened = false;
  if (!PrepareDocument(&opened)) return 0;
  // A file that cannot be read leaves the document that was to take it as
  // it was: a window opened for the file goes again; the empty one that was
  // to take it gets its tables back and keeps its name and modified state.
  DocumentTables tables;
  // A model brings its own layers; other files are read onto the default
  // ones.
  if (gLayers) gLayers->Reset(!native && type != kFileOpenDispatcherNativeText, false);
  // The document holds no entity before the read: it was made for the file.
  const DocumentLoadScope loading(true);
  const short read = ReadByType(file, type, mode);
  if (!read) {
    if (opened && hooks.closeCurrentDocument)
      hooks.closeCurrentDocument();
    else
      tables.Restore();
    if (hooks.activateWindow) hooks.activateWindow();
    if (hooks.refreshInterface) hooks.refreshInterface();
    return 0;
  }
  // The document takes only a binary model as its own file: a text-form,
  // spline, grid or exchange file opens as an untitled document, so that a
  // Save writes a model elsewhere instead of over the file that was read.
  FinishOpen(file, native);
  if (hooks.activateWindow) hooks.activateWindow();
  if (hooks.refreshInterface) hooks.refreshInterface();
  const short result = type == kSplineText ? 0 : read;
  if (result && native) {
    if (hooks.addRecentFile) hooks.addRecentFile(file);
    if (FILE_NetFileSharing() && !file.OpenedReadOnly) file.SetReadOnly(true);
  }
  return result;
}

void FILE_OpenFileRecord(FileSpec file, std::int8_t type) {
  AutoSaveSuspension suspension;
  file.Untitled = 0;
  FILE_OpenFile(file, type, 103);
}
