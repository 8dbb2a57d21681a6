#include "acis/AcisDeform.h"

#include "acis/AcisBinding.h"
#include "acis/AcisReport.h"
#include "base/IString.h"
#include "kernel/Outcome.h"

namespace {

void ReportRefusal(EntData* entity) {
  LocalString text(kDeformUnavailableText);
  AcisReportOutcome(kern::Fail(kern::err::Failed), entity, text.c_str());
}

}  // namespace

short DeformEntityFace(EntData* source, EntData* target, zolList* /*loads*/, short /*flag*/) {
  if (!GetAcisEntity(source) || !target) return 0;
  ReportRefusal(target);
  return 0;
}

short InitDeformableModeling() { return 0; }

short RefineSurfaceEntity(EntData* entity, short /*level*/, double /*u*/, double /*v*/) {
  if (!GetAcisEntity(entity)) return 0;
  ReportRefusal(entity);
  return 0;
}

short TrimEntityBodyFaces(EntData* entity) { return GetAcisEntity(entity) ? 1 : 0; }
