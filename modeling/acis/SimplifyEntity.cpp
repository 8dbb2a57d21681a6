#include "acis/SimplifyEntity.h"

#include "acis/AcisBinding.h"
#include "acis/AcisReport.h"
#include "kernel/Simplify.h"

short SimplifyBody(EntData* entity, int counts[4]) { return SimplifyBodyWithin(entity, counts, kSimplifyTolerance); }

short SimplifyBodyWithin(EntData* entity, int counts[4], double tolerance) {
  for (int i = 0; i < 4; ++i) counts[i] = 0;
  kern::BodyPtr copy;
  if (!entity || !CopyAcisBody(entity, copy) || !copy) return 0;
  kern::FaceTypeCounts before, after;
  const kern::Outcome done = kern::SimplifyBody(*copy, tolerance, before, after);
  counts[0] = before.freeForm;
  counts[1] = before.analytic;
  if (!done.ok()) {
    AcisReportOutcome(done, nullptr, nullptr);
    return 0;
  }
  counts[2] = after.freeForm;
  counts[3] = after.analytic;
  return ReplaceAcisEntity(entity, copy.release(), 0);
}
