/*
 * Turns a solid's subtype number into the function that rebuilds its body, and runs that function
 * on request. kOperations is the central table: both group entry points reach their builders
 * through it, and the availability queries read it too. The groups speak one language of results,
 * where -1 means the solid is not theirs, 0 that the rebuild failed and a positive value that it
 * was built. The feature group takes a fixed set of subtypes, and the modified group answers for
 * the rest and checks that a body really exists afterwards. The boolean and shell-core rebuilders
 * at the end find their inputs through the solid's numbered links, where end 1 is the base.
 */
#include "cad_entities/solids/SolidOperations.h"

#include <cmath>
#include <unordered_set>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "base/msglog.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/AssemblyClass.h"
#include "cad_entities/solids/BossFeature.h"
#include "cad_entities/solids/HoleFeature.h"
#include "cad_entities/solids/SolidArrays.h"
#include "cad_entities/solids/SolidBooleans.h"
#include "cad_entities/solids/SolidChamfer.h"
#include "cad_entities/solids/SolidDeform.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidDerivedRebuilds.h"
#include "cad_entities/solids/SolidEdgeFillets.h"
#include "cad_entities/solids/SolidExtrudedFeatures.h"
#include "cad_entities/solids/SolidFaceSheets.h"
#include "cad_entities/solids/SolidFillet.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidLocalFaces.h"
#include "cad_entities/solids/SolidPartingLine.h"
#include "cad_entities/solids/SolidPatterns.h"
#include "cad_entities/solids/SolidPipe.h"
#include "cad_entities/solids/SolidTwoBodyFillet.h"
#include "cad_entities/solids/SolidLips.h"
#include "cad_entities/solids/SolidProfileCuts.h"
#include "cad_entities/solids/SolidProfileFeatures.h"
#include "cad_entities/solids/SolidImprint.h"
#include "cad_entities/solids/SolidRibs.h"
#include "cad_entities/solids/SlabBody.h"
#include "cad_entities/solids/SolidShells.h"
#include "cad_entities/solids/SolidSkins.h"
#include "cad_entities/solids/SolidSplitFeatures.h"
#include "cad_entities/solids/SolidSplitSource.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "cad_entities/solids/SolidTwoRailSweep.h"
#include "cad_entities/solids/SolidVariableFillet.h"
#include "cad_entities/solids/SolidWarp.h"
#include "cad_entities/solids/SolidWarps.h"

namespace {

// Kept apart from 0 on purpose: 0 claims the solid and reports a failed rebuild, while this value
// leaves it to whoever asks next.
constexpr short kNotMine = -1;
// The range covers three rows of kOperations. 110 lies inside it but has a builder of its own in
// the table, so the availability test has to leave it out.
constexpr std::uint8_t kPrimitiveFirst = 100;
constexpr std::uint8_t kPrimitiveLast = 165;
constexpr std::uint8_t kSlab = 110;
// A fraction of the outer solid's volume, not an absolute volume: for an outer volume of 500 the
// match may be off by less than 5.
constexpr double kShellCoreVolumeTolerance = 0.01;

// The profile features rebuild through their own group; they stay listed as
// not available so that compact files keep their bodies while the kernel
// edges of some curve kinds cannot be made yet.
const SolidOperation kOperations[] = {
    {1, 1, "AcisRevolveProfile", nullptr},
    {3, 3, "AcisSweepAlongPath", nullptr},
    {4, 4, "ExtrudeFeature", nullptr},
    {45, 45, "AssemblyClass::Position", RebuildAssembly},
    {46, 46, "AcisImprint", RebuildImprint},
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
    {206, 206, "BuildLipFeature", RebuildLipFeature},
    {208, 208, "RectFeatureArray", RectFeatureArray},
    {209, 209, "PolarFeatureArray", PolarFeatureArray},
    {210, 210, "RebuildSingleEdgeFillet", RebuildSingleEdgeFillet},
    {211, 211, "RebuildChamferFeature", RebuildChamferFeature},
    {212, 214, "CutHoleFeature", RebuildHoleFeature},
    {215, 215, "AddBossFeature", RebuildBossFeature},
    {217, 217, "AcisPipeAlongPath", RebuildPipe},
    {218, 219, "AcisExtrudedCut", RebuildExtrudedFeature},
    {221, 222, "RebuildFaceEdgesFillet", RebuildFaceOrVertexFillet},
    {223, 223, "AcisStitchFeature", RebuildStitchFeature},
    {224, 224, "AcisSkinProfiles", RebuildSkin},
    {225, 225, "ReplaceFaceFeature", RebuildReplaceFaceFeature},
    {226, 226, "AcisLoftFaces", RebuildFaceLoft},
    {227, 227, "BuildRibFeature", RebuildRibFeature},
    {228, 228, "AcisTrimByTool", RebuildTrimFeature},
    {230, 230, "ShellFeature", RebuildShellFeature},
    {231, 231, "TaperFeature", RebuildTaperFeature},
    {232, 232, "PartingLineFeature", RebuildPartingLineFeature},
    {233, 233, "RemoveFacesFeature", RebuildRemoveFacesFeature},
    {234, 234, "MoveFeature", RebuildMoveFeature},
    {235, 235, "RebuildFilletFeature", RebuildFilletFeature},
    {236, 236, "RebuildTwoBodyFillet", RebuildTwoBodyFillet},
    {238, 238, "WarpFeature", RebuildWarpFeature},
    {239, 239, "OffsetFacesFeature", RebuildOffsetFacesFeature},
    {241, 241, "ThinWallFeature", RebuildThinWallFeature},
    {242, 242, "ThickenFeature", RebuildThickenFeature},
    {243, 243, "ReplaceFaceBySheets", RebuildReplaceFaceBySheets},
    {244, 244, "AcisDeform", RebuildDeform},
    {245, 245, "BuildTwoRailSweep", RebuildTwoRailSweep},
    {246, 246, "AcisSplitBodies", RebuildShellCore},
    {247, 247, "pattern operations", RebuildFeaturePattern},
    {251, 254, "pattern operations", RebuildFeaturePattern},
};

// The features that modify another solid: chamfers, blends, booleans,
// holes, bosses, cut-outs, add-ons, ribs, lips and the arrays.
bool IsFeatureGroupSubtype(std::uint8_t s) {
  // Membership here only claims the subtype; the builder still comes from kOperations. 177 is
  // claimed but its row has no builder, so it ends as kNotMine all the same. A new subtype needs
  // an entry in both places.
  return (s >= 175 && s <= 177) || (s >= 200 && s <= 202) || s == 206 || (s >= 208 && s <= 215) || s == 218 ||
         s == 219 || s == 221 || s == 222 || s == 227 || s == 235 || s == 236 || s == 247 || (s >= 251 && s <= 254);
}

// The solids derived from others that the last group builds; it answers
// for every other subtype by the body the solid has.
bool IsModifiedGroupSubtype(std::uint8_t s) {
  // 16, 220 and 237 have no row in kOperations, so they can be built only if RunDerived catches
  // them by name before it turns to the table.
  switch (s) {
    case 16: case 45: case 46: case 50: case 51: case 52: case 54: case 205: case 217: case 220: case 223:
    case 224: case 225: case 226: case 228: case 230: case 231: case 232: case 233: case 234: case 237:
    case 238: case 239: case 242: case 243: case 244: case 246: case kArrayInstanceSubtype:
      return true;
    default:
      return false;
  }
}

// The transformed copy and the duplicates of a feature.
bool IsFeatureArraySubtype(std::uint8_t s) { return s == 247 || (s >= 251 && s <= 254); }

// A subtype without a row and a row without a builder give the same answer, kNotMine; a caller
// that must tell them apart has to look at the row itself.
short RunOperation(SolidClass* solid) {
  const SolidOperation* operation = FindSolidOperation(solid->Header.SubType);
  return operation && operation->build ? operation->build(solid) : kNotMine;
}

bool SolidOperationsHasBody(SolidClass* solid) { return GetAcisEntity(solid) != nullptr; }

// The derived solids that are no kernel operation of the table.
short RunDerived(SolidClass* solid) {
  // The named cases have to be tried before the table. Array instances share the refresh of linked
  // copies.
  switch (solid->Header.SubType) {
    case kSolidSubtypeBodySolid: return RebuildBodySolid(solid);
    case kSolidSubtypeLinkedCopy:
    case kArrayInstanceSubtype: return RefreshLinkedCopy(solid);
    case kSolidSubtypeSketchSolid: return SketchSolidRebuild(solid, 1);
    default: return RunOperation(solid);
  }
}

// Ends are counted from 1. A missing link and a link to nothing both come back as null, which the
// loops below take as the end of the list.
EntData* SolidOperationsSource(EntData* solid, std::uint8_t kind, int n) {
  EntData* source = nullptr;
  return LINK_GetPLink(solid->Links, kind, n, &source) ? source : nullptr;
}

bool IsBodyEntity(const EntData* e) {
  return e->Header.IsType(EntKind::kSolid) || e->Header.IsType(EntKind::kKernelSurface);
}

// The solids and kernel surfaces a group stands for, nested groups opened.
void ExpandGroupMembers(EntData* group, std::vector<EntData*>& out, std::unordered_set<EntData*>& seen) {
  // A group is opened once per seen set, so groups that contain each other cannot recurse for
  // ever. Only groups are remembered: a solid that sits in two different groups is listed twice.
  if (!seen.insert(group).second) return;
  for (int n = 1;; ++n) {
    EntData* member = SolidOperationsSource(group, LINK_GROUP, n);
    // The first missing number ends the walk, so members linked at ends 1, 2 and 4 would give only
    // the first two. Members of other kinds, by contrast, are passed over and the walk goes on.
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
  // Starts at 2 because end 1 is the base, which the callers fetch themselves. The order of the
  // links is kept in the result.
  for (int n = 2;; ++n) {
    EntData* source = SolidOperationsSource(solid, kind, n);
    if (!source) break;
    if (source->Header.IsType(EntKind::kGroup)) {
      // A new set for each source: it guards against cycles within one group but does not remove
      // duplicates between two sources.
      std::unordered_set<EntData*> seen;
      ExpandGroupMembers(source, tools, seen);
    } else {
      tools.push_back(source);
    }
  }
  return tools;
}

double Volume(kern::Body* body) {
  // -1 stands for a missing body or a failed measurement, so callers can tell it from a true
  // volume of 0.
  double v = -1;
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

}  // namespace

// The result points into the constant table, so it stays valid and must not be freed. The ranges
// do not overlap, so the order of the rows does not affect the answer.
const SolidOperation* FindSolidOperation(std::uint8_t subtype) {
  // Both bounds are inclusive: subtype 213 falls in the row 212 to 214.
  for (const SolidOperation& entry : kOperations)
    if (subtype >= entry.first && subtype <= entry.last) return &entry;
  return nullptr;
}

bool SolidOperationAvailable(std::uint8_t subtype) {
  const SolidOperation* operation = FindSolidOperation(subtype);
  // An unlisted subtype counts as available, because the table names only what has, or still
  // lacks, an operation.
  if (!operation) return true;
  // The primitive rows carry no builder, so the answer comes from the installed group. It can
  // therefore change during start-up, from false before the primitive group is installed to true
  // after it.
  if (subtype >= kPrimitiveFirst && subtype <= kPrimitiveLast && subtype != kSlab)
    return SolidRebuildGroupsTable().primitive != nullptr;
  // Extruded cuts and bosses rest on profiles as the profile features do.
  if (subtype == 218 || subtype == 219) return false;
  // For example 208 gives true, while 1 and 177, listed without a builder, give false.
  return operation->build != nullptr;
}

bool SolidFormRebuildable(const SolidClass* solid) {
  // Null counts as rebuildable here, whereas SolidOperationAvailableFor answers false for it; the
  // two are not interchangeable as null checks.
  if (!solid) return true;
  const SolidData& d = solid->data;
  switch (solid->Header.SubType) {
    // With S1 equal to 3 the parents are not examined at all; any other form depends on whether
    // they fit.
    case 236: return d.S1 == 3 || TwoFaceFilletParentsFit(solid);
    default: return true;
  }
}

// Only links towards parents matter in the text test: a text that depends on this solid does not
// block it. One text parent is enough to make the answer false while outlines cannot be had.
bool SolidOperationAvailableFor(const SolidClass* solid) {
  if (!solid || !SolidOperationAvailable(solid->Header.SubType)) return false;
  // A text input is built from its glyph outlines, when they can be had.
  if (!TextOutlinesAvailable())
    for (const LinkRecord* r = solid->Links; r; r = r->next)
      if (r->direction == LinkDirection::kToParent && r->other && r->other->Header.IsType(EntKind::kText)) return false;
  return true;
}

short RebuildFeatureOperation(SolidClass* solid) {
  if (!solid || !IsFeatureGroupSubtype(solid->Header.SubType)) return kNotMine;
  if (IsFeatureArraySubtype(solid->Header.SubType)) {
    // An array of a feature is nothing without the feature.
    EntData* feature = nullptr;
    // The answer is 0 and not kNotMine, because the subtype does belong to this group and no other
    // group should take it for its own.
    if (!LINK_GetPLink(solid->Links, LINK_SOLID_FEATURE_ARRAY, 1, &feature) || !feature) {
      AssertFailed("(!LINK_GetPLink (solid->Links, LINK_SOLID_FEATURE_ARRAY, 1, &pTemp))", __FILE__, __LINE__);
      return 0;
    }
  }
  return RunOperation(solid);
}

short RebuildModifiedOperation(SolidClass* solid) {
  if (!solid) return kNotMine;
  const std::uint8_t subtype = solid->Header.SubType;
  // A subtype whose operation is not part of the program yet goes back to
  // the frame, which keeps its body and says why.
  if (const SolidOperation* operation = FindSolidOperation(subtype); operation && !operation->build)
    return kNotMine;
  // Nothing is built for these subtypes; an existing body is simply reported as success. The test
  // for rows without a builder has to come first, or a primitive that has a body would be answered
  // with 1 here instead of kNotMine.
  if (!IsModifiedGroupSubtype(subtype)) return SolidOperationsHasBody(solid) ? 1 : 0;
  const short result = RunDerived(solid);
  // Built means a body is bound, whatever the operation said; the hidden
  // split source hands its bodies to the pieces, and a sketch has a body
  // only while its profile closes.
  if (subtype == kSolidSubtypeSplitSource || subtype == kSolidSubtypeSketchSolid) return result;
  // Only a claimed success is checked. A result of 1 without a body becomes 0, while 0 and -1 pass
  // through unchanged.
  return result > 0 && !SolidOperationsHasBody(solid) ? 0 : result;
}

// Only these three slots are written; the others, the primitive one among them, stay as they are.
void InstallSolidOperations(SolidRebuildGroups& table) {
  table.profile = RebuildProfileOperation;
  table.feature = RebuildFeatureOperation;
  table.modified = RebuildModifiedOperation;
}

short RebuildUnion(SolidClass* solid) {
  EntData* base = SolidOperationsSource(solid, LINK_SOLID_UNION, 1);
  std::vector<EntData*> tools = GatherTools(solid, LINK_SOLID_UNION);
  // A union needs a base and at least one further body; a tool group that holds no solids or
  // kernel surfaces adds none.
  if (!base || tools.empty()) return 0;
  // The unite call takes a single base, so a group at end 1 is opened and its first body takes
  // that role. A group without bodies fails before anything is changed.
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
  EntData* base = SolidOperationsSource(solid, LINK_SOLID_SUBTRACT, 1);
  // Groups among the tools are opened into their members, while the base is handed on just as it
  // is linked.
  const std::vector<EntData*> tools = GatherTools(solid, LINK_SOLID_SUBTRACT);
  if (!base || tools.empty()) return 0;
  return AcisSubtractBodies(base, tools, solid);
}

// Works on exactly two sources, at ends 1 and 2; further links are not looked at and groups are
// not opened.
short RebuildIntersection(SolidClass* solid) {
  EntData* base = SolidOperationsSource(solid, LINK_SOLID_INTERSECT, 1);
  EntData* tool = SolidOperationsSource(solid, LINK_SOLID_INTERSECT, 2);
  if (!base || !tool) return 0;
  // Every result other than 1 is folded into 0, so a negative code from the kernel side cannot be
  // mistaken for kNotMine.
  return AcisIntersectBodies(base, tool, solid, 1) == 1 ? 1 : 0;
}

// Splits the outer solid by the inner one and picks the wanted piece by its volume, since the
// split gives no sign of which piece is which.
short RebuildShellCore(SolidClass* solid) {
  EntData* outer = SolidOperationsSource(solid, LINK_SOLID_SHELL_CORE, 1);
  EntData* inner = SolidOperationsSource(solid, LINK_SOLID_SHELL_CORE, 2);
  if (!outer || !inner) return 0;
  std::vector<kern::BodyPtr> candidates;
  if (AcisSplitBodies(outer, inner, 1, candidates) <= 0 || candidates.empty()) return 0;
  const double outerVolume = Volume(GetAcisEntity(outer));
  const double innerVolume = Volume(GetAcisEntity(inner));
  // A failed measurement is -1 and stops the work here. The outer volume must also be above 0, as
  // the tolerance is a share of it; an inner volume of 0 is accepted.
  if (outerVolume <= 0 || innerVolume < 0) return 0;
  // The candidate whose volume is what the outer solid holds beyond the
  // inner one; none qualifying is a failure, the old body kept.
  for (kern::BodyPtr& candidate : candidates) {
    const double v = Volume(candidate.get());
    // With an outer volume of 1000 and an inner one of 400 the target is 600 and the tolerance 10:
    // a piece of 595 passes and one of 400 does not. The test for v >= 0 matters when both volumes
    // are nearly equal, as the -1 of an unmeasured piece would then fall within the tolerance.
    if (v >= 0 && std::fabs(outerVolume - innerVolume - v) < kShellCoreVolumeTolerance * outerVolume) {
      // release passes ownership of the chosen piece to the solid; the other candidates are freed
      // with the vector.
      ReplaceAcisEntity(solid, candidate.release(), 0);
      return 1;
    }
  }
  return 0;
}
