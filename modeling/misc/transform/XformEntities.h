#pragma once
// The transform and duplicate engine: every transform and duplicate step
// hands its list of entities and one Xform3D to XformEntities, which moves
// them in place or makes transformed copies, inside the undo group the
// calling tool opened.
#include <cstdint>
#include <vector>

#include "base/zolList.h"
#include "cad_entities/core/XformState.h"
#include "math/Xform3D.h"
#include "math/pt3d.h"

class EntData;

// The entities of the running step (a pointer list, not owning); filled by
// CollectXformList.
extern zolList gXformList;
// A copy of the transform while the dependants of a move regenerate;
// identity (type 32) at every other time.
extern Xform3D gMoveXform;
// gXformItem (cad_entities/core/XformState.h), the transform palette's
// running item: Rotate (1), Scale (2) and Mirror (3) never ask before a long
// move.

// Empties gXformList, then appends every visible entity of the current list
// that is selected or has referenced points, in list order.
void CollectXformList();

// Moves (copy 0) or copies (copy non-zero) the listed entities by the
// transform. With linked set the copies are linked copies of the feature
// base solids (feature transforms). Every copy made goes to newEntities when
// one is given. Must run inside an open undo group: a step that fails (Esc
// during a kernel computation, a failed regeneration) takes that whole group
// back and answers 0; a long move the user declines changes nothing and
// answers 1. An empty list changes nothing. A transform that is not finite
// or is singular is refused (0) before anything changes.
std::int16_t XformEntities(zolList* list, const Xform3D& xform, std::int16_t copy, std::int16_t linked,
                           zolList* newEntities);
// One entity of the step. *replacement receives the entity that took the
// source's place in a move (a linked copy or a kernel curve), else null.
std::int16_t XformEntity(EntData* entity, const Xform3D& xform, std::int16_t copy, std::int16_t linked,
                         EntData** replacement, zolList* newEntities);

// Whether a move by translation goes on: true unless the move is long for
// the listed entities' size (the copying preferences) and the user says no.
bool ConfirmLargeMove(const Pt3D& translation, zolList* list);
// The diagonal of the box around the extents of the listed entities; an
// entity whose extents cannot be computed is left out; 0 for none.
double GetListExtentSize(zolList* list);

// The entity to transform: the given one, or the kernel curve that replaced
// a circle or ellipse under a scale whose factors differ.
EntData* ConvertForNonUniformScale(EntData* entity, const Xform3D& xform);
// Gives the target the render properties, decals and lights of the source.
void CopyRenderLinks(EntData* source, EntData* target);

// The pass over the entities of gXformList with referenced points.
void XformReferencedEntities(const Xform3D& xform, std::int16_t copy);
// The same pass over the entities of any list (the step's own).
void XformReferencedEntitiesOf(zolList* list, const Xform3D& xform, std::int16_t copy);
// The same pass over entities already known to have referenced points.
void XformReferencedEntityList(const std::vector<EntData*>& referenced, const Xform3D& xform, std::int16_t copy);
void XformReferencedPoints(EntData* entity, const Xform3D& xform);

// After a move, regenerates what went out of date; 0 when that failed.
std::int16_t RegenerateAfterXform(zolList* list, std::int16_t copy);
// 1 when a selected parent carries the solid or kernel surface along in a
// move, so that it must not be transformed itself.
std::int16_t IsCarriedByParent(EntData* entity, std::int16_t copy);

// Asks whether a long move goes on; true goes on. By default the
// application's Yes/No message box asks (its answerer answers in runs
// without a user); null restores the default.
using LargeMoveQuestionFn = bool (*)(const char* text, const char* title);
void SetLargeMoveQuestion(LargeMoveQuestionFn question);
