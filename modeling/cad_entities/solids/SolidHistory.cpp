/*
 * Walks the chain of states of a solid, back to its root and forward to its latest state, and
 * answers feature lookups by scanning that chain. A backward step takes the first flagged parent
 * that is a solid, a forward step the first piece that GetSplitPiece gives. The feature search
 * joins the two: it goes back to the root and then forward, so the earliest state that qualifies
 * wins. No state is kept between calls, and each chain walk has its own protection against cycles.
 */
#include "cad_entities/solids/SolidHistory.h"

#include <algorithm>
#include <unordered_set>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntIsA.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidSubtypes.h"

namespace {

bool SolidHistoryIsSolid(const EntData* e) { return e && e->Header.Kind == EntKind::kSolid; }

using Seen = std::unordered_set<const EntData*>;

// Ends a walk that comes back to an entity it has met, without keeping the
// walk: the entity reached after each power of two steps is compared with
// every later one, so a cycle is found within twice its length and a walk
// without one costs a comparison per step.
class CycleGuard {
 public:
  explicit CycleGuard(const EntData* start) : mark_(start) {}
  // False when next closes a cycle.
  bool Step(const EntData* next) {
    // The mark moves after steps 1, 3, 7, 15 and so on. For the walk A, B, C, B the mark starts at
    // A and moves to B on the first step; C passes, and the second B equals the mark and ends the
    // walk.
    if (next == mark_) return false;
    if (++steps_ == power_) {
      mark_ = next;
      power_ *= 2;
      steps_ = 0;
    }
    return true;
  }

 private:
  const EntData* mark_;
  std::size_t power_ = 1;
  std::size_t steps_ = 0;
};

// The first previous state that is a solid; null when there is none.
EntData* PreviousSolid(EntData* e) {
  EntData* previous = nullptr;
  // Link numbers start at 1 and the first number without a link ends the loop. A parent that is
  // not a solid is passed over, so it does not hide a solid linked after it.
  for (int n = 1; LINK_GetFlaggedPLink(e, n, &previous); ++n)
    if (SolidHistoryIsSolid(previous)) return previous;
  return nullptr;
}

// The first dependant of any kind that is not deleted.
EntData* FirstLiveDependant(EntData* entity) {
  EntData* child = nullptr;
  for (int n = 1; LINK_GetCLink(entity->Links, LINK_ALL, n, &child); ++n)
    if (child && !child->Header.Deleted) return child;
  return nullptr;
}

// The solid class of an entity of the solid kind.
const SolidClass* SolidOf(const EntData* e) {
  return SolidHistoryIsSolid(e) && EntIsA<SolidClass>(e) ? static_cast<const SolidClass*>(e) : nullptr;
}

bool HoldsId(const SolidClass* solid, int id, short idType) {
  // Any type other than 1 reads the edge ids, so the caller has to refuse bad types first, as
  // FindFeatureSolid does.
  const std::vector<std::int32_t>* ids = idType == 1 ? &solid->data.faceIds : &solid->data.edgeIds;
  return std::find(ids->begin(), ids->end(), id) != ids->end();
}

// The first non-zero feature id among the records; 0 when there is none.
int FirstFeatureId(const SolidClass* solid) {
  for (const SolidFeature& f : solid->data.features)
    if (f.featureId != 0) return f.featureId;
  return 0;
}

}  // namespace

EntData* FindRootSolid(EntData* entity) {
  if (!SolidHistoryIsSolid(entity)) return entity;
  CycleGuard guard(entity);
  EntData* root = entity;
  for (EntData* previous = PreviousSolid(root); previous && guard.Step(previous); previous = PreviousSolid(root))
    root = previous;
  return root;
}

EntData* FindTopSolid(EntData* entity, short includeDeleted, short includeOwned) {
  if (!SolidHistoryIsSolid(entity)) return entity;
  CycleGuard guard(entity);
  EntData* top = entity;
  EntData* next = nullptr;
  bool first = true;
  // The walk moves on from next even when next is not taken, so a skipped state does not hide the
  // ones behind it. With A, then a deleted B, then C, and includeDeleted 0, the result is C; if C
  // did not exist it would be A.
  for (EntData* at = entity; GetSplitPiece(at, 1, &next, true) && next && guard.Step(next); at = next) {
    const bool skipDeleted = next->Header.Deleted && !includeDeleted;
    // An owned state is taken only with includeOwned and only as the first step. The flag is
    // cleared after that step whether or not the state was taken.
    const bool skipOwned = next->Header.Member && !(includeOwned && first);
    first = false;
    if (!skipDeleted && !skipOwned && SolidHistoryIsSolid(next)) top = next;
  }
  return top;
}

EntData* FindLastState(EntData* entity) {
  if (!entity) return nullptr;
  // A full set is used here instead of CycleGuard because the result is the place where the walk
  // stops. The set stops at the first repeated entity, while the guard may go round the cycle
  // again and stop somewhere else.
  Seen seen{entity};
  EntData* at = entity;
  for (;;) {
    EntData* next = nullptr;
    // Dependants are tried only where the chain of next states ends, so the walk can leave the
    // solid's own chain and the result need not be a solid.
    if (!GetSplitPiece(at, 1, &next, true) || !next) next = FirstLiveDependant(at);
    if (!next || !seen.insert(next).second) return at;
    at = next;
  }
}

short FindFeatureSolid(EntData* entity, int id, EntData** out, short idType) {
  if (out) *out = nullptr;
  if (!entity || (idType != 1 && idType != 2)) return 0;
  EntData* at = FindRootSolid(entity);
  CycleGuard guard(at);
  // The guard was made with the root as its mark, so the first pass must not call Step, which
  // would take the root itself for a closed cycle.
  for (bool first = true; at && (first || guard.Step(at)); first = false) {
    const SolidClass* solid = SolidOf(at);
    if (solid && HoldsId(solid, id, idType)) {
      // Without an out pointer the search still answers whether the id exists.
      if (out) *out = at;
      return 1;
    }
    EntData* next = nullptr;
    if (!GetSplitPiece(at, 1, &next, true)) break;
    at = next;
  }
  return 0;
}

short FindFeatureParent(EntData* feature, EntData** out) {
  if (out) *out = nullptr;
  auto* solid = dynamic_cast<SolidClass*>(feature);
  if (!solid || !out) return 0;
  int faceId = 0, edgeId = 0;
  bool faceSearch = false, edgeSearch = false;
  const SolidData& d = solid->data;
  switch (const int subtype = solid->Header.SubType; subtype) {
    case 175:
    case 176:
    case 211:
    case 235:
      // A zero id means that no record names an edge; no search is made then, out stays null and
      // the result is 0.
      edgeId = FirstFeatureId(solid);
      edgeSearch = edgeId != 0;
      break;
    case 230:
      faceId = FirstFeatureId(solid);
      faceSearch = faceId != 0;
      // Here a missing id is not a failure: the root of the chain stands in as the parent.
      if (!faceSearch) *out = FindRootSolid(feature);
      break;
    case 200:
    case 201:
    case 202:
    case 218:
    case 219:
    case 220:
      *out = FindRootSolid(feature);
      break;
    case 212:
    case 213:
    case 214:
    case 215:
    case 221:
    case 225:
    case 231:
    case 233:
    case 234:
    case 239:
    case 243:
    case 244:
      // The id is searched for even when it is zero, unlike the ids taken from the feature
      // records.
      faceId = d.auxIndex;
      faceSearch = true;
      break;
    case 236:
      if (d.S1 == 1) {
        // With S1 1 the face id is in auxValue and the edge id in auxIndex; with S1 2 or 3
        // auxIndex alone holds the face or the edge id.
        faceId = d.auxValue, edgeId = d.auxIndex;
        faceSearch = edgeSearch = true;
      } else if (d.S1 == 2) {
        faceId = d.auxIndex, faceSearch = true;
      } else if (d.S1 == 3) {
        edgeId = d.auxIndex, edgeSearch = true;
      }
      break;
    default:
      LINK_GetFlaggedPLink(feature, 1, out);
      break;
  }
  EntData* found = nullptr;
  if (faceSearch && FindFeatureSolid(feature, faceId, &found, 1)) *out = found;
  // The edge search runs last, so when both ids are found the state holding the edge wins; when
  // only the face is found, its state stays in out.
  if (edgeSearch && FindFeatureSolid(feature, edgeId, &found, 2)) *out = found;
  return *out ? 1 : 0;
}

bool IsIntermediateSolid(EntData* solid) {
  // Deleted and owned later states do not count: a solid followed only by those is still the top
  // of its chain and so not intermediate.
  if (!SolidHistoryIsSolid(solid) || FindTopSolid(solid, 0, 0) == solid) return false;
  return SolidClass::IsPrimitive(solid) || LINK_CountMatching(solid, LinkDirection::kToParent, LINK_ALL) > 0;
}

EntData* GetFeatureSource(EntData* entity, short* throughCopy) {
  if (throughCopy) *throughCopy = 0;
  EntData* root = FindRootSolid(entity);
  if (!root || !entity) return nullptr;
  EntData* found = nullptr;
  // For an ordinary chain the parent is read from the entity itself, not from the root, so each
  // state gives its own input.
  if (!SolidHistoryIsSolid(root) || root->Header.SubType != kSolidSubtypeLinkedCopy)
    return LINK_GetPLink(entity->Links, LINK_ALL, 1, &found) ? found : nullptr;
  // The history link of the copy is tried first; only without one does the lookup go through the
  // copied original to that entity's history link.
  if (!LINK_GetPLink(root->Links, LINK_SOLID_HISTORY, 1, &found) || !found) {
    EntData* original = nullptr;
    found = nullptr;
    if (!LINK_GetPLink(root->Links, LINK_COPY, 1, &original) || !original ||
        !LINK_GetPLink(original->Links, LINK_SOLID_HISTORY, 1, &found) || !found)
      return nullptr;
  }
  if (throughCopy) *throughCopy = 1;
  return FindTopSolid(found, 0, 0);
}
