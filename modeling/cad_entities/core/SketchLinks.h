#pragma once
// A constraint sketch is a cluster of entities held by links (LinkMgr.h): a
// sketch solid, its plane, its two axis lines, its member curves, points
// and dimensions, and the constraints between them. The queries that walk
// the cluster, and the deletion and restoring of one member carried over to
// its constraints and dimensions. Every list addition is unique unless said
// otherwise.
#include <cstdint>
#include <vector>

class EntData;

using EntityList = std::vector<EntData*>;

// The constraint type that matches every constraint.
constexpr std::int16_t kAnyConstraintType = 100;
// The deletion state of a member deleted together with its sketch.
constexpr std::uint8_t kDeletedWithSketch = 10;

// 1 for the curve kinds (9 to 13, 16 and 17), else the entity's kind.
int GeometryClass(const EntData* entity);
bool IsSketchSolid(const EntData* entity);

// 1 when added, 0 when already listed.
int AddUnique(EntityList& list, EntData* item);

// The entity's n-th source (dependant) by links of the kind, counted from
// 1; null when there is none.
EntData* LinkSource(EntData* entity, std::uint8_t kind, int n);
EntData* LinkDependant(EntData* entity, std::uint8_t kind, int n);
// The live dimensions attached to the entity: its n-th LINK_DIMENSION
// dependant, or its n-th LINK_DIM_TEXT one where that is missing, until
// neither is.
void CollectAttachedDimensions(EntData* entity, EntityList& list);

// The live sketch solid a member curve, point, dimension, constraint or the
// sketch's plane belongs to; null for anything else.
EntData* FindDrivenSolid(EntData* entity);
// The constraints among the entity's LINK_CONSTRAINTS dependants of the
// type (kAnyConstraintType: any), live ones unless includeDeleted.
void CollectConstraints(EntData* entity, std::int16_t type, EntityList& list, bool unique, bool includeDeleted);
// The constraint's other geometry than entity; null when there is none.
EntData* OtherConstraintEnd(EntData* constraint, EntData* entity);
// Adds the live member curves and points of the sketch the entity belongs
// to (a dimension through its measured geometry, a member through its
// sketch, the sketch solid itself); answers the sketch, null when none.
EntData* CollectSketchMembers(EntityList& list, EntData* entity);
// The sketch's dimensions and those attached to the curves; without a
// sketch, that of the first curve.
void CollectSketchDimensions(EntData* sketch, const EntityList& curves, EntityList& list);
// Every live sketch solid of the current list, in list order (not unique).
void CollectSketchSolids(EntityList& list);
// The copy at the entity's position among the originals; null when absent.
EntData* MapToCopy(const EntityList& originals, const EntityList& copies, const EntData* entity);

// Carries a deletion (state non-zero) or a restoring (state 0) of a
// dimension, curve or sketch solid over to its constraints, dimensions and
// members. With useUndo each deletion is recorded in the open undo group
// rather than written. Answers 1.
short PropagateSketchChange(EntData* entity, std::uint8_t state, bool useUndo);
// Every live constraint of the entity, repainted then deleted (state 1).
void DeleteConstraintsOf(EntData* entity, bool useUndo);
// Every live constraint of that type (state 2), without repainting.
void DeleteConstraintsOfType(EntData* entity, std::int16_t type, bool useUndo);

// 0 when a pick (mode 1) during sketch mode would take a locked entity that
// is not the sketch's own construction (pen value 4); else 1.
short SketchPickFilter(const EntData* entity, short mode);
