/*
 * Forwards questions about solids to function pointers in one shared table, so the entity core
 * need not link against the solid class. Each wrapper tests its entry before calling and otherwise
 * returns a neutral answer, which makes the wrappers usable before the table is filled in.
 */
#include "cad_entities/core/SolidHooks.h"

SolidHooks& SolidHooksTable() {
  static SolidHooks hooks;
  return hooks;
}

bool SolidIsPrimitive(const EntData* solid) {
  const SolidHooks& h = SolidHooksTable();
  return h.isPrimitive && h.isPrimitive(solid);
}

bool RestoreTopBody(EntData* solid) {
  const SolidHooks& h = SolidHooksTable();
  return h.restoreTopBody && h.restoreTopBody(solid);
}

EntData* SolidChainCompanion(EntData* solid) {
  const SolidHooks& h = SolidHooksTable();
  return h.chainCompanion ? h.chainCompanion(solid) : nullptr;
}

short SolidWidenByEdgeBox(EntData* entity, int edgeId, Pt3D* min, Pt3D* max) {
  const SolidHooks& h = SolidHooksTable();
  return h.widenByEdgeBox ? h.widenByEdgeBox(entity, edgeId, min, max) : 0;
}

short SolidFaceEdgeMiddle(EntData* entity, int faceId, Pt3D* point) {
  const SolidHooks& h = SolidHooksTable();
  return h.faceEdgeMiddle ? h.faceEdgeMiddle(entity, faceId, point) : 0;
}

// A null answer from the hook also falls back to the entity, so the result is null only for a null
// entity.
EntData* SolidTopState(EntData* entity) {
  const SolidHooks& h = SolidHooksTable();
  EntData* top = h.findTopSolid && entity ? h.findTopSolid(entity) : nullptr;
  return top ? top : entity;
}

// A missing hook or a null solid counts as built; only a hook that reports failure gives false.
bool SolidEnsureBuilt(EntData* solid) {
  const SolidHooks& h = SolidHooksTable();
  return !h.ensureBuilt || !solid || h.ensureBuilt(solid);
}

std::vector<EntData*> SolidAttachedCurves(EntData* solid) {
  std::vector<EntData*> out;
  if (solid && SolidHooksTable().attachedCurves) SolidHooksTable().attachedCurves(solid, out);
  return out;
}

std::array<std::int16_t, 4>* SketchLayerIdsOf(EntData* solid) {
  const SolidHooks& h = SolidHooksTable();
  return solid && h.sketchLayerIds ? h.sketchLayerIds(solid) : nullptr;
}
