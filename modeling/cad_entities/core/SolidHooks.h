#pragma once
// What the links, extents and regeneration of the entity core ask of solid
// entities, their feature chains and their kernel bodies. The solid class and
// the kernel bridge fill in their parts when they are part of the program;
// without them there are no solids to ask about, and each question answers
// that nothing was found.
#include <array>
#include <cstdint>
#include <vector>

struct Pt3D;
class EntData;

struct SolidHooks {
  // True for the primitive subtypes, which rebuild from their own parameters.
  bool (*isPrimitive)(const EntData* solid) = nullptr;
  // Gives a solid without a body one from its chain; true when it has one after.
  bool (*restoreTopBody)(EntData* solid) = nullptr;
  // The solid that shares the solid's chain and drives its rebuild, or null.
  EntData* (*chainCompanion)(EntData* solid) = nullptr;
  // Widens the box by every body edge with the id; 1 when one was found.
  short (*widenByEdgeBox)(EntData* entity, int edgeId, Pt3D* min, Pt3D* max) = nullptr;
  // The middle of the first body edge that bounds the face with the id.
  short (*faceEdgeMiddle)(EntData* entity, int faceId, Pt3D* point) = nullptr;
  // The latest state of the solid's feature chain; the entity itself when
  // nothing follows it.
  EntData* (*findTopSolid)(EntData* entity) = nullptr;
  // Rebuilds a solid whose body and display are out of date; false when the
  // rebuild failed.
  bool (*ensureBuilt)(EntData* solid) = nullptr;
  // The curve entities kept with the solid (its attached curves).
  void (*attachedCurves)(EntData* solid, std::vector<EntData*>& out) = nullptr;
  // The member, constraint, third and fifth layer ids a sketch solid keeps;
  // null for any other entity.
  std::array<std::int16_t, 4>* (*sketchLayerIds)(EntData* solid) = nullptr;
};

// The table the classes fill in; its entries start unset.
SolidHooks& SolidHooksTable();

bool SolidIsPrimitive(const EntData* solid);
bool RestoreTopBody(EntData* solid);
EntData* SolidChainCompanion(EntData* solid);
short SolidWidenByEdgeBox(EntData* entity, int edgeId, Pt3D* min, Pt3D* max);
short SolidFaceEdgeMiddle(EntData* entity, int faceId, Pt3D* point);
// The entity itself while no solid class answers.
EntData* SolidTopState(EntData* entity);
// True when nothing needed rebuilding or no solid class answers.
bool SolidEnsureBuilt(EntData* solid);
// None while no solid class answers.
std::vector<EntData*> SolidAttachedCurves(EntData* solid);
// Null while no solid class answers.
std::array<std::int16_t, 4>* SketchLayerIdsOf(EntData* solid);
