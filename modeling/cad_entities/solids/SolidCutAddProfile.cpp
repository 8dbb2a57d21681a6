/*
 * Sweeps a planar profile and subtracts the result from, or unites it with, a copy of the base's
 * body. The rebuilders fetch base and profile from links 1 and 2 of the solid and first cover a
 * text into a sheet; the direct entry points get both from their caller. Both ways meet in
 * SweepAndCombine, which reads its settings from solid->data and binds a new body to the solid
 * only after every sweep and boolean has succeeded.
 */
#include "cad_entities/solids/SolidCutAddProfile.h"

#include <cmath>
#include <utility>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisOperation.h"
#include "acis/AcisReport.h"
#include "acis/ProfileBodies.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidDerivedRebuilds.h"
#include "kernel/Booleans.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"

namespace {

constexpr double kDegree = 0.017453292519943295;
// In degrees, since it is compared with params[1] before the conversion to radians.
constexpr double kRightAngleBand = 0.0001;
constexpr std::int16_t kCoveredText = 4;

EntData* Source(EntData* solid, std::uint8_t kind, int n) {
  EntData* source = nullptr;
  return LINK_GetPLink(solid->Links, kind, n, &source) ? source : nullptr;
}

bool IsBodyEntity(const EntData* e) {
  return e->Header.IsType(EntKind::kSolid) || e->Header.IsType(EntKind::kKernelSurface);
}

// The profile's planar face, facing the direction where it can.
kern::BodyPtr ProfileFace(EntData* profile, const Pt3D& direction) {
  kern::BodyPtr face;
  if (IsBodyEntity(profile)) {
    // Works on a copy, so the faces swept later never belong to the profile entity itself. A body
    // without faces counts as no profile.
    if (!CopyAcisBody(profile, face) || !face || kern::Faces(*face).empty()) return nullptr;
    return face;
  }
  kern::BodyPtr wire = MakeProfileBody(profile);
  return wire ? CoverProfileWire(wire.get(), direction) : nullptr;
}

// The swept profile combined with a copy of the base's body; cut when
// `cut`, else added. A covered text sweeps every face of its sheet.
short SweepAndCombine(EntData* base, EntData* profile, SolidClass* solid, bool cut, bool allFaces) {
  if (!base || !profile || !solid) return 0;
  const SolidData& d = solid->data;
  Pt3D direction{d.params[4], d.params[5], d.params[6]};
  // Written as !(length > 0) so that a NaN length is refused along with a zero one; the isfinite
  // test then catches infinity, which could not be normalized.
  if (!(direction.Length() > 0) || !std::isfinite(direction.Length()) || !std::isfinite(d.params[0])) return 0;
  direction = direction.Normalized();
  kern::BodyPtr target;
  if (!CopyAcisBody(base, target) || !target) return 0;
  kern::BodyPtr face = ProfileFace(profile, direction);
  kern::Outcome outcome = face ? kern::Outcome{} : kern::Fail(kern::err::BadArgument, "The profile gives no face.");
  std::vector<kern::Ref> faces;
  if (face) faces = kern::Faces(*face);
  if (!allFaces && faces.size() > 1) faces.resize(1);
  const kern::Pt along{direction.x, direction.y, direction.z};
  for (std::size_t i = 0; outcome.ok() && i < faces.size(); ++i) {
    kern::BodyPtr swept;
    // Only an add-on looks at auxIndex, and 0 or the default -1 means a plain distance. The face
    // is looked up in the target on each pass, because the Unite of the pass before has changed
    // that body.
    if (!cut && d.auxIndex > 0) {
      const kern::Ref upTo = FindFaceById(target.get(), d.auxIndex, false);
      outcome = upTo.IsNull() ? kern::Fail(kern::err::BadArgument, "The face to reach is gone.")
                              : kern::ExtrudeFaceUpTo(faces[i], along, upTo, swept);
    } else {
      const double length = d.params[0];
      // With params[4..6] = (0, 0, 2) and params[0] = 5, the direction becomes (0, 0, 1) and the
      // sweep vector (0, 0, 5).
      outcome = kern::ExtrudeFace(faces[i], {along.x * length, along.y * length, along.z * length},
                                  d.params[1] * kDegree, swept);
    }
    // The second argument receives the result, so the target gathers the sweeps of all faces.
    if (outcome.ok()) outcome = cut ? kern::Subtract(*swept, *target) : kern::Unite(*swept, *target);
  }
  // An interrupted operation ends without a report. The target is still only a local copy here, so
  // dropping it leaves the solid's body alone.
  if (!outcome.ok()) {
    if (!AcisInterrupted(outcome)) AcisReportOutcome(AcisAsFailure(outcome), solid, nullptr);
    return 0;
  }
  ReplaceAcisEntity(solid, target.release(), 0);
  return 1;
}

short Rebuild(SolidClass* solid, std::uint8_t kind, bool cut) {
  if (!solid) return 0;
  EntData* base = Source(solid, kind, 1);
  EntData* profile = Source(solid, kind, 2);
  if (!base || !profile) return 0;
  // A draft of 89.99995 differs from 90 by 0.00005 and is refused; 89.9 passes. Add-ons are not
  // tested.
  if (cut && std::fabs(solid->data.params[1] - 90) < kRightAngleBand) return 0;
  if (!profile->Header.IsType(EntKind::kText)) return SweepAndCombine(base, profile, solid, cut, false);
  kern::BodyPtr sheet = CoverTextProfile(profile, solid);
  if (!sheet) return 0;
  solid->data.S1 = kCoveredText;
  // A temporary solid carries the sheet, so that the text can go through the same path as a
  // profile that has a body. It lives until the sweep has returned.
  SolidClass holder;
  ReplaceAcisEntity(&holder, sheet.release(), 0);
  return SweepAndCombine(base, &holder, solid, cut, true);
}

}  // namespace

short AcisCutProfile(EntData* base, EntData* profile, SolidClass* solid) {
  return SweepAndCombine(base, profile, solid, true, false);
}

short AcisAddProfile(EntData* base, EntData* profile, SolidClass* solid) {
  return SweepAndCombine(base, profile, solid, false, false);
}

short RebuildCutout(SolidClass* solid) { return Rebuild(solid, LINK_SOLID_CUTOUT, true); }
short RebuildAddon(SolidClass* solid) { return Rebuild(solid, LINK_SOLID_ADDON, false); }
