/*
 * Copies solids and kernel surfaces in place for the context-menu commands and for dragging. A
 * command first makes its copy, then opens an undo group in which the new entities are listed and
 * recorded and attributes are carried over, and finally rebuilds the feature tree. Linked copies
 * share MakeLinkedCopyOf, which leaves listing to its caller; for solids, GetLinkedCopySource
 * follows the link made there back to the original.
 */
#include "cad_entities/core/commands/CopyCommands.h"

#include <vector>

#include "base/LanguageText.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/FeatureTreeCopy.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/FeatureHistory.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "dialogs/DesignExplorer.h"
#include "math/Xform3D.h"
#include "misc/SelectSet.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kTextDuplicate = 5275;
constexpr std::uint32_t kTextCopyWithHistory = 5272;
constexpr std::uint32_t kTextLinkedCopy = 4619;
constexpr std::uint32_t kTextIndependent = 5271;

bool IsSolid(const EntData* e) { return e && e->Header.Kind == EntKind::kSolid; }
bool IsKernelSurface(const EntData* e) { return e && e->Header.Kind == EntKind::kKernelSurface; }
bool IsLinkedSolid(const EntData* e) { return IsSolid(e) && e->Header.SubType == kLinkedSolidSubtype; }

Xform3D Identity() { return Xform3D().SetIdentity(); }

// False when there is no undo manager or it refused the group. The callers test this result before
// they touch gUndo, so the commands also work without undo.
bool CopyCommandsBeginGroup(std::uint32_t text) { return gUndo && gUndo->BeginGroup(LanguageText(text).c_str(), 1); }
void CloseGroup(bool grouped) {
  if (grouped) gUndo->CloseGroup();
}

// Appends and records a new entity; false (the entity deleted) when the list
// refused it.
bool AddNew(EntData* e, bool grouped) {
  if (!gEntList || !gEntList->Append(e)) {
    delete e;
    return false;
  }
  if (grouped) gUndo->RecordCreate(e, 0);
  return true;
}

// Solids carry their material with the feature attributes; a kernel
// surface's material assignment is a render record of its own, copied with
// its creation recorded in the open undo step.
void CarryAttributes(EntData* source, EntData* copy) {
  if (IsSolid(source)) CopyFeatureAttributes(source, copy, kFeatureAll);
  else if (IsKernelSurface(source)) CopyRenderProps(source, copy, 1);
}

}  // namespace

short MakeLinkedCopyOf(EntData** copy, EntData* entity, const Xform3D& xform) {
  if (copy) *copy = nullptr;
  if (!copy || !entity) return 0;
  if (IsSolid(entity)) {
    EntData* history = GetFeatureHistorySolid(entity, 1);
    if (!history) return 0;
    // The copy is taken from the history solid after it is regenerated, not from the entity the
    // user picked.
    history->Regenerate();
    EntData* made = history->Copy(xform);
    if (!made) return 0;
    made->Header.SetSubType(kLinkedSolidSubtype);
    // GetLinkedCopySource reads a nonzero Member as the sign of an owned history solid; the copy
    // stands on its own, so it is cleared.
    made->Header.Member = 0;
    // The history solid is the parent of the link and the copy its child, which is why the way
    // back asks the copy for its parent link.
    LINK_AddLink(history, made, LINK_COPY, 0, 0);
    *copy = made;
    return 1;
  }
  if (IsKernelSurface(entity)) {
    EntData* made = entity->Copy(xform);
    if (!made) return 0;
    made->Header.SetSubType(kLinkedSurfaceSubtype);
    *copy = made;
    return 1;
  }
  return 0;
}

// Opens no undo group: a surface's render record falls into whatever step the caller has open. The
// caller also has to list or delete the copy.
EntData* MakeLinkedDragCopy(EntData* entity) {
  EntData* copy = nullptr;
  if (!MakeLinkedCopyOf(&copy, entity, Identity()) || !copy) return nullptr;
  CarryAttributes(entity, copy);
  return copy;
}

EntData* GetLinkedCopySource(EntData* entity) {
  if (!IsLinkedSolid(entity)) return nullptr;
  EntData* source = nullptr;
  if (!LINK_GetPLink(entity->Links, LINK_COPY, 1, &source) || !source) return nullptr;
  // The copy was made of the source's owned history solid: the user's solid
  // is the one that history belongs to.
  EntData* owner = nullptr;
  // When Member is 0 or no owner is linked, the linked solid itself is the answer.
  if (source->Header.Member && LINK_GetPLink(source->Links, LINK_SOLID_HISTORY, 1, &owner) && owner) source = owner;
  // A source flagged as deleted counts as none, so SelectLinkedSource then does nothing.
  return source->Header.Deleted ? nullptr : source;
}

void DuplicateInPlace(EntData* entity) {
  if (!IsSolid(entity) && !IsKernelSurface(entity)) return;
  if (gSelect) gSelect->Unselect(entity, 0, 1, 0);
  EntData* copy = entity->Copy(Identity());
  if (!copy) return;
  const bool grouped = CopyCommandsBeginGroup(kTextDuplicate);
  if (!AddNew(copy, grouped)) {
    CloseGroup(grouped);
    return;
  }
  if (IsSolid(entity)) {
    // History solids made here are new entities of the same step.
    for (EntData* solid : {entity, copy}) {
      // Asked before the next call, which makes a missing history solid. Only one that was missing
      // is recorded as created; recording an existing one would let undo remove a history that was
      // there before.
      const bool had = GetFeatureHistorySolid(solid, 0) != nullptr;
      EntData* history = GetFeatureHistorySolid(solid, 1);
      if (!had && history && grouped) gUndo->RecordCreate(history, 0);
    }
  }
  CarryAttributes(entity, copy);
  if (gSelect) gSelect->Select(copy, 0, 1, 0);
  CloseGroup(grouped);
  RebuildFeatureTree(0);
}

void CopyWithHistory(EntData* entity) {
  if (!IsSolid(entity) && !IsKernelSurface(entity)) return;
  std::vector<EntData*> made;
  EntData* top = nullptr;
  // The tree is copied before the group is opened, so a failed copy returns without an undo step.
  if (!CopyFeatureTree(entity, &made, &top) || !top) return;
  const bool grouped = CopyCommandsBeginGroup(kTextCopyWithHistory);
  for (EntData* e : made) {
    if (grouped) gUndo->RecordCreate(e, 0);
    gEntList->Append(e);
  }
  // Only the top solid or surface takes the attributes, not the other entities of the copied tree.
  CarryAttributes(entity, top);
  if (gSelect) {
    RedrawBracket(1);
    gSelect->DeselectAll(0);
    gSelect->Select(top, 0, 1, 0);
    RedrawBracket(2);
  }
  CloseGroup(grouped);
  RebuildFeatureTree(0);
}

namespace {

void MakeLinked(EntData* entity) {
  EntData* copy = nullptr;
  if (MakeLinkedCopyOf(&copy, entity, Identity()) && copy) {
    // Deselecting waits until the copy exists, so a failed copy leaves the selection as it was.
    if (gSelect) gSelect->DeselectAll(1);
    const bool grouped = CopyCommandsBeginGroup(kTextLinkedCopy);
    if (AddNew(copy, grouped)) {
      CarryAttributes(entity, copy);
      CloseGroup(grouped);
      if (gSelect) gSelect->Select(copy, 0, 1, 1);
    } else {
      CloseGroup(grouped);
    }
  }
  // Runs after a failure too, since MakeLinkedCopyOf may by then have made or regenerated a
  // history solid.
  RebuildFeatureTree(0);
}

}  // namespace

void MakeLinkedSolidCopy(EntData* entity) {
  if (IsSolid(entity)) MakeLinked(entity);
}

void MakeLinkedSurfaceCopy(EntData* entity) {
  if (IsKernelSurface(entity)) MakeLinked(entity);
}

void MakeLinkedCopyIndependent(EntData* entity) {
  if (!IsLinkedSolid(entity)) return;
  std::vector<EntData*> made;
  EntData* top = nullptr;
  if (!CopyFeatureTree(entity, &made, &top) || !top) return;
  const bool grouped = CopyCommandsBeginGroup(kTextIndependent);
  for (EntData* e : made) {
    if (grouped) gUndo->RecordCreate(e, 0);
    gEntList->Append(e);
  }
  // Without the linked subtype IsLinkedSolid is false for the new solid, so it no longer leads
  // back to a source.
  top->Header.SetSubType(0);
  CopyFeatureAttributes(entity, top, kFeatureAll);
  top->Header.SetSelected(1);
  if (gSelect) {
    gSelect->Unselect(entity, 0, 1, 0);
    gSelect->Select(top, 0, 1, 0);
  }
  entity->Header.SetSelected(0);
  // The linked copy is replaced, not converted. It is flagged as deleted rather than freed:
  // through the undo manager when a group is open, so that undo can bring it back, and directly
  // otherwise.
  if (grouped)
    gUndo->RecordFlag(entity, UndoFlag::kDelete);
  else
    entity->Header.Deleted = 1;
  CloseGroup(grouped);
  RebuildFeatureTree(0);
}

void SelectLinkedSource(EntData* entity) {
  if (EntData* source = GetLinkedCopySource(entity); source && gSelect) gSelect->Select(source, 0, 1, 1);
}
