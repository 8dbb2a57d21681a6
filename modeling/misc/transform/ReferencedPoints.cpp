// The second pass of a step: entities of which only some defining points
// were picked move (or copy with) those points alone.
#include <vector>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/curves/LineClass.h"
#include "misc/transform/StepEntities.h"
#include "misc/transform/TransformSelection.h"
#include "misc/transform/TransformUndo.h"
#include "misc/transform/XformEntities.h"

namespace {

// A midpoint line keeps point 2 halfway between its ends.
void MoveMidpointLine(EntData* e, int id, const Xform3D& xform) {
  // If p[2] has x 5 and the moved p[0] lands at x 2, p[1] goes to 2 * 5 - 2 = 8, and 5 is still
  // halfway. Picking the midpoint itself carries all three points.
  Pt3D* p = e->Pts;
  switch (id) {
    case 0:
      Xform3D::TransformPoint(&p[0], p[0], xform);
      p[1] = 2.0 * p[2] - p[0];
      break;
    case 1:
      Xform3D::TransformPoint(&p[1], p[1], xform);
      p[0] = 2.0 * p[2] - p[1];
      break;
    default:
      for (int i = 0; i < 3; ++i) Xform3D::TransformPoint(&p[i], p[i], xform);
      break;
  }
}

}  // namespace

// A translation is left to the entity's own Transform. Other transforms are applied here point by
// point, and the entity is then regenerated from its changed points.
void XformReferencedPoints(EntData* entity, const Xform3D& xform) {
  if (!entity) return;
  if (xform.GetType() == XformType::kTranslation) {
    entity->Transform(XformRequest{kXformReferencedPoints, xform});
    return;
  }
  const bool midpointLine = entity->Header.Kind == EntKind::kLine &&
                            entity->Header.SubType == LineSubType::kMidpoint && entity->NumDefPts >= 3;
  for (int i = 0; i < entity->NumPointRefs; ++i) {
    const int id = entity->PointRefs[i].index;
    // A reference may name a point the entity does not have; it is skipped.
    if (id < 0 || id >= entity->NumDefPts || !entity->Pts) continue;
    if (midpointLine) {
      MoveMidpointLine(entity, id, xform);
      // The first valid reference settles the whole line, since MoveMidpointLine has already
      // placed the opposite end; handling a second one would move points again.
      break;
    }
    Xform3D::TransformPoint(&entity->Pts[id], entity->Pts[id], xform);
  }
  entity->Regenerate();
}

// Works on the list that CollectXformList last filled.
void XformReferencedEntities(const Xform3D& xform, std::int16_t copy) {
  XformReferencedEntitiesOf(&gXformList, xform, copy);
}

void XformReferencedEntitiesOf(zolList* list, const Xform3D& xform, std::int16_t copy) {
  std::vector<EntData*> referenced;
  for (int i = 0; list && i < list->Count(); ++i) {
    auto* e = static_cast<EntData*>(list->Get(i));
    if (HasReferences(e)) referenced.push_back(e);
  }
  XformReferencedEntityList(referenced, xform, copy);
}

// Moves each entity in place, or with copy set leaves it where it is and moves the picked points
// of a duplicate. One entity that cannot be copied or listed does not stop the rest.
void XformReferencedEntityList(const std::vector<EntData*>& referenced, const Xform3D& xform, std::int16_t copy) {
  const SelectionStep selection;
  for (EntData* e : referenced) {
    if (!HasReferences(e)) continue;
    if (!copy) {
      UndoPoints(e);
      // Erased with the old points and drawn again with the new ones, so the order around the
      // transform matters.
      e->Draw(0);
      XformReferencedPoints(e, xform);
      e->Draw(1);
      continue;
    }
    UndoPoints(e);
    // The duplicate starts exactly on its source; only the referenced points move afterwards.
    EntData* made = e->Copy(Xform3D().SetIdentity());
    if (!made) continue;
    // The references have to be on the duplicate before its Transform, which is asked to move
    // referenced points only.
    for (int r = 0; r < e->NumPointRefs; ++r) made->AddPointRef(e->PointRefs[r].index, e->PointRefs[r].kind);
    if (gLayers) made->Header.LayerId = gLayers->CurrentLayerId();
    made->Transform(XformRequest{kXformReferencedPoints, xform});
    if (!gEntList || !gEntList->Append(made)) {
      delete made;
      continue;
    }
    StepUnselect(e);
    made->Draw(1);
    UndoCreated(made, kCreatedByStep);
  }
}
