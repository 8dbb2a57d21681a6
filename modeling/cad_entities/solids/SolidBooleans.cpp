/*
 * Runs kernel booleans on copies of entity bodies and gives the result to a target solid. Each
 * operation clears the interrupt state, copies its operands, lets the kernel change the receiving
 * copy, and replaces the target's body only at the end. Unite, subtract and intersect fall back on
 * looser tolerance or changed scale when the kernel fails. Splitting tries a cell decomposition
 * first and then three separate booleans, and returns the pieces in a list instead of changing a
 * target. The target's option S1 may be written even when the operation fails later.
 */
#include "cad_entities/solids/SolidBooleans.h"

#include <algorithm>
#include <unordered_set>

#include "acis/AcisBinding.h"
#include "acis/AcisCheck.h"
#include "acis/AcisHealing.h"
#include "acis/AcisOperation.h"
#include "acis/AcisReport.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/solids/SolidClass.h"
#include "kernel/Attributes.h"
#include "kernel/Booleans.h"
#include "kernel/MassProps.h"
#include "kernel/Topology.h"
#include "kernel/Transform.h"

namespace {

constexpr double kUniteToolScale = 1.0001;
constexpr double kSubtractRetryScale = 0.1;
// Volumes are compared to this share of the blank's: a finer figure than
// the cut that matters, a coarser one than the integration's error.
constexpr double kRemovedShare = 1e-6;
constexpr double kVolumeAccuracy = 1e-7;

// Sheets cut with one side only.
void PrepareSheetTool(EntData* tool, kern::Body& copy) {
  if (!tool->Header.IsType(EntKind::kKernelSurface)) return;
  for (const kern::Ref& face : kern::Faces(copy))
    if (kern::Sides(face) == 2) kern::SetSides(face, 1);
}

kern::Xform ScaleMap(double factor) {
  kern::Xform map;
  for (int i = 0; i < 3; ++i) map.m[i][i] = factor;
  return map;
}

// The operand bodies of one operation: the blank (the list's first item
// when none is given) and copies of the tools' bodies.
struct Operands {
  EntData* blank = nullptr;
  std::vector<EntData*> toolEntities;
};

// With a null blank the list A, B, C splits into blank A and tools B and C; with a blank given,
// all three are tools. An empty list and no blank leave the blank null, which callers must check.
Operands SplitOperands(EntData* blank, const std::vector<EntData*>& tools) {
  Operands operands;
  std::size_t first = 0;
  if (!blank && !tools.empty()) {
    blank = tools.front();
    first = 1;
  }
  operands.blank = blank;
  for (std::size_t i = first; i < tools.size(); ++i) operands.toolEntities.push_back(tools[i]);
  return operands;
}

// Copies every tool's body; false (no message of its own) when one cannot be copied.
bool CopyTools(const std::vector<EntData*>& tools, std::vector<kern::BodyPtr>& copies) {
  for (EntData* tool : tools) {
    kern::BodyPtr copy;
    if (!tool || !CopyAcisBody(tool, copy)) return false;
    PrepareSheetTool(tool, *copy);
    copies.push_back(std::move(copy));
  }
  return true;
}

// The volume of a solid body; a sheet or a body that cannot be measured
// gives a negative one.
double SolidVolume(const kern::Body& body) {
  double volume = 0;
  return kern::Volume(body, kVolumeAccuracy, volume).ok() && volume > 0 ? volume : -1;
}

// Whether the tools took anything away from the blank of the given volume.
// A blank that cannot be measured counts as cut, so that it asks nothing.
bool RemovedSomething(double before, const kern::Body& after) {
  // For a blank of 1000 the threshold is 0.001: a loss of 0.0005 counts as nothing removed, a loss
  // of 1 as a cut. A result that can no longer be measured, such as one cut away entirely, also
  // counts as cut.
  if (before <= 0) return true;
  const double left = SolidVolume(after);
  return left < 0 || before - left > kRemovedShare * before;
}

void SolidBooleansReport(const kern::Outcome& outcome, EntData* entity) {
  if (!AcisInterrupted(outcome)) AcisReportOutcome(AcisAsFailure(outcome), entity, nullptr);
}

}  // namespace

void ScaleBodyGeometry(kern::Body* body, double factor) {
  if (!body) return;
  kern::Transform(*body, ScaleMap(factor));
  kern::FoldTransform(*body);
}

int CountBodyEdges(kern::Body* body) { return body ? static_cast<int>(kern::Edges(*body).size()) : 0; }

// A failed count and bodies that do not meet both give 0, so callers cannot tell them apart.
int CountSliceEdges(kern::Body* a, kern::Body* b) {
  int count = 0;
  if (!a || !b || !kern::SliceEdgeCount(*a, *b, count).ok()) return 0;
  return count;
}

// Tools are joined one after the other into a single copy of the blank. Each has up to three
// tries: as it is, with relaxed tolerance, then slightly enlarged. One tool that fails them all
// ends the whole operation, and the target keeps its old body even if earlier tools had joined.
short AcisUniteBodies(EntData* blank, const std::vector<EntData*>& tools, SolidClass* target) {
  AcisClearInterrupt();
  const Operands operands = SplitOperands(blank, tools);
  if (!target || !operands.blank) return 0;
  kern::BodyPtr result;
  if (!CopyAcisBody(operands.blank, result)) return 0;
  std::vector<kern::BodyPtr> copies;
  if (!CopyTools(operands.toolEntities, copies) || copies.empty()) return 0;
  // Set before the first union, so it stays 1 when a later step fails.
  target->data.S1 = 1;
  for (kern::BodyPtr& tool : copies) {
    kern::Outcome united = kern::Unite(*tool, *result);
    if (AcisInterrupted(united)) return 0;
    if (!united.ok()) {
      {
        // The inner block ends the relaxed tolerance before the enlarged tool is tried below.
        kern::ResAbsScope relaxed(kRelaxedResAbs);
        united = kern::Unite(*tool, *result);
      }
      if (AcisInterrupted(united)) return 0;
    }
    if (!united.ok()) {
      // A tool whose faces lie exactly on the blank's: a hair larger, the
      // faces no longer coincide.
      ScaleBodyGeometry(tool.get(), kUniteToolScale);
      united = kern::Unite(*tool, *result);
      if (AcisInterrupted(united)) return 0;
    }
    if (!united.ok()) {
      SolidBooleansReport(united, target);
      return 0;
    }
  }
  ReplaceAcisEntity(target, result.release(), 0);
  return 1;
}

kern::Outcome AcisSubtractAttempt(EntData* blank, const std::vector<EntData*>& tools, SolidClass* target,
                                  double factor, bool* copyFailed) {
  if (copyFailed) *copyFailed = false;
  // Begins as a failure so that the early returns below, which run no boolean, never look like
  // success.
  kern::Outcome outcome = AcisFailure("Nothing to subtract.");
  const Operands operands = SplitOperands(blank, tools);
  kern::BodyPtr result;
  if (!target || !operands.blank || !CopyAcisBody(operands.blank, result)) {
    if (copyFailed) *copyFailed = true;
    return outcome;
  }
  std::vector<kern::BodyPtr> copies;
  if (!CopyTools(operands.toolEntities, copies)) {
    if (copyFailed) *copyFailed = true;
    return outcome;
  }
  if (copies.empty()) return outcome;
  // Measured before any scaling and compared after scaling back, so both volumes are at the same
  // size. At a tenth of the size a volume is only a thousandth, and every cut would seem huge.
  const double before = SolidVolume(*result);
  const bool scaled = factor != 1.0;
  if (scaled) ScaleBodyGeometry(result.get(), factor);
  target->data.S1 = 0;
  for (kern::BodyPtr& tool : copies) {
    // Tools and blank are scaled by the same factor about the same origin, which keeps their
    // positions relative to each other.
    if (scaled) ScaleBodyGeometry(tool.get(), factor);
    outcome = kern::Subtract(*tool, *result);
    if (!outcome.ok()) return outcome;
  }
  if (scaled) {
    // A factor of 0.1 is undone by 10; the target must receive the body at its real size.
    ScaleBodyGeometry(result.get(), 1.0 / factor);
    MakeBodyTolerant(result.get());
  }
  // Read before the next line releases the result. Until here S1 holds 0, which is also what a
  // failed subtraction leaves.
  target->data.S1 = RemovedSomething(before, *result) ? 1 : 0;
  ReplaceAcisEntity(target, result.release(), 0);
  return outcome;
}

short AcisSubtractBodies(EntData* blank, const std::vector<EntData*>& tools, SolidClass* target) {
  AcisClearInterrupt();
  // With a blank one tool is enough; without one the first item serves as the blank, so two are
  // needed.
  if (tools.size() < (blank ? 1u : 2u) || !target) return 0;
  bool copyFailed = false;
  kern::Outcome outcome = AcisSubtractAttempt(blank, tools, target, 1.0, &copyFailed);
  if (outcome.ok()) return 1;
  if (copyFailed || AcisInterrupted(outcome)) return 0;
  // The second attempt copies the operands afresh, so nothing half cut by the first is carried
  // over. An operand that cannot be copied skips the retry, since scaling would not help it, and
  // ends without a report.
  outcome = AcisSubtractAttempt(blank, tools, target, kSubtractRetryScale, &copyFailed);
  if (outcome.ok()) return 1;
  if (!copyFailed) SolidBooleansReport(outcome, blank);
  return 0;
}

short AcisIntersectBodies(EntData* a, EntData* b, SolidClass* target, std::int16_t report) {
  AcisClearInterrupt();
  if (!a || !b || !target) return 0;
  kern::BodyPtr tool, blank;
  if (!CopyAcisBody(a, tool) || !CopyAcisBody(b, blank)) return 0;
  // Counted before the intersection, which turns the blank into the result.
  target->data.S1 = CountSliceEdges(tool.get(), blank.get()) != 0 ? 1 : 0;
  const kern::Outcome outcome = AcisRetryRelaxed([&] { return kern::Intersect(*tool, *blank); });
  if (!outcome.ok()) {
    if (AcisInterrupted(outcome)) return 0;
    // -1 lets a caller that asked for silence tell a kernel failure from missing input or an
    // interrupt, which give 0.
    if (!report) return -1;
    SolidBooleansReport(outcome, target);
    return 0;
  }
  ReplaceAcisEntity(target, blank.release(), 0);
  return 1;
}

short AcisCombineBodies(EntData* a, EntData* b, EntData* target) {
  AcisClearInterrupt();
  if (!a || !b || !target) return 0;
  kern::BodyPtr receiving, moving;
  if (!CopyAcisBody(a, receiving) || !CopyAcisBody(b, moving)) return 0;
  // The copy of a receives the lumps and becomes the target's body.
  if (!kern::Combine(*moving, *receiving).ok()) return 0;
  ReplaceAcisEntity(target, receiving.release(), 0);
  return 1;
}

// The first face of the piece that is not one of a's settles the answer. If a has face ids 4 and
// 7, a piece with only those is kept; one with 4 and 9 is kept only when none of its edges meets
// a. Missing bodies or bodies without faces are accepted, as there is nothing to compare.
short CellPieceAcceptable(EntData* a, kern::Body* piece, std::int16_t filter) {
  if (filter == 0) return 1;
  kern::Body* own = GetAcisEntity(a);
  if (!own || !piece) return 1;
  const std::vector<kern::Ref> ownFaces = kern::Faces(*own);
  const std::vector<kern::Ref> pieceFaces = kern::Faces(*piece);
  if (ownFaces.empty() || pieceFaces.empty()) return 1;
  std::unordered_set<int> ownIds;
  for (const kern::Ref& face : ownFaces) ownIds.insert(GetTopologyId(face));
  for (const kern::Ref& face : pieceFaces) {
    const int id = GetTopologyId(face);
    // An id of -1 never matches, even when a face of a also carries -1.
    if (id != -1 && ownIds.count(id)) continue;
    for (const kern::Ref& edge : kern::Edges(*piece)) {
      bool meets = false;
      // An edge whose test fails counts as not meeting the body.
      if (kern::EdgeMeetsBody(edge, *own, meets).ok() && meets) return 0;
    }
    return 1;
  }
  return 1;
}

short AcisSplitBodiesByCells(EntData* a, EntData* b, std::int16_t filter, std::vector<kern::BodyPtr>& out,
                             kern::Outcome& outcome) {
  // Returns before the outcome is written, so a missing operand leaves the caller's value as it
  // was.
  if (!a || !b) return 0;
  kern::BodyPtr bodyA, bodyB;
  if (!CopyAcisBody(a, bodyA) || !CopyAcisBody(b, bodyB)) return 0;
  std::vector<kern::BodyPtr> cells;
  outcome = kern::Cells(*bodyA, *bodyB, cells);
  if (!outcome.ok()) return 0;
  std::size_t kept = 0;
  for (kern::BodyPtr& cell : cells) {
    if (!CellPieceAcceptable(a, cell.get(), filter)) continue;
    out.push_back(std::move(cell));
    ++kept;
  }
  // Nothing kept is no split: the caller goes on to the boolean road.
  return kept > 0 ? 1 : 0;
}

short AddSeparatedLumps(kern::Body* body, std::vector<kern::BodyPtr>& out) {
  if (!body) return 1;
  std::vector<kern::BodyPtr> lumps;
  if (!kern::SeparateLumps(*body, lumps).ok()) return 1;
  for (kern::BodyPtr& lump : lumps) {
    // A lump with neither faces nor edges is dropped before it is checked or healed.
    if (kern::Faces(*lump).empty() && kern::Edges(*lump).empty()) continue;
    if (CheckAcisEntitySimple(lump.get())) {
      out.push_back(std::move(lump));
      continue;
    }
    kern::BodyPtr healed;
    if (HealSingleBody(lump.get(), healed)) out.push_back(std::move(healed));
  }
  return 1;
}

int AcisSplitBodies(EntData* a, EntData* b, std::int16_t filter, std::vector<kern::BodyPtr>& out) {
  AcisClearInterrupt();
  kern::Outcome outcome;
  const std::size_t before = out.size();
  // A cell split answers 1 whatever the number of cells it listed; only the
  // boolean road below counts its pieces.
  if (AcisSplitBodiesByCells(a, b, filter, out, outcome)) return 1;
  // Bodies the caller had in the list before the call stay there.
  out.resize(before);
  if (AcisInterrupted(outcome)) return 0;
  if (!a || !b) return 0;
  kern::BodyPtr a1, a2, a3, b1, b2, b3;
  // Three copies of each body, because every boolean below changes its second operand and needs
  // unaltered input.
  if (!CopyAcisBody(a, a1) || !CopyAcisBody(a, a2) || !CopyAcisBody(a, a3) || !CopyAcisBody(b, b1) ||
      !CopyAcisBody(b, b2) || !CopyAcisBody(b, b3))
    return 0;
  if (AcisInterrupted()) return 0;
  // The results land in a1, b2 and b3. If a spans 0 to 2 and b spans 1 to 3 on a line, they are 0
  // to 1, 1 to 2 and 2 to 3.
  outcome = kern::Subtract(*b1, *a1);
  if (outcome.ok()) outcome = kern::Intersect(*a2, *b2);
  if (outcome.ok()) outcome = kern::Subtract(*a3, *b3);
  if (!outcome.ok()) {
    SolidBooleansReport(outcome, nullptr);
    return 0;
  }
  // Pieces are added only after all three booleans succeed, so a failure never leaves a partial
  // set in the list.
  AddSeparatedLumps(a1.get(), out);
  AddSeparatedLumps(b2.get(), out);
  AddSeparatedLumps(b3.get(), out);
  return static_cast<int>(out.size() - before);
}
