/*
 * Rebuilds solids along their chain of successive states, and copies entities together with what
 * they depend on. A rebuild starts at the root, follows split links through the later solids,
 * restores stored references where present, regenerates what is out of date and stops at the first
 * failure with a message. Copying walks towards the parents instead, keeping a map from originals
 * to copies so that shared parents are copied once and links between copies mirror those between
 * originals. The two halves share the finding of roots and companions.
 */
#include "cad_entities/solids/SolidChain.h"

#include <cstdio>
#include <string>
#include <unordered_set>

#include "base/IString.h"
#include "base/MessageBoxDlg.h"
#include "base/ProgressReport.h"
#include "base/msglog.h"
#include "base/zolList.h"
#include "cad_entities/core/CopyXform.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/solids/SolidHistory.h"
#include "math/Xform3D.h"

namespace {

constexpr std::uint32_t kTextErrorTitle = 4633;
constexpr std::uint32_t kTextRebuilding = 931;
constexpr std::uint32_t kTextRegenerateFailed = 5174;
constexpr std::uint32_t kTextReferencesLost = 5175;
constexpr std::uint32_t kTextTolerantFailed = 5176;
constexpr std::uint32_t kTextChainFailed = 5177;
constexpr std::uint8_t kChainBase = 53;
constexpr std::uint8_t kHiddenInput = 205;
constexpr std::uint8_t kModeFailed = 3;
constexpr std::uint8_t kCopiedSolid = 220;
constexpr int kUndoFlag = 5;

std::string Text(std::uint32_t id) {
  const LocalString text(id);
  // A std::string must not be built from a null pointer, so a missing text becomes an empty
  // string.
  return text.c_str() ? text.c_str() : "";
}

std::string NameOf(EntData* e) {
  if (!e) return "";
  char buffer[256] = {};
  const char* name = e->GetName(buffer, sizeof buffer);
  return name ? name : "";
}

void SolidChainReport(const std::string& message) {
  ShowMessageBox(kMessageBoxInformation, message.c_str(), Text(kTextErrorTitle).c_str());
}

// "%s:%s (%s Layer=%s)"
std::string ChainMessage(std::uint32_t textId, EntData* feature, EntData* companion, EntData* last) {
  // The layer named is that of the last solid in the list, not of the feature that failed.
  std::string layer;
  if (gLayers && last) {
    char buffer[255] = {};
    const char* name = gLayers->GetLayerName(static_cast<LayerId>(last->Header.LayerId), buffer, sizeof buffer);
    layer = name && *name ? name : "";
  }
  if (layer.empty()) layer = "???????";
  return Text(textId) + ":" + NameOf(feature) + " (" + NameOf(companion) + " Layer=" + layer + ")";
}

// A null entity, an entity without a body slot and an empty slot all count as having no body.
bool HasBody(EntData* e) {
  kern::Body** slot = e ? e->KernelBodySlot() : nullptr;
  return slot && *slot;
}

SolidClass* AsSolid(EntData* e) { return dynamic_cast<SolidClass*>(e); }

bool Rebuild(EntData* e) {
  if (SolidClass* solid = AsSolid(e)) return solid->RegenerateFeature();
  // A solid record without the solid class cannot build a body.
  if (e->Header.Kind == EntKind::kSolid) return false;
  return e->Regenerate();
}

// References are created only where none are present; existing ones are left as they are.
void EnsureRefs(EntData* e) {
  SolidClass* solid = AsSolid(e);
  if (solid && !solid->data.featureRefs.Present) solid->EnsureFeatureRefs();
}

}  // namespace

void InstallFeatureChainRebuild() {
  SetSolidChainRebuild([](EntData* solid, int mode) { return RebuildFeatureChain(solid, static_cast<short>(mode)); });
}

bool CollectLinkChain(EntData* solid, std::vector<EntData*>& chain) {
  chain.clear();
  if (!solid) return false;
  EnsureRefs(solid);
  // Starting with the solid itself in the set ends the walk if links lead back to it or to any
  // solid already visited. The starting solid is not part of the chain returned, so a lone solid
  // gives an empty list and false.
  std::unordered_set<EntData*> seen{solid};
  EntData* current = solid;
  EntData* next = nullptr;
  while (GetSplitPiece(current, 1, &next, true) && next && seen.insert(next).second) {
    chain.push_back(next);
    EnsureRefs(next);
    current = next;
  }
  return !chain.empty();
}

// True when the list was worked through or there was nothing to do; false after the first solid
// that fails, whose followers are then not rebuilt.
bool RebuildFeatureChain(EntData* solid, short showProgress) {
  if (!solid) return false;
  EntData* root = FindRootSolid(solid);
  std::vector<EntData*> list;
  // The root is listed only when it needs work, but its followers always are; those that are
  // current get skipped in the loop.
  if (root->Header.IsOutOfDate(1) || !HasBody(root)) list.push_back(root);
  std::vector<EntData*> chain;
  CollectLinkChain(root, chain);
  list.insert(list.end(), chain.begin(), chain.end());
  if (list.empty()) return true;
  EntData* companion = SolidFeatureRebuild(root, 0);
  EntData* last = list.back();
  // A lone solid of this subtype is simply marked current: no regeneration, no progress and no
  // message.
  if (list.size() == 1 && list[0]->Header.Kind == EntKind::kSolid && list[0]->Header.SubType == kChainBase) {
    list[0]->Header.OutOfDate = 0;
    return true;
  }
  const std::string title = Text(kTextRebuilding);
  const int count = static_cast<int>(list.size());
  bool ok = true;
  for (int i = 0; i < count && ok; ++i) {
    EntData* e = list[static_cast<std::size_t>(i)];
    if (showProgress) ReportProgress(kProgressDialog, (title + NameOf(e)).c_str(), count, 1, i);
    // A solid that is not out of date is still rebuilt when its body is missing, unless its
    // subtype is the hidden input's.
    if (!e->Header.OutOfDate && (e->Header.SubType == kHiddenInput || HasBody(e))) continue;
    SolidClass* s = AsSolid(e);
    // References must be restored before the solid regenerates from them; failing that, the solid
    // keeps its out-of-date mark.
    if (s && s->data.featureRefs.Present && !s->RestoreFeatureRefs()) {
      SolidChainReport(ChainMessage(kTextReferencesLost, e, companion, last));
      ok = false;
      break;
    }
    // Visibility is read before the rebuild, so Draw(0) runs on the old body and Draw(1) on the
    // new one, and hidden solids are never drawn.
    const bool visible = e->IsVisible();
    if (visible) e->Draw(0);
    if (!Rebuild(e)) {
      SolidChainReport(ChainMessage(kTextChainFailed, e, companion, last));
      // The failed solid and those after it that are still out of date lose that mark and get the
      // failed mode instead. If the third of four out-of-date solids fails, the first two are
      // already current and the last two are marked failed. RebuildSolidsTolerant passes over
      // solids in this mode.
      for (EntData* x : list) {
        if (!x->Header.OutOfDate) continue;
        x->Header.OutOfDate = 0;
        if (SolidClass* xs = AsSolid(x)) xs->data.featureRefs.Mode = kModeFailed;
      }
      ok = false;
      break;
    }
    e->Header.OutOfDate = 0;
    if (visible) e->Draw(1);
  }
  // Reached after a failure too, so the progress display is closed either way.
  if (showProgress) EndProgress(kProgressDialog);
  return ok;
}

namespace {

// Rebuilds in the order given, without following chains. Entities that are not SolidClass objects
// are skipped. The first failure stops the run, while solids already rebuilt stay so.
bool RebuildEach(const std::vector<EntData*>& solids, bool tolerant) {
  for (EntData* e : solids) {
    SolidClass* s = AsSolid(e);
    if (!s) continue;
    // Tolerance covers only solids already marked failed; a new failure here still ends the run,
    // with its own message text.
    if (tolerant && s->data.featureRefs.Mode == kModeFailed) continue;
    if (s->data.featureRefs.Present && !s->RestoreFeatureRefs()) {
      SolidChainReport(Text(kTextReferencesLost) + ":" + NameOf(s));
      return false;
    }
    if (!s->RegenerateFeature()) {
      SolidChainReport(Text(tolerant ? kTextTolerantFailed : kTextRegenerateFailed) + ":" + NameOf(s));
      return false;
    }
    s->Header.OutOfDate = 0;
  }
  return true;
}

}  // namespace

bool RebuildSolids(const std::vector<EntData*>& solids) { return RebuildEach(solids, false); }

bool RebuildSolidsTolerant(const std::vector<EntData*>& solids) { return RebuildEach(solids, true); }

// Each dependent solid has its whole chain rebuilt, from its root on. The result is 1 whatever
// those rebuilds answer, and also for null.
int RebuildDependentSolids(EntData* entity) {
  EntData* child = nullptr;
  for (int n = 1; entity && LINK_GetCLink(entity->Links, LINK_ALL, n, &child); ++n)
    if (child && child->Header.Kind == EntKind::kSolid) RebuildFeatureChain(child, 1);
  return 1;
}

// Walks from a's root and returns whichever of the two it meets first. If b belongs to another
// chain, a itself is the answer once reached; null means the walk met neither, or a was null.
EntData* FirstInChain(EntData* a, EntData* b) {
  EntData* current = a ? FindRootSolid(a) : nullptr;
  std::unordered_set<EntData*> seen;
  while (current && seen.insert(current).second) {
    if (current == a || current == b) return current;
    EntData* next = nullptr;
    if (!GetSplitPiece(current, 1, &next, false)) break;
    current = next;
  }
  return nullptr;
}

// The two directions are checked separately, so each link is recreated the way it ran, with the
// data of the original record. Any null argument makes this a no-op.
void RelinkCopies(EntData* a, EntData* b, EntData* aCopy, EntData* bCopy) {
  if (!a || !b || !aCopy || !bCopy) return;
  if (LinkRecord* r = LINK_FindLinkTo(a, b)) LINK_AddWithData(aCopy, bCopy, *r);
  if (LinkRecord* r = LINK_FindLinkTo(b, a)) LINK_AddWithData(bCopy, aCopy, *r);
}

namespace {

// The top state of the history parent of the original a copied solid was
// made from, when the copy stands for that history; else null.
EntData* CopySubstitute(EntData* from) {
  if (from->Header.Kind != EntKind::kSolid || from->Header.SubType != kCopiedSolid) return nullptr;
  // A copy made by one of these five transforms is a solid in its own right and gets no
  // substitute.
  switch (GetCopyXformType(from)) {
    case XformType::kTranslation:
    case XformType::kRotation:
    case XformType::kScale:
    case XformType::kMirror:
    case XformType::kComposition:
      return nullptr;
    default:
      break;
  }
  EntData* original = nullptr;
  EntData* history = nullptr;
  if (!LINK_GetPLink(from->Links, LINK_COPY, 1, &original) || !original ||
      !LINK_GetPLink(original->Links, LINK_SOLID_HISTORY, 1, &history) || !history)
    return nullptr;
  EntData* top = FindTopSolid(history, 0, 0);
  // Replacing a solid by itself would mean nothing, so that case gives null as well.
  return top != from ? top : nullptr;
}

}  // namespace

// Copies one entity without its links to parents. The entity must not be in the map yet: a second
// copy would split its dependents between two copies, so the existing one is returned after the
// assertion.
EntData* CopyEntityMapped(EntData* from, std::vector<EntData*>& copies, EntityCopyMap& map) {
  if (!from) {
    AssertFailed("pEntFrom", __FILE__, __LINE__);
    return nullptr;
  }
  if (const auto found = map.find(from); found != map.end()) {
    AssertFailed("map_Entities_Old_New.count(pEntFrom) == 0", __FILE__, __LINE__);
    return found->second;
  }
  SolidClass* solid = AsSolid(from);
  SolidClass* duplicate = nullptr;
  EntData* copy = solid ? (SolidClass::Duplicate(solid, &duplicate) ? duplicate : nullptr) : from->Copy(Xform3D{});
  if (!copy) {
    AssertFailed("pEntTo", __FILE__, __LINE__);
    return nullptr;
  }
  // The subtype is taken from the source whatever the copying gave the new entity.
  copy->Header.SubType = from->Header.SubType;
  copies.push_back(copy);
  map[from] = copy;
  return copy;
}

// Copies an entity, links the copy to the copy of the entity that led here, then does the same for
// every parent. The ref pair is that earlier entity and its copy; both are null at the start of a
// plain copy.
EntData* CopyWithDependents(EntData* from, EntData* refFrom, EntData* refTo, std::vector<EntData*>& copies,
                            EntityCopyMap& map) {
  if (!from) {
    AssertFailed("pEntFrom", __FILE__, __LINE__);
    return nullptr;
  }
  // A parent reached twice is copied once. If B and C both depend on A, A is copied on the way
  // through B, and through C only the link between the copies is added.
  if (const auto found = map.find(from); found != map.end()) {
    RelinkCopies(from, refFrom, found->second, refTo);
    return found->second;
  }
  // A copied solid whose copy is not a plain move, turn, scale, mirror or a
  // product of them stands for nothing but its original's history: the
  // latest state of that history is copied in its place.
  EntData* replaced = nullptr;
  if (EntData* substitute = CopySubstitute(from)) {
    replaced = from;
    from = substitute;
    // The map knows the substitute, not the entity it stands for, so a second encounter is found
    // only by this lookup.
    if (const auto found = map.find(from); found != map.end()) {
      RelinkCopies(replaced, refFrom, found->second, refTo);
      return found->second;
    }
  }
  EntData* copy = CopyEntityMapped(from, copies, map);
  if (!copy) return nullptr;
  if (replaced) copy->UndoAction(kUndoFlag, 2);
  if (refFrom) {
    if (!refTo) AssertFailed("pRefEntTo", __FILE__, __LINE__);
    // The original link runs to the replaced entity, so that one is used to find it; the
    // substitute may have no link to the ref entity.
    RelinkCopies(replaced ? replaced : from, refFrom, copy, refTo);
  }
  // History parents are copied ahead of the others. The copy is already in the map by now, so a
  // cycle of links ends at the lookup above instead of recursing forever.
  for (std::uint8_t selector : {LINK_HISTORY_ONLY, LINK_ALL_BUT_HISTORY}) {
    zolList parents;
    LINK_CollectLinked(&parents, from, LinkDirection::kToParent, selector);
    for (int i = 0; i < parents.Count(); ++i)
      CopyWithDependents(static_cast<EntData*>(parents.Get(i)), from, copy, copies, map);
  }
  return copy;
}

// The copy handed back for a solid is that of its chain's top state, not necessarily of the solid
// passed in. Every entity made on the way is appended to the list.
bool CopyWithHistory(EntData* entity, std::vector<EntData*>& copies, EntData** out) {
  if (out) *out = nullptr;
  if (!entity || !out) return false;
  EntityCopyMap map;
  if (entity->Header.Kind == EntKind::kSolid) {
    EntData* top = FindTopSolid(entity, 0, 0);
    EntData* root = FindRootSolid(entity);
    // The chain's companion stands for its history; without one the copy
    // starts at the root.
    EntData* start = root ? SolidFeatureRebuild(root, 0) : nullptr;
    if (!start) start = root ? root : entity;
    // Copied on its own and entered in the map first, so the walk up from the top state stops here
    // and only links to this copy instead of going on to its parents.
    EntData* startCopy = CopyEntityMapped(start, copies, map);
    *out = CopyWithDependents(top ? top : entity, start, startCopy, copies, map);
  } else {
    *out = CopyWithDependents(entity, nullptr, nullptr, copies, map);
  }
  return *out != nullptr;
}
