#include "dialogs/ValidateObjLog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisCheck.h"
#include "acis/AcisItemCheck.h"
#include "acis/AcisMeasures.h"
#include "acis/SimplifyEntity.h"
#include "base/DataFolders.h"
#include "base/LanguageText.h"
#include "base/msglog.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "kernel/Topology.h"

namespace {

constexpr std::uint32_t kNotClosedText = 3684, kDamagedText = 3685, kFirstTopologyText = 5224;
constexpr const char* kCannotWriteRow = "Cannot write to log file.";
constexpr double kRepairTolerance = 0.1;
constexpr const char* kReportName = "VerifyPart.log";
constexpr short kValidateObjLogCurveClass = 1;
constexpr std::size_t kRowPiece = 254;

using FilePtr = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

ValidateObjLog::Simplifier gSimplifier = SimplifyBodyWithin;

bool Interrupted() { return globals && globals->KernelInterrupt == kErrorInterrupted; }

std::string Separator() { return std::string(33, '-'); }

// A report line as a row: its first tab as four blanks, no line feed.
std::string ReportRow(std::string line) {
  if (const auto lf = line.find('\n'); lf != std::string::npos) line.erase(lf, 1);
  if (const auto tab = line.find('\t'); tab != std::string::npos) line.replace(tab, 1, "    ");
  return line;
}

std::vector<std::string> ReadPieces(std::FILE* file) {
  std::vector<std::string> rows;
  std::rewind(file);
  char piece[kRowPiece + 1] = {};
  while (std::fgets(piece, sizeof piece, file)) rows.push_back(ReportRow(piece));
  return rows;
}

}  // namespace

EntData* FindEntityById(std::int32_t id) {
  if (id == 0 || !gEntList) return nullptr;
  const std::int32_t wanted = std::abs(id);
  for (EntListElement* el = gEntList->Head(); el; el = el->Next())
    if (EntData* e = el->GetEnt(); e && e->Header.EntityId == wanted && e->IsVisible()) return e;
  return nullptr;
}

void ValidateObjLog::Clear() {
  msgs_.clear();
  verified_ = 0;
}

bool ValidateObjLog::AddMsg(const char* text, EntData* entity, std::int16_t status) {
  if (!text) {
    AssertFailed("zolValidateObjLogDlgC::AddMsg: null MsgTxt encountered", __FILE__, __LINE__);
    return false;
  }
  if (!entity) {
    AssertFailed("zolValidateObjLogDlgC::AddMsg: null pTheEnt encountered", __FILE__, __LINE__);
    return false;
  }
  msgs_.push_back({text, entity->Header.EntityId, status});
  return true;
}

void ValidateObjLog::VerifyEntity(EntData* entity) {
  if (!entity) return;
  const short cls = entity->HasCurveBlock();
  const bool curve = cls == kValidateObjLogCurveClass;
  if (!curve && cls != EntKind::kSolid && cls != EntKind::kKernelSurface) return;
  FilePtr report(std::fopen(FILE_GetTempFilePath(kReportName).c_str(), "w+"), &std::fclose);
  if (!report) {
    AddMsg(kCannotWriteRow, entity, 1);
    return;
  }
  ++verified_;
  std::string edgeMessage;
  std::int16_t status = 0;
  if (curve) {
    // A curve without a kernel edge has nothing the kernel could find
    // damaged: it is listed as sound rather than as damaged.
    status = CheckCurveEntity(entity, &edgeMessage);
    if (status == 0) status = 1;
  } else {
    short warning = 0;
    status = CheckEntityAcisBodyLog(entity, &warning, report.get());
  }
  if (!msgs_.empty()) AddMsg("   ", entity, status);
  AddMsg(Separator().c_str(), entity, status);
  char name[256] = {};
  entity->GetSolidName(name, sizeof name);
  std::string nameRow = std::string("     ") + name;
  if (status == 0) nameRow += LanguageText(kDamagedText);
  AddMsg(nameRow.c_str(), entity, status);
  AddMsg(Separator().c_str(), entity, status);
  if (curve) {
    if (status != 0) AddMsg(edgeMessage.c_str(), entity, status);
    return;
  }
  std::fflush(report.get());
  const std::vector<std::string> rows = ReadPieces(report.get());
  for (const std::string& row : rows) AddMsg(row.c_str(), entity, status);
  kern::Body* body = GetAcisEntity(entity);
  if (rows.empty() && body) {
    for (std::int16_t kind = kCountLumps; kind <= kCountTolerantVertices; ++kind) {
      const int count = CountAcisTopology(entity, kind);
      if (count == 0) continue;
      char row[300] = {};
      std::snprintf(row, sizeof row, "%3ld  %s", static_cast<long>(count),
                    LanguageText(kFirstTopologyText + static_cast<std::uint32_t>(kind - kCountLumps)).c_str());
      AddMsg(row, entity, status);
    }
  }
  if (cls == EntKind::kSolid && body && !Interrupted() && !kern::IsClosed(*body))
    AddMsg(LanguageText(kNotClosedText).c_str(), entity, status);
  if (cls == EntKind::kKernelSurface && !Interrupted()) {
    std::string faceMessage;
    if (CheckFaceEntity(entity, &faceMessage) > 1) AddMsg(faceMessage.c_str(), entity, status);
  }
}

void ValidateObjLog::VerifySelection() {
  Clear();
  if (globals) globals->ErrorCode = globals->KernelInterrupt = 0;
  if (!gSelect) return;
  std::vector<EntData*> entities;
  for (const PickRecord& r : gSelect->SelList())
    if (r.Entity) entities.push_back(r.Entity);
  // A kernel check the user stopped ends the whole run.
  for (EntData* e : entities) {
    if (Interrupted()) break;
    VerifyEntity(e);
  }
}

int ValidateObjLog::NextEntityRow(int current) const {
  const int size = static_cast<int>(msgs_.size());
  if (size < 2) return -1;
  if (current >= 0 && current < size) {
    const std::int32_t id = msgs_[static_cast<std::size_t>(current)].entityId;
    for (int k = current + 1; k < size; ++k)
      if (msgs_[static_cast<std::size_t>(k)].entityId != id) return k + 2 < size ? k + 2 : -1;
  }
  return 1;
}

void ValidateObjLog::SetSimplifier(Simplifier simplifier) { gSimplifier = simplifier ? simplifier : SimplifyBodyWithin; }

int ValidateObjLog::Repair(int row, const std::function<bool(int damaged)>& askAll) {
  if (row < 0 || row >= static_cast<int>(msgs_.size())) return -1;
  EntData* target = FindEntityById(msgs_[static_cast<std::size_t>(row)].entityId);
  if (!target || CheckEntityAcisBody(target) == 1) return -1;
  auto repairable = [](EntData* e) {
    const short c = e->HasCurveBlock();
    return c == EntKind::kSolid || c == EntKind::kKernelSurface;
  };
  std::vector<EntData*> others;
  for (const ValidateMsg& m : msgs_) {
    EntData* e = FindEntityById(m.entityId);
    if (!e || e == target || std::find(others.begin(), others.end(), e) != others.end()) continue;
    if (repairable(e) && CheckEntityAcisBody(e) == 0) others.push_back(e);
  }
  const int damaged = 1 + static_cast<int>(others.size());
  std::vector<EntData*> work = {target};
  if (damaged > 1 && askAll && askAll(damaged)) work.insert(work.end(), others.begin(), others.end());
  int repaired = 0;
  for (EntData* e : work) {
    if (!repairable(e)) continue;
    int counts[4] = {};
    if (gSimplifier(e, counts, kRepairTolerance) == 0) continue;
    e->Regenerate();
    // A body counts as repaired only when the kernel finds it sound now.
    if (CheckEntityAcisBody(e) == 1) ++repaired;
  }
  VerifySelection();
  return repaired;
}

bool ValidateObjLog::Save(const std::string& path) const {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  for (const ValidateMsg& m : msgs_)
    if (!m.text.empty()) out << m.text << '\n';
  out.flush();
  return static_cast<bool>(out);
}
