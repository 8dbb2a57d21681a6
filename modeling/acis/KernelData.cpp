#include "acis/KernelData.h"

#include <cstdio>
#include <set>
#include <sstream>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisColor.h"
#include "acis/AcisReport.h"
#include "acis/KernelCheckOnOpen.h"
#include "acis/KernelExport.h"
#include "acis/KernelFileInfo.h"
#include "acis/TopologyIds.h"
#include "base/FileVersions.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/EntList.h"
#include "files/stream/ModelLength.h"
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

short SaveData(const std::vector<const kern::Body*>& bodies, kern::DataFormat format, std::string& data) {
  PrepareKernelFileInfo();
  std::ostringstream out;
  const kern::Outcome saved = kern::SaveBodies(bodies, out, format);
  if (saved.ok()) {
    data = out.str();
    return kKernelDataWritten;
  }
  AcisReportOutcome(saved, nullptr, nullptr);
  return kKernelDataFailed;
}

short WriteData(const std::string& data, ModelStream* stream) {
  if (std::fwrite(data.data(), 1, data.size(), stream) == data.size()) return kKernelDataWritten;
  AcisReportOutcome(kern::Fail(kern::err::Failed, "The kernel data could not be written."), nullptr, nullptr);
  return kKernelDataFailed;
}

short WriteBodies(const std::vector<const kern::Body*>& bodies, ModelStream* stream, kern::DataFormat format) {
  std::string data;
  const short saved = SaveData(bodies, format, data);
  return saved == kKernelDataWritten ? WriteData(data, stream) : saved;
}

void Unbind(EntData* entity) {
  if (!EntityHasAcisBody(entity)) return;
  DeleteAcisEntity(GetAcisEntity(entity));
  SetAcisEntity(entity, nullptr);
  SetAcisBodyPlaceholder(entity, false);
}

}  // namespace

void SetBodyWriteFilter(std::int16_t mode) { gBodyWriteFilter = mode; }
std::int16_t GetBodyWriteFilter() { return gBodyWriteFilter; }

bool SolidBodyNeeded(EntData* entity) {
  if (!entity || !entity->Header.IsType(EntKind::kSolid)) return true;
  std::set<EntData*> seen;
  return AnswersYes(entity, seen);
}

short EntityAcisBodyData(EntData* entity, std::string& data) {
  data.clear();
  if (!entity || !SolidBodyNeeded(entity)) return kKernelDataNone;
  if (!PassesExportFilter(entity, gBodyWriteFilter)) return kKernelDataNone;
  kern::Body* body = EntityHasAcisBody(entity) ? GetAcisEntity(entity) : nullptr;
  if (!body) {
    const std::string* unread = GetUnreadBody(entity);
    if (!unread || unread->empty()) return kKernelDataNone;
    data = *unread;
    return kKernelDataWritten;
  }
  CopyEntityColorToBody(entity, body);
  return SaveData({body}, kern::DataFormat::Binary, data);
}

short WriteEntityAcisBody(EntData* entity, ModelStream* stream) {
  if (!stream) return kKernelDataNone;
  std::string data;
  const short made = EntityAcisBodyData(entity, data);
  return made == kKernelDataWritten ? WriteData(data, stream) : made;
}

bool ReadKernelDataBytes(ModelStream* stream, std::string& data) {
  data.assign(kern::BinaryEnvelopeSize, '\0');
  if (!stream || std::fread(data.data(), 1, data.size(), stream) != data.size()) return false;
  const std::size_t size = kern::BinaryDataSize(data.data());
  if (size < kern::BinaryEnvelopeSize) return false;
  const std::size_t rest = size - kern::BinaryEnvelopeSize;
  // A damaged size cannot ask for more than the stream holds.
  if (rest > static_cast<std::size_t>(ModelBytesLeft(stream))) return false;
  data.resize(size);
  return std::fread(data.data() + kern::BinaryEnvelopeSize, 1, rest, stream) == rest;
}

short ReadEntityAcisBody(EntData* entity, ModelStream* stream) {
  if (!entity || !stream) return 0;
  std::string data;
  if (!ReadKernelDataBytes(stream, data)) return 0;
  return RestoreEntityAcisBody(entity, data);
}

short RestoreEntityAcisBody(EntData* entity, const std::string& data) {
  if (!entity) return 0;
  std::istringstream in(data, std::ios::binary);
  std::vector<kern::BodyPtr> restored;
  if (!kern::RestoreBodies(in, kern::DataFormat::Binary, restored).ok() || restored.empty()) return 0;
  if (KernelCheckOnOpen() && !CheckRestoredBody(entity, *restored.front())) {
    restored.clear();
    Unbind(entity);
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
