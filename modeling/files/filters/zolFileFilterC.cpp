/*
 * Supplies the default behaviour that concrete filters override: capability flags, file choice,
 * and import and export through the dispatchers. The options page methods do nothing here except
 * record the direction, which derived filters rely on.
 */
#include "files/filters/zolFileFilterC.h"

#include <cstring>

#include "base/LanguageText.h"
#include "base/document/FileDialog.h"
#include "base/document/FileOpenDispatcher.h"
#include "base/document/FileSaveDispatcher.h"
#include "files/FileSaveHelpers.h"
#include "files/filters/FilterPage.h"
#include "files/filters/LineEndings.h"
#include "files/filters/RenderDependents.h"

namespace {

constexpr std::uint32_t kDefaultFileNameText = 605;
constexpr short kOpenNew = 101;
constexpr short kOpenInsert = 102;

// Cuts to fit and always ends the text: a 33-byte description keeps 32 characters. strncpy alone
// leaves no end mark on a full buffer. Null counts as empty.
void CopyCut(char* out, std::size_t size, const char* text) {
  if (!text) text = "";
  std::strncpy(out, text, size - 1);
  out[size - 1] = '\0';
}

}  // namespace

// The page is only pointed to, not owned, and may be null.
zolFileFilterC::zolFileFilterC(FilterPage* page, std::int16_t typeId, const char* description,
                               const char* extension, std::int16_t canImport, std::int16_t canExport,
                               std::int16_t textOutput)
    : page_(page), typeId_(typeId), canImport_(canImport), canExport_(canExport), textOutput_(textOutput) {
  CopyCut(description_, sizeof description_, description);
  CopyCut(extension_, sizeof extension_, extension);
}

std::int16_t zolFileFilterC::GetTypeId() { return typeId_; }

const char* zolFileFilterC::GetDescription(bool forImport) {
  // Asks the virtual methods, so an override such as one that waits for a writer also decides the
  // listing.
  if (forImport ? CanImport() : CanExport()) return description_;
  return nullptr;
}

bool zolFileFilterC::CanImport() { return canImport_ != 0; }
bool zolFileFilterC::CanExport() { return canExport_ != 0; }
std::int16_t zolFileFilterC::GetFlag() { return textOutput_; }

bool zolFileFilterC::TakeImportFile(FileSpec* given, FileSpec& file, std::int16_t type) {
  // A given file is taken as it is, without a dialog; otherwise the dialog starts with a default
  // name and this filter's extension.
  if (given) {
    file = *given;
    return true;
  }
  const std::string name = LanguageText(kDefaultFileNameText) + "." + extension_;
  file = FileSpec(nullptr, name.c_str());
  return FileDialog::Open(file, type);
}

std::int16_t zolFileFilterC::Import(FileSpec* given) {
  FileSpec file;
  if (!TakeImportFile(given, file, GetTypeId())) return 0;
  return FILE_OpenFile(file, GetTypeId(), modeFlag ? kOpenInsert : kOpenNew);
}

std::int16_t zolFileFilterC::Export(FileSpec& file) {
  // Render decals and properties hanging on the selection go with it.
  RenderDependentsSelection dependents;
  // Here -1 stands for the whole model; a nonzero modeFlag gives 3, the selection.
  const std::int16_t set = FilterExportSet(modeFlag, -1);
  FILE_CollectExportEntities(set, true);
  const std::int16_t result = FILE_SaveFile(file, GetTypeId(), set);
  // Undoes the collection above, whatever the save returned.
  FILE_CollectExportEntities(set, false);
  return result;
}

std::int16_t zolFileFilterC::FixLineEndings(const char* path, const char* lineEnd, bool force) {
  // IGES files are flagged to the rewriter, using the virtual type id.
  return RewriteLineEnds(path, lineEnd, force, GetTypeId() == kFileTypeIges) ? 1 : 0;
}

std::int16_t zolFileFilterC::CreateOptionsPage(bool forImport) {
  pageForImport_ = forImport ? 1 : 0;
  return 0;
}

bool zolFileFilterC::HideOptionsPage() { return true; }
void zolFileFilterC::HandleOptionsEvent(int, int) {}
void zolFileFilterC::SaveOptions() {}
void zolFileFilterC::LoadOptions() {}

// Callers take an empty path as "no settings" and skip loading and saving.
std::string zolFileFilterC::SettingsFilePath() const { return page_ ? page_->SettingsFilePath() : std::string(); }
