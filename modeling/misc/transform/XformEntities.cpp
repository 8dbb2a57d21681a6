#include "misc/transform/XformEntities.h"

#include <vector>

#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CopyXform.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntListLookahead.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/solids/FeatureHistory.h"
#include "drafting/AttributeLinks.h"
#include "misc/transform/LinkedCopies.h"
#include "misc/transform/StepEntities.h"
#include "misc/transform/TransformSelection.h"
#include "misc/transform/TransformUndo.h"
#include "preferences/DrawingPrefs.h"
#include "undo/UndoManager.h"

zolList gXformList;
Xform3D gMoveXform;

namespace {


bool IsLinkedCopyWithXform(EntData* e) {
  if (!IsSolid(e) && !IsKernelSurface(e)) return false;
  Xform3D stored;
  return GetCopyXform(e, &stored);
}

// A scale whose diagonal factors differ (exactly).
bool IsNonUniform(const Xform3D& xf) {
  return xf.GetType() == XformType::kScale && (xf.m[0][0] != xf.m[1][1] || xf.m[1][1] != xf.m[2][2] ||
                                                xf.m[2][2] != xf.m[0][0]);
}

bool Interrupted() { return globals && globals->ErrorCode == kErrorInterrupted; }


short CurrentLayer(const EntData* fallback) { return gLayers ? gLayers->CurrentLayerId() : fallback->Header.LayerId; }

// A linked copy moves by composing the transform into its copy link and
// rebuilding its body from its source; every other entity moves itself.
void TransformWhole(EntData* e, const Xform3D& xform) {
  if (IsLinkedCopyWithXform(e) && UpdateCopyLinkXform(e, xform)) {
    ApplyCopyLinkXform(e);
    e->FreeKernelData();
    delete e->Extents;
    e->Extents = nullptr;
    LINK_MarkOutOfDate(0, e);
    return;
  }
  e->Transform(XformRequest{kXformAllPoints, xform});
}

EntData* CopyOne(EntData* entity, const Xform3D& xform, std::int16_t linked) {
  if (linked) {
    EntData* copy = nullptr;
    return NewLinkedCopyOfBase(entity, &copy, xform) && copy != entity ? copy : nullptr;
  }
  return ConvertForNonUniformScale(entity, xform)->Copy(xform);
}


// After a move: regenerates when a selected parent carries one of the
// entities (only solids and kernel surfaces can be carried) or the
// preferences ask for it.
std::int16_t RegenerateAfter(const std::vector<EntData*>& entities, std::int16_t copy) {
  if (copy) return 1;
  bool carried = false;
  for (std::size_t i = 0; i < entities.size() && !carried; ++i) {
    EntData* e = entities[i];
    if (e && e->NumPointRefs <= 0 && IsCarriedByParent(e, 0)) carried = true;
  }
  if (!carried && !CurrentGeneralPrefs().AutoRegen) return 1;
  return RegenerateOutOfDate(true) ? 1 : 0;
}

}  // namespace

void CollectXformList() {
  gXformList.Clear();
  // Doubles as it grows: a step may take every entity of a large model.
  gXformList.SetGrowStep(-1);
  if (!gEntList) return;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (x && x->IsVisible() && (x->Header.Selected || x->NumPointRefs > 0)) gXformList.Add(x);
  }
}

std::int16_t XformEntity(EntData* entity, const Xform3D& xform, std::int16_t copy, std::int16_t linked,
                         EntData** replacement, zolList* newEntities) {
  if (replacement) *replacement = nullptr;
  if (!entity) return 1;
  const SelectionStep selection;
  if (HasReferences(entity) || IsCarriedByParent(entity, copy)) return 1;
  EntData* result = nullptr;
  if (copy) {
    UndoUnselect(entity);
    EntData* made = CopyOne(entity, xform, linked);
    if (made) {
      made->Header.LayerId = CurrentLayer(entity);
      if (!gEntList || !gEntList->Append(made)) {
        delete made;
        made = nullptr;
      }
    }
    if (made) {
      if (newEntities) newEntities->Add(made);
      CopyFeatureBaseProperties(entity, made, 15);
      CopyAttributeSets(entity, made);
      StepUnselect(entity);
      // A linked copy may have taken its source's selection while it was
      // made; a plain copy is new to the selection.
      if (linked)
        StepSelect(made);
      else
        StepSelectNew(made);
      made->Draw(1);
      result = made;
    }
  } else {
    entity->Draw(0);
    EntData* moved = entity;
    // Whether a linked copy is needed depends on the step's transform (a
    // linked copy moved by a translation again stays itself); the copy
    // itself starts where its source is, and moves below.
    const bool nonUniform = IsNonUniform(xform);
    if ((nonUniform || NeedsLinkedCopy(entity, xform)) &&
        MakeLinkedCopy(entity, &moved, Xform3D().SetIdentity(), true, true, nonUniform ? 1 : 0) && moved != entity) {
      if (IsKernelSurface(entity)) CopyRenderLinks(entity, moved);
      if (replacement) *replacement = moved;
    } else {
      moved = entity;
      if (IsKernelSurface(entity) && gUndo && !gUndo->IsUndoEmpty()) gUndo->RecordSurfaceChange(entity);
    }
    EntData* target = ConvertForNonUniformScale(moved, xform);
    if (target != moved && replacement) *replacement = target;
    // What replaced the entity is new in this step: undo removes it whole.
    if (target == entity) UndoBeforeMove(entity);
    TransformWhole(target, xform);
    target->Draw(1);
    result = target;
  }
  // A linked copy that replaced its source was recorded as created when it
  // was made.
  if (result && result != entity && copy) UndoCreated(result, kCreatedByStep);
  return 1;
}

std::int16_t XformEntities(zolList* list, const Xform3D& xform, std::int16_t copy, std::int16_t linked,
                           zolList* newEntities) {
  // A transform with values that are not numbers, or one that flattens
  // space, would destroy what it touches: it is refused before anything
  // changes.
  if (!IsUsableCopyXform(xform)) {
    Log::Warning("A transform that cannot be applied was refused; nothing was moved or copied.");
    return 0;
  }
  InstallLinkedCopyRebuild();
  RedrawBracket(1);
  const SelectionStep selection;
  const Pt3D translation{xform.m[3][0], xform.m[3][1], xform.m[3][2]};
  if (!ConfirmLargeMove(translation, list)) {
    RedrawBracket(2);
    return 1;
  }
  if (gUndo && !gUndo->IsUndoEmpty()) gUndo->SetGroupXform(xform);
  // The later passes need only the entities with referenced points and the
  // solids and surfaces a parent may carry: noted while each entity is at
  // hand, so that a large list is walked once.
  std::vector<EntData*> referenced, bodies;
  bool failed = false;
  for (int i = 0; list && i < list->Count() && !failed; ++i) {
    // Entities two lookaheads on are fetched; those one lookahead on, now at
    // hand, have their points and extents fetched.
    if (i + 2 * kEntityLookahead < list->Count())
      PrefetchEntity(static_cast<const EntData*>(list->Get(i + 2 * kEntityLookahead)));
    if (i + kEntityLookahead < list->Count())
      PrefetchEntityParts(static_cast<const EntData*>(list->Get(i + kEntityLookahead)));
    auto* entity = static_cast<EntData*>(list->Get(i));
    if (HasReferences(entity))
      referenced.push_back(entity);
    else if (IsSolid(entity) || IsKernelSurface(entity))
      bodies.push_back(entity);
    EntData* replacement = nullptr;
    XformEntity(entity, xform, copy, linked, &replacement, newEntities);
    failed = Interrupted();
  }
  std::int16_t result = failed ? 0 : 1;
  if (!failed) {
    XformReferencedEntityList(referenced, xform, copy);
    gMoveXform = xform;
    result = RegenerateAfter(bodies, copy);
    gMoveXform.Reset();
  }
  if (!result) {
    if (globals) {
      globals->ErrorCode = kErrorNone;
      globals->EscapePollEnabled = 0;
    }
    DoUndoCommand(1);
    if (globals) globals->EscapePollEnabled = 1;
  }
  RedrawBracket(2);
  return result;
}

std::int16_t RegenerateAfterXform(zolList* list, std::int16_t copy) {
  if (copy) return 1;
  std::vector<EntData*> entities;
  for (int i = 0; list && i < list->Count(); ++i) entities.push_back(static_cast<EntData*>(list->Get(i)));
  return RegenerateAfter(entities, copy);
}
