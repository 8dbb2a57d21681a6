#include "files/FileSaveHelpers.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <vector>

#include "acis/AcisFacets.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/zolList.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "drafting/PolygonLines.h"
#include "files/ReplacedFile.h"
#include "files/stream/ModelStream.h"

namespace {

constexpr std::int16_t kSelectionOnly = 3;
constexpr int kTextRawTrianglesCaption = 4127;
constexpr int kTextRawBodies = 4128;
constexpr int kTextRawFacets = 4129;
constexpr std::int16_t kPolygonLinesBefore = 9;
constexpr std::uint8_t kOutlinePolygonSubtype = 13;
constexpr std::uint8_t kTowardsSource = 2;

std::vector<EntData*>& RememberedSelection() {
  static std::vector<EntData*> remembered;
  return remembered;
}

// The entity and, through its links towards its sources, everything it
// needs; each entity once.
void SelectWithLinks(EntData* entity, std::unordered_set<EntData*>& seen) {
  if (!entity || !seen.insert(entity).second) return;
  entity->Header.Selected = 1;
  for (LinkRecord* r = entity->Links; r; r = r->next)
    if (r->direction == kTowardsSource) SelectWithLinks(r->other, seen);
}

}  // namespace

std::int16_t FILE_CollectEntitiesToWrite(std::int16_t version, EntListClass* output) {
  if (!gEntList || !output) return 0;
  std::int16_t count = 0;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    ++count;
    // Older versions have no outline polygon: its lines stand in for it.
    if (version < kPolygonLinesBefore && entity->Header.Kind == EntKind::kPolygon &&
        entity->Header.SubType == kOutlinePolygonSubtype && !entity->Links && !entity->Header.Deleted) {
      PolygonToLineList(entity, output);
      continue;
    }
    output->Append(entity);
  }
  return count;
}

void FILE_CollectExportEntities(std::int16_t which, bool begin) {
  std::vector<EntData*>& remembered = RememberedSelection();
  if (!gEntList) return;
  if (begin) {
    remembered.clear();
    if (which == kSelectionOnly) {
      std::vector<EntData*> selected;
      for (EntListElement* e = gEntList->Head(); e; e = e->Next())
        if (e->GetEnt()->Header.Selected) selected.push_back(e->GetEnt());
      remembered = selected;
      std::unordered_set<EntData*> seen;
      for (EntData* entity : selected) SelectWithLinks(entity, seen);
    } else {
      for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
        EntData* entity = e->GetEnt();
        if (entity->Header.Selected) remembered.push_back(entity);
        entity->Header.Selected = 1;
      }
    }
    return;
  }
  // The remembered entities still in the list are selected again: the list
  // is walked once, not once for each of them.
  const std::unordered_set<EntData*> selected(remembered.begin(), remembered.end());
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    e->GetEnt()->Header.Selected = selected.count(e->GetEnt()) ? 1 : 0;
}

short FILE_ExportRawTriangles(FileSpec spec, std::int16_t which) {
  if (!gEntList) return 0;
  zolList entities;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    if (!entity->IsVisible() || (which == kSelectionOnly && !entity->Header.Selected)) continue;
    entities.Add(entity);
  }
  // The facets take the file's name only once they are all written.
  int bodies = 0, facets = 0;
  const std::string failure = WriteReplacingFile(spec, "w", [&](std::FILE* out) {
    facets = WriteRawFacetFile(&entities, out, &bodies);
    return std::ferror(out) == 0;
  });
  if (!failure.empty()) {
    ReportFileNotCreated(spec, failure, kTextRawTrianglesCaption);
    return 0;
  }
  char text[256];
  std::snprintf(text, sizeof text, "%s = %4ld\n%s = %4ld", LanguageText(kTextRawBodies).c_str(),
                static_cast<long>(bodies), LanguageText(kTextRawFacets).c_str(), static_cast<long>(facets));
  ShowMessageBox(kMessageBoxInformation, text, LanguageText(kTextRawTrianglesCaption).c_str());
  return 1;
}

char* FILE_GetBaseName(const FileSpec& spec, char* buffer, int size) {
  if (!buffer || size <= 0) return nullptr;
  if (!spec.GetName(buffer, size)) {
    buffer[0] = '\0';
    return buffer;
  }
  if (char* dot = std::strrchr(buffer, '.')) *dot = '\0';
  return buffer;
}

bool FILE_WriteRawBytes(ModelStream* stream, int length, const void* bytes) {
  if (length > 0) ModelWriteBlock(stream, kModelStreamRaw, bytes, length);
  return true;
}

bool FILE_ReadRawBytes(ModelStream* stream, int length, void* buffer) {
  if (length == 0) return true;
  return ModelReadBlock(stream, kModelStreamRaw, buffer, length) != 0;
}
