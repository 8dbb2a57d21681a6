/*
 * Runs the kernel warp on a const body into a local pointer and hands it over only on success, so
 * a failure leaves the caller's out untouched.
 */
#include "acis/AcisWarp.h"

#include "acis/AcisOperation.h"
#include "acis/AcisReport.h"
#include "kernel/Warp.h"

short StretchAcisBody(const kern::Body* body, kern::BodyPtr& out, Pt3D centre, Pt3D factors) {
  if (!body) return 0;
  kern::BodyPtr warped;
  const kern::Outcome outcome =
      kern::Warp(*body, {centre.x, centre.y, centre.z}, {factors.x, factors.y, factors.z}, warped);
  if (!outcome.ok() || !warped) {
    if (!AcisInterrupted(outcome)) AcisReportOutcome(AcisAsFailure(outcome), nullptr, nullptr);
    return 0;
  }
  out = std::move(warped);
  return 1;
}
