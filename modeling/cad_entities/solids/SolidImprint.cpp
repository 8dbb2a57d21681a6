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
  for (int n = 1;; ++n) {
    EntData* source = Source(entity, kind, n);
    if (!source) break;
    out.push_back(source);
  }
  return out;
}

}  // namespace

short AcisImprint(EntData* target, SolidClass* solid, const Pt3D& direction, const std::vector<EntData*>& curves) {
  if (!target || !solid) return 0;
  kern::BodyPtr copy;
  if (!CopyAcisBody(target, copy) || !copy) return 0;
  std::vector<kern::BodyPtr> wires;
  std::vector<const kern::Body*> parts;
  for (EntData* curve : curves)
    if (kern::BodyPtr wire = curve ? MakeEntityWireBody(curve) : nullptr) {
      parts.push_back(wire.get());
      wires.push_back(std::move(wire));
    }
  if (parts.empty()) {
    ReplaceAcisEntity(solid, copy.release(), 0);
    return 1;
  }
  AcisClearInterrupt();
  kern::BodyPtr imprinted;
  const kern::Outcome made =
      kern::ImprintCurves(*copy, parts, {direction.x, direction.y, direction.z}, imprinted);
  if (!made.ok()) {
    if (!AcisInterrupted(made)) AcisReportOutcome(AcisAsFailure(made), solid, nullptr);
    return 0;
  }
  ReplaceAcisEntity(solid, imprinted.release(), 0);
  return 1;
}

short RebuildImprint(SolidClass* solid) {
  if (!solid) return 0;
  Pt3D from, to;
  if (solid->GetNumDefPoints() >= 2) {
    solid->GetPts(&from, 0);
    solid->GetPts(&to, 1);
  }
  EntData* target = Source(solid, LINK_BODY_IMPRINT, 1);
  EntData* second = Source(solid, LINK_BODY_IMPRINT, 2);
  std::vector<EntData*> curves;
  if (second && second->Header.IsType(EntKind::kSolid) && second->Header.SubType == kSolidSubtypeSketchSolid)
    curves = Sources(second, LINK_SKETCH);
  else if (second && second->Header.SubType == kProfileSurfaceSubtype)
    curves = Sources(second, LINK_PROFILE);
  return AcisImprint(target, solid, to - from, curves);
}
