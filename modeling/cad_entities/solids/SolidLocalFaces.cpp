#include "cad_entities/solids/SolidLocalFaces.h"

#include <cmath>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisHealing.h"
#include "acis/AcisOperation.h"
#include "acis/AcisReport.h"
#include "acis/AcisStitch.h"
#include "acis/TopologyIds.h"
#include "base/LanguageText.h"
#include "cad_entities/core/EntKernelBody.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "kernel/ElementMoves.h"
#include "kernel/FaceReplace.h"
#include "kernel/Kernel.h"
#include "kernel/LocalFaces.h"
#include "kernel/Topology.h"
#include "math/MathUtil.h"

namespace {

// Per-face records keep the taper angle or offset distance under this code.
constexpr int kFaceValueCode = 3;

kern::Pt SolidLocalFacesK(const Pt3D& p) { return kern::Pt{p.x, p.y, p.z}; }

kern::Outcome SolidLocalFacesFailure(std::uint32_t text) { return AcisFailure(LanguageText(text).c_str()); }

// The faces of the body the feature's records name, each once, and the value
// of the last record read. Records whose face is gone are skipped.
struct ChosenFaces {
  std::vector<kern::Ref> faces;
  double value = 0;
};

ChosenFaces GatherFaces(SolidClass* solid, kern::Body* body) {
  ChosenFaces chosen;
  for (const SolidFeature& record : solid->data.features) {
    double value = 0;
    record.GetParam(kFaceValueCode, nullptr, &value);
    chosen.value = value;
    const kern::Ref face = FindFaceById(body, record.featureId, false);
    if (face.IsNull()) continue;
    bool known = false;
    for (const kern::Ref& f : chosen.faces) known = known || f == face;
    if (!known) chosen.faces.push_back(face);
  }
  return chosen;
}

// Binds the result, or reports the failure naming the feature; 1 / 0.
short SolidLocalFacesFinish(SolidClass* solid, const kern::Outcome& outcome, kern::BodyPtr& result) {
  if (!outcome.ok() || !result) {
    if (!AcisInterrupted(outcome)) AcisReportOutcome(AcisAsFailure(outcome), solid, nullptr);
    return 0;
  }
  ReplaceAcisEntity(solid, result.release(), 0);
  return 1;
}

EntData* LinkSource(SolidClass* solid, std::uint8_t kind, int end) {
  EntData* source = nullptr;
  return solid && LINK_GetPLink(solid->Links, kind, end, &source) ? source : nullptr;
}

// A feature read from a damaged file may lack the points its operation
// needs; the operation fails rather than read them.
bool HasDefiningPoints(const SolidClass* solid, int count) { return solid->Pts && solid->NumDefPts >= count; }

Pt3D DefiningPoint(SolidClass* solid, int index) {
  Pt3D p{};
  if (solid->CheckPtIndex(index)) solid->GetPts(&p, index);
  return p;
}

kern::Pt MoveVector(SolidClass* solid) {
  const Pt3D from = DefiningPoint(solid, 0);
  const Pt3D to = DefiningPoint(solid, 1);
  return kern::Pt{to.x - from.x, to.y - from.y, to.z - from.z};
}

kern::Ref FindVertexById(kern::Body* body, int id) {
  if (id < 0) return {};
  for (const kern::Ref& vertex : kern::Vertices(*body))
    if (GetTopologyId(vertex) == id) return vertex;
  // The vertices of a solid carry no ids: a pick names one by its place in
  // the body.
  return FindVertexByIndex(body, id);
}

// An edge or a vertex moved by remaking the faces around it from their
// edges; the faces are stitched into the feature's new body.
short MoveFeatureElement(EntData* base, SolidClass* solid, std::int16_t what) {
  AcisClearInterrupt();
  kern::BodyPtr copy;
  kern::BodyPtr none;
  if (!CopyAcisBody(base, copy)) return SolidLocalFacesFinish(solid, AcisFailure(), none);
  const int id = solid->FeatureFaceId();
  const kern::Ref element = what == kMoveEdge ? FindEdgeById(copy.get(), id, false) : FindVertexById(copy.get(), id);
  if (element.IsNull() || !HasDefiningPoints(solid, 2)) return SolidLocalFacesFinish(solid, SolidLocalFacesFailure(kMoveElementText), none);
  std::vector<kern::BodyPtr> sheets;
  const kern::Outcome outcome = kern::MovedElementFaces(*copy, element, MoveVector(solid), sheets);
  if (!outcome.ok()) return SolidLocalFacesFinish(solid, outcome, none);
  const short stitched = StitchBodies(sheets, solid);
  if (stitched == 1) return 1;
  if (stitched == kStitchInterrupted) return 0;
  return SolidLocalFacesFinish(solid, SolidLocalFacesFailure(kMoveStitchText), none);
}

// The face to replace and the face giving the surface, found in fresh copies;
// a planar face takes the plane of a parallel planar face by moving along
// its normal, any other pair by re-intersecting the face's neighbours with
// the new surface. Refusals that no retry can change carry their own error.
constexpr int kReplaceFaceRefused = -100;
constexpr double kReplaceRelaxedResAbs = 0.0005;

kern::Outcome ReplaceFaceAttempt(EntData* base, EntData* tool, SolidClass* solid, kern::BodyPtr& result) {
  kern::BodyPtr copy, toolCopy;
  if (!CopyAcisBody(base, copy)) return AcisFailure();
  kern::Body* toolBody = copy.get();
  if (tool && tool != base) {
    if (!CopyAcisBody(tool, toolCopy)) return AcisFailure();
    toolBody = toolCopy.get();
  }
  const kern::Ref face = FindFaceById(copy.get(), solid->FeatureFaceId(), false);
  const kern::Ref target = FindFaceById(toolBody, solid->TargetFaceId(), false);
  kern::Outcome refused;
  if (face.IsNull() || target.IsNull()) {
    refused = SolidLocalFacesFailure(kReplaceFaceGoneText);
    refused.error = kReplaceFaceRefused;
    return refused;
  }
  double gap = 0;
  if (!kern::PlaneGap(face, target, gap).ok()) return kern::ReplaceFace(*copy, face, target, result);
  return gap == 0 ? kern::Copy(*copy, result) : kern::OffsetFaces(*copy, {{face, gap}}, result);
}

}  // namespace

short TaperFeature(EntData* base, SolidClass* solid) {
  if (!base || !solid) return 0;
  AcisClearInterrupt();
  kern::BodyPtr copy;
  if (!CopyAcisBody(base, copy)) return 0;
  const ChosenFaces chosen = GatherFaces(solid, copy.get());
  kern::Outcome outcome = SolidLocalFacesFailure(kLocalFacesGoneText);
  kern::BodyPtr result;
  if (!chosen.faces.empty() && HasDefiningPoints(solid, 1)) {
    const Pt3D point = DefiningPoint(solid, 0);
    const Pt3D& pull = solid->PullDirection();
    outcome = kern::Taper(*copy, chosen.faces, SolidLocalFacesK(pull), SolidLocalFacesK(point), SolidLocalFacesK(pull), chosen.value * kDegToRad, result);
  }
  if (!SolidLocalFacesFinish(solid, outcome, result)) return 0;
  // Faces and edges the taper made anew take the ids the base has now.
  TransferEntityIds(GetAcisEntity(base), GetAcisEntity(solid), 3);
  return 1;
}

short OffsetFacesFeature(EntData* base, SolidClass* solid) {
  if (!base || !solid) return 0;
  AcisClearInterrupt();
  kern::BodyPtr copy;
  if (!CopyAcisBody(base, copy)) return 0;
  const ChosenFaces chosen = GatherFaces(solid, copy.get());
  kern::Outcome outcome;
  kern::BodyPtr result;
  if (chosen.faces.empty()) {
    outcome = SolidLocalFacesFailure(kLocalFacesGoneText);
  } else if (chosen.value == 0) {
    outcome = SolidLocalFacesFailure(kOffsetZeroText);
  } else {
    std::vector<kern::FaceOffset> offsets;
    for (const kern::Ref& face : chosen.faces) offsets.push_back({face, chosen.value});
    outcome = kern::OffsetFaces(*copy, offsets, result);
  }
  return SolidLocalFacesFinish(solid, outcome, result);
}

short RemoveFacesFeature(EntData* base, SolidClass* solid) {
  if (!base || !solid) return 0;
  AcisClearInterrupt();
  kern::BodyPtr copy;
  if (!CopyAcisBody(base, copy)) return 0;
  const ChosenFaces chosen = GatherFaces(solid, copy.get());
  if (chosen.faces.empty()) return 0;
  kern::BodyPtr result;
  kern::Outcome outcome = kern::RemoveFaces(*copy, chosen.faces, result);
  if (!outcome.ok() && outcome.text == kern::kRemovalLeavesOpen) outcome = SolidLocalFacesFailure(kRemoveLeavesOpenText);
  return SolidLocalFacesFinish(solid, outcome, result);
}

short MoveFeature(EntData* base, SolidClass* solid) {
  if (!base || !solid) return 0;
  const std::int16_t what = solid->MoveSubItemKind();
  if (what == kMoveVertex || what == kMoveEdge) return MoveFeatureElement(base, solid, what);
  if (what != kMoveFaces) return 0;
  AcisClearInterrupt();
  kern::BodyPtr copy;
  if (!CopyAcisBody(base, copy)) return 0;
  const ChosenFaces chosen = GatherFaces(solid, copy.get());
  kern::Outcome outcome = SolidLocalFacesFailure(kLocalFacesGoneText);
  kern::BodyPtr result;
  if (!chosen.faces.empty() && HasDefiningPoints(solid, 2)) {
    outcome = kern::MoveFaces(*copy, chosen.faces, MoveVector(solid), result);
  }
  return SolidLocalFacesFinish(solid, outcome, result);
}

short ReplaceFaceFeature(EntData*, SolidClass* solid) {
  EntData* base = LinkSource(solid, LINK_SOLID_REPLACE_FACE, 1);
  if (!base) return 0;
  EntData* tool = LinkSource(solid, LINK_SOLID_REPLACE_FACE, 2);
  AcisClearInterrupt();
  kern::BodyPtr result;
  kern::Outcome outcome = ReplaceFaceAttempt(base, tool, solid, result);
  if (!outcome.ok() && !AcisInterrupted(outcome) && outcome.error != kReplaceFaceRefused) {
    // Once more on fresh copies with the resolution relaxed; the result is
    // made tolerant where its items no longer quite meet.
    kern::BodyPtr retry;
    kern::Outcome relaxed;
    {
      kern::ResAbsScope scope(kReplaceRelaxedResAbs);
      relaxed = ReplaceFaceAttempt(base, tool, solid, retry);
    }
    if (relaxed.ok() && retry && MakeBodyTolerant(retry.get())) {
      outcome = relaxed;
      result = std::move(retry);
    }
  }
  if (outcome.error == kReplaceFaceRefused) outcome.error = kern::err::Failed;
  return SolidLocalFacesFinish(solid, outcome, result);
}

short RebuildTaperFeature(SolidClass* solid) { return TaperFeature(LinkSource(solid, LINK_SOLID_TAPER, 1), solid); }
short RebuildOffsetFacesFeature(SolidClass* solid) {
  return OffsetFacesFeature(LinkSource(solid, LINK_SOLID_OFFSET_FACE, 1), solid);
}
short RebuildRemoveFacesFeature(SolidClass* solid) {
  return RemoveFacesFeature(LinkSource(solid, LINK_SOLID_REMOVE_FACE, 1), solid);
}
short RebuildMoveFeature(SolidClass* solid) { return MoveFeature(LinkSource(solid, LINK_SOLID_MOVE_FACE, 1), solid); }
short RebuildReplaceFaceFeature(SolidClass* solid) { return ReplaceFaceFeature(nullptr, solid); }
