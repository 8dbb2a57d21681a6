/*
 * Attaches render materials to entities through linked property records, and finds, copies and
 * creates them. A record's material covers either the whole entity or single faces, and most
 * lookups here want the first kind. Setting a material goes through RENU_SetEntityMaterial, which
 * takes ownership and reuses an existing record where it can; copying and default assignment build
 * on it. Lookups climb from an entity to its owners, so an owner's material serves the parts below
 * it. Undo is recorded by the callers, after the new record is in the entity list and linked.
 */
#include "rurarivadev/RenderEntityMaterials.h"

#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <system_error>
#include <unordered_set>

#include "base/FileTables.h"
#include "base/FolderList.h"
#include "base/msglog.h"
#include "base/zolList.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LinkRecord.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "rurarivadev/DefaultMaterialFile.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/zolRenderDecal.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "rurarivadev/zolRenderProps.h"
#include "rurarivadev/zolShaderKinds.h"

namespace {

constexpr std::uint8_t kRemovedMark = 2;
constexpr short kRenderEntityMaterialsMaterialsFolder = 11;

// A record without a material is neither whole nor per face, so both tests refuse it.
bool IsWhole(const zolRenderProps* record) {
  return record && record->GetMaterial() && record->GetMaterial()->IsWholeEntity();
}
bool IsPerFace(const zolRenderProps* record) {
  return record && record->GetMaterial() && !record->GetMaterial()->IsWholeEntity();
}

// The records linked from the entity, live or deleted, in link order.
std::vector<zolRenderProps*> LinkedRecords(EntData* entity) {
  // The records are gathered before anything is done with them, so a caller may unlink one while
  // looping over the result. Callers that want live records test the deleted mark themselves.
  std::vector<zolRenderProps*> out;
  for (LinkRecord* r = entity ? entity->Links : nullptr; r; r = r->next)
    if (r->kind == LINK_RENDER_PROPS && r->direction == 1 && r->other)
      if (auto* record = dynamic_cast<zolRenderProps*>(r->other)) out.push_back(record);
  return out;
}

// A solid's render properties hang on the owner of its features.
EntData* MaterialOwner(EntData* entity) {
  // Without an owner the solid itself carries the record.
  if (entity && entity->Header.Kind == EntKind::kSolid)
    if (EntData* owner = SolidFeatureRebuild(entity, 0)) return owner;
  return entity;
}

void RecordCreation(zolRenderProps* record) {
  record->UndoAction(3, 0);
  record->UndoAction(6, 0);
}

// Any slash, backslash or double dot is refused, wherever it stands, so "Oak..2" fails as well.
// Null is refused too, which is why the caller turns a null category into an empty one.
bool NameLeavesFolder(const char* text) {
  if (!text) return true;
  const std::string s(text);
  return s.find_first_of("/\\") != std::string::npos || s.find("..") != std::string::npos;
}

}  // namespace

bool RENU_CanHaveMaterial(const EntData* entity) {
  if (!entity) return false;
  const int kind = entity->Header.Kind;
  return kind == EntKind::kSolid || kind == EntKind::kKernelSurface || kind == EntKind::kMesh ||
         kind == EntKind::kGroup;
}

// Takes over the material in every case: it ends up in a record or is freed on return, and the
// caller must not delete it. A null material means removal. The record handed back belongs to the
// entity list.
std::int16_t RENU_SetEntityMaterial(EntData* entity, zolRenderMaterial* material, zolRenderProps** record) {
  if (record) *record = nullptr;
  std::unique_ptr<zolRenderMaterial> owned(material);
  if (!entity) return 0;
  if (material && entity->Header.Kind == EntKind::kRenderDecal) {
    material->SetNewShader(kShaderClassColor, "plain");
    material->SetNewShader(kShaderClassTrans, "none");
    material->SetShaderTxSpace(nullptr);
  }
  zolRenderProps* changed = nullptr;
  if (material) {
    // The first whole-entity record is reused even if it was deleted, and is brought back to life,
    // so repeated changes do not pile up records on the entity.
    for (zolRenderProps* r : LinkedRecords(entity)) {
      if (!IsWhole(r)) continue;
      r->Header.SetDeleted(0);
      r->SetMaterial(owned.release());
      changed = r;
      break;
    }
    if (!changed) {
      auto* made = new (std::nothrow) zolRenderProps(owned.get(), kRenderPropsTag);
      if (!made) return 0;
      // Ownership is given up after the record exists; had the allocation failed, the smart
      // pointer would still free the material.
      owned.release();
      // The record joins the list before it is linked, so a failed append can delete it without
      // leaving a link behind.
      if (!gEntList || !gEntList->Append(made)) {
        delete made;
        return 0;
      }
      LINK_AddLink(entity, made, LINK_RENDER_PROPS, 0, LinkFlag::kDependency);
      changed = made;
    }
  } else {
    // Removal takes out every live whole-entity record and leaves per-face ones alone. If there
    // was none, changed stays null and the result is 0.
    for (zolRenderProps* r : LinkedRecords(entity)) {
      if (!IsWhole(r) || r->Header.Deleted) continue;
      LINK_Unlink(entity, r);
      r->Header.SetDeleted(kRemovedMark);
      changed = r;
    }
  }
  if (!changed) return 0;
  // The old name and edited mark described the previous material. A caller that wants a name must
  // set it after this call, as RENU_CopyRenderProps does.
  changed->SetName(nullptr);
  changed->_Edited = 0;
  if (record) *record = changed;
  return 1;
}

std::int16_t RENU_SetEntityMaterialFromSpec(EntData* entity, const zolRenderSpec& spec, zolRenderProps** record) {
  if (record) *record = nullptr;
  if (!entity) return 0;
  auto* material = new (std::nothrow) zolRenderMaterial(spec);
  if (!material) return 0;
  return RENU_SetEntityMaterial(entity, material, record);
}

// A null or invalid spec removes the present material, so callers that want to keep it must check
// the spec first.
std::int16_t RENU_SetEntityMaterialCopy(EntData* entity, const zolRenderSpec* spec, zolRenderProps** record) {
  if (spec && spec->IsValid()) return RENU_SetEntityMaterialFromSpec(entity, *spec, record);
  return RENU_SetEntityMaterial(entity, nullptr, record);
}

// A record passed in is added itself, even when deleted. For any other entity the live records are
// listed nearest first: its own, then those of its owner, and so on upwards.
void RENU_CollectRenderProps(EntData* entity, std::vector<zolRenderProps*>& records) {
  if (!entity) return;
  if (entity->Header.Kind == EntKind::kRenderProps) {
    if (auto* record = dynamic_cast<zolRenderProps*>(entity)) records.push_back(record);
    return;
  }
  std::unordered_set<const EntData*> seen;
  // The seen set ends the climb if the ownership links form a loop.
  for (EntData* at = entity; at && seen.insert(at).second;) {
    for (zolRenderProps* r : LinkedRecords(at))
      if (!r->Header.Deleted) records.push_back(r);
    EntData* owner = nullptr;
    if (!LINK_GetFlaggedPLink(at, 1, &owner)) break;
    at = owner;
  }
}

bool RENU_RecordHoldsMaterial(EntData* record) { return IsWhole(dynamic_cast<const zolRenderProps*>(record)); }

// The first whole-entity record in that order wins, so an entity's own material hides its owner's.
// The pointers handed out still belong to the record.
std::int16_t RENU_FindEntityMaterial(EntData* entity, zolRenderProps** record, zolRenderMaterial** material,
                                     zolShaderInfo** textureSpace) {
  if (record) *record = nullptr;
  if (material) *material = nullptr;
  if (textureSpace) *textureSpace = nullptr;
  std::vector<zolRenderProps*> records;
  RENU_CollectRenderProps(entity, records);
  for (zolRenderProps* r : records) {
    if (!IsWhole(r)) continue;
    if (record) *record = r;
    if (material) *material = r->GetMaterial();
    if (textureSpace) *textureSpace = r->GetMaterial()->ShaderTxSpace();
    return 1;
  }
  return 0;
}

std::int16_t RENU_CopyRenderProps(EntData* source, EntData* target, std::int16_t undo) {
  if (!RENU_CanHaveMaterial(source) || !RENU_CanHaveMaterial(target)) return 0;
  source = MaterialOwner(source);
  target = MaterialOwner(target);
  // Two solids can share one owner, and then there is nothing to copy.
  if (source == target) return 0;
  zolRenderProps* from = nullptr;
  zolRenderMaterial* material = nullptr;
  if (!RENU_FindEntityMaterial(source, &from, &material, nullptr)) return 0;
  zolRenderProps* to = nullptr;
  // The target gets a new material built from the source's, so later changes to one do not go
  // through a shared object.
  if (!RENU_SetEntityMaterialFromSpec(target, *material, &to) || !to) return 0;
  // These switches sit on the record and not on the material, so building from the spec does not
  // bring them along.
  to->_ShadowCast = from->_ShadowCast;
  to->_ShadowReceive = from->_ShadowReceive;
  to->_DoubleSided = from->_DoubleSided;
  to->_BackDrop = from->_BackDrop;
  if (from->Name && *from->Name) to->SetName(from->Name);
  if (undo) RecordCreation(to);
  return 1;
}

void RENU_CopyRenderPropsHook(EntData* source, EntData* target, short undo) {
  RENU_CopyRenderProps(source, target, undo);
}

// The target's live face records are removed before copying starts, so a source without any leaves
// the target with none and the result is 0. The result is 1 as soon as one record was copied, even
// if a later one fails.
std::int16_t RENU_CopyFaceRenderProps(EntData* source, EntData* target, std::int16_t undo) {
  if (!RENU_CanHaveMaterial(source) || !RENU_CanHaveMaterial(target)) return 0;
  source = MaterialOwner(source);
  target = MaterialOwner(target);
  if (source == target || !gEntList) return 0;
  for (zolRenderProps* r : LinkedRecords(target))
    if (IsPerFace(r) && !r->Header.Deleted) {
      // The undo entry is made before the mark changes, while the record is still live.
      if (undo) r->UndoAction(2, 0);
      r->Header.SetDeleted(kRemovedMark);
    }
  std::int16_t copied = 0;
  for (zolRenderProps* r : LinkedRecords(source)) {
    if (!IsPerFace(r) || r->Header.Deleted) continue;
    auto* copy = new (std::nothrow) zolRenderProps(*r);
    if (!copy) return copied;
    if (!gEntList->Append(copy)) {
      delete copy;
      return copied;
    }
    LINK_AddLink(target, copy, LINK_RENDER_PROPS, 0, LinkFlag::kDependency);
    if (undo) RecordCreation(copy);
    copied = 1;
  }
  return copied;
}

std::int16_t RENU_ApplyFeatureDecals(EntData* solid, zolRenderMaterial* solidMaterial) {
  if (!solid) return 0;
  std::map<std::int32_t, zolRenderMaterial*> byFace;
  // When two records name the same face, the later one in link order wins.
  for (zolRenderProps* r : LinkedRecords(solid))
    if (!r->Header.Deleted && r->GetMaterial())
      for (std::int32_t id : r->GetMaterial()->FaceIds()) byFace[id] = r->GetMaterial();
  std::vector<zolRenderDecal*> later;
  // A decal goes to the material of its face, or to the solid's material if that face has none.
  // With neither, it is passed over.
  auto apply = [&](zolRenderDecal* decal) {
    const auto hit = byFace.find(decal->_FaceId);
    zolRenderMaterial* m = hit != byFace.end() ? hit->second : solidMaterial;
    if (m) m->ApplyDecals(decal);
  };
  for (LinkRecord* r = solid->Links; r; r = r->next) {
    if (r->kind != LINK_RENDER_DECAL || r->direction != 1 || !r->other || r->other->Header.Deleted) continue;
    auto* decal = dynamic_cast<zolRenderDecal*>(r->other);
    if (!decal || !decal->IsVisible()) continue;
    // Decals with a render record of their own wait until the others are applied. For links A, B,
    // C where A and C have one, the order is B, A, C.
    EntData* own = nullptr;
    if (LINK_GetCLink(decal->Links, LINK_RENDER_PROPS, 1, &own) && own)
      later.push_back(decal);
    else
      apply(decal);
  }
  for (zolRenderDecal* decal : later) apply(decal);
  return 1;
}

std::int16_t RENU_AssignDefaultMaterial(EntData* entity, zolRenderProps** record) {
  if (record) *record = nullptr;
  const std::string file = RENU_DefaultMaterialFile();
  if (file.empty()) return 0;
  const zolMaterialSpec spec(file.c_str());
  // An unreadable file is no reason to take the entity's material away.
  if (!spec.IsValid()) return 0;
  return RENU_SetEntityMaterialCopy(entity, &spec, record);
}

// Leaves an entity alone when it or an owner already has a whole-entity material, and creates the
// default otherwise.
std::int16_t RENU_EnsureEntityMaterial(EntData* entity) {
  if (!entity) return 0;
  const int kind = entity->Header.Kind;
  EntData* target = entity;
  if (kind == EntKind::kSurface || kind == EntKind::kKernelSurface || kind == EntKind::kMesh) {
    // Surfaces and meshes are handled when selected; an unselected one gives 0.
    if (!entity->Header.IsSelected(255)) return 0;
  } else if (kind == EntKind::kSolid) {
    if (EntData* owner = SolidFeatureRebuild(entity, 1)) {
      // The owner takes over the solid's selection state and becomes the one that is given the
      // material.
      owner->Header.SetSelected(entity->Header.IsSelected(255));
      target = owner;
    }
  } else {
    return 0;
  }
  if (RENU_FindEntityMaterial(target, nullptr, nullptr, nullptr)) return 1;
  zolRenderProps* made = nullptr;
  if (!RENU_AssignDefaultMaterial(target, &made) || !made) return 0;
  RecordCreation(made);
  return 1;
}

// Every member is tried even after one has failed, and the result is 1 when none did, which
// includes an empty member list. Members go straight to RENU_EnsureEntityMaterial, which answers 0
// for a nested group.
std::int16_t RENU_EnsureMaterials(EntData* entity) {
  if (!entity) return 0;
  if (entity->Header.Kind != EntKind::kGroup) return RENU_EnsureEntityMaterial(entity);
  zolList members;
  if (!GroupClass::ForEachMember(entity, &members, true, nullptr)) return 0;
  std::int16_t all = 1;
  for (int i = 0; i < members.Count(); ++i)
    if (!RENU_EnsureEntityMaterial(static_cast<EntData*>(members.Get(i)))) all = 0;
  return all;
}

std::string RENU_MaterialLibraryPath(const char* category, const char* name) {
  if (!name || !*name || NameLeavesFolder(name) || NameLeavesFolder(category ? category : "")) return {};
  // The user's own materials folder, which the library reads with the
  // installed one; the file is named by the category and the name.
  std::string path;
  // Category and name are joined without a separator: "Wood" and "Oak" give "WoodOak.twm".
  if (!FolderPathCopy(zolFolder(kRenderEntityMaterialsMaterialsFolder, "", ""),
                      std::string(category ? category : "") + name + ".twm", path))
    return {};
  std::error_code error;
  // The error code form does not throw on a file system error. The path is returned even if the
  // folder could not be made, so the failure shows when the file is written.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  return path;
}

std::int16_t RENU_AddMaterialToLib(zolRenderSpec* material, const char* category, const char* name) {
  if (!material) return 0;
  const std::string path = RENU_MaterialLibraryPath(category, name);
  if (path.empty()) {
    AssertFailed("RENU_AddMaterialToLibDlg , !folder.GetFullName(BaseFile, fullname)", __FILE__, __LINE__);
    return 0;
  }
  // Both flags are set on the caller's own object and stay set after the file is written.
  material->SetSysDefined(0);
  material->SetImgAllowed(1);
  return material->WriteSpecFile(path.c_str(), category, name) ? 1 : 0;
}
