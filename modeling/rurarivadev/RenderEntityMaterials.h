#pragma once
// The render materials of entities: the whole-entity record (at most one)
// and the per-face records linked from an entity (kind 87), assigned,
// removed, collected up the owner chain, copied with their owners and
// made sure of for new surfaces and solids.
#include <cstdint>
#include <string>
#include <vector>

class EntData;
class zolMaterialSpec;
class zolRenderMaterial;
class zolRenderProps;
class zolRenderSpec;

// Solids, kernel surfaces, meshes and groups.
bool RENU_CanHaveMaterial(const EntData* entity);

// With a material (taken): the first whole-entity record, live or deleted,
// gets it (and lives again), else a new record is linked and appended.
// Without: every whole-entity record is unlinked and deleted; per-face
// records stay. 1 when a record was changed, made or removed; out receives
// it (the last one removed).
std::int16_t RENU_SetEntityMaterial(EntData* entity, zolRenderMaterial* material, zolRenderProps** record = nullptr);
std::int16_t RENU_SetEntityMaterialFromSpec(EntData* entity, const zolRenderSpec& spec,
                                            zolRenderProps** record = nullptr);
// A copy of a valid specification; an invalid one removes the material.
std::int16_t RENU_SetEntityMaterialCopy(EntData* entity, const zolRenderSpec* spec,
                                        zolRenderProps** record = nullptr);

// Whether the entity is a render-property record with a whole-entity
// material; installed as the entity menu's test of a material.
bool RENU_RecordHoldsMaterial(EntData* record);

// A record given directly is the only one; otherwise the live records of
// the entity, then of its owner, and so on up the owner links. An owner met
// again ends the walk.
void RENU_CollectRenderProps(EntData* entity, std::vector<zolRenderProps*>& records);

// After a copy: the source's whole-entity material, switches and name go to
// the target (solids through their feature owners), with undo 3 and 6 when
// asked. 1 when a material was copied. Installed as the solids' copy hook.
std::int16_t RENU_CopyRenderProps(EntData* source, EntData* target, std::int16_t undo);
void RENU_CopyRenderPropsHook(EntData* source, EntData* target, short undo);
// The target's live per-face records go; copies of the source's come.
std::int16_t RENU_CopyFaceRenderProps(EntData* source, EntData* target, std::int16_t undo);

// The solid's visible decals laid over the materials of the faces they sit
// on (the face records' materials, else the solid's), those with records of
// their own last.
std::int16_t RENU_ApplyFeatureDecals(EntData* solid, zolRenderMaterial* solidMaterial);

// The default material file as the entity's whole-entity material; a file
// that does not read as a material leaves the entity's own as it is (0).
std::int16_t RENU_AssignDefaultMaterial(EntData* entity, zolRenderProps** record = nullptr);
// Surfaces, kernel surfaces and meshes while selected, solids always (their
// feature owners): the default material when they have none. 1 when the
// entity has a material afterwards.
std::int16_t RENU_EnsureEntityMaterial(EntData* entity);
// The entity, or every member of a group.
std::int16_t RENU_EnsureMaterials(EntData* entity);

// The library file of a material: the category and the name with ".twm" in
// the user's materials folder (made when missing). Empty for names that
// could leave the folder ('/', '\', "..") or are empty.
std::string RENU_MaterialLibraryPath(const char* category, const char* name);
// Writes the material as not system-defined with images allowed; 0 (and
// nothing written) when the path is refused.
std::int16_t RENU_AddMaterialToLib(zolRenderSpec* material, const char* category, const char* name);
