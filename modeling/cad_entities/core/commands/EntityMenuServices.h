#pragma once
// What the menu of one entity reaches of services that live elsewhere: the
// dimensions' driving state and the render materials. Every hook may be
// null; the menu then offers only what it can honestly do (no driving-state
// item without a flag word) and a command whose service is missing says it
// is not available.
#include <cstdint>

class EntData;

struct EntityMenuServices {
  // The 16-bit flag word of a dimension; null when the entity keeps none.
  std::uint16_t* (*dimensionFlags)(EntData* dimension) = nullptr;
  // The material of the render-property record stored in a library; true on
  // success.
  bool (*addMaterialToLibrary)(EntData* record) = nullptr;
  // Edits the entity's material; false when nothing was edited.
  bool (*editEntityMaterial)(EntData* entity) = nullptr;
  // Whether a render-property record holds a material. Without it a record
  // counts as holding one when it carries a name of its own.
  bool (*holdsMaterial)(EntData* record) = nullptr;
};
void SetEntityMenuServices(const EntityMenuServices& services);
const EntityMenuServices& GetEntityMenuServices();

// The render-property record with an assigned material of the entity (of
// its feature history when it has one): a live record linked to it that
// holds a material. Null when it has none.
EntData* FindEntityMaterial(EntData* entity);

// The sub-entity a face picked on a solid or kernel surface stands for: the
// entity of the solid's (surface's) own edge curves whose id is the first
// hit of the current selection record, when that record is a face pick.
EntData* FindPickedFaceProps(EntData* entity);
