#include "acis/KernelData.h"

#include <set>
#include <sstream>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisColor.h"
#include "acis/AcisReport.h"
#include "acis/FileStreamBuf.h"
#include "acis/KernelCheckOnOpen.h"
#include "acis/KernelExport.h"
#include "acis/KernelFileInfo.h"
#include "acis/TopologyIds.h"
#include "base/FileVersions.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/EntList.h"
#include "kernel/Attributes.h"
#include "kernel/Storage.h"

namespace {

constexpr int kBeep = 7;
constexpr std::uint8_t kHiddenInputSubType = 53;

std::int16_t gBodyWriteFilter = 1;

bool Hidden(const EntData* entity) { return entity->Header.Member != 0; }

bool AnswersYes(EntData* entity, std::set<EntData*>& seen) {
  if (!entity || !seen.insert(entity).second) return false;
  if (!Hidden(entity) && !entity->Header.Deleted) return true;
  for (LinkRecord* r = entity->Links; r; r = r->next) {
    if (r->direction == LinkDirection::kToParent && entity->Header.SubType == kHiddenInputSubType) continue;
    if (AnswersYes(r->other, seen)) return true;
  }
  return false;
}

short WriteBodies(const std::vector<const kern::Body*>& bodies, ModelStream* stream, kern::DataFormat format) {
  PrepareKernelFileInfo();
  std::ostringstream out;
  kern::Outcome saved = kern::SaveBodies(bodies, out, format);
  if (saved.ok()) {
    const std::string bytes = out.str();
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size())
      saved = kern::Fail(kern::err::Failed, "The kernel data could not be written.");
  }
  if (saved.ok()) return kKernelDataWritten;
  AcisReportOutcome(saved, nullptr, nullptr);
  return kKernelDataFailed;
}

}  // namespace

void SetBodyWriteFilter(std::int16_t mode) { gBodyWriteFilter = mode; }
std::int16_t GetBodyWriteFilter() { return gBodyWriteFilter; }

bool SolidBodyNeeded(EntData* entity) {
  if (!entity || !entity->Header.IsType(EntKind::kSolid)) return true;
  std::set<EntData*> seen;
  return AnswersYes(entity, seen);
}

short WriteEntityAcisBody(EntData* entity, ModelStream* stream) {
  if (!entity || !stream || !SolidBodyNeeded(entity)) return kKernelDataNone;
  if (!PassesExportFilter(entity, gBodyWriteFilter)) return kKernelDataNone;
  kern::Body* body = EntityHasAcisBody(entity) ? GetAcisEntity(entity) : nullptr;
  if (!body) return kKernelDataNone;
  CopyEntityColorToBody(entity, body);
  return WriteBodies({body}, stream, kern::DataFormat::Binary);
}

short ReadEntityAcisBody(EntData* entity, ModelStream* stream) {
  if (!entity || !stream) return 0;
  FileReadBuf buffer(stream);
  std::istream in(&buffer);
  std::vector<kern::BodyPtr> restored;
  if (!kern::RestoreBodies(in, kern::DataFormat::Binary, restored).ok() || restored.empty()) return 0;
  if (KernelCheckOnOpen() && !CheckRestoredBody(entity, *restored.front())) {
    restored.clear();
    if (EntityHasAcisBody(entity)) {
      DeleteAcisEntity(GetAcisEntity(entity));
      SetAcisEntity(entity, nullptr);
      SetAcisBodyPlaceholder(entity, false);
    }
    return 0;
  }
  if (EntityHasAcisBody(entity)) {
    kern::Body* body = restored.front().release();
    DeleteAcisEntity(GetAcisEntity(entity));
    SetAcisEntity(entity, body);
    SetAcisBodyPlaceholder(entity, false);
    if (entity->HasCurveBlock() != 1) {
      RepairEntityIds(body);
      AssignEntityIds(body, 0);
      RaiseIdCounterForEntity(entity);
    }
    if (entity->Header.Deleted) ReleaseAcisEntity(entity);
  }
  return 1;
}

void SetBodyEntityId(EntData* entity, kern::Body* body) {
  if (entity && body) kern::SetBodyTag(*body, entity->Header.EntityId);
}

bool KernelBlockHoldsBody(EntData* entity, std::int16_t filterMode) {
  if (entity->Header.Kind == EntKind::kSolid && !entity->IncludeInExport()) return false;
  return EntityHasAcisBody(entity) && PassesExportFilter(entity, filterMode) && GetAcisEntity(entity);
}

short WriteModelKernelBlock(ModelStream* stream, int /*major*/, int /*minor*/, std::int16_t filterMode) {
  if (!stream || !gEntList) return kKernelDataNone;
  std::vector<const kern::Body*> bodies;
  std::set<const kern::Body*> listed;
  bool twice = false;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    if (!KernelBlockHoldsBody(entity, filterMode)) continue;
    kern::Body* body = GetAcisEntity(entity);
    if (!listed.insert(body).second) {
      twice = true;
      continue;
    }
    SetBodyEntityId(entity, body);
    bodies.push_back(body);
  }
  if (twice) Beep(kBeep);
  if (bodies.empty()) return kKernelDataNone;
  // No body holds a law surface, so older kernel versions need no simplified copies.
  const kern::DataFormat format = FILE_GetSaveVersion() == 6 ? kern::DataFormat::Binary : kern::DataFormat::Text;
  return WriteBodies(bodies, stream, format);
}
