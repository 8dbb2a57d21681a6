#include "files/filters/FilterExport.h"

#include "acis/KernelImport.h"
#include "cad_entities/core/EntList.h"
#include "files/filters/FilterImport.h"
#include "kernel/errors.h"

KernelSaveList CollectExportBodies(std::int16_t exportSet) {
  KernelSaveList bodies;
  if (!gEntList) return bodies;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    if (!IsExportCandidate(entity, exportSet)) continue;
    switch (entity->Header.Kind) {
      case EntKind::kSolid:
      case EntKind::kKernelSurface: CollectBodyOfEntity(entity, bodies, true, true); break;
      case EntKind::kKernelCurve: CollectCurveKernelEntities(entity, bodies, true, true); break;
      default: break;
    }
  }
  return bodies;
}

std::int16_t RunFilterExport(const FileSpec& file, bool empty, const char* nothing,
                             const std::function<kern::Outcome(const char* path)>& write) {
  char path[FileSpec::kTextSize + 1] = {};
  if (!file.GetFullPath(path, sizeof path)) {
    ReportFilterFailure(file, "The file's path is too long.", false);
    return 0;
  }
  if (empty) {
    ReportFilterFailure(file, nothing ? nothing : "", false);
    return 0;
  }
  const kern::Outcome written = write(path);
  if (!written.ok()) {
    ReportFilterFailure(file, written.text.empty() ? kern::ErrorText(written.error) : written.text, false);
    return 0;
  }
  return 1;
}

std::int16_t RunBodyImport(const FileSpec& file, bool insert,
                           const std::function<kern::Outcome(const std::string& path, std::vector<kern::BodyPtr>& out)>& read) {
  char path[FileSpec::kTextSize + 1] = {};
  const std::string full = file.GetFullPath(path, sizeof path) ? path : "";
  std::vector<kern::BodyPtr> bodies;
  FilterImportSteps steps;
  steps.read = [&](std::string& reason) {
    const kern::Outcome outcome = read(full, bodies);
    if (!outcome.ok()) reason = outcome.text.empty() ? kern::ErrorText(outcome.error) : outcome.text;
    return outcome.ok();
  };
  steps.place = [&]() {
    int placed = 0;
    for (kern::BodyPtr& body : bodies)
      if (ImportKernelEntity(std::move(body))) ++placed;
    return placed;
  };
  return RunFilterImport(file, insert, steps);
}
