/*
 * Turns a law text into an entity by letting the kernel build an edge or a sheet and then wrapping
 * it. Both functions set the output to null before any work, and a refused law is reported rather
 * than returned as a reason.
 */
#include "cad_entities/curves/LawEntities.h"

#include <memory>
#include <new>

#include "acis/AcisBinding.h"
#include "acis/AcisReport.h"
#include "cad_entities/curves/CurvesFromEdges.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Laws.h"
#include "kernel/Topology.h"

namespace {

constexpr std::uint8_t kLawCurveLevel = 2;
constexpr std::uint8_t kBodyOnlySurface = 225;

}  // namespace

short LawCurveEntity(const char* law, double start, double end, EntData** out) {
  if (!out) return 0;
  *out = nullptr;
  if (!law) return 0;
  kern::BodyPtr edge;
  kern::Outcome made = kern::EdgeFromLaw(law, start, end, edge);
  if (made.ok() && edge &&
      EdgeToCurveEntity(kern::FirstEdge(*edge), nullptr, EdgeCurveMode::kBSplineOrKernelCurve, kLawCurveLevel, out))
    return 1;
  // The kernel may succeed while no entity comes of its edge; the outcome is then replaced by a
  // failure, so that the report has something to say.
  if (made.ok()) made = kern::Fail(kern::err::NotDone, "The law's edge gives no curve.");
  AcisReportOutcome(made, nullptr, nullptr);
  return 0;
}

short LawSurfaceEntity(const char* law, double u0, double u1, double v0, double v1, EntData** out) {
  if (!out) return 0;
  *out = nullptr;
  if (!law) return 0;
  kern::BodyPtr sheet;
  if (const kern::Outcome made = kern::FaceFromLaw(law, u0, u1, v0, v1, sheet); !made.ok()) {
    AcisReportOutcome(made, nullptr, nullptr);
    return 0;
  }
  auto surface = std::unique_ptr<ASurfClass>(new (std::nothrow) ASurfClass);
  // The order of the tests matters: the sheet is released only once the surface is known to exist.
  if (!surface || !sheet || !ReplaceAcisEntity(surface.get(), sheet.release(), 1)) return 0;
  surface->Header.SetSubType(kBodyOnlySurface);
  surface->Regenerate();
  *out = surface.release();
  return 1;
}
