/*
 * Turns the edges and faces a user picked into a blend feature linked to their solid.
 * ClassifyBlendPicks reduces the picks to a code, by which the caller chooses a builder. The
 * builders fill the feature's data from the shared SolidTools settings and pass it to
 * BlendPicksFinish, which creates the feature and remembers it as the last one. A builder that
 * gives up before that step deletes its feature itself; after it, the feature is no longer the
 * builder's to free.
 */
#include "cad_entities/solids/tools/BlendPicks.h"

#include <new>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/BlendEdgeQueries.h"
#include "acis/EdgeFaceIds.h"
#include "acis/TopologyIds.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureCreate.h"
#include "cad_entities/solids/tools/BlendTool.h"
#include "kernel/Topology.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolInput.h"
#include "windows/system/ShellGlobals.h"
#include "cad_entities/solids/SolidLinkKinds.h"

namespace {

// PickRecord::Kind is compared with these two values to tell an edge pick from a face pick.
constexpr std::uint8_t kEdgeHit = 5;
constexpr std::uint8_t kFaceHit = 6;
constexpr std::uint8_t kBlendedEdges = 235;
constexpr std::uint8_t kTwoFaceBlend = 236;
constexpr std::uint8_t kFaceEdgesBlend = 221;
constexpr std::int16_t kConstantForm = 22;
constexpr std::int16_t kGuidedForm = 20;
constexpr std::int16_t kTwoFaces = 2;
constexpr std::int16_t kEdgeAndFace = 1;

// Changes only after a successful creation, so a failed blend leaves the previous feature here.
SolidClass* gLastFeature = nullptr;

void BlendPicksMessage(std::uint32_t text) {
  ShowMessageBox(kMessageBoxInformation, LanguageText(text).c_str(), LanguageText(kBlendTitleText).c_str());
}

bool IsSurfaceEntity(const EntData* e) { return e && e->Header.IsType(EntKind::kSurface); }

// An entity without a body gives -1, which matches no real hit count, so ClassifyBlendPicks does
// not take it for a wholly picked solid.
int FaceCount(EntData* e) {
  kern::Body* body = GetAcisEntity(e);
  return body ? static_cast<int>(kern::Faces(*body).size()) : -1;
}

// Gives the feature one record for the edge of the target.
void AddEdgeRecord(SolidClass* feature, EntData* target, int edgeId) {
  int face1 = -1, face2 = -1;
  GetEntityEdgeFaceIds(target, edgeId, &face1, &face2);
  SetBlendEdge(feature, edgeId, face1, face2, SolidTools().chainDist, SolidTools().smoothChain);
}

// Creates the feature; a feature that did not rebuild is already unlinked
// and marked deleted by the creation and is left to the entity list.
short BlendPicksFinish(SolidClass* feature, EntData* target, EntData* second, std::uint8_t subtype, bool secondJoins = false) {
  if (!CreateFeatureSolid(feature, target, second, subtype, LINK_SOLID_FILLET, secondJoins)) return 0;
  gLastFeature = feature;
  if (DataEntryBarExists()) DataEntryBar_Update(feature);
  return 1;
}

}  // namespace

SolidClass* LastBlendFeature() { return gLastFeature; }

short ClassifyBlendPicks(std::span<const PickRecord> picks, short& code) {
  code = 0;
  if (picks.empty()) return 0;
  bool allEdges = true, oneEntity = true;
  for (const PickRecord& r : picks) {
    allEdges = allEdges && r.Kind == kEdgeHit;
    oneEntity = oneEntity && r.Entity == picks[0].Entity;
  }
  // All edge records of a feature refer to one target, so edges of two solids cannot share a
  // blend.
  if (allEdges && !oneEntity) {
    BlendPicksMessage(kBlendOneSolidText);
    return 0;
  }
  if (allEdges) {
    code = kBlendPickEdges;
    return 1;
  }
  if (picks.size() == 1 && IsSurfaceEntity(picks[0].Entity)) return 0;
  if (picks.size() >= 2 && IsSurfaceEntity(picks[0].Entity) && IsSurfaceEntity(picks[1].Entity)) return 0;
  // This test has to stand before the one for all faces: on a solid with a single face, one picked
  // face has a hit count of 1 and a face count of 1, and would fit both. Pick order counts as
  // well, since the mixed case expects the edge first and the face second.
  if (picks.size() == 1 && picks[0].Kind == kFaceHit && picks[0].HitCount == 1)
    code = kBlendPickFaceEdges;
  else if (picks.size() == 2 && picks[0].Kind == kFaceHit && picks[1].Kind == kFaceHit)
    code = kBlendPickFaceFace;
  else if (picks.size() == 2 && picks[0].Kind == kEdgeHit && picks[1].Kind == kFaceHit)
    code = kBlendPickEdgeFace;
  else if (picks.size() == 1 && picks[0].HitCount == FaceCount(picks[0].Entity))
    code = kBlendPickAllFaces;
  if (code != 0) return 1;
  BlendPicksMessage(kBlendNoCodeText);
  return 0;
}

EntData* PickGuideCurve(std::uint32_t prompt) {
  if (!gSelect) return nullptr;
  SelectRequest request = gSelect->Mask;
  request.MaxCount = 1;
  SetPickFilter(request.KindFilter, kFilterCurves, kFilterOnly);
  ShowStatusText(1, static_cast<int>(prompt));
  gSelect->SelectEntities(request, 0, 0);
  if (ToolChanged) return nullptr;
  // The filter already asks for curves; the loop still passes over records with no entity and over
  // solids.
  for (const PickRecord& r : gSelect->SelList())
    if (r.Entity && !r.Entity->Header.IsType(EntKind::kSolid)) return r.Entity;
  return nullptr;
}

EntData* AskBlendGuideCurve() {
  const PickLoopHooks hooks = GetPickLoopHooks();
  if (!gSelect || !hooks.nextEvent || !hooks.dragRect) return nullptr;
  return PickGuideCurve(kBlendGuidePrompt);
}

short CreateEdgeBlend(std::span<const PickRecord> picks, short allEdges, std::int16_t form) {
  if (picks.empty() || !picks[0].Entity) return 0;
  if (form != kConstantBlendForm && form != kVariableWidthForm) return 0;
  auto* feature = new (std::nothrow) BlendSolidClass;
  if (!feature) return 0;
  EntData* target = picks[0].Entity;
  if (allEdges) {
    std::vector<int> ids;
    GetEntityTopologyIds(target, kIdEdges, ids);
    // Here the edges come from the solid, not from the picks, and are not put through
    // CanBlendEdge; only the id -1 is skipped.
    for (int id : ids)
      if (id != -1) AddEdgeRecord(feature, target, id);
  } else {
    for (const PickRecord& r : picks) {
      const int edge = r.FirstHit();
      // One refused edge drops the whole blend, including the records already added for earlier
      // picks.
      if (!CanBlendEdge(target, edge)) {
        delete feature;
        BlendPicksMessage(kBlendEdgeRefusedText);
        return 0;
      }
      AddEdgeRecord(feature, target, edge);
    }
    if (SolidTools().smoothChain) CollectSmoothChainIds(target, 1, picks[0].FirstHit(), nullptr);
  }
  SolidData& d = feature->data;
  d.S3 = SolidTools().remoteInts;
  // The entry bar shows chainDist under its radius label, so params[0] carries the radius.
  d.params[0] = SolidTools().chainDist;
  d.params[2] = 0;
  // The constant form keeps the setback in params[1] with S2 at 0; the variable width form writes
  // 0 there and marks itself with S2 at 1.
  if (form == kConstantBlendForm) {
    d.params[1] = SolidTools().setback;
    d.S2 = 0;
    d.S4 = kConstantForm;
  } else {
    d.params[1] = 0;
    d.S2 = 1;
  }
  EntData* guide = nullptr;
  if (SolidTools().blendCurve) {
    // Replaces the value set above: a constant blend with a guide curve ends with 20 in S4, not
    // 22.
    d.S4 = kGuidedForm;
    guide = AskBlendGuideCurve();
    // The feature is not linked to anything yet, so deleting it is enough.
    if (!guide) {
      delete feature;
      return 0;
    }
  }
  return BlendPicksFinish(feature, target, guide, kBlendedEdges);
}

namespace {

// Serves both two-pick builders; S1 keeps which of the two it was. The hit of the first pick goes
// to auxIndex and that of the second to auxValue, so the picks must not be swapped.
short TwoPickBlend(std::span<const PickRecord> picks, const Pt3D& point, std::int16_t kind) {
  if (picks.size() < 2 || !picks[0].Entity || !picks[1].Entity) return 0;
  auto* feature = new (std::nothrow) SolidClass;
  if (!feature) return 0;
  EntData* first = picks[0].Entity;
  // Stays null when both faces belong to one solid, which is already the target and must not be
  // joined to itself.
  EntData* second = kind == kTwoFaces && picks[1].Entity != first ? picks[1].Entity : nullptr;
  SolidData& d = feature->data;
  d.point1 = point;
  d.params[0] = SolidTools().chainDist;
  d.auxIndex = picks[0].FirstHit();
  d.auxValue = picks[1].FirstHit();
  d.S1 = kind;
  d.S3 = SolidTools().remoteInts;
  // A second solid is joined into the fillet's body.
  return BlendPicksFinish(feature, first, second, kTwoFaceBlend, true);
}

}  // namespace

short CreateFaceFaceBlend(std::span<const PickRecord> picks, const Pt3D& point) {
  return TwoPickBlend(picks, point, kTwoFaces);
}

short CreateEdgeFaceBlend(std::span<const PickRecord> picks, const Pt3D& point) {
  return TwoPickBlend(picks, point, kEdgeAndFace);
}

short CreateFaceEdgesBlend(std::span<const PickRecord> picks) {
  // A single face of a sheet also gets the face-edges code, but ends here, as only solids are
  // accepted.
  if (picks.empty() || !picks[0].Entity || !picks[0].Entity->Header.IsType(EntKind::kSolid)) return 0;
  auto* feature = new (std::nothrow) SolidClass;
  if (!feature) return 0;
  SolidData& d = feature->data;
  d.params[0] = SolidTools().chainDist;
  // No edge records are written; the feature holds just the id of the picked face.
  d.auxIndex = picks[0].FirstHit();
  d.S3 = SolidTools().remoteInts;
  return BlendPicksFinish(feature, picks[0].Entity, nullptr, kFaceEdgesBlend);
}
