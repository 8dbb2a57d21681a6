/*
 * Turns a list of curves into a planar sheet: the curves become wires, the wires are joined into
 * one, the kernel covers it and the area of the result is measured. CoverByAttempts decides from
 * cover and area whether the sheet is handed out or the chain is tried once more from another
 * starting curve; it knows the kernel step only as a function, which CoverPlanarWire supplies.
 * CoverEntityWire binds the accepted sheet to an entity, while CoverWireFacingDirection starts
 * from a finished wire and measures no area.
 */
#include "cad_entities/curves/SurfaceCovers.h"

#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/AcisReport.h"
#include "acis/EntityWires.h"
#include "base/IString.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/SelectSet.h"
#include "kernel/FacetBodies.h"
#include "kernel/Measure.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"

namespace {

constexpr double kAreaAccuracy = 0.001;
constexpr double kLeastArea = 1e-12;

EntData* SurfaceCoversAt(zolList* list, int i) { return static_cast<EntData*>(list->Get(i)); }

void SelectCurves(zolList* curves) {
  if (!gSelect) return;
  for (int i = 0; i < curves->Count(); ++i) gSelect->Select(SurfaceCoversAt(curves, i), 0, 1, 0);
}

CoverAttempt KernelCover(zolList* curves, bool rotated) {
  CoverAttempt attempt;
  const kern::BodyPtr wire = UniteCurveWires(curves, rotated);
  if (!wire) {
    attempt.wire = false;
    return attempt;
  }
  attempt.cover = kern::CoverPlanarWire(*wire, attempt.sheet);
  // Without a cover there is no sheet to measure, so measure and area keep their defaults and
  // callers must look at cover first.
  if (attempt.cover.ok()) attempt.measure = kern::Area(*attempt.sheet, kAreaAccuracy, attempt.area);
  return attempt;
}

}  // namespace

kern::BodyPtr UniteCurveWires(zolList* curves, bool rotated) {
  if (!curves) return nullptr;
  const int count = curves->Count();
  std::vector<kern::BodyPtr> wires;
  for (int i = 0; i < count; ++i) {
    // Rotated, three curves are taken in the order 1, 2, 0.
    const int at = rotated ? (i + 1) % count : i;
    if (kern::BodyPtr wire = MakeEntityWireBody(SurfaceCoversAt(curves, at))) wires.push_back(std::move(wire));
  }
  if (wires.empty()) return nullptr;
  if (wires.size() == 1) return std::move(wires.front());
  // The pieces only borrow the bodies, so wires must live until JoinWires has returned.
  std::vector<const kern::Body*> pieces;
  for (const kern::BodyPtr& wire : wires) pieces.push_back(wire.get());
  kern::BodyPtr joined;
  const kern::Outcome outcome = kern::JoinWires(pieces, joined);
  if (!outcome.ok()) {
    AcisReportOutcome(outcome, nullptr, nullptr);
    return nullptr;
  }
  return joined;
}

short CoverByAttempts(const CoverStep& attempt, zolList* curves, kern::BodyPtr& out) {
  if (!curves || curves->Count() == 0) return 0;
  CoverAttempt first = attempt(false);
  if (!first.wire) return 0;
  if (!first.cover.ok()) {
    AcisReportOutcome(first.cover, nullptr, nullptr);
    return 0;
  }
  // A measured area of 5e-13 falls short of 1e-12 and leads to the rotated attempt; a failed
  // measurement does too, but a failed cover has already ended the call above.
  if (first.measure.ok() && first.area >= kLeastArea) {
    out = std::move(first.sheet);
    return 1;
  }
  CoverAttempt second = attempt(true);
  if (!second.wire) return 0;
  if (!second.cover.ok()) {
    AcisReportOutcome(second.cover, nullptr, nullptr);
    return 0;
  }
  if (!second.measure.ok() || second.area <= kLeastArea) {
    SelectCurves(curves);
    LocalString text(kCoverWithoutAreaText);
    // The cover itself succeeded here, so a failure outcome is made up to carry the text.
    AcisReportOutcome(kern::Fail(kern::err::Failed), nullptr, text.c_str());
    if (!second.measure.ok()) AcisReportOutcome(second.measure, nullptr, nullptr);
    return 0;
  }
  out = std::move(second.sheet);
  return 1;
}

short CoverPlanarWire(zolList* curves, kern::BodyPtr& out) {
  return CoverByAttempts([curves](bool rotated) { return KernelCover(curves, rotated); }, curves, out);
}

short CoverWireFacingDirection(kern::BodyPtr& wire, const Pt3D& direction, kern::Ref& face) {
  face = {};
  if (!wire) return 0;
  kern::BodyPtr sheet;
  const kern::Outcome covered = kern::CoverWireFacing(*wire, {direction.x, direction.y, direction.z}, sheet);
  if (!covered.ok()) {
    AcisReportOutcome(covered, nullptr, nullptr);
    return 0;
  }
  const std::vector<kern::Ref> faces = kern::Faces(*sheet);
  if (faces.empty()) return 0;
  // The wire is given up only once a face has been found, which keeps it whole on each earlier
  // return.
  wire = std::move(sheet);
  face = faces.front();
  return 1;
}

short CoverEntityWire(zolList* curves, EntData* surface) {
  if (!surface) return 0;
  kern::BodyPtr sheet;
  if (!CoverPlanarWire(curves, sheet)) return 0;
  return BindTwoSidedSheet(surface, std::move(sheet)) ? 1 : 0;
}

void SetSkinCornerMatching(short flag) { SetCornerMatchOptions(flag); }
