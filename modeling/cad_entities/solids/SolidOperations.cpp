#include "cad_entities/solids/SolidOperations.h"

#include <cmath>
#include <unordered_set>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/AssemblyClass.h"
#include "cad_entities/solids/BossFeature.h"
#include "cad_entities/solids/HoleFeature.h"
#include "cad_entities/solids/SolidArrays.h"
#include "cad_entities/solids/SolidBooleans.h"
#include "cad_entities/solids/SolidChamfer.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidExtrudedFeatures.h"
#include "cad_entities/solids/SolidFillet.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidLocalFaces.h"
#include "cad_entities/solids/SolidPatterns.h"
#include "cad_entities/solids/SolidPipe.h"
#include "cad_entities/solids/SolidProfileFeatures.h"
#include "cad_entities/solids/SlabBody.h"
#include "cad_entities/solids/SolidShells.h"
#include "cad_entities/solids/SolidSkins.h"
#include "cad_entities/solids/SolidSplitFeatures.h"
#include "cad_entities/solids/SolidSplitSource.h"
#include "cad_entities/solids/SolidWarps.h"

namespace {

constexpr short kNotMine = -1;
constexpr std::uint8_t kPrimitiveFirst = 100;
constexpr std::uint8_t kPrimitiveLast = 165;
constexpr std::uint8_t kSlab = 110;
constexpr double kShellCoreVolumeTolerance = 0.01;

// The profile features rebuild through their own group; they stay listed as
// not available so that compact files keep their bodies while the kernel
// edges of some curve kinds cannot be made yet.
const SolidOperation kOperations[] = {
    {1, 1, "AcisRevolveProfile", nullptr},
    {3, 3, "AcisSweepAlongPath", nullptr},
    {4, 4, "ExtrudeFeature", nullptr},
    {45, 45, "AssemblyClass::Position", RebuildAssembly},
    {50, 50, "AcisBendSolid", RebuildBendSolid},
    {51, 51, "AcisTwistSolid", RebuildTwistSolid},
    {52, 52, "AcisStretchSolid", RebuildStretchSolid},
    {54, 54, "AcisBendToCurve", RebuildBendToCurve},
    {100, 109, "primitive builders", nullptr},
    {110, 110, "BuildSlabBody", BuildSlabBody},
    {111, 165, "primitive builders", nullptr},
    {175, 176, "RebuildChamferFeature", RebuildChamferFeature},
    {177, 177, "RebuildChamferFeature", nullptr},
    {200, 200, "AcisUniteBodies", RebuildUnion},
    {201, 201, "AcisSubtractBodies", RebuildSubtraction},
    {202, 202, "AcisIntersectBodies", RebuildIntersection},
    {205, 205, "AcisSplitBodies", RebuildSplitSource},
    {206, 206, "BuildLipFeature", nullptr},
    {208, 208, "RectFeatureArray", RectFeatureArray},
    {209, 209, "PolarFeatureArray", PolarFeatureArray},
    {210, 210, "RebuildSingleEdgeFillet", nullptr},
    {211, 211, "RebuildChamferFeature", RebuildChamferFeature},
    {212, 214, "CutHoleFeature", RebuildHoleFeature},
    {215, 215, "AddBossFeature", RebuildBossFeature},
    {217, 217, "AcisPipeAlongPath", RebuildPipe},
    {218, 219, "AcisExtrudedCut", RebuildExtrudedFeature},
    {221, 222, "RebuildFaceEdgesFillet", nullptr},
    {223, 223, "AcisStitchFeature", RebuildStitchFeature},
    {224, 224, "AcisSkinProfiles", RebuildSkin},
    {225, 225, "ReplaceFaceFeature", RebuildReplaceFaceFeature},
    {226, 226, "AcisLoftFaces", RebuildFaceLoft},
    {227, 227, "BuildRibFeature", nullptr},
    {228, 228, "AcisTrimByTool", RebuildTrimFeature},
    {230, 230, "ShellFeature", RebuildShellFeature},
    {231, 231, "TaperFeature", RebuildTaperFeature},
    {232, 232, "PartingLineFeature", nullptr},
    {233, 233, "RemoveFacesFeature", RebuildRemoveFacesFeature},
    {234, 234, "MoveFeature", RebuildMoveFeature},
    {235, 235, "RebuildFilletFeature", RebuildFilletFeature},
    {236, 236, "RebuildTwoBodyFillet", nullptr},
    {238, 238, "WarpFeature", nullptr},
    {239, 239, "OffsetFacesFeature", RebuildOffsetFacesFeature},
    {241, 241, "ThinWallFeature", RebuildThinWallFeature},
    {242, 242, "ThickenFeature", RebuildThickenFeature},
    {243, 243, "ReplaceFaceBySheets", nullptr},
    {246, 246, "AcisSplitBodies", RebuildShellCore},
    {247, 247, "pattern operations", RebuildFeaturePattern},
    {251, 254, "pattern operations", RebuildFeaturePattern},
};

// Every feature whose operation the table holds, but the derived solids.
bool IsFeatureGroupSubtype(std::uint8_t subtype) { return subtype >= 166 && subtype != 246; }
bool IsModifiedGroupSubtype(std::uint8_t subtype) {
  return subtype == 246 || subtype == 45 || (subtype >= 50 && subtype <= 54);
}

short RunOperation(SolidClass* solid) {
  const SolidOperation* operation = FindSolidOperation(solid->Header.SubType);
  return operation && operation->build ? operation->build(solid) : kNotMine;
}

EntData* Source(EntData* solid, std::uint8_t kind, int n) {
  EntData* source = nullptr;
  return LINK_GetPLink(solid->Links, kind, n, &source) ? source : nullptr;
}

bool IsBodyEntity(const EntData* e) {
  return e->Header.IsType(EntKind::kSolid) || e->Header.IsType(EntKind::kKernelSurface);
}

// The solids and kernel surfaces a group stands for, nested groups opened.
void ExpandGroupMembers(EntData* group, std::vector<EntData*>& out, std::unordered_set<EntData*>& seen) {
  if (!seen.insert(group).second) return;
  for (int n = 1;; ++n) {
    EntData* member = Source(group, LINK_GROUP, n);
    if (!member) break;
    if (member->Header.IsType(EntKind::kGroup))
      ExpandGroupMembers(member, out, seen);
    else if (IsBodyEntity(member))
      out.push_back(member);
  }
}

// Sources 2, 3 ... of the kind, each group standing for its members.
std::vector<EntData*> GatherTools(SolidClass* solid, std::uint8_t kind) {
  std::vector<EntData*> tools;
  for (int n = 2;; ++n) {
    EntData* source = Source(solid, kind, n);
    if (!source) break;
    if (source->Header.IsType(EntKind::kGroup)) {
      std::unordered_set<EntData*> seen;
      ExpandGroupMembers(source, tools, seen);
    } else {
      tools.push_back(source);
    }
  }
  return tools;
}

double Volume(kern::Body* body) {
  double v = -1;
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

}  // namespace

const SolidOperation* FindSolidOperation(std::uint8_t subtype) {
  for (const SolidOperation& entry : kOperations)
    if (subtype >= entry.first && subtype <= entry.last) return &entry;
  return nullptr;
}

bool SolidOperationAvailable(std::uint8_t subtype) {
  const SolidOperation* operation = FindSolidOperation(subtype);
  if (!operation) return true;
  if (subtype >= kPrimitiveFirst && subtype <= kPrimitiveLast && subtype != kSlab)
    return SolidRebuildGroupsTable().primitive != nullptr;
  // Extruded cuts and bosses rest on profiles as the profile features do.
  if (subtype == 218 || subtype == 219) return false;
  return operation->build != nullptr;
}

short RebuildFeatureOperation(SolidClass* solid) {
  if (!solid || !IsFeatureGroupSubtype(solid->Header.SubType)) return kNotMine;
  return RunOperation(solid);
}

short RebuildModifiedOperation(SolidClass* solid) {
  if (!solid || !IsModifiedGroupSubtype(solid->Header.SubType)) return kNotMine;
  return RunOperation(solid);
}

void InstallSolidOperations(SolidRebuildGroups& table) {
  table.profile = RebuildProfileOperation;
  table.feature = RebuildFeatureOperation;
  table.modified = RebuildModifiedOperation;
}

short RebuildUnion(SolidClass* solid) {
  EntData* base = Source(solid, LINK_SOLID_UNION, 1);
  std::vector<EntData*> tools = GatherTools(solid, LINK_SOLID_UNION);
  if (!base || tools.empty()) return 0;
  if (base->Header.IsType(EntKind::kGroup)) {
    std::vector<EntData*> members;
    std::unordered_set<EntData*> seen;
    ExpandGroupMembers(base, members, seen);
    if (members.empty()) return 0;
    base = members[0];
    if (members.size() > 1) tools.push_back(members[1]);
  }
  return AcisUniteBodies(base, tools, solid);
}

short RebuildSubtraction(SolidClass* solid) {
  EntData* base = Source(solid, LINK_SOLID_SUBTRACT, 1);
  const std::vector<EntData*> tools = GatherTools(solid, LINK_SOLID_SUBTRACT);
  if (!base || tools.empty()) return 0;
  return AcisSubtractBodies(base, tools, solid);
}

short RebuildIntersection(SolidClass* solid) {
  EntData* base = Source(solid, LINK_SOLID_INTERSECT, 1);
  EntData* tool = Source(solid, LINK_SOLID_INTERSECT, 2);
  if (!base || !tool) return 0;
  return AcisIntersectBodies(base, tool, solid, 1) == 1 ? 1 : 0;
}

short RebuildShellCore(SolidClass* solid) {
  EntData* outer = Source(solid, LINK_SOLID_SHELL_CORE, 1);
  EntData* inner = Source(solid, LINK_SOLID_SHELL_CORE, 2);
  if (!outer || !inner) return 0;
  std::vector<kern::BodyPtr> candidates;
  if (AcisSplitBodies(outer, inner, 1, candidates) <= 0 || candidates.empty()) return 0;
  const double outerVolume = Volume(GetAcisEntity(outer));
  const double innerVolume = Volume(GetAcisEntity(inner));
  if (outerVolume <= 0 || innerVolume < 0) return 0;
  // The candidate whose volume is what the outer solid holds beyond the
  // inner one; none qualifying is a failure, the old body kept.
  for (kern::BodyPtr& candidate : candidates) {
    const double v = Volume(candidate.get());
    if (v >= 0 && std::fabs(outerVolume - innerVolume - v) < kShellCoreVolumeTolerance * outerVolume) {
      ReplaceAcisEntity(solid, candidate.release(), 0);
      return 1;
    }
  }
  return 0;
}
