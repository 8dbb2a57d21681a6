/*
 * Replaces solids and kernel surfaces by copies tied to their sources through a copy link, and
 * registers the functions that rebuild those copies. MakeLinkedCopy and MakeLinkedCopyOfMember ask
 * NeedsLinkedCopy first, which force can bypass, while NewLinkedCopyOfBase copies without asking.
 * All three build the copy with NewCopyLinked. The first two also record it for undo and set its
 * copy mode and scale mark; the copy from NewLinkedCopyOfBase is in no list yet, and its caller
 * has to append it.
 */
#include "misc/transform/LinkedCopies.h"

#include <vector>

#include "cad_entities/core/ASurfTypes.h"
#include "cad_entities/core/CopyXform.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/solids/FeatureHistory.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidDerivedRebuilds.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfaceBuilders.h"
#include "misc/transform/FeatureXform.h"
#include "misc/transform/StepEntities.h"
#include "misc/transform/TransformSelection.h"
#include "misc/transform/TransformUndo.h"
#include "undo/UndoManager.h"

namespace {

// Given as the direction, this makes NewCopyLinked copy a solid's attributes too; NewCopyLinked
// uses the direction for nothing else.
constexpr std::uint8_t kPassAttributes = 4;

bool IsLinkedCopy(const EntData* e) {
  return (IsSolid(e) && e->Header.SubType == kSolidSubtypeLinkedCopy) ||
         (IsKernelSurface(e) && e->Header.SubType == ASURF_COPY);
}

// The mode is the caller's force value, so a copy made only because NeedsLinkedCopy asked for it
// gets 0.
void SetCopyMode(EntData* copy, std::int16_t mode) {
  if (auto* solid = dynamic_cast<SolidClass*>(copy)) solid->CopyMode = mode;
  else if (auto* surface = dynamic_cast<ASurfClass*>(copy)) surface->CopyMode = mode;
}

// A copy made by a scale whose factors differ keeps the mark, so that its
// page shows all three factors.
void SetScaleMark(EntData* copy, const Xform3D& xform) {
  // Compared exactly, without a tolerance: factors 2, 2, 3 differ at the second test and give mark
  // 1, while 2, 2, 2 give 0. Two tests are enough, since equal neighbours make all three equal.
  const bool differ = xform.GetType() == XformType::kScale &&
                      (xform.m[0][0] != xform.m[1][1] || xform.m[1][1] != xform.m[2][2]);
  const std::int16_t mark = differ ? 1 : 0;
  if (auto* solid = dynamic_cast<SolidClass*>(copy)) solid->NonUniformScale = mark;
  else if (auto* surface = dynamic_cast<ASurfClass*>(copy)) surface->NonUniformScale = mark;
}

// The selection passes from the entity to its replacement.
void HandOverSelection(EntData* from, EntData* to) {
  const SelectionStep selection;
  StepUnselect(from);
  StepSelect(to);
}

// The source is hidden, not deleted, because the copy's body is rebuilt from it. On failure
// *result is left as the caller set it, which in MakeLinkedCopy is the entity itself.
std::int16_t Replace(EntData* entity, EntData** result, const Xform3D& xform, bool recordUndo, std::uint8_t direction,
                     std::int16_t force) {
  EntData* copy = nullptr;
  if (!NewCopyLinked(entity, &copy, xform, direction, true) || !copy) return 0;
  *result = copy;
  UndoCreated(copy, 0);
  // The feature container the copy's attributes brought is new as well.
  if (EntData* base = IsSolid(copy) ? GetDrawingSolid(copy, 0) : nullptr; base && base != copy)
    UndoCreated(base, 0);
  if (recordUndo) {
    UndoHide(entity);
    UndoUnselect(entity);
  } else {
    entity->Header.Shown = 0;
  }
  // Runs on both undo paths; without recordUndo this is also what clears the source's selected
  // byte.
  HandOverSelection(entity, copy);
  SetCopyMode(copy, force);
  SetScaleMark(copy, xform);
  return 1;
}

// A linked copy's body is its source's body moved by the stored transform;
// a copy whose link is gone cannot be made again.
short RefreshCopyFromLink(SolidClass* solid) {
  // A negative type code means that no transform is stored, so there is nothing to rebuild from.
  if (!solid || GetCopyLinkXform(solid, nullptr, nullptr) < 0) return 0;
  return ApplyCopyLinkXform(solid) ? 1 : 0;
}

// A surface's linked copy is made again the same way.
bool RebuildSurfaceCopy(ASurfClass* surface) {
  return GetCopyLinkXform(surface, nullptr, nullptr) >= 0 && ApplyCopyLinkXform(surface) != 0;
}

}  // namespace

// XformEntities calls this at the start of each step, before any entity is touched, so that the
// copies it makes can already be rebuilt.
void InstallLinkedCopyRebuild() {
  SetLinkedCopyRefresh(RefreshCopyFromLink);
  SetSurfaceBuilder(ASURF_COPY, RebuildSurfaceCopy);
  SetCopyMemberForTransform(CopyMemberForTransform);
}

// Forced, so a solid is copied even where NeedsLinkedCopy would say no. The result code can be
// ignored: when no copy is made, made still points to the member, and the caller gets that back.
EntData* CopyMemberForTransform(EntData* member, const Xform3D& xform, long, bool) {
  if (!IsSolid(member)) return member;
  EntData* made = member;
  MakeLinkedCopyOfMember(member, &made, xform, 1);
  return made;
}

// With append false the new entity belongs to the caller, though it is already linked to its
// source. *copy stays null on every failure.
std::int16_t NewCopyLinked(EntData* source, EntData** copy, const Xform3D& xform, std::uint8_t direction,
                           bool append) {
  if (copy) *copy = nullptr;
  if (!source || !copy) return 0;
  EntData* made = source->Copy(xform);
  if (!made) return 0;
  // The shape comes from the source's body through the link, so the copy keeps no defining points
  // of its own.
  made->AssignPoints(nullptr, 0);
  if (IsSolid(made)) made->Header.SetSubType(kSolidSubtypeLinkedCopy);
  else if (IsKernelSurface(made)) made->Header.SetSubType(ASURF_COPY);
  made->Header.Member = 0;
  // Appending comes before linking, so a copy that the list refuses can be deleted while no link
  // points to it yet.
  if (append && (!gEntList || !gEntList->Append(made))) {
    delete made;
    return 0;
  }
  LINK_AddCopyLink(source, made, xform);
  if (IsSolid(made) && direction == kPassAttributes) CopyEntityAttributes(source, made);
  *copy = made;
  return 1;
}

// Decides whether an entity can take the transform itself (0) or has to be replaced by a linked
// copy (1). Kinds other than solids and kernel surfaces give 0.
std::int16_t NeedsLinkedCopy(EntData* entity, const Xform3D& xform) {
  if (!IsSolid(entity) && !IsKernelSurface(entity)) return 0;
  // Two translations combine within the existing link, so a copy stored with a translation and
  // moved again stays itself; rotating that same copy, or moving one stored with a rotation, gives
  // 1.
  if (IsLinkedCopy(entity))
    return GetCopyLinkXformValue(entity).GetType() == XformType::kTranslation &&
                   xform.GetType() == XformType::kTranslation
               ? 0
               : 1;
  if (IsSolid(entity)) {
    // A feature transform's marker moves itself: the feature array reads its
    // placement from it.
    if (SolidClass::IsPrimitive(entity) || entity->Header.SubType == kXformMarkerSubType) return 0;
    return entity->Header.SubType == kSolidSubtypeBodySolid ? 0 : 1;
  }
  // One parent link of whatever kind is enough: a surface that depends on another entity cannot
  // simply be moved.
  EntData* parent = nullptr;
  return LINK_GetPLink(entity->Links, LINK_ALL, 1, &parent) ? 1 : 0;
}

// Walks the parent links from number 1 until none is left, and stops at the first selected parent.
std::int16_t HasSelectedParent(EntData* entity) {
  if (!entity) return 0;
  EntData* parent = nullptr;
  for (int n = 1; LINK_GetPLink(entity->Links, LINK_ALL, n, &parent); ++n)
    if (parent && parent->Header.Selected) return 1;
  return 0;
}

// Returns 0 for a group even when its members were copied, since the group itself is not replaced.
std::int16_t MakeLinkedCopy(EntData* entity, EntData** result, const Xform3D& xform, bool checkParents,
                            bool recordUndo, std::int16_t force) {
  if (!result) return 0;
  *result = entity;
  if (!entity) return 0;
  if (IsSolid(entity)) {
    if (checkParents && HasSelectedParent(entity)) return 0;
    // Force skips this test for solids only; a kernel surface below has to need the copy in any
    // case.
    if (!force && !NeedsLinkedCopy(entity, xform)) return 0;
    return Replace(entity, result, xform, recordUndo, kPassAttributes, force);
  }
  if (IsKernelSurface(entity)) {
    if (!NeedsLinkedCopy(entity, xform)) return 0;
    return Replace(entity, result, xform, recordUndo, LinkDirection::kToChild, force);
  }
  if (entity->Header.Kind == EntKind::kGroup) {
    // The members are gathered first, so that the numbered walk over the group's links is finished
    // before copying adds new links.
    std::vector<EntData*> members;
    EntData* member = nullptr;
    for (int n = 1; LINK_GetPLink(entity->Links, LINK_GROUP, n, &member); ++n)
      if (member) members.push_back(member);
    for (EntData* m : members) {
      if (checkParents && HasSelectedParent(m) && m->Header.Selected) continue;
      EntData* made = nullptr;
      MakeLinkedCopyOfMember(m, &made, xform, force);
    }
  }
  return 0;
}

// Unlike MakeLinkedCopy, force here also covers kernel surfaces, the source stays visible, and the
// selection is not handed over: the copy starts unselected.
std::int16_t MakeLinkedCopyOfMember(EntData* entity, EntData** result, const Xform3D& xform, std::int16_t force) {
  if (!result) return 0;
  *result = entity;
  const bool solid = IsSolid(entity);
  if (!solid && !IsKernelSurface(entity)) return 0;
  if (!force && !NeedsLinkedCopy(entity, xform)) return 0;
  EntData* copy = nullptr;
  if (!NewCopyLinked(entity, &copy, xform, solid ? kPassAttributes : LinkDirection::kToChild, true) || !copy)
    return 0;
  *result = copy;
  copy->Header.Selected = 0;
  UndoLinks(entity);
  UndoLinks(copy);
  UndoCreated(copy, 0);
  // The group shows its members' copies itself.
  copy->Header.Shown = 0;
  entity->Header.ParentSubType = 0;
  SetCopyMode(copy, force);
  SetScaleMark(copy, xform);
  return 1;
}

// On failure *copy is set back to the entity, because NewCopyLinked has cleared it; CopyOne
// compares the two to tell whether a copy exists.
std::int16_t NewLinkedCopyOfBase(EntData* entity, EntData** copy, const Xform3D& xform) {
  if (!entity || !copy) return 0;
  *copy = entity;
  if (IsSolid(entity)) {
    EntData* base = GetDrawingSolid(entity, 1);
    if (base) {
      // The base is brought up to date before it is copied, or the copy would start from an old
      // body.
      base->Regenerate();
      if (!NewCopyLinked(base, copy, xform, LinkDirection::kToChild, false) || !*copy) {
        *copy = entity;
        return 0;
      }
      (*copy)->Header.Shown = 1;
      return 1;
    }
    if (!NewCopyLinked(entity, copy, xform, LinkDirection::kToChild, false) || !*copy) {
      *copy = entity;
      return 0;
    }
    return 1;
  }
  if (IsKernelSurface(entity)) {
    if (!NewCopyLinked(entity, copy, xform, LinkDirection::kToChild, false) || !*copy) {
      *copy = entity;
      return 0;
    }
    return 1;
  }
  return 0;
}
