#include "cad_entities/curves/LawEntities.h"

#include <memory>
#include <new>

#include "acis/AcisBinding.h"
#include "acis/AcisReport.h"
#include "cad_entities/curves/CurvesFromEdges.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Laws.h"

namespace {

constexpr std::uint8_t kLawCurveLevel = 2;
constexpr std::uint8_t kBodyOnlySurface = 225;

}  // namespace

short LawCurveEntity(const char* law, double start, double end, EntData** out) {
  if (!law || !out) return 0;
  kern::BodyPtr edge;
  if (const kern::Outcome made = kern::EdgeFromLaw(law, start, end, edge); !made.ok()) {
    AcisReportOutcome(made, nullptr, nullptr);
    return 0;
  }
  EntData* curve = EdgeToCurveEntity(std::move(edge), kLawCurveLevel);
  if (!curve) return 0;
  curve->Regenerate();
  *out = curve;
  return 1;
}

short LawSurfaceEntity(const char* law, double u0, double u1, double v0, double v1, EntData** out) {
  if (!law || !out) return 0;
  kern::BodyPtr sheet;
  if (const kern::Outcome made = kern::FaceFromLaw(law, u0, u1, v0, v1, sheet); !made.ok()) {
    AcisReportOutcome(made, nullptr, nullptr);
    return 0;
  }
  auto surface = std::unique_ptr<ASurfClass>(new (std::nothrow) ASurfClass);
  if (!surface || !ReplaceAcisEntity(surface.get(), sheet.release(), 1)) return 0;
  surface->Header.SetSubType(kBodyOnlySurface);
  surface->Regenerate();
  *out = surface.release();
  return 1;
}
