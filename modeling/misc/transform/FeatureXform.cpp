/*
 * Carries a feature transform from the face pick to the finished array solid. The pick functions
 * reduce the selection to a top solid and face ids in gState, CreateXformMarker adds the sphere
 * that the tools move, and BuildFeatureArray links the array to the top solid and the markers and
 * regenerates it. AttachFeatureArray does the same for ready-made pattern solids, without markers.
 * The pick must come first, because LinkArrayToTop reads TopSolid and FaceIds from the shared
 * state. An array that fails is unlinked and deleted.
 */
#include "misc/transform/FeatureXform.h"

#include <algorithm>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LinkRecord.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/core/XformState.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/solids/SolidHistory.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidPatterns.h"
#include "misc/transform/FeatureArrays.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kEntitiesWords = 9061;
constexpr std::uint32_t kFacesWords = 9062;
constexpr const char* kOpItemMarker = "[OpItemType]";
constexpr int kErrorBoxStyle = 1;
constexpr std::uint8_t kDeletedByTool = 2;
constexpr std::int16_t kSolidKind = 4;
constexpr std::uint32_t kFacePicks = 4;
constexpr int kFeatureIdCode = 9;

FeatureXformState gState;

EntData* FirstRecordEntity() {
  if (!gSelect || gSelect->Count() == 0) return nullptr;
  return gSelect->SelList()[0].Entity;
}

// The array's link from the top solid and one record per face. The seed
// face stays in the state: the solid has no field that keeps it.
void LinkArrayToTop(SolidClass* array) {
  // Without a top solid the link is left out, but the face records are still written.
  if (gState.TopSolid) LINK_AddLink(gState.TopSolid, array, LINK_SOLID_FEATURE_ARRAY, 0, LinkFlag::kFeatureHistory);
  for (std::int32_t id : gState.FaceIds) array->SetFeatureParam(kFeatureIdCode, id, id, 0);
}

// Appends and regenerates the array; on success it takes the top solid's
// attributes and is recorded as made, the top solid as its member.
bool AppendAndRegenerate(SolidClass* array) {
  // The array must be in the entity list before it regenerates. Its creation is recorded only
  // after success, so on failure this function has left no create record for an array that
  // DiscardArray then deletes.
  if (!gEntList || !gEntList->Append(array)) return false;
  if (!RegenerateFeatureArray(array)) return false;
  if (gState.TopSolid) CopyEntityAttributes(gState.TopSolid, array);
  if (gUndo) {
    gUndo->RecordCreate(array, 0);
    if (gState.TopSolid) gUndo->RecordFlag(gState.TopSolid, UndoFlag::kMakeMember);
  }
  array->Draw(0);
  return true;
}

// A failed array leaves nothing of itself: its links and the list entry go
// with it.
void DiscardArray(SolidClass* array) {
  // Links, selection and list all refer to the array, so they let go of it before the delete. This
  // also runs when Append refused the array.
  LINK_RemoveLinks(array, false, false);
  if (gSelect) gSelect->Forget(array, 0);
  if (gEntList) gEntList->RemoveEnt(array);
  delete array;
}

void TakeBackGroup(const UndoCommand* group) {
  // Only the group this step opened is taken back, and only when it holds
  // something: an empty group is dropped when it closes, and whatever lies
  // below it belongs to earlier work.
  if (gUndo && group && gUndo->TopUndoCmd() == group && group->FirstAction()) gUndo->PerformUndo(1);
}

}  // namespace

FeatureXformState& FeatureXform() { return gState; }

// Only forgets the pointers; a marker stays in the model.
void ResetFeatureXform() { gState = FeatureXformState{}; }

bool CheckSingleSolidPick() {
  EntData* first = FirstRecordEntity();
  if (!first) return false;
  if (!dynamic_cast<SolidClass*>(first)) {
    RunMessageBoxDlg("Not solid", "Error", kErrorBoxStyle);
    return false;
  }
  const auto records = gSelect->SelList();
  // A record on another entity fails the pick without a message box; only a first entity that is
  // no solid shows one.
  return std::all_of(records.begin(), records.end(), [&](const PickRecord& r) { return r.Entity == first; });
}

bool PrepareFeatureFaces() {
  if (!CheckSingleSolidPick()) {
    if (gSelect) gSelect->DeselectAll(1);
    return false;
  }
  const auto records = gSelect->SelList();
  // The check above guarantees at least one record. A record without hits gives seed face 0.
  gState.SeedFace = records[0].Hits.empty() ? 0 : records[0].Hits[0];
  gState.FaceIds.clear();
  if (gSelect->FeatureFacesMode) {
    gState.FaceIds = gSelect->DEFeatureFaces;
    return true;
  }
  // A single record contributes all its counted hits, while several records contribute the first
  // hit of each.
  if (records.size() == 1) {
    const PickRecord& r = records[0];
    // HitCount may be negative or larger than the list: 3 counted with 2 stored gives 2, and -1
    // gives 0.
    const std::size_t n = std::min(r.Hits.size(), static_cast<std::size_t>(std::max(r.HitCount, 0)));
    gState.FaceIds.assign(r.Hits.begin(), r.Hits.begin() + static_cast<std::ptrdiff_t>(n));
  } else {
    for (const PickRecord& r : records)
      if (!r.Hits.empty()) gState.FaceIds.push_back(r.Hits[0]);
  }
  return true;
}

bool StartFeatureXform() {
  gState.FeatureMode = 1;
  EntData* first = FirstRecordEntity();
  // Resolves the selected entity to its top solid, whereas FinishFeaturePick takes the picked
  // entity as it is. Both set the state before the faces are checked, so it stays set when the
  // answer is false.
  gState.TopSolid = first ? FindTopSolid(first, 0, 1) : nullptr;
  return PrepareFeatureFaces();
}

bool FinishFeaturePick() {
  gState.FeatureMode = 1;
  gState.TopSolid = FirstRecordEntity();
  return PrepareFeatureFaces();
}

SelectRequest XformPickRequest(const SelectRequest& mask, bool features) {
  SelectRequest request = mask;
  request.PickPoints = 1;
  if (features) {
    request.RequiredCount = 1;
    request.PickFlags = kFacePicks;
    // Narrows the caller's kind filter to solids, in the copy only; the mask itself is unchanged.
    SetPickFilter(request.KindFilter, kSolidKind, kFilterOnly);
  }
  return request;
}

std::string ExpandOpItemType(const std::string& prompt, bool features) {
  // Both texts are looked up on the first call and kept for the rest of the run.
  static const std::string entities = LanguageText(kEntitiesWords);
  static const std::string faces = LanguageText(kFacesWords);
  std::string out = prompt;
  const std::size_t at = out.find(kOpItemMarker);
  if (at != std::string::npos) out.replace(at, std::string_view(kOpItemMarker).size(), features ? faces : entities);
  return out;
}

EntData* CreateXformMarker() {
  auto* marker = new SphereClass(Pt3D{0, 0, 0}, kXformMarkerRadius);
  marker->Header.SetSubType(kXformMarkerSubType);
  // The frame the steps move with the marker; the feature array reads the
  // placement from it.
  const Pt3D frame[kMarkerFramePoints] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  marker->AssignPoints(frame, kMarkerFramePoints);
  if (!gEntList || !gEntList->Append(marker)) {
    // The list did not take the marker, so it is still owned here.
    delete marker;
    return nullptr;
  }
  if (gUndo) {
    gUndo->RecordCreate(marker, 0);
    // Read after RecordCreate, so that it names the group holding the marker's creation;
    // TakeBackGroup later compares the undo top with it.
    gState.StepGroup = gUndo->TopUndoCmd();
  }
  if (gSelect) gSelect->Select(marker, 1, 1, 1);
  gState.Marker = marker;
  return marker;
}

std::int16_t BuildFeatureArray(EntData* firstMarker) {
  // The first marker leads, and each entity is entered once even if several records hold it, so it
  // gets a single link to the array.
  std::vector<EntData*> members;
  if (firstMarker) members.push_back(firstMarker);
  if (gSelect)
    for (const PickRecord& r : gSelect->SelList())
      if (r.Entity && std::find(members.begin(), members.end(), r.Entity) == members.end()) {
        r.Entity->Header.SetSubType(kXformMarkerSubType);
        members.push_back(r.Entity);
      }
  auto* array = new SolidClass;
  array->Header.SetSubType(kFeatureInstanceArraySubType);
  array->CopyMode = gXformItem;
  LinkArrayToTop(array);
  for (EntData* m : members) LINK_AddLink(m, array, LINK_SOLID_FEATURE_INSTANCE, 0, LinkFlag::kDependency);
  if (AppendAndRegenerate(array)) {
    // The marker is hidden rather than deleted, because the finished array is linked to it.
    if (gState.Marker && gUndo) gUndo->RecordFlag(gState.Marker, UndoFlag::kHide);
    return 1;
  }
  // The array goes first: it has no create record from this step, so taking back the group would
  // not remove it. The members leave the selection before the undo runs.
  DiscardArray(array);
  for (EntData* m : members) {
    m->Header.SetDeleted(kDeletedByTool);
    if (gSelect) gSelect->Unselect(m, 1, 1, 0);
  }
  TakeBackGroup(gState.StepGroup);
  return 0;
}

// Takes ownership of the solid: whenever the answer is 0 for a non-null solid, it has been deleted
// and must not be used again.
std::int16_t AttachFeatureArray(SolidClass* solid) {
  if (!solid) return 0;
  const std::uint8_t subType = solid->Header.SubType;
  if (subType != kFeatureInstanceArraySubType && !(subType >= PatternSubtype::kAxial && subType <= PatternSubtype::kPolar)) {
    // Nothing is linked or listed yet, so a plain delete is enough here, unlike after
    // LinkArrayToTop.
    delete solid;
    return 0;
  }
  LinkArrayToTop(solid);
  if (AppendAndRegenerate(solid)) return 1;
  DiscardArray(solid);
  return 0;
}

std::int16_t AttachFeatureArrayInGroup(SolidClass* solid, const UndoCommand* group) {
  if (AttachFeatureArray(solid)) return 1;
  // Does nothing if the group is empty or no longer on top of the undo stack.
  TakeBackGroup(group);
  return 0;
}
