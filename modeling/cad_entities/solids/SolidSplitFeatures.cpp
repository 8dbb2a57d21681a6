/*
 * Cuts a body with a sheet or another solid, and sews or heals surfaces into one body. A trim
 * copies the base, turns the tool into a one-sided sheet by a route that depends on the tool's
 * kind, and cuts the copy; a solid tool instead splits the base and one piece is kept. A stitch
 * gathers surfaces through links and runs HealEntityBody up to twice with different settings.
 * Trimmed and healed bodies are built apart from the feature and bound by ReplaceAcisEntity as the
 * last step. The plane query is shared state that must be installed before a plane tool can work.
 */
#include "cad_entities/solids/SolidSplitFeatures.h"

#include <algorithm>
#include <cmath>

#include "acis/EntityWires.h"
#include "acis/AcisBinding.h"
#include "acis/AcisHealing.h"
#include "acis/AcisOperation.h"
#include "acis/AcisReport.h"
#include "acis/AcisStitch.h"
#include "acis/FaceEvaluation.h"
#include "acis/ProfileBodies.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntKernelBody.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidBooleans.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "kernel/Attributes.h"
#include "kernel/FaceQueries.h"
#include "kernel/Splits.h"
#include "kernel/Topology.h"

namespace {

constexpr double kLeastSweepHalf = 50.0;
// A piece at this distance or farther is never chosen by KeepNearestPiece.
constexpr double kFarAway = 100000000.0;
// With this many inputs or more, HealEntityBody skips the stitch-first attempt and goes straight
// to healing.
constexpr std::size_t kMostStitchInputs = 25;
constexpr short kCurveClass = 1;
constexpr std::uint8_t kPlaneSurfaceSubtype = 10;
constexpr int kSurfaceEntityKind = 2;
constexpr int kGroupKind = 22;

PlaneEntityQuery gPlaneQuery = nullptr;


kern::Outcome SolidSplitFeaturesFailure(std::uint32_t text) { return AcisFailure(LanguageText(text).c_str()); }

double Diagonal(const kern::Box& box) {
  if (box.empty) return 0;
  const double dx = box.high.x - box.low.x, dy = box.high.y - box.low.y, dz = box.high.z - box.low.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool BoxOf(kern::Body* body, kern::Box& box) { return body && kern::BodyBox(*body, true, box).ok() && !box.empty; }

// Every face of the body one-sided, as a cutting sheet must be.
void MakeOneSided(kern::Body& body) {
  for (const kern::Ref& face : kern::Faces(body))
    if (kern::Sides(face) != 1) kern::SetSides(face, 1);
}

// A plane entity's disk, centred where the base's middle meets the plane
// and wide enough to reach across the base, turned over.
kern::BodyPtr PlaneToolSheet(EntData* tool, kern::Body* base) {
  Pt3D point, normal;
  if (!gPlaneQuery || !gPlaneQuery(tool, &point, &normal)) return nullptr;
  kern::Box box;
  if (!BoxOf(base, box)) return nullptr;
  const double length = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
  // The negated test refuses a NaN length as well as zero, before the division below.
  if (!(length > 0)) return nullptr;
  const kern::Pt n{normal.x / length, normal.y / length, normal.z / length};
  const kern::Pt middle{(box.low.x + box.high.x) / 2, (box.low.y + box.high.y) / 2, (box.low.z + box.high.z) / 2};
  // Signed distance of the middle from the plane. With the plane z = 0, normal (0, 0, 1) and
  // middle (10, 0, 5) it is 5, and stepping back by it puts the centre at (10, 0, 0).
  const double off = (middle.x - point.x) * n.x + (middle.y - point.y) * n.y + (middle.z - point.z) * n.z;
  const kern::Pt centre{middle.x - off * n.x, middle.y - off * n.y, middle.z - off * n.z};
  kern::BodyPtr disk;
  // The whole box lies within half a diagonal of its middle, so twice the diagonal leaves a wide
  // margin: a diagonal of 200 gives radius 400, one of 100 gives the least radius of 300.
  if (!kern::PlaneDiskSheet(centre, n, std::max(kTrimDiskRadius, 2 * Diagonal(box)), disk).ok()) return nullptr;
  if (!ReverseAcisBody(disk.get())) return nullptr;
  return disk;
}

// Flattens groups into the input list by recursion. Inside a group just kernel surfaces and
// further groups are followed, while an entity linked directly is taken whatever its kind. The
// depth limit ends the descent when groups contain each other. Nothing removes duplicates, so a
// surface reached twice is listed twice.
void AddStitchInput(EntData* entity, std::vector<EntData*>& inputs, int depth) {
  if (!entity) return;
  if (entity->Header.IsType(kGroupKind)) {
    if (depth > 32) return;
    EntData* member = nullptr;
    for (int n = 1; LINK_GetPLink(entity->Links, LINK_GROUP, n, &member) && member; ++n)
      if (member->Header.IsType(EntKind::kKernelSurface) || member->Header.IsType(kGroupKind))
        AddStitchInput(member, inputs, depth + 1);
    return;
  }
  inputs.push_back(entity);
}

}  // namespace

void SetPlaneEntityQuery(PlaneEntityQuery query) { gPlaneQuery = query; }
PlaneEntityQuery GetPlaneEntityQuery() { return gPlaneQuery; }

kern::BodyPtr ExtrudeCurveSheet(EntData* curve, EntData* base, const Pt3D& direction) {
  if (!curve || !base) return nullptr;
  const double length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
  if (!(length > 0) || !std::isfinite(length)) return nullptr;
  const kern::Pt unit{direction.x / length, direction.y / length, direction.z / length};
  kern::BodyPtr wire = MakeEntityWireBody(curve);
  if (!wire) return nullptr;
  double half = kLeastSweepHalf;
  kern::Box baseBox, curveBox;
  // The half length grows with the distance from the curve's low corner to the base's high corner
  // and with both diagonals, so that a distant or large base is still reached. If either box
  // cannot be had, it stays at the least value.
  if (BoxOf(GetAcisEntity(base), baseBox) && BoxOf(wire.get(), curveBox)) {
    const kern::Pt& a = curveBox.low;
    const kern::Pt& b = baseBox.high;
    const double reach = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
    half = std::max({half, reach, Diagonal(baseBox), Diagonal(curveBox)});
  }
  kern::BodyPtr sheet;
  // The wire is first moved back by half and then swept twice that far, so the sheet extends
  // equally to both sides of the curve. For direction (0, 0, 2) and half 50 the shift is (0, 0,
  // -50) and the sweep (0, 0, 100).
  const kern::Pt shift{-half * unit.x, -half * unit.y, -half * unit.z};
  const kern::Pt sweep{2 * half * unit.x, 2 * half * unit.y, 2 * half * unit.z};
  if (!kern::SweepWireSheet(*wire, shift, sweep, sheet).ok()) return nullptr;
  return sheet;
}

short KeepNearestPiece(EntData* base, EntData* tool, SolidClass* feature) {
  std::vector<kern::BodyPtr> pieces;
  kern::Outcome outcome;
  if (!AcisSplitBodiesByCells(base, tool, 0, pieces, outcome) || pieces.empty()) {
    if (!AcisInterrupted(outcome)) AcisReportOutcome(AcisAsFailure(outcome), nullptr, nullptr);
    return 0;
  }
  const SolidData& d = feature->data;
  const kern::Pt q{d.params[2], d.params[3], d.params[4]};
  double best = kFarAway;
  kern::BodyPtr* kept = nullptr;
  for (kern::BodyPtr& piece : pieces) {
    kern::Pt closest;
    double distance = 0;
    // The strict comparison lets the first of equally near pieces win, and a piece whose distance
    // cannot be measured is passed over.
    if (kern::PointDistance(*piece, q, closest, distance).ok() && distance < best) {
      best = distance;
      kept = &piece;
    }
  }
  if (!kept) {
    AcisReportOutcome(AcisFailure(), nullptr, nullptr);
    return 0;
  }
  // The chosen body is released to the feature; the other pieces are freed with the vector on
  // return.
  ReplaceAcisEntity(feature, kept->release(), 0);
  return 1;
}

short AcisTrimByTool(EntData* base, EntData* tool, SolidClass* feature) {
  if (!base || !tool || !feature) return 0;
  AcisClearInterrupt();
  kern::BodyPtr blank;
  // The trim changes its blank in place, so it works on a copy and the base entity keeps its own
  // body.
  if (!CopyAcisBody(base, blank)) return 0;
  kern::BodyPtr sheet;
  if (tool->HasCurveBlock() == kCurveClass || tool->Header.IsType(kGroupKind)) {
    sheet = ExtrudeCurveSheet(tool, base, feature->data.xDir);
  } else if (tool->Header.IsType(kSurfaceEntityKind)) {
    if (tool->Header.SubType != kPlaneSurfaceSubtype) return 0;
    sheet = PlaneToolSheet(tool, blank.get());
    // Just the missing query is reported here. A plane that yields no sheet for another reason
    // fails without a message at the null check below.
    if (!sheet && !gPlaneQuery) {
      AcisReportOutcome(SolidSplitFeaturesFailure(kTrimPlaneText), feature, nullptr);
      return 0;
    }
  } else if (tool->Header.IsType(EntKind::kSolid)) {
    // A solid tool leaves here, so the flip by S1 and the one-sided step do not apply to it.
    return KeepNearestPiece(base, tool, feature);
  } else if (tool->Header.IsType(EntKind::kKernelSurface)) {
    if (!CopyAcisBody(tool, sheet) || !ReverseAcisBody(sheet.get())) return 0;
  } else {
    return 0;
  }
  if (!sheet) return 0;
  // This turn comes on top of the one already given to plane and kernel surface sheets, so for
  // those a nonzero S1 restores the original facing. It must come before the trim, since the
  // facing decides which side is removed.
  if (feature->data.S1 != 0 && !ReverseAcisBody(sheet.get())) return 0;
  MakeOneSided(*sheet);
  kern::Outcome outcome = kern::TrimBySheet(*blank, *sheet);
  if (!outcome.ok()) {
    // These two kernel errors get the feature's own texts; other errors keep theirs. An
    // interrupted trim returns 0 without a report.
    if (outcome.error == kern::err::NotDone) outcome = SolidSplitFeaturesFailure(kTrimNothingLeftText);
    if (outcome.error == kern::err::NothingCut) outcome = SolidSplitFeaturesFailure(kTrimNothingCutText);
    if (!AcisInterrupted(outcome)) AcisReportOutcome(AcisAsFailure(outcome), feature, nullptr);
    return 0;
  }
  ReplaceAcisEntity(feature, blank.release(), 0);
  return 1;
}

short HealEntityBody(const std::vector<EntData*>& inputs, SolidClass* target, std::int16_t a, std::int16_t b,
                     std::int16_t /*c*/, std::int16_t d, std::int16_t e, double toleranceA, double toleranceB) {
  if (!target || inputs.empty()) return 0;
  SolidData& data = target->data;
  const bool keepOpen = data.params[3] != 0;
  HealOptions options;
  options.simplify = e;
  options.closedFlag = keepOpen ? 0 : 1;
  options.stitchTolerance = toleranceA;
  options.geometryTolerance = toleranceB;
  options.makeTolerant = a;
  options.splitInvalidBodies = 0;
  options.checkResult = 1;
  // Simplifying or making tolerant rules out the stitch-first attempt, but a single input turns it
  // back on. With e = 1 and d = 1, three surfaces go straight to healing while one surface is
  // still stitched first.
  if (e || a) d = 0;
  if (inputs.size() == 1) d = 1;
  const bool solidInput = inputs.size() == 1 && inputs[0] && inputs[0]->Header.IsType(EntKind::kSolid);
  if (solidInput) options.checkResult = 0;

  if (!solidInput && d && inputs.size() < kMostStitchInputs) {
    std::vector<kern::BodyPtr> sheets;
    SheetsFromEntities(inputs, sheets, 0, options.closedFlag);
    // StitchBodies is given the target itself, so success returns without a ReplaceAcisEntity call
    // here. An ordinary failure falls through to healing, which collects its sheets afresh; an
    // interrupt ends the whole run.
    const short stitched = sheets.empty() ? 0 : StitchBodies(sheets, target);
    if (stitched == 1) {
      data.S3 = 1;
      return 1;
    }
    if (stitched == kStitchInterrupted) return 0;
  }

  std::vector<kern::BodyPtr> input, output;
  if (solidInput) {
    kern::BodyPtr copy;
    if (!CopyAcisBody(inputs[0], copy)) return 0;
    input.push_back(std::move(copy));
  } else if (!SheetsFromEntities(inputs, input, b, options.closedFlag) || input.empty()) {
    return 0;
  }
  short healed = HealAcisBody(input, output, options);
  // S3 records the outcome: 1 for a closed body, 2 for an open one when params[3] asked to keep it
  // open, otherwise 0. It is written before the failure checks, so a failed heal changes it too.
  data.S3 = 0;
  if (healed == kHealedClosed) {
    data.S3 = 1;
  } else if (healed == kHealedOpen) {
    if (keepOpen) data.S3 = 2;
    healed = 1;
  }
  if (healed == kHealedDamaged) {
    ShowMessageBox(kMessageBoxError, LanguageText(kHealCheckFailedText).c_str(),
                   LanguageText(kHealCheckFailedTitle).c_str());
    return 0;
  }
  if (healed == 0 || output.empty()) return 0;
  if (keepOpen) MakeOneSided(*output.front());
  // Just the first healed body is bound; further ones are freed on return.
  ReplaceAcisEntity(target, output.front().release(), 0);
  return 1;
}

short AcisStitchFeature(SolidClass* solid) {
  if (!solid) return 0;
  std::vector<EntData*> inputs;
  EntData* source = nullptr;
  for (int n = 1; LINK_GetPLink(solid->Links, LINK_SOLID_SURFACE, n, &source) && source; ++n)
    AddStitchInput(source, inputs, 0);
  if (inputs.empty()) return 0;
  const SolidData& d = solid->data;
  // The geometry tolerance is params[2] when params[1] is set, otherwise three times the gap
  // tolerance: a gap of 0.01 gives 0.03.
  const double second = d.params[1] != 0 ? d.params[2] : 3 * d.params[0];
  if (HealEntityBody(inputs, solid, d.S4, 0, 0, 1, d.S1, d.params[0], second)) return 1;
  if (d.S2 != 0) return 0;
  // The second run reverses the input order and asks for no stitching first. With one surface
  // HealEntityBody sets that request back to 1, so stitching is tried again even here.
  return HealEntityBody(inputs, solid, d.S4, 1, 1, 0, d.S1, d.params[0], second);
}

short RebuildTrimFeature(SolidClass* solid) {
  EntData* base = nullptr;
  EntData* tool = nullptr;
  // Link order carries the roles: the first is the base, the second the tool. Null entities are
  // refused by AcisTrimByTool.
  if (!solid || !LINK_GetPLink(solid->Links, LINK_SOLID_SHAVE, 1, &base) ||
      !LINK_GetPLink(solid->Links, LINK_SOLID_SHAVE, 2, &tool))
    return 0;
  return AcisTrimByTool(base, tool, solid);
}

short RebuildStitchFeature(SolidClass* solid) { return AcisStitchFeature(solid); }
