#include "acis/AcisHealing.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "acis/AcisCheck.h"
#include "acis/AcisOperation.h"
#include "acis/AcisReport.h"
#include "base/DataFolders.h"
#include "cad_entities/core/EntKernelBody.h"
#include "kernel/Attributes.h"
#include "kernel/Heal.h"
#include "kernel/Pieces.h"
#include "kernel/Simplify.h"
#include "kernel/Topology.h"

namespace {

constexpr double kHealSimplifyTolerance = 0.001;

struct FileCloser {
  void operator()(std::FILE* f) const {
    // Flushed and committed to disk before it is closed, so that the log is
    // there to read even when the program ends soon after.
    std::fflush(f);
    ::fsync(::fileno(f));
    std::fclose(f);
  }
};
using LogFile = std::unique_ptr<std::FILE, FileCloser>;

// A failed step is told unless the user stopped the kernel.
bool StepSucceeded(const kern::Outcome& outcome) {
  if (outcome.ok()) return true;
  if (!AcisInterrupted(outcome)) AcisReportOutcome(AcisAsFailure(outcome), nullptr, nullptr);
  return false;
}

void WriteLine(std::FILE* log, const std::string& line) {
  if (log) std::fprintf(log, "%s\n", line.c_str());
}

// Each damaged body of the input becomes one healed sheet per face; sound
// bodies stay as they are.
void SplitInvalidBodiesToFaceSheets(std::vector<kern::BodyPtr>& input, const HealOptions& options) {
  std::vector<kern::BodyPtr> result;
  for (kern::BodyPtr& body : input) {
    if (!body) continue;
    if (CheckAcisEntitySimple(body.get())) {
      result.push_back(std::move(body));
      continue;
    }
    for (const kern::Ref& face : kern::Faces(*body)) {
      kern::BodyPtr sheet;
      if (!kern::PieceBody(face, sheet).ok()) continue;
      std::vector<kern::BodyPtr> one;
      one.push_back(std::move(sheet));
      kern::BodyPtr healed;
      HealOptions sheetOptions = options;
      sheetOptions.splitInvalidBodies = 0;
      if (HealBodyList(one, sheetOptions, healed) && healed) result.push_back(std::move(healed));
    }
  }
  input = std::move(result);
}

}  // namespace

short MakeBodyTolerant(kern::Body* body) {
  if (!body) return 0;
  return kern::MakeTolerant(*body).ok() ? 1 : 0;
}

short HealBodyList(std::vector<kern::BodyPtr>& bodies, const HealOptions& options, kern::BodyPtr& out) {
  out.reset();
  std::vector<kern::Body*> parts;
  for (const kern::BodyPtr& body : bodies)
    if (body) parts.push_back(body.get());
  if (parts.empty()) return 0;
  kern::BodyPtr joined;
  if (!StepSucceeded(kern::Join(parts, joined))) return 0;
  // The join has emptied every input: the list no longer names them.
  bodies.clear();

  const bool noTolerances = options.stitchTolerance == 0 && options.geometryTolerance == 0;
  if (noTolerances && options.makeTolerant && !options.simplify) {
    if (!StepSucceeded(kern::MakeTolerant(*joined))) return 0;
    out = std::move(joined);
    return 1;
  }
  if (noTolerances && !options.makeTolerant && options.simplify) {
    kern::FaceTypeCounts before, after;
    kern::SimplifyBody(*joined, kHealSimplifyTolerance, before, after);
    out = std::move(joined);
    return 1;
  }

  LogFile log(std::fopen(FILE_GetTempFilePath(kHealingLogName).c_str(), "w+"));
  kern::HealReport report;
  kern::HealSettings settings;
  settings.sewTolerance = options.stitchTolerance;
  settings.geometryTolerance = options.geometryTolerance;
  settings.makeTolerant = options.makeTolerant != 0;
  settings.closedOnly = options.closedOnly != 0;
  settings.fixGeometry = !(options.simplify && options.fixOnceWithSimplify);
  const kern::Outcome healed = kern::Heal(*joined, settings, report);
  for (const std::string& line : report.lines) WriteLine(log.get(), line);
  if (!StepSucceeded(healed)) {
    WriteLine(log.get(), "Healing failed: " + (healed.text.empty() ? kern::ErrorText(healed.error) : healed.text));
    return 0;
  }
  if (options.simplify && !report.leftOpen) {
    kern::FaceTypeCounts before, after;
    const kern::Outcome simplified = kern::SimplifyBody(*joined, kHealSimplifyTolerance, before, after);
    if (!StepSucceeded(simplified)) return 0;
    if (!settings.fixGeometry) WriteLine(log.get(), "Geometry fixed with the simplification");
    WriteLine(log.get(), "Faces merged where they share one surface");
  }
  WriteLine(log.get(), "Healing finished");
  out = std::move(joined);
  return 1;
}

short HealAcisBody(std::vector<kern::BodyPtr>& input, std::vector<kern::BodyPtr>& output,
                   const HealOptions& options) {
  if (input.empty() || !input.front()) return 0;
  const std::optional<kern::Rgb> colour = kern::BodyColour(*input.front());
  if (options.splitInvalidBodies) SplitInvalidBodiesToFaceSheets(input, options);
  kern::BodyPtr body;
  if (!HealBodyList(input, options, body) || !body) return 0;
  const bool closed = kern::IsClosed(*body);
  kern::SetBodyColour(*body, colour);
  const bool sound = !options.checkResult || (options.closedOnly && !closed) || CheckAcisEntitySimple(body.get());
  output.push_back(std::move(body));
  if (!sound) return kHealedDamaged;
  return closed ? kHealedClosed : kHealedOpen;
}

short HealSingleBody(const kern::Body* body, kern::BodyPtr& out) {
  if (!body) return 0;
  kern::BodyPtr copy;
  if (!kern::Copy(*body, copy).ok()) return 0;
  std::vector<kern::BodyPtr> input;
  input.push_back(std::move(copy));
  std::vector<kern::BodyPtr> output;
  HealOptions options;
  options.closedFlag = 1;
  options.stitchTolerance = 0.01;
  options.geometryTolerance = 0.01;
  options.makeTolerant = 0;
  if (HealAcisBody(input, output, options) != kHealedClosed || output.empty()) return 0;
  out = std::move(output.front());
  return 1;
}

short CountTolerantTopology(EntData* entity, short /*highlight*/, int* edges, int* vertices) {
  kern::Body* body = GetAcisEntity(entity);
  int e = 0, v = 0;
  if (!body || !kern::CountTolerantItems(*body, e, v).ok()) return 0;
  if (edges) *edges = e;
  if (vertices) *vertices = v;
  return e > 0 || v > 0 ? 1 : 0;
}
