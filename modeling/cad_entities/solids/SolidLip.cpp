/*
 * Builds a lip or groove by sweeping a covered profile along chosen edges of a base solid and
 * joining the result to, or cutting it from, a copy of the base's body. RebuildLip collects the
 * base and the curves from the links and hands them to AcisMakeLip. There the curves become one
 * flat profile, the edges become one path turned to start near it, and the sweep and the boolean
 * follow. The solid gets its new body only when every step has succeeded.
 */
#include "cad_entities/solids/SolidLip.h"

#include <cmath>
#include <utility>

#include "acis/AcisBinding.h"
#include "acis/AcisOperation.h"
#include "acis/AcisReport.h"
#include "acis/ProfileBodies.h"
#include "acis/TopologyIds.h"
#include "base/LanguageText.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SolidFeature.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidProfilePaths.h"
#include "kernel/Booleans.h"
#include "kernel/Pieces.h"
#include "kernel/Pipes.h"
#include "kernel/FaceQueries.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"

namespace {

constexpr double kEdgeTolerance = 0.0001;

EntData* Source(EntData* entity, std::uint8_t kind, int n) {
  EntData* source = nullptr;
  return LINK_GetPLink(entity->Links, kind, n, &source) ? source : nullptr;
}

void Report(const kern::Outcome& outcome, SolidClass* solid) {
  if (!AcisInterrupted(outcome)) AcisReportOutcome(AcisAsFailure(outcome), solid, nullptr);
}

// The base's edges that the lip's records name, as one chained wire.
kern::Outcome LipPath(kern::Body& target, SolidClass* solid, kern::BodyPtr& path) {
  std::vector<kern::BodyPtr> edges;
  std::vector<const kern::Body*> pieces;
  if (const std::vector<SolidFeature>* records = solid->FeatureRecords()) {
    for (const SolidFeature& record : *records) {
      std::int32_t id = 0;
      record.GetParam(SolidFeature::kFeatureIdCode, &id, nullptr);
      // The ids are looked up in the copied body, so this has to run before the boolean changes
      // it.
      const kern::Ref edge = FindEdgeById(&target, id, false);
      kern::BodyPtr piece;
      // A record whose edge can't be found or copied is skipped; the path fails here only when no
      // edge at all is left.
      if (edge.IsNull() || !kern::PieceBody(edge, piece).ok() || !piece) continue;
      pieces.push_back(piece.get());
      // The pointer in pieces stays valid because edges takes over the body and holds it until the
      // chain is made.
      edges.push_back(std::move(piece));
    }
  }
  if (pieces.empty()) return AcisFailure(LanguageText(kLipEdgesText).c_str());
  return kern::ChainPath(pieces, kEdgeTolerance, path);
}

double Gap(const kern::Pt& a, const kern::Pt& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// The path runs from the end the profile was drawn at.
kern::Outcome StartNearProfile(kern::Body& path, const kern::Body& profile) {
  kern::Box box;
  kern::Pt start, tangent, turnedStart;
  if (kern::Outcome o = kern::BodyBox(profile, false, box); !o.ok()) return o;
  const kern::Pt centre{(box.low.x + box.high.x) / 2, (box.low.y + box.high.y) / 2, (box.low.z + box.high.z) / 2};
  if (kern::Outcome o = kern::PathStart(path, start, tangent); !o.ok()) return o;
  if (kern::Outcome o = kern::Reverse(path); !o.ok()) return o;
  // The path is already reversed here and stays so only if its new start is strictly nearer the
  // middle of the profile's box. For a path from x = 0 to x = 10 and a profile centred at x = 9,
  // the gaps are 1 and 9, so it stays reversed. On a tie, or if the new start can't be read, the
  // second reversal restores the first direction.
  if (kern::PathStart(path, turnedStart, tangent).ok() && Gap(turnedStart, centre) < Gap(start, centre)) return {};
  return kern::Reverse(path);
}

}  // namespace

short AcisMakeLip(EntData* base, SolidClass* solid, const std::vector<EntData*>& curves, const Pt3D& /*reference*/) {
  if (!base || !solid || curves.empty()) return 0;
  kern::BodyPtr target;
  if (!CopyAcisBody(base, target) || !target) return 0;
  // The curves are put in path order in a copy, since the caller's list must not change.
  std::vector<EntData*> ordered = curves;
  OrderPathCurves(ordered, true);
  std::vector<kern::BodyPtr> pieces;
  std::vector<const kern::Body*> parts;
  for (EntData* curve : ordered)
    if (kern::BodyPtr piece = MakeProfileBody(curve)) {
      parts.push_back(piece.get());
      pieces.push_back(std::move(piece));
    }
  if (parts.empty()) return 0;
  AcisClearInterrupt();
  kern::BodyPtr wire, path, swept;
  // From here each step runs only if the ones before it succeeded, so made keeps the first failure
  // and that one is reported.
  kern::Outcome made = kern::JoinWires(parts, wire);
  kern::BodyPtr profile = made.ok() ? CoverProfileWire(wire.get(), solid->data.xDir) : nullptr;
  // CoverProfileWire gives just a null body on failure, so an outcome with a text is made for the
  // report.
  if (made.ok() && !profile) made = kern::Fail(kern::err::BadArgument, "The lip's profile is not a flat, closed outline.");
  if (made.ok()) made = LipPath(*target, solid, path);
  if (made.ok()) made = StartNearProfile(*path, *profile);
  if (made.ok()) made = kern::SweepAlongPath(*profile, *path, kern::SweepOptions{}, swept);
  // The swept body is the tool and target receives the result, which is why target is bound to the
  // solid below. The base's own body was copied and stays as it was.
  if (made.ok()) made = solid->data.S1 != 0 ? kern::Unite(*swept, *target) : kern::Subtract(*swept, *target);
  if (!made.ok()) {
    Report(made, solid);
    return 0;
  }
  ReplaceAcisEntity(solid, target.release(), 0);
  return 1;
}

short RebuildLip(SolidClass* solid) {
  if (!solid) return 0;
  EntData* base = Source(solid, LINK_SOLID_LIP, 1);
  std::vector<EntData*> curves;
  // Link 1 is the base, so the curves start at 2 and run to the first missing number: links 1 to 5
  // give four curves.
  for (int n = 2;; ++n) {
    EntData* curve = Source(solid, LINK_SOLID_LIP, n);
    if (!curve) break;
    curves.push_back(curve);
  }
  if (!base || curves.empty()) return 0;
  Pt3D reference;
  if (solid->GetNumDefPoints() > 0) solid->GetPts(&reference, 0);
  return AcisMakeLip(base, solid, curves, reference);
}
