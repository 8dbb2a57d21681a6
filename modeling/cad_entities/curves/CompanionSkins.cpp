/*
 * Builds a ruled sheet between a curve and its offset on a surface, and imprints a list of curves
 * on a target body. The skin goes through a chain of checks and binds a body to the result only in
 * its last step. The imprint first gives the target a copy of the base's body and then replaces
 * that body once for each curve that succeeds.
 */
#include "cad_entities/curves/CompanionSkins.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "acis/AcisBinding.h"
#include "acis/AcisCheck.h"
#include "acis/AcisReport.h"
#include "acis/EntityWires.h"
#include "acis/SkinImprints.h"
#include "acis/TopologyIds.h"
#include "base/IString.h"
#include "base/zolList.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/CurveFit.h"
#include "cad_entities/curves/CurvesFromEdges.h"
#include "cad_entities/curves/ProjectedCurves.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/WireChecks.h"

namespace {

constexpr int kRecordChange = 2;

struct ImprintSettings {
  // These defaults serve a target that is neither a solid nor a surface.
  int method = 0;
  int faceId = -1;
};

// The real truncated toward zero; 0 for one that is not finite, the
// nearest int bound for one beyond them.
int Truncated(double value) {
  // Converting a NaN or an out-of-range double to int is undefined behaviour, so both are dealt
  // with before the cast. 2.9 gives 2 and -2.9 gives -2.
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::clamp(value, double(std::numeric_limits<int>::min()),
                                     double(std::numeric_limits<int>::max())));
}

ImprintSettings SettingsOf(EntData* target) {
  // A solid supplies no face, so its face id stays -1.
  if (auto* solid = dynamic_cast<SolidClass*>(target)) return {Truncated(solid->data.params[0]), -1};
  if (auto* surface = dynamic_cast<ASurfClass*>(target))
    return {Truncated(surface->RealParams[0]), surface->IntParams[1]};
  return {};
}

}  // namespace

short SkinCurveToCompanion(EntData* surface, EntData* curve, std::int32_t edgeId, double angle, double distance,
                           double side, EntData* result) {
  kern::BodyPtr copy;
  // The copy is made even when a curve is given, so a surface without a body is refused in both
  // cases.
  if (!surface || !result || !CopyAcisBody(surface, copy)) return 0;
  std::unique_ptr<EntData> fromEdge;
  if (!curve) {
    const kern::Ref edge = FindEdgeById(copy.get(), edgeId, false);
    EntData* made = nullptr;
    const kern::Xform identity;
    if (edge.IsNull() ||
        !EdgeToCurveEntity(edge, &identity, EdgeCurveMode::kKernelCurve, surface->Header.DisplayLevel, &made))
      return 0;
    // Only a curve made here is owned and deleted here; one passed in stays the caller's.
    fromEdge.reset(made);
    curve = made;
  }
  EntData* made = nullptr;
  if (!OffsetCurveOnSurface(surface, curve, distance, angle, Truncated(side), &made)) return 0;
  // Ownership is taken at once, so the companion is deleted on every return below.
  const std::unique_ptr<EntData> companion(made);
  const kern::BodyPtr baseWire = MakeEntityWireBody(curve), companionWire = MakeEntityWireBody(companion.get());
  if (!baseWire || !companionWire || CheckAcisEntitySimple(companionWire.get()) != 1) return 0;
  bool crosses = false;
  const kern::Outcome crossing = kern::WireCrossesItself(*companionWire, kCompanionCrossingTolerance, crosses);
  // This is a failure of the crossing test itself; a wire that does cross is handled next.
  if (!crossing.ok()) {
    AcisReportOutcome(crossing, result, nullptr);
    return 0;
  }
  if (crosses) {
    LocalString text(kCompanionCrossesText);
    // The test succeeded and so carries no error to report; a failure is made up to go with the
    // message text.
    AcisReportOutcome(kern::Fail(kern::err::Failed), result, text.c_str());
    return 0;
  }
  kern::BodyPtr sheet;
  if (const kern::Outcome skinned = SkinBetweenWires(*baseWire, *companionWire, sheet); !skinned.ok()) {
    AcisReportOutcome(skinned, result, nullptr);
    return 0;
  }
  return BindTwoSidedSheet(result, std::move(sheet)) ? 1 : 0;
}

short ImprintThroughEntities(EntData* base, EntData* target, const Pt3D& direction, short stop, zolList* curves) {
  if (stop || !target) return 0;
  kern::BodyPtr body;
  // The copy is taken before the target is touched, so a base without a body leaves no trace on
  // it.
  if (!CopyAcisBody(base, body)) return 0;
  const ImprintSettings settings = SettingsOf(target);
  // The undo record has to come before the first body replacement, or it would hold the changed
  // state.
  target->UndoAction(kRecordChange, 0);
  ReplaceAcisEntity(target, body.release(), 0);
  for (int i = 0; curves && i < curves->Count(); ++i) {
    // Each imprint works on the body left by the one before. With three curves of which the second
    // fails, the target ends with the first and third, and the function still returns 1. A null
    // list gives just the copied body.
    kern::BodyPtr imprinted =
        ImprintToolOnTarget(target, static_cast<EntData*>(curves->Get(i)), direction, settings.faceId, settings.method);
    if (imprinted) ReplaceAcisEntity(target, imprinted.release(), 0);
  }
  return 1;
}
