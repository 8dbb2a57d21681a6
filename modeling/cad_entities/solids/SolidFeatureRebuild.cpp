/*
 * Finds, makes and refreshes the one entity that stands for a whole solid history.
 * SolidFeatureRebuild goes from a solid to the root of its chain and follows the history link to
 * the container, or has MakeContainer build one. RebuildFeatureContainer goes the other way, from
 * the container back to the root and on to the top state, whose body it copies. The history link
 * therefore ties both directions together, and a container that has lost it is retired. The
 * installed render property function is shared by all calls.
 */
#include "cad_entities/solids/SolidFeatureRebuild.h"

#include <new>
#include <unordered_set>
#include <vector>

#include "acis/AcisBinding.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidSubtypes.h"

namespace {

constexpr int kKindRenderProps = 34;
constexpr int kKindRenderDecal = 36;
constexpr std::uint8_t kInputFlag = 1;
constexpr std::uint8_t kDeletedByRebuild = 2;
constexpr std::size_t kNameSize = 256;

// Null until SetCopyRenderProps is called; both places that use it test it first.
CopyRenderPropsFn gCopyRenderProps = nullptr;

bool IsSolid(const EntData* e) { return e && e->Header.Kind == EntKind::kSolid; }

// Reads the header without a null test, so IsSolid has to come first, as it does in
// SolidFeatureRebuild.
bool SelfContained(const EntData* e) {
  return e->Header.SubType == kSolidSubtypeSketchSolid || e->Header.SubType == kSolidSubtypeFeatureContainer;
}

// Walking from the root through first next states, the live render
// properties and the visible decals attached to any state.
void CollectHistoryRenderProps(EntData* root, std::vector<EntData*>& props, std::vector<EntData*>& decals) {
  // The states already visited; meeting one again ends the walk, so a chain that links back to
  // itself cannot loop forever. What was collected up to then is kept.
  std::vector<const EntData*> seen;
  EntData* at = root;
  while (at) {
    for (const EntData* s : seen)
      if (s == at) return;
    seen.push_back(at);
    for (LinkRecord* r = at->Links; r; r = r->next) {
      if (r->direction != LinkDirection::kToChild || !r->other) continue;
      // Render properties are filtered by their deleted mark, decals by their visibility.
      if (r->kind == LINK_RENDER_PROPS && r->other->Header.Kind == kKindRenderProps && !r->other->Header.Deleted)
        props.push_back(r->other);
      if (r->kind == LINK_RENDER_DECAL && r->other->Header.Kind == kKindRenderDecal && r->other->IsVisible())
        decals.push_back(r->other);
    }
    EntData* next = nullptr;
    if (!GetSplitPiece(at, 1, &next, true)) break;
    at = next;
  }
}

void MoveToContainer(EntData* container, const std::vector<EntData*>& entities, std::uint8_t kind) {
  // Works from lists gathered beforehand, because it removes the very links that
  // CollectHistoryRenderProps walks along.
  for (EntData* e : entities) {
    LINK_RemoveLinks(e, false, false);
    LINK_AddLink(container, e, kind, 0, kInputFlag);
  }
}

// The part entity of the solid's history; it takes over the material and
// density given to the solid before it existed, which from now on are read
// and written on the part entity.
EntData* MakeContainer(EntData* root, EntData* solid) {
  if (!gEntList) return nullptr;
  auto* container = new (std::nothrow) SolidClass;
  if (!container) return nullptr;
  container->Header.SetSubType(kSolidSubtypeFeatureContainer);
  // The solid is asked before the root, and the first with a material index of at least 0 or a
  // positive density supplies both values. If the solid has -1 and 0 and the root has 3 and 0, the
  // container gets index 3 and density 0.
  for (EntData* given : {solid, root}) {
    auto* own = dynamic_cast<SolidClass*>(given);
    if (!own || (own->GetMaterialIndex() < 0 && own->GetDensity() <= 0)) continue;
    container->SetMaterialIndex(own->GetMaterialIndex());
    container->SetDensity(own->GetDensity());
    break;
  }
  container->Header.Member = 1;
  container->Header.LayerId = root->Header.LayerId;
  container->data.faceList.Free();
  // Until the list accepts the container it is owned here and must be deleted on failure. No link
  // has been made yet, so none is left pointing at it.
  if (!gEntList->Append(container)) {
    delete container;
    return nullptr;
  }
  // Has to exist before the container is rebuilt: RebuildFeatureContainer marks a container
  // without this link as deleted.
  LINK_AddLink(root, container, LINK_SOLID_HISTORY, 0, kInputFlag);
  if (root->Name && *root->Name) {
    container->SetName(root->Name);
  } else {
    char name[kNameSize] = {};
    if (const char* made = root->GetDefaultName(name, sizeof name, 1); made && *made) root->SetName(made);
  }
  std::vector<EntData*> props, decals;
  CollectHistoryRenderProps(root, props, decals);
  MoveToContainer(container, props, LINK_RENDER_PROPS);
  MoveToContainer(container, decals, LINK_RENDER_DECAL);
  // Comes last, when the link, the material and the render entities are in place.
  container->Regenerate();
  return container;
}

}  // namespace

void SetCopyRenderProps(CopyRenderPropsFn fn) { gCopyRenderProps = fn; }
void CopyRenderProps(EntData* source, EntData* result, short undo) {
  if (gCopyRenderProps && source && result) gCopyRenderProps(source, result, undo);
}

EntData* SolidFeatureRebuild(EntData* entity, short create) {
  if (!IsSolid(entity)) return nullptr;
  if (SelfContained(entity)) return entity;
  EntData* root = FindRootSolid(entity);
  if (!root) return nullptr;
  EntData* container = nullptr;
  if (LINK_GetCLink(root->Links, LINK_SOLID_HISTORY, 1, &container) && container) {
    // Runs even when create is 0, so a plain lookup can also bring a deleted container back.
    container->Header.Deleted = 0;
    return container;
  }
  return create ? MakeContainer(root, entity) : nullptr;
}

short SolidFeatureRebuildPair(EntData* source, EntData* result, int flags) {
  // The source is only looked up, so a chain without a container has nothing to hand on; the
  // result's container is made if needed. A sketch solid answers itself, hence the subtype tests.
  auto* from = dynamic_cast<SolidClass*>(SolidFeatureRebuild(source, 0));
  if (!from || from->Header.SubType == kSolidSubtypeSketchSolid) return 0;
  auto* to = dynamic_cast<SolidClass*>(SolidFeatureRebuild(result, 1));
  if (!to || to->Header.SubType == kSolidSubtypeSketchSolid) return 0;
  if ((flags & 8) && gCopyRenderProps) gCopyRenderProps(source, result, 1);
  if ((flags & 1) && from->Name && *from->Name) {
    char name[kNameSize] = {};
    if (const char* text = source->GetSolidName(name, sizeof name)) result->SetSolidName(text);
  }
  // Copied as it stands, even when negative, whereas the density below must be at least 0; a
  // density of exactly 0 is copied.
  if (flags & 2) to->data.materialIndex = from->data.materialIndex;
  if ((flags & 4) && from->data.density >= 0.0) to->data.density = from->data.density;
  return 0;
}

bool TakeBodyCopy(EntData* source, EntData* target) {
  // Source and target must differ, since detaching the target's body would empty the source before
  // the copy.
  if (!source || !target || source == target || !GetAcisEntity(source)) return false;
  // The old body is held aside until the copy is known to exist: it is put back on failure and
  // deleted only on success.
  kern::Body* old = GetAcisEntity(target);
  SetAcisEntity(target, nullptr);
  CopyAcisEntity(source, target, 0);
  if (!GetAcisEntity(target)) {
    SetAcisEntity(target, old);
    return false;
  }
  DeleteAcisEntity(old);
  return true;
}

short RebuildFeatureContainer(SolidClass* container) {
  if (!container) return 0;
  // A solid attached to the container may rebuild it again from its own
  // rebuild: the outer pass finishes the work.
  static std::unordered_set<const SolidClass*> running;
  // A nested call for the same container answers 1 at once, as if done.
  if (!running.insert(container).second) return 1;
  // Takes the container out of the set on every way out of the function. If it stayed in, later
  // rebuilds of it would be skipped.
  struct Done {
    const SolidClass* c;
    ~Done() { running.erase(c); }
  } done{container};
  EntData* base = nullptr;
  // The root is gone: retiring the container is a finished job, so the answer is 1 and not 0.
  if (!LINK_GetPLink(container->Links, LINK_SOLID_HISTORY, 1, &base) || !base) {
    LINK_RemoveLinks(container, false, false);
    container->Header.Deleted = kDeletedByRebuild;
    return 1;
  }
  EntData* top = FindTopSolid(base, 0, 0);
  if (!top || !TakeBodyCopy(top, container)) return 0;
  LINK_MarkOutOfDate(0, container);
  EntData* attached = nullptr;
  for (int n = 1; LINK_GetCLink(container->Links, LINK_LIGHT_ATTACHED, n, &attached); ++n) {
    // The container may be linked to itself; regenerating it from here would only re-enter this
    // rebuild's own entity.
    if (!attached || attached == container) continue;
    attached->Regenerate();
    LINK_MarkOutOfDate(0, attached);
  }
  return 1;
}

void RefreshFeatureContainer(EntData* container) {
  auto* solid = dynamic_cast<SolidClass*>(container);
  if (!solid) return;
  // The answer is not looked at: dependants are marked out of date even when no body could be
  // copied.
  RebuildFeatureContainer(solid);
  LINK_MarkOutOfDate(0, container);
}

void CopySolidEntityData(EntData* source, EntData* destination) { CopyEntityData(source, destination); }

void CopyEntityAttributes(EntData* source, EntData* result) {
  if (IsSolid(source))
    if (EntData* container = SolidFeatureRebuild(result, 1)) RefreshFeatureContainer(container);
  // Runs for every source; only the container step above depends on the source being a solid.
  CopySolidEntityData(source, result);
}
