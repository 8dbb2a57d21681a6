#include "base/document/CatalogParts.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "acis/TopologyIds.h"
#include "base/LanguageText.h"
#include "base/document/FileDocumentHooks.h"
#include "base/document/NativeFileKinds.h"
#include "base/document/PartScript.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/solids/SolidClass.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kTextChangePart = 3656;
constexpr int kUndoRemove = 5;

// The catalog hands each script over once.
short Done(const char* path, short result) {
  DeleteHandedOverFile(path);
  return result;
}

std::unique_ptr<EntData> BuildPart(const char* path, const char* name) {
  PartScript_Reset();
  if (!PartScript_Read(path, nullptr)) {
    PartScript_Reset();
    return nullptr;
  }
  return PartScript_Finish(name ? name : "", false);
}

void StoreTexts(EntData* part, const char* key, const char* protocol) {
  SolidClass* solid = dynamic_cast<SolidClass*>(part);
  if (!solid) return;
  if (key) solid->catalogKey() = key;
  if (protocol) solid->catalogProtocol() = protocol;
}

}  // namespace

void DeleteHandedOverFile(const char* path) {
  struct stat info {};
  if (path && *path && lstat(path, &info) == 0 && (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)))
    std::remove(path);
}

bool PlaceNewPart(std::unique_ptr<EntData> part) {
  if (!part || !gEntList || !gUndo || !gEntList->Append(part.get())) return false;
  EntData* placed = part.release();
  gUndo->BeginGroup(LanguageText(kTextInsertPart).c_str(), 1);
  gUndo->RecordCreate(placed, 0);
  gUndo->CloseGroup();
  const FileDocumentHooks& hooks = FILE_DocumentHooks();
  if (hooks.fitView) hooks.fitView();
  if (hooks.refreshInterface) hooks.refreshInterface();
  return true;
}

EntData* FindCatalogSolid(const char* key) {
  if (!gEntList || !key || !*key) return nullptr;
  for (EntData* entity = gEntList->FirstEntity(); entity;) {
    if (!entity->Header.Deleted)
      if (SolidClass* solid = dynamic_cast<SolidClass*>(entity); solid && solid->catalogKey() == key) return solid;
    EntListElement* next = gEntList->NextAfter(entity);
    entity = next ? next->GetEnt() : nullptr;
  }
  return nullptr;
}

short InsertPartFromScript(const char* path, const char* key, const char* protocol, const char* name) {
  if (!gEntList || !gUndo || !path || !*path) return Done(path, 0);
  std::unique_ptr<EntData> part = BuildPart(path, name);
  if (!part) return Done(path, 0);
  StoreTexts(part.get(), key, protocol);
  return Done(path, PlaceNewPart(std::move(part)) ? 1 : 0);
}

short ChangePartFromScript(const char* path, const char* key, const char* protocol, const char* name) {
  if (!gEntList || !gUndo || !path || !*path) return Done(path, 0);
  // The old part is looked up first: a key the drawing does not hold
  // builds nothing.
  EntData* old = FindCatalogSolid(key);
  if (!old) return Done(path, 0);
  std::unique_ptr<EntData> built = BuildPart(path, name);
  if (!built || !gEntList->Append(built.get())) return Done(path, 0);
  EntData* made = built.release();

  gUndo->BeginGroup(LanguageText(kTextChangePart).c_str(), 1);
  gUndo->RecordReplace(old, made);
  LINK_ReplaceEntity(old, made);
  for (std::int16_t kind : {kIdFaces, kIdEdges}) {
    std::vector<int> ids;
    GetEntityTopologyIds(old, kind, ids);
    if (!ids.empty()) ApplyEntityTopologyIds(made, kind, ids);
  }
  // The old part keeps its texts: deleted, no lookup finds it, and an undo
  // brings it back findable.
  old->Draw(0);
  old->UndoAction(kUndoRemove, 1);
  old->Header.Deleted = 1;
  made->Header.Shown = old->Header.Shown;
  made->Header.Pen = old->Header.Pen;
  made->Header.LayerId = old->Header.LayerId;
  LINK_MarkOutOfDate(1, made);
  StoreTexts(made, key, protocol);
  gUndo->RecordCreate(made, 0);
  gUndo->CloseGroup();
  RegenerateOutOfDate(false);
  made->Draw(1);
  const FileDocumentHooks& hooks = FILE_DocumentHooks();
  if (hooks.refreshInterface) hooks.refreshInterface();
  return Done(path, 1);
}
