/*
 * Runs an import or export through a file filter while the automatic backup is held. An export
 * proposes a name, lets the user change it, then writes either one file or one per selected
 * object, each followed by the line end rewrite where it applies. The held backup and the borrowed
 * selection are guard objects whose destructors undo them on every way out.
 */
#include "dialogs/ImportExportRun.h"

#include <vector>

#include "base/FileSpec.h"
#include "base/LanguageText.h"
#include "base/document/FileDialog.h"
#include "base/document/FileDocumentHooks.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "files/filters/ObjectFileNames.h"
#include "files/filters/zolFileFilterC.h"
#include "preferences/FilePrefs.h"
#include "preferences/PrefsMgr.h"

namespace {

constexpr std::uint32_t kNoNameText = 605;
constexpr int kObjectNameSize = 65;

// One change counted towards the automatic backup, which waits until the
// filter is done.
class HeldBackup {
 public:
  HeldBackup() {
    if (PrefsMgr* prefs = PrefsMgr::Get()) prefs->filePrefs.CheckAutoSave();
    // The guard's own address identifies the hold, and the destructor passes the same one; a copy
    // would resume a hold it never made.
    FILEPREFS_SuspendAutoSave(this);
  }
  ~HeldBackup() { FILEPREFS_ResumeAutoSave(this); }
  HeldBackup(const HeldBackup&) = delete;
  HeldBackup& operator=(const HeldBackup&) = delete;
};

std::string ObjectName(EntData& entity) {
  char name[kObjectNameSize] = {};
  const char* got = entity.GetName(name, sizeof name);
  // An entity without a name of its own, or with an empty one, falls back to its default name.
  if (got && *got) return got;
  got = entity.GetDefaultName(name, sizeof name, 1);
  return got ? got : "";
}

// The selection taken from the entities and given back when it goes.
class TakenSelection {
 public:
  TakenSelection() {
    if (!gEntList) return;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      EntData* entity = e->GetEnt();
      if (!entity || !entity->Header.Selected) continue;
      entities_.push_back(entity);
      // Cleared only after the entity is remembered, so the destructor can mark exactly those that
      // were selected.
      entity->Header.Selected = 0;
    }
  }
  ~TakenSelection() {
    for (EntData* entity : entities_) entity->Header.Selected = 1;
  }
  TakenSelection(const TakenSelection&) = delete;
  TakenSelection& operator=(const TakenSelection&) = delete;
  const std::vector<EntData*>& Entities() const { return entities_; }

 private:
  std::vector<EntData*> entities_;
};

}  // namespace

std::string ProposedExportName(const char* extension) {
  std::string name = CurrentFileSpec().Name();
  const std::size_t dot = name.rfind('.');
  // Only the last dot counts: "part.v2.abc" becomes "part.v2". A name that is nothing but an
  // extension becomes empty and takes the text for unnamed documents.
  if (dot != std::string::npos) name.resize(dot);
  if (name.empty()) name = LanguageText(kNoNameText);
  return name + "." + (extension ? extension : "");
}

std::int16_t ExportWithLineEnds(zolFileFilterC& filter, FileSpec& file, const char* lineEnd) {
  const std::int16_t written = filter.Export(file);
  char path[FileSpec::kTextSize * 2 + 2] = {};
  // Line ends are touched only after a successful export, when the filter's flag is set and the
  // caller gave line ends; a null lineEnd leaves the file as the filter wrote it.
  if (written && filter.GetFlag() && lineEnd && file.GetFullPath(path, sizeof path))
    filter.FixLineEndings(path, lineEnd, true);
  return written;
}

int ExportEachSelected(zolFileFilterC& filter, const FileSpec& chosen, const char* lineEnd) {
  // Taken before anything is written: from here nothing in the list is selected, and the loop
  // selects one object at a time, so each export finds a single selected object.
  const TakenSelection selection;
  ObjectFileNamer names(ObjectFileBase(chosen.Name(), filter.GetExtension()), filter.GetExtension());
  const std::int16_t modeFlag = filter.modeFlag;
  filter.modeFlag = 1;  // each file holds its object alone
  int written = 0;
  for (EntData* entity : selection.Entities()) {
    // Skipped before a name is asked for, so a decal uses up none.
    if (entity->Header.Kind == EntKind::kRenderDecal) continue;
    entity->Header.Selected = 1;
    FileSpec file(chosen.Folder().c_str(), names.Next(ObjectName(*entity)).c_str());
    if (ExportWithLineEnds(filter, file, lineEnd)) ++written;
    entity->Header.Selected = 0;
  }
  // The filter belongs to the caller, who gets it back with the mode it came with.
  filter.modeFlag = modeFlag;
  return written;
}

std::int16_t RunDialogImport(zolFileFilterC& filter) {
  const HeldBackup held;
  // The answer is computed before held is destroyed, so the backup stays suspended for the whole
  // import.
  return filter.Import(nullptr);
}

std::int16_t RunDialogExport(zolFileFilterC& filter, bool eachObject, const char* lineEnd) {
  const HeldBackup held;
  FileSpec file(CurrentFileSpec().Folder().c_str(), ProposedExportName(filter.GetExtension()).c_str());
  if (!FileDialog::Save(filter.GetTypeId(), file)) return 0;
  // The count becomes a plain yes or no: one file written is enough for 1, and an empty selection
  // gives 0.
  if (eachObject) return ExportEachSelected(filter, file, lineEnd) > 0 ? 1 : 0;
  return ExportWithLineEnds(filter, file, lineEnd);
}
