// A circle or ellipse cannot stay one under a scale whose factors differ:
// it is replaced by a kernel curve of the same shape, which then scales.
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/CurveNurbs.h"
#include "misc/transform/TransformSelection.h"
#include "misc/transform/TransformUndo.h"
#include "misc/transform/XformEntities.h"
#include "undo/UndoManager.h"

namespace {

constexpr int kCreatedByConversion = 19;

}  // namespace

// Callers have to go on with the returned entity: it is the new curve after a conversion, and the
// unchanged argument in every other case, failures included.
EntData* ConvertForNonUniformScale(EntData* entity, const Xform3D& xform) {
  if (!entity) return entity;
  const int kind = entity->Header.Kind;
  if ((kind != EntKind::kCircle && kind != EntKind::kEllipse) || xform.GetType() != XformType::kScale) return entity;
  const double s = xform.GetScale();
  if (s == xform.m[1][1] && xform.m[1][1] == xform.m[2][2] && xform.m[2][2] == s) return entity;
  NurbData data;
  if (!CurveEntityToNurbData(entity, &data, 1)) return entity;
  ACurveClass* curve = ACurveClass::ConstructFromData(data);
  if (!curve) return entity;
  // The curve has to regenerate and be listed before the original is touched, so a failure only
  // costs the new curve.
  if (!curve->Regenerate() || !gEntList || !gEntList->Append(curve)) {
    delete curve;
    return entity;
  }
  curve->Header.LayerId = entity->Header.LayerId;
  curve->Header.Pen = entity->Header.Pen;
  // Inside XformEntity this step is nested, so the original's selection record is dropped only
  // when the outermost step ends.
  const SelectionStep selection;
  StepUnselect(entity);
  UndoDelete(entity);
  UndoCreated(curve, kCreatedByConversion);
  if (gUndo && !gUndo->IsUndoEmpty()) gUndo->RecordReplace(entity, curve);
  // Entities linked to the circle or ellipse are pointed at the curve, so that what depended on it
  // follows the replacement.
  LINK_ReplaceEntity(entity, curve);
  StepSelect(curve);
  return curve;
}
