/*
 * Divides the faces of a copy of a target body along projected curves and binds the copy to a
 * result entity. RebuildImprintResult reads the direction from two defining points and the target
 * and curves from the links, then AcisImprint does the kernel work. Solids and surfaces share this
 * path, with the imprint entity itself as the result.
 */
#include "cad_entities/solids/SolidImprint.h"

#include <utility>

#include "acis/EntityWires.h"
#include "acis/AcisBinding.h"
#include "acis/AcisOperation.h"
#include "acis/AcisReport.h"
#include "acis/ProfileBodies.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "kernel/Imprints.h"

namespace {

constexpr std::uint8_t kProfileSurfaceSubtype = 36;

EntData* Source(EntData* entity, std::uint8_t kind, int n) {
  EntData* source = nullptr;
  return LINK_GetPLink(entity->Links, kind, n, &source) ? source : nullptr;
}

std::vector<EntData*> Sources(EntData* entity, std::uint8_t kind) {
  std::vector<EntData*> out;
  // Numbering starts at 1 and the first missing link ends the list, so sources behind a gap are
  // not seen.
  for (int n = 1;; ++n) {
    EntData* source = Source(entity, kind, n);
    if (!source) break;
    out.push_back(source);
  }
  return out;
}

}  // namespace

short AcisImprint(EntData* target, EntData* result, const Pt3D& direction, const std::vector<EntData*>& curves) {
  if (!target || !result) return 0;
  kern::BodyPtr copy;
  if (!CopyAcisBody(target, copy) || !copy) return 0;
  std::vector<kern::BodyPtr> wires;
  std::vector<const kern::Body*> parts;
  for (EntData* curve : curves)
    if (kern::BodyPtr wire = curve ? MakeEntityWireBody(curve) : nullptr) {
      // The kernel call takes plain pointers, while wires keeps the bodies alive until it returns.
      // A curve that is null or gives no wire is left out.
      parts.push_back(wire.get());
      wires.push_back(std::move(wire));
    }
  if (parts.empty()) {
    ReplaceAcisEntity(result, copy.release(), 0);
    return 1;
  }
  // An interrupt left over from an earlier operation must not stop this one.
  AcisClearInterrupt();
  kern::BodyPtr imprinted;
  const kern::Outcome made =
      kern::ImprintCurves(*copy, parts, {direction.x, direction.y, direction.z}, imprinted);
  if (!made.ok()) {
    // An interrupt by the user gives 0 without a report.
    if (!AcisInterrupted(made)) AcisReportOutcome(AcisAsFailure(made), result, nullptr);
    return 0;
  }
  ReplaceAcisEntity(result, imprinted.release(), 0);
  return 1;
}

short RebuildImprintResult(EntData* imprint) {
  if (!imprint) return 0;
  Pt3D from, to;
  if (imprint->GetNumDefPoints() >= 2) {
    imprint->GetPts(&from, 0);
    imprint->GetPts(&to, 1);
  }
  std::vector<EntData*> sources = Sources(imprint, LINK_BODY_IMPRINT);
  EntData* target = sources.empty() ? nullptr : sources.front();
  EntData* second = sources.size() > 1 ? sources[1] : nullptr;
  // With sources T, a and b: if a is a sketch solid its own curves are used and b is ignored; if a
  // is neither a sketch solid nor of subtype 36, the curves are a and b.
  std::vector<EntData*> curves;
  if (second && second->Header.IsType(EntKind::kSolid) && second->Header.SubType == kSolidSubtypeSketchSolid)
    curves = Sources(second, LINK_SKETCH);
  else if (second && second->Header.SubType == kProfileSurfaceSubtype)
    curves = Sources(second, LINK_PROFILE);
  else if (second)
    curves.assign(sources.begin() + 1, sources.end());
  // An imprint without sources passes a null target, which AcisImprint refuses.
  return AcisImprint(target, imprint, to - from, curves);
}

short RebuildImprint(SolidClass* solid) { return RebuildImprintResult(solid); }
