/*
 * Turns each body read from an IGES file into an entity and skips those that cannot be converted.
 */
#include "acis/IgesEntities.h"

#include "acis/AcisBinding.h"
#include "acis/AcisReport.h"
#include "acis/ReaderProcess.h"
#include "cad_entities/core/EntData.h"

short ReadIgesToEntityList(const std::string& path, std::vector<std::unique_ptr<EntData>>& out) {
  std::vector<kern::BodyPtr> bodies;
  const kern::Outcome read = ReadInReaderProcess(kern::ExchangeFormat::Iges, path, true, bodies);
  if (!read.ok()) {
    AcisReportOutcome(read, nullptr, nullptr);
    return 0;
  }
  short made = 0;
  for (kern::BodyPtr& body : bodies) {
    EntData* solid = nullptr;
    EntData* surface = nullptr;
    EntData* curve = nullptr;
    if (!MakeEntityFromBody(body.get(), &solid, &surface, &curve)) continue;
    // Let go only after the entity was made and holds the body; on the skip above, the BodyPtr
    // still frees it.
    body.release();
    for (EntData* e : {solid, surface, curve})
      if (e) out.emplace_back(e);
    made = 1;
  }
  return made;
}
