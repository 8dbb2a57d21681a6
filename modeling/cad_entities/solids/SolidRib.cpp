/*
 * Makes a rib's body from its links and sizes and binds it to the solid. RebuildRib gathers the
 * base and the profile curves and passes them to AcisMakeRib, which checks the sizes, orders and
 * joins the curves, sweeps them, has Wall thicken the sheet and unites the result with a copy of
 * the base. Each kernel step runs only if the one before it succeeded, and the solid's body is
 * replaced at the very end, so a failure leaves it as it was.
 */
#include "cad_entities/solids/SolidRib.h"

#include <cmath>
#include <utility>

#include "acis/AcisBinding.h"
#include "acis/AcisOperation.h"
#include "acis/AcisReport.h"
#include "acis/ProfileBodies.h"
#include "base/LanguageText.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidProfilePaths.h"
#include "kernel/Booleans.h"
#include "kernel/Offsets.h"
#include "kernel/Sweeps.h"

namespace {

constexpr std::int16_t kOneSided = 1;
constexpr std::int16_t kTwoSided = 2;
constexpr std::int16_t kSymmetric = 3;
constexpr std::int16_t kFlipped = 1;
constexpr double kRightAngleBand = 0.1;
constexpr std::uint8_t kSketchSolid = 237;
constexpr std::uint8_t kSketchLink = 115;

EntData* Source(EntData* entity, std::uint8_t kind, int n) {
  EntData* source = nullptr;
  return LINK_GetPLink(entity->Links, kind, n, &source) ? source : nullptr;
}

double DraftOf(const SolidData& d) { return d.S1 == kTwoSided ? d.params[2] : d.params[1]; }

// The sheet thickened by the kind: the wall, or a failure.
kern::Outcome Wall(const kern::Body& sheet, const SolidData& d, kern::BodyPtr& out) {
  switch (d.S1) {
    case kOneSided:
      return kern::ThickenSheet(sheet, d.S2 == kFlipped ? -d.params[0] : d.params[0], false, out);
    case kTwoSided: {
      double first = d.params[0], second = d.params[1];
      // With params 2 and 3 and the sides turned, first is 3 and second 2: one slab of 3 on the
      // positive side, one of 2 on the other, united into out.
      if (d.S2 == kFlipped) std::swap(first, second);
      kern::BodyPtr other;
      kern::Outcome made = kern::ThickenSheet(sheet, first, false, out);
      if (made.ok()) made = kern::ThickenSheet(sheet, -second, false, other);
      if (made.ok()) made = kern::Unite(*other, *out);
      return made;
    }
    case kSymmetric:
      return kern::ThickenSheet(sheet, d.params[0], true, out);
    default:
      return kern::Fail(kern::err::BadArgument, "The rib has no kind.");
  }
}

}  // namespace

bool RibDraftBuildable(const SolidData& data) { return DraftOf(data) == 0; }

short AcisMakeRib(EntData* base, SolidClass* solid, const std::vector<EntData*>& profiles, const Pt3D& direction) {
  if (!base || !solid || profiles.empty()) return 0;
  const SolidData& d = solid->data;
  // Written as a negated test so that a NaN, which compares false with everything, is refused
  // along with zero and negative sizes.
  if (!(direction.Length() > 0) || !std::isfinite(direction.Length()) || !(d.params[0] > 0)) return 0;
  if (d.S1 == kTwoSided && !(d.params[1] > 0)) return 0;
  if (DraftOf(d) != 0) {
    AcisReportOutcome(AcisFailure(LanguageText(kRibDraftText).c_str()), solid, nullptr);
    return 0;
  }
  kern::BodyPtr target;
  if (!CopyAcisBody(base, target) || !target) return 0;
  std::vector<EntData*> curves = profiles;
  OrderPathCurves(curves, true);
  std::vector<kern::BodyPtr> pieces;
  std::vector<const kern::Body*> parts;
  for (EntData* curve : curves)
    if (kern::BodyPtr piece = MakeProfileBody(curve)) {
      // The plain pointer stays good when pieces grows, since that moves the owning pointers and
      // not the bodies.
      parts.push_back(piece.get());
      pieces.push_back(std::move(piece));
    }
  if (parts.empty()) return 0;
  AcisClearInterrupt();
  kern::BodyPtr wire, sheet, wall;
  kern::Outcome made = kern::JoinWires(parts, wire);
  if (made.ok()) made = kern::SweepWireSheet(*wire, {direction.x, direction.y, direction.z}, sheet);
  if (made.ok()) made = Wall(*sheet, d, wall);
  if (made.ok()) made = kern::Unite(*wall, *target);
  if (!made.ok()) {
    // An interrupted operation ends without a report.
    if (!AcisInterrupted(made)) AcisReportOutcome(AcisAsFailure(made), solid, nullptr);
    return 0;
  }
  ReplaceAcisEntity(solid, target.release(), 0);
  return 1;
}

short RebuildRib(SolidClass* solid) {
  if (!solid) return 0;
  EntData* base = Source(solid, LINK_SOLID_RIB, 1);
  std::vector<EntData*> profiles;
  // Link 1 is the base and the curves start at 2; the first number without a link ends the list.
  for (int n = 2;; ++n) {
    EntData* curve = Source(solid, LINK_SOLID_RIB, n);
    if (!curve) break;
    profiles.push_back(curve);
  }
  if (!profiles.empty()) {
    EntData* last = profiles.back();
    if (last->Header.IsType(EntKind::kSolid) && last->Header.SubType == kSketchSolid) {
      // The sketch's curves replace the whole list, including any curves linked before it.
      profiles.clear();
      for (int n = 1;; ++n) {
        EntData* curve = Source(last, kSketchLink, n);
        if (!curve) break;
        profiles.push_back(curve);
      }
    }
  }
  if (!base || profiles.empty()) return 0;
  // Refused silently here: 89.95 ends at this line, while 45 goes on and gets the draft report
  // from AcisMakeRib.
  if (std::fabs(DraftOf(solid->data) - 90) < kRightAngleBand) return 0;
  return AcisMakeRib(base, solid, profiles, solid->data.xDir);
}
