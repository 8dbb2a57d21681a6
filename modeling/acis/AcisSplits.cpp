/*
 * Cuts a copy of an entity's body by a plane, by a sheet or into its lumps, and hands the pieces
 * over as bodies the caller then owns. The three entry points share one path: copy the body, run
 * the kernel on the copy, and append to the list only once the kernel has succeeded, so a failed
 * call leaves the list as it was.
 */
#include "acis/AcisSplits.h"

#include <cmath>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/AcisOperation.h"
#include "acis/AcisReport.h"
#include "acis/KernelPoints.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/EntKernelBody.h"
#include "kernel/Booleans.h"
#include "kernel/FaceQueries.h"
#include "kernel/Splits.h"

namespace {

// Moves the ownership across, then clears the source so that no emptied pointers stay behind in
// it.
void Append(std::vector<kern::BodyPtr>& from, std::vector<kern::BodyPtr>& to) {
  for (kern::BodyPtr& body : from) to.push_back(std::move(body));
  from.clear();
}

}  // namespace

short AcisSeparateBody(EntData* entity, const Pt3D& point, const Pt3D& normal, std::vector<kern::BodyPtr>& out,
                       std::int16_t keepBackOnly, std::int16_t mustCut) {
  kern::BodyPtr copy;
  if (!entity || !CopyAcisBody(entity, copy)) return 0;
  RemoveTopologyIds(copy.get());
  kern::SplitPieces pieces;
  const kern::Outcome outcome = kern::SplitByPlane(*copy, ToKernelPt(point), ToKernelPt(normal), pieces);
  if (!outcome.ok()) {
    // A user's interrupt also ends in 0, but without a message.
    if (!AcisInterrupted(outcome)) AcisReportOutcome(AcisAsFailure(outcome), nullptr, nullptr);
    return 0;
  }
  if (!pieces.cut) {
    // A miss is no kernel failure, so this 0 comes without a report.
    if (mustCut) return 0;
    // Missed by the plane, on whichever side: the whole body is the piece.
    out.push_back(std::move(copy));
    return 1;
  }
  Append(pieces.behind, out);
  if (!keepBackOnly) Append(pieces.front, out);
  return 1;
}

short AcisSplitBodyBySheet(EntData* solid, EntData* sheet, std::vector<kern::BodyPtr>& out, bool turnedOver) {
  kern::BodyPtr copy, knife;
  if (!solid || !sheet || !CopyAcisBody(solid, copy) || !CopyAcisBody(sheet, knife)) return 0;
  kern::SplitPieces pieces;
  // Only the copied knife is turned over; the sheet entity keeps its own orientation.
  kern::Outcome outcome = turnedOver ? kern::Reverse(*knife) : kern::Outcome{};
  if (outcome.ok()) outcome = kern::SplitBySheet(*copy, *knife, pieces);
  if (!outcome.ok()) {
    if (!AcisInterrupted(outcome)) AcisReportOutcome(AcisAsFailure(outcome), solid, nullptr);
    return 0;
  }
  Append(pieces.behind, out);
  Append(pieces.front, out);
  return 1;
}

short SeparateSolidLumps(EntData* entity, std::vector<kern::BodyPtr>& out) {
  kern::BodyPtr copy;
  if (!entity || !CopyAcisBody(entity, copy)) return 0;
  std::vector<kern::BodyPtr> lumps;
  if (!kern::SeparateLumps(*copy, lumps).ok()) return 0;
  if (lumps.size() < 2) return 1;
  for (kern::BodyPtr& lump : lumps) {
    double volume = 0;
    // A lump whose volume cannot be measured is dropped like an empty one; a negative volume
    // counts as nonzero and is kept.
    if (GetAcisBodyVolume(lump.get(), &volume) && volume != 0) out.push_back(std::move(lump));
  }
  return 1;
}
