/*
 * Builds a thin wall by joining linked curves into one wire and sweeping and thickening it. Each
 * usable source becomes a profile body, the bodies are chained into a wire, and the wall made from
 * it is bound to the solid only when both kernel steps succeed.
 */
#include "cad_entities/solids/SolidThinWall.h"

#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisOperation.h"
#include "acis/AcisReport.h"
#include "acis/ProfileBodies.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "kernel/Pipes.h"
#include "kernel/ThinWalls.h"

namespace {

constexpr std::uint8_t kSketchLink = 115;
constexpr double kChainTolerance = 0.0001;

EntData* Source(EntData* entity, std::uint8_t kind, int n) {
  EntData* source = nullptr;
  return LINK_GetPLink(entity->Links, kind, n, &source) ? source : nullptr;
}

void AddCurve(EntData* curve, std::vector<kern::BodyPtr>& bodies) {
  // Unusable sources, and curves that yield no profile body, are left out without failing the
  // rebuild; it gives up only when nothing remains.
  if (!curve || curve->Header.Deleted || curve->Header.IsType(EntKind::kSolid)) return;
  if (kern::BodyPtr body = MakeProfileBody(curve)) bodies.push_back(std::move(body));
}

// Values other than 1 and 3, including 0, mean one side.
kern::WallSide SideOf(std::int16_t s1) {
  if (s1 == 1) return kern::WallSide::Both;
  return s1 == 3 ? kern::WallSide::Other : kern::WallSide::One;
}

}  // namespace

short RebuildThinWall(SolidClass* solid) {
  if (!solid) return 0;
  std::vector<kern::BodyPtr> bodies;
  for (int n = 1;; ++n) {
    EntData* source = Source(solid, LINK_SOLID_THIN, n);
    if (!source) break;
    if (source->Header.IsType(EntKind::kKernelSurface)) {
      for (int k = 1; EntData* curve = Source(source, kSketchLink, k); ++k) AddCurve(curve, bodies);
    } else {
      AddCurve(source, bodies);
    }
  }
  if (bodies.empty()) return 0;
  // These are borrowed pointers, so bodies must stay alive until ChainPath has run.
  std::vector<const kern::Body*> pieces;
  for (const kern::BodyPtr& body : bodies) pieces.push_back(body.get());
  const SolidData& d = solid->data;
  kern::BodyPtr wire, wall;
  // One outcome serves both steps: a failed chain skips the wall and reaches the same report,
  // which an interrupt bypasses.
  kern::Outcome made = kern::ChainPath(pieces, kChainTolerance, wire);
  if (made.ok())
    made = kern::ThinWall(*wire, {d.params[4], d.params[5], d.params[6]}, d.params[1], SideOf(d.S1), wall);
  if (!made.ok()) {
    if (!AcisInterrupted(made)) AcisReportOutcome(AcisAsFailure(made), solid, nullptr);
    return 0;
  }
  ReplaceAcisEntity(solid, wall.release(), 0);
  return 1;
}
