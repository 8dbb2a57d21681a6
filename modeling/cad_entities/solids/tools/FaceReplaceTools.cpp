/*
 * Builds the features that remove faces from a solid, replace a face by another, or match a face
 * to another. Each tool repeats its pass until the tool changes; a pass picks, allocates a
 * feature, links it from the base solid, writes the face ids and commits it through the shared
 * frame. Replace and match pick twice, first the face to change and then a target on a solid or a
 * kernel surface. Passes return 1 when built, 0 when the build failed, -1 when the picks gave
 * nothing to work on and -2 when no feature could be allocated.
 */
#include "cad_entities/solids/tools/FaceReplaceTools.h"

#include <new>
#include <vector>

#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/WindowPick.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/tools/FaceOptsFrame.h"
#include "ui/commands/ToolInput.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint8_t kFaceReplaceToolsBaseLink = 4;
constexpr std::uint8_t kTargetHistoryLink = 1;
constexpr short kMatchMode = 1;
constexpr short kReplaceMode = 2;
constexpr short kNoFeature = -2;

// A single click record gives all its faces; several records give the
// first face of each. Records of other solids take no part.
std::vector<std::int32_t> FacesToRemove(const EntData* base) {
  std::vector<std::int32_t> faces;
  const auto& records = gSelect->SelList();
  if (records.size() == 1) {
    const PickRecord& record = records[0];
    // Bounded by both the count and the array: a HitCount of 3 with 2 stored hits gives 2 faces.
    for (std::size_t i = 0; i < static_cast<std::size_t>(record.HitCount) && i < record.Hits.size(); ++i)
      faces.push_back(record.Hits[i]);
    return faces;
  }
  for (const PickRecord& record : records)
    if (record.Entity == base && record.HitCount > 0) faces.push_back(record.FirstHit());
  return faces;
}

// A face of a solid, picked alone, and the face of the target it takes.
struct FacePair {
  SolidClass* base = nullptr;
  std::int32_t face = -1;
  EntData* target = nullptr;
  std::int32_t targetFace = -1;
};

bool PickFacePair(std::uint32_t prompt, short mode, FacePair& pair) {
  ShowFaceOptsPrompt(prompt);
  if (!gSelect->SelectEntities(LocalFaceRequest(kPickFaces, 1, 1), 0, 0) || gSelect->Count() == 0 || ToolChanged)
    return false;
  // The first pick is copied into the pair here because PickTargetFace runs another selection on
  // the same gSelect.
  pair.base = dynamic_cast<SolidClass*>(gSelect->SelList()[0].Entity);
  pair.face = gSelect->SelList()[0].FirstHit();
  return pair.base && PickTargetFace(pair.target, pair.targetFace, mode);
}

// The feature of the pair, linked from the base; null when none could be
// allocated.
SolidClass* NewPairFeature(const FacePair& pair, std::uint8_t subtype) {
  auto* feature = new (std::nothrow) SolidClass;
  if (!feature) return nullptr;
  // This link makes the base a source of the feature; the target's link is left to the calling
  // pass, as replace and match link it differently.
  LINK_AddLink(pair.base, feature, LINK_SOLID_REPLACE_FACE, 0, kFaceReplaceToolsBaseLink);
  feature->Header.SubType = subtype;
  feature->FeatureFaceId() = pair.face;
  feature->TargetFaceId() = pair.targetFace;
  return feature;
}

void FaceReplaceToolsRunPasses(short (*pass)()) {
  if (!FaceOptsPicksReady()) return;
  // Failed picks and failed builds let the loop go on. A failed allocation ends it, except for
  // RemoveFacesPass, which keeps running until the tool changes.
  while (ToolChanged == 0)
    if (pass() == kNoFeature && pass != RemoveFacesPass) return;
}

short FaceReplaceToolsCommit(EntData* base, SolidClass* feature, std::uint32_t undoText) {
  if (!CommitLocalFeature(base, feature, undoText)) return 0;
  // CommitLocalFeature redraws the base but not the feature, so a built feature is drawn here.
  feature->Draw(1);
  return 1;
}

}  // namespace

bool PickTargetFace(EntData*& entity, std::int32_t& faceId, short mode) {
  if (!gSelect) return false;
  SelectRequest request = LocalFaceRequest(kPickFaces, 1, 1);
  SetPickFilter(request.KindFilter, EntKind::kKernelSurface, kFilterOnly);
  // Solids are allowed after the surface-only call, since that call narrows the filter to one
  // kind; in the opposite order solids would be shut out.
  SetPickFilter(request.KindFilter, EntKind::kSolid, kFilterAllow);
  ShowFaceOptsPrompt(mode == kMatchMode ? kMatchTargetPrompt : kReplaceTargetPrompt);
  if (!gSelect->SelectEntities(request, 0, 0) || gSelect->Count() == 0 || ToolChanged) return false;
  entity = gSelect->SelList()[0].Entity;
  faceId = gSelect->SelList()[0].FirstHit();
  return entity != nullptr;
}

short RemoveFacesPass() {
  if (!gSelect) return -1;
  ShowFaceOptsPrompt(kRemoveFacesPrompt);
  if (!gSelect->SelectEntities(FaceListRequest(), 0, 0) || gSelect->Count() == 0 || ToolChanged) return -1;
  auto* base = dynamic_cast<SolidClass*>(gSelect->SelList()[0].Entity);
  // The cast also gives null for an entity of another class, and the pass then ends before
  // anything is allocated or linked.
  if (!base) return -1;
  auto* feature = new (std::nothrow) SolidClass;
  if (!feature) return kNoFeature;
  LINK_AddLink(base, feature, LINK_SOLID_REMOVE_FACE, 0, kFaceReplaceToolsBaseLink);
  feature->Header.SubType = kRemoveSubtype;
  feature->FeatureFaceId() = gSelect->SelList()[0].FirstHit();
  // Each face becomes one record with value 0, as removal needs only the ids. The first hit is
  // also kept as the feature's own face id above.
  for (const std::int32_t face : FacesToRemove(base)) feature->SetTaperParams(face, -1, 0);
  return FaceReplaceToolsCommit(base, feature, kRemoveUndoText);
}

short ReplaceFacePass() {
  FacePair pair;
  if (!gSelect || !PickFacePair(kReplaceFacePrompt, kReplaceMode, pair)) return -1;
  SolidClass* feature = NewPairFeature(pair, kReplaceSubtype);
  if (!feature) return kNoFeature;
  // The target is linked with the same state as the base, so the feature has both as sources.
  LINK_AddLink(pair.target, feature, LINK_SOLID_REPLACE_FACE, 0, kFaceReplaceToolsBaseLink);
  return FaceReplaceToolsCommit(pair.base, feature, kReplaceUndoText);
}

short MatchFacePass() {
  FacePair pair;
  if (!gSelect || !PickFacePair(kMatchFacePrompt, kMatchMode, pair)) return -1;
  SolidClass* feature = NewPairFeature(pair, kMatchSubtype);
  if (!feature) return kNoFeature;
  // A target on the base itself needs no second link, because NewPairFeature has already linked
  // that solid.
  if (pair.target != pair.base) {
    EntData* source = SolidFeatureRebuild(pair.target, 1);
    // Links the entity the rebuild call returned, or the picked target when it returned none, so a
    // target on another entity is linked either way.
    LINK_AddLink(source ? source : pair.target, feature, LINK_SOLID_REPLACE_FACE, 0, kTargetHistoryLink);
  }
  feature->FeatureOption() = 1;
  return FaceReplaceToolsCommit(pair.base, feature, kMatchUndoText);
}

void RemoveFacesTool() { FaceReplaceToolsRunPasses(RemoveFacesPass); }
void ReplaceFaceTool() { FaceReplaceToolsRunPasses(ReplaceFacePass); }
void MatchFaceTool() { FaceReplaceToolsRunPasses(MatchFacePass); }
