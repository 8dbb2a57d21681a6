/*
 * Builds a tool body by sweeping a profile face, then subtracts it from a copy of the target or
 * unites it with that copy. RebuildProfileCut finds target and profile through the links and calls
 * the function for the subtype; both functions collect their input with SolidProfileCutsGather and
 * end in SolidProfileCutsFinish. All kernel work is done on copies, and the solid gets its new
 * body in the final step alone.
 */
#include "cad_entities/solids/SolidProfileCuts.h"

#include <cmath>
#include <utility>
#include <vector>

#include "acis/EntityWires.h"
#include "acis/AcisBinding.h"
#include "acis/AcisOperation.h"
#include "acis/AcisReport.h"
#include "acis/ProfileBodies.h"
#include "acis/TopologyIds.h"
#include "base/LanguageText.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "kernel/Booleans.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"
#include "math/MathUtil.h"

namespace {

constexpr std::uint32_t kEndFaceGoneText = 8181;

EntData* SolidProfileCutsLinked(EntData* entity, std::uint8_t kind, int n) {
  EntData* other = nullptr;
  return LINK_GetPLink(entity->Links, kind, n, &other) ? other : nullptr;
}

bool SolidProfileCutsIsBodyEntity(const EntData* e) {
  return e->Header.IsType(EntKind::kSolid) || e->Header.IsType(EntKind::kKernelSurface);
}

void SolidProfileCutsReport(const kern::Outcome& outcome, EntData* solid) {
  if (!AcisInterrupted(outcome)) AcisReportOutcome(AcisAsFailure(outcome), solid, nullptr);
}

// The profile as a body whose first face is swept: a copy of a surface's or
// solid's own body, else the curves' wire covered.
kern::BodyPtr SolidProfileCutsProfileFace(EntData* profile, const Pt3D& direction) {
  kern::BodyPtr body;
  if (SolidProfileCutsIsBodyEntity(profile)) {
    if (!CopyAcisBody(profile, body) || !body || kern::Faces(*body).empty()) return nullptr;
  } else {
    // The sweep direction is the starting value, so it still serves as the normal if
    // ProfilePlaneNormal sets none.
    Pt3D normal = direction;
    ProfilePlaneNormal(profile, &normal);
    kern::BodyPtr wire = MakeEntityWireBody(profile);
    body = wire ? CoverProfileWire(wire.get(), normal) : nullptr;
    if (!body || kern::Faces(*body).empty()) return nullptr;
  }
  // The profile's own ids would be taken for the target's.
  RemoveTopologyIds(body.get());
  return body;
}

// Working copies owned by one operation. The faces handed to the kernel point into them, so they
// must outlive the sweep and the boolean.
struct Inputs {
  kern::BodyPtr target, profile;
  Pt3D unit;
  double distance = 0;
};

bool SolidProfileCutsGather(SolidClass* solid, EntData* target, EntData* profile, Inputs& in) {
  if (!solid || !target || !profile) return false;
  const SolidData& d = solid->data;
  const Pt3D direction{d.params[4], d.params[5], d.params[6]};
  // The negated comparison also refuses a NaN direction. The distance must be finite even for an
  // add-on that runs up to a face and does not use it.
  if (!(direction.Length() > 1e-12) || !std::isfinite(d.params[0])) return false;
  in.unit = direction.Normalized();
  in.distance = d.params[0];
  if (!CopyAcisBody(target, in.target) || !in.target) return false;
  in.profile = SolidProfileCutsProfileFace(profile, in.unit);
  return in.profile != nullptr;
}

kern::Outcome SweepByDistance(const Inputs& in, double draftDegrees, kern::BodyPtr& tool) {
  // The length stored with the direction has no effect: direction (0, 0, 5) becomes the unit (0,
  // 0, 1), and distance 10 gives the vector (0, 0, 10). A negative distance sweeps the other way.
  const Pt3D v = in.distance * in.unit;
  return kern::ExtrudeFace(kern::Faces(*in.profile).front(), {v.x, v.y, v.z}, draftDegrees * kDegToRad, tool);
}

short SolidProfileCutsFinish(SolidClass* solid, kern::Outcome made, kern::BodyPtr result) {
  // Success without a body counts as a failure too, so the solid is never given a null body.
  if (!made.ok() || !result) {
    SolidProfileCutsReport(made.ok() ? kern::Fail(kern::err::EmptyBody) : made, solid);
    return 0;
  }
  ReplaceAcisEntity(solid, result.release(), 0);
  return 1;
}

}  // namespace

short AcisCutProfile(SolidClass* solid, EntData* target, EntData* profile) {
  if (!solid) return 0;
  const double draft = solid->data.params[1];
  if (draft > 89.9999 && draft < 90.0001) return 0;
  Inputs in;
  if (!SolidProfileCutsGather(solid, target, profile, in)) return 0;
  kern::BodyPtr tool;
  kern::Outcome made = SweepByDistance(in, draft, tool);
  // The boolean leaves its result in the second body, which is why the target copy is what gets
  // bound.
  if (made.ok()) made = kern::Subtract(*tool, *in.target);
  return SolidProfileCutsFinish(solid, made, std::move(in.target));
}

short AcisAddProfile(SolidClass* solid, EntData* target, EntData* profile) {
  Inputs in;
  if (!SolidProfileCutsGather(solid, target, profile, in)) return 0;
  kern::BodyPtr tool;
  kern::Outcome made;
  const std::int32_t endFace = solid->data.auxIndex;
  if (endFace > 0) {
    // The face is looked up in the copy that the tool is later united with. Draft and distance
    // play no part on this path.
    const kern::Ref face = FindFaceById(in.target.get(), endFace, false);
    made = face.IsNull() ? AcisFailure(LanguageText(kEndFaceGoneText).c_str())
                         : kern::ExtrudeFaceUpTo(kern::Faces(*in.profile).front(),
                                                 {in.unit.x, in.unit.y, in.unit.z}, face, tool);
  } else {
    made = SweepByDistance(in, solid->data.params[1], tool);
  }
  if (made.ok()) made = kern::Unite(*tool, *in.target);
  return SolidProfileCutsFinish(solid, made, std::move(in.target));
}

short RebuildProfileCut(SolidClass* solid) {
  if (!solid) return 0;
  const std::uint8_t subtype = solid->Header.SubType;
  if (subtype != kCutoutSubtype && subtype != kAddOnSubtype) return 0;
  const std::uint8_t kind = subtype == kCutoutSubtype ? LINK_SOLID_CUTOUT : LINK_SOLID_ADDON;
  // A missing link gives null here, which SolidProfileCutsGather turns into a failure without a
  // report.
  EntData* target = SolidProfileCutsLinked(solid, kind, 1);
  EntData* profile = SolidProfileCutsLinked(solid, kind, 2);
  return subtype == kCutoutSubtype ? AcisCutProfile(solid, target, profile) : AcisAddProfile(solid, target, profile);
}
